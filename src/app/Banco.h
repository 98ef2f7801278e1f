#pragma once
// What the windows of this program share: the open database, and the two plain message boxes they ask.
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"

namespace app
{

// The terminal's database; a clear error (caught by the central handler) when it is not open.
inline db::Database &banco()
{
    if (!data::DM_NEW)
        throw db::Error(QStringLiteral("Cannot perform operation -- DB is not open"));
    return data::DM_NEW->database();
}

inline void informar(const QString &texto)
{
    ui::messageDlg(texto, ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
}

// Yes or No; `tipo` is the box's kind (a question is Confirmation).
inline bool perguntar(const QString &texto, ui::MsgDlgType tipo = ui::MsgDlgType::Confirmation)
{
    return ui::messageDlg(texto, tipo, ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) == ui::mrYes;
}

} // namespace app
