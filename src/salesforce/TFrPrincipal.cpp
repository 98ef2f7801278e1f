#include "salesforce/TFrPrincipal.h"

#include "common/cps.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "salesforce/Log.h"
#include "salesforce/SincRegras.h"
#include "salesforce/TDM.h"
#include "salesforce/TabDev.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace salesforce
{

namespace
{

const QColor kCabecalho(192, 192, 192);
const QColor kImportado(155, 255, 155);
const QColor kNaoImportado(249, 171, 157);

void pintar(ui::StringGrid *grid, int col, int row, const QColor &cor)
{
    if (!grid->item(row, col))
        grid->setItem(row, col, new QTableWidgetItem());
    grid->item(row, col)->setBackground(cor);
}

void prepararGrade(ui::StringGrid *grid, int colunas, const int *larguras)
{
    grid->setColCount(colunas);
    grid->setRowCount(2);
    grid->setFixedRows(1);
    grid->setEditingEnabled(false);
    grid->setRowSelect(true);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    for (int c = 0; c < colunas; ++c)
        grid->setColWidths(c, larguras[c]);
}

void mostrarAba(QTabWidget *tabs, QWidget *page, bool visible)
{
    const int i = tabs->indexOf(page);
    if (i >= 0)
        tabs->setTabVisible(i, visible);
}

} // namespace

TFrPrincipal::TFrPrincipal(TDM &dm, WebTransport &web, Log &log, const TramSettings &settings, QWidget *parent)
    : QWidget(parent), dm_(dm), web_(web), log_(log), settings_(settings),
      pedidos_(std::make_unique<Pedidos>(dm, web, log)),
      exportacao_(std::make_unique<Exportacao>(dm, web, log, settings))
{
    setObjectName(QStringLiteral("FrPrincipal"));
    montarTela();
    log_.setTela([this](const QString &linha) { telaLog(linha); });
    montarExportacao();

    PedidosView view;
    view.gradePedidos = [this] { atualizarGradePedidos(); };
    view.gradeItens = [this] { atualizarGradeItens(); };
    view.memoPedido = [this](const QString &texto) { MemoPedido->setPlainText(texto); };
    pedidos_->setView(std::move(view));

    Ciclo::Passos passos;
    passos.exportar = [this] { Button9Click(); };
    passos.verificar = [this] { pedidos_->VerificarPedidos(); };
    passos.importar = [this] { pedidos_->Importar_Pedido(QStringLiteral("TODOS")); };
    passos.botoes = [this](bool on) {
        Button10->setEnabled(on);
        Button12->setEnabled(on);
    };
    passos.automatico = [this](bool on) {
        web_.setAutomatico(on);
        // Nobody is at the screen during the cycle: a box would stop every order behind it.
        if (on)
            ui::setUnattended([this](const QString &texto) { log_.except(texto); });
        else
            ui::setUnattended({});
    };
    passos.preparar = [this] {
        web_.novoCiclo();
        return dm_.garantirConexao();
    };
    ciclo_ = std::make_unique<Ciclo>(log_, std::move(passos));

    Timer1 = new QTimer(this);
    Timer1->setInterval(300000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    TimerExecutaIncio = new QTimer(this);
    TimerExecutaIncio->setInterval(700);
    connect(TimerExecutaIncio, &QTimer::timeout, this, [this] { TimerExecutaIncioTimer(); });

    // Key preview: F12 reaches the window whichever control has the focus.
    auto *f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    f12->setContext(Qt::WindowShortcut);
    connect(f12, &QShortcut::activated, this, [this] { FormKeyDown(Qt::Key_F12); });
}

TFrPrincipal::~TFrPrincipal()
{
    log_.setTela({});  // the log outlives the window
    web_.setMemos({}); // and so does the transport
}

void TFrPrincipal::montarExportacao()
{
    tabExportar_ = std::make_unique<TabExportar>(*exportacao_, TSProgresso, TSTeste_Envio);
    ExportacaoView view = tabExportar_->view();
    view.mostrarExportar = [this] { mostrarAba(PageControl1, TSExportar, true); };
    view.esconderExportar = [this] { mostrarAba(PageControl1, TSExportar, false); };
    view.mostrarSinc = [this] { PageControl1->setCurrentWidget(TSSinc); };
    exportacao_->setView(std::move(view));
    connect(tabExportar_->Button9, &QPushButton::clicked, this, [this] { Button9ClickBotao(); });

    // What the transport shows of an exchange outside the cycle; the order memo is filled by the order work.
    TransportMemos memos;
    memos.memo4 = [this](const QString &t) { tabDev_->Memo4->appendPlainText(t); };
    memos.memo1 = [this](const QString &t) { tabDev_->Memo1->setPlainText(t); };
    memos.memo2 = [this](const QString &t) { tabDev_->Memo2->setPlainText(t); };
    memos.memoRetorno = [this](const QString &t) { tabExportar_->MemoRetorno->appendPlainText(t); };
    web_.setMemos(std::move(memos));
}

void TFrPrincipal::compartilharIdEmpresa()
{
    if (!idValido(exportacao_->idEmpresa) && idValido(pedidos_->idEmpresa))
        exportacao_->idEmpresa = limparId(pedidos_->idEmpresa);
    if (!idValido(pedidos_->idEmpresa) && idValido(exportacao_->idEmpresa))
        pedidos_->idEmpresa = exportacao_->idEmpresa;
}

void TFrPrincipal::montarTela()
{
    resize(1012, 656);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tabDev_ = new TabDev(dm_, web_, log_, settings_, *exportacao_);
    TSEnviar = tabDev_;
    TSExportar = new QWidget;
    TSExportar->setObjectName(QStringLiteral("TSExportar"));
    {
        auto *l = new QVBoxLayout(TSExportar);
        PageExportar = new QTabWidget(TSExportar);
        TSTeste_Envio = new QWidget;
        TSTeste_Envio->setObjectName(QStringLiteral("TSTeste_Envio"));
        TSProgresso = new QWidget;
        PageExportar->addTab(TSTeste_Envio, QStringLiteral("Exportar"));
        PageExportar->addTab(TSProgresso, QString());
        l->addWidget(PageExportar);
    }
    TSSinc = new QWidget;
    TSSinc->setObjectName(QStringLiteral("TSSinc"));
    TSHistorico = new QWidget;
    {
        auto *l = new QVBoxLayout(TSHistorico);
        MemoHistorico = new QPlainTextEdit(TSHistorico);
        MemoHistorico->setReadOnly(true);
        MemoHistorico->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: white; }"));
        l->addWidget(MemoHistorico);
    }
    PageControl1->addTab(TSEnviar, QStringLiteral("Dev"));
    PageControl1->addTab(TSExportar, QStringLiteral("Enviar Servidor"));
    PageControl1->addTab(TSSinc, QStringLiteral("Sincronizar"));
    PageControl1->addTab(TSHistorico, QString::fromUtf8("Histórico"));
    montarSincronizar();
    layout->addWidget(PageControl1, 1);

    Memo5 = new QPlainTextEdit(this);
    Memo5->setObjectName(QStringLiteral("Memo5"));
    Memo5->setReadOnly(true);
    Memo5->setFixedHeight(119);
    Memo5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo5->setMaximumBlockCount(kLinhasTela);
    Memo5->setStyleSheet(QStringLiteral("QPlainTextEdit { background: navy; color: white; }"));
    layout->addWidget(Memo5);
}

void TFrPrincipal::montarSincronizar()
{
    auto *l = new QVBoxLayout(TSSinc);
    auto *topo = new QHBoxLayout;
    LabelSuporte = new QLabel(QStringLiteral("MODO SUPORTE ATIVO"), TSSinc);
    LabelSuporte->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    LabelSuporte->hide();
    Button12 = new QPushButton(QStringLiteral("Exportar p/ FV"), TSSinc);
    Button10 = new QPushButton(QStringLiteral("Verificar Pedidos"), TSSinc);
    Button11 = new QPushButton(QStringLiteral("Importar Pedidos"), TSSinc);
    MemoPedido = new QPlainTextEdit(TSSinc);
    MemoPedido->setObjectName(QStringLiteral("MemoPedido"));
    MemoPedido->setReadOnly(true);
    MemoPedido->setMaximumHeight(60);
    MemoPedido->hide();
    CheckRetroativo = new QCheckBox(QStringLiteral("Buscar pedidos retroativo "), TSSinc);
    CheckRetroativo->setChecked(true);
    ComboDias = new QComboBox(TSSinc);
    for (const char *d : {"1", "2", "3", "4", "5", "10", "30", "90", "365"})
        ComboDias->addItem(QString::fromLatin1(d));
    ComboDias->setCurrentIndex(1);
    CheckLog = new QCheckBox(QStringLiteral("Habilitar Log"), TSSinc);
    topo->addWidget(LabelSuporte);
    topo->addWidget(Button12);
    topo->addWidget(Button10);
    topo->addWidget(Button11);
    topo->addWidget(MemoPedido, 1);
    topo->addStretch();
    topo->addWidget(CheckRetroativo);
    topo->addWidget(ComboDias);
    topo->addWidget(new QLabel(QStringLiteral("dias"), TSSinc));
    topo->addWidget(CheckLog);
    l->addLayout(topo);

    StringGrid1 = new ui::StringGrid(TSSinc);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    prepararGrade(StringGrid1, kColunasPedido, kLarguraPedidos.data());
    l->addWidget(StringGrid1, 1);
    auto *separador = new QFrame(TSSinc);
    separador->setFixedHeight(4);
    l->addWidget(separador);
    StringGrid2 = new ui::StringGrid(TSSinc);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    prepararGrade(StringGrid2, kColunasItem, kLarguraItens.data());
    StringGrid2->setFixedHeight(146);
    l->addWidget(StringGrid2);
    StatusBar1 = new QStatusBar(TSSinc);
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel = new QLabel(QStringLiteral("Empresa"), StatusBar1);
    StatusBar1->addWidget(StatusPanel, 1);
    l->addWidget(StatusBar1);
    atualizarGradePedidos();
    atualizarGradeItens();

    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { StringGrid1Click(row); });
    connect(CheckRetroativo, &QCheckBox::toggled, this, [this] { lerOpcoes(); });
    connect(ComboDias, &QComboBox::currentIndexChanged, this, [this] { lerOpcoes(); });
    connect(CheckLog, &QCheckBox::toggled, this, [this](bool on) { log_.setHabilitarLog(on); });
}

