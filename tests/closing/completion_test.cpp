// The completion after a recorded sale: printout decision, CONF.INI, drawer limit, end of the program.
#include "RecordingFixture.h"
#include "closing/Conclusao.h"
#include "platform/ini/IniFile.h"
#include "platform/os/EnvGuard.h"
#include "platform/os/Paths.h"
#include "support/TempDir.h"
#include <QFile>
#include <QTest>

using namespace rectest;
using closing::Impressao;

TEST(Completion, PrintoutDecision)
{
    struct Case {
        bool supermercado, pdv, impZukRv, impGrafico;
        Impressao esperado;
    };
    const Case cases[] = {
        {true, false, true, false, Impressao::ProgramaExterno},  // supermarket and T_IMP_ZUK_RV
        {false, true, false, true, Impressao::Dialogo},          // checkout model without T_IMP_ZUK_RV
        {false, false, false, true, Impressao::ProgramaExterno}, // graphic printout chosen in CONF.INI
        {false, false, true, false, Impressao::ProgramaExterno}, // T_IMP_ZUK_RV alone
        {false, false, false, false, Impressao::Dialogo},        // none of them
    };
    for (const Case &c : cases)
        EXPECT_EQ(closing::decidirImpressao(c.supermercado, c.pdv, c.impZukRv, c.impGrafico), c.esperado)
            << c.supermercado << c.pdv << c.impZukRv << c.impGrafico;
}

TEST_F(RecordingTest, CompletionWritesConfIniPrintsAndDecidesTheEnd)
{
    TempDir dir;
    const QString conf = dir.path() + QStringLiteral("/CONF.INI");
    struct Case {
        const char *compImpGrafico; // before; nullptr: missing
        const char *fechFinal;
        const char *cargo;
        const char *modelo;
        bool programa; // the external program was started (else the dialog)
        bool encerra;
    };
    const Case cases[] = {
        {nullptr, "NAO", "CAIXA", "PEDIDO", false, false},
        {"", "SIM", "CAIXA", "PEDIDO", false, false},
        {"SIM", "SIM", "VENDEDOR", "PEDIDO", true, true},
        {"NAO", "SIM", "VENDEDOR", "PDV", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cargo);
        QFile::remove(conf);
        if (c.compImpGrafico)
            ini::IniFile(conf).writeString(u"ZUK", u"COMP_IMP_GRAFICO", QString::fromLatin1(c.compImpGrafico));
        db().execCommitted(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values ('ZUK_FECH_FINAL', "
                                          ":S) matching (SIGLA)"),
                           {{"S", QString::fromLatin1(c.fechFinal)}});
        db().clearStatementCache();
        const auto rec = gravar(vendaSimples());
        QStringList chamadas;
        closing::PrintoutHooks hooks;
        hooks.dialogo = [&](const QString &n) { chamadas << QStringLiteral("dialogo ") + n; };
        hooks.programa = [&](const QString &p, const QStringList &args) {
            chamadas << QStringLiteral("programa ") + p + QLatin1Char(' ') + args.join(QLatin1Char('|'));
            return os::StartResult{os::StartResult::Started, {}, 1};
        };
        hooks.posVenda = [&] {
            chamadas << QStringLiteral("pos-venda");
            return os::StartResult{os::StartResult::Started, {}, 1};
        };
        closing::CompletionContext ctx;
        ctx.modeloZuk = QString::fromLatin1(c.modelo);
        ctx.cargoFunc = QString::fromLatin1(c.cargo);
        ctx.confIni = conf;
        ctx.caminhoBanco = QStringLiteral("/dados/loja.fdb");
        ctx.programaRelatorio = QStringLiteral("/opt/loja/relatorio");
        ctx.hoje = kAgora.date();
        // A new connection reads the switch as it is now.
        auto fresh = tdb.attachAnother();
        const auto out = closing::concluir(*fresh, rec, ctx, hooks);
        const QString n = QString::number(rec.numero);
        if (c.programa)
            EXPECT_EQ(chamadas, QStringList{QStringLiteral("programa /opt/loja/relatorio ") + n +
                                            QStringLiteral("|/dados/loja.fdb")});
        else
            EXPECT_EQ(chamadas, (QStringList{QStringLiteral("dialogo ") + n, QStringLiteral("pos-venda")}));
        EXPECT_EQ(out.encerrarPrograma, c.encerra);
        EXPECT_TRUE(out.aviso.isEmpty()) << out.aviso.toStdString();
        ini::IniFile f(conf);
        EXPECT_EQ(f.readString(u"ZUK", u"NZUK"), n);
        EXPECT_EQ(f.readString(u"ZUK", u"COMP_IMP_GRAFICO"), c.compImpGrafico && *c.compImpGrafico
                                                                 ? QString::fromLatin1(c.compImpGrafico)
                                                                 : QStringLiteral("NAO"));
    }
}

TEST_F(RecordingTest, AMissingReportProgramIsToldNotFailed)
{
    db().execCommitted(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values ('T_IMP_ZUK_RV', 'SIM') "
                                      "matching (SIGLA)"));
    const auto rec = gravar(vendaSimples());
    TempDir dir;
    closing::CompletionContext ctx;
    ctx.programaRelatorio = dir.path() + QStringLiteral("/nao-existe");
    ctx.hoje = kAgora.date();
    auto fresh = tdb.attachAnother();
    const auto out = closing::concluir(*fresh, rec, ctx);
    EXPECT_EQ(out.impressao, Impressao::ProgramaExterno);
    EXPECT_TRUE(out.aviso.contains(QString::number(rec.numero))) << out.aviso.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = :N"), {{"N", rec.numero}}), 1);
}

