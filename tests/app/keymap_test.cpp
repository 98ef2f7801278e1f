// The keyboard command map: which command each key runs by screen model, switch and screen (a table), and
// the commands themselves driven with real key events on the main window over the demo database.
#include "AppFixture.h"
#include "app/CheckoutBinding.h"
#include "app/KeyCommands.h"
#include "app/KeyMap.h"
#include "app/PasswordPanel.h"
#include "app/PesqProdPDV.h"
#include "app/TFRBalanca.h"
#include "data/ConfiguredPrograms.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/StringGrid.h"
#include "printing/TFrSupri_Sang.h"
#include "sale/Checkout.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/qtestspontaneevent.h>

using app::Comando;

namespace
{

struct Caso {
    const char *nome;
    int tecla;
    Qt::KeyboardModifiers mods;
    const char *modelo;
    std::map<QString, QString> chaves;
    std::vector<Comando> esperado;
    bool caixaFechado = false;
    const char *nItens = "0";
    const char *habilComanda = "";
    bool itensNaFrente = true;
    bool senhaVisivel = false;
    bool semLogin = false;
};

constexpr int F(int n)
{
    return 111 + n;
}
const Qt::KeyboardModifiers Nada = Qt::NoModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

TEST(KeyMap, EachKeyRunsItsCommandByModelSwitchAndScreen)
{
    const Caso casos[] = {
        {"Ctrl+F with the till closed", 'F', Ctrl, "PEDIDO", {}, {Comando::Faltas}, true},
        {"F1 with the till closed", F(1), Nada, "PEDIDO", {}, {}, true},
        {"Ctrl+G with the till closed", 'G', Ctrl, "PDV", {}, {}, true},
        {"Alt+F4", F(4), Alt, "PEDIDO", {}, {Comando::Engolir}},
        {"Alt+B", 'B', Alt, "PDV", {}, {Comando::BuscarPeso}},
        {"Ctrl+G", 'G', Ctrl, "PEDIDO", {}, {Comando::PerguntarGaveta}},
        {"Ctrl+keypad 7", 103, Ctrl, "PEDIDO", {}, {Comando::PerguntarGaveta}},
        {"G alone", 'G', Nada, "PEDIDO", {}, {}},
        {"Esc", 27, Nada, "PDV", {}, {Comando::Esc}},
        {"F1 with items", F(1), Nada, "PEDIDO", {}, {Comando::ZukAbertaAviso}, false, "2"},
        {"F1 without items", F(1), Nada, "PEDIDO", {}, {Comando::Menu}},
        {"F2 HB_MEN_LELE NAO", F(2), Nada, "PEDIDO", {{"HB_MEN_LELE", "NAO"}}, {Comando::SituacaoCliente}},
        {"F2 HB_MEN_LELE missing", F(2), Nada, "PEDIDO", {}, {}},
        {"F2 PDV, HB_MEN_LELE SIM", F(2), Nada, "PDV", {{"HB_MEN_LELE", "SIM"}}, {Comando::Gaveta}},
        {"F2 PDV, HB_MEN_LELE NAO",
         F(2),
         Nada,
         "PDV",
         {{"HB_MEN_LELE", "NAO"}},
         {Comando::SituacaoCliente, Comando::Gaveta}},
        {"F3 supermarket, drawer switch",
         F(3),
         Nada,
         "PEDIDO",
         {{"ZUK_SUPERMEC", "SIM"}, {"ABRIR_GAVERA_GUI", "SIM"}},
         {Comando::GavetaMemo}},
        {"F3 supermarket, no drawer switch", F(3), Nada, "PEDIDO", {{"ZUK_SUPERMEC", "SIM"}}, {}},
        {"F3 PEDIDO", F(3), Nada, "PEDIDO", {}, {Comando::Calculadora}},
        {"Shift+F3 PEDIDO", F(3), Qt::ShiftModifier, "PEDIDO", {}, {Comando::Calculadora}},
        {"F3 PDV", F(3), Nada, "PDV", {}, {Comando::PesquisaPDV}},
        {"F4 loyalty card", F(4), Nada, "PEDIDO", {{"THAB_CART_FIDEL", "SIM"}}, {Comando::CartaoFidelidade}},
        {"F4 items in front", F(4), Nada, "PEDIDO", {}, {Comando::SenhaCusto}},
        {"F4 another tab in front", F(4), Nada, "PEDIDO", {}, {}, false, "0", "", false},
        {"F4 PDV", F(4), Nada, "PDV", {}, {Comando::Calculadora}},
        {"F5 DES_AC_ZUK missing", F(5), Nada, "PEDIDO", {}, {Comando::AjusteEstoque}},
        {"F5 DES_AC_ZUK SIM", F(5), Nada, "PEDIDO", {{"DES_AC_ZUK", "SIM"}}, {}},
        {"F6 PEDIDO", F(6), Nada, "PEDIDO", {}, {Comando::ZukAberto}},
        {"F6 PDV", F(6), Nada, "PDV", {}, {Comando::RemoverLinhaPDV}},
        {"F7 tickets", F(7), Nada, "PEDIDO", {}, {Comando::PesagemGrade}, false, "0", "SIM"},
        {"F7 PEDIDO", F(7), Nada, "PEDIDO", {}, {Comando::PesquisaProduto}},
        {"F7 PEDIDO, another tab", F(7), Nada, "PEDIDO", {}, {}, false, "0", "", false},
        {"F7 PDV", F(7), Nada, "PDV", {}, {Comando::CancelarVendaPDV}},
        {"F8", F(8), Nada, "PDV", {}, {Comando::Sair}},
        {"F9 serials", F(9), Nada, "PEDIDO", {{"NSERIE_PRODUTO", "SIM"}}, {Comando::NumeroSerie}, false, "0", "SIM"},
        {"F9 tickets", F(9), Nada, "PEDIDO", {}, {Comando::Comandas}, false, "0", "SIM"},
        {"F9 neither", F(9), Nada, "PEDIDO", {}, {}},
        {"F10 PEDIDO", F(10), Nada, "PEDIDO", {}, {Comando::Reimprimir}},
        {"F10 PDV", F(10), Nada, "PDV", {}, {Comando::FecharComCliente}},
        {"F11 PEDIDO", F(11), Nada, "PEDIDO", {}, {}},
        {"F11 PEDIDO, HAB_F11_ZUK", F(11), Nada, "PEDIDO", {{"HAB_F11_ZUK", "SIM"}}, {Comando::ConsumidorFinal}},
        {"F11 supermarket", F(11), Nada, "PEDIDO", {{"ZUK_SUPERMEC", "SIM"}}, {Comando::ConsumidorFinal}},
        {"F11 PDV", F(11), Nada, "PDV", {}, {Comando::ConsumidorFinal}},
        {"F11 PDV, password panel up", F(11), Nada, "PDV", {}, {}, false, "0", "", true, true},
        {"F12", F(12), Nada, "PDV", {}, {Comando::TipoVenda}},
        // Before a login only leaving the program runs.
        {"F8 before login", F(8), Nada, "PEDIDO", {}, {Comando::Sair}, false, "0", "", true, false, true},
        {"Esc before login", 27, Nada, "PDV", {}, {Comando::Esc}, false, "0", "", true, false, true},
        {"Alt+F4 before login", F(4), Alt, "PEDIDO", {}, {Comando::Engolir}, false, "0", "", true, false, true},
        {"Ctrl+G before login", 'G', Ctrl, "PEDIDO", {}, {}, false, "0", "", true, false, true},
        {"Ctrl+F before login", 'F', Ctrl, "PEDIDO", {}, {}, false, "0", "", true, false, true},
        {"F2 before login", F(2), Nada, "PDV", {{"HB_MEN_LELE", "NAO"}}, {}, false, "0", "", true, false, true},
        {"F4 before login", F(4), Nada, "PEDIDO", {}, {}, false, "0", "", true, false, true},
        {"F5 before login", F(5), Nada, "PEDIDO", {}, {}, false, "0", "", true, false, true},
        {"F6 before login", F(6), Nada, "PEDIDO", {}, {}, false, "0", "", true, false, true},
        {"F7 before login", F(7), Nada, "PEDIDO", {}, {}, false, "0", "", true, false, true},
        {"F10 before login", F(10), Nada, "PEDIDO", {}, {}, false, "0", "", true, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        app::EstadoTeclado e;
        e.modelo = QString::fromLatin1(c.modelo);
        e.caixaFechado = c.caixaFechado;
        e.textoNItens = QString::fromLatin1(c.nItens);
        e.vHabilComanda = QString::fromLatin1(c.habilComanda);
        e.itensNaFrente = c.itensNaFrente;
        e.senhaVisivel = c.senhaVisivel;
        e.semLogin = c.semLogin;
        e.chave = [&c](const QString &sigla) {
            const auto it = c.chaves.find(sigla);
            return it == c.chaves.end() ? QString() : it->second;
        };
        EXPECT_EQ(app::decidirTecla(c.tecla, c.mods, e), c.esperado);
    }
}

// A program of the shop that only writes down how it was started: its name and each argument, one line a
// start, in `log`.
QString gravador(const QString &pasta, const QString &nome, const QString &log)
{
    const QString caminho = pasta + QLatin1Char('/') + nome;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(
        QStringLiteral("#!/bin/sh\n{ printf '%s' '%1'; for a in \"$@\"; do printf '|%s' \"$a\"; done; printf '\\n'; } "
                       ">> '%2'\n")
            .arg(nome, log)
            .toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return caminho;
}

QStringList gravados(const QString &log)
{
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits for `n` starts, then a moment more so that a start too many shows.
QStringList esperarGravados(const QString &log, int n)
{
    (void)QTest::qWaitFor([&] { return gravados(log).size() >= n; }, 5000); // the caller checks the list
    QTest::qWait(300);
    return gravados(log);
}

class KeyMapWindow : public AppFixture
{
protected:
    std::vector<QString> chamados;
    std::vector<QStringList> programas;
    std::vector<int> removidos;

    app::TFormPrincipal &logado(const char *modelo = "PEDIDO")
    {
        app::TFormPrincipal &F = start();
        F.show();
        QApplication::setActiveWindow(&F);
        F.EditSenhaEntrada->setText(QStringLiteral("1234"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(F.EditSenhaEntrada, &enter);
        data::ctx().vModeloZuk = QString::fromLatin1(modelo);
        auto &g = F.teclas->ganchos;
        g.zukAberto = [this] { chamados.push_back(QStringLiteral("zukAberto")); };
        g.avancar = [this] { chamados.push_back(QStringLiteral("avancar")); };
        g.fecharComCliente = [this] { chamados.push_back(QStringLiteral("fecharComCliente")); };
        g.removerLinhaPDV = [this](int item) { removidos.push_back(item); };
        g.ajusteEstoque = [this](const QStringList &args) {
            programas.push_back(args);
            return QString();
        };
        g.calculadora = [this] {
            chamados.push_back(QStringLiteral("calculadora"));
            return QString();
        };
        script = std::make_unique<ui::DialogScript>(); // the login's boxes are not this test's
        return F;
    }
    // Press and release on the focused widget, as the window system delivers them (with no window active,
    // to the widget the window gives the keyboard to).
    static QWidget *focado(app::TFormPrincipal &F)
    {
        if (QApplication::focusWidget())
            return QApplication::focusWidget();
        return F.focusWidget() ? F.focusWidget() : &F;
    }
    static void tecla(app::TFormPrincipal &F, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *w = focado(F);
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(w, &press);
        QWidget *now = focado(F);
        QKeyEvent release(QEvent::KeyRelease, k, m);
        QApplication::sendEvent(now, &release);
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &b : boxes())
            t << b.spec.text;
        return t;
    }
};

TEST_F(KeyMapWindow, EscBeforeAnyLoginEndsTheProgram)
{
    app::TFormPrincipal &F = start();
    F.show();
    ASSERT_EQ(sale::session().vAguardandoLogin, QStringLiteral("S"));
    tecla(F, Qt::Key_Escape);
    EXPECT_TRUE(F.isHidden());
}

TEST_F(KeyMapWindow, CommandsOfThePedidoModel)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'DES_AC_ZUK'"));
    app::TFormPrincipal &F = logado();
    ASSERT_TRUE(F.PanelSenha->isHidden());

    // Programs get their exact argument list; the calculator is the desktop's.
    tecla(F, Qt::Key_F5);
    ASSERT_EQ(programas.size(), 1u);
    EXPECT_EQ(programas[0], QStringList{data::ctx().vCaminhoBanco});
    tecla(F, Qt::Key_F3);
    tecla(F, Qt::Key_F6);
    EXPECT_EQ(chamados, (std::vector<QString>{QStringLiteral("calculadora"), QStringLiteral("zukAberto")}));
    // In the closing, F6 keeps the closing and only puts the keyboard in the customer field.
    F.setTabShown(F.TabSheetFecha, true);
    F.PageControl->setCurrentWidget(F.TabSheetFecha);
    F.EditObs1->setFocus();
    tecla(F, Qt::Key_F6);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(QApplication::focusWidget(), F.EditCliNome);
    EXPECT_EQ(chamados.size(), 2u);
    F.setTabShown(F.TabSheetItens, true);
    F.PageControl->setCurrentWidget(F.TabSheetItens);
    F.setTabShown(F.TabSheetFecha, false);

    // Alt+F4 is swallowed; Ctrl+G asks before opening the drawer.
    tecla(F, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(F.isHidden());
    script->answer(ui::mrNo);
    tecla(F, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma abertura da gaveta?")});

    // Nothing recorded at this station yet: the reprint says so instead of failing quietly.
    script->answer(ui::mrOk).answer(ui::mrOk);
    tecla(F, Qt::Key_F10);
    EXPECT_TRUE(textos().last().startsWith(QStringLiteral("Não há documento para reimprimir")))
        << textos().last().toStdString();
    ini::IniFile(os::confIni()).writeString(u"ZUK", u"NZUK", u"abc");
    tecla(F, Qt::Key_F10);
    EXPECT_TRUE(textos().last().startsWith(QStringLiteral("Não há documento para reimprimir")));

    // The sale type only at the start of a sale.
    F.LabelNItens->setText(QStringLiteral("2"));
    script->answer(ui::mrYes).answer(ui::mrYes);
    tecla(F, Qt::Key_F12);
    EXPECT_EQ(textos().last(), QStringLiteral("ZUK aberta"));
    tecla(F, Qt::Key_F1);
    EXPECT_EQ(textos().last(), QStringLiteral("ZUK aberta"));

    // F8 answered No leaves everything as it was.
    script->answer(ui::mrNo);
    tecla(F, Qt::Key_F8);
    EXPECT_FALSE(F.isHidden());
    EXPECT_TRUE(F.PageControl->isEnabled());
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(KeyMapWindow, CheckoutLinesAreRemovedOnlyWithThePasswordAndAnItemThatExists)
{
    exec(QStringLiteral("update PWSUPER set ExcluirNota = '77'"));
    app::TFormPrincipal &F = logado("PDV");
    sale::session().vContadorItens = 2;

    // Cancel in the password dialog aborts the command.
    script->cancelInput();
    tecla(F, Qt::Key_F6);
    EXPECT_EQ(textos().size(), 1u);
    // A wrong password is said and nothing happens.
    script->answerInput(QStringLiteral("12"));
    script->answer(ui::mrOk);
    tecla(F, Qt::Key_F6);
    EXPECT_EQ(textos().last(), QStringLiteral("Senha não Confere. Verifique!"));
    // An item that is not a number, or not a line of the sale, is refused with a message.
    for (const char *item : {"x", "0", "3"}) {
        SCOPED_TRACE(item);
        script->answerInput(QStringLiteral("77"));
        script->answerInput(QString::fromLatin1(item));
        script->answer(ui::mrOk);
        tecla(F, Qt::Key_F6);
        EXPECT_TRUE(textos().last().contains(QStringLiteral("não existe nesta venda")))
            << textos().last().toStdString();
    }
    EXPECT_TRUE(removidos.empty());
    // The password is compared as typed: blanks around it make it another password.
    script->answerInput(QStringLiteral(" 77 "));
    script->answer(ui::mrOk);
    tecla(F, Qt::Key_F6);
    EXPECT_EQ(textos().last(), QStringLiteral("Senha não Confere. Verifique!"));
    EXPECT_TRUE(removidos.empty());
    script->answerInput(QStringLiteral("77"));
    script->answerInput(QStringLiteral("2"));
    tecla(F, Qt::Key_F6);
    EXPECT_EQ(removidos, std::vector<int>{2});
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(KeyMapWindow, CheckoutSaleIsCancelledOnlyWithThePassword)
{
    exec(QStringLiteral("update PWSUPER set ExcluirNota = '77'"));
    app::TFormPrincipal &F = logado("PDV");
    auto &s = sale::session();
    for (const char *d : {"FEIJAO", "ARROZ"}) {
        sale::SaleLine l;
        l.descricao = QString::fromLatin1(d);
        s.linhas.add(l);
    }
    F.caixa->mostrarLinhas();
    F.caixa->LabelItensPDV->setText(QStringLiteral("2"));
    F.caixa->LabelProduto->setText(QStringLiteral("ARROZ"));
    s.vContadorItens = 2;

    script->answer(ui::mrYes);
    script->cancelInput();
    tecla(F, Qt::Key_F7);
    EXPECT_EQ(s.vContadorItens, 2);
    EXPECT_EQ(F.SG_PDV->cells(2, 1), QStringLiteral("ARROZ"));

    script->answer(ui::mrYes);
    script->answerInput(QStringLiteral("77"));
    tecla(F, Qt::Key_F7);
    EXPECT_EQ(s.vContadorItens, 0);
    EXPECT_TRUE(s.linhas.empty());
    EXPECT_EQ(F.SG_PDV->rowCount(), 1);
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("0,00"));
    // The checkout's own count and last product go with the lines.
    EXPECT_EQ(F.caixa->LabelItensPDV->text(), QStringLiteral("0"));
    EXPECT_TRUE(F.caixa->LabelProduto->text().isEmpty());
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(KeyMapWindow, ClosingKeysOfTheCheckoutNeedItems)
{
    app::TFormPrincipal &F = logado("PDV");
    auto &s = sale::session();
    script->answer(ui::mrOk).answer(ui::mrOk);
    tecla(F, Qt::Key_F10);
    tecla(F, Qt::Key_F11);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Não exite itens nesta venda ainda!"),
                                     QStringLiteral("Sem itens nesta venda!,  VERIFIQUE")}));
    EXPECT_TRUE(chamados.empty());

    s.vContadorItens = 1;
    s.vTipoVenda = QStringLiteral("Orçamento");
    tecla(F, Qt::Key_F11);
    EXPECT_EQ(chamados, std::vector<QString>{QStringLiteral("avancar")});
    EXPECT_EQ(F.EditCliNome->text(), QStringLiteral("CONSUMIDOR FINAL"));
    EXPECT_EQ(F.EditOperacao->text(), QStringLiteral("O"));
    EXPECT_EQ(F.CODIGO_CLIENTE, QStringLiteral("1"));
    EXPECT_EQ(s.vStatusDocumento, QStringLiteral("ABERTO"));
    tecla(F, Qt::Key_F10);
    EXPECT_EQ(chamados.back(), QStringLiteral("fecharComCliente"));
}

TEST_F(KeyMapWindow, ClosedTillLetsOnlyCtrlFThrough)
{
    app::TFormPrincipal &F = logado();
    int faltas = 0;
    F.teclas->ganchos.faltas = [&faltas] { ++faltas; };
    F.LabelNomeEmpresa->setText(QStringLiteral("CAIXA FECHADO"));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> bloqueadas[] = {
        {Qt::Key_F1, Qt::NoModifier},  {Qt::Key_F3, Qt::NoModifier},     {Qt::Key_F5, Qt::NoModifier},
        {Qt::Key_F6, Qt::NoModifier},  {Qt::Key_F8, Qt::NoModifier},     {Qt::Key_F10, Qt::NoModifier},
        {Qt::Key_F12, Qt::NoModifier}, {Qt::Key_G, Qt::ControlModifier}, {Qt::Key_B, Qt::AltModifier},
    };
    for (const auto &[k, m] : bloqueadas)
        tecla(F, k, m);
    EXPECT_TRUE(boxes().empty()) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(chamados.empty());
    EXPECT_TRUE(programas.empty());
    EXPECT_FALSE(F.isHidden());
    EXPECT_EQ(faltas, 0);
    tecla(F, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(faltas, 1);
}

TEST_F(KeyMapWindow, NothingButLeavingBeforeALogin)
{
    // Before any login the keys open no screen, box or program behind the password panel.
    app::TFormPrincipal &F = start();
    F.show();
    ASSERT_EQ(sale::session().vAguardandoLogin, QStringLiteral("S"));
    QWidget *frente = F.PageControl->currentWidget();
    const QString legenda = F.LBMSN_Senha->text();
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F9,
                      Qt::Key_F10, Qt::Key_F11, Qt::Key_F12})
        tecla(F, k);
    tecla(F, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(boxes().empty()) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(F.PageControl->currentWidget(), frente);
    EXPECT_FALSE(F.isTabShown(F.TSZukAberto));
    EXPECT_FALSE(F.isTabShown(F.TabSheetPesqProd));
    EXPECT_TRUE(F.PanelSenha->isVisible());
    EXPECT_EQ(F.LBMSN_Senha->text(), legenda); // still the login, not the profitability password
    EXPECT_FALSE(F.isHidden());
    // F8 still leaves.
    script->answer(ui::mrYes);
    tecla(F, Qt::Key_F8);
    EXPECT_TRUE(F.isHidden());
}

TEST_F(KeyMapWindow, MenuOnlyWithAnOperator)
{
    // No operator (the supervisor's configuration, for one): F1 opens nothing and asks nothing.
    app::TFormPrincipal &F = logado();
    data::ctx().vCodFunc.clear();
    tecla(F, Qt::Key_F1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(data::ctx().vModoMenu, QStringLiteral("MENU"));
    EXPECT_FALSE(F.isHidden());

    // Logged in: the cashier menu.
    freshProcess();
    app::TFormPrincipal &G = logado();
    QString menu;
    script->onDialog([&menu](QDialog &d) {
        menu = d.objectName();
        d.reject();
    });
    tecla(G, Qt::Key_F1);
    EXPECT_FALSE(menu.isEmpty());
    EXPECT_EQ(data::ctx().vModoMenu, QStringLiteral("MENU"));
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

// F8: where the program ends at once after "Sair da ZUK?" and where the login password has to confirm it.
TEST_F(KeyMapWindow, LeavingByScreenModelAndCompanySetting)
{
    struct Caso {
        const char *nome;
        const char *modeloEmpresa;
        const char *digitarSenha;
    } fecham[] = {
        {"checkout model: the items tab is hidden", "PDV", "SIM"},
        {"order model, no password for leaving", "PEDIDO", "NAO"},
    };
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'")); // no till opening
    for (const Caso &c : fecham) {
        SCOPED_TRACE(c.nome);
        freshProcess();
        exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = :M, DigitarSenhaFuncTVenda = :D"),
             {{"M", QString::fromLatin1(c.modeloEmpresa)}, {"D", QString::fromLatin1(c.digitarSenha)}});
        app::TFormPrincipal &F = logado(c.modeloEmpresa);
        ASSERT_EQ(sale::session().vAguardandoLogin, QStringLiteral("N"));
        script->answer(ui::mrYes);
        tecla(F, Qt::Key_F8);
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Sair da ZUK?")});
        EXPECT_TRUE(F.isHidden());
    }

    // With the password asked, the panel takes it; Esc turns it into the cancel confirmation, and "No" there
    // gives the screen back to the sale.
    freshProcess();
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PEDIDO', DigitarSenhaFuncTVenda = 'SIM'"));
    app::TFormPrincipal &F = logado();
    script->answer(ui::mrYes);
    tecla(F, Qt::Key_F8);
    EXPECT_FALSE(F.isHidden());
    EXPECT_TRUE(F.PanelSenha->isVisible());
    EXPECT_FALSE(F.PageControl->isEnabled());
    EXPECT_EQ(sale::session().vModoSenha, QStringLiteral("SAIR_ZUK"));
    EXPECT_EQ(QApplication::focusWidget(), F.EditSenhaEntrada);
    tecla(F, Qt::Key_Escape);
    EXPECT_EQ(sale::session().vModoSenha, QStringLiteral("CANCELAR_ZUK"));
    script->answer(ui::mrNo);
    F.EditSenhaEntrada->setText(QStringLiteral("1234"));
    tecla(F, Qt::Key_Return);
    EXPECT_EQ(textos().last(), QStringLiteral("Cancelar a ZUK ?"));
    EXPECT_FALSE(F.isHidden());
    EXPECT_FALSE(F.PanelSenha->isVisible());
    EXPECT_TRUE(F.PageControl->isEnabled());
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(KeyMapWindow, OnlyTheProgramClosesItsWindow)
{
    app::TFormPrincipal &F = logado();
    tecla(F, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(F.isHidden());
    // The window manager's Alt+F4 or the title bar's button come from the window system: a spontaneous
    // close event, handed to the window as the platform hands it (sendEvent would make it the program's).
    QCloseEvent deFora;
    QSpontaneKeyEvent::setSpontaneous(&deFora);
    static_cast<QObject &>(F).event(&deFora);
    EXPECT_FALSE(deFora.isAccepted());
    EXPECT_FALSE(F.isHidden());
    EXPECT_TRUE(boxes().empty());
    // The program's own close (F8, the end of the program) goes through.
    EXPECT_TRUE(F.close());
    EXPECT_TRUE(F.isHidden());
}

TEST_F(KeyMapWindow, SaleTypeOnlyAtTheStartOfASale)
{
    app::TFormPrincipal &F = logado();
    // At the start: the list of sale types, "Orçamento" chosen by keys.
    script->onDialog([](QDialog &d) {
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
            QWidget *w = d.focusWidget() ? d.focusWidget() : &d;
            QTest::keyPress(w, k);
            QTest::keyRelease(w, k);
        }
    });
    tecla(F, Qt::Key_F12);
    EXPECT_EQ(sale::session().vTipoVenda, QStringLiteral("Orçamento"));
    EXPECT_EQ(F.Label98->text(), QStringLiteral("Orçamento"));
    EXPECT_TRUE(F.windowTitle().startsWith(QStringLiteral("ZUK - ZUK - "))) << F.windowTitle().toStdString();
    EXPECT_TRUE(F.windowTitle().endsWith(QStringLiteral("-ANA  [ Orçamento ]"))) << F.windowTitle().toStdString();

    // In the checkout the checkout's count decides first, then the order count.
    data::ctx().vModeloZuk = QStringLiteral("PDV");
    struct Caso {
        const char *itens, *nItens, *aviso;
        ui::ModalResult botao;
    } casos[] = {
        {"2", "0", "ZUK aberta", ui::mrYes},
        {"0", "1", "Esta função só é permitida no inicio da ZUK", ui::mrOk},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.aviso);
        F.LabelItens->setText(QString::fromLatin1(c.itens));
        F.LabelNItens->setText(QString::fromLatin1(c.nItens));
        script->answer(c.botao);
        tecla(F, Qt::Key_F12);
        EXPECT_EQ(textos().last(), QString::fromUtf8(c.aviso));
    }
    EXPECT_EQ(sale::session().vTipoVenda, QStringLiteral("Orçamento"));
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

// F7 with order tickets on: the product of the entry row weighed into the item grid; no weight, no change.
TEST_F(KeyMapWindow, WeighingIntoTheItemGridWithOrderTickets)
{
    auto antes = app::TFRBalanca::fonteConfiguracao();
    app::TFRBalanca::fonteConfiguracao() = []() -> std::optional<devices::ScaleSettings> {
        return std::nullopt; // no scale: the weight is typed
    };
    struct Restaura {
        decltype(antes) &f;
        ~Restaura() { app::TFRBalanca::fonteConfiguracao() = f; }
    } restaura{antes};

    app::TFormPrincipal &F = logado();
    data::ctx().vHabilComanda = QStringLiteral("SIM");
    sale::ItemRows &g = sale::session().gradeItens;
    const int linha = g.rowCount() - 1;
    g.setCells(0, linha, QStringLiteral("1"));
    // A weight typed and confirmed; a zero weight is refused in the dialog, which is then left with Esc.
    const auto pesar = [&](const QString &peso) {
        const bool zero = !sale::pesoLido(peso);
        script->onDialog([peso, zero](QDialog &d) {
            auto *b = qobject_cast<app::TFRBalanca *>(&d);
            ASSERT_NE(b, nullptr);
            b->EDPeso->setText(peso);
            b->BTConfirmaClick();
            if (zero)
                QTest::keyClick(b->focusWidget() ? b->focusWidget() : b, Qt::Key_Escape);
        });
        if (zero)
            script->answer(ui::mrOk);
        tecla(F, Qt::Key_F7);
    };
    for (const char *nada : {"0,000", "0,00", "0"}) {
        SCOPED_TRACE(nada);
        pesar(QString::fromLatin1(nada));
        EXPECT_FALSE(F.findChild<app::TFRBalanca *>()) << "the dialog is released";
        EXPECT_EQ(g.rowCount(), linha + 1);
        EXPECT_EQ(g.cells(0, linha), QStringLiteral("1"));
        EXPECT_TRUE(g.cells(2, linha).isEmpty());
        EXPECT_TRUE(g.cells(5, linha).isEmpty());
        EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("0,00"));
    }
    pesar(QStringLiteral("1,500"));
    EXPECT_EQ(g.cells(2, linha), QStringLiteral("1,500"));
    EXPECT_TRUE(g.cells(1, linha).contains(QStringLiteral("ARROZ"))) << g.cells(1, linha).toStdString();
    EXPECT_EQ(g.cells(3, linha), QStringLiteral("27,90"));
    EXPECT_EQ(g.cells(5, linha), QStringLiteral("41,85"));
    EXPECT_EQ(g.rowCount(), linha + 2);
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("41,85"));
    EXPECT_TRUE(chamados.empty());
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(KeyMapWindow, SerialNumberReplacesTheTagOfTheLine)
{
    app::TFormPrincipal &F = logado();
    fakeConftela({{QStringLiteral("NSERIE_PRODUTO"), QStringLiteral("SIM")}});
    sale::ItemRows &g = sale::session().gradeItens;
    g.setCells(0, 0, QStringLiteral("42"));
    g.setCells(1, 0, QStringLiteral("IMPRESSORA LQ200 NSERIE=LQ200-2025-0002"));
    g.moveTo(1, 0);
    for (const char *serie : {"LQ200-2025-0003", "LQ200-2025-0004"}) {
        SCOPED_TRACE(serie);
        script->onDialog([serie](QDialog &d) {
            auto *lista = d.findChild<QTableWidget *>();
            ASSERT_NE(lista, nullptr);
            const auto achados = lista->findItems(QString::fromLatin1(serie), Qt::MatchExactly);
            ASSERT_FALSE(achados.empty());
            lista->setCurrentCell(achados.first()->row(), 0);
            lista->setFocus();
            QTest::keyClick(lista, Qt::Key_Return);
        });
        tecla(F, Qt::Key_F9);
        EXPECT_EQ(g.cells(1, 0), QStringLiteral("IMPRESSORA LQ200 NSERIE=") + QString::fromLatin1(serie));
        EXPECT_EQ(data::ctx().vModoSupri_Sang, QStringLiteral("NSERIE"));
    }
    EXPECT_EQ(F.StringGridItem->col(), 2);
}

TEST_F(KeyMapWindow, EmptySupervisorPasswordStillNeedsTheDialogConfirmed)
{
    exec(QStringLiteral("update PWSUPER set ExcluirNota = ''"));
    app::TFormPrincipal &F = logado("PDV");
    auto &s = sale::session();
    sale::SaleLine l;
    l.descricao = QStringLiteral("FEIJAO");
    s.linhas.add(l);
    F.caixa->mostrarLinhas();
    s.vContadorItens = 1;

    script->answer(ui::mrYes);
    script->cancelInput();
    tecla(F, Qt::Key_F7);
    EXPECT_EQ(s.vContadorItens, 1);
    EXPECT_FALSE(s.linhas.empty());

    script->answer(ui::mrYes);
    script->answerInput(QString());
    tecla(F, Qt::Key_F7);
    EXPECT_EQ(s.vContadorItens, 0);
    EXPECT_TRUE(s.linhas.empty());
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

// F7 opens the product search; Esc gives the items tab back, which marks the screen and drops the credit
// and cheque parts of an abandoned closing.
TEST_F(KeyMapWindow, ProductSearchAndBackToTheItems)
{
    app::TFormPrincipal &F = logado();
    auto &s = sale::session();
    tecla(F, Qt::Key_F7);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetPesqProd);
    EXPECT_EQ(data::ctx().vTela, QStringLiteral("PESQUISAPROD"));
    EXPECT_FALSE(F.isTabShown(F.TabSheetItens));
    s.vTotalAPrazo = text::Money::fromDouble(50);
    s.vTotalCheque = text::Money::fromDouble(20);
    F.COLUNA_DESCONTO = QStringLiteral("NAO");
    tecla(F, Qt::Key_Escape);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_FALSE(F.isTabShown(F.TabSheetPesqProd));
    EXPECT_EQ(QApplication::focusWidget(), F.StringGridItem);
    EXPECT_EQ(data::ctx().vTela, QStringLiteral("VENDA_PROD"));
    EXPECT_EQ(F.COLUNA_DESCONTO, QStringLiteral("SIM"));
    EXPECT_EQ(s.vTotalAPrazo, text::Money());
    EXPECT_EQ(s.vTotalCheque, text::Money());
}

// External programs are the configured absolute paths, started with their argument list; a wrong one is said.
TEST_F(KeyMapWindow, ExternalProgramsStartFromTheirConfiguredPaths)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'DES_AC_ZUK'"));
    app::TFormPrincipal &F = logado();
    F.teclas->ganchos.ajusteEstoque = {};
    F.teclas->ganchos.calculadora = {};
    const QString log = programDir.path(QStringLiteral("programas.log"));
    ini::IniFile zuk(ownIniPath());
    zuk.writeString(u"PROGRAMAS", u"AJUSTE_ESTOQUE", gravador(programDir.path(), QStringLiteral("ajuste"), log));
    zuk.writeString(u"PROGRAMAS", u"CALCULADORA", gravador(programDir.path(), QStringLiteral("calc2"), log));
    tecla(F, Qt::Key_F5);
    tecla(F, Qt::Key_F3);
    const QString base = data::ctx().vCaminhoBanco;
    ASSERT_FALSE(base.isEmpty());
    QStringList vistos = esperarGravados(log, 2);
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("ajuste|") + base, QStringLiteral("calc2")}));
    EXPECT_TRUE(boxes().empty()) << textos().join(QLatin1Char('|')).toStdString();

    // A relative path is never looked up in the current folder; a missing program is named.
    zuk.writeString(u"PROGRAMAS", u"AJUSTE_ESTOQUE", u"ajuste");
    zuk.writeString(u"PROGRAMAS", u"CALCULADORA", programDir.path(QStringLiteral("nao-existe")));
    script->answer(ui::mrOk).answer(ui::mrOk);
    tecla(F, Qt::Key_F5);
    tecla(F, Qt::Key_F3);
    ASSERT_EQ(textos().size(), 2);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("O programa de ajuste de estoque não abriu: O caminho do "
                                                      "programa deve ser absoluto: ajuste")))
        << textos()[0].toStdString();
    EXPECT_TRUE(textos()[1].startsWith(QStringLiteral("Programa não encontrado: ") +
                                       programDir.path(QStringLiteral("nao-existe"))))
        << textos()[1].toStdString();
    EXPECT_EQ(gravados(log).size(), 2);

