#include "closing/PagamentoPix.h"

#include "data/ExceptionHandler.h"
#include "platform/pix/BrCode.h"
#include "platform/pix/PixWorker.h"
#include "platform/pix/TokenCache.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>

namespace closing
{

using pix::CallResult;
using pix::CobStatus;

namespace
{

// True when a reply is about the charge this window made: its txid and the amount charged.
bool respostaDaCobranca(const pix::Cob &cob, const QString &txid, text::Money valor)
{
    bool ok = false;
    const double original = cob.valorOriginal.trimmed().toDouble(&ok); // "12.34", as the API writes it
    return cob.txid == txid && ok && text::Money::fromDouble(original).rounded(2) == valor.rounded(2);
}

} // namespace

PagamentoPix::PagamentoPix(db::Database &db, PagamentoPixEntrada entrada, QObject *parent)
    : QObject(parent), db_(db), entrada_(std::move(entrada))
{
    timer_.setSingleShot(true);
    timer_.setInterval(entrada_.intervaloMs);
    connect(&timer_, &QTimer::timeout, this, &PagamentoPix::consultarPagamento);
    factory_ = [](const ConfigPix &c) {
        auto client = std::make_unique<pix::PixClient>(c.client);
        if (c.autenticacaoManual) {
            // The cache is read and written on the worker thread, by the client itself.
            auto cache = std::make_shared<pix::TokenCache>(c.programIni, c.tokenKeyFile);
            client->setTokenHooks({[cache](QByteArray *token, QDateTime *validade) { cache->read(token, validade); },
                                   [cache](const QByteArray &token, const QDateTime &validade) {
                                       if (!cache->write(token, validade))
                                           data::appendLog(
                                               QStringLiteral("PIX: token não gravado: %1").arg(cache->lastError()));
                                   }});
        }
        return client;
    };
}

PagamentoPix::~PagamentoPix()
{
    timer_.stop();
    delete worker_; // waits for a call still running
}

void PagamentoPix::setClientFactory(std::function<std::unique_ptr<pix::PixClient>(const ConfigPix &)> factory)
{
    factory_ = std::move(factory);
}

void PagamentoPix::logLinha(const QString &text) const
{
    data::appendLog(
        QStringLiteral("PIX: %1 Dia: %2 ZUK").arg(text, text::formatDateTime(QDateTime::currentDateTime())));
}

void PagamentoPix::iniciar()
{
    config_ = ConfigurarPIX(db_, entrada_.programIni);
    if (!config_.ok()) {
        logLinha(QStringLiteral("configuração recusada: %1").arg(config_.erro));
        ui::messageDlg(QStringLiteral("Aviso: %1\n - Verifique configurações no paramentro aba PIX!").arg(config_.erro),
                       ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
        emit mudou();
        return;
    }
    worker_ = new pix::PixWorker(factory_(config_));
    vPixPago_ = QStringLiteral("N");
    GerarCobrancaPix();
}

void PagamentoPix::setOcupado(bool on)
{
    ocupado_ = on;
    emit mudou();
}

bool PagamentoPix::pagarHabilitado() const
{
    return configOk() && !ocupado_ && status_ == CobStatus::Nenhum && txid_.isEmpty();
}

QString PagamentoPix::statusTexto() const
{
    if (marcaErro_)
        return QStringLiteral("ERRO AO CONSULTAR");
    switch (status_) {
    case CobStatus::Concluida:
        return QStringLiteral("PAGAMENTO FINALIZADO");
    case CobStatus::RemovidaPeloUsuarioRecebedor:
        return QStringLiteral("PAGAMENTO CANCELADO");
    case CobStatus::RemovidaPeloPsp:
        return QStringLiteral("CANCELADO PELO PSP");
    case CobStatus::Ativa:
    case CobStatus::Nenhum:
        break;
    }
    return QStringLiteral("AGUARDANDO PAGAMENTO");
}

QColor PagamentoPix::statusCor() const
{
    if (marcaErro_)
        return QColor(0xFF, 0x00, 0x00);
    switch (status_) {
    case CobStatus::Ativa:
        return QColor(0xE3, 0xDA, 0x1A);
    case CobStatus::Concluida:
        return QColor(0x1F, 0xE3, 0x09);
    case CobStatus::RemovidaPeloUsuarioRecebedor:
    case CobStatus::RemovidaPeloPsp:
        return QColor(0xEA, 0x00, 0x06);
    case CobStatus::Nenhum:
        break;
    }
    return QColor(0x33, 0x99, 0xFF); // menu highlight
}

void PagamentoPix::ReiniciarFluxo()
{
    timer_.stop();
    txid_.clear();
    copiaECola_.clear();
    status_ = CobStatus::Nenhum;
    marcaErro_ = false;
    contagem_ = 0;
    emit mudou();
}

void PagamentoPix::GerarCobrancaPix()
{
    if (ocupado_ || !worker_)
        return;
    ReiniciarFluxo();
    if (!config_.ok())
        return;
    const auto valor = text::parseAmount(entrada_.vValorPix);
    if (!valor || *valor <= text::Money()) {
        ui::showMessage(
            QStringLiteral("Valor do PIX inválido (%1): nenhuma cobrança foi gerada.").arg(entrada_.vValorPix));
        return;
    }
    if (config_.cobranca.devedorDocumento.isEmpty()) {
        ui::showMessage(QStringLiteral("Informe o Documento"));
        return;
    }
    pix::CobRequest request = config_.cobranca;
    request.valor = *valor;
    valor_ = *valor;
    // The txid is ours, so a creation whose answer never came can still be found and cancelled.
    const QString txid = pix::newTxid();
    txid_ = txid;
    setOcupado(true);
    worker_->run(
        [txid, request](pix::PixClient &c) { return c.criarCobranca(txid, request); },
        [this, txid](const CallResult &r) {
            setOcupado(false);
            if (r.ok()) {
                // The charge lives at the txid this window chose: an answer naming another one
                // would have it polled and cancelled at a charge that is not this sale's.
                if (!r.cob.txid.isEmpty() && r.cob.txid != txid)
                    logLinha(QStringLiteral("cobrança txid=%1 criada; o PSP respondeu com o txid %2")
                                 .arg(txid, r.cob.txid.left(64)));
                txid_ = txid;
                copiaECola_ = r.cob.pixCopiaECola.trimmed();
                if (copiaECola_.isEmpty())
                    copiaECola_ = QString::fromLatin1(
                        pix::dynamicPayload({r.cob.location, config_.recebedorNome, config_.recebedorCidade}));
                logLinha(QStringLiteral("cobrança criada txid=%1 valor=%2").arg(txid_, r.cob.valorOriginal));
                emit mudou();
                ConsultarCobrancaPix([this](const CallResult &) { timer_.start(); });
                return;
            }
            if (r.kind == CallResult::Kind::Refused) {
                txid_.clear();
                marcaErro_ = true;
                emit mudou();
                ui::showMessage(
                    QStringLiteral("Erro ao criar cobrança: \n\n%1").arg(pix::ProblemaComoTexto(r.problem)));
                timer_.start();
                return;
            }
            logLinha(QStringLiteral("falha ao criar a cobrança txid=%1: %2%3")
                         .arg(txid, r.error, r.detalhe.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(r.detalhe)));
            ui::showMessage(QStringLiteral("Erro ao consumir API: \n\n%1").arg(r.error));
            // The charge may exist although its answer was lost: find it and cancel it.
            encerrarCobranca([this](const CallResult &last) {
                if (!(last.ok() && last.cob.status == CobStatus::Concluida) && !txid_.isEmpty())
                    logLinha(QStringLiteral("cobrança txid=%1 deixada sem confirmação de cancelamento: %2")
                                 .arg(txid_, last.ok() ? pix::statusText(last.cob.status) : last.error));
                fechando_ = true;
                emit fechar();
            });
        });
}

void PagamentoPix::ConsultarCobrancaPix(Then then)
{
    if (txid_.isEmpty()) {
        ui::showMessage(QStringLiteral("Nenhum TxID para ser consultado"));
        return;
    }
    const QString txid = txid_;
    setOcupado(true);
    worker_->run(
        [txid](pix::PixClient &c) { return c.consultarCobranca(txid); },
        [this, then](const CallResult &resposta) {
            setOcupado(false);
            // Only a reply about this charge says anything about it; what follows sees it so. A reply
            // without a known status is a failed query, whatever it names.
            CallResult r = resposta;
            if (r.ok() && r.cob.status != CobStatus::Nenhum && !respostaDaCobranca(r.cob, txid_, valor_)) {
                logLinha(
                    QStringLiteral("consulta txid=%1: resposta de outra cobrança (txid %2, valor %3, "
                                   "%4) ignorada")
                        .arg(txid_, r.cob.txid.left(64), r.cob.valorOriginal.left(20), pix::statusText(r.cob.status)));
                r.cob.status = statusDesta(resposta);
            }
            if (r.ok() && r.cob.status == CobStatus::Nenhum) {
                // An answer without a status this window knows says nothing about the payment:
                // shown as a failed query rather than a wait that silently stopped polling.
                marcaErro_ = true;
                logLinha(QStringLiteral("consulta txid=%1: situação da cobrança desconhecida").arg(txid_));
                ui::showMessage(QStringLiteral("Erro ao consultar cobrança\nO PSP respondeu sem uma situação conhecida "
                                               "da cobrança.\nConfira o pagamento no banco antes de "
                                               "confirmar ou cancelar."));
            } else if (!r.ok()) {
                marcaErro_ = true;
                const QString title = r.kind == CallResult::Kind::Refused
                                          ? r.problem.title
                                          : QStringLiteral("Falha de comunicação com o PSP");
                const QString detail = r.kind == CallResult::Kind::Refused ? r.problem.detail : r.error;
                logLinha(QStringLiteral("consulta txid=%1 falhou: %2 %3").arg(txid_, title, detail));
                ui::showMessage(QStringLiteral("Erro ao consultar cobrança\n%1\n%2").arg(title, detail));
            }
            AtualizarStatusPix(r.ok() ? r.cob.status : status_);
            if (r.ok() && r.cob.status == CobStatus::Concluida && vPixPago_ != QLatin1String("S"))
                lastPaid_ = r.cob;
            if (then)
                then(r);
        });
}

CobStatus PagamentoPix::statusDesta(const CallResult &r) const
{
    if (respostaDaCobranca(r.cob, txid_, valor_))
        return r.cob.status;
    // A charge this window created and has heard nothing else about is waiting for its payment.
    return status_ == CobStatus::Nenhum ? CobStatus::Ativa : status_;
}

void PagamentoPix::AtualizarStatusPix(CobStatus status)
{
    if (!marcaErro_)
        status_ = status;
    emit mudou();
}

void PagamentoPix::marcarPago(const pix::Cob &cob)
{
    timer_.stop();
    QString e2e;
    for (const auto &p : cob.pix)
        e2e += (e2e.isEmpty() ? QString() : QStringLiteral(",")) + p.endToEndId;
    // The ERP has no column for these: the log keeps them for the reconciliation with the provider.
    logLinha(QStringLiteral("PAGO txid=%1 endToEndId=%2 valor=%3 operador=%4 documento=%5")
                 .arg(cob.txid.isEmpty() ? txid_ : cob.txid, e2e, cob.valorOriginal, entrada_.operador,
                      entrada_.numeroDocumento));
    label7_ = QStringLiteral("Aprovado Ok");
    vPixPago_ = QStringLiteral("S");
    emit mudou();
}

void PagamentoPix::consultarPagamento()
{
    timer_.stop();
    if (txid_.isEmpty()) {
        ui::showMessage(QStringLiteral("Nenhuma cobrança a ser consultada"));
        return;
    }
    ConsultarCobrancaPix([this](const CallResult &r) {
        ++contagem_;
        if (status_ == CobStatus::Ativa && !marcaErro_ && contagem_ < PagamentoPixEntrada::MaxConsultas)
            timer_.start();
        if (r.ok() && r.cob.status == CobStatus::Concluida) {
            marcarPago(r.cob);
            fechando_ = true;
            emit fechar();
        }
    });
}

void PagamentoPix::encerrarCobranca(Then done)
{
    const QString txid = txid_;
    const text::Money valor = valor_;
    timer_.stop();
    setOcupado(true);
    worker_->run(
        [txid, valor](pix::PixClient &c) {
            CallResult q = c.consultarCobranca(txid);
            // Paid, already removed, or unknown to the provider: nothing to cancel. A charge whose status
            // could not be read (or a reply about another charge) may still be paid, so it is cancelled like
            // an active one.
            const bool encerrada = q.ok() && respostaDaCobranca(q.cob, txid, valor) &&
                                   q.cob.status != CobStatus::Ativa && q.cob.status != CobStatus::Nenhum;
            if (encerrada || q.kind == CallResult::Kind::Refused)
                return q;
            CallResult x = c.cancelarCobranca(txid);
            if (x.ok())
                return x;
            return c.consultarCobranca(txid); // did it get paid meanwhile?
        },
        [this, done](const CallResult &resposta) {
            setOcupado(false);
            CallResult r = resposta;
            if (r.ok()) {
                r.cob.status = statusDesta(resposta);
                status_ = r.cob.status;
                if (r.cob.status == CobStatus::Concluida)
                    marcarPago(r.cob);
                else if (r.cob.status != CobStatus::Ativa)
                    logLinha(
                        QStringLiteral("cobrança txid=%1 encerrada: %2").arg(txid_, pix::statusText(r.cob.status)));
            }
            emit mudou();
            done(r);
        });
}

void PagamentoPix::cancelarCobranca()
{
    if (ocupado_)
        return;
    if (txid_.isEmpty() || !configOk()) {
        // Nothing to cancel: Esc leaves the window.
        if (pedirFechamento()) {
            fechando_ = true;
            emit fechar();
        }
        return;
    }
    timer_.stop();
    ConsultarCobrancaPix([this](const CallResult &r) {
        if (r.ok() && r.cob.status == CobStatus::Concluida) {
            ui::showMessage(QStringLiteral("Cobrança já foi PAGA. Impossível cancelar"));
            return;
        }
        const int answer = ui::messageDlg(QStringLiteral("Deseja realmente Cancelar a Cobrança?"),
                                          ui::MsgDlgType::Confirmation, ui::MsgDlgBtn::OK | ui::MsgDlgBtn::Cancel);
        if (answer != ui::mrOk) {
            timer_.start();
            return;
        }
        const QString txid = txid_;
        setOcupado(true);
        worker_->run([txid](pix::PixClient &c) { return c.cancelarCobranca(txid); },
                     [this](const CallResult &x) {
                         setOcupado(false);
                         if (x.ok()) {
                             setOcupado(true);
                             QTimer::singleShot(entrada_.esperaCancelamentoMs, this, [this] {
                                 setOcupado(false);
                                 ConsultarCobrancaPix([this](const CallResult &) {
                                     logLinha(QStringLiteral("cobrança txid=%1 cancelada pelo operador %2")
                                                  .arg(txid_, entrada_.operador));
                                     ui::showMessage(QStringLiteral("Cobrança cancelada com sucesso"));
                                     fechando_ = true;
                                     emit fechar();
                                 });
                             });
                             return;
                         }
                         logLinha(QStringLiteral("cancelamento da cobrança txid=%1 falhou: %2")
                                      .arg(txid_, x.kind == CallResult::Kind::Refused ? x.problem.title : x.error));
                         // A failed cancel says nothing about the charge: ask the provider again.
                         marcaErro_ = false;
                         ConsultarCobrancaPix([this](const CallResult &q) {
                             if (q.ok() && q.cob.status == CobStatus::Concluida) {
                                 marcarPago(q.cob);
                                 ui::showMessage(QStringLiteral("Falha ao Cancelar: a cobrança já foi PAGA."));
                                 fechando_ = true;
                                 emit fechar();
                                 return;
                             }
                             ui::showMessage(QStringLiteral("Falha ao Cancelar. A cobrança continua aguardando "
                                                            "pagamento."));
                             if (status_ == CobStatus::Ativa && !marcaErro_)
                                 timer_.start();
                         });
                     });
    });
}

void PagamentoPix::confirmarManual()
{
    if (ocupado_ || !configOk())
        return;
    timer_.stop();
    logLinha(QStringLiteral("confirmado manualmente pelo operador %1 txid=%2 documento=%3")
                 .arg(entrada_.operador, txid_, entrada_.numeroDocumento));
    vPixPago_ = QStringLiteral("S");
    fechando_ = true;
    emit fechar();
}

bool PagamentoPix::pedirFechamento()
{
    if (fechando_)
        return true;
    if (ocupado_)
        return false;
    if (vPixPago_ == QLatin1String("S") || txid_.isEmpty() || !worker_ ||
        (status_ != CobStatus::Ativa && status_ != CobStatus::Nenhum))
        return true;
    // An active charge is never left behind: the customer could still pay it.
    encerrarCobranca([this](const CallResult &r) {
        if (r.ok() && r.cob.status == CobStatus::Ativa) {
            ui::showMessage(QStringLiteral("Não foi possível cancelar a cobrança no PSP e ela ainda pode ser paga. "
                                           "Aguarde o pagamento, confirme-o ou tente cancelar de novo."));
            marcaErro_ = false;
            timer_.start();
            return;
        }
        if (!r.ok() && r.kind == CallResult::Kind::Failed) {
            ui::showMessage(QStringLiteral("Não foi possível falar com o PSP para cancelar a cobrança:\n%1\n"
                                           "Tente de novo.")
                                .arg(r.error));
            return;
        }
        fechando_ = true;
        emit fechar();
    });
    return false;
}

} // namespace closing
