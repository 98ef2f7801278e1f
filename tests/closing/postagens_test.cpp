// Receivables and cheques of recorded documents, on the fixture database.
#include "RecordingFixture.h"
#include "closing/Parcelas.h"
#include "closing/Postagens.h"
#include <thread>

using closing::PostagensSettings;
using closing::RecordingError;
using namespace rectest;

namespace
{

text::Money reais(int v)
{
    return text::Money::fromUnits(v);
}

// A credit sale of 150,00 (product A x 15) to the test customer.
sale::SaleDocument vendaAPrazo(int total = 150)
{
    auto d = vendaSimples();
    d.lines = {linha("9001", "PRODUTO A TESTE", total / 10, 1000)};
    d.payments = {sale::PaymentLine(QStringLiteral("5"), QStringLiteral("Prazo"), QString::number(total) + ",00",
                                    QStringLiteral("0"), QString())};
    d.header.valorRecebido = {};
    return d;
}

sale::Instalment parcela(int dias, int valor)
{
    return {dias, kAgora.date().addDays(dias), reais(valor), false};
}

class PostagensTest : public RecordingTest
{
protected:
    closing::RecordedDocument gravarCom(const sale::SaleDocument &d, const PostagensSettings &s)
    {
        auto o = options();
        closing::instalarPostagens(o, s);
        return closing::Fechamento(db(), o).gravar(d);
    }
    int n(const QString &sql, int numero) { return count(sql, {{"N", numero}}); }
    // "DATA VALOR TIPOPAR QTDEDIA CONF" of each PARCELAS row of the document, in NREG order.
    QStringList parcelas(int numero)
    {
        QStringList out;
        db().unitOfWork([&](db::Transaction &tx) {
            auto c = tx.query(QStringLiteral("select DATA, VALOR, coalesce(TIPOPAR, '') as T, QTDEDIA, CONF, "
                                             "DATALANC from PARCELAS where NZUK = :N order by NREG"),
                              {{"N", numero}});
            while (c.next())
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(text::formatDate(c.date(QStringLiteral("DATA"))),
                                closing::formatarValor(c.money(QStringLiteral("VALOR"))), c.text(QStringLiteral("T")))
                           .arg(c.integer(QStringLiteral("QTDEDIA")))
                           .arg(c.text(QStringLiteral("CONF")));
        });
        return out;
    }
    QStringList titulos(int numero)
    {
        QStringList out;
        db().unitOfWork([&](db::Transaction &tx) {
            auto c = tx.query(QStringLiteral("select NTITULO, DATAVENC, VALOR, CODCLI, CODFUNC, NOME, HISTORICO, "
                                             "OPERACAO, ORIGEM from CONTREC where NNOTA = :N order by CONTLANC"),
                              {{"N", numero}});
            while (c.next())
                out << QStringLiteral("%1 %2 %3 %4 %5 %6|%7|%8|%9")
                           .arg(c.text(QStringLiteral("NTITULO")), text::formatDate(c.date(QStringLiteral("DATAVENC"))),
                                closing::formatarValor(c.money(QStringLiteral("VALOR"))))
                           .arg(c.integer(QStringLiteral("CODCLI")))
                           .arg(c.integer(QStringLiteral("CODFUNC")))
                           .arg(c.text(QStringLiteral("NOME")), c.text(QStringLiteral("HISTORICO")),
                                c.text(QStringLiteral("OPERACAO")), c.text(QStringLiteral("ORIGEM")));
        });
        return out;
    }
    QString d(int dias) const { return text::formatDate(kAgora.date().addDays(dias)); }
};

} // namespace

TEST_F(PostagensTest, SingleInstalmentWhenThePlanWasNotUsed)
{
    PostagensSettings s;
    s.envContrec = true;
    const auto rec = gravarCom(vendaAPrazo(), s);
    ASSERT_EQ(rec.status, QStringLiteral("FECHADO"));
    EXPECT_EQ(parcelas(rec.numero), QStringList{d(30) + " 150,00  30 <"});
    const QString numero = QString::number(rec.numero);
    EXPECT_EQ(titulos(rec.numero),
              QStringList{numero + "/1 " + d(30) + " 150,00 9500 3 CLIENTE DE TESTE|ZUK " + numero + "|Prazo|ZUK"});

    // Without the switch: the instalment only. Without a credit part: nothing.
    s.envContrec = false;
    const auto sem = gravarCom(vendaAPrazo(), s);
    EXPECT_EQ(parcelas(sem.numero), QStringList{d(30) + " 150,00  30 _"});
    EXPECT_TRUE(titulos(sem.numero).isEmpty());
    s.envContrec = true;
    const auto avista = gravarCom(vendaSimples(), s);
    EXPECT_TRUE(parcelas(avista.numero).isEmpty());
    EXPECT_TRUE(titulos(avista.numero).isEmpty());
}

