#pragma once
// The loyalty stamp card (dialog "Cartão Fidelidade", TFRCartaoFidelidade): per customer two rows of ten
// stamp boxes in CARTAO_FIDELIDADE. A box reads as ticked only when its column holds "-1"; saving writes
// "-1" or "0" for every box.
#include <QString>

#include <array>
#include <vector>

namespace db
{
class Database;
}

namespace closing
{

struct ClienteCartao {
    int codigo = 0;
    QString nome;
    QString telefone;
    QString endereco;
    QString cpf;
};

constexpr int CaixasCartao = 20; // MARCAR1_1 .. MARCAR1_10, then MARCAR2_1 .. MARCAR2_10
using MarcasCartao = std::array<bool, CaixasCartao>;

class CartaoFidelidade
{
public:
    explicit CartaoFidelidade(db::Database &db) : db_(db) {}

    // A text starting with a digit: the customer of that code; otherwise those whose name starts with it
    // (in capitals, as names are kept).
    // Deactivated customers are left out; ordered by name.
    std::vector<ClienteCartao> buscarClientes(const QString &texto);

    // The stamps of the customer (all unticked when there is no card yet).
    MarcasCartao BuscarDados(int CodCli);

    // Saves the card in one transaction: an update of the 20 boxes when the customer has a card, else a
    // new row with the two row captions. The key is the highest + 1, drawn again when another station
    // took it at the same moment. Throws db::Error (nothing is written then).
    void gravar(int CodCli, const MarcasCartao &marcas, const QString &desc1, const QString &desc2);

    // Column name of box i (0..19).
    static QString coluna(int i);

private:
    db::Database &db_;
};

} // namespace closing
