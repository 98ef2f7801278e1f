// The start-up of the main window against the demo database.
#include "AppFixture.h"
#include "app/StartupRepairs.h"
#include "app/VersionText.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using data::ctx;
using data::mw;

namespace
{

class Startup : public AppFixture
{
};

TEST_F(Startup, BothScreenModelsWaitForTheLogin)
{
    struct Case {
        const char *empresaModelo;
        const char *modelo;
        QSize screen;
    };
    const Case cases[] = {
        {"PEDIDO", "PEDIDO", {1280, 1024}},
        {"", "PEDIDO", {1280, 1024}},
        {"PDV", "PDV", {1280, 1024}},
        {"CAIXA", "PDV", {1024, 768}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.empresaModelo);
        freshProcess();
        screen = c.screen;
        exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = :M"), {{"M", QString::fromUtf8(c.empresaModelo)}});
        ctx().vParametro2 = QStringLiteral("1234");
        app::TFormPrincipal &F = start();
        const bool pdv = QLatin1String(c.modelo) == QLatin1String("PDV");

        EXPECT_EQ(ctx().vModeloZuk, QLatin1String(c.modelo));
        EXPECT_FALSE(F.startupAborted());
        EXPECT_FALSE(F.PageControl->isEnabled());
        EXPECT_FALSE(F.PanelSenha->isHidden());
        EXPECT_EQ(F.EditSenhaEntrada->text(), QStringLiteral("1234"));
        EXPECT_EQ(F.LBMSN_Senha->text(), QString());
        EXPECT_EQ(F.PanelSenha->pos(), pdv ? F.PanelSenha->pos() : QPoint(405, 260));
        EXPECT_EQ(F.isTabShown(F.TSPDV), pdv);
        EXPECT_EQ(F.isTabShown(F.TabSheetItens), !pdv);
        EXPECT_EQ(F.PageControl->currentWidget(), pdv ? F.TSPDV : F.TabSheetItens);
        EXPECT_EQ(bool(F.windowState() & Qt::WindowMaximized), pdv);
        // Only the "PDV" model scales the window to the screen.
        const bool scaled = pdv && c.screen.width() != 1024;
        EXPECT_EQ(F.width() != app::TFormPrincipal::DesignWidth, scaled);
        if (pdv) {
            EXPECT_EQ(F.SGCAB->cells(1, 0), QStringLiteral("Código"));
            EXPECT_EQ(F.SGCAB->cells(5, 0), QStringLiteral("Vr. Total"));
            if (!scaled) {
                EXPECT_EQ(F.PanelSenha->pos(),
                          QPoint(app::TFormPrincipal::PanelSenhaDesignLeft, app::TFormPrincipal::PanelSenhaDesignTop));
            }
        }

        EXPECT_EQ(ctx().vVersao, app::versaoTexto());
        EXPECT_EQ(F.windowTitle(), QStringLiteral("ZUK - ZUK - ") + ctx().vVersao + QStringLiteral("    F: -"));
        EXPECT_EQ(sale::session().vAguardandoLogin, QStringLiteral("S"));
        EXPECT_EQ(sale::session().vDescLiberado, QStringLiteral("N"));
        EXPECT_EQ(data::mw().vCNPJ, QStringLiteral("12.345.678/0001-95"));
        EXPECT_EQ(data::mw().vNomeFantasia, QStringLiteral("LOJA MODELO"));
        EXPECT_EQ(F.LabelNomeEmpresa->text(), QStringLiteral("LOJA MODELO"));
        EXPECT_EQ(data::mw().vDiasPrazo, 30);
        EXPECT_EQ(data::mw().vLimiteDinheiroCaixa, text::Money::fromUnits(2000));
        EXPECT_EQ(sale::session().vContadorItens, 0);
        EXPECT_EQ(ctx().vLayoutItens, QStringLiteral("ITENS"));
        EXPECT_EQ(ctx().vTentativasConexao, 1);
        EXPECT_EQ(F.MKData->dateText(), QStringLiteral("10/03/2026"));
        EXPECT_EQ(data::empresaText(QStringLiteral("TipoCupom")), QStringLiteral("8 - Autenticadora"));
        EXPECT_FALSE(ctx().vNomeMaquina.isNull());
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(terminations, 0);
        EXPECT_TRUE(clockSets.empty()); // the demo switches the clock check off
    }
}

TEST_F(Startup, NoDatabaseEndsTheProgramWithAnError)
{
    writeFile(confPath(),
              QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(programDir.path(QStringLiteral("nada.fdb"))));
    app::TFormPrincipal &F = start();
    EXPECT_TRUE(F.startupAborted());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].spec.icon, ui::BoxIcon::Error);
    EXPECT_TRUE(boxes()[0].spec.text.startsWith(QStringLiteral("Não foi possível conectar no Banco!, VERIFIQUE!")));
    EXPECT_TRUE(boxes()[0].spec.text.endsWith(programDir.path(QStringLiteral("nada.fdb"))));
    EXPECT_EQ(exits, std::vector<int>{1});
    EXPECT_TRUE(F.PanelSenha->isHidden());
    EXPECT_FALSE(F.PageControl->isEnabled());
}

