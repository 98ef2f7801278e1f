#include "app/MenuCaixaWiring.h"
#include "data/Dispositivos.h"
#include "data/MainWindowVars.h"
#include "app/TFormPrincipal.h"
#include "data/TerminalContext.h"
#include "printing/UMenu.h"

namespace app
{

void abrirMenuCaixa(TFormPrincipal &F, const QString &modo)
{
    data::ctx().vModoMenu = modo;
    printing::MenuCaixa::Servicos s;
    s.cnpj = mw().vCNPJ;
    s.encerrarPrograma = [&F] { F.close(); };
    s.limparTelas = [&F] { return F.limpar_Telas_Posicionar(); };
    printing::RelatoriosCaixa::Saidas saidas;
    saidas.cortarPapel = [] { Cortar_Papel(); };
    printing::abrirMenu(std::move(s), std::move(saidas));
}

} // namespace app
