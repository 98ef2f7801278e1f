#pragma once
// The rules of the PIX charge window (TfrPagamentoPix): configuration, the charge's state, creation,
// queries, the five-second poll, cancelling, confirming by hand and leaving. The provider's calls run on a
// worker thread; while one runs the window is disabled (`ocupado`), so one action happens at a time.

#include "closing/ConfigPix.h"
#include "platform/pix/PixClient.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace db
{
class Database;
}
namespace pix
{
class PixWorker;
}

namespace closing
{

struct PagamentoPixEntrada {
    QString vValorPix;         // the PIX line's amount text ("1.234,56")
    QString vPosicaoQRCodePix; // "1": QR code on the right
    QString operador;          // for the log of a paid or hand-confirmed charge
    QString numeroDocumento;
    QString programIni;                     // the program's settings file (PIX section, token cache)
    int intervaloMs = 5000;                 // poll interval
    int esperaCancelamentoMs = 1000;        // pause after a successful cancel before the last query
    static constexpr int MaxConsultas = 37; // polls of one charge by the timer
};

class PagamentoPix : public QObject
{
    Q_OBJECT
public:
    PagamentoPix(db::Database &db, PagamentoPixEntrada entrada, QObject *parent = nullptr);
    ~PagamentoPix() override;

    // Opening: ConfigurarPIX, then the charge (nothing is charged after a configuration error).
    void iniciar();
    // "PAGAR" and the opening: a new charge.
    void GerarCobrancaPix();
    // "Cancelar Cobrança" and Esc.
    void cancelarCobranca();
    // "a Confirmar": the cashier saw the payment by other means.
    void confirmarManual();
    // The window's close button: true when it may close now; otherwise an active charge is being cancelled
    // at the provider first and fechar() follows (or the charge could not be cancelled and stays).
    bool pedirFechamento();
    // Forget the charge (txid, text, status, error mark).
    void ReiniciarFluxo();
    // One poll (the timer's tick).
    void consultarPagamento();

    // --- state the window shows
    const ConfigPix &config() const { return config_; }
    bool configOk() const { return config_.ok(); }
    const QString &txid() const { return txid_; }
    const QString &copiaECola() const { return copiaECola_; }
    pix::CobStatus status() const { return status_; }
    bool marcaErro() const { return marcaErro_; }
    int contagem() const { return contagem_; }
    bool ocupado() const { return ocupado_; }
    bool polling() const { return timer_.isActive(); }
    const QString &vPixPago() const { return vPixPago_; }
    const QString &label7() const { return label7_; }
    QString statusTexto() const;
    QColor statusCor() const;
    bool pagarVisivel() const { return status_ == pix::CobStatus::Nenhum; }
    bool pagarHabilitado() const;
    bool cobrancaVisivel() const { return status_ == pix::CobStatus::Ativa; }
    bool confirmarHabilitado() const { return configOk() && !ocupado_; }
    const PagamentoPixEntrada &entrada() const { return entrada_; }

    // The provider's calls, for tests that replace the client (the PIX client is made from the
    // configuration by default).
    void setClientFactory(std::function<std::unique_ptr<pix::PixClient>(const ConfigPix &)> factory);

signals:
    void mudou();  // state changed: refresh the screen
    void fechar(); // the window closes

private:
    using Then = std::function<void(const pix::CallResult &)>;
    void ConsultarCobrancaPix(Then then);
    void AtualizarStatusPix(pix::CobStatus status);
    void setOcupado(bool on);
    void marcarPago(const pix::Cob &cob);
    // The status a reply gives this charge: the reply's own when it names this charge's txid and amount;
    // otherwise (another charge's reply) the status this window already had, so it counts for nothing.
    pix::CobStatus statusDesta(const pix::CallResult &r) const;
    // Query; cancel when still active; query again when the cancel failed. done gets the last answer.
    void encerrarCobranca(Then done);
    void logLinha(const QString &text) const;

    db::Database &db_;
    PagamentoPixEntrada entrada_;
    ConfigPix config_;
    std::function<std::unique_ptr<pix::PixClient>(const ConfigPix &)> factory_;
    pix::PixWorker *worker_ = nullptr;
    QTimer timer_;
    QString txid_;
    text::Money valor_; // the amount charged
    QString copiaECola_;
    pix::CobStatus status_ = pix::CobStatus::Nenhum;
    bool marcaErro_ = false;
    int contagem_ = 0;
    bool ocupado_ = false;
    bool fechando_ = false;
    pix::Cob lastPaid_;
    QString vPixPago_ = QStringLiteral("N");
    QString label7_ = QStringLiteral(" - Solicite o cliente para ler o Qrcode");
};

} // namespace closing
