// The cashier menu over a fixture day: CONTROLE.INI seeding, the date check of supply and withdrawal, the
// report routing, the till closing with its password, Z confirmation and closing date, the reprint through
// the configured programs, and the window driven by keys.
#include "CaixaDiaFixture.h"
#include "common/ufrmStatus.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/print/MatrixReport.h"
#include "platform/ui/DialogScript.h"
#include "printing/TFrMenu.h"
#include "sale/SaleSession.h"
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace
{

class CashMenuTest : public CaixaDiaFixture
{
protected:
    QStringList impressos;
    QStringList matriciais;
    int falhas = 0;
    int encerrou = 0;
    QStringList caixaAberta; // vModoSupri_Sang of each cash dialog opened
    std::function<bool()> buscar;
    std::function<void()> reimprimir;

    void SetUp() override
    {
        CaixaDiaFixture::SetUp();
        data::ctx().vModoMenu = QStringLiteral("MENU");
        data::ctx().vSenhaAbertura = QStringLiteral("1234"); // ANA's login
    }

    printing::MenuCaixa::Servicos servicos()
    {
        printing::MenuCaixa::Servicos s;
        s.cnpj = QStringLiteral("123");
        s.abrirCaixa = [this] { caixaAberta << data::ctx().vModoSupri_Sang; };
        s.encerrarPrograma = [this] { ++encerrou; };
        s.buscarZukAberta = buscar;
        s.reimprimir = reimprimir;
        return s;
    }
    printing::RelatoriosCaixa::Saidas saidas()
    {
        printing::RelatoriosCaixa::Saidas s;
        s.imprimirMemo = [this](const QString &t) {
            if (falhas > 0) {
                --falhas;
                return printing::ResultadoImpressao{false, QStringLiteral("impressora desligada")};
            }
            impressos << t;
            return printing::ResultadoImpressao{true, {}};
        };
        s.fecharRelatorio = [this](print::MatrixReport &r) {
            if (falhas > 0) {
                --falhas;
                throw print::PortError(QStringLiteral("porta LPT1 sem resposta"));
            }
            matriciais << r.toText();
        };
        return s;
    }
    printing::MenuCaixa menu()
    {
        printing::MenuCaixa m(servicos(), saidas());
        m.FormShow();
        return m;
    }
    ini::IniFile controle() { return ini::IniFile(os::controleIni()); }
    QString fechamento() { return controle().readString(u"CAIXA_123_1", u"DATA_FECHAMENTO"); }
    QString hoje() { return text::formatDate(dia); }
};

TEST_F(CashMenuTest, ShowSeedsTheTillFileAndFocus)
{
    {
        auto m = menu();
        EXPECT_EQ(controle().readString(u"CAIXA_123_1", u"DATA_ABERTURA"), QStringLiteral("11/11/1111"));
        EXPECT_EQ(controle().readString(u"CAIXA_123", u"VISUALIZAR_IMP"), QStringLiteral("N"));
        EXPECT_TRUE(m.abrirDiaHabilitado);
        EXPECT_EQ(m.foco, printing::MenuCaixa::Foco::AbrirDia);
        EXPECT_EQ(m.dataTexto, hoje());
    }
    ASSERT_TRUE(controle().writeString(u"CAIXA_123_1", u"DATA_ABERTURA", hoje()));
    ASSERT_TRUE(controle().writeString(u"CAIXA_123", u"VISUALIZAR_IMP", u"S"));
    auto m = menu();
    EXPECT_FALSE(m.abrirDiaHabilitado);
    EXPECT_EQ(m.foco, printing::MenuCaixa::Foco::Suprimento);
    EXPECT_EQ(printing::caixa().vVisualizarImp, QStringLiteral("S"));
    EXPECT_EQ(printing::caixa().vDataAbertura, hoje());
}

TEST_F(CashMenuTest, SupplyAndWithdrawalOnlyForToday)
{
    struct Case {
        void (printing::MenuCaixa::*botao)();
        const char *data;
        const char *aviso; // "" when the cash dialog opens
        const char *modo;
    } cases[] = {
        {&printing::MenuCaixa::BTSuprimentoClick, "09/03/2026", "Data 09/03/2026 não permitido para Suprimento!", ""},
        {&printing::MenuCaixa::BTSangriaClick, "11/03/2026", "Data 11/03/2026 não permitido para Sangria!", ""},
        {&printing::MenuCaixa::BTSuprimentoClick, "10/03/2026", "", "SU"},
        {&printing::MenuCaixa::BTSangriaClick, " 10/03/2026 ", "", "SA"},
        {&printing::MenuCaixa::BTAbrirDiaClick, "01/01/2020", "", "AB"}, // the opening has no date check
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        caixaAberta.clear();
        auto m = menu();
        m.dataTexto = QString::fromUtf8(c.data);
        ui::DialogScript script;
        if (*c.aviso)
            script.answer(ui::mrOk);
        (m.*c.botao)();
        EXPECT_FALSE(script.hasUnexpected());
        if (*c.aviso) {
            EXPECT_EQ(script.last().spec.text, QString::fromUtf8(c.aviso));
            EXPECT_EQ(script.last().spec.caption, QStringLiteral("::: Aviso :::"));
            EXPECT_TRUE(caixaAberta.isEmpty());
            EXPECT_FALSE(m.fechar);
        } else {
            EXPECT_EQ(caixaAberta, QStringList{QString::fromLatin1(c.modo)});
            EXPECT_TRUE(m.fechar);
        }
    }
}

TEST_F(CashMenuTest, ReportButtonsFollowTheSwitches)
{
    data::ctx().vImpMemo = QStringLiteral("S");
    setSwitch("COND_PGTO_ZUK", "SIM");
    setSwitch("FECH_CXZUK", "NAO");
    struct Case {
        void (printing::MenuCaixa::*botao)();
        const char *marca; // a line only the chosen layout prints
    } cases[] = {
        {&printing::MenuCaixa::BTResumoClick, "          FORMA DE PAGAMENTOS"},
        {&printing::MenuCaixa::BTResumoDetalhadoClick, "          TOTAL GERAL "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.marca);
        impressos.clear();
        auto m = menu();
        m.dataTexto = QStringLiteral("10/03/2026");
        ui::DialogScript script;
        (m.*c.botao)();
        EXPECT_FALSE(script.hasUnexpected());
        ASSERT_EQ(impressos.size(), 1);
        EXPECT_TRUE(impressos[0].split(QLatin1Char('\n')).contains(QString::fromLatin1(c.marca)));
        EXPECT_TRUE(m.fechar);
    }
    EXPECT_EQ(printing::menuVars().vData, QStringLiteral("10.03.2026"));
    // "Só Visualizar": shown in the menu, nothing printed, the menu stays.
    impressos.clear();
    ui::DialogScript nenhum;
    auto m = menu();
    m.soVisualizar = true;
    m.BTResumoClick();
    EXPECT_FALSE(nenhum.hasUnexpected());
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(m.paginaMemo);
    EXPECT_FALSE(m.fechar);
    EXPECT_FALSE(m.memo.isEmpty());
    // A printer failure is said, with a retry.
    falhas = 1;
    auto n = menu();
    ui::DialogScript script;
    script.answer(ui::mrRetry);
    n.BTResumoClick();
    EXPECT_FALSE(script.hasUnexpected());
    EXPECT_TRUE(script.records().at(0).spec.text.contains(QStringLiteral("impressora desligada")));
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_TRUE(n.fechar);
}

TEST_F(CashMenuTest, ClosingAsksAboutOpenDocuments)
{
    struct Case {
        const char *data;
        std::vector<ui::ModalResult> respostas; // empty: no question
        bool painel;
        bool fecha;
    } cases[] = {
        {"11/03/2026", {}, true, false},          // nothing open that day
        {"10/03/2026", {ui::mrYes}, true, false}, // 1005 is open
        {"10/03/2026", {ui::mrNo}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data);
        auto m = menu();
        m.dataTexto = QString::fromLatin1(c.data);
        ui::DialogScript script;
        for (auto r : c.respostas)
            script.answer(r);
        m.BTFechamentoClick();
        EXPECT_FALSE(script.hasUnexpected());
        EXPECT_EQ(int(script.records().size()), int(c.respostas.size()));
        if (!c.respostas.empty()) {
            EXPECT_EQ(script.last().spec.text,
                      QStringLiteral("ZUK em aberto encontrada, VERIFIQUE!\n\nDeseja continuar?"));
            EXPECT_EQ(script.last().spec.caption, QStringLiteral("Fechamento do Caixa"));
        }
        EXPECT_EQ(m.painelFechamento, c.painel);
        EXPECT_EQ(m.fechar, c.fecha);
        EXPECT_EQ(printing::menuVars().vData, QString::fromLatin1(c.data).replace(QLatin1Char('/'), QLatin1Char('.')));
    }
}

TEST_F(CashMenuTest, ClosingWithWrongThenRightPassword)
{
    auto m = menu();
    m.dataTexto = QStringLiteral("11/03/2026");
    m.BTFechamentoClick();
    ASSERT_TRUE(m.painelFechamento);
    ui::DialogScript script;
    script.answer(ui::mrOk);                   // wrong password
    script.answer(ui::mrYes);                  // Z printed
    m.BTConfirmaClick(QStringLiteral("4321")); // CARLOS's password, not ANA's
    EXPECT_EQ(script.last().spec.text, QStringLiteral("Senha do caixa não confere com da abertura!"));
    EXPECT_TRUE(m.selecionarSenha);
    EXPECT_TRUE(matriciais.isEmpty());
    EXPECT_EQ(fechamento(), QString());
    EXPECT_EQ(encerrou, 0);
    m.BTConfirmaClick(QStringLiteral(" 1234 "));
    EXPECT_FALSE(script.hasUnexpected());
    ASSERT_EQ(matriciais.size(), 1);
    EXPECT_TRUE(matriciais[0].contains(QStringLiteral("FECHAMENTO DE CAIXA")));
    EXPECT_EQ(script.last().spec.text, QStringLiteral("O fechamento de caixa (Z) foi impresso corretamente?"));
    EXPECT_EQ(fechamento(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(m.fechar);
}

TEST_F(CashMenuTest, ClosingPasswordIsTheOneOfTheOpening)
{
    // The operator's stored password changed since the login: the login's password still closes the till,
    // the stored one does not; without a login password nothing does.
    exec(QStringLiteral("update CONSPW set SENHA = '9999' where CODFUNC = 1"));
    struct Case {
        const char *abertura, *digitada;
        bool fecha;
    } cases[] = {{"1234", "9999", false}, {"1234", "1234", true}, {"", "", false}, {"", "9999", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.abertura) + "/" + c.digitada);
        QFile::remove(os::controleIni());
        matriciais.clear();
        encerrou = 0;
        data::ctx().vSenhaAbertura = QString::fromLatin1(c.abertura);
        auto m = menu();
        m.dataTexto = QStringLiteral("11/03/2026");
        m.BTFechamentoClick();
        ASSERT_TRUE(m.painelFechamento);
        ui::DialogScript script;
        script.answer(c.fecha ? ui::mrYes : ui::mrOk);
        m.BTConfirmaClick(QString::fromLatin1(c.digitada));
        EXPECT_FALSE(script.hasUnexpected());
        EXPECT_EQ(script.last().spec.text, c.fecha
                                               ? QStringLiteral("O fechamento de caixa (Z) foi impresso corretamente?")
                                               : QStringLiteral("Senha do caixa não confere com da abertura!"));
        EXPECT_EQ(fechamento(), c.fecha ? QStringLiteral("10/03/2026") : QString());
        EXPECT_EQ(encerrou, c.fecha ? 1 : 0);
    }
}

TEST_F(CashMenuTest, ZNotPrintedKeepsTheTillOpenUntilDecided)
{
    struct Case {
        const char *nome;
        int falhas;
        std::vector<ui::ModalResult> respostas;
        int impressos;
        bool fechado;
    } cases[] = {
        {"fails, then given up", 2, {ui::mrRetry, ui::mrAbort}, 0, false},
        {"fails, retried, printed", 1, {ui::mrRetry, ui::mrYes}, 1, true},
        {"printed badly, closed anyway", 0, {ui::mrNo, ui::mrIgnore}, 1, true},
        {"fails, closed anyway", 1, {ui::mrIgnore}, 0, true},
    };
    data::ctx().vImpMemo = QStringLiteral("S");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        QFile::remove(os::controleIni());
        impressos.clear();
        encerrou = 0;
        falhas = c.falhas;
        auto m = menu();
        m.dataTexto = QStringLiteral("11/03/2026");
        m.BTFechamentoClick();
        ui::DialogScript script;
        for (auto r : c.respostas)
            script.answer(r);
        m.BTConfirmaClick(QStringLiteral("1234"));
        EXPECT_FALSE(script.hasUnexpected());
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(impressos.size(), c.impressos);
        EXPECT_EQ(fechamento(), c.fechado ? QStringLiteral("10/03/2026") : QString());
        EXPECT_EQ(encerrou, c.fechado ? 1 : 0);
        if (c.falhas > 0) {
            EXPECT_TRUE(script.records().at(0).spec.text.contains(QStringLiteral("impressora desligada")));
        }
    }
}

TEST_F(CashMenuTest, ClosingOnlyShownWritesNothing)
{
    data::ctx().vImpMemo = QStringLiteral("S");
    auto m = menu();
    m.soVisualizar = true;
    m.dataTexto = QStringLiteral("11/03/2026");
    m.BTFechamentoClick();
    ui::DialogScript script;
    script.answer(ui::mrOk);
    m.BTConfirmaClick(QStringLiteral("1234"));
    EXPECT_FALSE(script.hasUnexpected());
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(m.paginaMemo);
    EXPECT_TRUE(m.memo.contains(QStringLiteral("                FECHAMENTO DE CAIXA")));
    EXPECT_EQ(fechamento(), QString());
    EXPECT_EQ(encerrou, 0);
}

// Waits for a file a started program writes.
QString esperarArquivo(const QString &path)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QString s = QString::fromUtf8(f.readAll());
            if (s.endsWith(QLatin1Char('\n')))
                return s;
        }
        QTest::qWait(20);
    }
    return {};
}

