#pragma once
// The printouts of a recorded document that the print dialog's dispatcher can run. Each reads what it
// prints from the database by the document number (always as a statement parameter), draws it and
// returns true when it went to the printer (or preview). false means nothing was printed and the
// operator has been told why. Database and printer errors are thrown: the dialog resets the print unit
// and offers to try again.
#include <QString>
#include <functional>
#include <memory>

namespace print
{
class MatrixReport;
}

namespace printing
{

// What a printout needs from the dialog.
struct DocumentoImpressao {
    int numero = 0;                 // MOV.NUMERO
    QString numeroTexto;            // the number as typed in the dialog
    int copias = 1;                 // "Núm. Cópias:" (ZUK1 prints them; most printouts print one)
    bool imprimirCabecalho = false; // the dialog's "Imprimir Cabeçalho" box (authenticator receipt)
    QString condPgtp;               // MOV.CondPgtp
    bool visualizar = false;        // matrix reports: show the preview first (report.OpcoesPreview.Preview)

    // Where a composed matrix report goes. Empty: report.Fechar() (the preview when the report asks for
    // it, then the port). Tests and the preview route replace it.
    std::function<void(print::MatrixReport &)> fecharRelatorio;
    // Where an ESC/POS text goes; true when printed. Empty: the shared receipt printer.
    std::function<bool(const QString &texto)> imprimirMemo;
};

class Printouts
{
public:
    virtual ~Printouts() = default;

    // Full-page document, 135 columns at 17 cpi.
    virtual bool ZUK1(const DocumentoImpressao &doc);

    // Narrow receipts and slips on the matrix printer.
    virtual bool Cupom_Autenticado(const DocumentoImpressao &doc);
    virtual bool Cupom_autentic(const DocumentoImpressao &doc);
    virtual bool CupomIMP(const DocumentoImpressao &doc);
    virtual bool CUPOM_Simplificado(const DocumentoImpressao &doc);
    virtual bool CUPOM_SimplificadoOrcamento(const DocumentoImpressao &doc);

    // Half-page receipt and instalment slips on the matrix printer.
    virtual bool RelCupom(const DocumentoImpressao &doc);
    virtual bool CupomPARCELAS(const DocumentoImpressao &doc);

    // ESC/POS text receipts and slips.
    virtual bool Cupom_autentic_MEMO(const DocumentoImpressao &doc);
    virtual bool Cupom_autentic_MEMO_Parcelas(const DocumentoImpressao &doc);
    virtual bool Comanda_MEMO(const DocumentoImpressao &doc);
    virtual bool Promissoria_MEMO(const DocumentoImpressao &doc);

protected:
    // Tells the operator (dialog layer) and the log that this printout is not available yet; false.
    bool indisponivel(const QString &nome);
};

// Where a matrix report of the dialog goes, set just before it is closed: the station's report printer,
// CONF.INI [ZUK] PORTA_RELATORIO (a device under /dev, "RAW:<queue>" or "TCP:host:port"), when set (else
// the report keeps its own choice: the spooler's default queue when it uses the spooler); with
// doc.visualizar the on-screen preview first, through the dialog layer.
void prepararRelatorio(print::MatrixReport &report, const DocumentoImpressao &doc);
// Only the station's report printer (PORTA_RELATORIO, when set) for a matrix report of the till: the
// supply and withdrawal slips and the cash reports go where the documents go.
void portaRelatorio(print::MatrixReport &report);
// The preview of a report as a modal dialog of the dialog layer; true when the operator chose "Imprimir".
bool visualizarRelatorio(const print::MatrixReport &report);

// The printouts the print dialog uses in the program.
std::unique_ptr<Printouts> criarPrintouts();

} // namespace printing
