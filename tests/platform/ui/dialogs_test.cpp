#include "UiPrinters.h"
#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ui;

namespace
{

// Presses a key in whatever modal window is up once the event loop runs.
void pressInModalSoon(Qt::Key key, const QString &typeFirst = {})
{
    QTimer::singleShot(0, [key, typeFirst] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        if (!typeFirst.isEmpty())
            QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("edit")), typeFirst);
        QWidget *target = modal->findChild<QLineEdit *>(QStringLiteral("edit"));
        QTest::keyClick(target ? target : modal, key);
    });
}

// A small modal form like the program's own dialogs.
class CodeDialog : public QDialog
{
public:
    CodeDialog()
    {
        setObjectName(QStringLiteral("FrCodigo"));
        setWindowTitle(QStringLiteral("Código"));
        auto *l = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        l->addWidget(edit);
        l->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] {
            if (edit->text().isEmpty())
                messageBox(QStringLiteral("Informe o código!"), QStringLiteral("::: Aviso :::"), MbOk | MbIconWarning);
            else
                accept();
        });
    }
    QLineEdit *edit;
    QPushButton *ok;
};

} // namespace

TEST(DialogScript, AnswersConfirmationAndRecordsPortugueseTexts)
{
    DialogScript script;
    script.answer(mrYes);
    const ModalResult r =
        messageDlg(QStringLiteral("Sair da ZUK?"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No);
    EXPECT_EQ(r, mrYes);
    ASSERT_EQ(script.records().size(), 1u);
    const BoxRecord &rec = script.records()[0];
    EXPECT_FALSE(rec.unexpected);
    EXPECT_EQ(rec.spec.kind, BoxSpec::Kind::Message);
    EXPECT_EQ(rec.spec.caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(rec.spec.text, QStringLiteral("Sair da ZUK?"));
    EXPECT_EQ(rec.spec.icon, BoxIcon::Question);
    EXPECT_EQ(rec.spec.buttonTexts(), (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não")}));
    EXPECT_EQ(rec.spec.defaultButton, MsgDlgBtn::Yes);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST(DialogScript, TitlesAndIconsPerKind)
{
    struct Case {
        MsgDlgType type;
        const char *title;
        BoxIcon icon;
    };
    const Case cases[] = {
        {MsgDlgType::Warning, "Atenção", BoxIcon::Warning},
        {MsgDlgType::Error, "Erro", BoxIcon::Error},
        {MsgDlgType::Information, "Informação", BoxIcon::Information},
        {MsgDlgType::Confirmation, "Confirmação", BoxIcon::Question},
    };
    for (const auto &c : cases) {
        DialogScript script;
        script.answer(mrOk);
        EXPECT_EQ(messageDlg(QStringLiteral("x"), c.type, MsgDlgBtn::OK), mrOk);
        EXPECT_EQ(script.last().spec.caption, QString::fromUtf8(c.title));
        EXPECT_EQ(script.last().spec.icon, c.icon);
    }
}

TEST(DialogScript, AllButtonTextsInLayoutOrder)
{
    const MsgDlgButtons all = MsgDlgBtn::Yes | MsgDlgBtn::No | MsgDlgBtn::OK | MsgDlgBtn::Cancel | MsgDlgBtn::Abort |
                              MsgDlgBtn::Retry | MsgDlgBtn::Ignore | MsgDlgBtn::All | MsgDlgBtn::NoToAll |
                              MsgDlgBtn::YesToAll | MsgDlgBtn::Help | MsgDlgBtn::Close;
    const BoxSpec spec = messageSpec(QStringLiteral("x"), MsgDlgType::Warning, all, std::nullopt);
    const QStringList expected = {"&Sim",           "&Não",           "OK",       "Cancelar",
                                  "&Abortar",       "&Repetir",       "&Ignorar", "&Tudo",
                                  "N&ao para Tudo", "Sim para &Tudo", "&Ajuda",   "&Fechar"};
    EXPECT_EQ(spec.buttonTexts(), expected);
    EXPECT_EQ(spec.defaultButton, MsgDlgBtn::OK);
    EXPECT_EQ(spec.escapeButton, MsgDlgBtn::Cancel);
}

TEST(DialogScript, MessageBoxWithCallersCaptionAndFlags)
{
    DialogScript script;
    script.answer(mrOk).answer(mrNo);
    EXPECT_EQ(messageBox(QStringLiteral("CAIXA FECHADO!"), QStringLiteral("::: Aviso :::"), MbOk | MbIconWarning),
              mrOk);
    EXPECT_EQ(messageBox(QStringLiteral("Confirma abertura da gaveta?"), QStringLiteral("Abrir Gaveta"),
                         MbYesNo | MbIconQuestion | MbDefButton2),
              mrNo);
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[0].spec.caption, QStringLiteral("::: Aviso :::"));
    EXPECT_EQ(script.records()[0].spec.icon, BoxIcon::Warning);
    EXPECT_EQ(script.records()[0].spec.buttonTexts(), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(script.records()[1].spec.caption, QStringLiteral("Abrir Gaveta"));
    EXPECT_EQ(script.records()[1].spec.icon, BoxIcon::Question);
    EXPECT_EQ(script.records()[1].spec.defaultButton, MsgDlgBtn::No);
    EXPECT_FALSE(script.records()[1].spec.escapeButton.has_value()); // a Yes/No box cannot be escaped
    EXPECT_FALSE(script.hasUnexpected());
}

TEST(DialogScript, ShowMessageUsesProgramTitle)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZUK"));
    DialogScript script;
    script.answer(mrOk);
    showMessage(QStringLiteral("O sistema não esta conseguindo acessar o arquivo, verifique sua rede!"));
    EXPECT_EQ(script.last().spec.caption, QStringLiteral("ZUK"));
    EXPECT_EQ(script.last().spec.buttonTexts(), QStringList{QStringLiteral("OK")});
    EXPECT_FALSE(script.hasUnexpected());
}

TEST(DialogScript, UnansweredBoxIsDetectedAndDoesNotBlock)
{
    std::vector<QString> reported;
    DialogScript::setUnexpectedHandler([&](const BoxRecord &r) { reported.push_back(r.spec.text); });
    DialogScript script;
    // Escape of a Yes/No/Cancel box is Cancel; of a Yes/No standard box, No.
    EXPECT_EQ(messageDlg(QStringLiteral("Gravar?"), MsgDlgType::Confirmation,
                         MsgDlgBtn::Yes | MsgDlgBtn::No | MsgDlgBtn::Cancel),
              mrCancel);
    EXPECT_EQ(messageDlg(QStringLiteral("Cancelar a ZUK ?"), MsgDlgType::Warning, MsgDlgBtn::Yes | MsgDlgBtn::No),
              mrNo);
    // A box without an escape button gets its default.
    EXPECT_EQ(messageBox(QStringLiteral("Continuar?"), QStringLiteral("Alerta"), MbYesNo), mrYes);
    DialogScript::setUnexpectedHandler({});
    EXPECT_TRUE(script.hasUnexpected());
    EXPECT_EQ(script.unexpected().size(), 3u);
    EXPECT_EQ(reported, (std::vector<QString>{"Gravar?", "Cancelar a ZUK ?", "Continuar?"}));
}

TEST(DialogScript, AnswerOfWrongKindOrButtonIsUnexpected)
{
    DialogScript script;
    script.answerInput(QStringLiteral("5"));
    // The queued answer is for an input box: the message box is unanswered and the answer stays queued.
    EXPECT_EQ(messageDlg(QStringLiteral("a"), MsgDlgType::Information, MsgDlgBtn::OK), mrOk);
    EXPECT_TRUE(script.last().unexpected);
    EXPECT_EQ(script.pending(), 1);
    EXPECT_EQ(inputBox(QStringLiteral("c"), QStringLiteral("p")), std::optional<QString>(QStringLiteral("5")));

    // A button the box does not have.
    script.answer(mrYes);
    EXPECT_EQ(messageDlg(QStringLiteral("b"), MsgDlgType::Information, MsgDlgBtn::OK), mrOk);
    EXPECT_TRUE(script.last().unexpected);
}

TEST(DialogScript, NestedScriptsAnswerFromTheNewest)
{
    DialogScript outer;
    outer.answer(mrNo);
    {
        DialogScript inner;
        inner.answer(mrYes);
        EXPECT_EQ(DialogScript::active(), &inner);
        EXPECT_EQ(messageDlg(QStringLiteral("q"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No), mrYes);
    }
    EXPECT_EQ(DialogScript::active(), &outer);
    EXPECT_EQ(messageDlg(QStringLiteral("q"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No), mrNo);
}

TEST(DialogScript, InputBoxAnsweredAndCancelled)
{
    DialogScript script;
    script.answerInput(QStringLiteral("1234")).cancelInput();
    EXPECT_EQ(inputBox(QStringLiteral("Excluir item"), QStringLiteral("Informe n. do item"), QStringLiteral("1")),
              std::optional<QString>(QStringLiteral("1234")));
    EXPECT_EQ(inputBox(QStringLiteral("Excluir item"), QStringLiteral("Informe n. do item")), std::nullopt);
    ASSERT_EQ(script.records().size(), 2u);
    const BoxRecord &first = script.records()[0];
    EXPECT_EQ(first.spec.kind, BoxSpec::Kind::Input);
    EXPECT_EQ(first.spec.caption, QStringLiteral("Excluir item"));
    EXPECT_EQ(first.spec.text, QStringLiteral("Informe n. do item"));
    EXPECT_EQ(first.spec.defaultText, QStringLiteral("1"));
    EXPECT_EQ(first.spec.buttonTexts(), (QStringList{QStringLiteral("OK"), QStringLiteral("Cancelar")}));
    EXPECT_EQ(first.input, std::optional<QString>(QStringLiteral("1234")));
    EXPECT_EQ(script.records()[1].result, mrCancel);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST(DialogScript, PasswordBoxKeepsNoTypedTextInRecord)
{
    DialogScript script;
    script.answerInput(QStringLiteral("s3cr3t")).cancelInput();
    EXPECT_EQ(inputBoxPass(QStringLiteral("Senha"), QStringLiteral("Digite a senha"), QStringLiteral("preset")),
              std::optional<QString>(QStringLiteral("s3cr3t")));
    EXPECT_EQ(inputBoxPass(QStringLiteral("Senha"), QStringLiteral("Digite a senha")), std::nullopt);
    const BoxRecord &rec = script.records()[0];
    EXPECT_TRUE(rec.spec.password);
    EXPECT_EQ(rec.spec.caption, QStringLiteral("Senha"));
    EXPECT_EQ(rec.spec.text, QStringLiteral("Digite a senha"));
    EXPECT_EQ(rec.spec.buttonTexts(), (QStringList{QStringLiteral("Ok"), QStringLiteral("Cancelar")}));
    EXPECT_FALSE(rec.input.has_value());
    EXPECT_TRUE(rec.spec.defaultText.isEmpty());
}

TEST(DialogScript, UnansweredInputBoxIsCancelled)
{
    DialogScript script;
    EXPECT_EQ(inputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("d")), std::nullopt);
    EXPECT_TRUE(script.last().unexpected);
}

TEST(ExecDialog, CallbackFillsFieldAndAccepts)
{
    DialogScript script;
    script.onDialog([](QDialog &d) {
        auto &dlg = static_cast<CodeDialog &>(d);
        EXPECT_TRUE(dlg.isVisible());
        dlg.edit->setText(QStringLiteral("789"));
        dlg.ok->click();
    });
    CodeDialog dlg;
    EXPECT_EQ(execDialog(dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.edit->text(), QStringLiteral("789"));
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].spec.kind, BoxSpec::Kind::Dialog);
    EXPECT_EQ(script.records()[0].spec.dialogName, QStringLiteral("FrCodigo"));
    EXPECT_EQ(script.records()[0].spec.caption, QStringLiteral("Código"));
    EXPECT_EQ(script.records()[0].result, QDialog::Accepted);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST(ExecDialog, BoxesInsideDialogAreAnsweredInOrder)
{
    DialogScript script;
    script.onDialog([](QDialog &d) {
        auto &dlg = static_cast<CodeDialog &>(d);
        dlg.ok->click(); // empty: the dialog warns and stays open
        dlg.edit->setText(QStringLiteral("1"));
        dlg.ok->click();
    });
    script.answer(mrOk);
    CodeDialog dlg;
    EXPECT_EQ(execDialog(dlg), QDialog::Accepted);
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[0].spec.kind, BoxSpec::Kind::Dialog);
    EXPECT_EQ(script.records()[1].spec.text, QStringLiteral("Informe o código!"));
    EXPECT_FALSE(script.hasUnexpected());
}

TEST(ExecDialog, ScriptedResultWithoutShowing)
{
    DialogScript script;
    script.answerDialog(QDialog::Rejected);
    CodeDialog dlg;
    EXPECT_EQ(execDialog(dlg), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(script.hasUnexpected());
}

TEST(ExecDialog, UnscriptedOrLeftOpenDialogIsRejectedAndDetected)
{
    DialogScript script;
    CodeDialog dlg;
    EXPECT_EQ(execDialog(dlg), QDialog::Rejected);
    EXPECT_TRUE(script.last().unexpected);

    DialogScript second;
    second.onDialog([](QDialog &) {}, 20); // does nothing: the dialog would wait forever
    CodeDialog open;
    EXPECT_EQ(execDialog(open), QDialog::Rejected);
    EXPECT_TRUE(second.last().unexpected);
    EXPECT_FALSE(open.isVisible());
}

// Without a script the boxes are real modal windows, driven by the keyboard.
TEST(RealBoxes, EnterTakesDefaultAndEscCancels)
{
    ASSERT_EQ(DialogScript::active(), nullptr);
    pressInModalSoon(Qt::Key_Return);
    EXPECT_EQ(messageDlg(QStringLiteral("Sair?"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No), mrYes);
    pressInModalSoon(Qt::Key_Escape);
    EXPECT_EQ(messageDlg(QStringLiteral("Sair?"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No), mrNo);
    pressInModalSoon(Qt::Key_Return);
    EXPECT_EQ(messageDlg(QStringLiteral("Apagar?"), MsgDlgType::Warning, MsgDlgBtn::Yes | MsgDlgBtn::No, MsgDlgBtn::No),
              mrNo);
}

TEST(RealBoxes, BuiltMessageBoxCarriesTexts)
{
    const BoxSpec spec = messageSpec(QStringLiteral("Não foi possível conectar no Banco!, VERIFIQUE!\r\r/db/x.fdb"),
                                     MsgDlgType::Error, MsgDlgBtn::OK, std::nullopt);
    auto box = buildMessageBox(spec);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Erro"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->text(), QStringLiteral("Não foi possível conectar no Banco!, VERIFIQUE!\n\n/db/x.fdb"));
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("OK"));
}

TEST(RealBoxes, InputBoxTypedAndEscaped)
{
    pressInModalSoon(Qt::Key_Return, QStringLiteral("42"));
    EXPECT_EQ(inputBox(QStringLiteral("Item"), QStringLiteral("Informe n. do item")),
              std::optional<QString>(QStringLiteral("42")));
    pressInModalSoon(Qt::Key_Escape, QStringLiteral("7"));
    EXPECT_EQ(inputBox(QStringLiteral("Item"), QStringLiteral("Informe n. do item")), std::nullopt);
    // Typing replaces the preset, which starts selected.
    pressInModalSoon(Qt::Key_Return, QStringLiteral("9"));
    EXPECT_EQ(inputBox(QStringLiteral("Item"), QStringLiteral("n"), QStringLiteral("123")),
              std::optional<QString>(QStringLiteral("9")));
}

TEST(RealBoxes, PasswordBoxHidesAndLimitsText)
{
    BoxSpec spec;
    spec.kind = BoxSpec::Kind::Input;
    spec.password = true;
    spec.buttons = {MsgDlgBtn::OK, MsgDlgBtn::Cancel};
    auto dlg = buildInputDialog(spec);
    auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("edit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 20);
    EXPECT_EQ(dlg->findChild<QPushButton *>(QStringLiteral("ok"))->text(), QStringLiteral("Ok"));

    pressInModalSoon(Qt::Key_Return, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(inputBoxPass(QStringLiteral("Senha"), QStringLiteral("Digite a senha")),
              std::optional<QString>(QStringLiteral("abcdefghijklmnopqrst")));
}