TEST_F(RecordingTest, DrawerLimitCountsEveryPaymentFormAndTheCashMovements)
{
    // 450,00 of sales today by operator 3, a supply of 100,00 and a withdrawal of 20,00: 530,00.
    auto d = vendaSimples();
    d.lines = {linha("9001", "PRODUTO A TESTE", 45, 1000)};
    d.payments = {sale::PaymentLine("1", "Dinheiro", "400,00", "0", ""),
                  sale::PaymentLine("3", "Cartão", "50,00", "0", "")};
    const auto rec = gravar(d);
    db().execCommitted(QStringLiteral("insert into SUPRI_SANG (ID, DATA, CODFUNC, TIPO_SUPRI_SANG, VALOR) values "
                                      "(9901, :D, 3, 'SUPRIMENTO', 100)"),
                       {{"D", kAgora.date()}});
    db().execCommitted(QStringLiteral("insert into SUPRI_SANG (ID, DATA, CODFUNC, TIPO_SUPRI_SANG, VALOR) values "
                                      "(9902, :D, 3, 'SANGRIA', 20)"),
                       {{"D", kAgora.date()}});
    EXPECT_EQ(closing::totalGaveta(db(), 3, kAgora.date()), text::Money::fromUnits(530));
    struct Case {
        qint64 limite;
        bool excedido;
    };
    for (const Case &c : {Case{0, false}, Case{500, true}, Case{530, false}, Case{600, false}}) {
        closing::CompletionContext ctx;
        ctx.codFunc = 3;
        ctx.limiteCaixa = text::Money::fromUnits(c.limite);
        ctx.hoje = kAgora.date();
        closing::PrintoutHooks hooks;
        hooks.dialogo = [](const QString &) {};
        hooks.posVenda = [] { return os::StartResult{os::StartResult::Started, {}, 1}; };
        EXPECT_EQ(closing::concluir(db(), rec, ctx, hooks).limiteExcedido, c.excedido) << c.limite;
    }
}

// Without test doubles the report program and the post-sale command are the ones ZUK.ini names by their
// absolute paths; each gets its arguments as a list (a database path with spaces and quotes arrives whole).
// A station with neither configured gets the document recorded and a message for the printout only.
TEST_F(RecordingTest, CompletionStartsTheConfiguredPrograms)
{
    TempDir dir;
    EnvGuard prog("TROB_PROGRAM_DIR", dir.path().toLocal8Bit());
    const auto esperar = [](const QString &arquivo) {
        for (int i = 0; i < 250 && !QFile::exists(arquivo); ++i)
            QTest::qWait(20);
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString args = dir.path(QStringLiteral("args.txt"));
    const QString pos = dir.path(QStringLiteral("pos.txt"));
    const QString rel =
        dir.script(QStringLiteral("relatorio"),
                   QStringLiteral("for a in \"$@\"; do echo \"[$a]\"; done > '%1.tmp'; mv '%1.tmp' '%1'").arg(args));
    const QString pv =
        dir.script(QStringLiteral("posvenda"), QStringLiteral("echo ran > '%1.tmp'; mv '%1.tmp' '%1'").arg(pos));
    ini::IniFile zuk(os::programIni(QStringLiteral("ZUK")));

    struct Case {
        const char *impZukRv; // "SIM": the external program, else the print dialog
        bool configurado;
        const char *args, *pos; // what the programs wrote (empty: did not run)
        bool aviso;
    };
    const Case cases[] = {
        {"SIM", true, "[%1]\n[/dados/loja \"1\".fdb]\n", "", false},
        {"NAO", true, "", "ran\n", false},
        {"SIM", false, "", "", true},
        {"NAO", false, "", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.impZukRv) + (c.configurado ? " configurado" : ""));
        QFile::remove(args);
        QFile::remove(pos);
        ASSERT_TRUE(zuk.writeString(u"PROGRAMAS", u"RELATORIO_GRAFICO", c.configurado ? rel : QString()));
        ASSERT_TRUE(zuk.writeString(u"PROGRAMAS", u"POS_VENDA", c.configurado ? pv : QString()));
        db().execCommitted(QStringLiteral("update or insert into CONFTELA (SIGLA, STATUS) values ('T_IMP_ZUK_RV', "
                                          ":S) matching (SIGLA)"),
                           {{"S", QString::fromLatin1(c.impZukRv)}});
        const auto rec = gravar(vendaSimples());
        closing::CompletionContext ctx;
        ctx.caminhoBanco = QStringLiteral("/dados/loja \"1\".fdb");
        ctx.hoje = kAgora.date();
        closing::PrintoutHooks hooks;
        hooks.dialogo = [](const QString &) {};
        auto fresh = tdb.attachAnother();
        const auto out = closing::concluir(*fresh, rec, ctx, hooks);
        const QString n = QString::number(rec.numero);
        if (*c.args) {
            EXPECT_EQ(esperar(args), QString::fromUtf8(c.args).arg(n));
        }
        if (*c.pos) {
            EXPECT_EQ(esperar(pos), QString::fromUtf8(c.pos));
        }
        if (!*c.args || !*c.pos) {
            QTest::qWait(200); // a program that must not run has had its chance
            EXPECT_EQ(QFile::exists(args), *c.args != 0);
            EXPECT_EQ(QFile::exists(pos), *c.pos != 0);
        }
        EXPECT_EQ(!out.aviso.isEmpty(), c.aviso) << out.aviso.toStdString();
        if (c.aviso) {
            EXPECT_TRUE(out.aviso.contains(n) && out.aviso.contains(QStringLiteral("RELATORIO_GRAFICO")))
                << out.aviso.toStdString();
        }
    }
}
