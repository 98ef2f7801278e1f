#pragma once
// The keyboard of a real X server: keys pressed and released through the XTEST extension, so that the server
// delivers them to the window that has its input focus, as it delivers a typist's keys. libX11 and libXtst are
// loaded at run time.
#include <QString>
#include <Qt>
#include <memory>

namespace testsupport
{

class XTeclado
{
public:
    // A connection of its own to the display of DISPLAY; ok() false (and erro() says why) when there is none.
    XTeclado();
    ~XTeclado();
    XTeclado(const XTeclado &) = delete;
    XTeclado &operator=(const XTeclado &) = delete;

    bool ok() const;
    QString erro() const { return erro_; }

    // One key pressed and released with its modifiers (Ctrl, Alt, Shift held around it).
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // The pointer to a place of the screen: with no window manager, keys go to the window under it while no
    // window holds the input focus.
    void moverPonteiro(int x, int y);
    // Letters, digits, space and ',' typed key by key; '\r' is Enter, '\t' is Tab; capitals with Shift.
    void digitar(const QString &texto);

private:
    struct X;
    std::unique_ptr<X> x_;
    QString erro_;
    void pressionar(unsigned long keysym, bool baixo);
};

} // namespace testsupport
