#pragma once
// The receipts and notes of a recorded document, run as the print dialog's dispatcher calls them: each
// reads the document by number, composes it and sends it. A matrix printout's report goes through
// `fecharRelatorio`; a text printout goes to the receipt printer, where a failure is logged and the
// operator is offered a retry; a printout that did not print says so (false) and nothing after it runs
// as if it had.
#include "platform/text/Money.h"
#include "printing/DocumentoCupom.h"
#include <QDateTime>
#include <QString>
#include <functional>

namespace print
{
class MatrixReport;
}

namespace printing
{

struct SaidasCupom {
    // Sets where a composed matrix report goes (printer, preview), before anything decides by it.
    std::function<void(print::MatrixReport &)> prepararRelatorio;
    // Sends a composed matrix report. Empty: report.Fechar().
    std::function<void(print::MatrixReport &)> fecharRelatorio;
    // Sends a text to the receipt printer; true when printed. Empty: the shared receipt printer, with a
    // warning and a retry offer on a failure.
    std::function<bool(const QString &texto, bool desativar)> imprimirTexto;
    // A matrix receipt on the receipt printer followed by its cut and drawer. Empty: fecharComCorte.
    std::function<void(print::MatrixReport &, const std::function<void(print::MatrixReport &)> &)> fecharComCorte;
};

struct EntradaCupom {
    bool imprimirCabecalho = false; // the dialog's "Imprimir Cabeçalho" (authenticator receipt)
    QString vComandaAtiva;          // the print unit's order-ticket mode
    text::Money vValorAPrazo;       // credit part of the sale just recorded (authenticator receipt)
    // Credit part the text receipt reads and, when 0, sets from the earliest instalment. Empty: a local 0.
    text::Money *vTotalAPrazo = nullptr;
    QString filaRelatorio; // print queue of the narrow reports; empty: the system's default printer
    QDateTime agora;       // "Data Imp." of the text receipt; invalid: the program clock
};

class Cupons
{
public:
    Cupons(db::Database &db, SaidasCupom saidas = {}, EntradaCupom entrada = {});

    // Matrix printer (each prints one copy).
    bool CupomIMP(int numero);
    bool Cupom_Autenticado(int numero);
    bool Cupom_autentic(int numero);
    bool CUPOM_Simplificado(int numero);
    bool CUPOM_SimplificadoOrcamento(int numero);
    bool RelCupom(int numero);
    bool CupomPARCELAS(int numero);

    // Receipt printer (text).
    bool Cupom_autentic_MEMO(int numero);
    bool Comanda_MEMO(int numero);
    bool Promissoria_MEMO(int numero);
    bool Cupom_autentic_MEMO_Parcelas(int numero);

    // Some printout asked the print dialog to close (it closes when the dispatcher returns).
    bool pedidoFechar() const { return fechar_; }
    // Last line used by the last matrix printout (the print unit's vLinha).
    int ultimaLinha() const { return linha_; }

private:
    DocumentoCupom ler(int numero);
    void enviar(print::MatrixReport &r);
    bool imprimirTexto(const QStringList &linhas, bool desativar);
    bool memoParcelas(const DocumentoCupom &doc);
    bool memoPromissoria(const DocumentoCupom &doc);

    db::Database &db_;
    SaidasCupom saidas_;
    EntradaCupom entrada_;
    text::Money totalAPrazoLocal_;
    bool fechar_ = false;
    int linha_ = 0;
};

} // namespace printing
