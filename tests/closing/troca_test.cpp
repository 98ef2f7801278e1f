// The merchandise exchange: the pair list and its difference, the product search, and the processing on the
// fixture database (stock, movement rows, receivable or cash entries, all or nothing).
#include "closing/Troca.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

using closing::LadoTroca;
using closing::Troca;
using text::Money;

namespace
{

Money M(const char *t)
{
    return text::toAmount(QString::fromUtf8(t));
}

class TrocaTest : public ::testing::Test
{
protected:
    testsupport::TestDatabase tdb;
    closing::FormasPagtoResultado pagamento;
    int dialogos = 0;
    Money pedido;
    bool confirma = true;
    QStringList avisos, status;
    std::unique_ptr<Troca> troca;

    void SetUp() override
    {
        os::Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 15, 0)));
        closing::TrocaView v;
        v.pagamento = [this](Money valor) {
            ++dialogos;
            pedido = valor;
            return pagamento;
        };
        v.confirmar = [this](const QString &) { return confirma; };
        v.aviso = [this](const QString &t) { avisos << t; };
        v.status = [this](const QString &t) { status << t; };
        troca = std::make_unique<Troca>(tdb.db(), v);
    }
    void TearDown() override { os::Clock::reset(); }

    // One payment line of the dialog.
    void pagar(const QString &id, const QString &forma, const QString &valor)
    {
        for (auto &l : pagamento.vPagamentos)
            if (l[0].isEmpty()) {
                l = {id, forma, valor, QString(), QString()};
                break;
            }
        pagamento.vPagamentoInformado = 1;
    }

    // Returns `qtde` of product 44 (document 1: 1 × 179,90) for `qtdeS` of product `saida`.
    bool par(const QString &qtde, int saida, const QString &qtdeS, double qtdeLinha = 1)
    {
        const auto p = troca->produtoPorCodigo(QString::number(saida));
        if (!p)
            return false;
        return troca->Inserir({"44", "VENTILADOR", qtde, "179,90"}, qtdeLinha,
                              {QString::number(saida), p->descricao, qtdeS, text::formatFloat(u"###0.00", p->pvenda)});
    }

    double est1(int codigo)
    {
        return tdb->lookupRow(QStringLiteral("select EST1 from PRODUTO where CODIGO = :C"), {{"C", codigo}})
            ->number(QStringLiteral("EST1"));
    }
    int contar(const QString &sql)
    {
        tdb->readTransaction().commitRetaining();
        return tdb->lookupRow(sql)->integer(QStringLiteral("N"));
    }
};

} // namespace

TEST_F(TrocaTest, PairsAndTheirDifference)
{
    // 2 × 10,00 back for 1 × 25,00 (+5,00); 1 × 10,00 back for 1 × 8,00 (−2,00).
    ASSERT_TRUE(troca->Inserir({"39", "CARVAO", "2", "10,00"}, 6, {"44", "VENT", "1", "25,00"}));
    ASSERT_TRUE(troca->Inserir({"39", "CARVAO", "1", "10,00"}, 6, {"10", "LEITE", "1", "8,00"}));
    EXPECT_EQ(troca->BuscaValorTroca(), M("3"));
    EXPECT_EQ(troca->numeroLinhas(), 5);
    EXPECT_EQ(troca->celulas(0), (QStringList{"39", "E", "CARVAO", "2,00", "10,00", "20,00", ""}));
    EXPECT_EQ(troca->celulas(1), (QStringList{"44", "S", "VENT", "1,00", "25,00", "25,00", "5,00"}));
    EXPECT_EQ(troca->celulas(3).at(6), "-2,00");
    EXPECT_EQ(troca->celulas(4), QStringList(7, QString()));

    // A lowered entry quantity lowers the entry total (1 of a line of 3 × 10,00 is 10,00).
    Troca t2(tdb.db(), {});
    ASSERT_TRUE(t2.Inserir({"39", "CARVAO", "1", "10,00"}, 3, {"44", "VENT", "1", "12,50"}));
    EXPECT_EQ(t2.celulas(0).at(5), "10,00");
    EXPECT_EQ(t2.BuscaValorTroca(), M("2,50"));
}

