// Unattended running: no box or dialog waits for a click; their texts go to the program's log.
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include <QDialog>
#include <gtest/gtest.h>

using namespace ui;

namespace
{

TEST(Unattended, BoxesAnswerAtOnceAndHandTheirTextsOver)
{
    QStringList seen;
    setUnattended([&](const QString &text) { seen << text; });
    EXPECT_TRUE(isUnattended());

    showMessage(QStringLiteral("Empresa não encontrada no servidor."));
    EXPECT_EQ(messageDlg(QStringLiteral("Confirma?"), MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No},
                         MsgDlgBtn::No),
              mrNo);
    EXPECT_EQ(inputBox(QStringLiteral("Código"), QStringLiteral("Informe o código:")), std::nullopt);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Escolha"));
    EXPECT_EQ(execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Empresa não encontrada no servidor."), QStringLiteral("Confirma?"),
                                 QStringLiteral("Informe o código:"), QStringLiteral("Escolha")}));

    // A test's script still answers first, and records what was asked.
    {
        DialogScript script;
        script.answer(mrYes);
        EXPECT_EQ(messageDlg(QStringLiteral("Outra?"), MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No}),
                  mrYes);
    }
    EXPECT_EQ(seen.size(), 4);

    setUnattended({});
    EXPECT_FALSE(isUnattended());
}

} // namespace
