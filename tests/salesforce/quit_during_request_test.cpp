// SIGTERM while a request of the cycle hangs on a service that does not answer: the request is given up at
// once instead of waiting out its time-out, no further step or order starts, and every order is either
// stored whole or not at all.
#include "PedidosFixture.h"

#include "platform/os/QuitSignals.h"
#include "salesforce/TFrPrincipal.h"

#include <QTcpServer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace salesforce;

namespace
{

using Clock = std::chrono::steady_clock;

class QuitDuringRequest : public PedidosFixture
{
protected:
    QuitDuringRequest()
    {
        // Time-outs far longer than the program may take to end after the signal.
        settings.timeoutApiMs = 60000;
        settings.timeoutGetMs = 60000;
        os::installQuitSignals([this](int) { ++sinais; });
    }
    ~QuitDuringRequest() override
    {
        os::installQuitSignals([](int) {});
        os::clearQuitRequest();
    }

    // Sends SIGTERM to this process once `chegou` holds (checked from another thread), and notes when.
    std::thread sinalQuando(std::function<bool()> chegou)
    {
        return std::thread([this, chegou = std::move(chegou)] {
            const auto limite = Clock::now() + std::chrono::seconds(60);
            while (!chegou() && Clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the request is waiting now
            enviadoEm = Clock::now();
            ::kill(::getpid(), SIGTERM);
        });
    }

    std::atomic<int> sinais{0};
    std::atomic<Clock::time_point> enviadoEm{};
};

TEST_F(QuitDuringRequest, TheRequestInFlightIsGivenUpAndNoOrderIsLeftHalf)
{
    fake.addCompany(QStringLiteral("12.345.678/0001-95"), QStringLiteral("7"));
    fake.setTipoPv(QStringLiteral("7"), QStringLiteral("3"));
    fake.addOrder(order(QStringLiteral("15")));
    fake.addOrder(order(QStringLiteral("16")));

    struct Case {
        const char *what;
        bool silentPeer;      // the service accepts the connection and never says a word (not even TLS)
        int primeiroGuardado; // order 15 stored (whole) or not
    };
    // A peer that never answers: nothing is stored. The service hangs on the report that order 15 was
    // imported: order 15 was written whole before it; order 16 is not started.
    const Case cases[] = {{"silent peer", true, 0}, {"hanging import report", false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTcpServer silencioso; // listens, never accepts: connections wait in the system's queue
        ASSERT_TRUE(silencioso.listen(QHostAddress::LocalHost, 0));
        if (c.silentPeer)
            settings.urlApiRest = settings.urlApiPhp =
                QStringLiteral("https://127.0.0.1:%1").arg(silencioso.serverPort());
        else
            fake.setBehaviour(FakeSalesForce::Endpoint::MarcaImportado,
                              {FakeSalesForce::Mode::Normal, std::chrono::seconds(120)});

        TFrPrincipal janela(dm, web, log, settings);
        janela.FormShow();
        std::thread sinal = c.silentPeer ? sinalQuando([] { return true; }) : sinalQuando([this] {
            return pedidosFeitos(QStringLiteral("get_pedido"), QStringLiteral("15")) > 0;
        });
        janela.Timer1Timer();
        const auto terminou = Clock::now();
        sinal.join();

        // Given up once the signal came: not the 10 s of a connection, nor the minute of an answer.
        EXPECT_LT(terminou - enviadoEm.load(), std::chrono::seconds(5));
        EXPECT_EQ(movCount(QStringLiteral("15")), c.primeiroGuardado);
        if (c.primeiroGuardado) {
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD p join MOV m on m.NUMERO = p.NUMERO "
                                            "where m.NZUK_FVENDA = 15")),
                      2);
        }
        EXPECT_EQ(movCount(QStringLiteral("16")), 0);
        EXPECT_EQ(pedidosFeitos(QStringLiteral("get_ped_item"), QStringLiteral("16")), 0);
        EXPECT_TRUE(os::quitRequested());

        // The program's own quit routine runs from the event loop.
        QCoreApplication::processEvents();
        EXPECT_GE(sinais.load(), 1);
        os::clearQuitRequest();
        settings.urlApiRest = settings.urlApiPhp = fake.baseUrl();
        fake.setBehaviour(FakeSalesForce::Endpoint::MarcaImportado, {});
    }
}

} // namespace
