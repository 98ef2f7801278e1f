#pragma once
// Names a control and puts it where it sits at the window's design size.
#include <QLatin1String>

namespace app
{

template <typename W> W *place(W *w, const char *name, int x, int y, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(x, y, width, height);
    return w;
}

} // namespace app
