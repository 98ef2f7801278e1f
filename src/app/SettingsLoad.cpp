#include "app/SettingsLoad.h"
#include "app/Banco.h"
#include "app/ShellHooks.h"
#include "app/StartupRepairs.h"
#include "app/TFormPrincipal.h"
#include "app/VersionText.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace app
{

namespace
{

const QString kSimSettings = QStringLiteral("SIM");
const QString NAO = QStringLiteral("NAO");

void showAll(std::initializer_list<QWidget *> ws, bool shown)
{
    for (QWidget *w : ws)
        w->setVisible(shown);
}

// Height of the "Produtos" page at the design size; a panel given only a height sits at its bottom.
constexpr int kPageHeight = 547;

} // namespace

QString modeloDaEmpresa(const QString &v)
{
    return v == QLatin1String("PEDIDO") || v.isEmpty() ? QStringLiteral("PEDIDO") : QStringLiteral("PDV");
}

QString layoutDaEmpresa(const QString &v)
{
    return v == QLatin1String("NAVEG. ITENS") || v.isEmpty() ? QStringLiteral("ITENS") : QStringLiteral("CAB");
}

void SettingsLoad::run()
{
    auto &c = data::ctx();
    auto &v = data::mw();

    // 1. Shown by the login for operators with the right; tabs of the other parts hidden.
    F.Label144->hide();
    F.DBText25->hide();
    for (QWidget *p : {F.TSIMPMEMO, F.TSConfig, F.TSLucratic, F.TSComanda, F.TSPesqProdPDV})
        F.setTabShown(p, false);

    // 2-4.
    repararSenhasSupervisor();
    c.vBalancaComProduto = 0;
    if (conftela(QStringLiteral("HABIL_COMANDA")) == kSimSettings) {
        c.vHabilComanda = kSimSettings;
        F.Label27->setText(QStringLiteral("F7 - Buscar Peso"));
        // F9 opens the tickets now (the serial-number pick, below, still takes it first).
        F.Label24->setText(QStringLiteral("F9 - Comanda"));
    }
    if (conftela(QStringLiteral("T_PROD_PV_ATAC")) == kSimSettings)
        showAll({F.Label154, F.DBText26}, true);
    if (conftela(QStringLiteral("ZUK_FALTAS")) == kSimSettings)
        showAll({F.Label154, F.DBText26}, true);

    // 5. Once a day, keyed by the date in TAB_AUXILIAR.
    data::DM_NEW->realinhamentoDiario();

    // 6-8.
    sale::session().vIdLiberacao = 0;
    F.MKData->setDate(os::Clock::today());
    registrarVersao(versaoDigitos(c.vVersao));
    F.setWindowTitle(QStringLiteral("ZUK - ZUK - ") + c.vVersao);
    sale::session().vAguardandoLogin = QStringLiteral("S");
    sale::session().vStatusZuk.clear();

    // 9. A business day that does not match ends the load (and the program).
    if (!primeiraLeituraEmpresa())
        return;

    // 10-12.
    InconsistenciaBanco();
    showAll({F.Label168, F.EDCodProfiss, F.EDNomeProfiss}, conftela(QStringLiteral("HABI_PROF_ZUK")) == kSimSettings);
    const bool caixa = conftela(QStringLiteral("T_FECH_ZUK_CAIXA")) == kSimSettings;
    showAll({F.LabelCaixa, F.EditCodCaixa, F.EditNomeCaixa, F.Label156, F.EDSenhaCaixa}, caixa);
    if (caixa) {
        const bool travado = conftela(QStringLiteral("FECHA_CX_FUNC")) == kSimSettings;
        for (QLineEdit *e : {F.EditCodVendedor, F.EditNomeVendedor}) {
            e->setEnabled(!travado);
            e->setStyleSheet(travado ? QStringLiteral("background: palette(button);")
                                     : QStringLiteral("background: white;"));
        }
    }
    showAll({F.Label50, F.EditNLote}, conftela(QStringLiteral("T_ROMANEIO_LOTE")) == kSimSettings);
    comissao();

    // 13-16. The till number is read once vCNPJ is known.
    F.LabelDataAtual->setText(QStringLiteral("Data: "));
    segundaLeituraEmpresa();
    F.LabelUltZuk->setText(QStringLiteral("Número ZUK: ") + QString::number(c.vNumZuk));
    {
        const ini::IniFile conf(data::DM_NEW->confIniPath());
        F.lbNCaixa->setText(conf.readString(QString(QStringLiteral("CAIXA_") + v.vCNPJ), u"NCAIXA"));
    }

    // 17.
    F.LabelDataAtual->setText(QStringLiteral("Data: "));
    if (c.vModeloZuk == QLatin1String("PEDIDO") || c.vModeloZuk.isEmpty())
        if (conftela(QStringLiteral("CUPOM_DESCONTO")) == kSimSettings)
            showAll({F.LBCupomDesc, F.EDCupomDesc}, true);

    // 18. The whole company row, for the parts that read it later.
    try {
        data::reopenTBEmpresa();
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
    if (data::empresaText(QStringLiteral("DigitarSenhaFuncTVenda")) == NAO)
        showAll({F.Label44, F.EditSenhaVendedor}, false);

    // 19.
    if (conftela(QStringLiteral("T_ZUK_PVAVISTA")) == NAO) {
        showAll({F.Label3, F.LabelTotalVista, F.GroupBox3}, false);
        if (F.MontarGrid)
            F.MontarGrid(1);
    } else {
        showAll({F.Label3, F.LabelTotalVista}, true);
        if (F.MontarGrid)
            F.MontarGrid(0);
    }
    if (conftela(QStringLiteral("DES_AC_ZUK")) == kSimSettings)
        F.Label97->hide();
    showAll({F.Panel11, F.GroupBox4}, conftela(QStringLiteral("VIS_DESC_ZUK")) == kSimSettings);

    // 20. The receipt printer is set up for the authenticating receipt type only.
    if (data::empresaText(QStringLiteral("TipoCupom")) == QLatin1String("8 - Autenticadora") &&
        F.Configurar_IMPNF_CREATE)
        F.Configurar_IMPNF_CREATE();

    // 21.
    F.Posicionar_Tela_Principal();
    for (QWidget *p : {F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetPesqProd, F.TSZukAberto})
        F.setTabShown(p, false);

    // 22. Supermarket set-up.
    if (conftela(QStringLiteral("ZUK_SUPERMEC")) == kSimSettings || c.vModeloZuk == QLatin1String("PDV")) {
        F.Label29->show();
        showAll({F.Label4, F.DBGrid6, F.Label15, F.DBGrid2, F.PanelDetalhes, F.Label25}, false);
        F.Label23->setText(QStringLiteral("F3 - Abri Gaveta"));
        showAll({F.LabelCaixa, F.EditCodCaixa, F.EditNomeCaixa, F.Label156, F.EDSenhaCaixa}, false);
    } else {
        F.Label29->hide();
    }

    // 23.
    if (conftela(QStringLiteral("NSERIE_PRODUTO")) == kSimSettings) {
        F.Label104->show();
        F.Label24->setText(QStringLiteral("F9 - Buscar Série"));
    } else {
        F.Label104->hide();
    }
    showAll({F.Label19, F.DBTextClass}, conftela(QStringLiteral("VIS_EST_ZUK")) == kSimSettings);
    if (conftela(QStringLiteral("THAB_CART_FIDEL")) == NAO) {
        F.Label25->show();
        F.Label25->setText(QStringLiteral("F4 - Calcular custo (%)"));
    }

    // 24. No line yet: an empty checkout sale can never be closed.
    sale::session().vContadorItens = 0;

    // 25.
    geometriaItens(conftela(QStringLiteral("DESA_SIMILAR")));
}

bool SettingsLoad::primeiraLeituraEmpresa()
{
    auto &c = data::ctx();
    auto &v = data::mw();
    std::optional<db::Row> row;
    try {
        c.vSQL = QStringLiteral("select first 1 USAR_MARKUP, DIAS_PRAZO, Trab_Desc_Zuk, QtdeDiasBloqueio, "
                                "USAR_CONTROLE_ABERTURA, UsarIndiceFinanceiro, DataAtualiza, PERC_DESC_ZUK, "
                                "MODELO_ESTIQ_BALANCA, ZUK_MODELO_VISUAL, LAYOUT_ZUK from EMPRESA");
        row = banco().lookupRow(c.vSQL);
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
        return true;
    }
    if (!row)
        return true;

    v.vUsarMarkup = row->text(QStringLiteral("USAR_MARKUP"));
    v.vDiasPrazo = row->integer(QStringLiteral("DIAS_PRAZO"));
    sale::session().vTrabDescZuk = row->text(QStringLiteral("Trab_Desc_Zuk"));
    c.vQtdeDiasBloqueio = row->integer(QStringLiteral("QtdeDiasBloqueio"));
    v.vUsarIndiceFinanceiro = row->text(QStringLiteral("UsarIndiceFinanceiro"));
    sale::session().vPercDescMaximo = row->money(QStringLiteral("PERC_DESC_ZUK"));
    c.vModeloEtiqueta = row->text(QStringLiteral("MODELO_ESTIQ_BALANCA"));

    if (v.vUsarIndiceFinanceiro == kSimSettings) {
        showAll({F.Label152, F.EDOP, F.LabelUsarIndice, F.ComboBoxUsarIndice, F.Label145, F.EDQtdePgto, F.Label153,
                 F.LBTotalPrazo},
                true);
        F.ComboBoxUsarIndice->setCurrentIndex(F.ComboBoxUsarIndice->count() > 0 ? 0 : -1);
    }
    if (sale::session().vTrabDescZuk == NAO)
        F.LabelTitDesconto->setEnabled(false);
    if (conftela(QStringLiteral("HB_TAB_DESC")) == kSimSettings ||
        conftela(QStringLiteral("HABVI_ZUK_CL")) == kSimSettings) {
        v.vModoDescCliente = QStringLiteral("S");
        showAll({F.LBCliente, F.EDCodcli, F.EDCLIENTE, F.DBGrid3}, true);
    }
    c.vModeloZuk = modeloDaEmpresa(row->text(QStringLiteral("ZUK_MODELO_VISUAL")));
    c.vLayoutItens = layoutDaEmpresa(row->text(QStringLiteral("LAYOUT_ZUK")));

    const QDate hoje = os::Clock::today();
    if (row->text(QStringLiteral("USAR_CONTROLE_ABERTURA")) == kSimSettings &&
        row->date(QStringLiteral("DataAtualiza")) != hoje) {
        const QDate sistema = row->date(QStringLiteral("DataAtualiza"));
        ui::messageBox(
            QStringLiteral("Data do computador não confere com a data do sistema, VERIFIQUE!\rData do computador: ") +
                text::formatDate(hoje) + QStringLiteral("\r") + QStringLiteral("Data do Sistema.....: ") +
                (sistema.isValid() ? text::formatDate(sistema) : QString()),
            QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
        F.tbSetCapsLock(false);
        requestTerminate();
        return false;
    }
    return true;
}

void SettingsLoad::comissao()
{
    try {
        const auto row = banco().lookupRow(QStringLiteral("select first 1 TipoComissao from EMPRESA"));
        if (row && row->text(QStringLiteral("TipoComissao")) == QLatin1String("ZUK"))
            showAll({F.LabelComissao, F.LabelPorcent, F.EditComissao}, true);
    } catch (const std::exception &e) {
        // The load goes on: the terminal must still reach its password panel.
        data::Tratar_Excecao(e);
    }
}

void SettingsLoad::segundaLeituraEmpresa()
{
    auto &v = data::mw();
    try {
        const auto row = banco().lookupRow(QStringLiteral("select first 1 Cpf_Cgc, NOMEFANTASIA, FORMACAOPRECO, "
                                                          "LIMITE_DIM_CAIXA, DigitarSenhaFuncTVenda from EMPRESA"));
        if (!row)
            return;
        if (conftela(QStringLiteral("MULTEMP_DB")) != kSimSettings) {
            v.vNomeFantasia = row->text(QStringLiteral("NOMEFANTASIA"));
            F.LabelNomeEmpresa->setText(v.vNomeFantasia);
        }
        v.vFormacaoPreco = row->text(QStringLiteral("FORMACAOPRECO"));
        v.vLimiteDinheiroCaixa = row->money(QStringLiteral("LIMITE_DIM_CAIXA"));
        v.vDigitarSenhaFunc = row->text(QStringLiteral("DigitarSenhaFuncTVenda"));
        v.vCNPJ = row->text(QStringLiteral("Cpf_Cgc"));
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

void SettingsLoad::geometriaItens(const QString &DESA_SIMILAR)
{
    const QString layout = data::ctx().vLayoutItens;
    const int w = F.Panel17->width();
    const bool detalhes = !F.PanelDetalhes->isHidden();
    int gridHeight = -1; // -1: the grid fills its panel
    auto bottomPanel = [&](int height) { F.Panel17->setGeometry(0, kPageHeight - height, w, height); };

    if (layout == QLatin1String("CAB")) {
        F.PanelItens->show();
        F.PanelItens->setGeometry(0, 0, w, 60);
        if (!detalhes) {
            bottomPanel(100);
            gridHeight = 325;
        } else if (DESA_SIMILAR == NAO) {
            F.Panel17->setGeometry(0, 229, w, 318);
        } else {
            F.Panel17->setGeometry(0, 314, w, 233);
        }
        const int top = F.PanelItens->geometry().bottom() + 1;
        F.Panel19->setGeometry(0, top, w, F.Panel17->y() - top);
    } else {
        F.PanelItens->hide();
        if (!detalhes) {
            bottomPanel(100);
            gridHeight = 325;
        } else if (DESA_SIMILAR == NAO) {
            F.Panel17->setGeometry(0, 231, w, 316);
        } else {
            F.Panel17->setGeometry(0, 314, w, 233);
            F.Label29->show();
            showAll({F.Label4, F.DBGrid6, F.Label15, F.DBGrid2, F.Label25}, false);
            F.PanelDetalhes->setGeometry(F.PanelDetalhes->x(), 26, F.PanelDetalhes->width(), 63);
        }
        F.Panel19->setGeometry(0, 0, w, F.Panel17->y());
    }
    const int titles = 20;
    const int available = F.Panel19->height() - titles;
    F.StringGridItem->setGeometry(0, titles, F.Panel19->width(),
                                  gridHeight < 0 ? available : qMin(gridHeight, qMax(available, 0)));
}

} // namespace app