TEST_F(CashMenuTest, ReprintThroughTheConfiguredPrograms)
{
    setSwitch("T_IMP_ZUK_RV", "SIM");
    data::ctx().vCaminhoBanco = QStringLiteral("/dados/loja \"1\".fdb");
    const QString saida = programDir.path(QStringLiteral("args.txt"));
    const QString pos = programDir.path(QStringLiteral("pos.txt"));
    const QString rel = programDir.script(
        QStringLiteral("relatorio"),
        QStringLiteral("for a in \"$@\"; do echo \"[$a]\"; done > '%1.tmp'; echo >> '%1.tmp'; mv '%1.tmp' '%1'")
            .arg(saida));
    const QString pv = programDir.script(QStringLiteral("posvenda"), QStringLiteral("echo ran >> '%1'").arg(pos));
    ini::IniFile zuk(os::programIni(QStringLiteral("ZUK")));
    ASSERT_TRUE(zuk.writeString(u"PROGRAMAS", u"RELATORIO_GRAFICO", rel));
    ASSERT_TRUE(zuk.writeString(u"PROGRAMAS", u"POS_VENDA", pv));
    exec(QStringLiteral("delete from TAB_AUXILIAR where TITULO = 'NUM_ZUK'"));
    exec(QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, VAL_RETORNO) select coalesce(max(NREG), 0) + 1, "
                        "'NUM_ZUK', '1011' from TAB_AUXILIAR"));
    int limpezas = 0;
    printing::MenuCaixa::Servicos s = servicos();
    s.limparTelas = [&] {
        ++limpezas;
        return false;
    };
    printing::MenuCaixa m(s, saidas());
    m.FormShow();
    ui::DialogScript dialogs;
    m.BTReimprimirClick();
    EXPECT_FALSE(dialogs.hasUnexpected());
    EXPECT_EQ(esperarArquivo(saida), QStringLiteral("[1011]\n[/dados/loja \"1\".fdb]\n\n"));
    EXPECT_EQ(esperarArquivo(pos), QStringLiteral("ran\n"));
    EXPECT_EQ(data::ctx().vNumZuk, 1011);
    EXPECT_EQ(limpezas, 1);
    EXPECT_TRUE(m.fechar);

    // A path that is not absolute is refused with a message; the post-sale command still runs once.
    ASSERT_TRUE(zuk.writeString(u"PROGRAMAS", u"RELATORIO_GRAFICO", u"relatorio"));
    QFile::remove(pos);
    printing::MenuCaixa n(s, saidas());
    n.FormShow();
    dialogs.answer(ui::mrOk);
    n.BTReimprimirClick();
    EXPECT_FALSE(dialogs.hasUnexpected());
    EXPECT_TRUE(dialogs.last().spec.text.contains(QStringLiteral("deve ser absoluto")));
    EXPECT_EQ(esperarArquivo(pos), QStringLiteral("ran\n"));
}

