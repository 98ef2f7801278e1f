#pragma once
// The rules of the payment-forms dialog (TFormFormasPagto): the payment forms and conditions, the payment
// lines, the amounts still to distribute, the received amount and the change, and what the dialog hands
// back to its opener. The window only wires its controls to this class; messages go through the dialog
// layer.

#include "platform/text/Money.h"
#include "sale/SaleSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace db
{
class Database;
}

namespace closing
{

// What the opener hands to the dialog.
struct FormasPagtoEntrada {
    text::Money valorAPagar;    // the amount to pay (written into EditVlrRecebido)
    QString operacao;           // EditOperacao: "V" a sale, "3" a return, ...
    QString edop;               // EDOP: "1" selects the second form
    QString cliNome;            // EditCliNome
    text::Money vValorDesconto; // the closing's footer discount
    QString vOrigemPagto;       // "troca" when the exchange opens the dialog
    QString modeloZuk;          // vModeloZuk
    QString vPosicaoQRCodePix;  // "1": the PIX window shows the QR code on the right
    QString operador;           // who is at the till (for the PIX log)
    QString numeroDocumento;    // the sale's document number when known (for the PIX log)
};

constexpr int MaxLinhasPagamento = 6;
using LinhaPagamento = std::array<QString, 5>; // CONTROLE id, form, amount, condition id, condition

// What the dialog hands back; the opener copies it into the sale.
struct FormasPagtoResultado {
    std::array<LinhaPagamento, MaxLinhasPagamento> vPagamentos{}; // lines in grid order, then empty slots
    text::Money vValorRecebido;
    text::Money vValorTroco;
    QString vCancelouPagto;          // "S": cancelled (button or Esc)
    int vPagamentoInformado = 0;     // 1 once a line was added; 0 again after Esc
    QString vTelaRetorno;            // "FormasPgto" after Esc
    QString vValorPix;               // the PIX line's amount text at the last confirmation
    QString vPixPago;                // "S" when the PIX charge was paid or confirmed by hand
    bool reabilitarConcluir = false; // Esc: the opener enables "Avançar" again

    // The 30 slots, five per line.
    QStringList slotTexts() const;
};

struct CondicaoPagto {
    QString id;
    QString descricao;
};

class FormasPagto
{
public:
    FormasPagto(db::Database &db, sale::SaleSwitches switches, FormasPagtoEntrada entrada);

    const FormasPagtoEntrada &entrada() const { return entrada_; }
    db::Database &db() { return db_; }
    const sale::SaleSwitches &switches() const { return switches_; }
    FormasPagtoResultado &resultado() { return resultado_; }
    const FormasPagtoResultado &resultado() const { return resultado_; }

    // --- switches as the dialog reads them
    bool condicoesVisiveis() const;  // COND_PGTO_ZUK neither "NAO" nor missing
    bool condicoesAoEnter() const;   // COND_PGTO_ZUK "SIM"
    bool recebidoVisivel() const;    // ZUK_SUPERMEC or ZUK_HAB_VRRECEB "SIM"
    bool painelValorVisivel() const; // Panel1: shown only for the exchange
    bool pixIntegrado() const;       // PIX_INTEGRA_BANCO "SIM"

    // --- opening (Inicializar without the widgets): the active forms in list order; the index to select.
    QStringList carregarFormas();
    int formaInicial() const;
    const QStringList &formas() const { return formas_; }

    // --- look-ups
    QString BuscaIDControle(const QString &descricao);
    QList<CondicaoPagto> condicoes(const QString &forma);

    // --- lines
    const std::vector<LinhaPagamento> &linhas() const { return linhas_; }
    text::Money SomaPagamentos() const;
    text::Money restante() const { return entrada_.valorAPagar - SomaPagamentos(); }
    bool podeConfirmar() const { return podeConfirmar_; }
    // What Enter on an empty amount field fills in: the amount to pay before any line, else the remainder.
    QString valorSugerido() const;

    // Where the focus goes after an attempt to add a line.
    enum class Foco { Lista, Valor, Confirmar };
    struct Tentativa {
        bool adicionada = false;
        Foco foco = Foco::Valor;
    };
    // Enter in the amount field: the checks, then the line. `texto` is the amount field (empty: the
    // suggested amount); condition id and description are Edit1 and Edit2 (empty without conditions).
    Tentativa adicionarLinha(const QString &forma, const QString &condicaoId, const QString &condicaoDescricao,
                             const QString &texto);
    // The checks of a "Prazo" line also run when the amount field gains or loses the focus; true when the
    // line would be refused (the message was shown).
    bool prazoRecusado(const QString &forma);
    // The same checks, telling which one spoke (the discount one sends the keyboard back to the list).
    enum class AvisoPrazo { Nenhum, Desconto, SemCliente };
    AvisoPrazo prazoAviso(const QString &forma);
    void Limpar();

    // --- received and change
    // Enter in the received field: returns the received text to show and sets the change text.
    QString receberValor(const QString &recebido, QString *troco) const;

    // --- leaving
    // "Confirmar": received and change into the result and the lines into vPagamentos. Returns true when
    // a PIX line must be charged first (vValorPix is then set).
    bool confirmar(const QString &recebido, const QString &troco);
    void cancelar();    // "Cancelar"
    void cancelarEsc(); // Esc

    // Amount texts of the dialog: pt-BR whatever the locale.
    static QString textoValor(text::Money value);

private:
    bool linhaPix(const LinhaPagamento &l) const;

    db::Database &db_;
    sale::SaleSwitches switches_;
    FormasPagtoEntrada entrada_;
    FormasPagtoResultado resultado_;
    QStringList formas_;
    std::vector<LinhaPagamento> linhas_;
    bool podeConfirmar_ = false;
};

} // namespace closing
