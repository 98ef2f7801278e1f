#include "app/TSConfigTab.h"
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "app/WidgetPlace.h"
#include "app/ZukSettings.h"
#include "common/cps.h"
#include "data/Dispositivos.h"
#include "sale/SaleSettings.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace app
{
namespace
{

QComboBox *combo(QWidget *parent, const char *name, int x, int y, int w, const QStringList &items, bool editable)
{
    auto *c = place(new QComboBox(parent), name, x, y, w, 24);
    c->setEditable(editable);
    c->addItems(items);
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int x, int y, int w = 130)
{
    return place(new QPushButton(text, parent), name, x, y, w, 30);
}

void configCaption(QWidget *parent, const QString &text, int x, int y, int w = 120)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 18);
}

// The items of a combo replaced only when they changed, so the selection of an unchanged list stays.
void setItems(QComboBox *c, const QStringList &items)
{
    QStringList atuais;
    for (int i = 0; i < c->count(); ++i)
        atuais << c->itemText(i);
    if (atuais != items) {
        c->clear();
        c->addItems(items);
    }
}

void setTextOf(QComboBox *c, const QString &text)
{
    if (c->isEditable())
        c->setEditText(text);
    else
        c->setCurrentIndex(c->findText(text));
}

} // namespace

TSConfigTab::TSConfigTab(TFormPrincipal &form) : QObject(form.TSConfig), F(form)
{
    setObjectName(QStringLiteral("TSConfigTab"));
    auto *layout = new QVBoxLayout(F.TSConfig);
    PageControl1 = new QTabWidget(F.TSConfig);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    buildImpressora();
    buildBalanca();
    buildPix();
    F.TSConfig->installEventFilter(this);
    TSBalanca->installEventFilter(this);
    F.Configurar_IMPNF_CREATE = [this] { Configurar_IMPNF_CREATE(); };
}

void TSConfigTab::buildImpressora()
{
    TSImpressora = new QWidget;
    TSImpressora->setObjectName(QStringLiteral("TSImpressora"));
    PageControl1->addTab(TSImpressora, QStringLiteral("Impressora"));
    configCaption(TSImpressora, QStringLiteral("Modelo"), 16, 16);
    // The model list is fixed; it is there also where the start-up never sets the printer up.
    cbxModelo = combo(TSImpressora, "cbxModelo", 16, 36, 260, print::posModelNames(), false);
    cbxModelo->setCurrentIndex(-1);
    configCaption(TSImpressora, QStringLiteral("Porta"), 16, 70);
    cbxPorta = combo(TSImpressora, "cbxPorta", 16, 90, 420, {}, true);
    CBImpMemo = place(new QCheckBox(QStringLiteral("Imprimir Memo"), TSImpressora), "CBImpMemo", 16, 126, 200, 22);
    Button7 = button(TSImpressora, "Button7", QStringLiteral("Gravar Conf.ini"), 16, 166);
    Button8 = button(TSImpressora, "Button8", QStringLiteral("Sair"), 156, 166);
    LabelAvisoIni = place(new QLabel(TSImpressora), "LabelAvisoIni", 16, 206, 600, 60);
    LabelAvisoIni->setWordWrap(true);
    LabelAvisoIni->setStyleSheet(QStringLiteral("color: #c00000;"));
    connect(Button7, &QPushButton::clicked, this, &TSConfigTab::GravarINI);
    connect(Button8, &QPushButton::clicked, this, [] { requestTerminate(); });
}

