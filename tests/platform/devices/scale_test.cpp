#include "platform/devices/Scale.h"
#include "support/PtyPair.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSerialPort>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace devices;

TEST(ScaleModels, ListKeepsStoredIndexes)
{
    const QStringList &names = scaleModelNames();
    ASSERT_EQ(names.size(), kScaleModelCount);
    EXPECT_EQ(names[0], "balNenhum");
    EXPECT_EQ(names[1], "balFilizola");
    EXPECT_EQ(names[2], "balToledo");
    EXPECT_EQ(names[16], "balGenerica");
    EXPECT_EQ(names[20], "balToledo9091_8530_8540");
    EXPECT_EQ(names[39], "balRamuza");
    EXPECT_EQ(scaleModelFromIndex(39), ScaleModel::balRamuza);
    EXPECT_THROW(scaleModelFromIndex(40), std::out_of_range);
    EXPECT_EQ(scaleProtocol(ScaleModel::balNenhum), ScaleProtocol::None);
    EXPECT_EQ(scaleProtocol(ScaleModel::balFilizola), ScaleProtocol::Request);
    EXPECT_EQ(scaleProtocol(ScaleModel::balToledo9091_8530_8540), ScaleProtocol::Continuous);
}

TEST(ScaleFrames, WeightsAndCodes)
{
    struct Case {
        QByteArray buffer;
        double value;
    } cases[] = {
        {"\x02"
         "01250\x03",
         1.25},
        {"\x02"
         "1,250\x03",
         1.25},
        {"\x02"
         " 12.5 \x03",
         12.5},
        {"\x02"
         "00000\x03",
         kPesoTimeOut},
        {"\x02"
         "IIIII\x03",
         kPesoInstavel},
        {"\x02"
         "NNNNN\x03",
         kPesoNegativo},
        {"\x02"
         "-0150\x03",
         kPesoNegativo},
        {"\x02"
         "SSSSS\x03",
         kPesoSobrepeso},
        {"ST,GS,+0001.250kg\r\n", 1.25},
        {"US,GS,+0001.250kg\r\n", kPesoInstavel},
        {"OL,GS,+9999.999kg\r\n", kPesoSobrepeso},
        {"ST,GS,-0000.500kg\r\n", kPesoNegativo},
        {"noise\x02"
         "00500\x03",
         0.5},
        // Only a frame of the protocol with a real weight is a reading; anything else is an error reading.
        {"GARBAGE 42 LINE\r\n", kPesoErroLeitura},
        {"\x02"
         "12 34\x03",
         kPesoErroLeitura},
        {"\x02"
         "PESO 1,250\x03",
         kPesoErroLeitura},
        {"\x02" + QByteArray(400, '9') + "\x03", kPesoErroLeitura},
        {"\x02"
         "99999999\x03",
         kPesoErroLeitura},
        {"ST,GS,+1e308kg\r\n", kPesoErroLeitura},
        {"ST,GS,+0001.250kg extra\r\n", kPesoErroLeitura},
    };
    for (const Case &c : cases) {
        const auto f = parseScaleFrame(c.buffer, false);
        ASSERT_TRUE(f) << c.buffer.toStdString();
        EXPECT_DOUBLE_EQ(f->value, c.value) << c.buffer.toStdString();
        EXPECT_EQ(f->consumed, c.buffer.size() - (c.buffer.endsWith("\r\n") ? 1 : 0)) << c.buffer.toStdString();
    }
    EXPECT_FALSE(parseScaleFrame("\x02"
                                 "012",
                                 false));
    EXPECT_FALSE(parseScaleFrame("ST,GS,+0001", false));
    // A continuous stream joined in the middle: the fragment is skipped, the next frame is read.
    const auto f = parseScaleFrame("1.250kg\r\nST,GS,+0002.000kg\r\n", true);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->value, 2.0);
}

TEST(ScaleFrames, ConverteShowsTheRawAnswer)
{
    EXPECT_EQ(Converte("ST,GS\r"), "S T , G S #13 ");
    EXPECT_EQ(Converte(QByteArray("\x02\"a'`\x7f\xe9 !", 9)), "#2 #34 a #39 #96 #127 #233   ! ");
}

TEST(ScaleFrames, ConverteRangeEdges)
{
    // Each code at the edge of a plain range and the ones just outside it.
    const std::pair<int, const char *> cases[] = {
        {31, "#31 "},   {32, "  "},     {33, "! "}, {34, "#34 "}, {35, "# "}, {38, "& "},
        {39, "#39 "},   {40, "( "},     {95, "_ "}, {96, "#96 "}, {97, "a "}, {126, "~ "},
        {127, "#127 "}, {255, "#255 "}, {0, "#0 "}, {10, "#10 "},
    };
    for (const auto &[code, expected] : cases)
        EXPECT_EQ(Converte(QByteArray(1, char(code))), QString::fromLatin1(expected)) << code;
}

