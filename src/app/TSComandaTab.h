#pragma once
// The tab "Comanda": the open tickets an outside ordering system wrote into COMANDA, the lines and the
// address of the selected one, and "Selecionar", which imports the ticket's lines into the grid in use.
// The rules live in sale/Comanda; this class copies the controls into them and the results back.
#include "sale/Comanda.h"
#include <QObject>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace app
{

class TFormPrincipal;

class TSComandaTab : public QObject
{
    Q_OBJECT
public:
    // Builds the controls inside F.TSComanda.
    explicit TSComandaTab(TFormPrincipal &F);

    // The way in (F9 with tickets kept by an ordering system): the open tickets listed, every other tab
    // hidden, the ticket tab in front, the ticket field emptied and focused.
    void abrir();

    void TSComandaShow();
    void Buscar_Itens_Comanda();
    void BTSelecionarComandaClick();
    void Button5Click(); // "Retornar"

    // The selected ticket's number (-1 when none).
    int selecionado() const;
    const std::vector<sale::TicketAberto> &tickets() const { return tickets_; }

    QLineEdit *EdComanda = nullptr;
    QPushButton *BTSelecionarComanda = nullptr;
    QPushButton *Button5 = nullptr;
    QTableWidget *DBGrid1 = nullptr;   // open tickets
    QPlainTextEdit *DBMemo1 = nullptr; // the selected ticket's address
    QTableWidget *DBGrid7 = nullptr;   // the selected ticket's lines

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void listarTickets();
    // Back to the sale screen of the model in use, the item grid on its last line.
    void voltarParaItens();
    TFormPrincipal &F;
    std::vector<sale::TicketAberto> tickets_;
};

// F9 with order tickets on: the order pad ("SORVETERIA" or none named) or the ticket tab (tickets kept by an
// ordering system, "SISTEMA WINDOWS" or "APP ANDROIDE").
void abrirComandas(TFormPrincipal &F);

// The ordering system in use (EMPRESA.TIPO_COMANDA, the company row read again when not read yet).
QString tipoComanda();

} // namespace app
