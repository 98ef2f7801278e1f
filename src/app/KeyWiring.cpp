#include "app/KeyWiring.h"
#include "app/CheckoutBinding.h"
#include "app/KeyCommands.h"
#include "app/TFormPrincipal.h"
#include "app/TSLucratic.h"
#include "app/TSZukAbertoTab.h"
#include "closing/TFRSituacaoCLiente.h"
#include "data/DataModule.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"

namespace app
{

void ligarTeclas(TFormPrincipal &F)
{
    KeyCommands::Ganchos &g = F.teclas->ganchos;
    g.buscarPeso = [&F] { F.caixa->Buscar_Peso(); };
    // With order tickets on, F7 weighs into the item grid as Alt+B does in this model.
    g.pesagemGrade = g.buscarPeso;
    g.situacaoCliente = [&F] {
        closing::abrirSituacaoCliente(data::DM_NEW->database(), data::ctx().vQtdeDiasBloqueio, &F);
    };
    g.cartaoFidelidade = [&F] { abrirCartaoFidelidade(F); };
    g.zukAberto = [&F] { F.ZukAberto->abrir(); };
    // Item n of the checkout is row n - 1 of its grid.
    g.removerLinhaPDV = [&F](int item) { F.caixa->caixa().DeletaLinhaPDV(item - 1); };
    g.fecharComCliente = [&F] { F.caixa->caixa().entregarFechamento(); };
}

} // namespace app
