// The configuration tab's printer, scale and PIX pages, the drawer and cut services, and the receipt
// printer settings they share, against real CONF.INI files, a loopback printer and a scale on a pty.
#include "AppFixture.h"
#include "app/ConfigBalanca.h"
#include "app/ConfigImpressora.h"
#include "app/TSConfigTab.h"
#include "data/Dispositivos.h"
#include "platform/ini/IniFile.h"
#include "support/HexUtil.h"
#include "support/PtyPair.h"
#include "support/TcpSink.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSerialPort>

namespace
{

class DevicesTab : public AppFixture
{
protected:
    QString defaultPrinter;

    void SetUp() override
    {
        AppFixture::SetUp();
        data::dispositivos().reset();
        auto &h = data::deviceHooks();
        h.portasSeriais = [] { return QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}; };
        h.impressoras = [] { return QStringList{QStringLiteral("EPSON TM-T20X"), QStringLiteral("Laser")}; };
        h.impressoraPadrao = [this] { return defaultPrinter; };
    }
    void TearDown() override
    {
        data::dispositivos().reset();
        data::deviceHooks() = {};
        AppFixture::TearDown();
    }

    void station(const QString &extra)
    {
        writeFile(confPath(), QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(tdb.path()) + extra);
    }
    QString conf(const QString &section, const QString &key) const
    {
        return ini::IniFile(confPath()).readString(section, key);
    }
    QString confText() const
    {
        QFile f(confPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString zukLog() const
    {
        QFile f(programDir.path(QStringLiteral("Logs/zuk.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The company row with the printer columns given, as the settings load reads it.
    void empresa(const QString &impConfig, int modelo, const QString &porta)
    {
        connect();
        exec(QStringLiteral("update EMPRESA set IMP_CONFIG = :C, IMP_MODELO = :M, IMP_PORTA = :P"),
             {{"C", impConfig}, {"M", modelo}, {"P", porta}});
        data::reopenTBEmpresa();
    }
    static quint16 closedPort()
    {
        TcpSink s;
        return s.number();
    }
};

TEST_F(DevicesTab, GravarINIWritesTheThreeKeysAndOnlyThem)
{
    station(QStringLiteral("[PosPrinter]\r\nModelo=1\r\nOutra=x\r\n"));
    app::PaginaImpressora p;
    p.modelos = print::posModelNames();
    p.modelo = 2;
    p.porta = QStringLiteral("RAW:EPSON TM-T20X");
    p.impMemo = true;
    script->answer(ui::mrOk);
    EXPECT_TRUE(app::GravarINI(p));
    EXPECT_EQ(script->last().spec.text, QStringLiteral("Configurações gravadas com sucesso!"));
    EXPECT_EQ(confText(), QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[PosPrinter]\r\nModelo=2\r\nOutra=x\r\n"
                                         "Porta=RAW:EPSON TM-T20X\r\nImpMemo=S\r\n")
                              .arg(tdb.path()));

    p.impMemo = false;
    p.modelo = 0;
    script->answer(ui::mrOk);
    EXPECT_TRUE(app::GravarINI(p));
    EXPECT_EQ(conf("PosPrinter", "ImpMemo"), "N");
    EXPECT_EQ(conf("PosPrinter", "Modelo"), "0");

    // Nothing selected: a warning and the file as it was, never "Modelo=-1".
    p.modelo = -1;
    const QString before = confText();
    script->answer(ui::mrOk);
    EXPECT_FALSE(app::GravarINI(p));
    EXPECT_EQ(script->last().spec.text, QStringLiteral("Selecione o modelo da impressora, VERIFIQUE!"));
    EXPECT_EQ(confText(), before);
    EXPECT_FALSE(script->hasUnexpected());
}

TEST_F(DevicesTab, GravarINIReportsAFileThatCannotBeWritten)
{
    // A folder where the file should be: no write can succeed, whatever the user's rights.
    ASSERT_TRUE(QFile::remove(confPath()));
    ASSERT_TRUE(QDir().mkdir(confPath()));
    app::PaginaImpressora p;
    p.modelo = 1;
    script->answer(ui::mrOk);
    EXPECT_FALSE(app::GravarINI(p));
    EXPECT_TRUE(script->last().spec.text.startsWith(QStringLiteral("Erro: ")))
        << script->last().spec.text.toStdString();
    EXPECT_EQ(script->last().spec.icon, ui::BoxIcon::Error);
}

TEST_F(DevicesTab, DefaultPrinterNameToModelAndPort)
{
    struct Case {
        const char *name;
        const char *modelo; // written to CONF.INI; nullptr: the settings stay as they were
    } cases[] = {
        {"EPSON TM-T20II Receipt", "1"}, {"MP-4200 TH", "2"}, {"TM-T20 on MP-4200", "2"}, // the later test wins
        {"HP LaserJet", nullptr},        {"", nullptr},
    };
    for (const Case &c : cases) {
        station(QStringLiteral("[PosPrinter]\r\nModelo=5\r\nPorta=/dev/usb/lp0\r\n"));
        defaultPrinter = QString::fromUtf8(c.name);
        EXPECT_EQ(app::ImpressoraPadrao(), defaultPrinter);
        app::PaginaImpressora p;
        p.modelos = print::posModelNames();
        app::Configurar_Impressora_Padrao(p);
        if (c.modelo) {
            EXPECT_EQ(conf("PosPrinter", "Modelo"), c.modelo) << c.name;
            EXPECT_EQ(conf("PosPrinter", "Porta"), defaultPrinter) << c.name;
            EXPECT_EQ(p.modelo, QString::fromLatin1(c.modelo).toInt()) << c.name;
            EXPECT_EQ(p.porta, defaultPrinter) << c.name;
        } else {
            EXPECT_EQ(conf("PosPrinter", "Modelo"), "5") << c.name;
            EXPECT_EQ(conf("PosPrinter", "Porta"), "/dev/usb/lp0") << c.name;
            EXPECT_EQ(p.modelo, -1) << c.name;
        }
    }
}

TEST_F(DevicesTab, PrinterSetUpListsPortsAndReadsTheStation)
{
    station(QStringLiteral("[PosPrinter]\r\nModelo=2\r\nPorta=TCP:10.0.0.9\r\nImpMemo=S\r\n"
                           "[ZUK]\r\nPOSICAO_QRCODE_PIX=1\r\n"));
    defaultPrinter = QStringLiteral("Laser");
    app::PaginaImpressora p;
    app::Configurar_IMPNF_CREATE(p);
    EXPECT_EQ(p.modelos, print::posModelNames());
    EXPECT_EQ(p.portas, (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "RAW:EPSON TM-T20X", "RAW:Laser"}));
    EXPECT_EQ(p.modelo, 2);
    EXPECT_EQ(p.porta, "TCP:10.0.0.9");
    EXPECT_TRUE(p.impMemo);
    EXPECT_EQ(p.pix, 1);
    EXPECT_EQ(data::ctx().vPosicaoQRCodePix, "1");
    EXPECT_EQ(data::mw().vModeloImpressora, "2");
    EXPECT_EQ(data::mw().vPortaImpressora, "TCP:10.0.0.9");

    // No port in the station: the default printer is tried as the receipt printer.
    station(QStringLiteral("[PosPrinter]\r\nImpMemo=N\r\n"));
    defaultPrinter = QStringLiteral("EPSON TM-T20X");
    app::PaginaImpressora q;
    app::Configurar_IMPNF_CREATE(q);
    EXPECT_EQ(q.modelo, 1);
    EXPECT_EQ(q.porta, defaultPrinter);
    EXPECT_FALSE(q.impMemo);
    EXPECT_EQ(q.pix, -1);
    EXPECT_EQ(conf("PosPrinter", "Porta"), defaultPrinter);
}

TEST_F(DevicesTab, CompanyPrinterIsInUseButTheTabWritesOnlyTheStation)
{
    empresa(QStringLiteral("EMPRESA"), 2, QStringLiteral("TCP:10.1.1.1:9100"));
    station(QStringLiteral("[PosPrinter]\r\nModelo=1\r\nPorta=/dev/usb/lp0\r\n"));
    app::PaginaImpressora p;
    app::Configurar_IMPNF_CREATE(p);
    EXPECT_EQ(data::mw().vModeloImpressora, "2");
    EXPECT_EQ(data::mw().vPortaImpressora, "TCP:10.1.1.1:9100");
    EXPECT_EQ(p.modelo, 1); // the combo shows the station's model
    const auto cfg = data::impressoraConfigurada();
    EXPECT_EQ(cfg.modelo, 2);
    EXPECT_EQ(cfg.porta, "TCP:10.1.1.1:9100");

    p.modelo = 3;
    p.porta = QStringLiteral("/dev/usb/lp1");
    script->answer(ui::mrOk);
    app::GravarINI(p);
    EXPECT_EQ(conf("PosPrinter", "Modelo"), "3");
    EXPECT_EQ(text("select IMP_MODELO from EMPRESA"), "2");
    EXPECT_EQ(text("select IMP_PORTA from EMPRESA"), "TCP:10.1.1.1:9100");
}

TEST_F(DevicesTab, DrawerAndCutUseTheConfiguredModelAndPort)
{
    TcpSink sink;
    // Bematech family, on a port that names no known printer: the configured port is used, never a fixed one.
    station(QStringLiteral("[PosPrinter]\r\nModelo=2\r\nPorta=%1\r\n").arg(sink.port()));
    data::Cortar_Papel();
    EXPECT_EQ(hex(sink.received()), "1B 40 1B 74 02 1B 6D 1B 76 C8");
    data::Abrir_Gaveta();
    EXPECT_EQ(hex(sink.received()), "1B 40 1B 74 02 1B 76 C8");
    EXPECT_FALSE(data::dispositivos().PosPrinter().ativo());

    // Epson family through the company's settings.
    TcpSink companySink;
    empresa(QStringLiteral("EMPRESA"), 1, companySink.port());
    data::Cortar_Papel();
    EXPECT_EQ(hex(companySink.received()), "1B 40 1B 74 02 1D 56 42 00 1B 70 00 19 FA");
    data::Abrir_Gaveta();
    EXPECT_EQ(hex(companySink.received()), "1B 40 1B 74 02 1B 70 00 19 FA");
}

TEST_F(DevicesTab, DrawerAndCutNeverRaiseAndLogTheFailure)
{
    data::ctx().vPosicao = QStringLiteral("GAV1");
    station(QStringLiteral("[PosPrinter]\r\nModelo=1\r\nPorta=TCP:127.0.0.1:%1\r\n").arg(closedPort()));
    EXPECT_NO_THROW(data::Abrir_Gaveta());
    EXPECT_NO_THROW(data::Cortar_Papel());
    station(QStringLiteral("[PosPrinter]\r\nModelo=1\r\nPorta=C:\\nota.txt\r\n"));
    EXPECT_NO_THROW(data::Abrir_Gaveta());
    EXPECT_FALSE(data::dispositivos().PosPrinter().ativo());
    const QString log = zukLog();
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: GAV1-Abrir gaveta: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: GAV1-Cortar papel: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Porta da impressora inválida"))) << log.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("C:\\nota.txt")));
}

TEST_F(DevicesTab, PixSideIsSavedAsItsIndex)
{
    station({});
    EXPECT_TRUE(app::GravarPix(1));
    EXPECT_EQ(conf("ZUK", "POSICAO_QRCODE_PIX"), "1");
    EXPECT_TRUE(app::GravarPix(0));
    EXPECT_EQ(conf("ZUK", "POSICAO_QRCODE_PIX"), "0");
    script->answer(ui::mrOk);
    EXPECT_FALSE(app::GravarPix(-1));
    EXPECT_EQ(conf("ZUK", "POSICAO_QRCODE_PIX"), "0");
}

// --- scale page

class ScalePage : public DevicesTab
{
protected:
    std::unique_ptr<ScaleSimulator> sim;
    void simulator(ScaleSimulator::Mode mode = ScaleSimulator::Request)
    {
        sim = std::make_unique<ScaleSimulator>(mode);
        station(QStringLiteral("[Portas]\r\nCOM3=%1\r\n").arg(sim->slavePath()));
    }
    void TearDown() override
    {
        data::dispositivos().reset();
        sim.reset();
        DevicesTab::TearDown();
    }
    app::PaginaBalanca shown()
    {
        app::PaginaBalanca p;
        app::TSBalancaShow(p);
        return p;
    }
};

TEST_F(ScalePage, ShowReadsTheStationSettings)
{
    station(QStringLiteral("[Balanca]\r\nDescricao=balToledo\r\nModelo=2\r\nPorta=COM4\r\nBaudRate=4800\r\n"
                           "iTimeOut=1500\r\n"));
    app::PaginaBalanca p = shown();
    EXPECT_EQ(p.modelos.size(), 40);
    EXPECT_EQ(p.modelos.value(2), "balToledo");
    EXPECT_EQ(p.modelo, 2);
    EXPECT_EQ(p.porta, "COM4");
    EXPECT_EQ(p.baudRate, "4800");
    EXPECT_EQ(p.timeOut, "1500");
    EXPECT_TRUE(p.conectarHabilitado);
    EXPECT_FALSE(p.lerPesoHabilitado);

    // No model stored: the defaults of the page stay.
    station(QStringLiteral("[Balanca]\r\nPorta=COM4\r\n"));
    p = shown();
    EXPECT_EQ(p.modelo, 0);
    EXPECT_EQ(p.porta, "COM1");
    EXPECT_EQ(p.baudRate, "9600");
    EXPECT_EQ(p.timeOut, "2000");
}

TEST_F(ScalePage, ActivateWritesTheStationKeysAndReadsEachResultCode)
{
    simulator();
    app::PaginaBalanca p = shown();
    p.modelo = 1; // balFilizola: asks for the weight
    p.porta = QStringLiteral("COM3");
    p.baudRate = QStringLiteral("9600");
    p.timeOut = QStringLiteral("1500");
    app::btnConectarClick(p);
    EXPECT_TRUE(data::dispositivos().ACBrBAL1().ativo());
    EXPECT_FALSE(script->hasUnexpected());
    EXPECT_FALSE(p.conectarHabilitado);
    EXPECT_TRUE(p.lerPesoHabilitado);
    EXPECT_TRUE(p.desconectarHabilitado);
    EXPECT_EQ(conf("Balanca", "Descricao"), "balFilizola");
    EXPECT_EQ(conf("Balanca", "Modelo"), "1");
    EXPECT_EQ(conf("Balanca", "Porta"), "COM3");
    EXPECT_EQ(conf("Balanca", "BaudRate"), "9600");
    EXPECT_EQ(conf("Balanca", "iTimeOut"), "1500");

    struct Case {
        QByteArray answer;
        const char *peso;
        const char *mensagem;
    } cases[] = {
        {QByteArray("\x02"
                    "01250\x03"),
         "1,250", "Leitura OK !"},
        {QByteArray("\x02"
                    "IIIII\x03"),
         "-1,000", "Peso Instavel ! \nTente Nova Leitura"},
        {QByteArray("\x02"
                    "NNNNN\x03"),
         "-2,000", "Peso Negativo !"},
        {QByteArray("\x02"
                    "SSSSS\x03"),
         "-10,000", "Sobrepeso !"},
    };
    for (const Case &c : cases) {
        sim->setAnswer(c.answer);
        app::btnLerPesoClick(p);
        EXPECT_EQ(p.peso, c.peso);
        EXPECT_EQ(p.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(p.resposta, devices::Converte(c.answer));
    }
    EXPECT_EQ(p.resposta, "#2 S S S S S #3 ");

    // A silent scale: the time-out code after the page's time-out.
    sim->setAnswer({});
    p.timeOut = QStringLiteral("200");
    app::btnLerPesoClick(p);
    EXPECT_EQ(p.peso, "0,000");
    EXPECT_EQ(p.mensagem, QString::fromUtf8("TimeOut !\nColoque o produto sobre a Balança!"));

    app::btnDesconectarClick(p);
    EXPECT_FALSE(data::dispositivos().ACBrBAL1().ativo());
    EXPECT_TRUE(p.conectarHabilitado);
    EXPECT_FALSE(p.lerPesoHabilitado);
}

TEST_F(ScalePage, ContinuousScaleIsReadToo)
{
    simulator(ScaleSimulator::Continuous);
    sim->setAnswer("ST,GS,+0002.500kg\r\n");
    app::PaginaBalanca p = shown();
    p.modelo = int(devices::ScaleModel::balToledo9091_8530_8540);
    p.porta = QStringLiteral("COM3");
    app::btnConectarClick(p);
    app::btnLerPesoClick(p);
    EXPECT_EQ(p.peso, "2,500");
    EXPECT_EQ(p.mensagem, "Leitura OK !");
}

TEST_F(ScalePage, ActivationFailureIsShownAndReadingSaysWhy)
{
    station({});
    app::PaginaBalanca p = shown();
    p.modelo = 1;
    p.porta = QStringLiteral("COM7"); // no device behind it
    script->answer(ui::mrOk);
    app::btnConectarClick(p);
    ASSERT_FALSE(script->records().empty());
    EXPECT_TRUE(script->records().front().spec.text.startsWith(QStringLiteral("Alimenta componente: ")));
    // The settings are written and the buttons switch anyway.
    EXPECT_EQ(conf("Balanca", "Porta"), "COM7");
    EXPECT_TRUE(p.lerPesoHabilitado);

    app::btnLerPesoClick(p);
    EXPECT_TRUE(p.resposta.startsWith(QStringLiteral("Balança não ativada: "))) << p.resposta.toStdString();
    EXPECT_TRUE(p.resposta.contains(QStringLiteral("COM7"))) << p.resposta.toStdString();

    // A baud rate that is no number is refused the same way.
    p.porta = QStringLiteral("COM1");
    p.baudRate = QStringLiteral("rápido");
    script->answer(ui::mrOk);
    app::btnConectarClick(p);
    EXPECT_TRUE(script->last().spec.text.contains(QStringLiteral("BaudRate")))
        << script->last().spec.text.toStdString();
}

// Real ports that do not open: the operator reads what went wrong and what to do in Portuguese, the
// port's own words go to the log only.
TEST_F(ScalePage, PortFailuresAreToldInPortugueseWithTheSystemsWordsInTheLog)
{
    simulator();
    // Another holder of the scale's port (a second program), opened as the scale opens it.
    QSerialPort outro(sim->slavePath());
    ASSERT_TRUE(outro.open(QIODevice::ReadWrite)) << outro.errorString().toStdString();
    station(QStringLiteral("[Portas]\r\nCOM3=%1\r\nCOM8=/dev/ttyUSB97\r\n").arg(sim->slavePath()));
    struct Case {
        const char *porta;
        const char *motivo;
        const char *sistema; // the port's own words, in the log
    };
    const Case cases[] = {
        {"COM8",
         "a porta não existe neste computador (confira a porta configurada e se o cabo ou o adaptador USB "
         "da balança está ligado)",
         "No such file or directory"},
        {"COM3", "a porta está em uso por outro programa (feche o outro programa ou escolha outra porta)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.porta);
        app::PaginaBalanca p = shown();
        p.modelo = 1;
        p.porta = QString::fromLatin1(c.porta);
        script->answer(ui::mrOk);
        app::btnConectarClick(p);
        EXPECT_FALSE(data::dispositivos().ACBrBAL1().ativo());
        const QString texto = script->last().spec.text;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Alimenta componente: Não foi possível abrir a porta da balança ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QString::fromUtf8(c.motivo) + QLatin1Char('.'))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("[Ee]rror|denied|No such|busy|lock"))))
            << texto.toStdString();
        const QString log = zukLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Ativar balança: ") + texto.mid(21))) << log.toStdString();
        if (*c.sistema) {
            EXPECT_TRUE(log.contains(QString::fromLatin1(c.sistema))) << log.toStdString();
        }
        // The reading says the same reason.
        app::btnLerPesoClick(p);
        EXPECT_TRUE(p.resposta.contains(QString::fromUtf8(c.motivo))) << p.resposta.toStdString();
    }
    // Once the other holder lets go, the same port opens.
    outro.close();
    app::PaginaBalanca p = shown();
    p.modelo = 1;
    p.porta = QStringLiteral("COM3");
    app::btnConectarClick(p);
    EXPECT_TRUE(data::dispositivos().ACBrBAL1().ativo());
}

TEST_F(ScalePage, ShowingThePageAgainDeactivatesTheScale)
{
    simulator();
    app::PaginaBalanca p = shown();
    p.modelo = 1;
    p.porta = QStringLiteral("COM3");
    app::btnConectarClick(p);
    ASSERT_TRUE(data::dispositivos().ACBrBAL1().ativo());
    app::TSBalancaShow(p);
    EXPECT_FALSE(data::dispositivos().ACBrBAL1().ativo());
    EXPECT_TRUE(p.conectarHabilitado);
    EXPECT_FALSE(p.lerPesoHabilitado);
    EXPECT_EQ(p.modelo, 1); // read back from the station
}

// --- the tab in the main window

// ZUK.ini holding the database password and readable by others: the configuration tab says so, and so does
// the log at the start; readable by its owner only, or without the password, nothing is said.
TEST_F(DevicesTab, ASettingsFileWithThePasswordReadableByOthersIsReported)
{
    const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    struct Caso {
        const char *conteudo;
        QFileDevice::Permissions permissoes;
        bool aviso;
    } casos[] = {
        {"[BANCO]\r\nSENHA=masterkey\r\n", dono | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {"[BANCO]\r\nSENHA=masterkey\r\n", dono, false},
        {"[RELOGIO]\r\nURL=\r\n", dono | QFileDevice::ReadGroup | QFileDevice::ReadOther, false},
    };
    app::TFormPrincipal &F = start();
    app::TSConfigTab &T = *F.Config;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conteudo);
        writeFile(ownIniPath(), QString::fromLatin1(c.conteudo));
        ASSERT_TRUE(QFile::setPermissions(ownIniPath(), c.permissoes));
        T.TSConfigShow();
        EXPECT_EQ(T.LabelAvisoIni->isVisibleTo(T.TSImpressora), c.aviso);
        if (c.aviso) {
            EXPECT_TRUE(T.LabelAvisoIni->text().contains(QStringLiteral("chmod 600")));
            EXPECT_FALSE(T.LabelAvisoIni->text().contains(QStringLiteral("masterkey")));
        }
    }
    // The start-up writes the warning into the log.
    writeFile(ownIniPath(), QString::fromLatin1(casos[0].conteudo));
    ASSERT_TRUE(QFile::setPermissions(ownIniPath(), casos[0].permissoes));
    freshProcess();
    start();
    EXPECT_TRUE(zukLog().contains(QStringLiteral("pode ser lido por outros usuários"))) << zukLog().toStdString();
    EXPECT_FALSE(zukLog().contains(QStringLiteral("masterkey")));
}

TEST_F(DevicesTab, TabControlsDriveThePages)
{
    station(QStringLiteral("[PosPrinter]\r\nModelo=1\r\nPorta=/dev/usb/lp0\r\n"));
    app::TFormPrincipal &F = create();
    ASSERT_NE(F.Config, nullptr);
    app::TSConfigTab &T = *F.Config;
    F.PageControl->setEnabled(true); // as after a login
    EXPECT_EQ(T.PageControl1->count(), 3);
    EXPECT_EQ(T.PageControl1->tabText(1), QStringLiteral("Balança"));
    EXPECT_EQ(T.cbxModelo->count(), 14);
    EXPECT_FALSE(T.btnLerPeso->isEnabled());
    EXPECT_FALSE(T.btnDesconectar->isEnabled());
    EXPECT_EQ(T.edtTimeOut->text(), "2000");
    EXPECT_EQ(T.cmbPortaSerial->currentText(), "COM1");
    EXPECT_EQ(T.cmbBaudRate->currentText(), "9600");
    EXPECT_EQ(T.cmbDataBits->currentText(), "8");
    EXPECT_FALSE(T.cmbParity->isVisibleTo(F.TSConfig));

    // The start-up's hook fills the printer page.
    ASSERT_TRUE(F.Configurar_IMPNF_CREATE);
    F.Configurar_IMPNF_CREATE();
    EXPECT_EQ(T.cbxModelo->currentIndex(), 1);
    EXPECT_EQ(T.cbxPorta->currentText(), "/dev/usb/lp0");

    T.cbxModelo->setCurrentIndex(4);
    T.cbxPorta->setEditText(QStringLiteral("TCP:10.0.0.2"));
    T.CBImpMemo->setChecked(true);
    script->answer(ui::mrOk);
    T.Button7->click();
    EXPECT_EQ(conf("PosPrinter", "Modelo"), "4");
    EXPECT_EQ(conf("PosPrinter", "Porta"), "TCP:10.0.0.2");
    EXPECT_EQ(conf("PosPrinter", "ImpMemo"), "S");

    T.CBPIX->setCurrentIndex(1);
    T.Button11->click();
    EXPECT_EQ(conf("ZUK", "POSICAO_QRCODE_PIX"), "1");

    // Letters never reach the time-out field.
    T.edtTimeOut->clear();
    for (const QChar ch : QStringLiteral("1a5b0")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(T.edtTimeOut, &key);
    }
    EXPECT_EQ(T.edtTimeOut->text(), "150");

    // "Ler Peso" on a scale that never activated says so in the reply field.
    T.cmbBalanca->setCurrentIndex(-1);
    T.TSBalancaShow();
    T.cmbBalanca->setCurrentIndex(1);
    T.cmbPortaSerial->setEditText(QStringLiteral("COM8"));
    script->answer(ui::mrOk);
    T.btnConectar->click();
    EXPECT_TRUE(T.btnLerPeso->isEnabled());
    T.btnLerPeso->click();
    EXPECT_TRUE(T.sttResposta->text().startsWith(QStringLiteral("Balança não ativada: ")));

    T.Button8->click();
    T.Button12->click();
    EXPECT_EQ(terminations, 2);
}

} // namespace