    // No calculator configured: one of the desktop's, but never one found through a relative PATH entry
    // (the current folder); none found says where to set it.
    zuk.writeString(u"PROGRAMAS", u"CALCULADORA", u"");
    gravador(programDir.path(), QStringLiteral("gnome-calculator"), log);
    const QByteArray path = qgetenv("PATH");
    const QString pasta = QDir::currentPath();
    QDir::setCurrent(programDir.path());
    qputenv("PATH", ".::gnome");
    script->answer(ui::mrOk);
    tecla(F, Qt::Key_F3);
    QDir::setCurrent(pasta);
    qputenv("PATH", path);
    EXPECT_EQ(esperarGravados(log, 2).size(), 2);
    ASSERT_EQ(textos().size(), 3);
    EXPECT_EQ(textos()[2], QStringLiteral("Calculadora não encontrada: informe o programa em ZUK.ini, seção "
                                          "PROGRAMAS, chave CALCULADORA."));
}

// F10 in the order model by the supermarket switch, the external-printout switch, the graphic printout of
// CONF.INI, the company register beside the program and the screen reset that may close the window: which
// program gets which document number, how often the post-sale command runs, whether the screen is reset.
TEST_F(KeyMapWindow, ReprintByTheSwitches)
{
    struct Caso {
        const char *nome;
        const char *supermercado, *impZukRv, *grafico;
        bool multiEmp;
        const char *fecharZuk;
        const char *relatorio; // the document number given to the external printout; nullptr: not started
        int posVenda;
        bool reset;  // the screen reset after a reprint (settings loaded again: waiting for a login)
        bool fechou; // the window closed
    } casos[] = {
        {"supermarket, external printout, company register", "SIM", "SIM", "NAO", true, "NAO", "0", 1, true, false},
        {"supermarket, external printout, window closed", "SIM", "SIM", "NAO", false, "SIM", "57", 2, false, true},
        {"graphic printout", "NAO", "NAO", "SIM", true, "NAO", "57", 0, false, false},
        {"graphic printout, window closed", "NAO", "NAO", "SIM", false, "SIM", "57", 1, false, true},
        {"external printout switch, company register", "NAO", "SIM", "NAO", true, "NAO", "0", 0, false, false},
        {"print dialog", "NAO", "NAO", "NAO", false, "NAO", nullptr, 1, true, false},
        {"supermarket, print dialog", "SIM", "NAO", "SIM", false, "NAO", nullptr, 1, true, false},
    };
    const QString log = programDir.path(QStringLiteral("programas.log"));
    ini::IniFile zuk(ownIniPath());
    zuk.writeString(u"PROGRAMAS", u"RELATORIO_GRAFICO", gravador(programDir.path(), QStringLiteral("relatorio"), log));
    zuk.writeString(u"PROGRAMAS", u"POS_VENDA", gravador(programDir.path(), QStringLiteral("posvenda"), log));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        freshProcess();
        QFile::remove(log);
        QFile::remove(os::multiEmpDb());
        if (c.multiEmp)
            writeFile(os::multiEmpDb(), QString());
        app::TFormPrincipal &F = logado();
        fakeConftela({{QStringLiteral("ZUK_SUPERMEC"), QString::fromLatin1(c.supermercado)},
                      {QStringLiteral("T_IMP_ZUK_RV"), QString::fromLatin1(c.impZukRv)},
                      {QStringLiteral("T_FECHAR_ZUK"), QString::fromLatin1(c.fecharZuk)},
                      {QStringLiteral("CAIXA_POR_FUNC"), QStringLiteral("SIM")}}); // no till opening
        ini::IniFile conf(os::confIni());
        conf.writeString(u"ZUK", u"NZUK", u"57");
        conf.writeString(u"ZUK", u"COMP_IMP_GRAFICO", QString::fromLatin1(c.grafico));
        ASSERT_EQ(sale::session().vAguardandoLogin, QStringLiteral("N"));
        bool impressao = false;
        if (!c.relatorio)
            script->onDialog([&impressao](QDialog &d) {
                impressao = true;
                d.reject();
            });
        tecla(F, Qt::Key_F10);

        QStringList esperado;
        if (c.relatorio)
            esperado
                << QStringLiteral("relatorio|%1|%2").arg(QString::fromLatin1(c.relatorio), data::ctx().vCaminhoBanco);
        for (int i = 0; i < c.posVenda; ++i)
            esperado << QStringLiteral("posvenda");
        EXPECT_EQ(esperarGravados(log, int(esperado.size())), esperado);
        EXPECT_EQ(impressao, !c.relatorio);
        EXPECT_EQ(sale::session().vAguardandoLogin == QLatin1String("S"), c.reset);
        EXPECT_EQ(F.isHidden(), c.fechou);
        if (!c.fechou) {
            // The operator is still there: the keys go on working.
            chamados.clear();
            tecla(F, Qt::Key_F6);
            EXPECT_EQ(chamados, std::vector<QString>{QStringLiteral("zukAberto")});
        }
        EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
    }
}

