#include "platform/ui/DialogTypes.h"
#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace ui
{

namespace
{

struct ButtonInfo {
    MsgDlgBtn button;
    const char *text; // UTF-8
    ModalResult result;
};

// Layout order of the standard boxes.
constexpr std::array<ButtonInfo, 12> kButtons{{
    {MsgDlgBtn::Yes, "&Sim", mrYes},
    {MsgDlgBtn::No, "&Não", mrNo},
    {MsgDlgBtn::OK, "OK", mrOk},
    {MsgDlgBtn::Cancel, "Cancelar", mrCancel},
    {MsgDlgBtn::Abort, "&Abortar", mrAbort},
    {MsgDlgBtn::Retry, "&Repetir", mrRetry},
    {MsgDlgBtn::Ignore, "&Ignorar", mrIgnore},
    {MsgDlgBtn::All, "&Tudo", mrAll},
    {MsgDlgBtn::NoToAll, "N&ao para Tudo", mrNoToAll},
    {MsgDlgBtn::YesToAll, "Sim para &Tudo", mrYesToAll},
    {MsgDlgBtn::Help, "&Ajuda", mrHelp},
    {MsgDlgBtn::Close, "&Fechar", mrClose},
}};

const ButtonInfo &info(MsgDlgBtn button)
{
    for (const auto &b : kButtons)
        if (b.button == button)
            return b;
    return kButtons[2];
}

bool contains(const std::vector<MsgDlgBtn> &list, MsgDlgBtn b)
{
    return std::find(list.begin(), list.end(), b) != list.end();
}

} // namespace

QString dialogTitle(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("Atenção");
    case MsgDlgType::Error:
        return QStringLiteral("Erro");
    case MsgDlgType::Information:
        return QStringLiteral("Informação");
    case MsgDlgType::Confirmation:
        return QStringLiteral("Confirmação");
    case MsgDlgType::Custom:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

QString buttonText(MsgDlgBtn button)
{
    return QString::fromUtf8(info(button).text);
}

ModalResult buttonResult(MsgDlgBtn button)
{
    return info(button).result;
}

std::vector<MsgDlgBtn> orderedButtons(MsgDlgButtons buttons)
{
    std::vector<MsgDlgBtn> out;
    for (const auto &b : kButtons)
        if (buttons.testFlag(b.button))
            out.push_back(b.button);
    return out;
}

QStringList BoxSpec::buttonTexts() const
{
    QStringList out;
    for (auto b : buttons)
        out << (kind == Kind::Input && password && b == MsgDlgBtn::OK ? QStringLiteral("Ok") : buttonText(b));
    return out;
}

BoxSpec messageSpec(const QString &text, MsgDlgType type, MsgDlgButtons buttons, std::optional<MsgDlgBtn> defaultButton)
{
    BoxSpec s;
    s.kind = BoxSpec::Kind::Message;
    s.text = text;
    s.caption = dialogTitle(type);
    switch (type) {
    case MsgDlgType::Warning:
        s.icon = BoxIcon::Warning;
        break;
    case MsgDlgType::Error:
        s.icon = BoxIcon::Error;
        break;
    case MsgDlgType::Information:
        s.icon = BoxIcon::Information;
        break;
    case MsgDlgType::Confirmation:
        s.icon = BoxIcon::Question;
        break;
    case MsgDlgType::Custom:
        s.icon = BoxIcon::None;
        break;
    }
    s.buttons = orderedButtons(buttons);
    if (s.buttons.empty())
        s.buttons.push_back(MsgDlgBtn::OK); // a box without buttons could never be closed
    if (defaultButton && contains(s.buttons, *defaultButton))
        s.defaultButton = *defaultButton;
    else if (contains(s.buttons, MsgDlgBtn::OK))
        s.defaultButton = MsgDlgBtn::OK;
    else if (contains(s.buttons, MsgDlgBtn::Yes))
        s.defaultButton = MsgDlgBtn::Yes;
    else
        s.defaultButton = s.buttons.front();
    for (auto b : {MsgDlgBtn::Cancel, MsgDlgBtn::No, MsgDlgBtn::OK}) {
        if (contains(s.buttons, b)) {
            s.escapeButton = b;
            break;
        }
    }
    if (!s.escapeButton && s.buttons.size() == 1)
        s.escapeButton = s.buttons.front();
    return s;
}

BoxSpec messageBoxSpec(const QString &text, const QString &caption, unsigned flags)
{
    BoxSpec s;
    s.kind = BoxSpec::Kind::Message;
    s.text = text;
    s.caption = caption;
    switch (flags & 0xF) {
    case MbOkCancel:
        s.buttons = {MsgDlgBtn::OK, MsgDlgBtn::Cancel};
        break;
    case MbAbortRetryIgnore:
        s.buttons = {MsgDlgBtn::Abort, MsgDlgBtn::Retry, MsgDlgBtn::Ignore};
        break;
    case MbYesNoCancel:
        s.buttons = {MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel};
        break;
    case MbYesNo:
        s.buttons = {MsgDlgBtn::Yes, MsgDlgBtn::No};
        break;
    case MbRetryCancel:
        s.buttons = {MsgDlgBtn::Retry, MsgDlgBtn::Cancel};
        break;
    default:
        s.buttons = {MsgDlgBtn::OK};
        break;
    }
    switch (flags & 0xF0) {
    case MbIconError:
        s.icon = BoxIcon::Error;
        break;
    case MbIconQuestion:
        s.icon = BoxIcon::Question;
        break;
    case MbIconWarning:
        s.icon = BoxIcon::Warning;
        break;
    case MbIconInformation:
        s.icon = BoxIcon::Information;
        break;
    default:
        s.icon = BoxIcon::None;
        break;
    }
    const size_t def = (flags & 0xF00) >> 8;
    s.defaultButton = s.buttons[std::min(def, s.buttons.size() - 1)];
    // Esc closes such a box only when it can be cancelled, or when OK is its only button.
    if (contains(s.buttons, MsgDlgBtn::Cancel))
        s.escapeButton = MsgDlgBtn::Cancel;
    else if (s.buttons.size() == 1)
        s.escapeButton = s.buttons.front();
    return s;
}

} // namespace ui
