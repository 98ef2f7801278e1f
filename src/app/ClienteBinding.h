#pragma once
// The customer fields of the main window wired to the customer look-ups (sale::CustomerSearch): the header
// field EDCLIENTE with its code EDCodcli, the closing tab's EditCliNome and EDCodCliente, and the floating
// customer list. Thin: it copies texts in and out and moves the focus.
#include "app/ClienteLista.h"
#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace app
{

class TFormPrincipal;

class ClienteBinding : public QObject
{
    Q_OBJECT
public:
    explicit ClienteBinding(TFormPrincipal &F);

    // Closing-tab fields this binding writes (found by name on the closing tab, made when missing).
    QLineEdit *EDPerfil = nullptr;
    QLineEdit *EditCliSituacao = nullptr;
    QComboBox *CBResPromo = nullptr;
    QPlainTextEdit *MemoCliente = nullptr; // notes under the customer list
    ClienteListModel *lista = nullptr;

    // "0" and Enter in EditCliNome: the operation is "V" and the closing goes on ("Avançar").
    std::function<void()> avancar;

    // A new sale: no customer in the fields, in CODIGO_CLIENTE or on the list.
    void limparCliente();

    // The handlers (public for the window's tests).
    void EDCLIENTEEnter();
    void EDCLIENTEChange();
    void EDCLIENTEKeyUp();
    void EditCliNomeKeyDown();
    void EditCliNomeExit();
    void listaEnter();
    void listaMudou();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool cabecalho() const;
    void mostrarLista(const std::vector<sale::ClienteRow> &rows);
    void esconderLista();
    void notas(const sale::ClienteRow &c);
    void focoDepois();
    void codigo(const QString &c);
    const sale::ClienteRow *atual() const;

    TFormPrincipal &F;
};

} // namespace app
