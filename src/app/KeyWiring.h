#pragma once
// The keyboard map's commands wired to the windows that carry them out.

namespace app
{

class TFormPrincipal;

// Fills the key dispatch's hooks of the window with its tabs, bindings and dialogs.
void ligarTeclas(TFormPrincipal &F);

} // namespace app
