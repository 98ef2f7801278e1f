#pragma once
// The instalment plan ("Contas à receber") and the cheques ("Controle Cheque") of a sale: generating the
// rows, reading typed amounts, the date checks and the checks of the tabs' shared "Fechar". The rows are
// the grid texts as the operator sees them; the tabs copy them to and from their grids.
#include "platform/text/Money.h"
#include "sale/SaleDocument.h"
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace closing
{

// One grid row: instalments "DIAS", "DATA", "VALOR"; cheques "Número", "Data", "Valor".
struct LinhaParcela {
    QString dias; // instalments: days from today; cheques: the cheque number
    QString data; // "dd/mm/yyyy"
    QString valor;
    bool operator==(const LinhaParcela &) const = default;
};

// What a generation produced. `linhas` replaces the grid rows; `totalParcelas` is the new "Total das
// Parcelas:" text (empty: leave the label as it is). `aviso` (information box) is set when the
// generation stopped; the rows generated until then stay.
struct Geracao {
    std::vector<LinhaParcela> linhas;
    QString totalParcelas;
    QString aviso;
    bool ok() const { return aviso.isEmpty(); }
};

// "####0.00": how amounts are shown in the grids and labels.
QString formatarValor(text::Money v);

// A typed amount: "1.234,56", "1234,56" and "12.5" alike (points are thousands separators only when a
// comma is there). Empty or not a number: nullopt.
std::optional<text::Money> lerValor(const QString &texto);

// The whole plan of `totalAPrazo` in `quantidade` instalments every `diasPrazo` days (30 when 0), the
// day of the month fixed to `diaPadrao` when it is not empty.
Geracao GeraParcelas(text::Money totalAPrazo, const QString &quantidade, const QString &diaPadrao, int diasPrazo,
                     QDate hoje);
// The cheques of `totalCheque`, one every 30 days; the cheque numbers are left for the operator.
Geracao GeraParcelas_Cheque(text::Money totalCheque, const QString &quantidade, QDate hoje);

// The sum of the rows' amounts, blank amounts as 0; nullopt when a non-blank amount is not a number.
std::optional<text::Money> somaValores(const std::vector<LinhaParcela> &linhas);

// True when the text is a date "dd/mm/yyyy".
bool Validar_Data(const QString &data);
// True when the text is a date not before today.
bool Validar_Data_Futura(const QString &data, QDate hoje);
// True when at most one row holds exactly this text as its date.
bool Validar_DataVenc_repetida(const std::vector<LinhaParcela> &linhas, const QString &data);

// What the shared "Fechar" of both tabs sees.
struct FecharEntrada {
    bool parcelasNaLinha = false; // the instalment tab is in the tab row
    text::Money totalAPrazo;
    QString totalParcelas; // "Total das Parcelas:" of the instalment tab
    std::vector<LinhaParcela> parcelas;
    text::Money totalCheque;
    QString totalParcelasCheque; // "Total das Parcelas:" of the cheque tab
    std::vector<LinhaParcela> cheques;
    QDate hoje;
};

struct FecharDecisao {
    enum Passo {
        Recusado,    // `aviso` says why; nothing is recorded
        AbrirCheque, // the cheque rows are still to be generated: show the cheque tab
        Gravar,      // every check passed: record the sale
    };
    Passo passo = Recusado;
    QString aviso;
    bool caixa = false;           // `aviso` goes in a box titled "::: Aviso :::" (else a warning)
    bool naParcelas = false;      // the refusal is about the instalment tab (show it, focus its grid)
    bool restaurarTotais = false; // "Total a Prazo:" := credit part, "Total das Parcelas:" := "0,00"
};

FecharDecisao verificarFechar(const FecharEntrada &e);

// The typed plan handed to the sale once "Fechar" passed: every instalment row in grid order (row 1 is
// the first), and every cheque row.
std::vector<sale::Instalment> parcelasDaGrade(const std::vector<LinhaParcela> &linhas);
std::vector<sale::Cheque> chequesDaGrade(const std::vector<LinhaParcela> &linhas);

} // namespace closing
