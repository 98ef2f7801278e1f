// The password panel's rules and the till-day checks, on a private demo database and CONTROLE.INI.
#include "app/Login.h"
#include "data/DataFixture.h"
#include "data/LoginControle.h"
#include "data/MainWindowVars.h"
#include "data/SupervisorPassword.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/DialogScript.h"
#include "printing/USupri_Sang.h"
#include "sale/SaleSession.h"

namespace
{

class LoginTest : public DataFixture
{
protected:
    const QDateTime agora{QDate(2026, 3, 10), QTime(9, 30, 0)};
    int caixasAbertos = 0;
    app::Login login;

    void SetUp() override
    {
        DataFixture::SetUp();
        data::mw().reset();
        printing::caixa() = {};
        os::Clock::setFixed(agora);
        connect();
        ASSERT_TRUE(dm->isConnected());
        data::mw().vCNPJ = QStringLiteral("12345678000199");
        data::ctx().vModeloZuk = QStringLiteral("PEDIDO");
        ASSERT_TRUE(data::gravarSenhaSupervisor(QStringLiteral("Sup3r")));
        login.abrirCaixa = [this] { ++caixasAbertos; };
    }
    void TearDown() override
    {
        data::mw().reset();
        DataFixture::TearDown();
    }

    void setSwitch(const char *sigla, const char *status)
    {
        db().execCommitted(QStringLiteral("delete from CONFTELA where SIGLA = :S"), {{"S", sigla}});
        db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"),
                           {{"S", sigla}, {"V", status}});
    }
    ini::IniFile controle() { return ini::IniFile(os::controleIni()); }
    QString secaoFunc(const char *cod) { return data::secaoCaixaFunc(data::mw().vCNPJ, QString::fromLatin1(cod)); }
};

