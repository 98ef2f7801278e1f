#include "printing/TFrMenu.h"
#include "data/TerminalContext.h"
#include "platform/ui/Dialogs.h"
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace printing
{

TFrMenu::TFrMenu(MenuCaixa::Servicos servicos, RelatoriosCaixa::Saidas saidas, QWidget *parent)
    : QDialog(parent), logic(std::move(servicos), std::move(saidas))
{
    setObjectName(QStringLiteral("FrMenu"));
    setWindowTitle(QStringLiteral("Menu do Caixa"));
    auto *root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    root->addWidget(PageControl);

    TSMenu = new QWidget;
    auto *menu = new QVBoxLayout(TSMenu);
    auto *linhaData = new QHBoxLayout;
    linhaData->addWidget(new QLabel(QStringLiteral("Data:"), TSMenu));
    MaskEdit1 = new QLineEdit(TSMenu);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999"));
    linhaData->addWidget(MaskEdit1);
    linhaData->addStretch();
    menu->addLayout(linhaData);
    auto *grade = new QGridLayout;
    int n = 0;
    const auto botao = [&](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, TSMenu);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        grade->addWidget(b, n / 2, n % 2);
        ++n;
        return b;
    };
    BTAbrirDia = botao("BTAbrirDia", QStringLiteral("Abrir Dia"));
    BTSuprimento = botao("BTSuprimento", QStringLiteral("Suprimento"));
    BTSangria = botao("BTSangria", QStringLiteral("Sangria"));
    BTResumo = botao("BTResumo", QStringLiteral("Resumo de Caixa"));
    BTResumoDetalhado = botao("BTResumoDetalhado", QStringLiteral("Resumo de Caixa Detalhado"));
    BTFechamento = botao("BTFechamento", QStringLiteral("Fechamento de Caixa"));
    BTSaldoGeral = botao("BTSaldoGeral", QStringLiteral("Saldo Geral"));
    BTReimprimir = botao("BTReimprimir", QStringLiteral("Reimprimir ZUK"));
    BTBuscar = botao("BTBuscar", QStringLiteral("Buscar zuk Aberta"));
    BTTroca = botao("BTTroca", QStringLiteral("Troca de Mercadoria"));
    BTRecuperar = botao("BTRecuperar", QStringLiteral("Recuperar última ZUK"));
    BTRecuperar->setEnabled(false);
    BTSair = botao("BTSair", QStringLiteral("Sair"));
    menu->addLayout(grade);
    CBVisualizar = new QCheckBox(QStringLiteral("Só Visualizar"), TSMenu);
    CBVisualizar->setObjectName(QStringLiteral("CBVisualizar"));
    menu->addWidget(CBVisualizar);

    // The closing panel takes the place of the buttons while it shows.
    PanelFechamento = new QWidget(TSMenu);
    PanelFechamento->setObjectName(QStringLiteral("PanelFechamento"));
    auto *pf = new QVBoxLayout(PanelFechamento);
    pf->addWidget(new QLabel(QStringLiteral("ATENÇÃO!"), PanelFechamento));
    pf->addWidget(new QLabel(QStringLiteral("O fechamento impossibilitará fazer novas"), PanelFechamento));
    pf->addWidget(new QLabel(QStringLiteral("vendas neste caixa."), PanelFechamento));
    pf->addWidget(new QLabel(QStringLiteral("Senha"), PanelFechamento));
    EdSenha = new QLineEdit(PanelFechamento);
    EdSenha->setObjectName(QStringLiteral("EdSenha"));
    EdSenha->setEchoMode(QLineEdit::Password);
    pf->addWidget(EdSenha);
    auto *pb = new QHBoxLayout;
    BTConfirma = new QPushButton(QStringLiteral("Confirma"), PanelFechamento);
    BTConfirma->setObjectName(QStringLiteral("BTConfirma"));
    BTConfirma->setAutoDefault(false);
    BTCancelar = new QPushButton(QStringLiteral("Cancelar"), PanelFechamento);
    BTCancelar->setObjectName(QStringLiteral("BTCancelar"));
    BTCancelar->setAutoDefault(false);
    pb->addWidget(BTConfirma);
    pb->addWidget(BTCancelar);
    pf->addLayout(pb);
    PanelFechamento->hide();
    menu->addWidget(PanelFechamento);

    TSLista = new QWidget;
    auto *lista = new QVBoxLayout(TSLista);
    lista->addWidget(new QLabel(QStringLiteral("Forma de pagamento"), TSLista));
    ListBox1 = new QListWidget(TSLista);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(tiposVenda());
    lista->addWidget(ListBox1);

    TabSheet1 = new QWidget;
    auto *rel = new QVBoxLayout(TabSheet1);
    ImpMemo = new QPlainTextEdit(TabSheet1);
    ImpMemo->setObjectName(QStringLiteral("ImpMemo"));
    ImpMemo->setReadOnly(true);
    ImpMemo->setFont(QFont(QStringLiteral("Monospace")));
    rel->addWidget(ImpMemo);

    PageControl->addTab(TSMenu, QStringLiteral("Menu"));
    PageControl->addTab(TSLista, QStringLiteral("Forma de pagamento"));
    PageControl->addTab(TabSheet1, QStringLiteral("Relatório"));

    const auto ligar = [this](QPushButton *b, void (MenuCaixa::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { executar([this, m] { (logic.*m)(); }); });
    };
    ligar(BTAbrirDia, &MenuCaixa::BTAbrirDiaClick);
    ligar(BTSuprimento, &MenuCaixa::BTSuprimentoClick);
    ligar(BTSangria, &MenuCaixa::BTSangriaClick);
    ligar(BTResumo, &MenuCaixa::BTResumoClick);
    ligar(BTResumoDetalhado, &MenuCaixa::BTResumoDetalhadoClick);
    ligar(BTFechamento, &MenuCaixa::BTFechamentoClick);
    ligar(BTSaldoGeral, &MenuCaixa::BTSaldoGeralClick);
    ligar(BTReimprimir, &MenuCaixa::BTReimprimirClick);
    ligar(BTBuscar, &MenuCaixa::BTBuscarClick);
    ligar(BTTroca, &MenuCaixa::BTTrocaClick);
    ligar(BTSair, &MenuCaixa::BTSairClick);
    ligar(BTCancelar, &MenuCaixa::BTCancelarClick);
    connect(BTConfirma, &QPushButton::clicked, this,
            [this] { executar([this] { logic.BTConfirmaClick(EdSenha->text()); }); });
}

