#pragma once
// The item panel of the "CAB" layout: each line is prepared in the panel's fields and then added to the item
// grid or written over a grid line. No widgets: the panel's fields are plain texts that the window copies in
// before and out after each call. The grid, its totals, the review and the hand-over are ItemEntry's.
#include "sale/ItemEntry.h"

namespace sale
{

struct PainelItens {
    QString EdCodigo, EdDesc, EDQuant, EDUnit, EDDesconto, EDTotal, EdLB, EDNserie;
    bool operator==(const PainelItens &) const = default;
};

class ItemPanel
{
public:
    enum class Campo { Nenhum, DESCRICAO, QUANTIDADE, VrUnit, DESCONTO };

    explicit ItemPanel(ItemEntry &entry);

    PainelItens campos;
    Campo campo = Campo::Nenhum;
    bool abortar = false;
    int tagAdicionar = 0; // BTAdicionar's Tag: 1 while a line is being added

    // Focus arriving in a field (the window calls these only for a real move of the focus).
    void EdDescEnter();
    void EDQuantEnter();
    void EDUnitEnter();
    void EDDescontoEnter();
    // A key typed in a field; only Enter does something.
    void DadosCAB(QChar tecla);
    // EDQuant's key: DadosCAB, then on Enter the price for the quantity.
    void EDQuantKeyPress(QChar tecla);
    void BTAdicionarClick();
    void BTAlterarClick();
    void BTCancelarClick();
    // The grid's row into the panel (only while no line is being added).
    void Copiar_Linha_Para_Cabecalho(int row);
    // True when some line's quantity is above its stock; `codigos` gets them, each followed by three blanks.
    bool Verificar_Estoque_Itens(QString *codigos = nullptr);

private:
    bool passoDescricao();
    bool passoQuantidade();
    bool passoVrUnit();
    bool passoDesconto();
    bool adicionarOuAlterar(bool alterar);
    void fecharItens();
    void limpar();
    void recusar();
    void escreverLinha(int row);
    void aplicarLiberacao(const ResultadoLiberacao &r);

    ItemEntry &entry_;
    int linhaCopiada_ = -1;
    QString precoLB_; // the price that was released (or fixed by the auxiliary code) while EdLB is "LB"
};

} // namespace sale
