#pragma once
// A recorded document as the receipts print it: the MOV row with its items, payment lines, instalments,
// customer, seller and the company row, read by number in one read-only transaction. Every receipt and
// note builds its lines from this value only, so the layouts are testable without a printer.
#include "platform/text/Money.h"
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>
#include <optional>
#include <stdexcept>

namespace db
{
class Database;
}

namespace printing
{

struct ItemImpressao {
    int codp = 0;
    QString descricao;
    text::Money qtdemov; // the stored quantity, exact to three decimals
    text::Money valorUnit;
    text::Money valorTotal;
    QString nserie;
    QString condpgto; // MOVPROD.CONDPGTO
    QString nomecli;  // MOVPROD.NOMECLI
    // The product row; an item whose product is gone still prints, with empty product fields.
    bool temProduto = false;
    text::Money estMedio;
    text::Money pvenda;
    text::Money pvenda30Dias;
    QString referencia;
    QString tamanho;

    double quantidade() const { return qtdemov.toDouble(); }
    // Quantity times unit value, as the narrow receipts print it (not the stored total).
    text::Money totalLinha() const { return valorUnit.times(qtdemov); }
    bool acimaDoEstoqueMedio() const { return estMedio < qtdemov; }
};

struct PagamentoImpressao {
    QString descricaoControle;
    QString descricaoCondicao; // FORM_CODICAO.DESCRICAO; empty when the condition row is gone
    text::Money valor;
};

struct ParcelaImpressao {
    QDate data;
    text::Money valor;
};

struct ClienteImpressao {
    bool existe = false;
    int codigo = 0;
    QString nome, cpf, telefone, endereco, numEnd, bairro, cidade;
    int codLocal = 0;
    bool temLocal = false;
    QString localidade, localCidade, localEstado; // the LOCAL row of codLocal
};

struct EmpresaImpressao {
    QString tipoCupom, tipoDeImpressora, nome, nomeFantasia, cpfCgc, endereco, endNumero, bairro, cidade, estado,
        telefone1, rodapeCupom, obsRodape, imprimirCupomParcelas, usarIndiceFinanceiro;
    QString cabecalhoCupom[6];
    int qtdeLinhaCupomParcela = 0;
};

struct DocumentoCupom {
    int numero = 0;
    QDate dataMov;
    QTime hora;
    int codFunc = 0;
    int codC = 0;
    QString nomeCli;
    QString condPgtp;
    QString obs, obs1;
    text::Money desconto;
    text::Money deupoConta;
    QString acrecDescont;
    int qtdePgto = 0;
    int dias = 0;
    text::Money vrPago, vrTroco;

    QList<ItemImpressao> itens;           // stored order
    QList<PagamentoImpressao> pagamentos; // stored order
    QList<ParcelaImpressao> parcelas;     // stored order
    ClienteImpressao cliente;             // the customer of MOV.CODC
    QString funcNome, funcApelido;        // FUNCION of MOV.CODFUNC
    EmpresaImpressao empresa;
    std::optional<double> indice;  // INDICE.indice of MOV.QtdePgto
    QMap<QString, QString> chaves; // CONFTELA STATUS by SIGLA, of the switches the receipts read

    // "SIM" switch.
    bool chave(const QString &sigla) const { return chaves.value(sigla) == QLatin1String("SIM"); }
    // STATUS as stored; empty without a row.
    QString chaveTexto(const QString &sigla) const { return chaves.value(sigla); }
    // Company name of the receipts: the trade name when ZUK_NOME_FANTASIA is on, else the registered name.
    QString nomeEmpresa() const
    {
        return chave(QStringLiteral("ZUK_NOME_FANTASIA")) ? empresa.nomeFantasia : empresa.nome;
    }
    // The sum of the stored item totals, every item counted.
    text::Money subtotal() const;
    // Instalments by due date (the debt slip's order).
    QList<ParcelaImpressao> parcelasPorData() const;
    // The payment condition the receipts' totals and credit blocks go by. This program records every sale
    // as "VENDA": such a sale reads as "A PRAZO" when it was sold on credit (instalments, a number of
    // instalments, or a "Prazo" payment line) and as "A VISTA" otherwise. Any other condition stands.
    QString condicaoDosBlocos() const;
};

// The document is not in MOV.
class DocumentoNaoEncontrado : public std::runtime_error
{
public:
    explicit DocumentoNaoEncontrado(int numero);
};

// Reads the document by number (a bound parameter everywhere). Throws DocumentoNaoEncontrado, or the
// database error.
DocumentoCupom lerDocumentoCupom(db::Database &db, int numero);

} // namespace printing
