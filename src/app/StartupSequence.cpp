#include "app/StartupSequence.h"
#include "app/PesqProdTab.h"
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "app/VersionText.h"
#include "app/ZukSettings.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "platform/ui/Dialogs.h"
#include "sale/SaleSession.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace app
{

void StartupSequence::run()
{
    auto &c = data::ctx();
    auto &v = data::mw();

    // 1. Without a database there is nothing to do: the program ends, reporting the failure.
    if (!data::DM_NEW || !data::DM_NEW->isConnected()) {
        // Why (the data module has already written it to the log), then the path.
        QString texto = QStringLiteral("Não foi possível conectar no Banco!, VERIFIQUE!\r\r");
        const QString motivo = data::DM_NEW ? data::DM_NEW->motivoFalhaConexao() : QString();
        if (!motivo.isEmpty())
            texto += QString(motivo).replace(QLatin1Char('\n'), QStringLiteral("\r")) + QStringLiteral("\r\r");
        ui::messageDlg(texto + c.vCaminhoBanco, ui::MsgDlgType::Error, ui::MsgDlgBtn::OK);
        F.startupAborted_ = true;
        if (shellHooks().exitNow)
            shellHooks().exitNow(1);
        return;
    }

    // The database password in a settings file others can read: said in the log (and on the
    // configuration tab).
    if (const QString aviso = avisoPermissaoZukIni(); !aviso.isEmpty())
        data::appendLog(data::logLine(QStringLiteral("INI"), aviso, QDateTime::currentDateTime()));

    // 2-5.
    if (!c.vParametro2.isEmpty())
        F.EditSenhaEntrada->setText(c.vParametro2);
    c.vVersao = versaoTexto();
    F.Status(QStringLiteral("Aguarde, carregando configurações..."));
    F.AbrirConfiguracao();

    // 6. Any value but "NAO" (or a missing row) switches the clock check off.
    const QString sincronizar = conftela(QStringLiteral("ZUK_DEST_SINCDT"));
    if (sincronizar == QLatin1String("NAO") || sincronizar.isEmpty())
        F.Sincronizar_Data_Hora();

    // 7-12.
    if (conftela(QStringLiteral("CUPOM_DESCONTO")) == QLatin1String("SIM")) {
        F.LBCupomDesc->show();
        F.EDCupomDesc->show();
    }
    c.vTentativasConexao = 1;
    F.PageControl->setEnabled(false);
    F.LBMSN_Senha->clear();
    if (conftela(QStringLiteral("HB_MEN_LELE")) == QLatin1String("SIM"))
        F.Label21->hide();
    F.setOperatorCaption();
    sale::session().vDescLiberado = QStringLiteral("N");

    // 13-14. The password panel waits for the login.
    if (c.vModeloZuk != QLatin1String("PDV"))
        F.PanelSenha->move(405, 260);
    F.PanelSenha->show();
    F.PanelSenha->raise();
    F.EditSenhaEntrada->setFocus();
    QCoreApplication::processEvents();
    F.Status(QString());

    // 15-16.
    c.vIPMaquina = data::TDM_NEW::retornaIP();
    c.vNomeMaquina = data::TDM_NEW::GetComputer_Name();
    if (data::TBEmpresa())
        v.vCNPJ = data::empresaText(QStringLiteral("Cpf_Cgc"));

    // The product search tab's index is read in the background while the operator logs in.
    if (c.vModeloZuk == QLatin1String("PEDIDO"))
        F.pesqProd->prepararIndice();
}

} // namespace app