void TFrPrincipal::lerOpcoes()
{
    pedidos_->retroativo = CheckRetroativo->isChecked();
    pedidos_->diasRetroativo = ComboDias->currentText().toInt();
}

void TFrPrincipal::telaLog(const QString &linha)
{
    Memo5->appendPlainText(linha);
}

void TFrPrincipal::atualizarGradePedidos()
{
    const auto &lista = pedidos_->pedidos();
    StringGrid1->setRowCount(std::max(2, int(lista.size()) + 1));
    StringGrid1->clear();
    for (int c = 0; c < kColunasPedido; ++c) {
        StringGrid1->setCells(c, 0, QString::fromUtf8(kCabecalhoPedidos[c]));
        pintar(StringGrid1, c, 0, kCabecalho);
    }
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        const PedidoLinha *p = r - 1 < int(lista.size()) ? &lista[r - 1] : nullptr;
        const QColor &cor = p && p->imp == QLatin1String("1") ? kImportado : kNaoImportado;
        for (int c = 0; c < kColunasPedido; ++c) {
            StringGrid1->setCells(c, r, p ? p->coluna(c) : QString());
            pintar(StringGrid1, c, r, cor);
        }
    }
}

void TFrPrincipal::atualizarGradeItens()
{
    const auto &lista = pedidos_->itens();
    StringGrid2->setRowCount(std::max(2, int(lista.size()) + 1));
    StringGrid2->clear();
    for (int c = 0; c < kColunasItem; ++c)
        StringGrid2->setCells(c, 0, QString::fromUtf8(kCabecalhoItens[c]));
    for (int r = 1; r <= int(lista.size()); ++r)
        for (int c = 0; c < kColunasItem; ++c)
            StringGrid2->setCells(c, r, lista[r - 1].coluna(c));
}

