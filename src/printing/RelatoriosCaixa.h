#pragma once
// Running the cash reports X, XD and Z and the general balance: the date and the till settings, the
// figures in one snapshot of the database, the layout, and the output to the matrix or receipt printer.
#include "printing/CaixaRelatorio.h"
#include "printing/ImprimirPosPrinter.h"
#include <functional>

namespace print
{
class MatrixReport;
}

namespace printing
{

// Which layout a report runs in.
enum class LayoutCaixa { Matricial, Memo, MemoCondPgto };

// The report of type "X", "XD" or "Z" for the text-mode flag and the switches COND_PGTO_ZUK and FECH_CXZUK.
LayoutCaixa rotaRelatorio(const QString &tipo, const QString &vImpMemo, const QString &condPgtoZuk,
                          const QString &fechCxZuk);

struct ResultadoRelatorio {
    bool montado = false;  // the figures were read and the layout built
    bool impresso = false; // handed to the printer without an error (never when only shown)
    QString erro;          // why it was not built or printed
    QStringList memo;      // the text layouts' lines
};

class RelatoriosCaixa
{
public:
    struct Saidas {
        std::function<ResultadoImpressao(const QString &texto)> imprimirMemo; // default: Imprimir_PosPrinter
        std::function<void(print::MatrixReport &)> fecharRelatorio;           // default: report.Fechar()
        std::function<void()> cortarPapel;                                    // the main window's paper cut
    };
    explicit RelatoriosCaixa(Saidas saidas = {});

    // What the menu hands to a report.
    QString dataTexto; // the date box, dd/mm/yyyy
    bool soVisualizar = false;
    QString cnpj; // company CNPJ of the CONTROLE.INI sections

    // Each builds its report and prints it unless only shown; database errors and an invalid date come
    // back in the result (nothing printed), printer errors too (after the layout was built).
    ResultadoRelatorio Impressao_Caixa(const QString &tipo);
    ResultadoRelatorio Impressao_Caixa_MEMO(const QString &tipo);
    ResultadoRelatorio Impressao_Caixa_MEMO_CondPGTO(const QString &tipo);
    ResultadoRelatorio BTSaldoGeralClick();
    // The layout `rotaRelatorio` picks with the switches as they are now.
    ResultadoRelatorio relatorio(const QString &tipo);

    // The last matrix report built (tests and the preview look at it).
    QString ultimoMatricial;

private:
    std::optional<QDate> dataRelatorio(ResultadoRelatorio &r) const;
    CabecalhoCaixa cabecalho(const QDate &data, QString *nCaixa);
    ResultadoRelatorio saidaMemo(ResultadoRelatorio r);
    ResultadoRelatorio saidaMatricial(print::MatrixReport &report, ResultadoRelatorio r);
    Saidas saidas_;
};

} // namespace printing