TEST_F(TrocaTest, InserirChecksBothSidesBeforeWritingEither)
{
    struct Caso {
        LadoTroca e;
        LadoTroca s;
    } casos[] = {
        {{"", "", "1", "10,00"}, {"44", "V", "1", "5,00"}},     // no entry chosen
        {{"39", "C", "0", "10,00"}, {"44", "V", "1", "5,00"}},  // nothing back
        {{"39", "C", "7", "10,00"}, {"44", "V", "1", "5,00"}},  // more than the line sold
        {{"39", "C", "1x", "10,00"}, {"44", "V", "1", "5,00"}}, // not a number
        {{"39", "C", "1", "10,00"}, {"", "", "1", "5,00"}},     // no exit product
        {{"39", "C", "1", "10,00"}, {"999999", "", "1", "5,00"}}, {{"39", "C", "1", "10,00"}, {"44", "V", "0", "5,00"}},
        {{"39", "C", "1", "10,00"}, {"44", "V", "1", "abc"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE((c.e.quantidade + "|" + c.s.codigo + "|" + c.s.quantidade + "|" + c.s.valorUnit).toStdString());
        avisos.clear();
        EXPECT_FALSE(troca->Inserir(c.e, 6, c.s));
        EXPECT_EQ(avisos.size(), 1);
        EXPECT_EQ(troca->numeroLinhas(), 1);
    }
}

TEST_F(TrocaTest, SearchesDocumentsAndProducts)
{
    EXPECT_EQ(Troca::selecaoPara("12"), "ZUK");
    EXPECT_EQ(Troca::selecaoPara("ANT"), "CLIENTE");
    const auto todos = troca->buscarDocumentos("ZUK", "");
    ASSERT_GE(todos.size(), 2u);
    EXPECT_GT(todos.front().numero, todos.back().numero);
    const auto um = troca->buscarDocumentos("ZUK", "1");
    ASSERT_EQ(um.size(), 1u);
    EXPECT_EQ(um.front().codCliente, 4);
    EXPECT_FALSE(troca->buscarDocumentos("CLIENTE", "FERREIRA").empty());
    // "PERÍODO": the documents of DATAMOV between the two dates, newest first; without both dates, all.
    struct Periodo {
        QDate de, ate;
        std::vector<int> numeros;
    } periodos[] = {
        {QDate(2025, 10, 6), QDate(2025, 11, 10), {2, 1}},
        {QDate(2025, 11, 11), QDate(2025, 12, 31), {3}},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), {}},
    };
    for (const auto &p : periodos) {
        SCOPED_TRACE(p.de.toString(Qt::ISODate).toStdString());
        std::vector<int> achados;
        for (const auto &d : troca->buscarDocumentos(QStringLiteral("PERÍODO"), QString(), p.de, p.ate))
            achados.push_back(d.numero);
        EXPECT_EQ(achados, p.numeros);
    }
    EXPECT_EQ(troca->buscarDocumentos(QStringLiteral("PERÍODO"), QString(), QDate(2025, 10, 6)).size(), todos.size());
    const auto itens = troca->itensDocumento(1);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens.front().codp, 44);
    EXPECT_EQ(itens.back().quantidade, 6.0);

    EXPECT_EQ(Troca::Campo_Busca("1"), "Codigo");
    EXPECT_EQ(Troca::Campo_Busca("12A"), "Codigo");
    EXPECT_EQ(Troca::Campo_Busca("1A"), "Descricao");
    EXPECT_EQ(Troca::Campo_Busca("LEITE"), "Descricao");
    const auto porCodigo = troca->BuscaPeloCampo("44", false);
    ASSERT_EQ(porCodigo.size(), 1u);
    EXPECT_EQ(porCodigo.front().pvenda, M("179,90"));
    // Eight digits or more: a bar code padded to 13 digits.
    tdb->execCommitted(QStringLiteral("insert into BARRA (CODPRO, CODBARRA) values (12, '0000012345678')"));
    const auto barra = troca->BuscaPeloCampo("12345678", false);
    ASSERT_EQ(barra.size(), 1u);
    EXPECT_EQ(barra.front().codigo, 12);
    EXPECT_EQ(troca->BuscaPeloCampo("leite", false).front().codigo, 10);
    EXPECT_TRUE(troca->BuscaPeloCampo("CONDENSADO", false).empty());
    EXPECT_FALSE(troca->BuscaPeloCampo("CONDENSADO", true).empty());
    EXPECT_FALSE(troca->BuscaPeloCampo("%CONDENSADO", false).empty());
    tdb->execCommitted(QStringLiteral("update PRODUTO set DESATIVA = 'SIM' where CODIGO = 10"));
    for (const auto &p : troca->BuscaPeloCampo("LEITE", false))
        EXPECT_NE(p.codigo, 10);
    EXPECT_TRUE(troca->produtoPorCodigo("10").has_value()); // the exit code still finds it
}

