#pragma once
// The password panel of the main window (PanelSenha / EditSenhaEntrada): its focus and key handlers, and
// what each outcome of the login rules (Login) does to the window's controls. The typed text lives only
// in the box and is emptied once it has been used.
#include "app/Login.h"
#include <QObject>

namespace app
{

class TFormPrincipal;

class PasswordPanel : public QObject
{
    Q_OBJECT
public:
    // Installs itself on the window's password box; owned by the window.
    explicit PasswordPanel(TFormPrincipal &F);

    Login login;

    // Focus entering the box: emptied, unless a password came on the command line.
    void EditSenhaEntradaEnter();
    // Enter in the box.
    void EditSenhaEntradaKeyPress();
    // Focus leaving the box: the till-opening check while it still holds a password.
    void EditSenhaEntradaExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aplicar(const Login::Saida &s);
    void esconderPainel(); // hides the panel, running the till-opening check first
    void mostrarPainel();
    void posLogin(const Login::Saida &s);
    void cancelarZuk();
    TFormPrincipal &F;
    // Set while an Enter is handled: a box shown meanwhile takes the focus from the password box, and that
    // is not the operator leaving it.
    bool busy_ = false;
};

} // namespace app
