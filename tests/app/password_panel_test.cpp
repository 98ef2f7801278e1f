// The password panel of the main window, driven with keys as the operator uses it, on the demo database.
#include "AppFixture.h"
#include "app/PasswordPanel.h"
#include "data/LoginControle.h"
#include "data/SupervisorPassword.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using data::ctx;
using data::mw;

namespace
{

class PasswordPanelTest : public AppFixture
{
protected:
    int caixasAbertos = 0;

    app::TFormPrincipal &startWindow()
    {
        app::TFormPrincipal &F = start();
        F.Senha->login.abrirCaixa = [this] { ++caixasAbertos; };
        return F;
    }

    // The operator types a password into the box and presses Enter.
    void type(app::TFormPrincipal &F, const QString &senha)
    {
        F.EditSenhaEntrada->setText(senha);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(F.EditSenhaEntrada, &enter);
    }

    QStringList boxTexts() const
    {
        QStringList r;
        for (const auto &b : boxes())
            r << b.spec.text;
        return r;
    }
};

TEST_F(PasswordPanelTest, AnaLogsInAndTheSaleScreenOpens)
{
    app::TFormPrincipal &F = startWindow();
    ASSERT_FALSE(F.PanelSenha->isHidden());
    ASSERT_FALSE(F.PageControl->isEnabled());

    type(F, QStringLiteral("1234"));

    EXPECT_EQ(ctx().vCodFunc, QStringLiteral("1"));
    EXPECT_EQ(ctx().vNomeFunc, QStringLiteral("ANA"));
    EXPECT_EQ(ctx().vCodVendedor, QStringLiteral("1"));
    EXPECT_EQ(ctx().vSenhaAbertura, QStringLiteral("1234"));
    EXPECT_EQ(sale::session().vAguardandoLogin, QStringLiteral("N"));
    EXPECT_TRUE(F.PanelSenha->isHidden());
    EXPECT_TRUE(F.EditSenhaEntrada->text().isEmpty()) << "the password is not kept in the box";
    EXPECT_TRUE(F.PageControl->isEnabled());
    EXPECT_TRUE(F.StringGridItem->isEnabled());
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_TRUE(F.isTabShown(F.TabSheetItens));
    for (QWidget *p :
         {F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto, F.TSConfig, F.TSPDV})
        EXPECT_FALSE(F.isTabShown(p)) << p->objectName().toStdString();
    EXPECT_EQ(F.windowTitle(), QStringLiteral("ZUK - ZUK - ") + ctx().vVersao + QStringLiteral("    F: 1-ANA"));
    EXPECT_EQ(F.LabelNomeEmpresa->text(), QStringLiteral("LOJA MODELO"));
    EXPECT_TRUE(F.Label144->isHidden()) << "ANA has no right to see cost prices";
    ASSERT_FALSE(capsLock.empty());
    EXPECT_EQ(capsLock.back(), true);
    EXPECT_EQ(caixasAbertos, 0) << "no till check in the PEDIDO model without the supermarket set-up";
    EXPECT_TRUE(boxes().empty());

    const QString dir = qEnvironmentVariable("TROB_BUILD_DIR", QDir::tempPath());
    EXPECT_TRUE(F.grab().save(dir + QStringLiteral("/zuk_after_login.png")));
}

TEST_F(PasswordPanelTest, AfterLoginTheFocusIsWhereTheFirstItemIsTyped)
{
    struct Caso {
        const char *layoutZuk; // EMPRESA.LAYOUT_ZUK
        const char *foco;      // object name of the focused widget
    };
    const Caso casos[] = {{"NAVEG. ITENS", "StringGridItem"}, {"CABECALHO", "EdDesc"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.layoutZuk);
        freshProcess();
        exec(QStringLiteral("update EMPRESA set LAYOUT_ZUK = :L"), {{"L", QString::fromLatin1(c.layoutZuk)}});
        app::TFormPrincipal &F = startWindow();
        F.show();
        QApplication::setActiveWindow(&F);
        type(F, QStringLiteral("1234"));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(PasswordPanelTest, WrongOrEmptyPasswordKeepsThePanelUp)
{
    app::TFormPrincipal &F = startWindow();
    script->answer(ui::mrOk).answer(ui::mrOk);
    type(F, QString());
    type(F, QStringLiteral("0000"));
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("Preencha o campo com sua senha!"),
                                       QStringLiteral("Nenhum vendedor encontrado com esta senha!")}));
    EXPECT_FALSE(F.PanelSenha->isHidden());
    EXPECT_FALSE(F.PageControl->isEnabled());
    EXPECT_EQ(F.LBMSN_Senha->text(), QStringLiteral("Senha entrada"));
    EXPECT_TRUE(F.EditSenhaEntrada->text().isEmpty());
    EXPECT_TRUE(ctx().vSenhaAbertura.isEmpty());
    EXPECT_EQ(sale::session().vAguardandoLogin, QStringLiteral("S"));