TEST_F(TrocaTest, CreditBecomesOneReceivableAndNoCashEntry)
{
    const double antes44 = est1(44), antes10 = est1(10);
    ASSERT_TRUE(par("1", 10, "2"));
    pagar("3", "Prazo", "20,00");
    // A title the ERP numbered by the table's maximum, past the receivables generator.
    tdb->execCommitted(
        QStringLiteral("insert into CONTREC (CONTLANC, CODCLI, VALOR, OPERACAO, ORIGEM) values (5000, 4, "
                       "1, 'Prazo', 'ERP')"));
    const int contrec = contar("select count(*) as N from CONTREC");
    const int lancfunc = contar("select count(*) as N from LANCFUNC");

    EXPECT_EQ(troca->Processar(1, "ANTÔNIO FERREIRA DA SILVA"), Troca::Resultado::Gravado);
    EXPECT_EQ(pedido, M("6,99") * 2 - M("179,90"));
    EXPECT_DOUBLE_EQ(est1(44), antes44 + 1);
    EXPECT_DOUBLE_EQ(est1(10), antes10 - 2);

    auto es = tdb->lookup(QStringLiteral("select * from ES where ORIGEM = 'TROCA' order by CONTREG"));
    ASSERT_TRUE(es.next());
    EXPECT_EQ(es.text("TIPO"), "E");
    EXPECT_EQ(es.text("CODES"), "44");
    EXPECT_DOUBLE_EQ(es.number("ESTANTERIOR"), antes44);
    EXPECT_DOUBLE_EQ(es.number("ESTOQUE"), antes44 + 1);
    EXPECT_EQ(es.text("HISTORICO"), "TROCA: 1, F: 3");
    EXPECT_EQ(es.integer("CODIGO"), 4);
    EXPECT_EQ(es.integer("NNOTA"), 1);
    ASSERT_TRUE(es.next());
    EXPECT_EQ(es.text("TIPO"), "S");
    EXPECT_DOUBLE_EQ(es.number("QTDEES"), 2);
    EXPECT_DOUBLE_EQ(es.number("ESTOQUE"), antes10 - 2);
    EXPECT_FALSE(es.next());

    EXPECT_EQ(contar("select count(*) as N from CONTREC"), contrec + 1);
    EXPECT_EQ(contar("select count(*) as N from LANCFUNC"), lancfunc);
    const auto r = tdb->lookupRow(QStringLiteral("select * from CONTREC where ORIGEM = 'TROCA'"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->money("VALOR"), M("20"));
    EXPECT_EQ(r->money("VALORINICIAL"), M("20"));
    EXPECT_EQ(r->date("DATAVENC"), QDate(2026, 4, 9));
    EXPECT_EQ(r->text("NTITULO"), "1/3");
    EXPECT_EQ(r->text("OPERACAO"), "Prazo");
    EXPECT_EQ(r->text("HISTORICO"), "TROCA ZUK 1");
    EXPECT_EQ(r->text("NOMEFUNC"), QString::fromUtf8("JOÃO PEDRO ALMEIDA")) << r->text("NOMEFUNC").toStdString();
    EXPECT_EQ(r->integer("CODCLI"), 4);
    EXPECT_GT(r->integer("CONTLANC"), 5000); // the key moved past the stored ones
    EXPECT_EQ(status.last(), QString());     // the status text is taken away
}

TEST_F(TrocaTest, CashLinesAndEvenExchangeBecomeCashEntries)
{
    struct Caso {
        std::vector<std::array<QString, 4>> linhas;   // form id, form, amount, condition
        std::vector<std::array<QString, 3>> esperado; // FORMAPGTO, Origem, Valor
        int receber;
    } casos[] = {
        {{{"1", "DINHEIRO", "15,00"}}, {{"DINHEIRO", "ENTRADA", "15"}}, 0},
        {{{"1", "Dinheiro", "0,00"}}, {{"DINHEIRO", "SAIDA", "0"}}, 0},
        {{{"9", "VALE", "4,00"}}, {{"", "ENTRADA", "4"}}, 0},
        // The line's condition names the entry when it is one of the cash names; else the form does.
        {{{"4", "Cartao", "7,00", "CARTAO DEBITO"}}, {{"CARTAO DEBITO", "ENTRADA", "7"}}, 0},
        {{{"1", "Dinheiro", "3,00", "A VISTA"}}, {{"DINHEIRO", "ENTRADA", "3"}}, 0},
        // A mixed payment: the credit part becomes the receivable, the cash part its entry; nothing dropped.
        {{{"1", "DINHEIRO", "5,00"}, {"3", "Prazo", "10,00"}, {"5", "PIX", "2,00"}},
         {{"DINHEIRO", "ENTRADA", "5"}, {"PIX", "ENTRADA", "2"}},
         1},
    };
    for (const auto &c : casos) {
        testsupport::TestDatabase db;
        closing::FormasPagtoResultado r;
        for (size_t i = 0; i < c.linhas.size(); ++i)
            r.vPagamentos[i] = {c.linhas[i][0], c.linhas[i][1], c.linhas[i][2], QString(), c.linhas[i][3]};
        r.vPagamentoInformado = 1;
        closing::TrocaView v;
        v.pagamento = [&](Money) { return r; };
        v.confirmar = [](const QString &) { return true; };
        Troca t(db.db(), v);
        ASSERT_TRUE(t.Inserir({"44", "V", "1", "179,90"}, 1, {"42", "L", "1", "149,90"}));
        ASSERT_EQ(t.Processar(1, "ANTÔNIO"), Troca::Resultado::Gravado);
        auto l =
            db->lookup(QStringLiteral("select * from LANCFUNC where HISTORICO starting with 'TROCA' order by NREG"));
        for (const auto &e : c.esperado) {
            SCOPED_TRACE(e[0].toStdString());
            ASSERT_TRUE(l.next());
            EXPECT_EQ(l.text("FORMAPGTO"), e[0]);
            EXPECT_EQ(l.text("ORIGEM"), e[1]);
            EXPECT_EQ(l.money("VALOR"), M(e[2].toUtf8().constData()));
            EXPECT_EQ(l.text("NNOTA"), "1");
            EXPECT_EQ(l.text("HISTORICO"), QStringLiteral("TROCA %1 CONF. O ZUK N. 1").arg(e[0]));
        }
        EXPECT_FALSE(l.next());
        EXPECT_EQ(
            db->lookupRow(QStringLiteral("select count(*) as N from CONTREC where ORIGEM = 'TROCA'"))->integer("N"),
            c.receber);
    }
}

TEST_F(TrocaTest, ProcessesOnceAndNothingWithoutPaymentOrYes)
{
    ASSERT_TRUE(par("1", 42, "1"));
    const double antes = est1(44);
    // Cancelled dialog, no line, or "No" to the confirmation: nothing written, and it can be run again.
    pagamento.vCancelouPagto = "S";
    EXPECT_EQ(troca->Processar(1, "A"), Troca::Resultado::Cancelado);
    pagamento = {};
    EXPECT_EQ(troca->Processar(1, "A"), Troca::Resultado::Cancelado);
    pagar("1", "DINHEIRO", "0,00");
    confirma = false;
    EXPECT_EQ(troca->Processar(1, "A"), Troca::Resultado::Cancelado);
    EXPECT_DOUBLE_EQ(est1(44), antes);
    EXPECT_EQ(contar("select count(*) as N from ES where ORIGEM = 'TROCA'"), 0);
    // A customer name the entries cannot hold is refused before the payment dialog, saying why.
    confirma = true;
    const int antesDoNome = dialogos;
    EXPECT_EQ(troca->Processar(1, QString::fromUtf8("ANA \xF0\x9F\x98\x80")), Troca::Resultado::Cancelado);
    EXPECT_EQ(dialogos, antesDoNome);
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_TRUE(avisos.last().startsWith(QStringLiteral("O campo \"Cliente\" tem um caractere")))
        << avisos.last().toStdString();
    EXPECT_DOUBLE_EQ(est1(44), antes);
    EXPECT_EQ(contar("select count(*) as N from ES where ORIGEM = 'TROCA'"), 0);

    EXPECT_EQ(troca->Processar(1, "A"), Troca::Resultado::Gravado);
    const int pagamentos = dialogos;
    EXPECT_EQ(troca->Processar(1, "A"), Troca::Resultado::JaProcessado);
    EXPECT_EQ(dialogos, pagamentos); // the second run opens nothing and posts nothing
    EXPECT_DOUBLE_EQ(est1(44), antes + 1);
    EXPECT_EQ(contar("select count(*) as N from ES where ORIGEM = 'TROCA'"), 2);
    EXPECT_EQ(contar("select count(*) as N from LANCFUNC where HISTORICO starting with 'TROCA'"), 1);
}

TEST_F(TrocaTest, AFailureMidwayCommitsNothing)
{
    ASSERT_TRUE(par("1", 42, "1"));
    ASSERT_TRUE(par("1", 10, "1"));
    // The second exit product disappears before the processing: its stock update finds no row.
    tdb->execCommitted(QStringLiteral("delete from PRODUTO where CODIGO = 10"));
    pagar("3", "Prazo", "5,00");
    const double antes44 = est1(44), antes42 = est1(42);
    EXPECT_EQ(troca->Processar(1, "A"), Troca::Resultado::Falhou);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.front().contains("10"));
    EXPECT_DOUBLE_EQ(est1(44), antes44);
    EXPECT_DOUBLE_EQ(est1(42), antes42);
    EXPECT_EQ(contar("select count(*) as N from ES where ORIGEM = 'TROCA'"), 0);
    EXPECT_EQ(contar("select count(*) as N from CONTREC where ORIGEM = 'TROCA'"), 0);
    EXPECT_FALSE(troca->processado());
    EXPECT_EQ(status.last(), QString());
}
