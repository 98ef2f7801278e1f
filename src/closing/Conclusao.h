#pragma once
// What follows a recorded sale outside its transaction: the drawer-limit check, the last document number
// and the graphic-printout switch in the station's CONF.INI, the printout (print dialog or the external
// report program) and whether the program ends or the screens are reset for the next sale.
#include "closing/Fechamento.h"
#include "platform/os/Programs.h"
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <functional>

namespace closing
{

// How the document is printed.
enum class Impressao {
    ProgramaExterno, // the external report program with the number and the database path
    Dialogo,         // the print dialog
};

// The printout decision. `supermercado`: CONFTELA ZUK_SUPERMEC "SIM"; `pdv`: screen model "PDV";
// `impZukRv`: CONFTELA T_IMP_ZUK_RV "SIM"; `impGrafico`: CONF.INI COMP_IMP_GRAFICO "SIM".
Impressao decidirImpressao(bool supermercado, bool pdv, bool impZukRv, bool impGrafico);

// The printout and the station's post-sale command, replaced by doubles in tests.
struct PrintoutHooks {
    std::function<void(const QString &numero)> dialogo; // shows the print dialog for the document
    // Starts the report program with its arguments; empty: the program of `programaRelatorio`, or the one
    // configured in ZUK.ini ([PROGRAMAS] RELATORIO_GRAFICO), by its absolute path.
    std::function<os::StartResult(const QString &program, const QStringList &args)> programa;
    // Runs the station's post-sale command; empty: the one configured in ZUK.ini ([PROGRAMAS] POS_VENDA),
    // none when it is not configured.
    std::function<os::StartResult()> posVenda;
};

struct CompletionContext {
    QString modeloZuk = QStringLiteral("PEDIDO");
    QString cargoFunc;         // role of the logged-in operator ("CAIXA", ...)
    int codFunc = 0;           // operator code
    text::Money limiteCaixa;   // drawer limit (0: no check)
    QString confIni;           // the station's CONF.INI
    QString caminhoBanco;      // database path handed to the report program
    QString programaRelatorio; // absolute path of the report program; empty: the one configured in ZUK.ini
    QDate hoje;
};

struct CompletionOutcome {
    bool limiteExcedido = false; // show the drawer-limit image
    Impressao impressao = Impressao::Dialogo;
    // The screens are reset right after the printout (every case but the print dialog of a supermarket or
    // checkout station); when that reset ends the program, the post-sale command runs before it does.
    bool resetAposImpressao = true;
    bool encerrarPrograma = false; // ZUK_FECH_FINAL with a non-cashier: the program ends
    QString aviso;                 // something the operator should know (a missing program); empty: none
};

// The drawer total of the operator today: payments of the day's closed documents (every payment form)
// plus supplies minus withdrawals.
text::Money totalGaveta(db::Database &db, int codFunc, QDate hoje);

// The station's post-sale command (`hooks.posVenda`, else the configured one). A station without one is
// normal: an empty text. Otherwise the text says why it did not run.
QString executarPosVenda(const PrintoutHooks &hooks);

// Runs the completion of a recorded document. Never undoes the recording; failures become `aviso`.
CompletionOutcome concluir(db::Database &db, const RecordedDocument &rec, const CompletionContext &ctx,
                           const PrintoutHooks &hooks = {});

} // namespace closing