void TSConfigTab::buildBalanca()
{
    TSBalanca = new QWidget;
    TSBalanca->setObjectName(QStringLiteral("TSBalanca"));
    PageControl1->addTab(TSBalanca, QStringLiteral("Balança"));
    QWidget *p = TSBalanca;
    configCaption(p, QStringLiteral("Modelo"), 16, 16);
    cmbBalanca = combo(p, "cmbBalanca", 16, 36, 260, {}, false);
    configCaption(p, QStringLiteral("Porta Serial"), 16, 70);
    QStringList portas{QStringLiteral("--")};
    for (int i = 1; i <= 8; ++i)
        portas << QStringLiteral("COM%1").arg(i);
    cmbPortaSerial = combo(p, "cmbPortaSerial", 16, 90, 160, portas, true);
    configCaption(p, QStringLiteral("Baud Rate"), 190, 70);
    cmbBaudRate =
        combo(p, "cmbBaudRate", 190, 90, 100,
              {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600"}, true);
    configCaption(p, QStringLiteral("Data Bits"), 304, 70);
    cmbDataBits = combo(p, "cmbDataBits", 304, 90, 70, {"5", "6", "7", "8"}, false);
    cmbHandShaking = combo(p, "cmbHandShaking", 0, 0, 100, {"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"}, false);
    cmbParity = combo(p, "cmbParity", 0, 0, 100, {"none", "odd", "even", "mark", "space"}, false);
    cmbStopBits = combo(p, "cmbStopBits", 0, 0, 100, {"s1", "s1,5", "s2"}, false);
    edLog = place(new QLineEdit(p), "edLog", 0, 0, 160, 22);
    SbArqLog = place(new QToolButton(p), "SbArqLog", 0, 0, 22, 22);
    for (QWidget *w : std::initializer_list<QWidget *>{cmbHandShaking, cmbParity, cmbStopBits, edLog, SbArqLog})
        w->hide();
    configCaption(p, QStringLiteral("TimeOut (ms)"), 388, 70);
    edtTimeOut = place(new QLineEdit(p), "edtTimeOut", 388, 90, 90, 24);
    // Digits only; Backspace and Enter keep working.
    edtTimeOut->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtTimeOut));
    btnConectar = button(p, "btnConectar", QStringLiteral("Ativar / Gravar"), 16, 130);
    btnLerPeso = button(p, "btnLerPeso", QStringLiteral("Ler Peso"), 156, 130);
    btnDesconectar = button(p, "btnDesconectar", QStringLiteral("Desativar"), 296, 130);
    Button10 = button(p, "Button10", QStringLiteral("Sair"), 436, 130);
    configCaption(p, QStringLiteral("Peso"), 16, 176);
    sttPeso = place(new QLabel(p), "sttPeso", 16, 196, 200, 32);
    sttPeso->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    configCaption(p, QStringLiteral("Resposta"), 16, 236);
    sttResposta = place(new QLabel(p), "sttResposta", 16, 256, 900, 48);
    sttResposta->setWordWrap(true);
    sttResposta->setTextFormat(Qt::PlainText);
    MemoStatus = place(new QPlainTextEdit(p), "MemoStatus", 0, 0, 200, 60);
    MemoStatus->hide();
    mostrarBalanca(balanca_);
    connect(btnConectar, &QPushButton::clicked, this, &TSConfigTab::btnConectarClick);
    connect(btnDesconectar, &QPushButton::clicked, this, &TSConfigTab::btnDesconectarClick);
    connect(btnLerPeso, &QPushButton::clicked, this, &TSConfigTab::btnLerPesoClick);
    connect(SbArqLog, &QToolButton::clicked, this, &TSConfigTab::SbArqLogClick);
    connect(Button10, &QPushButton::clicked, this, [] { requestTerminate(); });
}

void TSConfigTab::buildPix()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Pagamento Pix"));
    configCaption(TabSheet1, QStringLiteral("Posição do QR Code"), 16, 16, 200);
    CBPIX = combo(TabSheet1, "CBPIX", 16, 36, 160, {QStringLiteral("Esquerdo"), QStringLiteral("Direito")}, false);
    CBPIX->setCurrentIndex(-1);
    Button11 = button(TabSheet1, "Button11", QStringLiteral("Gravar Conf.ini"), 16, 76);
    Button12 = button(TabSheet1, "Button12", QStringLiteral("Sair"), 156, 76);
    connect(Button11, &QPushButton::clicked, this, &TSConfigTab::GravarPix);
    connect(Button12, &QPushButton::clicked, this, [] { requestTerminate(); });
}

bool TSConfigTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (watched == F.TSConfig)
            TSConfigShow();
        else if (watched == TSBalanca)
            TSBalancaShow();
    }
    return QObject::eventFilter(watched, event);
}

