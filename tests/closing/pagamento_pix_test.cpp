#include "closing/ClosingFixture.h"
#include "closing/TfrPagamentoPix.h"
#include "platform/pix/BrCode.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

using closing::PagamentoPix;
using closing::TfrPagamentoPix;
using pix::CobStatus;

class PagamentoPixTest : public ClosingFixture
{
protected:
    std::unique_ptr<TfrPagamentoPix> frm;
    QStringList statusSeen;
    int closedWith = -1;

    void SetUp() override
    {
        ClosingFixture::SetUp();
        usePix();
    }
    void TearDown() override
    {
        frm.reset();
        ClosingFixture::TearDown();
    }

    void abrir(closing::PagamentoPixEntrada in)
    {
        frm = std::make_unique<TfrPagamentoPix>(db(), std::move(in));
        QObject::connect(&frm->fluxo(), &PagamentoPix::mudou, frm.get(), [this] {
            if (statusSeen.isEmpty() || statusSeen.last() != frm->pnFluxoStatus->text())
                statusSeen << frm->pnFluxoStatus->text();
        });
        QObject::connect(frm.get(), &QDialog::finished, frm.get(), [this](int r) { closedWith = r; });
        frm->show();
        QApplication::setActiveWindow(frm.get());
    }
    void abrir() { abrir(pixEntrada()); }

    bool esperar(const std::function<bool()> &cond, int ms = 8000) { return QTest::qWaitFor(cond, ms); }
    bool fechado()
    {
        return esperar([this] { return !frm->isVisible(); });
    }
    bool cobrancaAtiva()
    {
        return esperar([this] { return frm->fluxo().status() == CobStatus::Ativa && !frm->fluxo().ocupado(); });
    }
    QString txid() const { return frm->fluxo().txid(); }
};

