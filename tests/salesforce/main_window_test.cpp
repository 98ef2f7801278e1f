#include "PedidosFixture.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/StringGrid.h"
#include "salesforce/TFrPrincipal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

using namespace salesforce;

namespace
{

class JanelaTest : public PedidosFixture
{
protected:
    JanelaTest()
    {
        settings.senhaSuporteHash = hashSenhaSuporte(QStringLiteral("suporte123"));
        database->execCommitted(QStringLiteral("update EMPRESA set FV_IDEMPRESA = '7'"));
        fake.setTipoPv(QStringLiteral("7"), QStringLiteral("3"));
        janela = std::make_unique<TFrPrincipal>(dm, web, log, settings);
        janela->FormShow();
    }
    bool abaVisivel(QTabWidget *tabs, QWidget *page) { return tabs->isTabVisible(tabs->indexOf(page)); }

    std::unique_ptr<TFrPrincipal> janela;
};

} // namespace

TEST_F(JanelaTest, StartShowsTheSyncTabAndTheCompany)
{
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TSSinc);
    EXPECT_FALSE(abaVisivel(janela->PageControl1, janela->TSEnviar));
    EXPECT_FALSE(abaVisivel(janela->PageControl1, janela->TSExportar));
    EXPECT_EQ(janela->StatusPanel->text(), QString::fromUtf8("LOJA MODELO COMÉRCIO DE VARIEDADES LTDA"));
    EXPECT_EQ(janela->pedidos().idEmpresa, QStringLiteral("7"));
    EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("TROB Tramelo  v")));
    EXPECT_EQ(janela->pedidos().diasRetroativo, 2);
}

TEST_F(JanelaTest, SupportModeNeedsTheRightPassword)
{
    {
        ui::DialogScript script;
        script.answerInput(QStringLiteral("errada"));
        janela->FormKeyDown(Qt::Key_F12);
        ASSERT_EQ(script.records().size(), 1u);
        EXPECT_EQ(script.records()[0].spec.caption, QStringLiteral("Senha"));
        EXPECT_FALSE(script.records()[0].input.has_value()); // a typed password is never kept
    }
    EXPECT_FALSE(janela->modoSuporte());
    EXPECT_FALSE(abaVisivel(janela->PageControl1, janela->TSEnviar));
    EXPECT_TRUE(janela->LabelSuporte->isHidden());
    {
        ui::DialogScript script;
        script.cancelInput();
        janela->FormKeyDown(Qt::Key_F12);
        janela->FormKeyDown(Qt::Key_F11); // any other key is ignored: no prompt
        EXPECT_EQ(script.records().size(), 1u);
    }
    EXPECT_FALSE(janela->modoSuporte());

    bool exportNotified = false;
    janela->aoAtivarSuporte = [&] { exportNotified = true; };
    {
        ui::DialogScript script;
        script.answerInput(QStringLiteral("SUPORTE123")); // the all-upper-case form counts too
        janela->FormKeyDown(Qt::Key_F12);
    }
    EXPECT_TRUE(janela->modoSuporte());
    EXPECT_TRUE(exportNotified);
    EXPECT_TRUE(abaVisivel(janela->PageControl1, janela->TSEnviar));
    EXPECT_FALSE(janela->LabelSuporte->isHidden());
    EXPECT_FALSE(janela->MemoPedido->isHidden());
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TSSinc);
}

TEST_F(JanelaTest, ButtonsFillTheGridsAndColourImportedOrders)
{
    fake.addOrder(order(QStringLiteral("15")));
    fake.addOrder(order(QStringLiteral("16")));
    janela->Button10Click();
    ASSERT_EQ(janela->StringGrid1->rowCount(), 3);
    EXPECT_EQ(janela->StringGrid1->cells(0, 0), QStringLiteral(" Pedido"));
    EXPECT_EQ(janela->StringGrid1->cells(0, 1), QStringLiteral("15"));
    EXPECT_EQ(janela->StringGrid1->item(1, 0)->background().color(), QColor(249, 171, 157));
    EXPECT_EQ(janela->StringGrid2->cells(5, 1), QStringLiteral("10,00"));

    // Clicking the second order shows its items.
    janela->StringGrid1Click(2);
    EXPECT_EQ(janela->StringGrid2->cells(0, 1), QStringLiteral("16"));

    janela->Button11Click();
    EXPECT_EQ(movCount(QStringLiteral("15")), 1);
    EXPECT_EQ(movCount(QStringLiteral("16")), 1);
    // The check after the import: nothing left to count, so the grid still shows the orders it listed.
    EXPECT_FALSE(janela->ciclo().ocupado());
    EXPECT_TRUE(janela->Button10->isEnabled());
}