void TFrPrincipal::iniciarTimers()
{
    Timer1->start();
    TimerExecutaIncio->start();
}

void TFrPrincipal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TFrPrincipal::FormShow()
{
    ComboDias->setCurrentIndex(1);
    lerOpcoes();
    PageControl1->setCurrentWidget(TSSinc);
    mostrarAba(PageControl1, TSEnviar, false);
    mostrarAba(PageControl1, TSExportar, false);
    mostrarAba(PageExportar, TSTeste_Envio, false);
    log_.guard([this] {
        if (!dm_.isConnected())
            dm_.DataModuleCreate(QCoreApplication::arguments().mid(1));
        const auto row = dm_.database().lookupRow(QStringLiteral("select first 1 FV_IDEMPRESA, NOME from EMPRESA"));
        pedidos_->idEmpresa = row ? row->text(QStringLiteral("FV_IDEMPRESA")).trimmed() : QString();
        StatusPanel->setText(row ? row->text(QStringLiteral("NOME")) : QString());
    });
    setWindowTitle(tituloTramelo(common::VersaoArquivo(QCoreApplication::applicationFilePath())));
    compartilharIdEmpresa();
    tabExportar_->limparContadores();
}

void TFrPrincipal::FormKeyDown(int key)
{
    if (key != Qt::Key_F12)
        return;
    const auto senha = ui::inputBoxPass(QStringLiteral("Senha"), QStringLiteral("Senha:"));
    if (!senha || !verificarSenhaSuporte(settings_.senhaSuporteHash, *senha))
        return;
    modoSuporte_ = true;
    LabelSuporte->show();
    mostrarAba(PageControl1, TSEnviar, true);
    mostrarAba(PageExportar, TSTeste_Envio, true);
    MemoPedido->show();
    tabExportar_->ativarSuporte();
    if (aoAtivarSuporte)
        aoAtivarSuporte();
}

