#include "app/ScreenReset.h"
#include "app/CheckoutBinding.h"
#include "app/ClienteBinding.h"
#include "app/FechamentoBinding.h"
#include "app/PesqProdTab.h"
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/MainWindowVars.h"
#include "platform/db/Database.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace app
{

void mostrarEntrada(TFormPrincipal &F)
{
    if (data::ctx().vModeloZuk == QLatin1String("PDV")) {
        F.setTabShown(F.TSPDV, true);
        F.PageControl->setCurrentWidget(F.TSPDV);
        F.EDCodBarra->setFocus();
    } else {
        F.setTabShown(F.TabSheetItens, true);
        F.PageControl->setCurrentWidget(F.TabSheetItens);
        F.StringGridItem->setFocus();
    }
}

QString ScreenReset::Posicionar_Tela_Principal(const QString &resultado)
{
    const QString modelo = data::ctx().vModeloZuk;
    QString r = resultado;
    if (modelo == QLatin1String("PEDIDO") || modelo.isEmpty()) {
        F.setTabShown(F.TSPDV, false);
        F.setTabShown(F.TabSheetItens, true);
        F.PageControl->setCurrentWidget(F.TabSheetItens);
        F.StringGridItem->setFocus();
        r = QStringLiteral("PEDIDO");
    }
    if (modelo == QLatin1String("PDV")) {
        F.setTabShown(F.TabSheetItens, false);
        F.setTabShown(F.TSPDV, true);
        F.PageControl->setCurrentWidget(F.TSPDV);
        r = QStringLiteral("PDV");
        F.setWindowState(F.windowState() | Qt::WindowMaximized);
        static const char *titulos[] = {"", "Código", "Descrição", "Qtde", "Vr. Unit", "Vr. Total"};
        for (int c = 0; c < 6 && c < F.SGCAB->colCount(); ++c)
            F.SGCAB->setCells(c, 0, QString::fromUtf8(titulos[c]));
    }
    return r;
}

bool ScreenReset::limpar_Telas_Posicionar()
{
    auto &c = data::ctx();
    const bool pedido = c.vModeloZuk == QLatin1String("PEDIDO");
    if (conftela(QStringLiteral("T_FECHAR_ZUK")) == QLatin1String("SIM") && pedido) {
        F.close();
        return true;
    }
    c.vNumZuk = 0;
    F.LabelUltZuk->setText(QStringLiteral("Número ZUK: 0"));

    // The sale ends here: its state is replaced whole (lines, grid rows, customer release, payments,
    // instalments, cheques, coupon, reopened number).
    sale::session().novaVenda();
    limparLinhasCaixa();
    // Row 0 holds the titles.
    F.StringGridContaRec->clear();
    F.StringGridCheque->clear();
    F.StringGridContaRec->setRowCount(2);
    F.StringGridCheque->setRowCount(2);

    c.vNumZuk = 0;
    c.vNumZukTexto.clear();
    F.LabelUltZuk->clear();

    F.EditEntregar->setText(QStringLiteral("N"));
    for (QLineEdit *e :
         {F.EDCodBarra, F.EditCliNome, F.EDCodCliente, F.EditCliCpf, F.EditOperacao, F.EditAcresDescPorcent,
          F.EDSenhaCaixa, F.EditAcrescDescValor, F.EditSenhaEntrada, F.EditSenhaVendedor, F.EditEntrada, F.EditCodCaixa,
          F.EditNomeVendedor, F.EditNomeCaixa, F.EditComissao, F.EditObs1, F.EditObs2, F.EditNLote, F.EDSenhaLote})
        e->clear();
    // The customer goes with the sale: a code left in CODIGO_CLIENTE would be recorded with the next sale
    // whose customer fields are empty.
    if (F.clientes)
        F.clientes->limparCliente();
    limparCupom();

    F.Panel8->clear();
    zerarTotais();

    F.Status(QString());
    Limpar_Variaveis();
    sale::session().vTipoVenda.clear();

    // The operator of the login is the salesperson of the next sale again.
    if (!c.vCodVendedor.isEmpty()) {
        F.EditCodVendedor->setText(c.vCodVendedor);
        F.EditNomeVendedor->setText(c.vNomeVendedor);
        c.vCodFunc = c.vCodVendedor;
    }
    F.setOperatorCaption();

    F.PageControl->setCurrentWidget(F.TabSheetItens);
    for (QWidget *p : {F.TabSheetFecha, F.TabSheetContaRec, F.TSCheque, F.TabSheetItens, F.TSPDV})
        F.setTabShown(p, false);
    if (pedido) {
        F.setTabShown(F.TabSheetItens, true);
        F.PageControl->setCurrentWidget(F.TabSheetItens);
        F.StringGridItem->setFocus();
    } else if (c.vModeloZuk == QLatin1String("PDV")) {
        F.setTabShown(F.TSPDV, true);
        F.PageControl->setCurrentWidget(F.TSPDV);
        F.EDCodBarra->setFocus();
    }
    return false;
}

void ScreenReset::Limpar_Variaveis()
{
    auto &c = data::ctx();
    auto &v = data::mw();
    auto &s = sale::session();
    // The sale variables, the order ticket (a later receipt must never show it) and every payment slot (a
    // payment line of the last sale must never reach the next one).
    s.Limpar_Variaveis();
    c.vPosicao.clear();

    F.EditObs1->clear();
    F.EditObs2->clear();
    F.Label98->clear();

    // Company settings that may change between sales; errors reach the caller.
    const auto row = data::DM_NEW->database().lookupRow(QStringLiteral(
        "select first 1 Trab_Desc_Zuk, QtdeDiasBloqueio, USAR_CONTROLE_ABERTURA, UsarIndiceFinanceiro, DataAtualiza, "
        "PERC_DESC_ZUK, MODELO_ESTIQ_BALANCA from EMPRESA"));
    if (row) {
        c.vQtdeDiasBloqueio = row->integer(QStringLiteral("QtdeDiasBloqueio"));
        s.vTrabDescZuk = row->text(QStringLiteral("Trab_Desc_Zuk"));
        c.vModeloEtiqueta = row->text(QStringLiteral("MODELO_ESTIQ_BALANCA"));
        s.vPercDescMaximo = row->money(QStringLiteral("PERC_DESC_ZUK"));
    }
    if (v.vUsarIndiceFinanceiro == QLatin1String("SIM")) {
        F.LabelUsarIndice->show();
        F.ComboBoxUsarIndice->show();
        F.ComboBoxUsarIndice->setCurrentIndex(F.ComboBoxUsarIndice->count() > 0 ? 0 : -1);
    }
    if (s.vTrabDescZuk == QLatin1String("NAO"))
        F.LabelTitDesconto->setEnabled(false);
}

void ScreenReset::limparCupom()
{
    F.EDCupomDesc->clear();
    F.EditAcresDescPorcent->setEnabled(true);
    F.EditAcrescDescValor->setEnabled(true);
    if (F.fecha)
        F.fecha->EditAcresDesc->setEnabled(true);
}

void ScreenReset::limparLinhasCaixa()
{
    sale::session().linhas.clear();
    if (F.caixa) {
        F.caixa->mostrarLinhas();
    } else {
        F.SG_PDV->clear();
        F.SG_PDV->setRowCount(1);
    }
}

void ScreenReset::zerarTotais()
{
    for (QLabel *l : {F.LabelTotalGeral, F.LabelTotalVista, F.LabelGeralVlrPagar, F.LabelGeralVlrPagar_NetBook,
                      F.LabelGeralAcresDesc, F.LabelGeralVlrTotal})
        l->setText(QStringLiteral("0,00"));
    F.LabelNItens->setText(QStringLiteral("0"));
    F.LabelItens->setText(QStringLiteral("0"));
    // The prices and similar products beside the totals are those of the sale's last product.
    if (F.pesqProd)
        F.pesqProd->limparProduto();
}

} // namespace app
