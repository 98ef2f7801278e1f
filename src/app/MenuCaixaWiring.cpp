#include "app/MenuCaixaWiring.h"
#include "app/TFormPrincipal.h"
#include "app/TSZukAbertoTab.h"
#include "closing/TFrTroca.h"
#include "data/DataModule.h"
#include "data/Dispositivos.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "printing/ImprimirForm.h"
#include "printing/UMenu.h"

namespace app
{

void abrirMenuCaixa(TFormPrincipal &F, const QString &modo)
{
    data::ctx().vModoMenu = modo;
    printing::MenuCaixa::Servicos s;
    s.cnpj = data::mw().vCNPJ;
    s.encerrarPrograma = [&F] { F.close(); };
    s.limparTelas = [&F] { return F.limpar_Telas_Posicionar(); };
    s.reimprimir = [&F] {
        printing::AberturaImprimir a;
        a.parent = &F;
        printing::abrirImprimir(a);
    };
    s.buscarZukAberta = [&F] { return buscarZukAberta(F); };
    s.troca = [&F] { abrirTroca(F); };
    printing::RelatoriosCaixa::Saidas saidas;
    saidas.cortarPapel = [] { data::Cortar_Papel(); };
    printing::abrirMenu(std::move(s), std::move(saidas));
}

bool buscarZukAberta(TFormPrincipal &F)
{
    F.DBGridCliente->hide();
    // A sale in its closing stays there: the customer field gets the keyboard and the menu stays open.
    if (F.PageControl->currentWidget() == F.TabSheetFecha) {
        F.EditCliNome->setFocus();
        return true;
    }
    F.ZukAberto->abrir();
    return false;
}

void abrirTroca(TFormPrincipal &F)
{
    db::Database &db = data::DM_NEW->database();
    closing::TrocaJanela j;
    j.switches = sale::SaleSwitches::load(db);
    j.modeloZuk = data::ctx().vModeloZuk;
    j.status = [&F](const QString &t) { F.Status(t); };
    closing::abrirTroca(db, std::move(j), &F);
}

} // namespace app
