#pragma once
// The text of a stop in the status window: it stays on screen only until the cashier acts.
#include <QString>

namespace app
{

// Shows `texto` in the status window (an empty text closes it). The next key pressed or mouse button
// clicked anywhere in the program closes it again, unless another text took its place meanwhile.
void statusAteAgir(const QString &texto);

} // namespace app