TEST_F(Startup, NoDatabaseSaysWhyWithThePathAndLogsIt)
{
    struct Case {
        const char *name;
        QString conf;
        const char *reason; // in the box and in Logs/zuk.log
    };
    const QString missing = programDir.path(QStringLiteral("nada.fdb"));
    const Case cases[] = {
        {"missing file", QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(missing), "não encontrado"},
        {"no path", QStringLiteral("[DADOS]\r\nCaminho_Dados=\r\n"), "Caminho_Dados"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        dm.reset();
        script = std::make_unique<ui::DialogScript>();
        QFile::remove(programDir.path(QStringLiteral("Logs/zuk.log")));
        writeFile(confPath(), c.conf);
        app::TFormPrincipal &F = start();
        EXPECT_TRUE(F.startupAborted());
        ASSERT_EQ(boxes().size(), 1u);
        const QString text = boxes()[0].spec.text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível conectar no Banco!, VERIFIQUE!")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(data::ctx().vCaminhoBanco));
        QFile log(programDir.path(QStringLiteral("Logs/zuk.log")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QString::fromUtf8(c.reason)));
    }
}

TEST_F(Startup, BusinessDayMismatchWarnsAndEndsTheProgram)
{
    exec(QStringLiteral("update EMPRESA set USAR_CONTROLE_ABERTURA = 'SIM', DataAtualiza = :D"),
         {{"D", QDate(2026, 3, 9)}});
    exec(QStringLiteral("update PRODUTO set EST1 = null where CODIGO = (select min(CODIGO) from PRODUTO)"));
    script->answer(ui::mrOk);
    app::TFormPrincipal &F = start();

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].spec.caption, QStringLiteral("::: Aviso :::"));
    EXPECT_EQ(boxes()[0].spec.icon, ui::BoxIcon::Warning);
    EXPECT_EQ(boxes()[0].spec.text, QStringLiteral("Data do computador não confere com a data do sistema, VERIFIQUE!\r"
                                                   "Data do computador: 10/03/2026\rData do Sistema.....: 09/03/2026"));
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(capsLock, std::vector<bool>{false});
    // The rest of the load did not run: no repairs, no company name.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PRODUTO where EST1 is null")), 1);
    EXPECT_EQ(F.LabelNomeEmpresa->text(), QString());
    // The sequence itself runs to its end; the program ends when the message loop resumes.
    EXPECT_FALSE(F.PanelSenha->isHidden());
    EXPECT_FALSE(F.PageControl->isEnabled());
}

TEST_F(Startup, BusinessDayCheckedOnlyWhenSwitchedOn)
{
    struct Case {
        const char *usar;
        QDate data;
    };
    for (const Case &c : {Case{"SIM", QDate(2026, 3, 10)}, Case{"NAO", QDate(2020, 1, 1)}, Case{"", QDate()}}) {
        SCOPED_TRACE(c.usar);
        exec(QStringLiteral("update EMPRESA set USAR_CONTROLE_ABERTURA = :U, DataAtualiza = :D"),
             {{"U", QString::fromUtf8(c.usar)}, {"D", c.data.isValid() ? db::Value(c.data) : db::Null}});
        window.reset();
        start();
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(terminations, 0);
        EXPECT_EQ(window->LabelNomeEmpresa->text(), QStringLiteral("LOJA MODELO"));
    }
}

