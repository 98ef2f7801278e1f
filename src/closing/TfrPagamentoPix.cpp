#include "closing/TfrPagamentoPix.h"

#include "platform/db/Database.h"
#include "platform/pix/QrImage.h"
#include "platform/text/Format.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace closing
{

TfrPagamentoPix::TfrPagamentoPix(db::Database &db, PagamentoPixEntrada entrada, QWidget *parent)
    : QDialog(parent), db_(db), fluxo_(new PagamentoPix(db, std::move(entrada), this))
{
    setObjectName(QStringLiteral("frPagamentoPix"));
    setWindowTitle(QStringLiteral("Pagamento PIX"));
    setFixedSize(860, 651);
    setModal(true);

    pnFluxoBackground = new QWidget(this);
    pnFluxoBackground->setObjectName(QStringLiteral("pnFluxoBackground"));
    pnFluxoBackground->setGeometry(0, 0, 860, 651);
    pnFluxoBackground->setAutoFillBackground(true);
    QPalette pal = pnFluxoBackground->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnFluxoBackground->setPalette(pal);

    pnFluxoStatus = new QLabel(QStringLiteral("AGUARDANDO PAGAMENTO"), pnFluxoBackground);
    pnFluxoStatus->setObjectName(QStringLiteral("pnFluxoStatus"));
    pnFluxoStatus->setGeometry(0, 0, 860, 56);
    pnFluxoStatus->setAlignment(Qt::AlignCenter);
    pnFluxoStatus->setAutoFillBackground(true);
    QFont big = pnFluxoStatus->font();
    big.setPointSize(24);
    big.setBold(true);
    pnFluxoStatus->setFont(big);

    P_Lado1 = new QWidget(pnFluxoBackground);
    P_Lado1->setObjectName(QStringLiteral("P_Lado1"));
    P_Lado1->setGeometry(10, 64, 420, 580);
    imFluxoQRCode = new QLabel(P_Lado1);
    imFluxoQRCode->setObjectName(QStringLiteral("imFluxoQRCode"));
    imFluxoQRCode->setGeometry(10, 0, 400, 352);
    imFluxoQRCode->setAlignment(Qt::AlignCenter);
    lbFluxoCopiaECola = new QLabel(QStringLiteral("PIX Copia e Cola"), P_Lado1);
    lbFluxoCopiaECola->setObjectName(QStringLiteral("lbFluxoCopiaECola"));
    lbFluxoCopiaECola->setGeometry(10, 356, 300, 20);
    edFluxoCopiaECola = new QPlainTextEdit(P_Lado1);
    edFluxoCopiaECola->setObjectName(QStringLiteral("edFluxoCopiaECola"));
    edFluxoCopiaECola->setGeometry(10, 378, 350, 80);
    edFluxoCopiaECola->setReadOnly(true);
    btCobVCopiaECola = new QPushButton(QStringLiteral("Copiar"), P_Lado1);
    btCobVCopiaECola->setObjectName(QStringLiteral("btCobVCopiaECola"));
    btCobVCopiaECola->setGeometry(364, 378, 50, 80);
    SpeedButton1 = new QPushButton(QStringLiteral("a Confirmar"), P_Lado1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(10, 466, 150, 34);
    Label7 = new QLabel(P_Lado1);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(10, 508, 400, 24);

    P_Lado2 = new QWidget(pnFluxoBackground);
    P_Lado2->setObjectName(QStringLiteral("P_Lado2"));
    P_Lado2->setGeometry(440, 69, 410, 570);
    auto *lay = new QVBoxLayout(P_Lado2);
    const auto caption = [&](const QString &text) { lay->addWidget(new QLabel(text, P_Lado2)); };
    caption(QStringLiteral("Empresa:"));
    LBEmpresa = new QLabel(P_Lado2);
    LBEmpresa->setObjectName(QStringLiteral("LBEmpresa"));
    lay->addWidget(LBEmpresa);
    caption(QStringLiteral("Recebedor:"));
    LBRecebedor = new QLabel(P_Lado2);
    LBRecebedor->setObjectName(QStringLiteral("LBRecebedor"));
    lay->addWidget(LBRecebedor);
    caption(QStringLiteral("Data:"));
    LBDataHora = new QLabel(P_Lado2);
    LBDataHora->setObjectName(QStringLiteral("LBDataHora"));
    lay->addWidget(LBDataHora);
    pnFluxoTotalStr = new QLabel(P_Lado2);
    pnFluxoTotalStr->setObjectName(QStringLiteral("pnFluxoTotalStr"));
    QFont total = pnFluxoTotalStr->font();
    total.setPointSize(35);
    total.setBold(true);
    pnFluxoTotalStr->setFont(total);
    lay->addWidget(pnFluxoTotalStr);
    btFluxoPagar = new QPushButton(QStringLiteral("PAGAR"), P_Lado2);
    btFluxoPagar->setObjectName(QStringLiteral("btFluxoPagar"));
    lay->addWidget(btFluxoPagar);
    btFluxoCancelarCobranca = new QPushButton(QStringLiteral("Cancelar Cobrança"), P_Lado2);
    btFluxoCancelarCobranca->setObjectName(QStringLiteral("btFluxoCancelarCobranca"));
    btFluxoCancelarCobranca->hide();
    lay->addWidget(btFluxoCancelarCobranca);
    lay->addStretch();

    const PagamentoPixEntrada &in = fluxo_->entrada();
    if (in.vPosicaoQRCodePix == QLatin1String("1")) {
        P_Lado2->move(10, 64);
        P_Lado1->move(440, 69);
    }

    connect(fluxo_, &PagamentoPix::mudou, this, &TfrPagamentoPix::atualizar);
    connect(fluxo_, &PagamentoPix::fechar, this, [this] {
        podeFechar_ = true;
        done(fluxo_->vPixPago() == QLatin1String("S") ? QDialog::Accepted : QDialog::Rejected);
    });
    connect(btFluxoPagar, &QPushButton::clicked, fluxo_, &PagamentoPix::GerarCobrancaPix);
    connect(btFluxoCancelarCobranca, &QPushButton::clicked, fluxo_, &PagamentoPix::cancelarCobranca);
    connect(SpeedButton1, &QPushButton::clicked, fluxo_, &PagamentoPix::confirmarManual);
    connect(btCobVCopiaECola, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(fluxo_->copiaECola().trimmed()); });
}

TfrPagamentoPix::~TfrPagamentoPix() = default;

void TfrPagamentoPix::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (iniciado_)
        return;
    iniciado_ = true;
    try {
        const auto row = db_.lookupRow(QStringLiteral("SELECT FIRST 1 NOME FROM EMPRESA"));
        LBEmpresa->setText(row ? row->text(QStringLiteral("NOME")) : QString());
    } catch (const std::exception &) {
        LBEmpresa->clear();
    }
    LBDataHora->setText(text::formatDateTime(QDateTime::currentDateTime()));
    pnFluxoTotalStr->setText(fluxo_->entrada().vValorPix);
    // After the window is on screen, so the configuration message has a parent.
    QTimer::singleShot(0, this, [this] {
        fluxo_->iniciar();
        LBRecebedor->setText(fluxo_->config().recebedorNome);
        atualizar();
    });
}

