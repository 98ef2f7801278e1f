#include "DataFixture.h"
#include "common/ufrmStatus.h"

using data::ctx;

namespace
{

class Connection : public DataFixture
{
};

TEST_F(Connection, PathComesFromArgumentPickerOrConfIni)
{
    struct Case {
        const char *name;
        bool argument;
        bool registerFile;
        bool confPath;
        bool connected;
        const char *path; // "arg", "picker", "conf" or ""
    };
    const Case cases[] = {
        {"argument wins over everything", true, true, false, true, "arg"},
        {"register file opens the picker", false, true, false, true, "picker"},
        {"no register file: CONF.INI", false, false, true, true, "conf"},
        {"nothing at all", false, false, false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ctx().reset();
        QFile::remove(programDir.path(QStringLiteral("multiemp.db")));
        if (c.registerFile) {
            QFile f(programDir.path(QStringLiteral("multiemp.db")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // CONF.INI names a path that does not work unless the case takes it from there
        writeConf(c.confPath ? QStringLiteral("[DADOS]\nCaminho_Dados=%1\n").arg(tdb.path())
                             : QStringLiteral("[DADOS]\nCaminho_Dados=\n"));
        if (c.argument)
            ctx().vParametro1 = tdb.path();
        int pickerCalls = 0;
        auto o = options();
        o.picker = [&] {
            ++pickerCalls;
            return tdb.path();
        };
        data::TDM_NEW &m = connect(o);
        EXPECT_EQ(m.isConnected(), c.connected);
        EXPECT_EQ(pickerCalls, QLatin1String(c.path) == QLatin1String("picker") ? 1 : 0);
        EXPECT_EQ(ctx().vCaminhoBanco, *c.path ? tdb.path() : QString());
        EXPECT_EQ(ctx().vTentativasConexao, c.connected ? 0 : 2);
        dm.reset();
    }
}

TEST_F(Connection, PickerOnlyAtTheFirstConnection)
{
    QFile f(programDir.path(QStringLiteral("multiemp.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    writeConf(QStringLiteral("[DADOS]\nCaminho_Dados=/nao/existe.fdb\n"));
    int pickerCalls = 0;
    auto o = options();
    o.picker = [&] {
        ++pickerCalls;
        return tdb.path();
    };
    data::TDM_NEW &m = connect(o);
    ASSERT_TRUE(m.isConnected());
    m.Conectar(); // a reconnect goes back to the chosen database, not to CONF.INI
    EXPECT_TRUE(m.isConnected());
    EXPECT_EQ(pickerCalls, 1);
    EXPECT_EQ(ctx().vCaminhoBanco, tdb.path());
}

TEST_F(Connection, AttemptCounterAndStatusTexts)
{
    writeConf(QStringLiteral("[DADOS]\nCaminho_Dados=%1\n").arg(programDir.path(QStringLiteral("nada.fdb"))));
    data::TDM_NEW &m = connect();
    EXPECT_FALSE(m.isConnected());
    // step A fails without counting, step C fails and counts: 1 + 1
    EXPECT_EQ(ctx().vTentativasConexao, 2);
    EXPECT_EQ(common::statusShownText(), QStringLiteral("Sem conexão com servidor, tentando reconectar 2 VERIFIQUE!"));
    EXPECT_EQ(pauses, 2);
    m.Conectar(); // the next attempt continues the count
    EXPECT_EQ(ctx().vTentativasConexao, 4);

    writeConf(QStringLiteral("[DADOS]\nCaminho_Dados=%1\n").arg(tdb.path()));
    m.Conectar();
    EXPECT_TRUE(m.isConnected());
    EXPECT_EQ(ctx().vTentativasConexao, 0);
    EXPECT_EQ(common::statusShownText(), QString()); // a good step C closes the status window
}

TEST_F(Connection, FailedAttachmentKeepsItsReasonAndLogsItOnce)
{
    const QString log = programDir.path(QStringLiteral("Logs/zuk.log"));
    const auto logText = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    struct Case {
        const char *name;
        QString conf;
        const char *reason; // part of the reason; empty: connected, no reason
    };
    const QString missing = programDir.path(QStringLiteral("nada.fdb"));
    const Case cases[] = {
        {"missing file", QStringLiteral("[DADOS]\nCaminho_Dados=%1\n").arg(missing), "não encontrado"},
        {"no path at all", QStringLiteral("[DADOS]\nCaminho_Dados=\n"), "Caminho_Dados"},
        {"a good path clears the reason", QStringLiteral("[DADOS]\nCaminho_Dados=%1\n").arg(tdb.path()), ""},
    };
    data::TDM_NEW *m = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeConf(c.conf);
        const qsizetype before = logText().count(QLatin1Char('\n'));
        if (!m)
            m = &connect();
        else
            m->Conectar();
        m->Conectar(); // the reconnection loop: the same reason is not logged again
        if (!*c.reason) {
            EXPECT_TRUE(m->isConnected());
            EXPECT_EQ(m->motivoFalhaConexao(), QString());
            EXPECT_EQ(logText().count(QLatin1Char('\n')), before);
            continue;
        }
        EXPECT_FALSE(m->isConnected());
        EXPECT_TRUE(m->motivoFalhaConexao().contains(QString::fromUtf8(c.reason)))
            << m->motivoFalhaConexao().toStdString();
        const QStringList lines = logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_TRUE(lines.last().contains(QString::fromUtf8(c.reason))) << lines.last().toStdString();
        EXPECT_TRUE(lines.last().contains(ctx().vCaminhoBanco));
    }
    // The server's own words follow the operator's line.
    writeConf(QStringLiteral("[DADOS]\nCaminho_Dados=%1\n").arg(missing));
    m->Conectar();
    EXPECT_TRUE(m->motivoFalhaConexao().contains(QStringLiteral("nada.fdb"))) << m->motivoFalhaConexao().toStdString();
}

TEST_F(Connection, ScreenModelFromTheCompany)
{
    const std::pair<QVariant, const char *> cases[] = {
        {QStringLiteral("PEDIDO"), "PEDIDO"}, {QString(""), "PEDIDO"},           {QVariant(), "PEDIDO"},
        {QStringLiteral("PDV"), "PDV"},       {QStringLiteral("pedido"), "PDV"}, {QStringLiteral("OUTRO"), "PDV"},
    };
    for (const auto &[value, expected] : cases) {
        if (value.isNull())
            db().execCommitted(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = null"));
        else
            db().execCommitted(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = :M"), {{"M", value.toString()}});
        connect();
        EXPECT_EQ(ctx().vModeloZuk, QLatin1String(expected)) << value.toString().toStdString();
    }
}

TEST_F(Connection, PrintingKeysOfConfIni)
{
    // a missing COMP_IMP_GRAFICO is written as "NAO" and read back
    connect();
    EXPECT_EQ(ctx().vImpGrafico, QStringLiteral("NAO"));
    EXPECT_TRUE(readConf().contains(QStringLiteral("COMP_IMP_GRAFICO=NAO")));
    EXPECT_TRUE(readConf().contains(QStringLiteral("Caminho_Dados=%1").arg(tdb.path())));
    EXPECT_EQ(ctx().vImpMemo, QString());

    writeConf(QStringLiteral("[DADOS]\nCaminho_Dados=%1\n[ZUK]\nCOMP_IMP_GRAFICO=SIM\n[PosPrinter]\nImpMemo=S\n")
                  .arg(tdb.path()));
    connect();
    EXPECT_EQ(ctx().vImpGrafico, QStringLiteral("SIM"));
    EXPECT_EQ(ctx().vImpMemo, QStringLiteral("S"));
}

TEST_F(Connection, UnwritableConfIniDoesNotStopTheConnection)
{
    ctx().vParametro1 = tdb.path();
    auto o = options();
    o.confIni = programDir.path(QStringLiteral("sem/pasta/CONF.INI")); // its folder does not exist
    data::TDM_NEW &m = connect(o);
    EXPECT_TRUE(m.isConnected());
    EXPECT_EQ(ctx().vTentativasConexao, 0);
    EXPECT_EQ(ctx().vImpGrafico, QStringLiteral("NAO"));
}

TEST_F(Connection, CredentialsComeFromTheProgramIniWhenTheEnvironmentHasNone)
{
    const QByteArray user = qgetenv("ISC_USER"), password = qgetenv("ISC_PASSWORD");
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    {
        QFile f(programDir.path(QStringLiteral("ZUK.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BANCO]\nUSUARIO=CAIXA1\nSENHA=segredo\n");
    }
    data::TDM_NEW m(options()); // embedded: the user is taken as given, the password is not checked
    ASSERT_TRUE(m.isConnected());
    const auto row = m.database().lookupRow(QStringLiteral("select current_user as U from rdb$database"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("U")).trimmed(), QStringLiteral("CAIXA1"));
    qputenv("ISC_USER", user);
    if (!password.isEmpty())
        qputenv("ISC_PASSWORD", password);
}

TEST_F(Connection, DatabaseUseWithoutConnectionRaises)
{
    writeConf(QStringLiteral("[DADOS]\nCaminho_Dados=\n"));
    data::TDM_NEW &m = connect();
    EXPECT_THROW(m.database(), db::Error);
    try {
        m.database();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Cannot perform operation")));
    }
}

TEST_F(Connection, ScaleFormByScreenSize)
{
    connect();
    QWidget form;
    form.setGeometry(0, 0, 400, 300);
    auto *label = new QLabel(QStringLiteral("x"), &form);
    label->setGeometry(10, 20, 100, 30);

    dm->PW = 100;
    dm->PH = 100;
    dm->ScaleForm(&form, true);
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 30));

    auto o = options();
    o.screenSize = [] { return QSize(1366, 768); };
    connect(o);
    EXPECT_DOUBLE_EQ(dm->PW, 133.3984375);
    EXPECT_DOUBLE_EQ(dm->PH, 100);
    dm->ScaleForm(&form, false);
    // width by PW; height by (PW + PH) / 2 = 116.69921875 on a wide screen
    EXPECT_EQ(form.width(), 534);  // 400 x 1.333984375 = 533.59
    EXPECT_EQ(form.height(), 350); // 300 x 1.1669921875 = 350.10
    EXPECT_EQ(form.x(), (1366 - 534) / 2);
    EXPECT_EQ(label->geometry(), QRect(13, 20, 133, 30));
}

} // namespace