TEST_F(PostagensTest, SendFlagTable)
{
    struct Caso {
        bool perg;
        const char *combo;
        bool supermercado;
        const char *modelo;
        bool envContrec;
        int parcelas;
        int titulos;
    } casos[] = {
        // the choice is shown: "SIM" sends instalments and titles; "NAO" sends nothing on PEDIDO,
        {true, "SIM", false, "PEDIDO", false, 3, 3},
        {true, "NAO", false, "PEDIDO", true, 0, 0},
        // but the instalments (not the titles) on a supermarket or a checkout terminal.
        {true, "NAO", true, "PEDIDO", true, 3, 0},
        {true, "NAO", false, "PDV", true, 3, 0},
        // the choice is hidden: instalments always, titles as T_ZUK_ENV_CONTREC says.
        {false, "NAO", false, "PEDIDO", false, 3, 0},
        {false, "NAO", false, "PEDIDO", true, 3, 3},
        {false, "NAO", true, "PDV", true, 3, 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(c.perg)
                         .arg(QLatin1String(c.combo))
                         .arg(c.supermercado)
                         .arg(QLatin1String(c.modelo))
                         .arg(c.envContrec)
                         .toStdString());
        PostagensSettings s{c.perg, c.supermercado, c.envContrec};
        auto doc = vendaAPrazo(90);
        doc.header.enviarContRec = QString::fromLatin1(c.combo);
        doc.header.modeloZuk = QString::fromLatin1(c.modelo);
        doc.instalments = {parcela(30, 30), parcela(60, 30), parcela(90, 30)};
        const auto rec = gravarCom(doc, s);
        const auto p = parcelas(rec.numero);
        EXPECT_EQ(p.size(), c.parcelas);
        ASSERT_EQ(titulos(rec.numero).size(), c.titulos);
        if (c.parcelas == 3) {
            const char *conf = c.titulos ? "<" : "_";
            EXPECT_EQ(p, (QStringList{d(30) + " 30,00 1 30 " + conf, d(60) + " 30,00 2 60 " + conf,
                                      d(90) + " 30,00 3 90 " + conf}));
        }
        if (c.titulos) {
            EXPECT_TRUE(titulos(rec.numero).at(2).startsWith(QString::number(rec.numero) + "/3 " + d(90)));
        }
    }
}

TEST_F(PostagensTest, OpenDocumentsGetNoTitleAndRecordingItAgainNeverDoublesOne)
{
    PostagensSettings s;
    s.envContrec = true;
    // Recorded open (no cashier): instalments only.
    auto doc = vendaAPrazo(90);
    doc.header.codigoCaixa.clear();
    doc.instalments = {parcela(30, 45), parcela(60, 45)};
    const auto aberto = gravarCom(doc, s);
    ASSERT_EQ(aberto.status, QStringLiteral("ABERTO"));
    EXPECT_EQ(parcelas(aberto.numero).size(), 2);
    EXPECT_TRUE(titulos(aberto.numero).isEmpty());

    // An identical title already there (an earlier recording of the same document): no second one, and
    // its instalment keeps "_".
    auto unico = vendaAPrazo();
    const auto primeiro = gravarCom(unico, s);
    ASSERT_EQ(titulos(primeiro.numero).size(), 1);
    db().execCommitted(QStringLiteral("update MOV set STATUS = 'ABERTO' where NUMERO = :N"), {{"N", primeiro.numero}});
    unico.numeroReaberto = primeiro.numero;
    const auto again = gravarCom(unico, s);
    EXPECT_EQ(again.numero, primeiro.numero);
    EXPECT_EQ(titulos(again.numero).size(), 1);
    EXPECT_EQ(parcelas(again.numero), QStringList{d(30) + " 150,00  30 _"});

    // The same for the rows of a plan.
    auto plano = vendaAPrazo(90);
    plano.instalments = {parcela(30, 45), parcela(60, 45)};
    const auto p1 = gravarCom(plano, s);
    db().execCommitted(QStringLiteral("update MOV set STATUS = 'ABERTO' where NUMERO = :N"), {{"N", p1.numero}});
    plano.numeroReaberto = p1.numero;
    gravarCom(plano, s);
    EXPECT_EQ(titulos(p1.numero).size(), 2);
    EXPECT_EQ(parcelas(p1.numero), (QStringList{d(30) + " 45,00 1 30 _", d(60) + " 45,00 2 60 _"}));
}

