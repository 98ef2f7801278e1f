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

namespace sale
{
class PanelLiberacao;
}

namespace app
{

class TFormPrincipal;
class ItemGridBinding;

class ItemEntryBinding : public QObject
{
    Q_OBJECT
public:
    explicit ItemEntryBinding(TFormPrincipal &F);
    ~ItemEntryBinding() override;

    sale::ItemEntry &entry() { return *entry_; }
    sale::ItemPanel &panel() { return *panel_; }
    sale::PanelLiberacao *liberacao() const { return liberacao_; }

    // The product list pop-up: the rows found and the grid row being filled (-1 in the item panel).
    std::function<void(const std::vector<sale::ProductRow> &, int linha)> abrirLista;
    // The item panel's fields read, changed by `f`, and written back.
    void comPainel(const std::function<void(sale::PainelItens &)> &f)
    {
        noPainel([&] { f(panel_->campos); });
    }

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
    sale::ItemEntryView view();
    void focar(sale::Foco f);
    void mostrarTotais(const sale::ItemTotalsText &t);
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

    TFormPrincipal &F;
    ItemGridBinding *grade_ = nullptr; // a child: StringGridItem drawn from the session's rows
    std::unique_ptr<sale::ItemEntry> entry_;
    std::unique_ptr<sale::ItemPanel> panel_;
    sale::PanelLiberacao *liberacao_ = nullptr; // a child of the window, as long-lived as the binding
};

} // namespace app
