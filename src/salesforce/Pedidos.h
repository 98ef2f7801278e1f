#pragma once
// The order side of the synchronisation: counting the orders the service has not yet handed over,
// listing them with their items, and importing each as an open ZUK document.
#include "salesforce/GravaPedido.h"
#include "salesforce/PedidoGrade.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace salesforce
{

class TDM;
class WebTransport;
class Log;

// What the window shows of the order work. Each hook is optional.
struct PedidosView {
    std::function<void()> gradePedidos;              // the order rows changed
    std::function<void()> gradeItens;                // the item rows changed
    std::function<void(const QString &)> memoPedido; // formatted reply (not during the automatic cycle)
    std::function<void(const QString &)> status;     // status window text; empty closes it
};

class Pedidos
{
public:
    Pedidos(TDM &dm, WebTransport &web, Log &log);

    void setView(PedidosView view) { view_ = std::move(view); }

    // EMPRESA.FV_IDEMPRESA, read when the window starts.
    QString idEmpresa;
    // "Buscar pedidos retroativo " and its days list.
    bool retroativo = true;
    int diasRetroativo = 2;

    // Number of orders not yet imported; 0 without a company id, without an answer, or when the answer
    // is not a whole number (then logged).
    int ContaPedidos(const QString &empresa);
    // Count, list and show the orders, with the items of the current order.
    void VerificarPedidos();
    // Fills the order rows from an order-list reply; column 9 from the server flag or MOV.
    void Alimentar_DBGrid(const QString &resposta);
    // Fills the item rows from the service; nullopt when the reply did not arrive or was not JSON
    // (the item rows are then empty).
    std::optional<std::vector<ItemLinha>> CarregaItensPedido(const QString &idPedido);
    // Imports every listed order not yet imported ("TODOS"), each in one transaction, then checks again.
    void Importar_Pedido(const QString &tipo);

    const std::vector<PedidoLinha> &pedidos() const { return pedidos_; }
    const std::vector<ItemLinha> &itens() const { return itens_; }
    // The order whose items are shown (index into pedidos()).
    int linhaAtual() const { return linhaAtual_; }
    void setLinhaAtual(int linha) { linhaAtual_ = linha; }
    // The mark sent with the last check and the one stored after each imported order.
    const QString &marcaEnviada() const { return marcaEnviada_; }
    const QString &novaMarca() const { return novaMarca_; }

private:
    bool automatico() const;
    void status(const QString &texto);
    void memoPedido(const QString &texto);
    // True when the order was stored by this call.
    bool importarUm(const PedidoLinha &pedido);
    bool enviarMarcaImportado(const QString &idPedido);
    // The mark again for an order already stored that the service still lists, unless the service took it in
    // this run already: so at most once per order and run.
    void reenviarMarcaImportado(const QString &idPedido);
    // Column 9 of a stored order's row, and the grid shown again.
    void marcarImportado(const QString &idPedido);
    // An order refused with its reason: on the screen log once, in the log file once a day.
    void recusar(const QString &idPedido, const QString &motivo);

    TDM &dm_;
    WebTransport &web_;
    Log &log_;
    GravaPedido grava_;
    PedidosView view_;
    std::vector<PedidoLinha> pedidos_;
    std::vector<ItemLinha> itens_;
    int linhaAtual_ = 0;
    QString marcaEnviada_;
    QString novaMarca_;
    bool contagemFalhou_ = false; // the last count got no answer from the service
    QSet<QString> marcaAceita_;   // orders whose imported mark the service took in this run
    struct Recusa {
        QString motivo;
        QDate registrado; // day the refusal last went to the log file
    };
    QHash<QString, Recusa> recusas_;
};

} // namespace salesforce
