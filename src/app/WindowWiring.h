#pragma once
// The main window's parts wired to each other: the keyboard map's commands to the windows that carry them
// out, and the closing tab's steps to the customer check, the instalment and cheque tabs and the recording.

namespace app
{

class TFormPrincipal;

// Fills the key dispatch's hooks of the window with its tabs, bindings and dialogs.
void ligarTeclas(TFormPrincipal &F);
// Fills the closing tab's hooks and the instalment and cheque tabs' recording.
void ligarFechamento(TFormPrincipal &F);

} // namespace app
