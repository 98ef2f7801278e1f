#pragma once
// The sale on screen: every variable of the sale being entered and closed, in one object, and the sale
// document it hands to the recording. What outlives a sale (company, operator, workstation settings)
// stays in the terminal context (data::ctx()) and the main-window variables (data::mw()).
//
// The variables keep the names the system gives them. Those in SaleVariaveis go back to empty or zero in
// one assignment when the sale state is reset (Limpar_Variaveis); the others survive that reset, which
// also runs with a sale on screen.
//
// A sale ends at the screen reset, at the cancel of the sale and at the end of its recording: there the
// whole session is replaced by a new one (novaVenda), so that nothing of one sale (lines, customer, coupon,
// reopened number, payments, release, ticket) reaches the next. Only what outlives a sale is carried over,
// and it is named there.
//
// Rules take the session they work on as a parameter; session() is the one of the running terminal, for
// the windows that wire those rules.
#include "platform/text/Money.h"
#include "sale/ItemRows.h"
#include "sale/SaleDocument.h"
#include "sale/SaleLines.h"
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace sale
{

// Returned to empty or zero by Limpar_Variaveis.
struct SaleVariaveis {
    // Of the terminal, not of a sale: a new sale carries these over (see novaVenda).
    QString vAguardandoLogin;    // "S" while nobody logged in since the last settings load
    QString vModoSenha;          // "CANCELAR_ZUK" or "SAIR_ZUK"
    QString vDataFechamento;     // till-closing date from CONTROLE.INI
    QString vTrabDescZuk;        // EMPRESA.Trab_Desc_Zuk (read again by the reset)
    text::Money vPercDescMaximo; // EMPRESA.PERC_DESC_ZUK (read again by the reset)

    // Of the sale.
    QString vStatusZuk;    // "Aberto": the sale on screen is a reopened open document
    QString vDescLiberado; // "S" once a discount was confirmed
    QString vDescricao;    // description of the current item line
    double vPrecoUnit = 0;
    double vTotalItem = 0;
    text::Money vValorDescItem;
    double vDescPermitido = 0;
    QString vDataPromoIni;
    QString vDataPromoFim;
    text::Money vTotalAPrazo; // credit part of the payment lines
    QString vData;            // a date with "." separators
    int vEstoqueBaixado = 0;
    QString vPrecoReferencia;
    QString vPrecoPromocao;
    QString vPromocaoAplicada;
    QString vProdutoPesado;
    text::Money vEstoqueItem;
    double vQtdeItem = 0;
    double vPercDescLinha = 0;
    text::Money vPrecoDigitado;
    text::Money vPercDescItem;
    int vPesquisaCodigo = 0;
    int vPesquisaDescricao = 0;
    QString vCodLocalCliente;
    QString vCodSetorCliente;
    text::Money vTotalCheque; // cheque part of the payment lines
    int vDescAutorizado = 0;  // 1: discount released by password or coupon
    int vClientePendente = 0; // 1: the customer check found a restriction
    // Remote release request of this sale (0: none) and the customer it was made for: a request belongs
    // to the sale and the customer that made it.
    int vIdLiberacao = 0;
    QString vCodCliLiberacao;
    double vPercDescRodape = 0; // percent derived from a typed surcharge/discount value; 0 when typed as a percent

    QString vTipoVenda;    // sale type picked from the list ("Orçamento": quotation)
    int vNumZukVendas = 0; // NZUK_FVENDA of a reopened web order

    // Order ticket taken into the sale (name, table or address, phone, kind, remarks)
    QString vComandaNome;
    QString vComandaMesaEndereco;
    QString vComandaTelefone;
    QString vComandaTipo;
    QString vComandaObs;

    // The payment dialog's slot table: five campos per payment line (see PaymentLine); emptied by the
    // reset so that a payment line of the last sale never reaches the next one.
    QStringList vPagamentos = QStringList(kSlotsLimpos, QString());
    static constexpr int kSlotsLimpos = 21;
};

struct SaleSession : SaleVariaveis {
    // Survive Limpar_Variaveis.
    QString vCodigo;               // product code of the current item line
    text::Money vDescGrupoCliente; // discount percent of the customer's group
    QString vArquivoImagem;        // picture file (IMG_ECOMMERCE) of the product shown in a list
    int vContadorItens = 0;        // checkout line counter; 0 is a sale without items
    QString vStatusDocumento;      // "ABERTO" or "FECHADO"
    int vClienteComRestricao = 0;  // 1: overdue receivables beyond the blocking days
    QString vComandaAtual;         // order ticket taken into the sale on screen
    QString vNumSerie;             // serial number picked for the line being entered
    QString vPesoLido;             // the weight read for the line being entered
    text::Money vPrecoBalanca;     // the price a scale label carried

    // Payment (the payment dialog and the closing)
    int vPagamentoInformado = 0;
    QString vCancelouPagto;
    text::Money vValorRecebido;
    text::Money vValorTroco;
    text::Money vValorAPrazo;
    text::Money vValorDesconto;
    QString vValorPix;
    QString vPixPago;
    QString vOrigemPagto;
    QString vTelaRetorno;

    // Customer release
    QString vClienteBloqueado;
    QString vCodUsuLibe;
    QString vNomeUsuLibe;

    // The item lines of the sale; emptied by the screen reset and the cancel of a sale (never by
    // Limpar_Variaveis, which also runs with a sale still on screen).
    SaleLines linhas;
    // The rows of the item grid ("PEDIDO" model), as the texts of their cells; emptied by the screen reset
    // and the password panel's cancel of a sale.
    ItemRows gradeItens;

    // Typed parts of the sale that the closing tabs fill
    std::vector<Instalment> parcelas;
    std::vector<Cheque> cheques;
    QString cupom;          // discount coupon key; empty for none
    int numeroReaberto = 0; // number of the reopened open document on screen; 0 for a new sale
    // Line discounts (product code, percent) of the reopened document: given where the document was made
    // (an earlier closing, the sales-force service), they keep applying as they were stored.
    std::vector<std::pair<QString, text::Money>> descontosReabertos;
    bool descontoDoDocumento(const QString &codigo, double percent) const;

    // The sale state back to empty and zero; the variables above stay.
    // A new sale also reads the switches and company settings again (see SaleSettingsCache).
    void Limpar_Variaveis();
    // A new sale: the session replaced whole by an empty one that keeps only the terminal's state (login,
    // password panel, till-closing date, company discount settings). The item grid's rows are emptied
    // also while a grid shows them.
    void novaVenda();
    // Everything back to empty: a new process, or a test between cases.
    void reset();

    // The payment lines of the slot table, typed.
    std::vector<PaymentLine> pagamentos() const { return paymentLinesFromSlots(vPagamentos); }
    void setPagamentos(const std::vector<PaymentLine> &lines) { vPagamentos = paymentSlots(lines); }

    // The sale handed to the recording: the closing tab's header, the sale's lines (the session's for the
    // checkout, those of the item grid for the "PEDIDO" model), and what this session holds (payments,
    // instalments, cheques, coupon, release, reopened number).
    SaleDocument documento(SaleHeader header, std::vector<SaleLine> lines) const;
};

// The sale on screen of the running terminal.
SaleSession &session();

} // namespace sale
