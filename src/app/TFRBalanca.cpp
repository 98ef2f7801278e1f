#include "app/TFRBalanca.h"
#include "data/DataModule.h"
#include "data/Dispositivos.h"
#include "platform/devices/DeviceSettings.h"
#include "platform/devices/ScaleProtocol.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "sale/Checkout.h"
#include "sale/PriceRule.h"
#include "sale/SaleSession.h"
#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app
{

namespace
{

constexpr int kPrimeiraLeituraMs = 1000;

std::optional<devices::ScaleSettings> lerConfIni()
{
    try {
        const ini::IniFile conf(data::confIniPath());
        return devices::readScaleSettings(conf);
    } catch (const std::exception &e) {
        qWarning() << "scale: the settings in CONF.INI [Balanca] are not valid numbers; the weight is typed by hand:"
                   << e.what();
        return devices::ScaleSettings{}; // no model: manual entry
    }
}

} // namespace

std::function<std::optional<devices::ScaleSettings>()> &TFRBalanca::fonteConfiguracao()
{
    static std::function<std::optional<devices::ScaleSettings>()> f = lerConfIni;
    return f;
}

TFRBalanca::TFRBalanca(sale::SaleSession &sessao, bool comProduto, QWidget *parent)
    : QDialog(parent), sessao_(sessao), comProduto_(comProduto)
{
    setObjectName(QStringLiteral("FRBalanca"));
    setWindowTitle(QStringLiteral("Balança"));
    resize(598, 430);
    auto *box = new QVBoxLayout(this);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *ref = new QGridLayout(Panel2);
    ref->addWidget(new QLabel(QStringLiteral("Produto de Referência:"), Panel2), 0, 0, 1, 2);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    ref->addWidget(Edit1, 1, 0);
    ref->addWidget(Edit2, 1, 1);
    Panel2->setEnabled(false);
    box->addWidget(Panel2);

    auto *peso = new QHBoxLayout;
    EDPeso = new QLineEdit(this);
    EDPeso->setObjectName(QStringLiteral("EDPeso"));
    QFont big = EDPeso->font();
    big.setPointSize(28);
    big.setBold(true);
    EDPeso->setFont(big);
    EDPeso->setAlignment(Qt::AlignRight);
    EDPeso->setStyleSheet(QStringLiteral("color: navy"));
    peso->addWidget(EDPeso);
    auto *kg = new QLabel(QStringLiteral("KG"), this);
    kg->setFont(big);
    peso->addWidget(kg);
    box->addLayout(peso);

    BTConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    BTConfirma->setObjectName(QStringLiteral("BTConfirma"));
    BTConfirma->setAutoDefault(false);
    box->addWidget(BTConfirma);

    Kilos = new QLabel(this);
    Kilos->setObjectName(QStringLiteral("Kilos"));
    QFont status = Kilos->font();
    status.setPointSize(14);
    Kilos->setFont(status);
    box->addWidget(Kilos);
    Memo1 = new QLabel(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    box->addWidget(Memo1);

    connect(BTConfirma, &QPushButton::clicked, this, &TFRBalanca::BTConfirmaClick);
    EDPeso->installEventFilter(this);
    BTConfirma->installEventFilter(this);
}

TFRBalanca::~TFRBalanca()
{
    EDPeso->removeEventFilter(this);
    BTConfirma->removeEventFilter(this);
    balanca_.desativar();
}

void TFRBalanca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFRBalanca::FormShow()
{
    if (comProduto_) {
        const QString codigo = Edit1->text().trimmed();
        sessao_.vPrecoBalanca = text::Money();
        if (!codigo.isEmpty() && data::DM_NEW) {
            try {
                sale::PriceRule regra(data::DM_NEW->database());
                if (const auto p = regra.produto(sale::PriceRule::codigoProduto(codigo))) {
                    Edit2->setText(p->descricao);
                    sessao_.vPrecoBalanca = p->pvenda;
                }
            } catch (const std::exception &e) {
                qWarning() << "scale: reference product" << codigo << "not read:" << e.what();
            }
        }
    } else {
        Panel2->hide();
    }
    Kilos->setText(QStringLiteral("LENDO PESO..."));
    std::optional<devices::ScaleSettings> s;
    if (auto &fonte = fonteConfiguracao())
        s = fonte();
    if (!s) {
        semComunicacao(QStringLiteral("no scale configured"));
        return;
    }
    try {
        balanca_.configurar(*s);
        balanca_.ativar();
        const double v = balanca_.lerPeso(std::min(kPrimeiraLeituraMs, std::max(1, s->timeOut)));
        if (v == 0 && balanca_.ultimaResposta().isEmpty()) {
            // Not a byte came back: the scale is off or on another port.
            semComunicacao(QStringLiteral("no answer within the time-out"));
            return;
        }
        const bool presetado = !EDPeso->text().trimmed().isEmpty();
        if (v > 0 || !presetado)
            EDPeso->setText(text::formatFloat(u"##0.000", v));
        Memo1->setText(devices::textoLeitura(v).value_or(QString()));
        BTConfirma->setFocus();
    } catch (const std::exception &e) {
        semComunicacao(data::textoDoErroParaLog(e));
    }
}

void TFRBalanca::semComunicacao(const QString &motivo)
{
    qWarning() << "scale: no communication:" << motivo;
    Kilos->setText(QStringLiteral("SEM COMUNICAÇÃO COM A BALANÇA"));
    EDPeso->setFocus();
    EDPeso->selectAll();
}

void TFRBalanca::BTConfirmaClick()
{
    const QString t = EDPeso->text().trimmed();
    if (!sale::pesoLido(t)) {
        ui::showMessage(QStringLiteral("Peso não é inválido, VERIFIQUE!"));
        EDPeso->setFocus();
        EDPeso->selectAll();
        return;
    }
    sessao_.vPesoLido = t;
    accept();
}

void TFRBalanca::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFRBalanca::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && watched == EDPeso) {
            BTConfirma->setFocus();
            return true;
        }
        if (enter && watched == BTConfirma) {
            BTConfirmaClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TFRBalanca::pesar(sale::SaleSession &sessao, double preset, bool comProduto, const QString &codigo,
                          QString *descricao, QWidget *parent)
{
    sessao.vPesoLido.clear();
    TFRBalanca d(sessao, comProduto, parent ? parent : ui::dialogParent());
    if (preset > 0)
        d.EDPeso->setText(text::formatGeneral(preset));
    d.Edit1->setText(codigo);
    ui::execDialog(d);
    if (descricao)
        *descricao = d.Edit2->text();
    return sale::pesoLido(sessao.vPesoLido) ? sessao.vPesoLido : QString();
}

} // namespace app
