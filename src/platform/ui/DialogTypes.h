#pragma once
#include <QFlags>
#include <QString>
#include <QStringList>
#include <optional>

namespace ui
{

// Kind of a standard message box; decides its title and icon.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum class MsgDlgBtn : unsigned {
    Yes = 0x1,
    No = 0x2,
    OK = 0x4,
    Cancel = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
    All = 0x80,
    NoToAll = 0x100,
    YesToAll = 0x200,
    Help = 0x400,
    Close = 0x800,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

// What closed a box. The numbers are those the system's message boxes have always returned,
// so that a value stored or compared as an integer keeps its meaning.
enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// Flags of messageBox(): one button set, optionally an icon and the default button.
enum MessageBoxFlag : unsigned {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbAbortRetryIgnore = 0x2,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbRetryCancel = 0x5,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
    MbDefButton1 = 0x000,
    MbDefButton2 = 0x100,
    MbDefButton3 = 0x200,
};

enum class BoxIcon { None, Warning, Error, Information, Question };

// Portuguese texts of the standard boxes (titles and buttons), used by every box of the program.
QString dialogTitle(MsgDlgType type);
QString buttonText(MsgDlgBtn button);
ModalResult buttonResult(MsgDlgBtn button);

// The buttons of a set in the order they are laid out.
std::vector<MsgDlgBtn> orderedButtons(MsgDlgButtons buttons);

// Everything that describes a box before it is shown; the real box and the test script share it.
struct BoxSpec {
    enum class Kind { Message, Input, Dialog };
    Kind kind = Kind::Message;
    BoxIcon icon = BoxIcon::None;
    QString caption;
    QString text; // message, or the prompt of an input box
    std::vector<MsgDlgBtn> buttons;
    MsgDlgBtn defaultButton = MsgDlgBtn::OK;
    std::optional<MsgDlgBtn> escapeButton;
    bool password = false; // input box that hides what is typed
    QString defaultText;   // preset text of an input box (never kept for a password box)
    QString dialogName;    // custom dialog: its object name, or its class name
    QStringList buttonTexts() const;
};

// Fills the default and escape buttons the way the standard boxes choose them.
BoxSpec messageSpec(const QString &text, MsgDlgType type, MsgDlgButtons buttons,
                    std::optional<MsgDlgBtn> defaultButton);
BoxSpec messageBoxSpec(const QString &text, const QString &caption, unsigned flags);

} // namespace ui
