#pragma once
// The merchandise exchange (window "Troca de Mercadoria", TFrTroca): the earlier document is found, goods
// of its item lines come back (entries, "E"), products go out instead (exits, "S"), the difference is
// settled in the payment-forms dialog, and the processing corrects the stock, writes one stock movement
// per row and the money side (one receivable for the credit part, one cash entry per other payment line)
// in one transaction. The earlier document is only read. The window copies texts between its controls and
// this class.
#include "closing/FormasPagto.h"
#include "platform/text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db
{
class Database;
}

namespace closing
{

// One document of the search list.
struct DocumentoTroca {
    int numero = 0;     // ZUK
    QDate data;         // Data
    int codCliente = 0; // Codigo
    QString cliente;    // Cliente
    text::Money valor;  // Valor
    int codFunc = 0;    // Func
    QString status;
};

// One item line of the chosen document.
struct ItemDocumentoTroca {
    int codp = 0;
    QString descricao;
    double quantidade = 0;
    text::Money valorUnit;
    text::Money valorTotal;
    int codFunc = 0;
};

// One product of the product list (the exit search).
struct ProdutoTroca {
    int codigo = 0;
    QString codigoBarra;
    QString descricao;
    QString ref;
    double est1 = 0;
    text::Money pvenda;
    QString fabricante;
    QString nfabrica;
    QString npeca;
    text::Money precoPromocao;
    QDate promoIni;
    QDate promoFim;
};

// The texts of one side of a pair as the fields hold them.
struct LadoTroca {
    QString codigo;
    QString descricao;
    QString quantidade;
    QString valorUnit;
};

// One row of the exchange list.
struct LinhaTroca {
    int codigo = 0;
    QString tipo; // "E" or "S"
    QString descricao;
    double quantidade = 0;
    text::Money valorUnit;
    text::Money total;
    std::optional<text::Money> diferenca; // exit rows: exit total minus entry total
};

// What the processing needs from the window.
struct TrocaView {
    // Opens the payment-forms dialog for this amount (vOrigemPagto "troca") and returns what it handed back.
    std::function<FormasPagtoResultado(text::Money valor)> pagamento;
    // "Confirma a troca?": true only for Yes.
    std::function<bool(const QString &)> confirmar;
    // Warning text for the cashier.
    std::function<void(const QString &)> aviso;
    // Progress text of the main window; an empty text takes it away.
    std::function<void(const QString &)> status;
};

class Troca
{
public:
    Troca(db::Database &db, TrocaView view);

    // --- "Pesquisar"
    // "ZUK" for a text starting with a digit, "CLIENTE" otherwise (the choice list follows the text).
    static QString selecaoPara(const QString &texto);
    // An empty text lists every document; "ZUK" the document of that number; "CLIENTE" those whose customer
    // name contains the text (a text no name can hold finds nothing, with a warning that says why); "PERÍODO"
    // with two valid dates those of DATAMOV between them. Newest first.
    std::vector<DocumentoTroca> buscarDocumentos(const QString &selecao, const QString &texto, QDate de = {},
                                                 QDate ate = {});
    std::vector<ItemDocumentoTroca> itensDocumento(int numero);

    // --- exit product
    // "Codigo" when the first character is a digit and the second is missing or a digit; else "Descricao".
    static QString Campo_Busca(const QString &texto);
    // The product of that code, deactivated ones included (leaving EDCodigo_S).
    std::optional<ProdutoTroca> produtoPorCodigo(const QString &codigo);
    // The product search of the "Pesquisa Produto" tab; `buscaPos`: ZUK_BUSCA_POS is "SIM".
    std::vector<ProdutoTroca> BuscaPeloCampo(const QString &texto, bool buscaPos);

    // --- the exchange list
    // "Inserir": both sides checked first (entry quantity within the line's quantity, exit product found,
    // amounts numbers); then the entry row and the exit row. `qtdeLinha` is the chosen item line's quantity.
    // False (and a warning) when a side is refused; nothing is written then.
    bool Inserir(const LadoTroca &entrada, double qtdeLinha, const LadoTroca &saida);
    const std::vector<LinhaTroca> &linhas() const { return linhas_; }
    // Rows of the list as shown: every pair and the empty last row (2k + 1).
    int numeroLinhas() const { return int(linhas_.size()) + 1; }
    // The seven cells of a row ("###0.00" amounts; the last row empty).
    QStringList celulas(int linha) const;
    // The sum of the pair differences.
    text::Money BuscaValorTroca() const;

    // --- "Processar"
    enum class Resultado {
        Gravado,   // every row written
        Cancelado, // payment cancelled or not given, not confirmed, or a name that cannot be stored: nothing
                   // written
        Vazio,     // no pair in the list
        JaProcessado,
        Falhou, // a database error: nothing written (the reason went to the warning and the log)
    };
    // `numero` and `nomeCliente`: the document fields of the "Trocar" tab.
    Resultado Processar(int numero, const QString &nomeCliente);
    bool processado() const { return processado_; }

    // The payment lines read as the processing reads them: the credit total (lines "Prazo"), and the other
    // lines with their form name (one of the seven cash names, taken from the line's condition or else from
    // its form; empty when neither is one of them).
    struct Dinheiro {
        QString forma;
        text::Money valor;
    };
    struct LeituraPagamento {
        text::Money aPrazo;
        std::vector<Dinheiro> aVista;
    };
    LeituraPagamento lerPagamentos(const FormasPagtoResultado &r);

private:
    void gravar(int numero, const QString &nomeCliente, const LeituraPagamento &pg);

    db::Database &db_;
    TrocaView view_;
    std::vector<LinhaTroca> linhas_;
    bool processado_ = false;
};

} // namespace closing