TEST_F(CashMenuTest, ReprintAndSearchHandOverToTheMainWindow)
{
    auto m = menu();
    ui::DialogScript script;
    script.answer(ui::mrOk);
    m.BTReimprimirClick(); // T_IMP_ZUK_RV "NAO" and no print dialog
    EXPECT_EQ(script.last().spec.text,
              QStringLiteral("A reimpressão da ZUK ainda não está disponível neste terminal."));
    EXPECT_FALSE(m.fechar);
    EXPECT_FALSE(script.hasUnexpected());
    // With the services in place the menu hands over and closes; the search leaves it open only while the
    // main window keeps a sale in its closing.
    int reimpressoes = 0;
    reimprimir = [&] { ++reimpressoes; };
    auto n = menu();
    n.BTReimprimirClick();
    EXPECT_EQ(reimpressoes, 1);
    EXPECT_TRUE(n.fechar);
    for (const bool fechando : {false, true}) {
        int buscas = 0;
        buscar = [&] {
            ++buscas;
            return fechando;
        };
        auto o = menu();
        o.BTBuscarClick();
        EXPECT_EQ(buscas, 1);
        EXPECT_EQ(o.fechar, !fechando);
    }
    EXPECT_EQ(script.records().size(), 1u);
}

TEST_F(CashMenuTest, SaleTypeListByKeys)
{
    data::ctx().vModoMenu = QStringLiteral("FPGTO");
    sale::session().vTipoVenda = QStringLiteral("Atacado");
    struct Case {
        std::vector<Qt::Key> teclas;
        const char *tipo;
    } cases[] = {
        {{Qt::Key_Return}, "A Vista"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, "Devolução"},
        {{Qt::Key_Down, Qt::Key_Escape}, "Devolução"}, // Esc keeps the type chosen before
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tipo);
        printing::TFrMenu f(servicos(), saidas());
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(QApplication::focusWidget(), f.ListBox1);
        EXPECT_FALSE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TSMenu)));
        for (Qt::Key k : c.teclas) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyPress(w, k);
            QTest::keyRelease(w, k);
        }
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(sale::session().vTipoVenda, QString::fromUtf8(c.tipo));
    }
}