TEST(ScaleFrames, StatusTextOfEachResultCode)
{
    EXPECT_EQ(textoLeitura(1.25), QStringLiteral("Leitura OK !"));
    EXPECT_EQ(textoLeitura(0.001), QStringLiteral("Leitura OK !"));
    EXPECT_EQ(textoLeitura(kPesoTimeOut), QString::fromUtf8("TimeOut !\nColoque o produto sobre a Balança!"));
    EXPECT_EQ(textoLeitura(kPesoInstavel), QStringLiteral("Peso Instavel ! \nTente Nova Leitura"));
    EXPECT_EQ(textoLeitura(kPesoNegativo), QStringLiteral("Peso Negativo !"));
    EXPECT_EQ(textoLeitura(kPesoSobrepeso), QStringLiteral("Sobrepeso !"));
    EXPECT_EQ(textoLeitura(-1.5), QStringLiteral("Peso Instavel ! \nTente Nova Leitura")); // truncated
    EXPECT_EQ(textoLeitura(kPesoErroLeitura), QString::fromUtf8("Leitura inválida da balança !\nTente Nova Leitura"));
    EXPECT_FALSE(textoLeitura(-3));
    EXPECT_FALSE(textoLeitura(-11));
}

class ScaleOnPty : public ::testing::Test
{
protected:
    ScaleSettings settingsFor(const ScaleSimulator &sim, ScaleModel model)
    {
        ScaleSettings s;
        s.modelo = model;
        s.porta = QStringLiteral("COM3");
        s.deviceMap.insert(QStringLiteral("com3"), sim.slavePath());
        s.timeOut = 2000;
        return s;
    }
};

TEST_F(ScaleOnPty, RequestProtocolResultCodes)
{
    ScaleSimulator sim(ScaleSimulator::Request);
    Scale scale;
    scale.configurar(settingsFor(sim, ScaleModel::balFilizola));
    scale.ativar();
    ASSERT_TRUE(scale.ativo());

    struct Case {
        QByteArray answer;
        double value;
    } cases[] = {
        {"\x02"
         "01250\x03",
         1.25},
        {"\x02"
         "IIIII\x03",
         kPesoInstavel},
        {"\x02"
         "NNNNN\x03",
         kPesoNegativo},
        {"\x02"
         "SSSSS\x03",
         kPesoSobrepeso},
        {"GARBAGE 42 LINE\r\n", kPesoErroLeitura},
    };
    for (const Case &c : cases) {
        sim.setAnswer(c.answer);
        EXPECT_DOUBLE_EQ(scale.lerPeso(), c.value) << c.answer.toStdString();
        EXPECT_DOUBLE_EQ(scale.ultimoPesoLido(), c.value);
        EXPECT_EQ(scale.ultimaResposta(), c.answer);
    }
    EXPECT_GE(sim.requestsSeen(), 5);

    // A silent scale: the time-out code, and the next reading still works.
    sim.setAnswer({});
    EXPECT_DOUBLE_EQ(scale.lerPeso(150), kPesoTimeOut);
    EXPECT_DOUBLE_EQ(scale.ultimoPesoLido(), kPesoTimeOut);
    sim.setAnswer("\x02"
                  "00750\x03");
    EXPECT_DOUBLE_EQ(scale.lerPeso(), 0.75);
    scale.desativar();
    EXPECT_FALSE(scale.ativo());
    EXPECT_THROW(scale.lerPeso(), ScaleError);
}

TEST_F(ScaleOnPty, ContinuousProtocol)
{
    ScaleSimulator sim(ScaleSimulator::Continuous);
    sim.setAnswer("ST,GS,+0001.250kg\r\n");
    Scale scale;
    scale.configurar(settingsFor(sim, ScaleModel::balToledo9091_8530_8540));
    scale.ativar();
    EXPECT_DOUBLE_EQ(scale.lerPeso(), 1.25);
    sim.setAnswer("US,GS,+0001.300kg\r\n");
    // Frames already on their way may still say 1.25; the stream settles on the new state.
    double v = 0;
    for (int i = 0; i < 20 && v != kPesoInstavel; ++i)
        v = scale.lerPeso();
    EXPECT_DOUBLE_EQ(v, kPesoInstavel);
    EXPECT_EQ(sim.requestsSeen(), 0); // nothing is asked of a continuous scale
}