TEST_F(Startup, DailyRealignmentRunsOncePerDay)
{
    const int64_t maxMov = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    ASSERT_GT(maxMov, 1);
    app::TFormPrincipal &F = start();
    EXPECT_EQ(auxiliar(QStringLiteral("ZUK_ATUAL_DIA")), QStringLiteral("10/03/2026"));
    const QString numZuk = QStringLiteral("select SEQUENCIA from TAB_AUXILIAR where TITULO = 'NUM_ZUK'");
    EXPECT_GE(scalar(numZuk), maxMov);

    // Lowered behind the program's back: the same day leaves it alone ...
    exec(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = 1 where TITULO = 'NUM_ZUK'"));
    F.AbrirConfiguracao();
    EXPECT_EQ(scalar(numZuk), 1);
    // ... the next day re-aligns it once.
    os::Clock::setFixed(agora.addDays(1));
    F.AbrirConfiguracao();
    EXPECT_EQ(scalar(numZuk), maxMov);
    EXPECT_EQ(auxiliar(QStringLiteral("ZUK_ATUAL_DIA")), QStringLiteral("11/03/2026"));
}

TEST_F(Startup, VersionOnRecordOnlyMovesUp)
{
    const QString current = app::versaoDigitos(app::versaoTexto());
    struct Case {
        const char *name;
        std::optional<QString> stored;
        QString expected;
    };
    const Case cases[] = {
        {"missing title", std::nullopt, current},
        {"empty value", QString(), current},
        {"older", QStringLiteral("999"), current},
        {"same", current, current},
        {"newer program ran before", QStringLiteral("99999"), QStringLiteral("99999")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from TAB_AUXILIAR where TITULO = 'VERSAO_ZUK'"));
        if (c.stored)
            exec(QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO) "
                                "values ((select max(NREG) + 1 from TAB_AUXILIAR), 'VERSAO_ZUK', 'VERSAO DA ZUK', :V)"),
                 {{"V", *c.stored}});
        window.reset();
        start();
        EXPECT_EQ(auxiliar(QStringLiteral("VERSAO_ZUK")), c.expected);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_AUXILIAR where TITULO = 'VERSAO_ZUK'")), 1);
    }
}

TEST_F(Startup, PaymentConditionsSeededOnlyWhenEmpty)
{
    const int64_t demoRows = scalar(QStringLiteral("select count(*) from FORM_CODICAO"));
    ASSERT_EQ(demoRows, 10);
    app::TFormPrincipal &F = start();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORM_CODICAO")), demoRows);

    exec(QStringLiteral("delete from FORM_CODICAO"));
    F.AbrirConfiguracao();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORM_CODICAO")), 9);
    EXPECT_EQ(text(QStringLiteral("select DESCRICAO from FORM_CODICAO where ID = 7")), QStringLiteral("CARNÊ"));
    EXPECT_EQ(scalar(QStringLiteral("select ID_CONTROLE from FORM_CODICAO where ID = 9")), 4);

    exec(QStringLiteral("delete from FORM_CODICAO where ID > 1"));
    F.AbrirConfiguracao();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORM_CODICAO")), 1);
}

