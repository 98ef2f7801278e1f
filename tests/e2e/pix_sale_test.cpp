// A FEIJAO sold by PIX at the counter, typed, with the provider on loopback misbehaving: the sale is
// recorded once and only when the charge was paid; otherwise it stays on screen, unrecorded.
#include "DayFixture.h"
#include "app/FechamentoBinding.h"
#include "closing/TFormFormasPagto.h"
#include "closing/TfrPagamentoPix.h"
#include "data/LoginControle.h"
#include "platform/os/Paths.h"
#include "support/FakePixProvider.h"
#include "support/HttpsTestServer.h"
#include <QLabel>
#include <QPushButton>
#include <deque>
#include <mutex>

namespace
{

using ReplyPix = HttpsTestServer::Reply;

// Charge calls answered as a provider would (created, waiting, removed on a cancel), except those given
// a reply of their own, each used once by the next call of its method.
class ProvedorRoteirizado
{
public:
    explicit ProvedorRoteirizado(FakePixProvider &psp)
    {
        for (const char *m : {"PUT", "GET", "PATCH"})
            psp.server().on(m, QStringLiteral("/cob/[A-Za-z0-9]+"),
                            [this, metodo = QByteArray(m)](const HttpsTestServer::Recorded &r) {
                                return responder(metodo, r.path.section(QLatin1Char('/'), -1));
                            });
    }
    void proxima(const QByteArray &metodo, ReplyPix r)
    {
        std::lock_guard lock(m_);
        roteiro_[metodo].push_back(std::move(r));
    }
    // The txids the calls of that method went to.
    QStringList txids(const QByteArray &metodo) const
    {
        std::lock_guard lock(m_);
        auto it = txids_.find(metodo);
        return it == txids_.end() ? QStringList() : it->second;
    }
    int chamadas(const QByteArray &metodo) const
    {
        std::lock_guard lock(m_);
        auto it = contagem_.find(metodo);
        return it == contagem_.end() ? 0 : it->second;
    }

private:
    ReplyPix responder(const QByteArray &metodo, const QString &txid)
    {
        std::lock_guard lock(m_);
        ++contagem_[metodo];
        txids_[metodo] << txid;
        auto &fila = roteiro_[metodo];
        if (!fila.empty()) {
            ReplyPix r = fila.front();
            fila.pop_front();
            return r;
        }
        QString &status = status_[txid];
        if (metodo == "PATCH")
            status = QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR");
        else if (status.isEmpty())
            status = QStringLiteral("ATIVA");
        return ReplyPix::json(QStringLiteral(R"({"txid":"%1","revisao":0,"status":"%2","location":"127.0.0.1/qr/%1",)"
                                             R"("valor":{"original":"8.49"},"chave":"12345678000195"})")
                                  .arg(txid, status)
                                  .toUtf8(),
                              metodo == "PUT" ? 201 : 200);
    }

    mutable std::mutex m_;
    std::map<QByteArray, std::deque<ReplyPix>> roteiro_;
    std::map<QByteArray, int> contagem_;
    std::map<QByteArray, QStringList> txids_;
    std::map<QString, QString> status_;
};

const char *const kSemSituacao = "Erro ao consultar cobrança\nO PSP respondeu sem uma situação conhecida";

const char *const kCancelada = "Cobrança cancelada com sucesso";

class PixVenda : public DayFixture
{
protected:
    app::TFormPrincipal *F = nullptr;
    FakePixProvider psp;