TEST_F(CashMenuTest, MenuWindowIsDisabledWhileAReportRuns)
{
    data::ctx().vImpMemo = QStringLiteral("S");
    printing::RelatoriosCaixa::Saidas s = saidas();
    printing::TFrMenu *janela = nullptr;
    int cliquesDuranteRelatorio = 0;
    s.imprimirMemo = [&](const QString &t) {
        EXPECT_FALSE(janela->isEnabled());
        EXPECT_TRUE(janela->logic.ocupado());
        // A second click on the report button while it runs does nothing.
        janela->BTResumo->click();
        ++cliquesDuranteRelatorio;
        impressos << t;
        return printing::ResultadoImpressao{true, {}};
    };
    printing::TFrMenu f(servicos(), s);
    janela = &f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.BTAbrirDia);
    f.MaskEdit1->setText(QStringLiteral("10/03/2026"));
    f.BTResumo->setFocus();
    QWidget *w = QApplication::focusWidget();
    ASSERT_EQ(w, f.BTResumo);
    QTest::keyPress(w, Qt::Key_Return);
    QTest::keyRelease(w, Qt::Key_Return);
    EXPECT_EQ(cliquesDuranteRelatorio, 1);
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(common::statusShownText(), QString());
}

TEST_F(CashMenuTest, ClosingPanelByKeys)
{
    printing::TFrMenu f(servicos(), saidas());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.MaskEdit1->setText(QStringLiteral("11/03/2026"));
    f.BTFechamento->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(f.PanelFechamento->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), f.EdSenha);
    QTest::keyClicks(f.EdSenha, QStringLiteral("1234"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.BTConfirma);
    ui::DialogScript script;
    script.answer(ui::mrYes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(script.hasUnexpected());
    EXPECT_EQ(matriciais.size(), 1);
    EXPECT_EQ(fechamento(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(encerrou, 1);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