PaginaImpressora TSConfigTab::lerImpressora() const
{
    PaginaImpressora p;
    for (int i = 0; i < cbxModelo->count(); ++i)
        p.modelos << cbxModelo->itemText(i);
    p.modelo = cbxModelo->currentIndex();
    for (int i = 0; i < cbxPorta->count(); ++i)
        p.portas << cbxPorta->itemText(i);
    p.porta = cbxPorta->currentText();
    p.impMemo = CBImpMemo->isChecked();
    p.pix = CBPIX->currentIndex();
    return p;
}

void TSConfigTab::mostrarImpressora(const PaginaImpressora &p)
{
    setItems(cbxModelo, p.modelos);
    cbxModelo->setCurrentIndex(p.modelo);
    setItems(cbxPorta, p.portas);
    cbxPorta->setEditText(p.porta);
    CBImpMemo->setChecked(p.impMemo);
    CBPIX->setCurrentIndex(p.pix);
}

PaginaBalanca TSConfigTab::lerBalanca() const
{
    PaginaBalanca p = balanca_;
    p.modelos.clear();
    for (int i = 0; i < cmbBalanca->count(); ++i)
        p.modelos << cmbBalanca->itemText(i);
    p.modelo = cmbBalanca->currentIndex();
    p.porta = cmbPortaSerial->currentText();
    p.baudRate = cmbBaudRate->currentText();
    p.dataBits = cmbDataBits->currentText();
    p.handShake = cmbHandShaking->currentIndex();
    p.paridade = cmbParity->currentIndex();
    p.stopBits = cmbStopBits->currentIndex();
    p.arqLog = edLog->text();
    p.timeOut = edtTimeOut->text();
    return p;
}

void TSConfigTab::mostrarBalanca(const PaginaBalanca &p)
{
    balanca_ = p;
    setItems(cmbBalanca, p.modelos);
    cmbBalanca->setCurrentIndex(p.modelo);
    setTextOf(cmbPortaSerial, p.porta);
    setTextOf(cmbBaudRate, p.baudRate);
    setTextOf(cmbDataBits, p.dataBits);
    cmbHandShaking->setCurrentIndex(p.handShake);
    cmbParity->setCurrentIndex(p.paridade);
    cmbStopBits->setCurrentIndex(p.stopBits);
    edLog->setText(p.arqLog);
    edtTimeOut->setText(p.timeOut);
    btnConectar->setEnabled(p.conectarHabilitado);
    btnLerPeso->setEnabled(p.lerPesoHabilitado);
    btnDesconectar->setEnabled(p.desconectarHabilitado);
    sttPeso->setText(p.peso);
    sttResposta->setText(p.resposta);
    MemoStatus->setPlainText(p.mensagem);
}

void TSConfigTab::naImpressora(void (*regra)(PaginaImpressora &))
{
    PaginaImpressora p = lerImpressora();
    regra(p);
    mostrarImpressora(p);
}

void TSConfigTab::naBalanca(void (*regra)(PaginaBalanca &))
{
    PaginaBalanca p = lerBalanca();
    regra(p);
    mostrarBalanca(p);
}

void TSConfigTab::Configurar_IMPNF_CREATE()
{
    naImpressora(app::Configurar_IMPNF_CREATE);
}

void TSConfigTab::TSConfigShow()
{
    const QString aviso = avisoPermissaoZukIni();
    LabelAvisoIni->setText(aviso);
    LabelAvisoIni->setVisible(!aviso.isEmpty());
    naImpressora(app::TSConfigShow);
}

void TSConfigTab::GravarINI()
{
    app::GravarINI(lerImpressora());
    sale::configuracaoAlterada(); // the sale screens read their settings again at the next entry
}

void TSConfigTab::GravarPix()
{
    app::GravarPix(CBPIX->currentIndex());
    sale::configuracaoAlterada();
}

void TSConfigTab::TSBalancaShow()
{
    naBalanca(app::TSBalancaShow);
}

void TSConfigTab::btnConectarClick()
{
    naBalanca(app::btnConectarClick);
}

void TSConfigTab::btnDesconectarClick()
{
    naBalanca(app::btnDesconectarClick);
}

void TSConfigTab::btnLerPesoClick()
{
    naBalanca(app::btnLerPesoClick);
}

void TSConfigTab::SbArqLogClick()
{
    common::AbrirArquivo(QDir(data::pastaPrograma()).filePath(edLog->text()));
}

} // namespace app
