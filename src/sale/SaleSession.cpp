#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"

namespace sale
{

void SaleSession::Limpar_Variaveis()
{
    static_cast<SaleVariaveis &>(*this) = SaleVariaveis();
    configuracaoAlterada();
}

void SaleSession::novaVenda()
{
    SaleSession nova;
    // What outlives a sale: the terminal's login and password-panel state, the till-closing date and the
    // company's discount settings. The operator, company, workstation and till live in data::ctx() and
    // data::mw().
    nova.vAguardandoLogin = vAguardandoLogin;
    nova.vModoSenha = vModoSenha;
    nova.vDataFechamento = vDataFechamento;
    nova.vTrabDescZuk = vTrabDescZuk;
    nova.vPercDescMaximo = vPercDescMaximo;
    *this = std::move(nova);
    // A grid on screen keeps its rows through an assignment: they are emptied in place.
    gradeItens.limpar();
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

bool SaleSession::descontoDoDocumento(const QString &codigo, double percent) const
{
    const QString c = codigo.trimmed();
    const text::Money p = text::Money::fromDouble(percent).rounded(2, text::Rounding::HalfAwayFromZero);
    for (const auto &[cod, desconto] : descontosReabertos)
        if (cod == c && desconto.rounded(2, text::Rounding::HalfAwayFromZero) == p)
            return true;
    return false;
}

SaleSession &session()
{
    static SaleSession s;
    return s;
}

} // namespace sale
