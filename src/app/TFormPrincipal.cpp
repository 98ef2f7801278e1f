// The main window: creation, first show, close, and the small services the other parts call.
#include "app/TFormPrincipal.h"
#include "app/CapsLock.h"
#include "app/CheckoutBinding.h"
#include "app/ClienteBinding.h"
#include "app/ClockCheck.h"
#include "app/FechamentoBinding.h"
#include "app/ItemEntryBinding.h"
#include "app/KeyCommands.h"
#include "app/ParcelasBinding.h"
#include "app/PasswordPanel.h"
#include "app/PesqProdPDV.h"
#include "app/PesqProdTab.h"
#include "app/ProdutoPopup.h"
#include "app/ScreenReset.h"
#include "app/SettingsLoad.h"
#include "app/ShellHooks.h"
#include "app/StartupRepairs.h"
#include "app/StartupSequence.h"
#include "app/TSComandaTab.h"
#include "app/TSConfigTab.h"
#include "app/TSZukAbertoTab.h"
#include "app/TTraducao.h"
#include "app/WindowWiring.h"
#include "common/ufrmStatus.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace app
{

TFormPrincipal::TFormPrincipal(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(DesignWidth, DesignHeight);
    buildHeader();
    buildTabs();
    buildFooter();
    buildFloatingPanels();
    Config = new TSConfigTab(*this);
    Senha = new PasswordPanel(*this);
    itens = new ItemEntryBinding(*this);
    ZukAberto = new TSZukAbertoTab(*this);
    Comanda = new TSComandaTab(*this);
    parcelas = new ParcelasBinding(*this);
    caixa = new CheckoutBinding(*this);
    fecha = new FechamentoBinding(*this);
    produtoPopup = new ProdutoPopup(*this);
    clientes = new ClienteBinding(*this);
    pesqProdPDV = new PesqProdPDV(*this);
    pesqProd = new PesqProdTab(*this);
    teclas = new KeyCommands(*this);
    ligarTeclas(*this);
    ligarFechamento(*this);
    // No sale screen is usable before a login, whatever happens to the start-up.
    PageControl->setEnabled(false);

    TTraducao::ChangeValues();
    if (data::ctx().vModeloZuk == QLatin1String("PDV") && data::DM_NEW)
        data::DM_NEW->ScaleForm(this, false);
    else if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormPrincipal::Timer1Timer);
    Timer1->start();
    Timer1Timer();
    common::setStatusAnchor(this);
}

TFormPrincipal::~TFormPrincipal()
{
    // The rule bindings filter the controls' events. They go first: a control taken down afterwards (its
    // focus leaving, its last events) must not reach a filter that reads this half-destroyed window.
    // Deleting a filter object removes it from every object it watches.
    delete teclas;
    teclas = nullptr;
    delete caixa;
    caixa = nullptr;
    delete parcelas;
    parcelas = nullptr;
    delete ZukAberto;
    ZukAberto = nullptr;
    delete Comanda;
    Comanda = nullptr;
    delete fecha;
    fecha = nullptr;
    delete pesqProdPDV;
    pesqProdPDV = nullptr;
    delete pesqProd;
    pesqProd = nullptr;
    delete clientes;
    clientes = nullptr;
    delete produtoPopup;
    produtoPopup = nullptr;
    delete itens;
    itens = nullptr;
    delete Senha;
    Senha = nullptr;
    delete Config;
    Config = nullptr;
    common::setStatusAnchor(nullptr);
}

void TFormPrincipal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!startupRan_)
        FormShow();
}

void TFormPrincipal::FormShow()
{
    if (startupRan_ && startupAborted_)
        return;
    startupRan_ = true;
    StartupSequence(*this).run();
}

void TFormPrincipal::closeEvent(QCloseEvent *event)
{
    // Only the program closes its window (F8, Esc before the login, the screen reset, the end of the
    // program): a close asked by the window system (Alt+F4 in the window manager, the title bar's button)
    // would drop the sale on the counter. The window stays as it was, as Alt+F4 does on its keys.
    if (event->spontaneous()) {
        event->ignore();
        data::appendLog(QStringLiteral("Fechamento da janela pelo sistema de janelas recusado: para sair, F8"));
        return;
    }
    tbSetCapsLock(false);
    event->accept();
}

QString TFormPrincipal::Posicionar_Tela_Principal(const QString &modelo)
{
    return ScreenReset(*this).Posicionar_Tela_Principal(modelo);
}

void TFormPrincipal::Limpar_Variaveis()
{
    ScreenReset(*this).Limpar_Variaveis();
}

bool TFormPrincipal::limpar_Telas_Posicionar()
{
    return ScreenReset(*this).limpar_Telas_Posicionar();
}

void TFormPrincipal::Status(const QString &Texto)
{
    try {
        common::Status(Texto);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

QString TFormPrincipal::TiraPonto(const QString &text)
{
    QString r = text;
    r.remove(QLatin1Char('.'));
    return r;
}

void TFormPrincipal::tbSetCapsLock(bool on)
{
    if (shellHooks().capsLock)
        shellHooks().capsLock(on);
    else
        setCapsLockState(on);
}

void TFormPrincipal::Timer1Timer()
{
    Label109->setText(text::formatTime(os::Clock::time()));
}

void TFormPrincipal::AbrirConfiguracao()
{
    SettingsLoad(*this).run();
}

void TFormPrincipal::InconsistenciaBanco()
{
    app::InconsistenciaBanco();
}

void TFormPrincipal::Sincronizar_Data_Hora()
{
    ClockCheck(*this).run();
}

QString TFormPrincipal::operatorCaption() const
{
    const auto &c = data::ctx();
    return QStringLiteral("ZUK - ZUK - ") + c.vVersao + QStringLiteral("    F: ") + c.vCodFunc + QLatin1Char('-') +
           c.vNomeFunc;
}

void TFormPrincipal::setOperatorCaption()
{
    setWindowTitle(operatorCaption());
}

void TFormPrincipal::setTabShown(QWidget *page, bool shown)
{
    const int i = PageControl->indexOf(page);
    if (i >= 0)
        PageControl->setTabVisible(i, shown);
}

bool TFormPrincipal::isTabShown(QWidget *page) const
{
    const int i = PageControl->indexOf(page);
    return i >= 0 && PageControl->isTabVisible(i);
}

} // namespace app
