#pragma once
// The figures of the cash reports: supplies and withdrawals, sales and returns by payment form,
// receivables settled at the till, counter and delivery sales, and the sums per payment condition.
// Each figure set is one aggregate statement; the callers run them all in one snapshot transaction so
// the figures of one report add up.
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace db
{
class Transaction;
}

namespace printing
{

using text::Money;

// Which MOV column names the operator of a document.
enum class ColunaOperador { CODFUNC, COD_CAIXA };

struct FigurasCaixa {
    Money Sup, San;       // supplies; withdrawals as stored (positive)
    Money A, C, P, K;     // sales by "Dinheiro", "Cheque", "Prazo", "Cartao"
    Money DA, DC, DP;     // returns by "Dinheiro", "Cheque", "Prazo"
    Money RA, RC, RK;     // receivables settled in cash, cheque, card
    Money BA, BC, BP, BK; // counter sales (not for delivery)
    Money EA, EC, EP, EK; // sales for delivery

    Money totalVendas() const { return A + C + P + K; }
    Money liquidoDinheiro() const { return A + DA; }
    Money liquidoCheque() const { return C + DC; }
    Money liquidoPrazo() const { return P + DP; }
    Money totalLiquido() const { return (Sup - San) + (A + DA) + (C + DC) + (P + DP) + K; }
    Money saldoDinheiro() const { return (Sup - San) + (A + DA) + RA; }
};

// One SUPRI_SANG entry of the day.
struct MovimentoCaixa {
    Money valor;
    QString historico;
};

struct LinhaCondicao {
    QString descricao;
    Money valor;
};

struct Condicao {
    int id = 0;
    QString descricao;
};
using SomaPorCondicao = std::map<int, Money>;

// The selection of one report: the day and the operator (none: every operator, the general balance).
struct FiltroCaixa {
    QDate data;
    std::optional<int> operador;
};

// Sup and San of the day.
void somarSupriSang(db::Transaction &tx, const FiltroCaixa &f, FigurasCaixa &out);
// The day's entries of one type ("SUPRIMENTO" or "SANGRIA") in the order they were recorded.
std::vector<MovimentoCaixa> movimentosCaixa(db::Transaction &tx, const FiltroCaixa &f, const QString &tipo);
// A, C, P, K, DA, DC, DP of the closed, not cancelled documents of the day; with `balcaoEntrega` also
// BA..BK and EA..EK (the same statement).
void somarVendas(db::Transaction &tx, const FiltroCaixa &f, ColunaOperador coluna, bool balcaoEntrega,
                 FigurasCaixa &out);
// RA, RC, RK: settlements of the day that count in the till.
void somarRecebimentos(db::Transaction &tx, const FiltroCaixa &f, FigurasCaixa &out);
// The payment-condition section of the text layout: per description, the payment lines of the day's
// closed, not cancelled documents whose seller is the operator, whatever the sale type.
std::vector<LinhaCondicao> somasCondicaoPagamento(db::Transaction &tx, const FiltroCaixa &f);

// The report by payment condition. Conditions in ID order.
std::vector<Condicao> condicoesPagamento(db::Transaction &tx);
// T_FECH_ZUK_CAIXA as the condition sums read it: empty for a missing row.
struct ChaveFechCaixa {
    QString valor;
};
// Sales of origin `origem` (or empty); with origem "ENTREGA" the delivery information.
SomaPorCondicao BuscarVenda_Condicao(db::Transaction &tx, const QDate &data, int operador, const QString &origem,
                                     const ChaveFechCaixa &tFech);
SomaPorCondicao BuscarDevolucao_Condicao(db::Transaction &tx, const QDate &data, int operador, const QString &origem,
                                         const ChaveFechCaixa &tFech);
SomaPorCondicao BuscarRECEBIMENTO_Condicao(db::Transaction &tx, const QDate &data, int operador, const QString &origem);
SomaPorCondicao BuscarTotal_Condicao(db::Transaction &tx, const QDate &data, int operador, const ChaveFechCaixa &tFech);

} // namespace printing
