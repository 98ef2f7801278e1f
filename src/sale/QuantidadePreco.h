#pragma once
// The rule of the quantity-and-price dialog (TfrmQuantidadePreco): the check of a typed unit price against
// the price rule's reference price, the supervisor release of a lower price and the confirmation. No
// widgets: the dialog copies its two fields in and out and shows what the steps return.
#include "platform/text/Money.h"
#include "sale/PriceRelease.h"
#include "sale/PriceRule.h"
#include "sale/SaleMessage.h"
#include "sale/SaleSettings.h"
#include <QString>
#include <optional>

namespace db
{
class Database;
}

namespace sale
{

struct SaleSession;

class QuantidadePreco
{
public:
    QuantidadePreco(db::Database &db, PriceRule &rule, SaleSession &sessao, SaleSettings settings);

    // Set by the caller before showing: the product code (vCodigo), the quantity and the reference price.
    void abrir(const QString &codigo, double quantidade, text::Money valor);

    // The two fields as the dialog shows them.
    QString EdtQuant;
    QString EdtValorUnitario;

    struct Passo {
        std::optional<SaleMessage> mensagem; // shown first
        bool abrirLiberacao = false;         // the release panel opens, the quantity panel is disabled
        bool fecharLiberacao = false;        // the release panel closes, the quantity panel is usable again
        bool senhaRecusada = false;          // the release panel stays for another try
    };
    // The focus leaves the unit price field.
    Passo sairPreco();
    // Enter in the release panel's password field. The password is compared and forgotten.
    Passo senha(const QString &senha);
    // "OK": false (with the message) while a lower price waits for its release or a field is not a number.
    bool confirmar(std::optional<SaleMessage> *mensagem = nullptr);

    bool liberacaoPendente() const { return pendente_; }
    // The result, read after confirmar() returned true.
    double quantidade() const { return quantidade_; }
    text::Money valor() const { return valor_; }
    // The confirmed price is below the reference and was accepted (discount limit, promotion or supervisor).
    bool liberado() const { return liberado_; }
    text::Money referencia() const { return referencia_; }

private:
    // The price field as typed: points read as a decimal comma below 8 characters, else dropped.
    std::optional<text::Money> precoDigitado() const;
    text::Money precoRegra();
    // After a refused password: the promotion price in force, else the list price (PVENDA).
    void desfazerPrecoMenor();

    db::Database &db_;
    PriceRule &rule_;
    SaleSession &sessao_;
    SaleSettings settings_;
    QString codigo_;
    text::Money referencia_;
    bool pendente_ = false;
    std::optional<text::Money> aprovado_; // a lower price that passed the check or was released
    double quantidade_ = 0;
    text::Money valor_;
    bool liberado_ = false;
};

} // namespace sale