TEST_F(PagamentoPixTest, PaidAtTheFirstQueryClosesWithSAtTheFirstTick)
{
    psp->changeFate([](auto &f) { f.paidAfterQueries = 1; });
    abrir();
    ASSERT_TRUE(fechado());
    EXPECT_EQ(frm->vPixPago(), QStringLiteral("S"));
    EXPECT_EQ(closedWith, QDialog::Accepted);
    EXPECT_TRUE(statusSeen.contains(QStringLiteral("PAGAMENTO FINALIZADO")));
    EXPECT_EQ(frm->Label7->text(), QStringLiteral("Aprovado Ok"));
    const auto charges = psp->charges();
    ASSERT_EQ(charges.size(), 1u);
    const auto &c = charges.begin()->second;
    EXPECT_EQ(c.queries, 2); // the query right after the creation, then the first tick
    EXPECT_EQ(c.valor, QStringLiteral("12.34"));
    EXPECT_EQ(c.devedorDoc, QStringLiteral("cpf:12345678909"));
    EXPECT_GE(c.txid.size(), 26);
    // The ERP has no place for these: the log keeps them.
    const QString log = zukLog();
    EXPECT_TRUE(log.contains(QStringLiteral("PAGO txid=") + c.txid)) << log.toStdString();
    EXPECT_TRUE(log.contains(c.endToEndId));
    EXPECT_TRUE(log.contains(QStringLiteral("operador=7 documento=55")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo-da-loja")));
    EXPECT_FALSE(shown(QStringLiteral("Erro")));
}

TEST_F(PagamentoPixTest, OnlyAConcludedReplyAboutThisChargeAndAmountPays)
{
    struct Caso {
        const char *status, *txid, *valor;
        bool pago, consultando; // closed paid; still polling
        const char *painel;
    } casos[] = {
        {"ATIVA", "", "", false, true, "AGUARDANDO PAGAMENTO"},
        {"CONCLUIDA", "", "", true, false, "PAGAMENTO FINALIZADO"},
        {"REMOVIDA_PELO_USUARIO_RECEBEDOR", "", "", false, false, "PAGAMENTO CANCELADO"},
        {"REMOVIDA_PELO_PSP", "", "", false, false, "CANCELADO PELO PSP"},
        {"EM_ANALISE", "", "", false, false, "ERRO AO CONSULTAR"},
        // Paid, but another charge's reply: another txid, or this txid with another amount.
        {"CONCLUIDA", "OutraCobrancaDeOutraVenda0000001", "", false, true, "AGUARDANDO PAGAMENTO"},
        {"CONCLUIDA", "", "1.00", false, true, "AGUARDANDO PAGAMENTO"},
        {"CONCLUIDA", "", "12.35", false, true, "AGUARDANDO PAGAMENTO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.status) + " " + c.txid + " " + c.valor);
        psp->changeFate([&](auto &f) {
            f.replyFromQuery = 2; // the first tick; the query right after the creation finds it waiting
            f.replyStatus = QString::fromLatin1(c.status);
            f.replyTxid = QString::fromLatin1(c.txid);
            f.replyValor = QString::fromLatin1(c.valor);
        });
        closedWith = -1;
        abrir();
        ASSERT_TRUE(esperar([&] {
            return closedWith != -1 || frm->fluxo().contagem() >= 4 ||
                   (frm->fluxo().contagem() >= 1 && !frm->fluxo().polling() && !frm->fluxo().ocupado());
        }));
        EXPECT_EQ(frm->vPixPago(), c.pago ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(closedWith, c.pago ? int(QDialog::Accepted) : -1);
        EXPECT_EQ(frm->fluxo().polling() || frm->fluxo().ocupado(), c.consultando);
        EXPECT_EQ(frm->pnFluxoStatus->text(), QString::fromLatin1(c.painel));
        if (std::string(c.txid) + c.valor != "") {
            EXPECT_TRUE(zukLog().contains(QStringLiteral("resposta de outra cobrança"))) << zukLog().toStdString();
        }
        psp->changeFate([](auto &f) { f.replyFromQuery = -1; });
        frm.reset();
    }
}

TEST_F(PagamentoPixTest, TheTokenIsAskedForTheChargeAndPixScopesUnlessTheSettingsNameOthers)
{
    struct Caso {
        const char *linha, *escopo;
    } casos[] = {{"", "cob.write cob.read pix.write pix.read"},
                 {"Escopo=\n", "cob.write cob.read pix.write pix.read"},
                 {"Escopo=cob.write cob.read\n", "cob.write cob.read"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        writeIni(QStringLiteral("[PIX]\nUrlToken=%1\nUrlApi=%2\nCaFile=%3\nDocumentoPagador=123.456.789-09\n%4")
                     .arg(psp->tokenUrl(), psp->apiBase(), HttpsTestServer::caFile(), QString::fromUtf8(c.linha)));
        psp->changeFate([](auto &f) { f.paidAfterQueries = 1; });
        const auto antes = psp->server().requests().size();
        abrir();
        ASSERT_TRUE(fechado());
        QString escopo;
        const auto pedidos = psp->server().requests();
        for (size_t i = antes; i < pedidos.size(); ++i)
            if (pedidos[i].method == "POST")
                escopo = QUrlQuery(QString::fromUtf8(pedidos[i].body))
                             .queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded);
        EXPECT_EQ(escopo, QString::fromLatin1(c.escopo));
        frm.reset();
        psp = std::make_unique<FakePixProvider>(); // a new provider: no token kept from the last case
    }
}

TEST_F(PagamentoPixTest, NeverPaidStopsAfter37PollsAndLeavingCancelsTheCharge)
{
    abrir();
    ASSERT_TRUE(esperar([this] { return frm->fluxo().contagem() == 37 && !frm->fluxo().polling(); }, 20000));
    QTest::qWait(50);
    EXPECT_EQ(frm->fluxo().contagem(), 37);
    EXPECT_FALSE(frm->fluxo().polling());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->pnFluxoStatus->text(), QStringLiteral("AGUARDANDO PAGAMENTO"));
    const QString id = txid();
    EXPECT_EQ(psp->charge(id).queries, 38);
    EXPECT_TRUE(frm->btFluxoCancelarCobranca->isVisible());
    EXPECT_FALSE(frm->btFluxoPagar->isVisible());

    // The window's close button: the active charge is removed at the provider before the window goes.
    frm->close();
    ASSERT_TRUE(fechado());
    EXPECT_EQ(psp->charge(id).status, QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR"));
    EXPECT_EQ(frm->vPixPago(), QStringLiteral("N"));
}

TEST_F(PagamentoPixTest, QueryErrorStopsPollingAndLeavingStillCancels)
{
    psp->changeFate([](auto &f) { f.queryErrorAt = 2; });
    abrir();
    ASSERT_TRUE(esperar([this] { return frm->fluxo().marcaErro() && !frm->fluxo().ocupado(); }));
    QTest::qWait(50);
    EXPECT_EQ(frm->pnFluxoStatus->text(), QStringLiteral("ERRO AO CONSULTAR"));
    EXPECT_FALSE(frm->fluxo().polling());
    EXPECT_TRUE(shown(QStringLiteral("Erro ao consultar cobrança\nServiço indisponível\nFalha interna do PSP.")));
    EXPECT_EQ(psp->charge(txid()).queries, 2);

    const QString id = txid();
    frm->close();
    ASSERT_TRUE(fechado());
    EXPECT_EQ(psp->charge(id).status, QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR"));
}

TEST_F(PagamentoPixTest, CancelRefusedWhenPaidThenConfirmedByHand)
{
    closing::PagamentoPixEntrada in = pixEntrada();
    in.intervaloMs = 60000; // no tick during the test
    abrir(in);
    ASSERT_TRUE(cobrancaAtiva());
    psp->pay(txid());
    key(Qt::Key_Escape);
    ASSERT_TRUE(esperar([this] { return shown(QStringLiteral("Cobrança já foi PAGA. Impossível cancelar")); }));
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->fluxo().polling());
    EXPECT_EQ(psp->cancelRequests(), 0);

    QTest::mouseClick(frm->SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(fechado());
    EXPECT_EQ(frm->vPixPago(), QStringLiteral("S"));
    EXPECT_TRUE(zukLog().contains(QStringLiteral("confirmado manualmente pelo operador 7 txid=") + txid()));
}

TEST_F(PagamentoPixTest, CancelThatFailsWhileTheChargeWasJustPaidCountsAsPaid)
{
    closing::PagamentoPixEntrada in = pixEntrada();
    in.intervaloMs = 60000;
    abrir(in);
    ASSERT_TRUE(cobrancaAtiva());
    psp->changeFate([](auto &f) {
        f.payOnCancel = true;
        f.failCancel = true;
    });
    script->answer(ui::mrOk); // "Deseja realmente Cancelar a Cobrança?"
    QTest::mouseClick(frm->btFluxoCancelarCobranca, Qt::LeftButton);
    ASSERT_TRUE(fechado());
    EXPECT_EQ(frm->vPixPago(), QStringLiteral("S"));
    EXPECT_EQ(psp->cancelRequests(), 1);
    EXPECT_TRUE(zukLog().contains(QStringLiteral("PAGO txid=") + txid()));
}

TEST_F(PagamentoPixTest, CancelThatFailsKeepsTheChargeAndTheWait)
{
    closing::PagamentoPixEntrada in = pixEntrada();
    in.intervaloMs = 60000;
    abrir(in);
    ASSERT_TRUE(cobrancaAtiva());
    const QString id = txid();
    psp->changeFate([](auto &f) { f.failCancel = true; });
    script->answer(ui::mrOk);
    QTest::mouseClick(frm->btFluxoCancelarCobranca, Qt::LeftButton);
    ASSERT_TRUE(esperar([this] { return shown(QStringLiteral("Falha ao Cancelar.")); }));
    ASSERT_TRUE(esperar([this] { return !frm->fluxo().ocupado(); }));
    EXPECT_EQ(txid(), id); // never forgotten while it may still be paid
    EXPECT_TRUE(frm->fluxo().polling());
    EXPECT_TRUE(frm->isVisible());
}

TEST_F(PagamentoPixTest, CancelConfirmedRemovesTheChargeAndAnswerCancelResumesPolling)
{
    closing::PagamentoPixEntrada in = pixEntrada();
    in.intervaloMs = 60000;
    abrir(in);
    ASSERT_TRUE(cobrancaAtiva());
    const QString id = txid();

    script->answer(ui::mrCancel);
    QTest::mouseClick(frm->btFluxoCancelarCobranca, Qt::LeftButton);
    ASSERT_TRUE(esperar([this] { return frm->fluxo().polling(); }));
    EXPECT_EQ(psp->charge(id).status, QStringLiteral("ATIVA"));

    script->answer(ui::mrOk);
    key(Qt::Key_Escape);
    ASSERT_TRUE(fechado());
    EXPECT_TRUE(shown(QStringLiteral("Cobrança cancelada com sucesso")));
    EXPECT_EQ(psp->charge(id).status, QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR"));
    EXPECT_EQ(frm->vPixPago(), QStringLiteral("N"));
}

TEST_F(PagamentoPixTest, ConfigurationErrorsChargeNothingAndOnlyLetTheWindowClose)
{
    struct Case {
        const char *name;
        std::function<void()> setup;
        const char *message;
    } cases[] = {
        {"invalid provider", [&] { db().execCommitted(QStringLiteral("UPDATE CONFIG_PIX SET PIX_PSP = 9")); },
         "PSP configurado é inválido"},
        {"provider 0", [&] { db().execCommitted(QStringLiteral("UPDATE CONFIG_PIX SET PIX_PSP = 0")); },
         "PSP configurado é inválido"},
        {"no client certificate",
         [&] { db().execCommitted(QStringLiteral("UPDATE CONFIG_PIX SET BANCO_ARQ_CERTIFICADO = ''")); },
         "Certificado do PSP não encontrado"},
        {"key readable by others",
         [&] {
             const QString key = programDir.filePath(QStringLiteral("open-key.pem"));
             QFile::copy(FakePixProvider::ownerOnlyKeyFile(), key);
             QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
             db().execCommitted(QStringLiteral("UPDATE CONFIG_PIX SET BANCO_ARQ_CHAVEPRIVADA = :K"), {{"K", key}});
         },
         "pode ser lido por outros usuários"},
        {"plain http address",
         [&] {
             writeIni(QStringLiteral("[PIX]\nUrlToken=http://127.0.0.1:1/t\nUrlApi=%1\nDocumentoPagador=1\n")
                          .arg(psp->apiBase()));
         },
         "https://"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        usePix();
        c.setup();
        script = std::make_unique<ui::DialogScript>();
        abrir();
        ASSERT_TRUE(esperar([this] { return !script->records().empty(); }));
        const auto first = script->records().front().spec;
        EXPECT_TRUE(first.text.startsWith(QStringLiteral("Aviso: "))) << first.text.toStdString();
        EXPECT_TRUE(first.text.contains(QString::fromUtf8(c.message))) << first.text.toStdString();
        EXPECT_TRUE(first.text.endsWith(QStringLiteral("\n - Verifique configurações no paramentro aba PIX!")));
        EXPECT_FALSE(first.text.contains(QStringLiteral("segredo")));
        QTest::qWait(30);
        EXPECT_EQ(psp->createRequests(), 0);
        EXPECT_EQ(psp->tokenRequests(), 0);
        EXPECT_FALSE(frm->btFluxoPagar->isEnabled());
        EXPECT_FALSE(frm->SpeedButton1->isEnabled());
        QTest::mouseClick(frm->SpeedButton1, Qt::LeftButton);
        frm->close();
        ASSERT_TRUE(fechado());
        EXPECT_EQ(frm->vPixPago(), QStringLiteral("N"));
        frm.reset();
    }
}

TEST_F(PagamentoPixTest, CopyAndPasteBuiltFromTheLocationWhenTheProviderSendsNone)
{
    psp->changeFate([](auto &f) { f.omitCopiaECola = true; });
    closing::PagamentoPixEntrada in = pixEntrada(QStringLiteral("1.234,50"));
    in.intervaloMs = 60000;
    in.vPosicaoQRCodePix = QStringLiteral("1");
    abrir(in);
    ASSERT_TRUE(cobrancaAtiva());
    const QByteArray text = frm->edFluxoCopiaECola->toPlainText().toLatin1();
    EXPECT_TRUE(pix::hasValidCrc(text)) << text.constData();
    EXPECT_TRUE(text.contains(("/qr/v2/" + txid()).toLatin1()));
    EXPECT_TRUE(text.contains("5911LOJA MODELO"));
    EXPECT_FALSE(frm->qrImagem().isNull());
    EXPECT_TRUE(frm->imFluxoQRCode->isVisible());
    EXPECT_EQ(frm->pnFluxoTotalStr->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(psp->charge(txid()).valor, QStringLiteral("1234.50"));
    // QR code on the right, information on the left.
    EXPECT_LT(frm->P_Lado2->x(), frm->P_Lado1->x());
}

TEST_F(PagamentoPixTest, RefusedCreationShowsTheProblemAndAllowsANewTry)
{
    psp->changeFate([](auto &f) { f.refuseCreate = true; });
    closing::PagamentoPixEntrada in = pixEntrada();
    in.intervaloMs = 60000;
    abrir(in);
    ASSERT_TRUE(esperar([this] { return shown(QStringLiteral("Erro ao criar cobrança: \n\n")); }));
    ASSERT_TRUE(esperar([this] { return !frm->fluxo().ocupado(); }));
    EXPECT_TRUE(shown(QStringLiteral("\"title\": \"Cobrança inválida.\"")));
    EXPECT_TRUE(frm->btFluxoPagar->isVisible());
    EXPECT_TRUE(frm->btFluxoPagar->isEnabled());
    psp->changeFate([](auto &f) { f.refuseCreate = false; });
    QTest::mouseClick(frm->btFluxoPagar, Qt::LeftButton);
    ASSERT_TRUE(cobrancaAtiva());
    EXPECT_EQ(psp->charges().size(), 1u);
}

// CONFIG_PIX.LOG_ARQUIVO names the PIX log file; whatever folder it names, the file is in the program's log
// folder, and a charge writes its lines there and nowhere else.
TEST_F(PagamentoPixTest, ThePixLogStaysInTheProgramsLogFolder)
{
    const QString logs = QDir(programDir.path()).filePath(QStringLiteral("Logs"));
    QTemporaryDir fora;
    const QString alvo = fora.filePath(QStringLiteral("alvo.log"));
    struct Caso {
        QString configurado;
        QString esperado; // "" for no log
    } casos[] = {
        {QStringLiteral("pix.log"), QStringLiteral("pix.log")},
        {alvo, QStringLiteral("alvo.log")},
        {QStringLiteral("../../etc/cron.d/pix"), QStringLiteral("pix")},
        {QStringLiteral("C:\\ZUK\\Logs\\pix.log"), QStringLiteral("pix.log")},
        {QStringLiteral("/tmp/"), QString()},
        {QStringLiteral(".."), QString()},
        {QString(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.configurado.toStdString());
        db().execCommitted(QStringLiteral("UPDATE CONFIG_PIX SET LOG_ARQUIVO = :L"), {{"L", c.configurado}});
        const closing::ConfigPix cfg = closing::ConfigurarPIX(db(), ini);
        ASSERT_TRUE(cfg.ok()) << cfg.erro.toStdString();
        EXPECT_EQ(cfg.client.logFile, c.esperado.isEmpty() ? QString() : QDir(logs).filePath(c.esperado));
    }

    // A charge with the setting pointing outside: its lines are in the log folder only.
    db().execCommitted(QStringLiteral("UPDATE CONFIG_PIX SET LOG_ARQUIVO = :L, LOG_NIVEL = 4"), {{"L", alvo}});
    abrir();
    ASSERT_TRUE(cobrancaAtiva());
    EXPECT_FALSE(QFile::exists(alvo));
    QFile f(QDir(logs).filePath(QStringLiteral("alvo.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/cob/"));
}

// The provider out of reach: the cashier reads why in Portuguese; the system's own words go to the log.
TEST_F(PagamentoPixTest, AProviderOutOfReachIsToldInPortuguese)
{
    psp.reset(); // nothing listens at its address any more
    closing::PagamentoPixEntrada in = pixEntrada();
    in.intervaloMs = 60000;
    abrir(in);
    ASSERT_TRUE(esperar([this] { return shown(QStringLiteral("Erro ao consumir API")); }));
    bool disse = false;
    for (const QString &t : boxes()) {
        if (!t.contains(QStringLiteral("Erro ao consumir API")))
            continue;
        disse = true;
        EXPECT_TRUE(t.contains(QStringLiteral("o serviço recusou a conexão"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("connect"), Qt::CaseInsensitive)) << t.toStdString();
    }
    EXPECT_TRUE(disse);
    ASSERT_TRUE(esperar([this] { return !zukLog().isEmpty(); }));
    EXPECT_TRUE(zukLog().contains(QStringLiteral("connect"), Qt::CaseInsensitive)) << zukLog().toStdString();
}