// Esc by the current screen and the tab in front.
TEST_F(KeyMapWindow, EscByScreenAndTabInFront)
{
    exec(QStringLiteral("update PWSUPER set SENHA_LUCRATIV_ZUK = '999'"));
    app::TFormPrincipal &F = logado();
    fakeConftela({});
    auto &c = data::ctx();

    // The cost tab: F4 asks the profitability password, Esc goes back to the items.
    tecla(F, Qt::Key_F4);
    ASSERT_TRUE(F.PanelSenha->isVisible());
    EXPECT_EQ(F.LBMSN_Senha->text(), QStringLiteral("Apuração Custo"));
    EXPECT_FALSE(F.isTabShown(F.TabSheetItens));
    F.EditSenhaEntrada->setText(QStringLiteral("999"));
    tecla(F, Qt::Key_Return);
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSLucratic);
    EXPECT_EQ(c.vTela, QStringLiteral("LUCRATIV"));
    tecla(F, Qt::Key_Escape);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    EXPECT_TRUE(F.isTabShown(F.TabSheetItens));
    EXPECT_FALSE(F.isTabShown(F.TSLucratic));
    EXPECT_EQ(QApplication::focusWidget(), F.StringGridItem);

    // The instalment tab: back to the closing with the operator as salesperson and the plan emptied.
    F.setTabShown(F.TabSheetContaRec, true);
    F.PageControl->setCurrentWidget(F.TabSheetContaRec);
    c.vTela = QStringLiteral("CONTREC");
    F.StringGridContaRec->setRowCount(3);
    F.StringGridContaRec->setCells(2, 1, QStringLiteral("100,00"));
    F.EditCodVendedor->clear();
    tecla(F, Qt::Key_Escape);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(F.EditCodVendedor->text(), c.vCodFunc);
    EXPECT_EQ(F.EditNomeVendedor->text(), c.vNomeFunc);
    EXPECT_TRUE(F.StringGridContaRec->cells(2, 1).isEmpty());
    EXPECT_TRUE(boxes().empty());

    // The closing tab asks first; Yes goes back to the items of the screen model.
    struct Caso {
        const char *modelo;
        ui::ModalResult resposta;
        QWidget *frente;
        QWidget *foco;
    } casos[] = {
        {"PEDIDO", ui::mrNo, F.TabSheetFecha, nullptr},
        {"PEDIDO", ui::mrYes, F.TabSheetItens, F.StringGridItem},
        {"PDV", ui::mrYes, F.TSPDV, F.EDCodBarra},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + (k.resposta == ui::mrYes ? " Yes" : " No"));
        c.vModeloZuk = QString::fromLatin1(k.modelo);
        F.setTabShown(F.TabSheetFecha, true);
        F.PageControl->setCurrentWidget(F.TabSheetFecha);
        c.vTela = QStringLiteral("FECHAMENTO");
        F.LabelGeralVlrPagar_NetBook->setText(QStringLiteral("12,00"));
        F.StringGridCheque->setRowCount(4);
        F.StringGridCheque->setCells(1, 2, QStringLiteral("000123"));
        F.EditCliNome->setFocus();
        script->answer(k.resposta);
        tecla(F, Qt::Key_Escape);
        EXPECT_EQ(textos().last(), QStringLiteral("Deseja voltar a tela dos itens?"));
        EXPECT_EQ(F.PageControl->currentWidget(), k.frente);
        if (k.resposta == ui::mrYes) {
            EXPECT_FALSE(F.isTabShown(F.TabSheetFecha));
            EXPECT_EQ(F.StringGridCheque->rowCount(), 2);
            EXPECT_TRUE(F.StringGridCheque->cells(1, 1).isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), k.foco);
            if (k.frente == F.TabSheetItens) {
                EXPECT_EQ(F.LabelGeralVlrPagar_NetBook->text(), QStringLiteral("0,00"));
            }
        } else {
            EXPECT_EQ(F.StringGridCheque->rowCount(), 4);
        }
    }

    // Open documents in the checkout model: back to the checkout.
    F.setTabShown(F.TSZukAberto, true);
    F.PageControl->setCurrentWidget(F.TSZukAberto);
    c.vTela = QStringLiteral("ZUK_ABERTA");
    tecla(F, Qt::Key_Escape);
    EXPECT_FALSE(F.isTabShown(F.TSZukAberto));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    EXPECT_EQ(QApplication::focusWidget(), F.EDCodBarra);
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

// F3 in the checkout: the checkout search alone in front, Esc back to the checkout.
TEST_F(KeyMapWindow, CheckoutSearchStandsAlone)
{
    app::TFormPrincipal &F = logado("PDV");
    F.setTabShown(F.TSPDV, true);
    F.PageControl->setCurrentWidget(F.TSPDV);
    F.EDCodBarra->setFocus();
    tecla(F, Qt::Key_F3);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSPesqProdPDV);
    EXPECT_FALSE(F.isTabShown(F.TSPDV));
    EXPECT_FALSE(F.isTabShown(F.TabSheetItens));
    EXPECT_EQ(QApplication::focusWidget(), F.pesqProdPDV->EDBuscaProdPDV);
    tecla(F, Qt::Key_Escape);
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    EXPECT_TRUE(F.isTabShown(F.TSPDV));
    EXPECT_FALSE(F.isTabShown(F.TSPesqProdPDV));
    EXPECT_EQ(QApplication::focusWidget(), F.EDCodBarra);
}

} // namespace
