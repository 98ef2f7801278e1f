#include "xserver/XTeclado.h"
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

namespace testsupport
{

struct XTeclado::X {
    using OpenFn = Display *(*)(const char *);
    using CloseFn = int (*)(Display *);
    using KeycodeFn = KeyCode (*)(Display *, KeySym);
    using SyncFn = int (*)(Display *, Bool);
    using QueryFn = Bool (*)(Display *, int *, int *, int *, int *);
    using FakeKeyFn = int (*)(Display *, unsigned int, Bool, unsigned long);
    using FakeMotionFn = int (*)(Display *, int, int, int, unsigned long);
    void *x11 = nullptr;
    void *xtst = nullptr;
    CloseFn close = nullptr;
    KeycodeFn keycode = nullptr;
    SyncFn sync = nullptr;
    FakeKeyFn fakeKey = nullptr;
    FakeMotionFn fakeMotion = nullptr;
    Display *display = nullptr;

    ~X()
    {
        if (display)
            close(display);
        if (xtst)
            dlclose(xtst);
        if (x11)
            dlclose(x11);
    }
};

XTeclado::XTeclado() : x_(std::make_unique<X>())
{
    X &x = *x_;
    x.x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    x.xtst = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!x.x11 || !x.xtst) {
        erro_ = QStringLiteral("libX11.so.6 ou libXtst.so.6 ausente (bash scripts/install-deps.sh instala)");
        return;
    }
    const auto open = reinterpret_cast<X::OpenFn>(dlsym(x.x11, "XOpenDisplay"));
    x.close = reinterpret_cast<X::CloseFn>(dlsym(x.x11, "XCloseDisplay"));
    x.keycode = reinterpret_cast<X::KeycodeFn>(dlsym(x.x11, "XKeysymToKeycode"));
    x.sync = reinterpret_cast<X::SyncFn>(dlsym(x.x11, "XSync"));
    const auto query = reinterpret_cast<X::QueryFn>(dlsym(x.xtst, "XTestQueryExtension"));
    x.fakeKey = reinterpret_cast<X::FakeKeyFn>(dlsym(x.xtst, "XTestFakeKeyEvent"));
    x.fakeMotion = reinterpret_cast<X::FakeMotionFn>(dlsym(x.xtst, "XTestFakeMotionEvent"));
    if (!open || !x.close || !x.keycode || !x.sync || !query || !x.fakeKey || !x.fakeMotion) {
        erro_ = QStringLiteral("libX11 ou libXtst sem as funções esperadas");
        return;
    }
    x.display = open(nullptr);
    if (!x.display) {
        erro_ = QStringLiteral("sem servidor X em DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
        return;
    }
    int evento = 0, erro = 0, maior = 0, menor = 0;
    if (!query(x.display, &evento, &erro, &maior, &menor))
        erro_ = QStringLiteral("o servidor X não tem a extensão XTEST");
}

XTeclado::~XTeclado() = default;

bool XTeclado::ok() const
{
    return erro_.isEmpty();
}

void XTeclado::pressionar(unsigned long keysym, bool baixo)
{
    X &x = *x_;
    x.fakeKey(x.display, x.keycode(x.display, keysym), baixo ? True : False, CurrentTime);
    x.sync(x.display, False);
}

void XTeclado::moverPonteiro(int px, int py)
{
    if (!ok())
        return;
    X &x = *x_;
    x.fakeMotion(x.display, -1, px, py, CurrentTime);
    x.sync(x.display, False);
}

namespace
{

unsigned long keysymDe(Qt::Key k)
{
    switch (k) {
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Comma:
        return XK_comma;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Delete:
        return XK_Delete;
    default:
        break;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return XK_F1 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return XK_a + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return XK_0 + (k - Qt::Key_0);
    return NoSymbol;
}

} // namespace

void XTeclado::tecla(Qt::Key k, Qt::KeyboardModifiers m)
{
    if (!ok())
        return;
    const unsigned long sym = keysymDe(k);
    if (sym == NoSymbol)
        return;
    const std::pair<Qt::KeyboardModifier, unsigned long> mods[] = {
        {Qt::ControlModifier, XK_Control_L}, {Qt::AltModifier, XK_Alt_L}, {Qt::ShiftModifier, XK_Shift_L}};
    for (const auto &[mod, s] : mods)
        if (m & mod)
            pressionar(s, true);
    pressionar(sym, true);
    pressionar(sym, false);
    for (const auto &[mod, s] : mods)
        if (m & mod)
            pressionar(s, false);
}

void XTeclado::digitar(const QString &texto)
{
    for (QChar c : texto) {
        if (c == QLatin1Char('\r'))
            tecla(Qt::Key_Return);
        else if (c == QLatin1Char('\t'))
            tecla(Qt::Key_Tab);
        else if (c == QLatin1Char(' '))
            tecla(Qt::Key_Space);
        else if (c == QLatin1Char(','))
            tecla(Qt::Key_Comma);
        else if (c.isDigit())
            tecla(Qt::Key(Qt::Key_0 + c.digitValue()));
        else if (c.isLetter() && c.unicode() < 128)
            tecla(Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A')), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

} // namespace testsupport