TEST_F(PostagensTest, ConditionalSaleKeepsMarkedInstalmentsWithoutTitles)
{
    PostagensSettings s;
    s.envContrec = true;
    auto doc = vendaAPrazo(90);
    doc.header.operacao = QStringLiteral("C");
    doc.instalments = {parcela(30, 45), parcela(45, 0), parcela(60, 45)};
    doc.instalments[1].valorVazio = true;
    const auto rec = gravarCom(doc, s);
    EXPECT_EQ(parcelas(rec.numero), (QStringList{d(30) + " 45,00 1 30 <", d(60) + " 45,00 3 60 <"}));
    EXPECT_TRUE(titulos(rec.numero).isEmpty());
    // A quote posts nothing.
    doc.header.operacao = sale::op::Orcamento;
    EXPECT_TRUE(parcelas(gravarCom(doc, s).numero).isEmpty());
}

TEST_F(PostagensTest, Cheques)
{
    auto doc = vendaSimples();
    doc.lines = {linha("9001", "PRODUTO A TESTE", 25, 1000)};
    doc.payments = {sale::PaymentLine(QStringLiteral("2"), QStringLiteral("Cheque"), QStringLiteral("250,00"),
                                      QStringLiteral("0"), QString())};
    doc.cheques = {{QStringLiteral("000101"), kAgora.date().addDays(30), reais(125)},
                   {QStringLiteral("000102"), QDate(), reais(5)},
                   {QStringLiteral("000103"), kAgora.date().addDays(60), reais(125)}};
    // The ERP stored cheques of its own.
    db().execCommitted(QStringLiteral("insert into CHEQUE_PRE (CODIGO, OBS) values (40, 'ERP')"));
    db().execCommitted(QStringLiteral("insert into PARCELAS_CHEQUE (ID, NDOC) values (70, 1)"));
    const auto rec = gravarCom(doc, {});
    const QString numero = QString::number(rec.numero);
    QStringList pre, par;
    db().unitOfWork([&](db::Transaction &tx) {
        auto c = tx.query(QStringLiteral("select CODIGO, CodCli, Cliente, Datarecebi, DataVenc, Valor, ORIGEM, OBS, "
                                         "marcar from CHEQUE_PRE where ZUK = :N order by CODIGO"),
                          {{"N", rec.numero}});
        while (c.next())
            pre << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 [%9]")
                       .arg(c.integer(QStringLiteral("CODIGO")))
                       .arg(c.integer(QStringLiteral("CodCli")))
                       .arg(c.text(QStringLiteral("Cliente")), text::formatDate(c.date(QStringLiteral("Datarecebi"))),
                            text::formatDate(c.date(QStringLiteral("DataVenc"))),
                            closing::formatarValor(c.money(QStringLiteral("Valor"))), c.text(QStringLiteral("ORIGEM")),
                            c.text(QStringLiteral("OBS")), c.text(QStringLiteral("marcar")));
        auto p = tx.query(QStringLiteral("select ID, DATAVENC, VALOR, ORIGEM, DATALANC from PARCELAS_CHEQUE where "
                                         "NDOC = :N order by ID"),
                          {{"N", rec.numero}});
        while (p.next())
            par << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(p.integer(QStringLiteral("ID")))
                       .arg(text::formatDate(p.date(QStringLiteral("DATAVENC"))),
                            closing::formatarValor(p.money(QStringLiteral("VALOR"))), p.text(QStringLiteral("ORIGEM")),
                            text::formatDate(p.date(QStringLiteral("DATALANC"))));
    });
    // The row without a date is skipped; the OBS keeps the grid row number.
    const QString hoje = d(0);
    EXPECT_EQ(pre, (QStringList{"41 9500 CLIENTE DE TESTE " + hoje + " " + d(30) + " 125,00 ZUK " + numero + "/1 []",
                                "42 9500 CLIENTE DE TESTE " + hoje + " " + d(60) + " 125,00 ZUK " + numero + "/3 []"}));
    EXPECT_EQ(par, (QStringList{"71 " + d(30) + " 125,00 ZUK " + hoje, "72 " + d(60) + " 125,00 ZUK " + hoje}));

    // Cheques of a quote or of an open document are not posted.
    doc.header.codigoCaixa.clear();
    const auto aberto = gravarCom(doc, {});
    EXPECT_EQ(n(QStringLiteral("select count(*) from CHEQUE_PRE where ZUK = :N"), aberto.numero), 0);
    EXPECT_EQ(n(QStringLiteral("select count(*) from PARCELAS_CHEQUE where NDOC = :N"), aberto.numero), 0);
}