TEST_F(JanelaTest, CycleOfTheWindowImportsAnOrderAsAnOpenDocument)
{
    fake.addOrder(order(QStringLiteral("15")));
    janela->Timer1Timer();
    EXPECT_EQ(movCount(QStringLiteral("15")), 1);
    EXPECT_FALSE(web.automatico());
    EXPECT_TRUE(janela->Button10->isEnabled());
    EXPECT_TRUE(janela->Memo5->toPlainText().contains(QStringLiteral("Finalizou Sincronismo")));
    // The unattended cycle leaves the order memo alone.
    EXPECT_TRUE(janela->MemoPedido->toPlainText().isEmpty());
}

TEST_F(JanelaTest, ScreenLogIsBounded)
{
    for (int i = 0; i < TFrPrincipal::kLinhasTela + 50; ++i)
        log.tela(QStringLiteral("linha %1").arg(i));
    EXPECT_EQ(janela->Memo5->blockCount(), TFrPrincipal::kLinhasTela);
    EXPECT_TRUE(janela->Memo5->toPlainText().endsWith(QStringLiteral("linha %1").arg(TFrPrincipal::kLinhasTela + 49)));
}

TEST_F(JanelaTest, CycleRunsTheExportFirstAndSupportModeShowsItsChoices)
{
    database->execCommitted(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, DATAATUALIZACAO) "
                                           "values (100001, 'ITEM DO CICLO', 2.5, '2024-03-01 10:00:00')"));
    fake.addOrder(order(QStringLiteral("15")));
    janela->Timer1Timer();
    const auto produtos = fake.batches(QStringLiteral("/api/produtos/7"));
    ASSERT_FALSE(produtos.empty());
    EXPECT_TRUE(produtos.front().body.contains("\"codigo_produto\":\"100001\""));
    EXPECT_FALSE(fake.batches(QStringLiteral("/api/tabelas_pv/7")).empty());
    // The export runs before the order work of the same cycle.
    const auto pedidos = fake.requests();
    const auto primeiro = std::find_if(pedidos.begin(), pedidos.end(),
                                       [](const auto &r) { return r.path.endsWith(QLatin1String("api_pedido.php")); });
    const auto lote = std::find_if(pedidos.begin(), pedidos.end(),
                                   [](const auto &r) { return r.path == QLatin1String("/api/produtos/7"); });
    EXPECT_LT(lote - pedidos.begin(), primeiro - pedidos.begin());
    EXPECT_EQ(movCount(QStringLiteral("15")), 1);
    // Outside support mode the export tab is put away again.
    EXPECT_FALSE(abaVisivel(janela->PageControl1, janela->TSExportar));
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TSSinc);

    TabExportar &aba = janela->tabExportar();
    EXPECT_TRUE(aba.GroupBox2->isHidden());
    EXPECT_TRUE(aba.CBClientes->isChecked());
    {
        ui::DialogScript script;
        script.answerInput(QStringLiteral("suporte123"));
        janela->FormKeyDown(Qt::Key_F12);
    }
    EXPECT_TRUE(janela->exportacao().modoSuporte);
    EXPECT_FALSE(aba.GroupBox2->isHidden());
    EXPECT_FALSE(aba.RBPrimeiraSinc->isHidden());
    EXPECT_FALSE(aba.CBClientes->isChecked());
    EXPECT_FALSE(aba.CBProduto->isChecked());

    // "Exportar p/ FV" shows the tab; "Enviar Servidor" with nothing ticked sends nothing.
    janela->Button12Click();
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TSExportar);
    const size_t antes = fake.batches().size();
    aba.Button9->click();
    EXPECT_EQ(fake.batches().size(), antes);
    EXPECT_FALSE(janela->ciclo().ocupado());
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TSSinc);
}

TEST_F(JanelaTest, CompanyIdFoundByTheExportServesTheOrderWork)
{
    database->execCommitted(QStringLiteral("update EMPRESA set FV_IDEMPRESA = NULL"));
    fake.addCompany(QStringLiteral("12.345.678/0001-95"), QStringLiteral("7"));
    TFrPrincipal outra(dm, web, log, settings);
    outra.FormShow();
    EXPECT_TRUE(outra.pedidos().idEmpresa.isEmpty());
    fake.addOrder(order(QStringLiteral("15")));
    outra.Timer1Timer();
    EXPECT_EQ(outra.exportacao().idEmpresa, QStringLiteral("7"));
    EXPECT_EQ(outra.pedidos().idEmpresa, QStringLiteral("7"));
    EXPECT_EQ(movCount(QStringLiteral("15")), 1);
}
