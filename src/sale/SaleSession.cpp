#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"

namespace sale
{

void SaleSession::Limpar_Variaveis()
{
    static_cast<SaleVariaveis &>(*this) = SaleVariaveis();
    configuracaoAlterada();
}

void SaleSession::reset()
{
    *this = SaleSession();
    configuracaoAlterada();
}

SaleDocument SaleSession::documento(SaleHeader header, std::vector<SaleLine> lines) const
{
    SaleDocument doc;
    header.valorRecebido = vValorRecebido;
    header.valorTroco = vValorTroco;
    header.idLiberacao = vIdLiberacao;
    header.codUsuLibe = vCodUsuLibe;
    header.nomeUsuLibe = vNomeUsuLibe;
    header.numZukVendas = vNumZukVendas;
    header.comanda = vComandaAtual;
    if (header.tipoVenda.isEmpty())
        header.tipoVenda = vTipoVenda;
    if (header.codLocalCliente.isEmpty())
        header.codLocalCliente = vCodLocalCliente;
    if (header.codSetorCliente.isEmpty())
        header.codSetorCliente = vCodSetorCliente;
    doc.header = std::move(header);
    doc.lines = std::move(lines);
    doc.payments = pagamentos();
    doc.instalments = parcelas;
    doc.cheques = cheques;
    doc.cupom = cupom;
    doc.numeroReaberto = numeroReaberto;
    return doc;
}

SaleSession &session()
{
    static SaleSession s;
    return s;
}

} // namespace sale