    // The password given on the command line is in the box and logs in with Enter.
    freshProcess();
    ctx().vParametro2 = QStringLiteral("5678");
    app::TFormPrincipal &G = startWindow();
    EXPECT_EQ(G.EditSenhaEntrada->text(), QStringLiteral("5678"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(G.EditSenhaEntrada, &enter);
    EXPECT_EQ(ctx().vNomeFunc, QStringLiteral("JOAO"));
    EXPECT_TRUE(G.PanelSenha->isHidden());
    EXPECT_FALSE(script->hasUnexpected());
}

TEST_F(PasswordPanelTest, ReentryConfirmsTheCancelWithTheOwnPasswordOnly)
{
    app::TFormPrincipal &F = startWindow();
    type(F, QStringLiteral("1234"));
    F.StringGridItem->setCells(1, 0, QStringLiteral("17"));
    F.LabelTotalGeral->setText(QStringLiteral("35,00"));
    ctx().vNumZuk = 80;

    // The keyboard map asks for the password to cancel the sale; CARLOS's password does not do.
    auto askAgain = [&] {
        sale::session().vModoSenha = QStringLiteral("CANCELAR_ZUK");
        F.PanelSenha->show();
    };
    askAgain();
    script->answer(ui::mrOk);
    type(F, QStringLiteral("4321"));
    EXPECT_EQ(script->last().spec.text, QStringLiteral("Senha não confere com a senha inicial. Tente novamente!"));
    EXPECT_EQ(ctx().vCodFunc, QStringLiteral("1"));
    EXPECT_EQ(ctx().vNomeFunc, QStringLiteral("ANA"));
    EXPECT_TRUE(F.PanelSenha->isHidden());
    EXPECT_TRUE(F.EditSenhaEntrada->text().isEmpty());
    EXPECT_EQ(F.StringGridItem->cells(1, 0), QStringLiteral("17")) << "nothing cancelled";

    // ANA's own password, answered No: the sale stays.
    askAgain();
    script->answer(ui::mrNo);
    type(F, QStringLiteral("1234"));
    EXPECT_EQ(script->last().spec.text, QStringLiteral("Cancelar a ZUK ?"));
    EXPECT_EQ(F.StringGridItem->cells(1, 0), QStringLiteral("17"));
    EXPECT_EQ(ctx().vNumZuk, 80);
    EXPECT_TRUE(F.PanelSenha->isHidden());

    // Yes: the sale on screen is gone, the operator stays logged in.
    askAgain();
    script->answer(ui::mrYes);
    type(F, QStringLiteral("1234"));
    EXPECT_EQ(F.StringGridItem->cells(1, 0), QString());
    EXPECT_EQ(F.StringGridItem->rowCount(), 1);
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("0,00"));
    EXPECT_EQ(F.LabelUltZuk->text(), QStringLiteral("Número ZUK: 0"));
    EXPECT_EQ(ctx().vNumZuk, 0);
    EXPECT_EQ(ctx().vCodFunc, QStringLiteral("1"));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_TRUE(F.PanelSenha->isHidden());
    ASSERT_FALSE(capsLock.empty());
    EXPECT_EQ(capsLock.back(), false);

    // Leaving the program needs the password as well.
    sale::session().vModoSenha = QStringLiteral("SAIR_ZUK");
    F.PanelSenha->show();
    type(F, QStringLiteral("1234"));
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(script->hasUnexpected());
}

TEST_F(PasswordPanelTest, SupervisorOpensTheConfigurationTab)
{
    ASSERT_TRUE(data::gravarSenhaSupervisor(QStringLiteral("Sup3r")));
    app::TFormPrincipal &F = startWindow();
    type(F, QStringLiteral("Sup3r"));
    EXPECT_TRUE(F.isTabShown(F.TSConfig));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSConfig);
    EXPECT_TRUE(F.PageControl->isEnabled());
    EXPECT_FALSE(F.StringGridItem->isEnabled());
    for (QWidget *p :
         {F.TabSheetItens, F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto})
        EXPECT_FALSE(F.isTabShown(p)) << p->objectName().toStdString();
    EXPECT_TRUE(F.PanelSenha->isHidden());
    EXPECT_EQ(sale::session().vAguardandoLogin, QStringLiteral("N"));
    EXPECT_TRUE(ctx().vCodFunc.isEmpty());
    EXPECT_EQ(caixasAbertos, 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PasswordPanelTest, SupermarketLoginOpensTheTillOnce)
{
    exec(QStringLiteral("delete from CONFTELA where SIGLA = 'ZUK_SUPERMEC'"));
    exec(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values ('ZUK_SUPERMEC', 'SIM')"));
    app::TFormPrincipal &F = startWindow();
    ini::IniFile(os::controleIni()).writeString(data::secaoCaixa(data::mw().vCNPJ), u"NCAIXA", u"5");
    type(F, QStringLiteral("1234"));
    EXPECT_EQ(ctx().vNomeFunc, QStringLiteral("ANA"));
    EXPECT_EQ(F.LBUsuario->text(), QStringLiteral("ANA"));
    EXPECT_EQ(F.lbNCaixa->text(), QStringLiteral("5"));
    EXPECT_EQ(caixasAbertos, 1) << "the till dialog opens once, in mode AB";
    EXPECT_EQ(ctx().vModoSupri_Sang, QStringLiteral("AB"));

    // A till closed today blocks the next operator at this workstation.
    freshProcess();
    app::TFormPrincipal &G = startWindow();
    ini::IniFile(os::controleIni())
        .writeString(data::secaoCaixaFunc(data::mw().vCNPJ, QStringLiteral("3")), u"DATA_FECHAMENTO", u"10/03/2026");
    script->answer(ui::mrOk);
    type(G, QStringLiteral("5678"));
    EXPECT_EQ(script->last().spec.text, QStringLiteral("CAIXA FECHADO FUNC: 3-JOAO"));
    EXPECT_EQ(G.LabelNomeEmpresa->text(), QStringLiteral("CAIXA FECHADO FUNC: 3-JOAO"));
    EXPECT_FALSE(G.StringGridItem->isEnabled());
    EXPECT_FALSE(G.PanelSenha->isHidden());
    EXPECT_FALSE(G.PageControl->isEnabled());
    EXPECT_TRUE(ctx().vSenhaAbertura.isEmpty());
    EXPECT_EQ(caixasAbertos, 1);
    EXPECT_FALSE(script->hasUnexpected());
}

} // namespace
