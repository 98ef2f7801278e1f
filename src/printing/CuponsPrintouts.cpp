#include "printing/CuponsPrintouts.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/print/MatrixReport.h"
#include "printing/Cupons.h"
#include "printing/PrintUnit.h"
#include "sale/SaleSession.h"

namespace printing
{

bool CuponsPrintouts::rodar(const DocumentoImpressao &doc, const std::function<bool(Cupons &, int)> &impressao)
{
    SaidasCupom s;
    s.prepararRelatorio = [&doc](print::MatrixReport &r) { prepararRelatorio(r, doc); };
    if (doc.fecharRelatorio)
        s.fecharRelatorio = doc.fecharRelatorio;
    if (doc.imprimirMemo)
        s.imprimirTexto = [&doc](const QString &texto, bool) { return doc.imprimirMemo(texto); };
    PrintUnit &u = unidade();
    EntradaCupom e;
    e.imprimirCabecalho = doc.imprimirCabecalho;
    e.vComandaAtiva = u.vComandaAtiva;
    e.vValorAPrazo = sale::session().vValorAPrazo;
    Cupons cupons(data::DM_NEW->database(), s, e);
    const bool impresso = impressao(cupons, doc.numero);
    u.vLinha = cupons.ultimaLinha();
    return impresso;
}

bool CuponsPrintouts::Cupom_Autenticado(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.Cupom_Autenticado(n); });
}

bool CuponsPrintouts::Cupom_autentic(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.Cupom_autentic(n); });
}

bool CuponsPrintouts::CupomIMP(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.CupomIMP(n); });
}

bool CuponsPrintouts::CUPOM_Simplificado(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.CUPOM_Simplificado(n); });
}

bool CuponsPrintouts::CUPOM_SimplificadoOrcamento(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.CUPOM_SimplificadoOrcamento(n); });
}

bool CuponsPrintouts::RelCupom(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.RelCupom(n); });
}

bool CuponsPrintouts::CupomPARCELAS(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.CupomPARCELAS(n); });
}

bool CuponsPrintouts::Cupom_autentic_MEMO(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.Cupom_autentic_MEMO(n); });
}

bool CuponsPrintouts::Cupom_autentic_MEMO_Parcelas(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.Cupom_autentic_MEMO_Parcelas(n); });
}

bool CuponsPrintouts::Comanda_MEMO(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.Comanda_MEMO(n); });
}

bool CuponsPrintouts::Promissoria_MEMO(const DocumentoImpressao &doc)
{
    return rodar(doc, [](Cupons &c, int n) { return c.Promissoria_MEMO(n); });
}

} // namespace printing
