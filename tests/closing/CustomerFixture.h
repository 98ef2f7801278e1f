#pragma once
// Customers, receivables, cheques and documents made to measure for the credit checks, on a private copy
// of the demo database. Every date is relative to a fixed day so that no case depends on the clock.
#include "ClosingFixture.h"
#include "closing/VerificaCliente.h"
#include "sale/SaleSession.h"

#include <QDate>

class CustomerFixture : public ClosingFixture
{
protected:
    const QDate hoje{2026, 6, 15};
    sale::SaleSession sessao;

    static text::Money m(const char *v) { return text::toAmount(QString::fromLatin1(v)); }

    struct Cli {
        int codigo = 9001;
        QString bloquear;
        QString endereco = QStringLiteral("RUA DAS FLORES");
        QString cpf = QStringLiteral("12345678909");
        text::Money limite;
        QDate dataCompra;
        QString desativar;
    };
    void addCliente(const Cli &c)
    {
        db().execCommitted(
            QStringLiteral(
                "insert into CLIENTES (CODIGO, NOME, RAZSOCIAL, ENDERECO, CPF, BLOQUEAR, DATACADASTRO, "
                "DATACOMPRA, DESATIVAR, LIMITECOMPRA, OBS, OBSBLOQ) values (:C, 'CLIENTE TESTE', 'TESTE LTDA', "
                ":E, :CPF, :B, :DC, :DCOMP, :D, :L, 'OBS A', 'MOTIVO')"),
            {{"C", c.codigo},
             {"E", c.endereco},
             {"CPF", c.cpf},
             {"B", c.bloquear},
             {"DC", QDate(2020, 1, 2)},
             {"DCOMP", c.dataCompra.isValid() ? db::Value(c.dataCompra) : db::Null},
             {"D", c.desativar},
             {"L", c.limite}});
    }
    void addTitulo(int codcli, text::Money valor, QDate venc, bool quitado = false)
    {
        db().execCommitted(QStringLiteral("insert into CONTREC (CONTLANC, CODCLI, VALOR, DATAVENC, PREVBAIXA) values "
                                          "((select coalesce(max(CONTLANC), 0) + 1 from CONTREC), :C, :V, :D, :P)"),
                           {{"C", codcli}, {"V", valor}, {"D", venc}, {"P", quitado ? db::Value(venc) : db::Null}});
    }
    void addCheque(int codcli, text::Money valor, QDate venc, const QString &marcar = {})
    {
        db().execCommitted(QStringLiteral("insert into CHEQUE_PRE (CODIGO, CODCLI, VALOR, DATAVENC, SITUACAO_CHEQUE, "
                                          "MARCAR) values ((select coalesce(max(CODIGO), 0) + 1 from CHEQUE_PRE), :C, "
                                          ":V, :D, 'DEPOSITAR', :M)"),
                           {{"C", codcli}, {"V", valor}, {"D", venc}, {"M", marcar}});
    }
    void addMov(int codcli, QDate dia)
    {
        db().execCommitted(QStringLiteral("insert into MOV (NUMERO, CODC, DATAMOV) values "
                                          "((select coalesce(max(NUMERO), 0) + 1 from MOV), :C, :D)"),
                           {{"C", codcli}, {"D", dia}});
    }
    void diasBloqueio(int dias)
    {
        db().execCommitted(QStringLiteral("update EMPRESA set QTDEDIASBLOQUEIO = :D"), {{"D", dias}});
    }
};