void TFrMenu::executar(const std::function<void()> &handler)
{
    if (logic.ocupado())
        return;
    logic.dataTexto = MaskEdit1->text();
    logic.soVisualizar = CBVisualizar->isChecked();
    // No second click reaches the menu while a report or the closing runs.
    setEnabled(false);
    struct Reativar {
        QWidget *w;
        ~Reativar() { w->setEnabled(true); }
    } reativar{this};
    handler();
    aplicar();
}

void TFrMenu::aplicar()
{
    if (logic.fechar) {
        accept();
        return;
    }
    BTAbrirDia->setEnabled(logic.abrirDiaHabilitado);
    PanelFechamento->setVisible(logic.painelFechamento);
    if (!logic.memo.isEmpty())
        ImpMemo->setPlainText(logic.memo.join(QLatin1Char('\n')));
    if (logic.paginaMemo) {
        PageControl->setTabVisible(PageControl->indexOf(TabSheet1), true);
        PageControl->setCurrentWidget(TabSheet1);
    }
    setEnabled(true);
    switch (logic.foco) {
    case MenuCaixa::Foco::AbrirDia:
        BTAbrirDia->setFocus();
        break;
    case MenuCaixa::Foco::Suprimento:
        BTSuprimento->setFocus();
        break;
    case MenuCaixa::Foco::Lista:
        ListBox1->setFocus();
        break;
    case MenuCaixa::Foco::Senha:
        EdSenha->setFocus();
        if (logic.selecionarSenha)
            EdSenha->selectAll();
        break;
    case MenuCaixa::Foco::Confirma:
        BTConfirma->setFocus();
        break;
    case MenuCaixa::Foco::Nenhum:
        break;
    }
    logic.foco = MenuCaixa::Foco::Nenhum;
}

void TFrMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    logic.FormShow();
    MaskEdit1->setText(logic.dataTexto);
    const bool lista = logic.modo == QLatin1String("FPGTO");
    PageControl->tabBar()->hide();
    PageControl->setTabVisible(PageControl->indexOf(TSMenu), !lista);
    PageControl->setTabVisible(PageControl->indexOf(TSLista), lista);
    PageControl->setTabVisible(PageControl->indexOf(TabSheet1), false);
    PageControl->setCurrentWidget(lista ? TSLista : TSMenu);
    if (lista)
        ListBox1->setCurrentRow(0);
    aplicar();
}

void TFrMenu::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *f = focusWidget();
    if (event->key() == Qt::Key_Escape) {
        if (logic.modo == QLatin1String("FPGTO"))
            logic.ListaEsc();
        reject();
        return;
    }
    if (enter) {
        if (f == ListBox1) {
            logic.ListaEnter(ListBox1->currentRow());
            aplicar();
        } else if (f == EdSenha) {
            BTConfirma->setFocus();
        } else if (auto *b = qobject_cast<QPushButton *>(f)) {
            b->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void abrirMenu(MenuCaixa::Servicos servicos, RelatoriosCaixa::Saidas saidas)
{
    TFrMenu FrMenu(std::move(servicos), std::move(saidas));
    ui::execDialog(FrMenu);
}

} // namespace printing
