#pragma once
// A typed unit price below the reference price, and the supervisor release of a price or discount
// beyond the limit (the release panel's logic; the panel widget is PanelLiberacao).
#include "sale/PriceRule.h"
#include "sale/SaleMessage.h"
#include <QDate>
#include <QString>
#include <optional>

namespace db
{
class Database;
}

namespace sale
{

// What the price-release rule decides for a typed unit price.
struct AvaliacaoPreco {
    enum class Decisao {
        Aceito,         // equal to or above the reference: unchanged
        Promocao,       // below, with the promotion in force: the promotion price replaces it
        DescontoAceito, // below, within the permitted discount
        PedirSenha,     // below, beyond what may be accepted: the release panel opens
    };
    Decisao decisao = Decisao::Aceito;
    text::Money preco;                      // what the price field shows afterwards
    text::Money valorDesc;                  // vValorDescItem: reference - typed
    text::Money percDesc;                   // vPercDescItem: that in percent of the reference
    bool levarPercentual = false;           // the reference price stays and the discount goes as a percent
    bool descontoMaiorQuePermitido = false; // the caller shows its "Desconto maior que permitido" message
};

// `descPermitido` is Buscar_DescPermit of the product; the promotion window is that of the price rule.
AvaliacaoPreco avaliarPrecoDigitado(text::Money digitado, text::Money referencia, text::Money precoPromocao,
                                    const QDate &promoIni, const QDate &promoFim, const QDate &hoje,
                                    text::Money descPermitido, const SaleSwitches &switches);

// One sale line as the release panel sees it: the texts of its cells (item grid) or fields (item panel).
struct LinhaPreco {
    QString codigo;
    QString quantidade;
    QString preco;
    QString desconto;
    QString total;
    QString marca; // "LB" once released
    bool operator==(const LinhaPreco &) const = default;
};

struct ResultadoLiberacao {
    enum class Tipo {
        QuantidadeVazia,     // item panel without a quantity: nothing decided
        Desistiu,            // empty entry: the rule's price back, the typed change dropped
        SenhaErrada,         // the line as it was before the typed change
        SemSenhaConfigurada, // no supervisor price password stored: refused like a wrong password
        Liberada,            // the typed price or discount stands, marked "LB"
    };
    Tipo tipo = Tipo::Desistiu;
    LinhaPreco linha;                           // what the caller writes back
    std::optional<QString> precoReferencia;     // vPrecoReferencia
    std::optional<QString> precoPromocao;       // vPrecoPromocao
    QString descLiberado = QStringLiteral("N"); // vDescLiberado
    std::optional<SaleMessage> mensagem;
    int linhaGrade = -1;  // vLinhaLiberacao: the grid row to go back to
    int colunaGrade = -1; // item grid: the column to go to (3 or 4); -1: none
};

// The release panel's rule. The password is compared and forgotten: never kept, logged or shown.
class LiberacaoPreco
{
public:
    LiberacaoPreco(db::Database &db, PriceRule &rule) : db_(db), rule_(rule) {}

    // Entering the password field: vDescLiberado becomes "N" and the grid row and the line as it was before
    // the typed change are remembered, so that a refusal can put it back.
    void entrar(int linhaGrade, const LinhaPreco &antes);
    const QString &descLiberado() const { return descLiberado_; }
    int linhaGrade() const { return linhaGrade_; }

    struct Contexto {
        QString layout;               // vLayoutItens: "ITENS" or "CAB"
        QString modoDescCliente;      // vModoDescCliente
        text::Money descGrupoCliente; // vDescGrupoCliente
        SaleSettings settings;
    };
    // Enter in the password field with `senha`; `atual` is the line with the typed change.
    ResultadoLiberacao confirmar(const QString &senha, const LinhaPreco &atual, const Contexto &contexto);

    // The stored supervisor price password (first PWSUPER row); empty when none.
    QString senhaSupervisor();
    static bool senhaConfere(const QString &armazenada, const QString &digitada);

private:
    ResultadoLiberacao restaurar(ResultadoLiberacao::Tipo tipo, const LinhaPreco &atual, const Contexto &c);
    db::Database &db_;
    PriceRule &rule_;
    QString descLiberado_ = QStringLiteral("N");
    int linhaGrade_ = -1;
    LinhaPreco antes_;
};

// quantity x price less the percent, "####0.00"; an empty discount is none.
// The release rule at the price step, for every line: a line marked "LB" keeps its price without asking only
// while the price typed is the one that was released (or fixed by the auxiliary code); any other price is
// judged again.
bool precoLiberadoMantido(const QString &marca, const QString &precoLiberado, double digitado);
QString totalLinha(const QString &quantidade, const QString &preco, const QString &desconto);

} // namespace sale