    void SetUp() override
    {
        DayFixture::SetUp();
        exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'ZUK_HAB_VRRECEB'"));
        setSwitch("PIX_INTEGRA_BANCO", "SIM");
        setSwitch("COND_PGTO_ZUK", "SIM");
        writeFile(ownIniPath(),
                  QStringLiteral("[PIX]\nUrlToken=%1\nUrlApi=%2\nCaFile=%3\nDocumentoPagador=123.456.789-09\n")
                      .arg(psp.tokenUrl(), psp.apiBase(), HttpsTestServer::caFile()));
        // A provider that does not answer within a second is taken as not answering.
        exec(QStringLiteral("UPDATE CONFIG_PIX SET PIX_PSP = 2, TIMEOUT = 1, BANCO_CLIENTID = 'loja-cliente', "
                            "BANCO_CLIENTSECRET = 'segredo-da-loja', BANCO_ARQ_CERTIFICADO = :C, "
                            "BANCO_ARQ_CHAVEPRIVADA = :K"),
             {{"C", FakePixProvider::ownerOnlyCertFile()}, {"K", FakePixProvider::ownerOnlyKeyFile()}});
        F = &entrarNoCaixa();
        ASSERT_FALSE(HasFailure());
    }

    // A FEIJAO by its barcode, "0" to the closing tab, the customer and the seller's password.
    void feijaoNoFechamento()
    {
        focar(F->StringGridItem);
        digitar(QStringLiteral("7899999000022\r0\r"));
        ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
        focar(F->EditCliNome);
        digitar(QStringLiteral("2\r"));
        focar(F->EditSenhaVendedor);
        digitar(QStringLiteral("1234"));
    }

    // "Avançar", the PIX line picked by keys and confirmed; `naJanela` deals with the PIX window. When the
    // payment dialog is still open afterwards (the charge was not paid), Esc leaves it.
    void pagarComPix(std::function<void(closing::TfrPagamentoPix &)> naJanela, bool pago)
    {
        script->onDialog(
            [this](QDialog &d) {
                auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
                ASSERT_NE(dlg, nullptr);
                QApplication::setActiveWindow(&d);
                focar(dlg->ListBoxFormasPagto);
                dlg->ListBoxFormasPagto->setCurrentRow(0);
                for (int i = 0; i < 4; ++i)
                    tecla(Qt::Key_Down);
                tecla(Qt::Key_Return);
                if (QApplication::focusWidget() == dlg->DBForm_Condicao)
                    tecla(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), dlg->EditValor);
                tecla(Qt::Key_Return);
                ASSERT_TRUE(dlg->BitBtnConfirmar->hasFocus());
                tecla(Qt::Key_Return); // the PIX window, until it closes
                if (dlg->isVisible()) {
                    QApplication::setActiveWindow(dlg);
                    focar(dlg->ListBoxFormasPagto);
                    tecla(Qt::Key_Escape);
                }
                EXPECT_FALSE(dlg->isVisible());
                QApplication::setActiveWindow(F);
            },
            40000);
        script->onDialog(
            [naJanela](QDialog &d) {
                auto *w = qobject_cast<closing::TfrPagamentoPix *>(&d);
                ASSERT_NE(w, nullptr);
                QApplication::setActiveWindow(w);
                naJanela(*w);
            },
            30000);
        if (pago)
            script->answerDialog(0); // the print dialog after the recording
        focar(F->fecha->ButtonConcluir);
        tecla(Qt::Key_Return);
        pump();
        QApplication::setActiveWindow(F);
        pump();
    }

    // A key on the PIX window: its focused control, or the window itself when none has the keyboard (its
    // panel is disabled while a call runs, which takes the focus away).
    static void teclaPix(QWidget &w, Qt::Key k)
    {
        QApplication::setActiveWindow(&w);
        pump();
        QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(alvo, k);
        pump();
    }

    // A bound on the wait only: the condition ends it as soon as it holds (a busy two-core machine needs
    // far more than the usual time for the provider's time-outs and the query after them).
    static bool esperar(const std::function<bool()> &c, int ms = 30000) { return QTest::qWaitFor(c, ms); }
    int64_t vendas() { return scalar(QStringLiteral("select count(*) from MOV where CONDPGTP = 'VENDA'")); }
    int64_t linhasGravadas()
    {
        return scalar(QStringLiteral("select (select count(*) from MOV) + (select count(*) from MOVPROD) + "
                                     "(select count(*) from FORPGTO) + (select count(*) from CONTREC) from "
                                     "RDB$DATABASE"));
    }
};

