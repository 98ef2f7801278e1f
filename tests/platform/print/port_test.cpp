#include "platform/print/Port.h"
#include "support/FakeIppServer.h"
#include "support/HexUtil.h"
#include "support/PtyPair.h"
#include "support/TcpSink.h"
#include "support/TempDir.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace print;

namespace
{
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b += char(i);
    return b;
}
} // namespace

TEST(PortAddress, RefusesEverythingButDevicesQueuesAndSockets)
{
    TempDir dir;
    const QString file = dir.path("receipt.txt");
    const char *refused[] = {"",
                             "   ",
                             "COM1",
                             "LPT1",
                             "C:\\x",
                             "PRN",
                             "receipt.txt",
                             "/etc/passwd",
                             "/dev/null",
                             "/dev/sda",
                             "/dev/usb/../../etc/passwd",
                             "/dev/tty",
                             "RAW:",
                             "RAW:  ",
                             "TCP:",
                             "TCP::9100",
                             "TCP:host:abc",
                             "TCP:host:70000",
                             "\\\\server\\printer"};
    for (const char *spec : refused)
        EXPECT_THROW(PortAddress::parse(QString::fromUtf8(spec)), PortError) << spec;
    EXPECT_THROW(PortAddress::parse(file), PortError);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(PortAddress, AcceptedKinds)
{
    struct Case {
        const char *spec;
        PortAddress::Kind kind;
        const char *target;
        int port;
    } cases[] = {
        {"/dev/usb/lp0", PortAddress::Device, "/dev/usb/lp0", 0},
        {"/dev/lp1", PortAddress::Device, "/dev/lp1", 0},
        {"/dev/ttyS0", PortAddress::Device, "/dev/ttyS0", 0},
        {"/dev/ttyUSB1", PortAddress::Device, "/dev/ttyUSB1", 0},
        {"/dev/pts/7", PortAddress::Device, "/dev/pts/7", 0},
        {"RAW:EPSON_TM_T20", PortAddress::Queue, "EPSON_TM_T20", 0},
        {"raw:Caixa 1", PortAddress::Queue, "Caixa 1", 0},
        {"TCP:192.168.0.50:9100", PortAddress::Tcp, "192.168.0.50", 9100},
        {"TCP:printer.local", PortAddress::Tcp, "printer.local", 9100},
        {"TCP:[::1]:9101", PortAddress::Tcp, "::1", 9101},
    };
    for (const Case &c : cases) {
        const PortAddress a = PortAddress::parse(QString::fromUtf8(c.spec));
        EXPECT_EQ(a.kind, c.kind) << c.spec;
        EXPECT_EQ(a.target, QString::fromUtf8(c.target)) << c.spec;
        EXPECT_EQ(a.tcpPort, c.port) << c.spec;
    }
}

TEST(PortAddress, WindowsNamesAndQueueNamesThroughSettings)
{
    PortOptions options;
    options.deviceMap.insert("COM1", "/dev/ttyS0");
    options.deviceMap.insert("LPT1", "RAW:matricial");
    options.deviceMap.insert("COM2", "");
    options.deviceMap.insert("COM3", "/etc/passwd");
    options.printerQueues << "EPSON TM-T20 Receipt";
    EXPECT_EQ(PortAddress::parse("com1", options).target, "/dev/ttyS0");
    EXPECT_EQ(PortAddress::parse("LPT1", options).kind, PortAddress::Queue);
    EXPECT_EQ(PortAddress::parse("LPT1", options).target, "matricial");
    EXPECT_THROW(PortAddress::parse("COM2", options), PortError);
    EXPECT_THROW(PortAddress::parse("COM3", options), PortError); // a mapping cannot point at a file
    EXPECT_EQ(PortAddress::parse("EPSON TM-T20 Receipt", options).kind, PortAddress::Queue);
    EXPECT_THROW(PortAddress::parse("EPSON TM-T20", options), PortError);
}

TEST(PortSinks, TcpReceivesExactBytes)
{
    TcpSink sink;
    sendToPort(sink.port(), allBytes());
    EXPECT_EQ(hex(sink.received()), hex(allBytes()));
}

TEST(PortSinks, PseudoTerminalReceivesExactBytes)
{
    PtyPair pty;
    PortOptions options;
    options.deviceMap.insert("COM4", pty.slavePath());
    // Line feeds must not become CR LF on the way.
    sendToPort(QStringLiteral("COM4"), allBytes(), options);
    EXPECT_EQ(hex(pty.readMaster(256)), hex(allBytes()));
}

TEST(PortSinks, UnreachablePeersAreReported)
{
    quint16 closedPort;
    {
        TcpSink s;
        closedPort = s.number();
    }
    try {
        sendToPort(QStringLiteral("TCP:127.0.0.1:%1").arg(closedPort), "x");
        ADD_FAILURE() << "sent to a closed port";
    } catch (const PortError &e) {
        // The operator reads the reason in Portuguese; the system's own words are kept for the log.
        EXPECT_TRUE(e.message().contains(QStringLiteral("a impressora recusou a conexão"))) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << e.what();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("refused"), Qt::CaseInsensitive)) << e.detail().toStdString();
    }
    EXPECT_THROW(sendToPort(QStringLiteral("/dev/usb/lp97"), "x"), PortError);
    // A queue that does not exist (or no print server at all).
    EXPECT_THROW(sendToPort(QStringLiteral("RAW:trob-no-such-queue"), "x"), PortError);
}

// A print queue that does not exist and a print service that does not answer are told apart, in the
// operator's words; the service's own text is kept for the log.
TEST(PortSinks, PrintQueueFailuresAreToldInPortuguese)
{
    FakeIppServer semFilas;
    quint16 fechada;
    {
        TcpSink s;
        fechada = s.number();
    }
    struct Case {
        const char *nome;
        QString servidor;
        const char *motivo;
    };
    const Case cases[] = {
        {"unknown queue", semFilas.address(),
         "essa fila de impressão não existe neste computador (confira o nome da impressora na configuração ou "
         "instale a impressora)"},
        {"no print service", QStringLiteral("127.0.0.1:%1").arg(fechada),
         "o serviço de impressão deste computador não está respondendo (confira se ele está ligado ou chame o "
         "suporte)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        cupsSetServer(c.servidor.toUtf8().constData());
        try {
            sendToPort(QStringLiteral("RAW:trob-no-such-queue"), "x");
            ADD_FAILURE() << "printed to a queue that does not exist";
        } catch (const PortError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não foi possível imprimir em \"trob-no-such-queue\": %1.")
                                       .arg(QString::fromUtf8(c.motivo)));
            EXPECT_FALSE(e.detail().isEmpty());
        }
    }
    cupsSetServer(nullptr);
    EXPECT_GT(semFilas.requests(), 0);
}
