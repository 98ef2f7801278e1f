#pragma once
// What one Enter in the checkout's barcode field asks for, read from the texts alone: the quantity prefix
// ("3*789..."), the "PQ" prefix, a description to search, a possible scale label and the 13-digit code.
// Pure: no look-ups. The resolver (ProductResolver::resolverCaixa) looks the code up afterwards.
#include <QString>

namespace sale
{

struct OpcoesCaixa {
    bool fracoes = false;         // CONFTELA VEND_UND_FRAC "SIM": a prefix must carry a numeric code
    bool quantidadePreco = false; // CONFTELA PQ_DESAB_ZUK "SIM": "PQ<code>" asks for quantity and price
};

struct LeituraCaixa {
    enum class Tipo {
        Vazio,        // nothing to do ("!..." or an empty field)
        SoQuantidade, // "3*" alone: the quantity goes to the quantity field
        Busca,        // a description (second character a letter): the checkout search tab
        Codigo,       // a code to look up
        Recusado,     // a quantity that cannot be sold (zero or negative)
        Erro,         // a part that is not a number
    };
    Tipo tipo = Tipo::Vazio;
    QString texto;                    // Busca: the text; Codigo: the code as typed (after the prefixes)
    QString codigo13;                 // Codigo: the code written with 13 digits
    double quantidade = 0;            // the line's quantity (prefix, or the quantity field; an empty field is 1)
    bool quantidadeInformada = false; // the quantity came with the code (a prefix)
    QString quantidadeCampo;          // with a prefix: what the quantity field shows ("2", "0,5")
    bool pq = false;                  // quantity and price are asked
    bool etiquetaPossivel = false; // 13 characters starting with "2": a scale label unless its product is sold by unit
    QString mensagem;              // Recusado, Erro: what went wrong
};

LeituraCaixa lerTextoCaixa(const QString &texto, const QString &quantidadeCampo, const OpcoesCaixa &opcoes);

} // namespace sale