// The provider stops answering while the window polls, then answers again with the charge paid: one
// charge, kept as paid, and the sale recorded once with its PIX line.
TEST_F(PixVenda, ProviderStopsAnsweringDuringPollingThenAnswersPaid)
{
    const int64_t antes = vendas();
    feijaoNoFechamento();
    pagarComPix(
        [this](closing::TfrPagamentoPix &w) {
            closing::PagamentoPix &f = w.fluxo();
            // The charge made and found waiting; then the network goes.
            ASSERT_TRUE(esperar([&] { return f.status() == pix::CobStatus::Ativa && !f.ocupado(); }));
            const QString txid = f.txid();
            psp.changeFate([](auto &fate) { fate.delayMs = 4000; });
            // The next poll gets no answer: said on screen, polling stops, the charge is kept.
            ASSERT_TRUE(esperar([&] { return f.marcaErro() && !f.ocupado(); }, 15000));
            EXPECT_TRUE(script->last().spec.text.startsWith(QStringLiteral("Erro ao consultar cobrança")))
                << script->last().spec.text.toStdString();
            EXPECT_FALSE(f.polling());
            EXPECT_EQ(f.txid(), txid);
            EXPECT_FALSE(w.btFluxoPagar->isVisible() && w.btFluxoPagar->isEnabled()); // no second charge
            // The network is back and the customer had paid: Esc finds the charge paid and keeps it.
            psp.changeFate([](auto &fate) { fate.delayMs = 0; });
            psp.pay(txid);
            teclaPix(w, Qt::Key_Escape);
            ASSERT_TRUE(esperar([&] {
                return script->last().spec.text == QStringLiteral("Cobrança já foi PAGA. Impossível cancelar");
            }));
            ASSERT_TRUE(esperar([&] { return !f.ocupado(); }));
            EXPECT_TRUE(w.isVisible());
            // "a Confirmar" by the keyboard.
            focar(w.SpeedButton1);
            teclaPix(w, Qt::Key_Space);
            EXPECT_TRUE(esperar([&] { return !w.isVisible(); }));
        },
        true);
    EXPECT_EQ(vendas(), antes + 1);
    ASSERT_EQ(psp.charges().size(), 1u);
    EXPECT_EQ(psp.createRequests(), 1);
    EXPECT_EQ(psp.cancelRequests(), 0);
    EXPECT_EQ(psp.charges().begin()->second.status, QStringLiteral("CONCLUIDA"));
    const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORPGTO where ZUK = :N and VALOR = 8.49"), {{"N", n}}), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), {{"N", n}}), 1);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
}

