#pragma once
// A fixture for the order work: a private copy of the demo database, the fake sales-force service on
// loopback, the transport and the log pointed at them, and a clock the test sets.
#include "platform/db/Database.h"
#include "salesforce/Log.h"
#include "salesforce/Pedidos.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"
#include "support/DbFixture.h"
#include "support/FakeSalesForce.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

class PedidosFixture : public ::testing::Test
{
protected:
    PedidosFixture()
        : settings(makeSettings(fake)), log(tmp.path(QStringLiteral("Logs/fvenda.log")), [this] { return agora; })
    {
        QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
        log.setTela([this](const QString &line) { tela << line; });
        dm.useDatabase(database.db());
        pedidos.idEmpresa = QStringLiteral("7");
        salesforce::PedidosView view;
        view.status = [this](const QString &texto) { statusTexts << texto; };
        pedidos.setView(view);
    }

    static salesforce::TramSettings makeSettings(FakeSalesForce &fake)
    {
        salesforce::TramSettings s;
        s.urlApiPhp = s.urlApiRest = fake.baseUrl();
        s.caFile = FakeSalesForce::caFile();
        s.token = QStringLiteral("token-de-teste");
        s.timeoutApiMs = 10000;
        return s;
    }

    // An order of company 7 with items.
    static FakeSalesForce::Order order(const QString &id, const QString &cliente = QStringLiteral("2"),
                                       const QString &nome = QStringLiteral("MARIA DAS GRACAS OLIVEIRA"))
    {
        FakeSalesForce::Order o;
        o.id = id;
        o.empresa = QStringLiteral("7");
        o.codigo_usuario = QStringLiteral("4");
        o.codigo_cliente = cliente;
        o.razao_social = nome;
        o.total_desconto = QStringLiteral("2.10");
        o.DescForpgto = QStringLiteral("BOLETO");
        o.DescParcela = QStringLiteral("30/60");
        o.total_pedido = QStringLiteral("27.39");
        o.itens = {{QStringLiteral("1"), QStringLiteral("ARROZ AGULHINHA TIPO 1 5KG"), QStringLiteral("2.000"),
                    QStringLiteral("10.50"), QStringLiteral("2.10"), QStringLiteral("18.90")},
                   {QStringLiteral("2"), QStringLiteral("FEIJAO CARIOCA TIPO 1 1KG"), QStringLiteral("1.000"),
                    QStringLiteral("8.49"), QStringLiteral("0.00"), QStringLiteral("8.49")}};
        return o;
    }

    // One unattended round: check, then import (as the cycle runs them).
    void rodada()
    {
        web.setAutomatico(true);
        pedidos.VerificarPedidos();
        pedidos.Importar_Pedido(QStringLiteral("TODOS"));
        web.setAutomatico(false);
    }

    int scalar(const QString &sql, const db::Params &params = {})
    {
        auto other = database.attachAnother(); // committed rows only
        const auto row = other->lookupRow(sql, params);
        return row ? int(row->int64(row->fieldName(0))) : 0;
    }
    int movCount(const QString &pedido)
    {
        return scalar(QStringLiteral("select count(*) from MOV where NZUK_FVENDA = :P"), {{"P", pedido.toInt()}});
    }
    int movprodCount(int numero)
    {
        return scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), {{"N", numero}});
    }
    int sequencia(const char *titulo)
    {
        return scalar(QStringLiteral("select SEQUENCIA from TAB_AUXILIAR where TITULO = :T"),
                      {{"T", QString::fromLatin1(titulo)}});
    }
    QString marcaArmazenada()
    {
        auto other = database.attachAnother();
        const auto row =
            other->lookupRow(QStringLiteral("select VAL_RETORNO from TAB_AUXILIAR where TITULO = 'FV_DTSIC_PEDIDO'"));
        return row ? row->text(QStringLiteral("VAL_RETORNO")) : QString();
    }
    void setSequencia(const char *titulo, int valor)
    {
        database->execCommitted(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = :S where TITULO = :T"),
                                {{"S", valor}, {"T", QString::fromLatin1(titulo)}});
    }
    // A closed document of the shop with that number.
    void documento(int numero, int pedidoWeb = 0)
    {
        database->execCommitted(QStringLiteral("insert into MOV (NUMERO, CODC, CONDPGTP, STATUS, DATAMOV, NZUK_FVENDA) "
                                               "values (:N, 2, 'VENDA', 'FECHADO', '2025-12-01', :P)"),
                                {{"N", numero}, {"P", pedidoWeb}});
    }
    // Requests of one "funcao" (and order) the fake received.
    int pedidosFeitos(const QString &funcao, const QString &pedido = {})
    {
        int n = 0;
        for (const auto &r : fake.requests())
            if (r.queryValue(QStringLiteral("funcao")) == funcao &&
                (pedido.isEmpty() || r.queryValue(QStringLiteral("pedido")) == pedido))
                ++n;
        return n;
    }
    QString logFile() const
    {
        QFile f(log.filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool telaContem(const QString &texto) const { return !tela.filter(texto).isEmpty(); }

    FakeSalesForce fake;
    testsupport::TestDatabase database;
    TempDir tmp;
    salesforce::TramSettings settings;
    QDateTime agora{QDate(2026, 3, 4), QTime(10, 30, 0)}; // a Wednesday morning
    salesforce::Log log;
    QStringList tela;
    QStringList statusTexts;
    salesforce::TDM dm{settings, log};
    salesforce::WebTransport web{settings, log};
    salesforce::Pedidos pedidos{dm, web, log};
};
