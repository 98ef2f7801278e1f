#include "app/WindowWiring.h"
#include "app/CheckoutBinding.h"
#include "app/ClienteBinding.h"
#include "app/FechamentoBinding.h"
#include "app/KeyCommands.h"
#include "app/ParcelasBinding.h"
#include "app/PesqProdPDV.h"
#include "app/PesqProdTab.h"
#include "app/TFRFaltas.h"
#include "app/TFormPrincipal.h"
#include "app/TSComandaTab.h"
#include "app/TSLucratic.h"
#include "app/TSZukAbertoTab.h"
#include "closing/TFRSituacaoCLiente.h"
#include "closing/VerificacaoFechamento.h"
#include "data/DataModule.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"
#include <QLabel>
#include <QLineEdit>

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
    g.avancar = [&F] { F.fecha->ButtonConcluirClick(); };
    g.pesquisaPDV = [&F] { F.pesqProdPDV->abrir(QString()); };
    g.pesquisaProduto = [&F] { F.pesqProd->abrir(); };
    g.faltas = [&F] { abrirFaltas(&F); };
    g.comandas = [&F] { abrirComandas(F); };
}

void ligarFechamento(TFormPrincipal &F)
{
    FechamentoBinding &fecha = *F.fecha;
    // The customer check runs the release dialog itself when it finds a restriction.
    fecha.verificarCliente = [&F] {
        db::Database &db = data::DM_NEW->database();
        closing::VerificacaoFechamentoEntrada e;
        e.codigoCliente = F.CODIGO_CLIENTE.isEmpty() ? F.EDCodCliente->text() : F.CODIGO_CLIENTE;
        e.operacao = F.EditOperacao->text().trimmed();
        e.modeloZuk = data::ctx().vModeloZuk;
        e.codFuncZuk = F.EditCodVendedor->text().trimmed();
        e.total = text::parseAmount(F.LabelGeralVlrPagar->text().trimmed()).value_or(text::Money());
        e.hoje = os::Clock::today();
        closing::VerificacaoFechamentoView v;
        v.parent = &F;
        closing::verificarClienteFechamento(db, sale::session(), e, sale::SaleSwitches::load(db), v);
    };
    fecha.liberarCliente = [] {};
    fecha.abrirParcelas = [&F](text::Money) { F.parcelas->abrirParcelas(); };
    fecha.abrirCheques = [&F](text::Money) { F.parcelas->abrirCheque(); };
    F.clientes->avancar = [&F] { F.fecha->ButtonConcluirClick(); };
    // The instalment and cheque tabs' "Fechar" records the sale as "Avançar" does.
    F.parcelas->gravar = [&F] { F.fecha->gravar(); };
}

} // namespace app