// Replies that never make a payment: a message, the charge cancelled or never made, the window closed by
// the keyboard, and the sale still on screen with nothing recorded.
TEST_F(PixVenda, NastyRepliesLeaveTheSaleOnScreenUnrecorded)
{
    ProvedorRoteirizado provedor(psp);
    const auto json = [](int status, const QByteArray &b) { return ReplyPix::json(b, status); };
    ReplyPix semResposta = ReplyPix::json(R"({"txid":"x","status":"CONCLUIDA"})");
    semResposta.delay = std::chrono::milliseconds(3000);
    struct Caso {
        const char *nome;
        const char *metodo; // the call that gets the reply: the creation or the query right after it
        ReplyPix r;
        const char *mensagem = "Erro ao"; // how a box the cashier saw begins
    } casos[] = {
        {"creation: server error page", "PUT", json(500, "<html>Internal Server Error</html>")},
        {"creation: truncated", "PUT", json(201, R"({"txid":"abc","status":"ATI)")},
        {"creation: never answered", "PUT", semResposta},
        {"creation: redirect to itself", "PUT", ReplyPix::redirect(psp.apiBase() + QStringLiteral("/cob/x"))},
        {"creation: huge copy-and-paste", "PUT",
         json(201, R"({"status":"ATIVA","pixCopiaECola":")" + QByteArray(300000, '7') + "\"}"), kCancelada},
        {"creation: another txid", "PUT",
         json(201, R"({"txid":"OutroTxid0123456789abcdefghij","status":"ATIVA","location":"x"})"), kCancelada},
        {"creation: wrong types", "PUT", json(201, R"({"txid":7,"status":[],"location":{},"revisao":"a"})"),
         kCancelada},
        {"query: unknown status", "GET", json(200, R"({"status":"PAGO"})"), kSemSituacao},
        {"query: no status", "GET", json(200, R"({"txid":"x","valor":{"original":"8.49"}})"), kSemSituacao},
        {"query: not found", "GET", json(404, "")},
        {"query: never answered", "GET", semResposta},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int64_t antes = linhasGravadas();
        const int criadas = provedor.chamadas("PUT"), consultas = provedor.chamadas("GET");
        provedor.proxima(c.metodo, c.r);
        feijaoNoFechamento();
        bool pago = true;
        pagarComPix(
            [&](closing::TfrPagamentoPix &w) {
                closing::PagamentoPix &f = w.fluxo();
                // Until the reply was dealt with.
                ASSERT_TRUE(esperar([&] {
                    return !w.isVisible() || (!f.ocupado() && provedor.chamadas("PUT") > criadas &&
                                              (QByteArray(c.metodo) == "PUT" || provedor.chamadas("GET") > consultas));
                }));
                QTest::qWait(20);
                EXPECT_EQ(f.vPixPago(), QStringLiteral("N"));
                if (w.isVisible()) {
                    // Esc: a charge still there is cancelled once the cashier confirms it.
                    if (!f.txid().isEmpty())
                        script->answer(ui::mrOk); // "Deseja realmente Cancelar a Cobrança?"
                    teclaPix(w, Qt::Key_Escape);
                    EXPECT_TRUE(esperar([&] { return !w.isVisible(); })) << f.statusTexto().toStdString();
                }
                pago = f.vPixPago() == QLatin1String("S");
            },
            false);
        EXPECT_FALSE(pago);
        EXPECT_EQ(script->pending(), 0);
        EXPECT_EQ(linhasGravadas(), antes);
        EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
        EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("8,49"));
        // What the cashier was told.
        bool disse = false;
        for (const auto &b : boxes())
            disse = disse || b.spec.text.startsWith(QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(disse) << c.mensagem;
        // Every query and cancel went to a charge this window made.
        for (const QByteArray m : {"GET", "PATCH"})
            for (const QString &t : provedor.txids(m))
                EXPECT_TRUE(provedor.txids("PUT").contains(t)) << m.constData() << " " << t.toStdString();
        // A clean screen for the next case.
        script = std::make_unique<ui::DialogScript>();
        F->limpar_Telas_Posicionar();
        pump();
    }
}

// A query answered without a status this window knows: said on screen, and leaving the window by its
// close icon cancels the charge at the provider, since it may still be paid.
TEST_F(PixVenda, UnknownStatusIsShownAndLeavingCancelsTheCharge)
{
    ProvedorRoteirizado provedor(psp);
    provedor.proxima("GET", ReplyPix::json(R"({"status":"EM_PROCESSAMENTO"})"));
    provedor.proxima("GET", ReplyPix::json(R"({"status":"EM_PROCESSAMENTO"})"));
    const int64_t antes = linhasGravadas();
    feijaoNoFechamento();
    pagarComPix(
        [&](closing::TfrPagamentoPix &w) {
            closing::PagamentoPix &f = w.fluxo();
            ASSERT_TRUE(esperar([&] { return f.marcaErro() && !f.ocupado(); }));
            EXPECT_EQ(w.pnFluxoStatus->text(), QStringLiteral("ERRO AO CONSULTAR"));
            EXPECT_TRUE(script->last().spec.text.startsWith(QString::fromUtf8(kSemSituacao)));
            w.close(); // before the next poll
            EXPECT_TRUE(esperar([&] { return !w.isVisible(); }));
            EXPECT_EQ(f.vPixPago(), QStringLiteral("N"));
        },
        false);
    EXPECT_EQ(provedor.chamadas("PATCH"), 1);
    EXPECT_EQ(provedor.chamadas("PUT"), 1);
    EXPECT_EQ(linhasGravadas(), antes);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
}

} // namespace