TEST_F(ScaleOnPty, LogFileKeepsTheExchange)
{
    TempDir dir;
    ScaleSimulator sim(ScaleSimulator::Request);
    sim.setAnswer("\x02"
                  "01000\x03");
    ScaleSettings s = settingsFor(sim, ScaleModel::balToledo);
    s.arqLog = dir.path("BalLog.txt");
    Scale scale;
    scale.configurar(s);
    scale.ativar();
    EXPECT_DOUBLE_EQ(scale.lerPeso(), 1.0);
    QFile f(s.arqLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(log.contains("TX: #5 ")) << log.toStdString();
    EXPECT_TRUE(log.contains("RX: #2 0 1 0 0 0 #3 ")) << log.toStdString();
}

TEST(ScaleSetup, RefusedConfigurations)
{
    Scale scale;
    ScaleSettings s;
    s.modelo = ScaleModel::balNenhum;
    scale.configurar(s);
    EXPECT_THROW(scale.ativar(), ScaleError);

    s.modelo = ScaleModel::balFilizola;
    s.porta = QStringLiteral("COM1"); // no mapping
    scale.configurar(s);
    EXPECT_THROW(scale.ativar(), ScaleError);

    s.porta = QStringLiteral("/etc/passwd");
    scale.configurar(s);
    EXPECT_THROW(scale.ativar(), ScaleError);

    s.porta = QStringLiteral("COM1");
    s.deviceMap.insert("COM1", "/dev/ttyUSB97");
    scale.configurar(s);
    EXPECT_THROW(scale.ativar(), ScaleError); // the device does not exist
    EXPECT_FALSE(scale.ativo());
    EXPECT_EQ(Scale::devicePath("COM1", s.deviceMap), "/dev/ttyUSB97");
    EXPECT_EQ(Scale::devicePath("/dev/ttyS1", {}), "/dev/ttyS1");
}

// Each failure of a serial port as the operator reads it: a reason and what to do, never the system's words.
TEST(ScalePortFailures, ReasonsInTheOperatorsWords)
{
    PtyPair pty;
    struct Case {
        QSerialPort::SerialPortError erro;
        QString caminho;
        FalhaPorta falha;
        const char *motivo;
    };
    const Case cases[] = {
        {QSerialPort::DeviceNotFoundError, QStringLiteral("/dev/ttyUSB97"), FalhaPorta::NaoExiste,
         "a porta não existe neste computador"},
        // The same error of the port: a device this user may read and write is held by another program.
        {QSerialPort::PermissionError, pty.slavePath(), FalhaPorta::EmUso, "a porta está em uso por outro programa"},
        {QSerialPort::PermissionError, QStringLiteral("/dev/ttyUSB97"), FalhaPorta::SemPermissao,
         "o usuário do sistema não tem permissão para usar a porta (peça ao suporte que inclua o usuário no grupo "
         "da porta serial, \"dialout\")"},
        {QSerialPort::ResourceError, pty.slavePath(), FalhaPorta::Desligada, "a porta parou de responder"},
        {QSerialPort::UnsupportedOperationError, pty.slavePath(), FalhaPorta::Configuracao,
         "a porta não aceita essa configuração"},
        {QSerialPort::UnknownError, pty.slavePath(), FalhaPorta::Outra, "falha na comunicação com a porta"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.motivo);
        EXPECT_EQ(falhaPorta(int(c.erro), c.caminho), c.falha);
        EXPECT_TRUE(motivoFalhaPorta(c.falha).startsWith(QString::fromUtf8(c.motivo)))
            << motivoFalhaPorta(c.falha).toStdString();
    }
}

// A scale whose cable is pulled while the port is open: the reading fails with the reason, and the port's
// own words stay with the error for the log.
TEST(ScalePortFailures, APortThatHangsUpWhileOpenIsToldAsUnplugged)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString slave = QString::fromLocal8Bit(::ptsname(master));
    Scale scale;
    ScaleSettings s;
    s.modelo = ScaleModel::balToledo9091_8530_8540; // a continuous scale: the reading only listens
    s.porta = slave;
    scale.configurar(s);
    scale.ativar();
    ::close(master);
    try {
        scale.lerPeso(500);
        ADD_FAILURE() << "read from a port that hung up";
    } catch (const ScaleError &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Erro ao ler a balança em %1: %2.").arg(slave, motivoFalhaPorta(FalhaPorta::Desligada)));
        EXPECT_FALSE(e.detail().isEmpty());
    }
}
