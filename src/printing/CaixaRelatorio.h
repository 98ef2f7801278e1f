#pragma once
// The layouts of the cash reports X, XD and Z: the matrix page (40 columns), the ESC/POS text, the text
// grouped by payment condition, and the general balance of all operators. Pure composition: the figures
// come in, lines come out.
#include "printing/CaixaSomas.h"
#include <QDateTime>
#include <QStringList>

namespace print
{
class MatrixReport;
}

namespace printing
{

// What the header of a cash report shows.
struct CabecalhoCaixa {
    QDateTime impressao; // when the report is made
    QDate movimento;     // the report date
    QString nomeFantasia, endereco, endNumero, bairro, cidade, estado, cep, telefone;
    QString nCaixa;
    QString codFunc, nomeFunc;
};

// Everything one report prints.
struct DadosCaixa {
    FigurasCaixa f;
    std::vector<MovimentoCaixa> suprimentos, sangrias; // the day's entries (XD, general balance)
    bool secaoCondicao = false;                        // text layout: the payment-condition section
    std::vector<LinhaCondicao> condicoes;
};

// An amount as the cash reports print it: masked and right-aligned in 12 (a longer text keeps its end).
QString valorCaixa(Money v, QStringView mascara = u"#,##0.00");

// Text layout of X, XD and Z, the printer tags included.
QStringList textoCaixaMemo(const QString &tipo, const CabecalhoCaixa &c, const DadosCaixa &d);

// The sums of the report by payment condition.
struct DadosCondicao {
    Money Sup, San;
    std::vector<MovimentoCaixa> suprimentos, sangrias;
    std::vector<Condicao> condicoes;
    SomaPorCondicao vendas, devolucoes, recebimentos, totais, entregas;
    bool comRecebimentos = true; // COND_PGTO_ZUK "SIM"
    // TOTAL GERAL per condition, the cash condition "1" with supplies less withdrawals, and its sum.
    Money totalCondicao(const Condicao &c) const;
    Money totalGeral() const;
};
QStringList textoCaixaMemoCondPgto(const QString &tipo, const CabecalhoCaixa &c, const DadosCondicao &d);

// Matrix layout of X, XD and Z. `preview`: preview and a 60-line page; otherwise continuous paper.
// Leaves the page length at the lines used.
void comporCaixaMatricial(print::MatrixReport &r, const QString &tipo, const CabecalhoCaixa &c, const DadosCaixa &d,
                          bool preview);
// The general balance of all operators in the matrix layout.
void comporSaldoGeral(print::MatrixReport &r, const CabecalhoCaixa &c, const DadosCaixa &d, bool preview);

} // namespace printing