TEST_F(Startup, RunTwiceWithoutDuplicateEffects)
{
    exec(QStringLiteral("update PWSUPER set SEN_SO_BLOQCLI = null, LiberaCLienteBloq = '7777'"));
    exec(QStringLiteral(
        "update PRODUTO set EST1 = null, ESTMEDIO = null where CODIGO = (select min(CODIGO) from PRODUTO)"));
    auto counts = [&] {
        return std::vector<int64_t>{scalar(QStringLiteral("select count(*) from TAB_AUXILIAR")),
                                    scalar(QStringLiteral("select count(*) from FORM_CODICAO")),
                                    scalar(QStringLiteral("select count(*) from ERROS")),
                                    scalar(QStringLiteral("select count(*) from PWSUPER"))};
    };
    app::TFormPrincipal &F = start();
    const auto first = counts();
    const QString title = F.windowTitle();
    F.AbrirConfiguracao();
    F.FormShow();
    EXPECT_EQ(counts(), first);
    EXPECT_EQ(text(QStringLiteral("select first 1 SEN_SO_BLOQCLI from PWSUPER")), QStringLiteral("7777"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from PRODUTO where EST1 is null or ESTMEDIO is null")), 0);
    EXPECT_EQ(sale::session().vAguardandoLogin, QStringLiteral("S"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(F.windowTitle(), title);
}

TEST_F(Startup, FailedStockRepairIsHandledAndTheStartGoesOn)
{
    // A stock to repair, and an engine that refuses the repair.
    exec(QStringLiteral("update PRODUTO set EST1 = null where CODIGO = (select min(CODIGO) from PRODUTO)"));
    db().runScriptText(
        QStringLiteral("CREATE EXCEPTION E_SEM_ESTOQUE 'estoque bloqueado';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER T_SEM_ESTOQUE FOR PRODUTO BEFORE UPDATE AS BEGIN EXCEPTION E_SEM_ESTOQUE; END^\n"
                       "SET TERM ; ^\n"));
    exec(QStringLiteral("delete from FORM_CODICAO"));
    const int64_t erros = scalar(QStringLiteral("select count(*) from ERROS"));
    app::TFormPrincipal &F = start();

    EXPECT_GT(scalar(QStringLiteral("select count(*) from ERROS")), erros);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FORM_CODICAO")), 9);
    EXPECT_EQ(F.LabelNomeEmpresa->text(), QStringLiteral("LOJA MODELO"));
    EXPECT_FALSE(F.PanelSenha->isHidden());
    EXPECT_EQ(terminations, 0);
}

TEST_F(Startup, TillNumberReadFromTheCompanySection)
{
    writeFile(confPath(), QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[CAIXA_]\r\nNCAIXA=9\r\n"
                                         "[CAIXA_12.345.678/0001-95]\r\nNCAIXA=3\r\n")
                              .arg(tdb.path()));
    app::TFormPrincipal &F = start();
    EXPECT_EQ(F.lbNCaixa->text(), QStringLiteral("3"));
}

} // namespace

// The start sets empty stocks to 0 on every start: on a large catalogue that must not read every product.
TEST_F(Startup, StockRepairsFindEmptyStocksOnAnIndex)
{
    QString planos;
    for (const QString &sql : app::reparosEstoque())
        planos += tdb->plan(sql) + QLatin1Char('\n');
    SCOPED_TRACE(planos.toStdString());
    for (const char *indice : {"IX_PRODUTO_EST1", "IX_PRODUTO_ESTMEDIO"})
        EXPECT_TRUE(planos.contains(QLatin1String(indice))) << indice;
    EXPECT_FALSE(planos.contains(QLatin1String("NATURAL")));
}

// Only what is empty becomes 0: a stock already there stays as it is, in either column.
TEST_F(Startup, StockRepairsFillOnlyTheEmptyColumn)
{
    struct Caso {
        const char *est1, *estmedio; // as SQL literals
        int64_t est1Depois, estmedioDepois;
    };
    const Caso casos[] = {{"null", "5", 0, 5}, {"7", "null", 7, 0}, {"null", "null", 0, 0}, {"3", "4", 3, 4}};
    std::vector<int64_t> codigos;
    for (int i = 0; i < 4; ++i)
        codigos.push_back(
            scalar(QStringLiteral("select CODIGO from PRODUTO order by CODIGO rows %1 to %1").arg(i + 1)));
    for (size_t i = 0; i < 4; ++i)
        exec(QStringLiteral("update PRODUTO set EST1 = %1, ESTMEDIO = %2 where CODIGO = :C")
                 .arg(QLatin1String(casos[i].est1), QLatin1String(casos[i].estmedio)),
             {{"C", codigos[i]}});
    start();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(std::string(casos[i].est1) + ", " + casos[i].estmedio);
        const db::Param c("C", codigos[i]);
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(EST1, -1) from PRODUTO where CODIGO = :C"), {c}),
                  casos[i].est1Depois);
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(ESTMEDIO, -1) from PRODUTO where CODIGO = :C"), {c}),
                  casos[i].estmedioDepois);
    }
}
