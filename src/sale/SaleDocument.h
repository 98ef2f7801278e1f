#pragma once
// The sale as it is handed over to the recording: a plain value with the header fields, the item lines,
// the payment lines, the instalments and cheques, the coupon, the release and, for a reopened open
// document, its number. The windows (through the sale object) fill it at the hand-over; the recording
// never reads a widget. Tests build it directly.
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace sale
{

// Operation codes of the closing tab (FORPGTO_ZUK.OP).
namespace op
{
inline const QString Venda = QStringLiteral("V");
inline const QString Devolucao = QStringLiteral("3");
inline const QString Transferencia = QStringLiteral("T");
inline const QString Orcamento = QStringLiteral("O");
} // namespace op

// One item line, as the item grid (model "PEDIDO") or the checkout grid (model "PDV") holds it.
struct SaleLine {
    int item = 0;              // item number of the checkout grid (0 in the item grid)
    QString codigo;            // product code; empty on a checkout line: looked up by description
    QString descricao;         // as shown (may carry " NSERIE=..." appended by the serial pick)
    double quantidade = 0;     // grid quantity, always positive (a return negates the amounts only)
    text::Money valorUnitario; // unit price
    text::Money desconto;      // line discount (item grid with the discount column); 0 otherwise
    bool temDesconto = false;  // the discount cell held a value (DESCMAX is written from it)
    text::Money valorTotal;    // line total
    QString prodLb;            // PROD_LB mark ("LB", ... ; empty for none)
    QString numeroSerie;       // serial number (item grid only); empty for none
    // The unit price the line was made with (checkout) or as typed (item grid): the base the financing
    // index re-prices from; nullopt when the line came without one (a reopened document, an order ticket).
    std::optional<text::Money> precoBase;

    bool operator==(const SaleLine &) const = default;

    // A grid row whose description is empty or "0" is not a sale line and is never recorded.
    bool recordable() const
    {
        const QStringView d = QStringView(descricao).trimmed();
        return !d.isEmpty() && d != QLatin1String("0");
    }
};

// One payment line of the payment-forms dialog: five text campos, as the dialog stores them.
struct PaymentLine {
    static constexpr int SlotCount = 5;
    std::array<QString, SlotCount> campos; // form id, form description, amount, condition id, condition text

    PaymentLine() = default;
    PaymentLine(QString formaId, QString formaDescricao, QString valor, QString condicaoId, QString condicaoDescricao)
        : campos{std::move(formaId), std::move(formaDescricao), std::move(valor), std::move(condicaoId),
                 std::move(condicaoDescricao)}
    {
    }

    const QString &formaIdTexto() const { return campos[0]; }
    const QString &formaDescricao() const { return campos[1]; }
    const QString &valorTexto() const { return campos[2]; }
    const QString &condicaoIdTexto() const { return campos[3]; }
    const QString &condicaoDescricao() const { return campos[4]; }

    // CONTROLE id of the payment form; nullopt when the slot is not a whole number.
    std::optional<int> formaId() const
    {
        const auto v = text::parseInteger(formaIdTexto().trimmed());
        return v ? std::optional<int>(int(*v)) : std::nullopt;
    }
    // The amount ("###0.00" with a decimal comma; thousands points allowed); nullopt when not a number.
    std::optional<text::Money> valor() const { return text::parseAmount(valorTexto().trimmed()); }
    // Condition id as typed; nullopt when empty or not a whole number.
    std::optional<int> condicaoId() const
    {
        const auto v = text::parseInteger(condicaoIdTexto().trimmed());
        return v ? std::optional<int>(int(*v)) : std::nullopt;
    }
    // The condition id stored with the payment (FORPGTO.ID_CONDPGTO): a missing or zero id becomes 1 for
    // cash ("Dinheiro") and 5 for credit ("Prazo"); other forms keep it (0 when missing).
    int condicaoGravada() const
    {
        const int id = condicaoId().value_or(0);
        if (id != 0)
            return id;
        const QString forma = formaDescricao().trimmed().toUpper();
        if (forma == QLatin1String("DINHEIRO"))
            return 1;
        if (forma == QLatin1String("PRAZO"))
            return 5;
        return 0;
    }
    bool empty() const { return formaIdTexto().trimmed().isEmpty(); }
};

// The payment dialog holds at most six lines in its 30 campos.
inline constexpr int kMaxPaymentLines = 6;

// The lines of the dialog's slot table, in order: a line with an empty form id ends them, and so does
// the end of the table (six lines).
inline std::vector<PaymentLine> paymentLinesFromSlots(const QStringList &campos)
{
    std::vector<PaymentLine> lines;
    for (int l = 0; l < kMaxPaymentLines; ++l) {
        const int base = l * PaymentLine::SlotCount;
        if (base >= campos.size())
            break;
        PaymentLine line;
        for (int s = 0; s < PaymentLine::SlotCount; ++s)
            line.campos[s] = base + s < campos.size() ? campos.at(base + s) : QString();
        if (line.empty())
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The 30 campos of the payment dialog for these lines (empty campos after the last line).
inline QStringList paymentSlots(const std::vector<PaymentLine> &lines)
{
    QStringList campos;
    for (int l = 0; l < kMaxPaymentLines; ++l)
        for (int s = 0; s < PaymentLine::SlotCount; ++s)
            campos << (l < int(lines.size()) ? lines[l].campos[s] : QString());
    return campos;
}

// One row of the instalment tab ("DIAS", "DATA", "VALOR").
struct Instalment {
    int dias = 0;
    QDate vencimento;
    text::Money valor;
    bool valorVazio = false; // the amount cell was blank (such a row is never posted)
};

// One row of the cheque tab ("Número", "Data", "Valor").
struct Cheque {
    QString numero;
    QDate data;
    text::Money valor;
};

// Who the sale is for, by whom, and how it is closed: the closing tab's fields and the recording context.
struct SaleHeader {
    QString modeloZuk = QStringLiteral("PEDIDO"); // "PEDIDO" (item grid) or "PDV" (checkout grid)
    QString operacao = op::Venda;                 // operation code: V, 3, T post stock; O, R, C do not
    QString operacaoDescricao;                    // operation label ("VENDA" when empty)
    QString tipoVenda;                            // sale type picked from the list ("Orçamento": quotation)

    QString codigoCliente; // "0" when empty
    QString nomeCliente;
    QString codLocalCliente; // CLIENTES.CodLocal, "0" when empty
    QString codSetorCliente; // LOCAL.codsetor of that locality, "0" when empty
    QString codigoVendedor;  // seller code (a whole number)
    QString nomeVendedor;

    QString codigoCaixa;       // cashier code typed in the closing tab; empty for none
    bool caixaVisivel = false; // the cashier field is shown (then an empty code records an open document)
    QString comissao;          // commission percent as typed; empty for none
    QString entregar;          // "", "N" or "S"
    QString formaPagto;        // payment-form letter
    QString lote;              // batch number ("0" when empty)
    QString obs1, obs2;        // remarks
    QString qtdePagamentos;    // number of instalments ("0" when empty)
    QString enviarContRec = QStringLiteral("NAO"); // "SIM": receivable titles are posted
    QString codEntregador;                         // delivery person; 0 when empty

    QString acresDesc;           // footer adjustment: "D" discount, "A" surcharge, "" none
    double acresDescPercent = 0; // its percent
    text::Money acresDescValor;  // its value

    text::Money valorRecebido; // amount handed over
    text::Money valorTroco;    // change given

    int idLiberacao = 0; // remote release request of this sale (0: none)
    QString codUsuLibe;  // who released a blocked customer ("0" when empty)
    QString nomeUsuLibe;

    int numZukVendas = 0; // NZUK_FVENDA of a reopened web order, 0 otherwise
    QString comanda;      // order ticket taken into the sale; empty for none

    QString ipMaquina, nomeMaquina, versao; // terminal

    bool postaEstoque() const
    {
        return operacao == op::Venda || operacao == op::Devolucao || operacao == op::Transferencia;
    }
    bool devolucao() const { return operacao == op::Devolucao; }
};

// The whole sale handed to the recording.
struct SaleDocument {
    SaleHeader header;
    std::vector<SaleLine> lines;
    std::vector<PaymentLine> payments; // at most six
    std::vector<Instalment> instalments;
    std::vector<Cheque> cheques;
    QString cupom;          // discount coupon key; empty for none
    int numeroReaberto = 0; // number of the reopened open document being recorded again; 0 for a new one

    bool reaberto() const { return numeroReaberto > 0; }
    // Lines the recording writes, in order.
    std::vector<const SaleLine *> recordableLines() const
    {
        std::vector<const SaleLine *> out;
        for (const SaleLine &l : lines)
            if (l.recordable())
                out.push_back(&l);
        return out;
    }
    // Sum of the line totals (the document total before the footer adjustment, positive).
    text::Money total() const
    {
        text::Money t;
        for (const SaleLine &l : lines)
            if (l.recordable())
                t += l.valorTotal;
        return t;
    }
};

} // namespace sale
