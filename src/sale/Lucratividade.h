#pragma once
// The cost and profit figures of the "Custo" tab and of the cost panel: the margin of one item line by the
// company's price-formation method, the sums of the cost grid, and the two SEBRAE cost and price formulas.
// Nothing here writes to the database; money is fixed-point and every stored share is rounded to four
// decimals, halves to even.
#include "platform/text/Money.h"
#include "sale/SaleSettings.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

struct TVRetornoLucrativ {
    text::Money Lucro_Perc; // profit percent
    text::Money Lucro_VR;   // profit of the line
    text::Money Total_VR;   // value of the line
};

struct TTotalLucrativ {
    text::Money Total_venda;
    text::Money Total_Lucro;
};

// The cost columns of one product (percentages as numbers: 12.5 is 12.5 %).
struct CustoProduto {
    bool encontrado = false;
    text::Money CUSTOFIXO, IMPOSTOOUTROS, FINANCEIRO, MARGEM, PIS, COFINS;
    text::Money CUSTOMEDIO, Pcusto, CUSTOCONTAB;
    text::Money Desconto, IPI, SUBSTITUICAO, Frete, DIF_ICMS;

    // The product row by code; a code without a row gives zeros (encontrado false).
    static CustoProduto ler(db::Database &db, int codigo);
};

// The base unit cost and where it came from.
struct CustoBase {
    text::Money valor;
    bool contabil = false; // taken from CUSTOCONTAB (the cost column is then titled "c. Contab")
};

// X percent of Y (X × Y / 100), rounded to four decimals, halves to even.
text::Money percentual(text::Money x, text::Money y);

class Lucratividade
{
public:
    // `switches`: ZUK_LUC_PCONT and CALC_LUCRATIV; `vFormacaoPreco`: "SEBRAE", "SEBRAE_2" or "COMUM".
    Lucratividade(SaleSwitches switches, QString vFormacaoPreco);

    // CUSTOMEDIO when positive; otherwise CUSTOCONTAB with ZUK_LUC_PCONT "SIM", else Pcusto.
    CustoBase custoBase(const CustoProduto &p) const;

    // The margin of an item line: quantity Q, unit price P and discount D percent. A price-formation method
    // other than the three known ones gives no profit (zeros); a division by zero (net price 0 under
    // SEBRAE, total cost 0 under COMUM) gives a profit percent of 0.
    TVRetornoLucrativ CalcularMargem(const CustoProduto &p, text::Money Q, text::Money P, text::Money D) const;
    TVRetornoLucrativ CalcularMargem(db::Database &db, int codigo, text::Money Q, text::Money P, text::Money D) const;

    const QString &formacaoPreco() const { return formacao_; }

private:
    SaleSwitches switches_;
    QString formacao_;
};

// Sums of the cost grid: for each row whose "Vlr. Total" (column 5) is not empty once the thousands points
// are gone, that value and its "Lucro R$" (column 8). Rows are (column 5, column 8) texts. A text that is
// not a number throws text::ConversionError.
TTotalLucrativ BuscaTotal_Lucrativ(const std::vector<std::pair<QString, QString>> &linhas);

// The cost panel's SEBRAE cost: base cost (CUSTOMEDIO when positive, else Pcusto) and its parts.
struct CustoSebrae {
    text::Money custo;    // base cost C
    text::Money desconto; // purchase discount part (negative)
    text::Money ipi, substituicao, frete;
    text::Money custoAposFrete; // C + the four parts above
    text::Money difIcms;
    text::Money custoFinal; // F: C + all five parts
};
CustoSebrae CalcCusto_Sebrae(const CustoProduto &p);

// The shares of the sale value V and the total cost F + shares.
struct PVendaSebrae {
    text::Money fixo, impostos, financeiro, pis, cofins;
    text::Money custoTotal;
};
PVendaSebrae CalcPVenda_Sebrae(const CustoProduto &p, text::Money V, text::Money custoFinal);

// The cost panel over the sale's lines: for each line the SEBRAE cost (CalcCusto_Sebrae) and the shares of
// its unit price (CalcPVenda_Sebrae), times its quantity. Only the methods "SEBRAE" and "SEBRAE_2" compute
// anything (`calculado` false otherwise).
struct CustoDaVenda {
    bool calculado = false;
    int itens = 0;          // lines with a product code
    text::Money valorVenda; // sum of quantity × unit price
    text::Money custoFinal; // sum of quantity × F
    text::Money custoTotal; // sum of quantity × (F + the price shares)
    double percentual = 0;  // custoTotal / valorVenda × 100 (0 without a sale value)
};
struct LinhaCusto {
    int codigo = 0;
    double quantidade = 0;
    text::Money valorUnitario;
};
CustoDaVenda CalcPorcentagemVenda(db::Database &db, const std::vector<LinhaCusto> &linhas,
                                  const QString &vFormacaoPreco);

} // namespace sale
