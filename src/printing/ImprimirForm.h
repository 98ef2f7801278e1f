#pragma once
// The print dialog's rules: the number and copies fields, "Imprimir" with its checks, the dispatch with a
// retry after a failure, and the cash drawer on "Sair". TFrImprimir is the thin window over it.
#include "printing/Imprimir.h"
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace printing
{

// How a caller opens the print dialog (the recording's completion, F10, the cashier menu's reprint).
struct AberturaImprimir {
    QString numero; // number to show; empty: the last recorded one, else the highest in MOV
    QString copias = QStringLiteral("1");
    bool visualizar = false; // matrix reports go to the on-screen preview first
    QWidget *parent = nullptr;
    Printouts *impressoes = nullptr; // empty: criarPrintouts()
    // Where matrix reports go (tests, a sink); empty: the report's own port.
    std::function<void(print::MatrixReport &)> fecharRelatorio;
    // The drawer pulse on "Sair": model index and port; empty: the receipt printer on that port.
    std::function<void(int modelo, const QString &porta)> abrirGaveta;
};

class ImprimirForm
{
public:
    explicit ImprimirForm(AberturaImprimir abertura = {});
    ~ImprimirForm();

    enum class Foco { Nenhum, Numero, Copias, Imprimir };

    // FormShow: order-ticket mode, "Imprimir" enabled, the default number, focus on "Imprimir".
    void FormShow();
    // "Imprimir". True when the dialog closes afterwards.
    bool BTImprimirClick();
    // "Sair": the drawer when configured (its errors are logged, never shown), then the dialog closes.
    void Button2Click();

    QString EditNumeroZuk;
    QString EditNCopias = QStringLiteral("1");
    bool CheckBox1 = false; // "Imprimir Cabeçalho"
    bool BTImprimirHabilitado = true;
    Foco foco = Foco::Nenhum;
    bool fechar = false;
    QString ImpMemo = QStringLiteral("Memo1");
    ResultadoDespacho ultimoDespacho;

private:
    AberturaImprimir abertura_;
    std::unique_ptr<Printouts> proprias_;
    Printouts *impressoes_ = nullptr;
};

// The highest document number in MOV as text; empty when MOV has no row.
QString maiorNumeroZuk();

// Shows the print dialog modally. Returns when it closes.
void abrirImprimir(const AberturaImprimir &abertura = {});

} // namespace printing
