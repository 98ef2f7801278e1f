#pragma once
// The customer's credit standing: the checks run before a sale with a credit part is closed
// (Verificar_Cliente), the report of the customer situation window, and the rule on customers who have not
// bought for 90 days (BuscarCompra90DIAS). No widget here: the windows show what these return.
#include "platform/text/Money.h"
#include "sale/SaleSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace db
{
class Database;
}
namespace sale
{
struct SaleSession;
}

namespace closing
{

// The rule line that closes each block of the lists: 97 underscores.
QString linhaSeparadora();
// An amount as the lists show it: "#####0.00" right-aligned in 10 characters.
QString valorLista(text::Money valor);
// An amount as plain currency text ("1000", "1000,5").
QString valorMoeda(text::Money valor);

// The customer's record as the release dialog and the situation window show it.
struct FichaCliente {
    bool encontrado = false;
    QString codigo;
    QString nome;
    QString razSocial;
    QString obs, obs1, obs2, obs3;
    QString obsBloq;
    QString bloquear;
    QDate dataCadastro;
    QDate dataCompra;
    QString desativar;
    text::Money limiteCompra;
    QString endereco, cpf, bairro, cidade, estado, cep, telefone;
};

// The customer's row, read only when not deactivated. Database errors reach the caller.
FichaCliente lerFichaCliente(db::Database &db, const QString &codigo);

// True when the customer has no MOV document (CODC) dated from today - 90 days up to today, both included.
bool BuscarCompra90DIAS(db::Database &db, const QString &codcli, QDate hoje);

struct VerificarClienteEntrada {
    QString codigoCliente;    // CODIGO_CLIENTE
    text::Money vTotalAPrazo; // credit part of the sale
    QString modeloZuk;        // vModeloZuk ("PEDIDO" or "PDV")
    QDate hoje;
};

struct VerificarClienteView {
    // The 90-day information box (information, OK). Empty: not shown.
    std::function<void(const QString &texto)> informar;
    // A check that failed (the central handler). Empty: the failure is only counted as no restriction.
    std::function<void(const std::exception &erro)> erro;
};

struct VerificacaoCliente {
    FichaCliente ficha;
    QStringList linhas; // the release dialog's ListBox1
    int vClientePendente = 0;
    int vClienteComRestricao = 0;
    QString aviso90Dias; // the text of the 90-day box when it was shown
};

// Verificar_Cliente: runs the switched checks for the customer of the sale, fills `vClientePendente` and
// `vClienteComRestricao` of the session and returns the record and the lines the release dialog shows.
// A failing check is reported through view.erro and counts as no restriction; the reading of the
// customer itself failing is reported the same way and finds nothing.
VerificacaoCliente Verificar_Cliente(db::Database &db, sale::SaleSession &sessao,
                                     const VerificarClienteEntrada &entrada, const sale::SaleSwitches &sw,
                                     const VerificarClienteView &view = {});

// The 90-day information text for a customer.
QString textoCompra90Dias(const FichaCliente &f, QDate hoje);

// The situation window's report for one customer: ListBox1 (situation) and ListBox2 (receivables).
struct RelatorioSituacao {
    QStringList listBox1;
    QStringList listBox2;
};
// `qtdeDiasBloqueio`: EMPRESA.QtdeDiasBloqueio. A step that fails is skipped; the report goes on.
RelatorioSituacao relatorioSituacao(db::Database &db, const QString &codigo, const sale::SaleSwitches &sw,
                                    int qtdeDiasBloqueio, QDate hoje);

} // namespace closing
