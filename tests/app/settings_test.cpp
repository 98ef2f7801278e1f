// The CONFTELA switches of the settings load mapped to the main window's fields and variables.
#include "AppFixture.h"
#include "app/SettingsLoad.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using app::TFormPrincipal;
using data::ctx;
using data::mw;

namespace
{

class SettingsSwitches : public AppFixture
{
};

bool shown(QWidget *w)
{
    return !w->isHidden();
}

// Enabled as the settings left it; the tabs themselves stay disabled until a login.
bool enabled(QWidget *w)
{
    return w->isEnabledTo(w->window()->findChild<QWidget *>(QStringLiteral("PageControl")));
}

TEST_F(SettingsSwitches, EachSwitchToItsFieldsAndVariables)
{
    struct Case {
        const char *name;
        std::map<QString, QString> switches;
        std::function<void(TFormPrincipal &)> check;
    };
    const Case cases[] = {
        {"nothing set",
         {},
         [](TFormPrincipal &F) {
             EXPECT_EQ(ctx().vHabilComanda, QString());
             EXPECT_FALSE(shown(F.Label154));
             EXPECT_FALSE(shown(F.EDCLIENTE));
             EXPECT_EQ(data::mw().vModoDescCliente, QString());
             EXPECT_FALSE(shown(F.Label168));
             EXPECT_FALSE(shown(F.EditCodCaixa));
             EXPECT_FALSE(shown(F.Label50));
             EXPECT_FALSE(shown(F.LBCupomDesc));
             EXPECT_TRUE(shown(F.Label3));
             EXPECT_TRUE(shown(F.Label97));
             EXPECT_FALSE(shown(F.Panel11));
             // A missing DESA_SIMILAR is "other": the compact item screen, with the F11 caption.
             EXPECT_TRUE(shown(F.Label29));
             EXPECT_FALSE(shown(F.Label4));
             EXPECT_TRUE(shown(F.PanelDetalhes));
             EXPECT_FALSE(shown(F.Label104));
             EXPECT_FALSE(shown(F.Label19));
             EXPECT_EQ(F.LabelNomeEmpresa->text(), QStringLiteral("LOJA MODELO"));
             // The key captions say what the keys do: F7 searches products, F9 is free, Ctrl+F the register.
             EXPECT_EQ(F.Label27->text(), QStringLiteral("F7 - Buscar Produto"));
             EXPECT_EQ(F.Label24->text(), QStringLiteral("Ctrl+F - Faltas"));
         }},
        {"HABIL_COMANDA",
         {{"HABIL_COMANDA", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_EQ(ctx().vHabilComanda, QStringLiteral("SIM"));
             EXPECT_EQ(F.Label27->text(), QStringLiteral("F7 - Buscar Peso"));
             EXPECT_EQ(F.Label24->text(), QStringLiteral("F9 - Comanda"));
         }},
        {"HABIL_COMANDA with NSERIE_PRODUTO",
         {{"HABIL_COMANDA", "SIM"}, {"NSERIE_PRODUTO", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_EQ(F.Label24->text(), QStringLiteral("F9 - Buscar Série")); }},
        {"T_PROD_PV_ATAC",
         {{"T_PROD_PV_ATAC", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_TRUE(shown(F.Label154) && shown(F.DBText26)); }},
        {"ZUK_FALTAS",
         {{"ZUK_FALTAS", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_TRUE(shown(F.Label154) && shown(F.DBText26)); }},
        {"ZUK_FALTAS not SIM", {{"ZUK_FALTAS", "sim"}}, [](TFormPrincipal &F) { EXPECT_FALSE(shown(F.Label154)); }},
        {"HB_TAB_DESC",
         {{"HB_TAB_DESC", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_EQ(data::mw().vModoDescCliente, QStringLiteral("S"));
             EXPECT_TRUE(shown(F.LBCliente) && shown(F.EDCodcli) && shown(F.EDCLIENTE) && shown(F.DBGrid3));
         }},
        {"HABVI_ZUK_CL",
         {{"HABVI_ZUK_CL", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_EQ(data::mw().vModoDescCliente, QStringLiteral("S"));
             EXPECT_TRUE(shown(F.EDCLIENTE));
         }},
        {"HABI_PROF_ZUK",
         {{"HABI_PROF_ZUK", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_TRUE(shown(F.Label168) && shown(F.EDCodProfiss) && shown(F.EDNomeProfiss)); }},
        {"T_FECH_ZUK_CAIXA with FECHA_CX_FUNC",
         {{"T_FECH_ZUK_CAIXA", "SIM"}, {"FECHA_CX_FUNC", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_TRUE(shown(F.LabelCaixa) && shown(F.EditCodCaixa) && shown(F.EditNomeCaixa) && shown(F.Label156) &&
                         shown(F.EDSenhaCaixa));
             EXPECT_FALSE(enabled(F.EditCodVendedor));
             EXPECT_FALSE(enabled(F.EditNomeVendedor));
         }},
        {"T_FECH_ZUK_CAIXA alone",
         {{"T_FECH_ZUK_CAIXA", "SIM"}, {"FECHA_CX_FUNC", "NAO"}},
         [](TFormPrincipal &F) {
             EXPECT_TRUE(shown(F.EditCodCaixa));
             EXPECT_TRUE(enabled(F.EditCodVendedor));
         }},
        // Without the cashier fields the salesperson is the operator: the code stays as the window starts it.
        {"FECHA_CX_FUNC alone",
         {{"FECHA_CX_FUNC", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_FALSE(shown(F.EditCodCaixa));
             EXPECT_FALSE(enabled(F.EditCodVendedor));
         }},
        {"T_ROMANEIO_LOTE",
         {{"T_ROMANEIO_LOTE", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_TRUE(shown(F.Label50) && shown(F.EditNLote)); }},
        {"MULTEMP_DB",
         {{"MULTEMP_DB", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_EQ(F.LabelNomeEmpresa->text(), QString());
             EXPECT_EQ(data::mw().vNomeFantasia, QString());
             EXPECT_EQ(data::mw().vFormacaoPreco, QStringLiteral("COMUM"));
         }},
        {"CUPOM_DESCONTO",
         {{"CUPOM_DESCONTO", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_TRUE(shown(F.LBCupomDesc) && shown(F.EDCupomDesc)); }},
        {"T_ZUK_PVAVISTA NAO",
         {{"T_ZUK_PVAVISTA", "NAO"}},
         [](TFormPrincipal &F) { EXPECT_FALSE(shown(F.Label3) || shown(F.LabelTotalVista) || shown(F.GroupBox3)); }},
        {"DES_AC_ZUK", {{"DES_AC_ZUK", "SIM"}}, [](TFormPrincipal &F) { EXPECT_FALSE(shown(F.Label97)); }},
        {"VIS_DESC_ZUK",
         {{"VIS_DESC_ZUK", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_TRUE(shown(F.Panel11) && shown(F.GroupBox4)); }},
        {"ZUK_SUPERMEC",
         {{"ZUK_SUPERMEC", "SIM"}, {"T_FECH_ZUK_CAIXA", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_TRUE(shown(F.Label29));
             EXPECT_FALSE(shown(F.PanelDetalhes) || shown(F.Label4) || shown(F.DBGrid6) || shown(F.Label25));
             EXPECT_EQ(F.Label23->text(), QStringLiteral("F3 - Abri Gaveta"));
             EXPECT_FALSE(shown(F.EditCodCaixa) || shown(F.EDSenhaCaixa));
             // Without details the item grid takes the room.
             EXPECT_EQ(F.Panel17->height(), 100);
             EXPECT_EQ(F.StringGridItem->height(), 325);
         }},
        {"NSERIE_PRODUTO",
         {{"NSERIE_PRODUTO", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_TRUE(shown(F.Label104));
             EXPECT_EQ(F.Label24->text(), QStringLiteral("F9 - Buscar Série"));
         }},
        {"VIS_EST_ZUK",
         {{"VIS_EST_ZUK", "SIM"}},
         [](TFormPrincipal &F) { EXPECT_TRUE(shown(F.Label19) && shown(F.DBTextClass)); }},
        {"THAB_CART_FIDEL NAO",
         {{"THAB_CART_FIDEL", "NAO"}, {"DESA_SIMILAR", "NAO"}},
         [](TFormPrincipal &F) {
             EXPECT_TRUE(shown(F.Label25));
             EXPECT_EQ(F.Label25->text(), QStringLiteral("F4 - Calcular custo (%)"));
         }},
        {"DESA_SIMILAR NAO",
         {{"DESA_SIMILAR", "NAO"}},
         [](TFormPrincipal &F) { EXPECT_EQ(F.Panel17->geometry(), QRect(0, 231, F.Panel17->width(), 316)); }},
        {"DESA_SIMILAR other",
         {{"DESA_SIMILAR", "SIM"}},
         [](TFormPrincipal &F) {
             EXPECT_EQ(F.Panel17->geometry(), QRect(0, 314, F.Panel17->width(), 233));
             EXPECT_TRUE(shown(F.Label29));
             EXPECT_FALSE(shown(F.Label4) || shown(F.DBGrid2));
         }},
    };
    connect();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::map<QString, QString> s;
        for (const auto &[k, v] : c.switches)
            s[k] = v;
        fakeConftela(s);
        data::mw().reset();
        ctx().vHabilComanda.clear();
        window.reset();
        TFormPrincipal &F = create();
        int montarGrid = -1;
        F.MontarGrid = [&](int modo) { montarGrid = modo; };
        F.AbrirConfiguracao();
        c.check(F);
        EXPECT_EQ(montarGrid, s[QStringLiteral("T_ZUK_PVAVISTA")] == QLatin1String("NAO") ? 1 : 0);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(SettingsSwitches, CompanyColumnsToVariables)
{
    exec(QStringLiteral(
        "update EMPRESA set UsarIndiceFinanceiro = 'SIM', Trab_Desc_Zuk = 'NAO', LAYOUT_ZUK = 'CAB', "
        "TipoComissao = 'ZUK', DigitarSenhaFuncTVenda = 'NAO', PERC_DESC_ZUK = 12.5, QtdeDiasBloqueio = 7"));
    fakeConftela({});
    TFormPrincipal &F = create();
    F.AbrirConfiguracao();
    EXPECT_EQ(data::mw().vUsarIndiceFinanceiro, QStringLiteral("SIM"));
    EXPECT_TRUE(shown(F.Label152) && shown(F.EDOP) && shown(F.LabelUsarIndice) && shown(F.ComboBoxUsarIndice) &&
                shown(F.Label145) && shown(F.EDQtdePgto) && shown(F.Label153) && shown(F.LBTotalPrazo));
    EXPECT_FALSE(F.LabelTitDesconto->isEnabled());
    EXPECT_EQ(ctx().vLayoutItens, QStringLiteral("CAB"));
    EXPECT_TRUE(shown(F.PanelItens));
    EXPECT_TRUE(shown(F.LabelComissao) && shown(F.EditComissao) && shown(F.LabelPorcent));
    EXPECT_FALSE(shown(F.Label44) || shown(F.EditSenhaVendedor));
    EXPECT_EQ(sale::session().vPercDescMaximo, text::Money::fromRaw(125000));
    EXPECT_EQ(ctx().vQtdeDiasBloqueio, 7);
    EXPECT_EQ(data::mw().vUsarMarkup, QStringLiteral("SIM"));
}

TEST(SettingsValues, ScreenModelAndItemLayout)
{
    EXPECT_EQ(app::modeloDaEmpresa(QStringLiteral("PEDIDO")), QStringLiteral("PEDIDO"));
    EXPECT_EQ(app::modeloDaEmpresa(QString()), QStringLiteral("PEDIDO"));
    EXPECT_EQ(app::modeloDaEmpresa(QStringLiteral("PDV")), QStringLiteral("PDV"));
    EXPECT_EQ(app::modeloDaEmpresa(QStringLiteral("CAIXA")), QStringLiteral("PDV"));
    EXPECT_EQ(app::modeloDaEmpresa(QStringLiteral("pedido")), QStringLiteral("PDV"));
    EXPECT_EQ(app::layoutDaEmpresa(QStringLiteral("NAVEG. ITENS")), QStringLiteral("ITENS"));
    EXPECT_EQ(app::layoutDaEmpresa(QString()), QStringLiteral("ITENS"));
    EXPECT_EQ(app::layoutDaEmpresa(QStringLiteral("CABECALHO")), QStringLiteral("CAB"));
}

} // namespace
