#include "sale/SaleMessage.h"
#include "platform/ui/Dialogs.h"

namespace sale
{

SaleMessage SaleMessage::aviso(const QString &text)
{
    return {Kind::Warning, QStringLiteral("::: Aviso :::"), text};
}

void show(const SaleMessage &m)
{
    if (!m.caption.isEmpty()) {
        unsigned icon = ui::MbIconWarning;
        if (m.kind == SaleMessage::Kind::Information)
            icon = ui::MbIconInformation;
        else if (m.kind == SaleMessage::Kind::Error)
            icon = ui::MbIconError;
        ui::messageBox(m.text, m.caption, ui::MbOk | icon);
        return;
    }
    ui::MsgDlgType type = ui::MsgDlgType::Warning;
    if (m.kind == SaleMessage::Kind::Information)
        type = ui::MsgDlgType::Information;
    else if (m.kind == SaleMessage::Kind::Error)
        type = ui::MsgDlgType::Error;
    ui::messageDlg(m.text, type, ui::MsgDlgBtn::OK);
}

} // namespace sale
