#include "app/PasswordPanel.h"
#include "app/ClienteBinding.h"
#include "app/ItemEntryBinding.h"
#include "app/ScreenReset.h"
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "app/TSLucratic.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace app
{

namespace
{

const QString SIM = QStringLiteral("SIM");

} // namespace

PasswordPanel::PasswordPanel(TFormPrincipal &F) : QObject(&F), F(F)
{
    setObjectName(QStringLiteral("PasswordPanel"));
    F.EditSenhaEntrada->installEventFilter(this);
}

bool PasswordPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != F.EditSenhaEntrada)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        EditSenhaEntradaEnter();
        break;
    case QEvent::FocusOut: {
        // Another window coming to the front (a box, a dialog) is not the operator leaving the box.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (!busy_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            EditSenhaEntradaExit();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditSenhaEntradaKeyPress();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void PasswordPanel::EditSenhaEntradaEnter()
{
    if (data::ctx().vParametro2.isEmpty())
        F.EditSenhaEntrada->clear();
}

void PasswordPanel::EditSenhaEntradaExit()
{
    const QString digitada = F.EditSenhaEntrada->text();
    if (!digitada.isEmpty())
        login.EditSenhaEntradaExit(digitada);
}

void PasswordPanel::EditSenhaEntradaKeyPress()
{
    if (busy_)
        return;
    busy_ = true;
    struct Done {
        bool &b;
        ~Done() { b = false; }
    } done{busy_};
    const QString digitada = F.EditSenhaEntrada->text();
    const Login::Saida s = login.EditSenhaEntradaEnter(digitada, F.LBMSN_Senha->text());
    aplicar(s);
    // The password is used once and never kept in the window.
    F.EditSenhaEntrada->clear();
}

void PasswordPanel::esconderPainel()
{
    // The box is emptied before the panel goes, so leaving it runs the till-opening check once, here.
    const QString digitada = F.EditSenhaEntrada->text();
    F.EditSenhaEntrada->clear();
    F.PanelSenha->hide();
    if (!digitada.isEmpty())
        login.EditSenhaEntradaExit(digitada);
}

void PasswordPanel::mostrarPainel()
{
    F.LBMSN_Senha->setText(QStringLiteral("Senha entrada"));
    F.PanelSenha->show();
    F.PanelSenha->raise();
    F.EditSenhaEntrada->setFocus();
    F.EditSenhaEntrada->selectAll();
}

void PasswordPanel::aplicar(const Login::Saida &s)
{
    using R = Login::Resultado;
    switch (s.resultado) {
    case R::LucratividadeVazia:
        esconderPainel();
        F.setTabShown(F.TabSheetItens, true);
        return;
    case R::LucratividadeOk:
        abrirLucratividade(F);
        esconderPainel();
        return;
    case R::LucratividadeErrada:
        F.EditSenhaEntrada->clear();
        F.EditSenhaEntrada->setFocus();
        return;
    default:
        break;
    }

    // Every other mode starts from an enabled item grid and the company's name in the header.
    F.StringGridItem->setEnabled(true);
    F.LabelNomeEmpresa->setText(s.headerText);
    if (s.caixaChecado) {
        F.LBUsuario->setText(data::ctx().vNomeFunc);
        F.lbNCaixa->setText(s.nCaixa);
    }

    switch (s.resultado) {
    case R::CaixaFechado:
        F.StringGridItem->setEnabled(false);
        F.EditSenhaEntrada->clear();
        return;
    case R::Supervisor:
        F.setTabShown(F.TSConfig, true);
        F.PageControl->setCurrentWidget(F.TSConfig);
        F.StringGridItem->setEnabled(false);
        F.setOperatorCaption();
        esconderPainel();
        F.PageControl->setEnabled(true);
        for (QWidget *p :
             {F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto, F.TabSheetItens})
            F.setTabShown(p, false);
        return;
    case R::ReentradaErrada:
        F.EditSenhaEntrada->clear();
        F.PanelSenha->hide();
        F.PageControl->setEnabled(true);
        F.StringGridItem->setFocus();
        return;
    case R::CancelarZuk:
    case R::CancelarZukNao:
        F.tbSetCapsLock(false);
        if (s.resultado == R::CancelarZuk)
            cancelarZuk();
        F.setTabShown(F.TSConfig, false);
        esconderPainel();
        // F8 disabled the screens while the panel asked for the password to leave; the sale goes on.
        F.PageControl->setEnabled(true);
        F.StringGridItem->setFocus();
        return;
    case R::SairZuk:
        F.tbSetCapsLock(false);
        requestTerminate();
        return;
    case R::ReentradaOk:
        F.tbSetCapsLock(false);
        return;
    case R::SenhaVazia:
    case R::NaoEncontrado:
        mostrarPainel();
        return;
    case R::Logado:
        posLogin(s);
        return;
    default:
        return;
    }
}

void PasswordPanel::posLogin(const Login::Saida &s)
{
    auto &c = data::ctx();
    F.tbSetCapsLock(true);
    F.setOperatorCaption();
    esconderPainel();
    F.PageControl->setEnabled(true);
    for (QWidget *p : {F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto})
        F.setTabShown(p, false);
    F.Label144->setVisible(s.mostrarCusto);
    F.DBText25->setVisible(s.mostrarCusto);
    F.Label158->setVisible(s.mostrarTamanho);
    F.DBText27->setVisible(s.mostrarTamanho);

    const QString modelo = F.Posicionar_Tela_Principal();
    if (modelo == QLatin1String("PEDIDO")) {
        const bool cliente =
            conftela(QStringLiteral("HB_TAB_DESC")) == SIM || conftela(QStringLiteral("HABVI_ZUK_CL")) == SIM;
        for (QWidget *w : std::initializer_list<QWidget *>{F.LBCliente, F.EDCodcli, F.EDCLIENTE})
            w->setVisible(cliente);
        if (cliente) {
            F.EDCLIENTE->setFocus();
        } else if (c.vLayoutItens == QLatin1String("CAB")) {
            const bool detalhes = !F.PanelDetalhes->isHidden();
            F.Panel17->setGeometry(F.Panel17->x(), detalhes ? 340 : 473, F.Panel17->width(), detalhes ? 310 : 74);
            // The first field of the item panel: the description, where codes and descriptions are typed.
            if (F.itens && F.itens->EdDesc)
                F.itens->EdDesc->setFocus(Qt::OtherFocusReason);
            else
                F.PanelItens->setFocus();
        } else {
            F.StringGridItem->setFocus();
            F.StringGridItem->setCol(1);
        }
    } else if (modelo == QLatin1String("PDV")) {
        F.EDCodBarra->setFocus();
    }
}

void PasswordPanel::cancelarZuk()
{
    F.LabelUltZuk->setText(QStringLiteral("Número ZUK: 0"));
    // The cancelled sale ends here: its state is replaced whole (a reopened document's number among it, so
    // that the next sale never replaces that document).
    sale::session().novaVenda();
    F.StringGridContaRec->clear();
    F.StringGridCheque->clear();
    F.EditEntregar->setText(QStringLiteral("N"));
    for (QLineEdit *e : {F.EditCliNome, F.EDCodCliente, F.EditCliCpf, F.EditOperacao, F.EditAcresDescPorcent,
                         F.EditAcrescDescValor, F.EditSenhaEntrada, F.EditSenhaVendedor})
        e->clear();
    // The remarks and batch a reopened document brought go with it.
    for (QLineEdit *e : {F.EditObs1, F.EditObs2, F.EditNLote})
        e->clear();
    if (F.clientes)
        F.clientes->limparCliente();
    ScreenReset(F).limparCupom();
    ScreenReset(F).zerarTotais();
    F.Status(QString());
    F.setOperatorCaption();
    F.PageControl->setCurrentWidget(F.TabSheetItens);
    for (QWidget *p : {F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque})
        F.setTabShown(p, false);
    F.setTabShown(F.TabSheetItens, true);
}

} // namespace app
