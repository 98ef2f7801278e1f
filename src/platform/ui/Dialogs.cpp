#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui
{

namespace
{

const char *kResultProperty = "trobModalResult";

// Texts come with Windows line breaks ("\r\r", "\r\n"); the box shows them as lines.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole role(MsgDlgBtn b)
{
    switch (b) {
    case MsgDlgBtn::Yes:
    case MsgDlgBtn::YesToAll:
        return QMessageBox::YesRole;
    case MsgDlgBtn::No:
    case MsgDlgBtn::NoToAll:
        return QMessageBox::NoRole;
    case MsgDlgBtn::Cancel:
    case MsgDlgBtn::Close:
    case MsgDlgBtn::Abort:
        return QMessageBox::RejectRole;
    case MsgDlgBtn::Help:
        return QMessageBox::HelpRole;
    default:
        return QMessageBox::AcceptRole;
    }
}

std::function<void(const QString &)> &unattendedHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

int fallbackResult(const BoxSpec &spec)
{
    return buttonResult(spec.escapeButton.value_or(spec.defaultButton));
}

bool offers(const BoxSpec &spec, int result)
{
    return std::any_of(spec.buttons.begin(), spec.buttons.end(),
                       [&](MsgDlgBtn b) { return buttonResult(b) == result; });
}

ModalResult runMessage(const BoxSpec &spec)
{
    if (auto *script = DialogScript::active()) {
        BoxRecord rec;
        rec.spec = spec;
        auto a = script->take(BoxSpec::Kind::Message);
        if (a && offers(spec, a->result)) {
            rec.result = a->result;
        } else {
            // Unanswered, or answered with a button the box does not have.
            rec.unexpected = true;
            rec.result = fallbackResult(spec);
        }
        const BoxRecord kept = script->record(rec);
        if (kept.unexpected)
            script->reportUnexpected(kept);
        return static_cast<ModalResult>(kept.result);
    }
    if (const auto &unattended = unattendedHandler()) {
        unattended(spec.text);
        return static_cast<ModalResult>(fallbackResult(spec));
    }
    auto box = buildMessageBox(spec, dialogParent());
    box->exec();
    if (auto *clicked = box->clickedButton())
        return static_cast<ModalResult>(clicked->property(kResultProperty).toInt());
    return static_cast<ModalResult>(fallbackResult(spec));
}

std::optional<QString> runInput(const BoxSpec &spec)
{
    if (auto *script = DialogScript::active()) {
        BoxRecord rec;
        rec.spec = spec;
        if (auto a = script->take(BoxSpec::Kind::Input)) {
            rec.result = a->result;
            if (!spec.password)
                rec.input = a->input;
            script->record(rec);
            return a->result == mrOk ? a->input : std::nullopt;
        }
        rec.unexpected = true;
        rec.result = mrCancel;
        script->reportUnexpected(script->record(rec));
        return std::nullopt;
    }
    if (const auto &unattended = unattendedHandler()) {
        unattended(spec.text);
        return std::nullopt;
    }
    auto dlg = buildInputDialog(spec, dialogParent());
    if (dlg->exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg->findChild<QLineEdit *>(QStringLiteral("edit"))->text();
}

} // namespace

QWidget *dialogParent()
{
    if (auto *w = QApplication::activeModalWidget())
        return w;
    if (auto *w = QApplication::activeWindow())
        return w;
    for (auto *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

std::unique_ptr<QMessageBox> buildMessageBox(const BoxSpec &spec, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(spec.caption);
    box->setIcon(qtIcon(spec.icon));
    box->setTextFormat(Qt::PlainText);
    box->setText(displayText(spec.text));
    for (auto b : spec.buttons) {
        auto *button = box->addButton(buttonText(b), role(b));
        button->setProperty(kResultProperty, static_cast<int>(buttonResult(b)));
        if (b == spec.defaultButton)
            box->setDefaultButton(button);
        if (spec.escapeButton && b == *spec.escapeButton)
            box->setEscapeButton(button);
    }
    return box;
}

std::unique_ptr<QDialog> buildInputDialog(const BoxSpec &spec, QWidget *parent)
{
    auto dlg = std::make_unique<QDialog>(parent);
    dlg->setWindowTitle(spec.caption);
    auto *layout = new QVBoxLayout(dlg.get());
    auto *label = new QLabel(spec.text, dlg.get());
    label->setTextFormat(Qt::PlainText);
    auto *edit = new QLineEdit(dlg.get());
    edit->setObjectName(QStringLiteral("edit"));
    label->setBuddy(edit);
    if (spec.password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(20);
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Text, Qt::blue);
        edit->setPalette(pal);
        dlg->setMinimumWidth(360);
    }
    edit->setText(spec.defaultText);
    edit->selectAll();
    layout->addWidget(label);
    layout->addWidget(edit);
    auto *row = new QHBoxLayout;
    row->addStretch();
    const QStringList texts = spec.buttonTexts();
    for (size_t i = 0; i < spec.buttons.size(); ++i) {
        auto *button = new QPushButton(texts[static_cast<int>(i)], dlg.get());
        const bool ok = spec.buttons[i] == MsgDlgBtn::OK;
        button->setObjectName(ok ? QStringLiteral("ok") : QStringLiteral("cancel"));
        button->setDefault(ok);
        button->setAutoDefault(ok);
        QObject::connect(button, &QPushButton::clicked, dlg.get(), ok ? &QDialog::accept : &QDialog::reject);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    edit->setFocus();
    return dlg;
}

ModalResult messageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons,
                       std::optional<MsgDlgBtn> defaultButton)
{
    return runMessage(messageSpec(text, type, buttons, defaultButton));
}

ModalResult messageBox(const QString &text, const QString &caption, unsigned flags)
{
    return runMessage(messageBoxSpec(text, caption, flags));
}

void showMessage(const QString &text)
{
    runMessage(messageSpec(text, MsgDlgType::Custom, MsgDlgBtn::OK, MsgDlgBtn::OK));
}

std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    BoxSpec spec;
    spec.kind = BoxSpec::Kind::Input;
    spec.caption = caption;
    spec.text = prompt;
    spec.defaultText = defaultText;
    spec.buttons = {MsgDlgBtn::OK, MsgDlgBtn::Cancel};
    spec.defaultButton = MsgDlgBtn::OK;
    spec.escapeButton = MsgDlgBtn::Cancel;
    return runInput(spec);
}

std::optional<QString> inputBoxPass(const QString &caption, const QString &prompt, const QString &defaultText)
{
    BoxSpec spec;
    spec.kind = BoxSpec::Kind::Input;
    spec.password = true;
    spec.caption = caption;
    spec.text = prompt;
    spec.buttons = {MsgDlgBtn::OK, MsgDlgBtn::Cancel};
    spec.defaultButton = MsgDlgBtn::OK;
    spec.escapeButton = MsgDlgBtn::Cancel;
    if (DialogScript::active())
        return runInput(spec); // the preset is not recorded
    spec.defaultText = defaultText;
    return runInput(spec);
}

void setUnattended(std::function<void(const QString &text)> handler)
{
    unattendedHandler() = std::move(handler);
}

bool isUnattended()
{
    return bool(unattendedHandler());
}

int execDialog(QDialog &dialog)
{
    auto *script = DialogScript::active();
    if (!script && unattendedHandler()) {
        unattendedHandler()(dialog.windowTitle());
        return QDialog::Rejected;
    }
    if (!script)
        return dialog.exec();

    BoxRecord rec;
    rec.spec.kind = BoxSpec::Kind::Dialog;
    rec.spec.caption = dialog.windowTitle();
    rec.spec.dialogName =
        dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className()) : dialog.objectName();

    auto a = script->take(BoxSpec::Kind::Dialog);
    if (!a) {
        rec.unexpected = true;
        rec.result = QDialog::Rejected;
        script->reportUnexpected(script->record(rec));
        return QDialog::Rejected;
    }
    if (!a->onShown) {
        rec.result = a->result;
        script->record(rec);
        return a->result;
    }

    // Boxes the dialog shows while it runs are recorded after it, in the order they appear.
    const size_t index = script->records().size();
    script->record(rec);
    QPointer<QDialog> guard(&dialog);
    bool timedOut = false;
    auto callback = a->onShown;
    QTimer::singleShot(0, &dialog, [guard, callback] {
        if (guard && guard->isVisible())
            callback(*guard);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [guard, &timedOut] {
        if (guard && guard->isVisible()) {
            timedOut = true;
            guard->done(QDialog::Rejected);
        }
    });
    watchdog.start(a->timeoutMs);
    const int result = dialog.exec();
    watchdog.stop();

    if (DialogScript::active() == script && index < script->records().size()) {
        auto &kept = script->recordAt(index);
        kept.result = result;
        if (timedOut) {
            kept.unexpected = true;
            script->reportUnexpected(kept);
        }
    }
    return result;
}

} // namespace ui
