// Caps Lock through XKB. libX11 is loaded at run time, so the program also runs where it is absent.
#include "app/CapsLock.h"
#include <QGuiApplication>
#include <X11/XKBlib.h>
#include <dlfcn.h>

namespace app
{

namespace
{

struct Xkb {
    using GetStateFn = int (*)(Display *, unsigned int, XkbStatePtr);
    using LockModifiersFn = Bool (*)(Display *, unsigned int, unsigned int, unsigned int);
    using FlushFn = int (*)(Display *);
    GetStateFn getState = nullptr;
    LockModifiersFn lockModifiers = nullptr;
    FlushFn flush = nullptr;

    static const Xkb *get()
    {
        static const Xkb x = [] {
            Xkb k;
            if (void *lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
                k.getState = reinterpret_cast<GetStateFn>(dlsym(lib, "XkbGetState"));
                k.lockModifiers = reinterpret_cast<LockModifiersFn>(dlsym(lib, "XkbLockModifiers"));
                k.flush = reinterpret_cast<FlushFn>(dlsym(lib, "XFlush"));
            }
            return k;
        }();
        return x.getState && x.lockModifiers && x.flush ? &x : nullptr;
    }
};

Display *display()
{
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->display();
#endif
    return nullptr;
}

} // namespace

bool capsLockState(bool *on)
{
    const Xkb *x = Xkb::get();
    Display *d = display();
    if (!x || !d)
        return false;
    XkbStateRec state{};
    if (x->getState(d, XkbUseCoreKbd, &state) != 0)
        return false;
    *on = (state.locked_mods & LockMask) != 0;
    return true;
}

void setCapsLockState(bool on)
{
    bool current = false;
    if (!capsLockState(&current) || current == on)
        return;
    const Xkb *x = Xkb::get();
    Display *d = display();
    x->lockModifiers(d, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
    x->flush(d);
}

} // namespace app
