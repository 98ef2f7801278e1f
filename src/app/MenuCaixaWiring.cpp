#include "app/MenuCaixaWiring.h"
#include "app/TFormPrincipal.h"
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
    printing::RelatoriosCaixa::Saidas saidas;
    saidas.cortarPapel = [] { data::Cortar_Papel(); };
    printing::abrirMenu(std::move(s), std::move(saidas));
}

} // namespace app