void TfrPagamentoPix::pintarQr()
{
    const QString text = fluxo_->copiaECola();
    if (text == qrTexto_)
        return;
    qrTexto_ = text;
    qr_ = pix::qrImage(text.toUtf8());
    if (qr_.isNull()) {
        imFluxoQRCode->clear();
        return;
    }
    const int side = std::min(imFluxoQRCode->width(), imFluxoQRCode->height());
    const int scale = std::max(1, side / qr_.width());
    imFluxoQRCode->setPixmap(QPixmap::fromImage(
        qr_.scaled(qr_.width() * scale, qr_.height() * scale, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void TfrPagamentoPix::atualizar()
{
    const PagamentoPix &f = *fluxo_;
    pnFluxoBackground->setEnabled(!f.ocupado());
    pnFluxoStatus->setText(f.statusTexto());
    QPalette pal = pnFluxoStatus->palette();
    pal.setColor(QPalette::Window, f.statusCor());
    pal.setColor(QPalette::WindowText, Qt::white);
    pnFluxoStatus->setPalette(pal);
    Label7->setText(f.label7());
    if (edFluxoCopiaECola->toPlainText() != f.copiaECola())
        edFluxoCopiaECola->setPlainText(f.copiaECola());
    pintarQr();
    const bool ativa = f.cobrancaVisivel();
    imFluxoQRCode->setVisible(ativa);
    lbFluxoCopiaECola->setVisible(ativa);
    edFluxoCopiaECola->setVisible(ativa);
    btCobVCopiaECola->setVisible(ativa);
    btFluxoCancelarCobranca->setVisible(ativa);
    btFluxoPagar->setVisible(f.pagarVisivel());
    btFluxoPagar->setEnabled(f.pagarHabilitado());
    SpeedButton1->setEnabled(f.confirmarHabilitado());
}

void TfrPagamentoPix::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (!fluxo_->ocupado())
            fluxo_->cancelarCobranca();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrPagamentoPix::done(int r)
{
    if (!podeFechar_ && !fluxo_->pedirFechamento())
        return; // an active charge is cancelled first; fechar() closes the window afterwards
    podeFechar_ = true;
    QDialog::done(r);
}

} // namespace closing
