// The clock check: the decision from one answer, and the whole check against a local HTTPS time service.
#include "AppFixture.h"
#include "app/ClockCheck.h"
#include "app/ZukSettings.h"
#include "support/HttpsTestServer.h"
#include <QDir>
#include <QTcpServer>

namespace
{

const QDateTime kAgora(QDate(2026, 3, 10), QTime(10, 0, 0));

TEST(ClockDecision, OnlyABehindClockIsSet)
{
    struct Case {
        const char *answer;
        bool set;
        bool message;
    };
    const Case cases[] = {
        {"10/03/2026 10:02:00", true, false}, // two minutes behind, same date
        {" 10/03/2026 10:02:00\r\n", true, false},
        {"11/03/2026 09:00:00", true, true},   // a day behind
        {"10/03/2026 09:58:00", false, false}, // ahead
        {"10/03/2026 10:00:00", false, false}, // equal
        {"", false, false},
        {"<html>erro</html>", false, false},
        {"32/13/2026 10:00:00", false, false},
        {"2026-03-11 09:00:00", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const app::ClockDecision d = app::decideClock(kAgora, QString::fromUtf8(c.answer));
        EXPECT_EQ(d.setClock, c.set);
        EXPECT_EQ(d.showMessage, c.message);
        if (c.message) {
            EXPECT_EQ(d.message, QStringLiteral("ATENÇÃO: Data e/ou Hora do computador errada, VERIFIQUE!\r\r"
                                                "Servidor ON-LINE:  11/03/2026 09:00:00\r"
                                                "Seu Computador:    10/03/2026 10:00:00"));
        }
        if (c.set) {
            EXPECT_EQ(d.server.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), QString::fromUtf8(c.answer).trimmed());
        }
    }
}

class ClockCheck : public AppFixture
{
protected:
    HttpsTestServer server;
    QByteArray answer;

    void SetUp() override
    {
        AppFixture::SetUp();
        server.on("GET", QStringLiteral("/update/api/api.php"),
                  [this](const HttpsTestServer::Recorded &) { return HttpsTestServer::Reply::text(answer); });
    }

    void settings(bool withCa)
    {
        writeFile(ownIniPath(),
                  QStringLiteral("[RELOGIO]\r\nURL=%1/\r\n%2")
                      .arg(server.baseUrl(),
                           withCa ? QStringLiteral("CA=%1\r\n").arg(HttpsTestServer::caFile()) : QString()));
    }
};

TEST_F(ClockCheck, AgainstTheTimeService)
{
    struct Case {
        const char *name;
        QByteArray answer;
        bool trusted;
        bool set;
        bool message;
    };
    const Case cases[] = {
        {"behind, same day", "10/03/2026 10:02:00", true, true, false},
        {"behind by a day", "11/03/2026 10:00:00", true, true, true},
        {"ahead", "09/03/2026 10:00:00", true, false, false},
        {"garbage", "erro interno", true, false, false},
        {"unverified peer", "11/03/2026 10:00:00", false, false, false},
    };
    connect();
    app::TFormPrincipal &F = create();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        settings(c.trusted);
        clockSets.clear();
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        server.clearRequests();
        F.Sincronizar_Data_Hora();
        if (c.trusted) {
            ASSERT_EQ(server.requestCount(), 1);
            EXPECT_EQ(server.lastRequest().path, QStringLiteral("/update/api/api.php"));
            EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("funcao")), QStringLiteral("get_datetime"));
        }
        EXPECT_EQ(clockSets.size(), c.set ? 1u : 0u);
        if (c.set) {
            EXPECT_EQ(clockSets[0],
                      QDateTime::fromString(QString::fromUtf8(c.answer), QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        }
        EXPECT_EQ(boxes().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_TRUE(
                boxes()[0].spec.text.startsWith(QStringLiteral("ATENÇÃO: Data e/ou Hora do computador errada")));
        }
    }
}

TEST_F(ClockCheck, ClockThatCannotBeSetIsLoggedAndTheOperatorTold)
{
    connect();
    app::TFormPrincipal &F = create();
    answer = "10/03/2026 10:05:00";
    settings(true);
    clockSetResult = {false, QStringLiteral("sem permissão para acertar o relógio")};
    script->answer(ui::mrOk);
    F.Sincronizar_Data_Hora();
    ASSERT_EQ(clockSets.size(), 1u);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].spec.caption, QStringLiteral("::: Aviso :::"));
    EXPECT_TRUE(boxes()[0].spec.text.contains(QStringLiteral("sem permissão para acertar o relógio")));
    QFile log(programDir.path(QStringLiteral("Logs/zuk.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("sem permissão para acertar o relógio")));
}

TEST_F(ClockCheck, StartupRunsItUnlessSwitchedOff)
{
    answer = "10/03/2026 10:02:00";
    settings(true);
    struct Case {
        std::optional<QString> value;
        bool runs;
    };
    const Case cases[] = {{QStringLiteral("NAO"), true},
                          {std::nullopt, true},
                          {QStringLiteral("SIM"), false},
                          {QStringLiteral("sim"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.value_or(QStringLiteral("<missing>")).toStdString());
        exec(QStringLiteral("delete from CONFTELA where SIGLA = 'ZUK_DEST_SINCDT'"));
        if (c.value)
            exec(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values ('ZUK_DEST_SINCDT', :S)"),
                 {{"S", *c.value}});
        window.reset();
        clockSets.clear();
        server.clearRequests();
        start();
        EXPECT_EQ(server.requestCount(), c.runs ? 1 : 0);
        EXPECT_EQ(clockSets.size(), c.runs ? 1u : 0u);
    }
}

TEST_F(ClockCheck, NoAddressNoRequest)
{
    connect();
    app::TFormPrincipal &F = create();
    F.Sincronizar_Data_Hora();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(clockSets.empty());
}

} // namespace

TEST_F(ClockCheck, ASilentServiceHoldsTheStartOnlyForTheShortDefault)
{
    // A service that accepts the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort());
    struct Case {
        const char *ini;
        int timeoutMs;
    };
    const Case cases[] = {{"", 2000}, {"TIMEOUT_MS=700\r\n", 700}};
    connect();
    app::TFormPrincipal &F = create();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        writeFile(ownIniPath(), QStringLiteral("[RELOGIO]\r\nURL=%1\r\n%2").arg(base, QString::fromLatin1(c.ini)));
        EXPECT_EQ(app::timeServiceSettings().timeoutMs, c.timeoutMs);
        clockSets.clear();
        F.Sincronizar_Data_Hora(); // returns after the time-out: nothing set, nobody asked
        EXPECT_TRUE(clockSets.empty());
        EXPECT_TRUE(boxes().empty());
    }
}
