#pragma once
// The receipts and notes of the narrow, half-page and text layouts behind the
// dispatcher's printout interface; the full-page document stays the base
// class's.
#include "printing/Printouts.h"
#include <functional>

namespace printing
{

class Cupons;

class CuponsPrintouts : public Printouts
{
public:
    bool Cupom_Autenticado(const DocumentoImpressao &doc) override;
    bool Cupom_autentic(const DocumentoImpressao &doc) override;
    bool CupomIMP(const DocumentoImpressao &doc) override;
    bool CUPOM_Simplificado(const DocumentoImpressao &doc) override;
    bool CUPOM_SimplificadoOrcamento(const DocumentoImpressao &doc) override;
    bool RelCupom(const DocumentoImpressao &doc) override;
    bool CupomPARCELAS(const DocumentoImpressao &doc) override;
    bool Cupom_autentic_MEMO(const DocumentoImpressao &doc) override;
    bool Cupom_autentic_MEMO_Parcelas(const DocumentoImpressao &doc) override;
    bool Comanda_MEMO(const DocumentoImpressao &doc) override;
    bool Promissoria_MEMO(const DocumentoImpressao &doc) override;

private:
    // Runs one printout with the dialog's outputs and the print unit's state, and
    // leaves its line and item count in the print unit.
    bool rodar(const DocumentoImpressao &doc, const std::function<bool(Cupons &, int numero)> &impressao);
};

} // namespace printing