TEST_F(PostagensTest, WithoutPostingsDocumentsWithInstalmentsAreRefused)
{
    auto doc = vendaAPrazo(90);
    doc.instalments = {parcela(30, 90)};
    try {
        gravar(doc);
        FAIL() << "recorded without postings";
    } catch (const RecordingError &e) {
        EXPECT_EQ(e.kind(), RecordingError::Unsupported);
    }
    EXPECT_EQ(gravarCom(doc, {}).status, QStringLiteral("FECHADO"));
}

TEST_F(PostagensTest, AFailedChequePostingStoresNothing)
{
    auto doc = vendaSimples();
    doc.cheques = {{QString(), kAgora.date().addDays(30), reais(20)}};
    // A cheque table that refuses the row: the whole sale is refused and the reason logged.
    db().runScriptText(QStringLiteral("alter table PARCELAS_CHEQUE add constraint CK_TESTE check (VALOR < 0);\n"));
    const int antes = count(QStringLiteral("select count(*) from MOV"));
    const int cheques = count(QStringLiteral("select count(*) from CHEQUE_PRE"));
    try {
        gravarCom(doc, {});
        FAIL() << "recorded";
    } catch (const RecordingError &e) {
        EXPECT_EQ(e.kind(), RecordingError::Database);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV")), antes);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CHEQUE_PRE")), cheques);
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.last().contains(QStringLiteral("CK_TESTE"))) << logged.last().toStdString();
}

TEST_F(PostagensTest, TwoStationsPostingChequesAtOnceGetDistinctKeys)
{
    auto doc = vendaSimples();
    doc.cheques = {{QString(), kAgora.date().addDays(30), reais(10)},
                   {QString(), kAgora.date().addDays(60), reais(10)}};
    const int pre0 = count(QStringLiteral("select count(*) from CHEQUE_PRE"));
    const int par0 = count(QStringLiteral("select count(*) from PARCELAS_CHEQUE"));
    auto other = tdb.attachAnother();
    std::optional<QString> erro;
    std::thread station2;
    auto o = options();
    closing::instalarPostagens(o, {});
    const auto primeiro = o.enviaControleCheque;
    // Station 2 records while station 1 holds its cheque rows uncommitted.
    o.enviaControleCheque = [&](db::Transaction &tx, const sale::SaleDocument &d, const closing::RecordedDocument &r) {
        primeiro(tx, d, r);
        station2 = std::thread([&] {
            try {
                auto o2 = options();
                o2.logError = nullptr;
                closing::instalarPostagens(o2, {});
                closing::Fechamento(*other, o2).gravar(doc);
            } catch (const RecordingError &e) {
                erro = e.message() + " / " + e.detail();
            }
        });
        QThread::msleep(300);
    };
    closing::Fechamento(db(), o).gravar(doc);
    station2.join();
    ASSERT_FALSE(erro.has_value()) << erro->toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from CHEQUE_PRE")), pre0 + 4);
    EXPECT_EQ(count(QStringLiteral("select count(distinct CODIGO) from CHEQUE_PRE")), pre0 + 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PARCELAS_CHEQUE")), par0 + 4);
    EXPECT_EQ(count(QStringLiteral("select count(distinct ID) from PARCELAS_CHEQUE")), par0 + 4);
}
