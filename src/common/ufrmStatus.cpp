#include "common/ufrmStatus.h"
#include "platform/ui/StatusWindow.h"
#include <QPointer>
#include <QWidget>

namespace common
{

namespace
{
TfrmStatus *frmStatus = nullptr;
QPointer<QWidget> statusAnchor;
} // namespace

TfrmStatus::TfrmStatus() : window_(&ui::StatusWindow::instance()) {}

TfrmStatus *TfrmStatus::instance()
{
    return frmStatus;
}

TfrmStatus &TfrmStatus::ensure()
{
    if (!frmStatus)
        frmStatus = new TfrmStatus(); // lives as long as the program, like the window it drives
    return *frmStatus;
}

void TfrmStatus::show(const QString &text)
{
    window_->show(text);
    if (statusAnchor && statusAnchor->isVisible() && window_->isVisible()) {
        QRect r = window_->frameGeometry();
        r.moveCenter(statusAnchor->frameGeometry().center());
        window_->move(r.topLeft());
    }
}

void TfrmStatus::close()
{
    window_->show(QString());
}

QString TfrmStatus::text() const
{
    return window_->text();
}

bool TfrmStatus::isShown() const
{
    return window_->isVisible();
}

void Status(const QString &Texto)
{
    try {
        if (!Texto.isEmpty())
            TfrmStatus::ensure().show(Texto);
        else if (TfrmStatus *s = TfrmStatus::instance())
            s->close();
    } catch (...) {
        // The status line is a courtesy; it never stops the work it reports on.
    }
}

void setStatusAnchor(QWidget *anchor)
{
    statusAnchor = anchor;
}

QString statusShownText()
{
    TfrmStatus *s = TfrmStatus::instance();
    return (s && s->isShown()) ? s->text() : QString();
}

} // namespace common
