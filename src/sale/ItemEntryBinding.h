#pragma once
// The item grid and the item panel of the main window wired to their rules (ItemEntry, ItemPanel): keys of
// the grid, the panel's fields and buttons, the release panel, the totals labels and the hand-over to the
// closing tab. Thin: it copies texts in and out and moves the focus; the rules decide.
#include "sale/ItemEntry.h"
#include "sale/ItemPanel.h"
#include <QObject>
#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;

namespace app
{
class TFormPrincipal;
}

namespace sale
{

class PanelLiberacao;

class ItemEntryBinding : public QObject
{
    Q_OBJECT
public:
    explicit ItemEntryBinding(app::TFormPrincipal &F);
    ~ItemEntryBinding() override;

    ItemEntry &entry() { return *entry_; }
    ItemPanel &panel() { return *panel_; }
    PanelLiberacao *liberacao() const { return liberacao_; }

    // Fields of the item panel.
    QLineEdit *EdCodigo = nullptr;
    QLineEdit *EdDesc = nullptr;
    QLineEdit *EDQuant = nullptr;
    QLineEdit *EDUnit = nullptr;
    QLineEdit *EDDesconto = nullptr;
    QLineEdit *EDTotal = nullptr;
    QLineEdit *EdLB = nullptr;
    QLineEdit *EDNserie = nullptr;
    QPushButton *BTAdicionar = nullptr;
    QPushButton *BTAlterar = nullptr;
    QPushButton *BTCancelar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool cab() const;
    void buildPanel();
    void wireGrid();
    ItemEntryView view();
    void focar(Foco f);
    void mostrarTotais(const ItemTotalsText &t);
    void fechamento();
    // The panel's fields into the rules, and back after a call.
    void lerPainel();
    void escreverPainel();
    template <typename F> void noPainel(F &&f)
    {
        lerPainel();
        f();
        escreverPainel();
    }

    app::TFormPrincipal &F;
    std::unique_ptr<ItemGridCells> cells_;
    std::unique_ptr<ItemEntry> entry_;
    std::unique_ptr<ItemPanel> panel_;
    PanelLiberacao *liberacao_ = nullptr; // a child of the window, as long-lived as the binding
};

} // namespace sale