TEST_F(LoginTest, FirstLoginTable)
{
    // A second login row sharing JOAO's password: the lowest operator code logs in.
    db().execCommitted(QStringLiteral("insert into CONSPW (SENHA, USUARIO, CODFUNC, NOMEFUNC, HB_PC_ZUK) "
                                      "values ('5678', 'ZECA', 7, 'ZECA', 'True')"));
    using R = app::Login::Resultado;
    struct Case {
        const char *senha;
        R resultado;
        const char *codFunc;
        const char *nome;
        const char *caixaTexto; // box shown, empty: none
    } cases[] = {
        {"", R::SenhaVazia, "", "", "Preencha o campo com sua senha!"},
        {"0000", R::NaoEncontrado, "", "", "Nenhum vendedor encontrado com esta senha!"},
        {"9999", R::NaoEncontrado, "", "", "Nenhum vendedor encontrado com esta senha!"},
        {"1234 ", R::NaoEncontrado, "", "", "Nenhum vendedor encontrado com esta senha!"},
        {"sup3r", R::NaoEncontrado, "", "", "Nenhum vendedor encontrado com esta senha!"},
        {"1234", R::Logado, "1", "ANA", ""},
        {"5678", R::Logado, "3", "JOAO", ""},
        {"Sup3r", R::Supervisor, "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.senha);
        data::ctx().vCodFunc.clear();
        data::ctx().vNomeFunc.clear();
        data::ctx().vSenhaAbertura.clear();
        ui::DialogScript script;
        if (*c.caixaTexto)
            script.answer(ui::mrOk);
        const auto s = login.EditSenhaEntradaEnter(QString::fromUtf8(c.senha), QStringLiteral("Senha entrada"));
        EXPECT_EQ(s.resultado, c.resultado);
        EXPECT_EQ(data::ctx().vCodFunc, QString::fromLatin1(c.codFunc));
        EXPECT_EQ(data::ctx().vNomeFunc, QString::fromLatin1(c.nome));
        EXPECT_EQ(script.records().empty() ? QString() : script.last().spec.text, QString::fromUtf8(c.caixaTexto));
        EXPECT_FALSE(script.hasUnexpected());
        const bool entrou = c.resultado == R::Logado || c.resultado == R::Supervisor;
        EXPECT_EQ(data::ctx().vSenhaAbertura.isEmpty(), !entrou);
        if (c.resultado == R::Logado) {
            EXPECT_EQ(data::ctx().vCodVendedor, data::ctx().vCodFunc);
            EXPECT_EQ(sale::session().vAguardandoLogin, QStringLiteral("N"));
        }
    }
}

TEST_F(LoginTest, ReentryKeepsTheOperator)
{
    setSwitch("ZUK_SUPERMEC", "SIM");
    using R = app::Login::Resultado;
    ui::DialogScript script;
    ASSERT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("1234"), {}).resultado, R::Logado);

    // Another operator's password and a wrong one leave ANA logged in.
    for (const char *outra : {"4321", "0000", ""}) {
        SCOPED_TRACE(outra);
        script.answer(ui::mrOk);
        EXPECT_EQ(login.EditSenhaEntradaEnter(QString::fromLatin1(outra), {}).resultado, R::ReentradaErrada);
        EXPECT_EQ(script.last().spec.text, QStringLiteral("Senha não confere com a senha inicial. Tente novamente!"));
        EXPECT_EQ(data::ctx().vCodFunc, QStringLiteral("1"));
        EXPECT_EQ(data::ctx().vNomeFunc, QStringLiteral("ANA"));
        EXPECT_EQ(data::mw().vCodFuncLogin, QStringLiteral("1"));
        EXPECT_EQ(data::ctx().vSenhaAbertura, QStringLiteral("1234"));
    }

    sale::session().vModoSenha = QStringLiteral("CANCELAR_ZUK");
    data::ctx().vNumZuk = 55;
    script.answer(ui::mrNo);
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("1234"), {}).resultado, R::CancelarZukNao);
    EXPECT_EQ(data::ctx().vNumZuk, 55);
    script.answer(ui::mrYes);
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("1234"), {}).resultado, R::CancelarZuk);
    EXPECT_EQ(script.last().spec.text, QStringLiteral("Cancelar a ZUK ?"));
    EXPECT_EQ(data::ctx().vNumZuk, 0);
    sale::session().vModoSenha = QStringLiteral("SAIR_ZUK");
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("1234"), {}).resultado, R::SairZuk);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(LoginTest, ControleIniSeedsAndTillOpening)
{
    setSwitch("ZUK_SUPERMEC", "SIM");
    ui::DialogScript script;
    ASSERT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("1234"), {}).resultado, app::Login::Resultado::Logado);
    EXPECT_EQ(controle().readString(secaoFunc("1"), u"DATA_FECHAMENTO"), QStringLiteral("11/11/1111"));
    EXPECT_FALSE(controle().valueExists(secaoFunc("1"), u"DATA_ABERTURA"));

    // Leaving the box: a new operator's date is seeded and the till dialog opens in mode "AB".
    EXPECT_TRUE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    EXPECT_EQ(controle().readString(secaoFunc("1"), u"DATA_ABERTURA"), QStringLiteral("11/11/1111"));
    EXPECT_EQ(printing::caixa().vDataAbertura, QStringLiteral("11/11/1111"));
    EXPECT_EQ(data::ctx().vModoSupri_Sang, QStringLiteral("AB"));
    EXPECT_EQ(caixasAbertos, 1);

    // Not for the supervisor, not for an empty box, not once the till is open today.
    EXPECT_FALSE(login.EditSenhaEntradaExit(QStringLiteral("Sup3r")));
    EXPECT_FALSE(login.EditSenhaEntradaExit(QString()));
    ASSERT_TRUE(controle().writeString(secaoFunc("1"), u"DATA_ABERTURA", u"10/03/2026"));
    EXPECT_FALSE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    ASSERT_TRUE(controle().writeString(secaoFunc("1"), u"DATA_ABERTURA", u"09/03/2026"));
    setSwitch("CAIXA_POR_FUNC", "SIM");
    EXPECT_FALSE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    setSwitch("CAIXA_POR_FUNC", "NAO");
    EXPECT_TRUE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    EXPECT_EQ(caixasAbertos, 2);

    // "PEDIDO" without the supermarket switch: no till check at all.
    setSwitch("ZUK_SUPERMEC", "NAO");
    EXPECT_FALSE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    data::ctx().vModeloZuk = QStringLiteral("PDV");
    EXPECT_TRUE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(LoginTest, TillOpenedTodayIsNotOfferedAgainWhenItsDateWasNotWritten)
{
    setSwitch("ZUK_SUPERMEC", "SIM");
    db().execCommitted(QStringLiteral("delete from SUPRI_SANG"));
    ui::DialogScript script;
    ASSERT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("1234"), {}).resultado, app::Login::Resultado::Logado);
    // Yesterday's opening and another operator's opening of today do not count.
    db().execCommitted(QStringLiteral("insert into SUPRI_SANG (ID, DATA, HORA, CODFUNC, CODCAIXA, TIPO_SUPRI_SANG, "
                                      "VALOR, HISTORICO) values (1, '2026-03-09', '08:00:00', 1, 4, 'SUPRIMENTO', "
                                      "100, 'ABERTURA DE CAIXA')"));
    db().execCommitted(QStringLiteral("insert into SUPRI_SANG (ID, DATA, HORA, CODFUNC, CODCAIXA, TIPO_SUPRI_SANG, "
                                      "VALOR, HISTORICO) values (2, '2026-03-10', '08:00:00', 3, 4, 'SUPRIMENTO', "
                                      "100, 'ABERTURA DE CAIXA')"));
    EXPECT_TRUE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    EXPECT_EQ(caixasAbertos, 1);

    // Today's opening row of this operator is on record, CONTROLE.INI still holds the seed: no second opening.
    db().execCommitted(QStringLiteral("insert into SUPRI_SANG (ID, DATA, HORA, CODFUNC, CODCAIXA, TIPO_SUPRI_SANG, "
                                      "VALOR, HISTORICO) values (3, '2026-03-10', '08:05:00', 1, 4, 'SUPRIMENTO', "
                                      "100, 'ABERTURA DE CAIXA')"));
    ASSERT_EQ(controle().readString(secaoFunc("1"), u"DATA_ABERTURA"), QStringLiteral("11/11/1111"));
    EXPECT_FALSE(login.EditSenhaEntradaExit(QStringLiteral("1234")));
    EXPECT_EQ(caixasAbertos, 1);
    EXPECT_EQ(controle().readString(secaoFunc("1"), u"DATA_ABERTURA"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(printing::caixa().vDataAbertura, QStringLiteral("10/03/2026"));
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(LoginTest, TillClosedTodayBlocks)
{
    data::ctx().vModeloZuk = QStringLiteral("PDV");
    ASSERT_TRUE(controle().writeString(secaoFunc("1"), u"DATA_FECHAMENTO", u"10/03/2026"));
    ASSERT_TRUE(controle().writeString(data::secaoCaixa(data::mw().vCNPJ), u"NCAIXA", u"4"));
    ui::DialogScript script;
    script.answer(ui::mrOk);
    const auto s = login.EditSenhaEntradaEnter(QStringLiteral("1234"), {});
    EXPECT_EQ(s.resultado, app::Login::Resultado::CaixaFechado);
    EXPECT_EQ(s.headerText, QStringLiteral("CAIXA FECHADO FUNC: 1-ANA"));
    EXPECT_EQ(s.nCaixa, QStringLiteral("4"));
    EXPECT_EQ(script.last().spec.text, QStringLiteral("CAIXA FECHADO FUNC: 1-ANA"));
    EXPECT_TRUE(data::ctx().vSenhaAbertura.isEmpty()) << "nobody logged in";

    // Another operator of the same workstation is not blocked; yesterday's closing blocks nobody.
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("4321"), {}).resultado, app::Login::Resultado::Logado);
    data::ctx().vCodFunc = QStringLiteral("1");
    script.answer(ui::mrOk);
    EXPECT_TRUE(app::Login::VerificarFechado());
    EXPECT_EQ(script.last().spec.text, QStringLiteral("CAIXA FECHADO!"));
    ASSERT_TRUE(controle().writeString(secaoFunc("1"), u"DATA_FECHAMENTO", u"09/03/2026"));
    EXPECT_FALSE(app::Login::VerificarFechado());
    data::ctx().vCodFunc = QStringLiteral("3");
    EXPECT_FALSE(app::Login::VerificarFechado());
    EXPECT_EQ(controle().readString(secaoFunc("3"), u"DATA_FECHAMENTO"), QStringLiteral("11/11/1111"));
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(LoginTest, ProfitabilityPassword)
{
    using R = app::Login::Resultado;
    ui::DialogScript script;
    const QString legenda = QStringLiteral(" Apuração Custo ");
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("  "), legenda).resultado, R::LucratividadeVazia);
    script.answer(ui::mrOk);
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral(" 9999 "), legenda).resultado, R::LucratividadeErrada);
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("9999"), legenda).resultado, R::LucratividadeOk);
    script.answer(ui::mrOk);
    EXPECT_EQ(login.EditSenhaEntradaEnter(QStringLiteral("1234"), legenda).resultado, R::LucratividadeErrada);
    EXPECT_EQ(script.last().spec.text,
              QStringLiteral("Senha de acesso a lucratividade não Confere, verifique com o gerente!"));
    EXPECT_TRUE(data::ctx().vSenhaAbertura.isEmpty());
}

TEST(InputBoxPass, CancelledReturnsTheDefault)
{
    ui::DialogScript script;
    script.cancelInput().answerInput(QStringLiteral("abc"));
    EXPECT_EQ(app::InputBoxPass(QStringLiteral("Senha"), QStringLiteral("Digite"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_EQ(app::InputBoxPass(QStringLiteral("Senha"), QStringLiteral("Digite"), QStringLiteral("x")),
              QStringLiteral("abc"));
}

} // namespace
