#pragma once
#include "platform/ui/DialogScript.h"
#include "platform/ui/DialogTypes.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QMessageBox;

namespace ui
{

// Every message box, input box and modal dialog of the program goes through these functions,
// so that a DialogScript can answer them in tests. Without an active script they are real modal boxes.

// Standard message box: Portuguese title by kind, the given buttons, the default one focused.
// Without a default button: OK, else Yes, else the first button.
ModalResult messageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons,
                       std::optional<MsgDlgBtn> defaultButton = std::nullopt);

// Box with a caption of the caller ("::: Aviso :::", "Aviso do Sistema", ...) and Mb* flags.
ModalResult messageBox(const QString &text, const QString &caption, unsigned flags = MbOk);

// Plain message: the program title as caption, one OK button.
void showMessage(const QString &text);

// Input box with "OK" and "Cancelar"; nullopt when cancelled (Esc).
std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &defaultText = {});

// Password box: what is typed shows as "*", at most 20 characters, buttons "Ok" and "Cancelar";
// nullopt when cancelled (callers that fall back to the preset use value_or(defaultText)).
// The typed text is never recorded or logged.
std::optional<QString> inputBoxPass(const QString &caption, const QString &prompt, const QString &defaultText = {});

// Unattended running (nobody at the screen): while a handler is set, no box or dialog waits for a click.
// A message box hands its text to the handler and returns its escape (or default) button at once; an
// input box hands over its prompt and is cancelled; a modal dialog is rejected. A test's DialogScript
// still answers first. An empty handler ends the unattended mode.
void setUnattended(std::function<void(const QString &text)> handler);
bool isUnattended();

// Runs a modal dialog; all code uses this instead of QDialog::exec. Returns the dialog's result code.
int execDialog(QDialog &dialog);

// The real widgets behind the boxes, for the layer itself and for tests of their look and keys.
std::unique_ptr<QMessageBox> buildMessageBox(const BoxSpec &spec, QWidget *parent = nullptr);
std::unique_ptr<QDialog> buildInputDialog(const BoxSpec &spec, QWidget *parent = nullptr);

// The window a new box is centred on: the active window, else the first visible main window.
QWidget *dialogParent();

} // namespace ui
