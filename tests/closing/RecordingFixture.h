#pragma once
// A private copy of the demo database with a few products, a kit, a serial number, a customer and a
// coupon of its own, and documents built directly (as the sale object hands them over).
#include "closing/Fechamento.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>

namespace rectest
{

inline const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30, 5));

inline void seed(db::Database &db)
{
    db.runScriptText(QStringLiteral(
        "insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, PCUSTO, CUSTOCONTAB, EST1) values (9001, 'PRODUTO A "
        "TESTE', 10, 4, 3, 10);\n"
        "insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, PCUSTO, CUSTOCONTAB, EST1) values (9002, 'PRODUTO B "
        "TESTE', 20, 8, 7, 20);\n"
        "insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, PCUSTO, CUSTOCONTAB, EST1) values (9010, 'KIT A2 B1', "
        "40, 16, 14, 5);\n"
        "insert into PRODUTO_KIT (CODIGO_VINCULO, CODIGO, DESCRICAO, QTDE) values (9010, 9001, 'A', 2);\n"
        "insert into PRODUTO_KIT (CODIGO_VINCULO, CODIGO, DESCRICAO, QTDE) values (9010, 9002, 'B', 1);\n"
        "insert into PROD_SERIE (COD_PROD, NSERIE) values (9002, 'SN-777');\n"
        "insert into PROD_SERIE (COD_PROD, NSERIE) values (9002, '');\n"
        "insert into CLIENTES (CODIGO, NOME) values (9500, 'CLIENTE DE TESTE');\n"
        "insert into CUPOMDESCONTO (CUPOM_CHAVE, VALOR, DISPONIVEL) values ('CUPOM10', 10, 'SIM');\n"
        "update or insert into CONFTELA (SIGLA, STATUS) values ('ZUK_ALIMENTAR_ES', 'SIM') matching (SIGLA);\n"));
}

inline sale::SaleLine linha(const char *codigo, const char *descricao, double qtde, qint64 unitCents,
                            const char *serie = "")
{
    sale::SaleLine l;
    l.codigo = QString::fromUtf8(codigo);
    l.descricao = QString::fromUtf8(descricao);
    l.quantidade = qtde;
    l.valorUnitario = text::Money::fromRaw(unitCents * 100);
    l.valorTotal = text::Money::fromDouble(l.valorUnitario.toDouble() * qtde);
    l.numeroSerie = QString::fromUtf8(serie);
    return l;
}

// A cash sale of 2 x product A (20,00) to the test customer by seller 3, closed by cashier 1.
inline sale::SaleDocument vendaSimples()
{
    sale::SaleDocument d;
    auto &h = d.header;
    h.operacao = sale::op::Venda;
    h.operacaoDescricao = QStringLiteral("VENDA");
    h.codigoCliente = QStringLiteral("9500");
    h.nomeCliente = QStringLiteral("CLIENTE DE TESTE");
    h.codigoVendedor = QStringLiteral("3");
    h.nomeVendedor = QStringLiteral("JOAO");
    h.codigoCaixa = QStringLiteral("1");
    h.caixaVisivel = true;
    h.valorRecebido = text::Money::fromUnits(20);
    h.ipMaquina = QStringLiteral("127.0.0.1");
    h.nomeMaquina = QStringLiteral("caixa1");
    h.versao = QStringLiteral("v 1.0.0.0");
    d.lines = {linha("9001", "PRODUTO A TESTE", 2, 1000)};
    d.payments = {sale::PaymentLine(QStringLiteral("1"), QStringLiteral("Dinheiro"), QStringLiteral("20,00"),
                                    QStringLiteral("0"), QString())};
    return d;
}

// The document with one cash payment of what it costs (lines and footer adjustment, negative for a
// return), as the payment dialog hands a closed sale over.
inline sale::SaleDocument pago(sale::SaleDocument d)
{
    const auto &h = d.header;
    text::Money v = d.total();
    if (h.acresDesc == QLatin1String("D"))
        v -= h.acresDescValor;
    else if (h.acresDesc == QLatin1String("A"))
        v += h.acresDescValor;
    if (h.devolucao())
        v = -v;
    d.payments = {sale::PaymentLine(QStringLiteral("1"), QStringLiteral("Dinheiro"), text::formatFloat(u"###0.00", v),
                                    QStringLiteral("0"), QString())};
    return d;
}

class RecordingTest : public ::testing::Test
{
protected:
    RecordingTest() = default;
    explicit RecordingTest(testsupport::Where where) : tdb(where) {}

    testsupport::TestDatabase tdb;
    QStringList logged;

    void SetUp() override { seed(tdb.db()); }

    db::Database &db() { return tdb.db(); }
    closing::RecordingOptions options()
    {
        closing::RecordingOptions o;
        o.now = [] { return kAgora; };
        o.logError = [this](const QString &pos, const QString &msg) { logged << pos + QStringLiteral(": ") + msg; };
        return o;
    }
    closing::RecordedDocument gravar(const sale::SaleDocument &d)
    {
        return closing::Fechamento(db(), options()).gravar(d);
    }
    // The message of a document the recording refuses as invalid; a document recorded fails the test.
    QString recusa(const sale::SaleDocument &d)
    {
        try {
            gravar(d);
            ADD_FAILURE() << "recorded";
        } catch (const closing::RecordingError &e) {
            EXPECT_EQ(e.kind(), closing::RecordingError::Invalid);
            return e.message();
        }
        return {};
    }

    // Fresh reads (a new transaction), never the shared look-up transaction.
    std::optional<db::Row> row(const QString &sql, const db::Params &p = {})
    {
        return db().unitOfWork([&](db::Transaction &tx) { return tx.queryRow(sql, p); });
    }
    int count(const QString &sql, const db::Params &p = {})
    {
        const auto r = row(sql, p);
        return r ? r->integer(r->fieldName(0)) : -1;
    }
    double estoque(int codigo)
    {
        return row(QStringLiteral("select EST1 from PRODUTO where CODIGO = :C"), {{"C", codigo}})
            ->number(QStringLiteral("EST1"));
    }
    // Row counts of every table a recording writes, and the stock of the test products.
    QString snapshot()
    {
        QString s;
        for (const char *t : {"MOV", "MOVPROD", "FORPGTO", "LANCFUNC", "HISTORIC", "ES", "PARCELAS"})
            s += QStringLiteral("%1=%2 ")
                     .arg(QLatin1String(t))
                     .arg(count(QStringLiteral("select count(*) from ") + QLatin1String(t)));
        for (int c : {9001, 9002, 9010})
            s += QStringLiteral("E%1=%2 ").arg(c).arg(estoque(c));
        s += row(QStringLiteral("select coalesce(DISPONIVEL, '') as D from CUPOMDESCONTO where CUPOM_CHAVE = "
                                "'CUPOM10'"))
                 ->text(QStringLiteral("D"));
        const auto dc = row(QStringLiteral("select DATACOMPRA from CLIENTES where CODIGO = 9500"));
        s += QStringLiteral(" DC=") + dc->date(QStringLiteral("DATACOMPRA")).toString(Qt::ISODate);
        const auto ps = row(QStringLiteral("select coalesce(NZUK, '') as N from PROD_SERIE where NSERIE = 'SN-777'"));
        s += QStringLiteral(" SN=") + ps->text(QStringLiteral("N"));
        return s;
    }
};

} // namespace rectest