void TFrPrincipal::Timer1Timer()
{
    ciclo_->Timer1Timer();
}

void TFrPrincipal::TimerExecutaIncioTimer()
{
    TimerExecutaIncio->stop();
    Timer1Timer();
}

void TFrPrincipal::Button10Click()
{
    ciclo_->executar([this] { pedidos_->VerificarPedidos(); });
}

void TFrPrincipal::Button11Click()
{
    ciclo_->executar([this] { pedidos_->Importar_Pedido(QStringLiteral("TODOS")); });
}

void TFrPrincipal::Button12Click()
{
    tabExportar_->zerarBarras();
    mostrarAba(PageControl1, TSExportar, true);
    PageControl1->setCurrentWidget(TSExportar);
}

void TFrPrincipal::Button9Click()
{
    compartilharIdEmpresa();
    tabExportar_->lerEscolhas();
    exportacao_->Button9Click();
    tabExportar_->aposEnvio();
    compartilharIdEmpresa();
    if (exportar)
        exportar();
}

void TFrPrincipal::Button9ClickBotao()
{
    // A click while a cycle or another button's work runs does nothing.
    ciclo_->executar([this] { Button9Click(); });
}

void TFrPrincipal::StringGrid1Click(int row)
{
    // The item grid belongs to the running import while something runs.
    if (ciclo_->ocupado())
        return;
    const int i = row - 1;
    if (i < 0 || i >= int(pedidos_->pedidos().size()))
        return;
    pedidos_->setLinhaAtual(i);
    const QString id = pedidos_->pedidos()[i].id;
    log_.guard([&] { pedidos_->CarregaItensPedido(id); });
}

} // namespace salesforce
