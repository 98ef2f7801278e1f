#include "platform/ui/StatusWindow.h"
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace ui
{

namespace
{

QPointer<StatusWindow> &slot()
{
    static QPointer<StatusWindow> w;
    return w;
}

QWidget *anchorWindow(const QWidget *self)
{
    if (auto *w = QApplication::activeWindow(); w && w != self)
        return w;
    for (auto *w : QApplication::topLevelWidgets())
        if (w != self && w->isVisible() && qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

} // namespace

StatusWindow &StatusWindow::instance()
{
    auto &w = slot();
    if (!w) {
        w = new StatusWindow;
        // Gone with the application, before the widgets it needs are.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, w, &QObject::deleteLater);
    }
    return *w;
}

bool StatusWindow::exists()
{
    return !slot().isNull();
}

StatusWindow::StatusWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Mensagem de Comunicação com WebService..."));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(550, 55);

    title_ = new QLabel(QStringLiteral("Status do sistema"), this);
    title_->setObjectName(QStringLiteral("lbl1"));
    title_->setAutoFillBackground(true);
    QPalette tp = title_->palette();
    tp.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    tp.setColor(QPalette::WindowText, Qt::white);
    title_->setPalette(tp);
    title_->setContentsMargins(6, 1, 6, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setTextFormat(Qt::PlainText);
    QFont f = status_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    status_->setFont(f);
    QPalette sp = status_->palette();
    sp.setColor(QPalette::WindowText, Qt::blue);
    status_->setPalette(sp);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(status_, 1);
}

QString StatusWindow::text() const
{
    return status_->text();
}

void StatusWindow::centre()
{
    QRect area;
    if (auto *anchor = anchorWindow(this))
        area = anchor->frameGeometry();
    else if (auto *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void StatusWindow::show(const QString &text)
{
    if (text.isEmpty()) {
        if (isVisible()) {
            hide();
            giveActivationBack();
        }
        return;
    }
    status_->setText(text);
    if (depth_ > 0)
        return; // the outer call is already letting events run; it shows the new text
    ++depth_;
    struct Leave {
        int &d;
        ~Leave() { --d; }
    } leave{depth_};
    if (!isVisible()) {
        centre();
        if (QWidget *w = QApplication::activeWindow(); w != this)
            typing_ = w;
    }
    QWidget::show();
    raise();
    repaint();
    QCoreApplication::processEvents();
    // Some window systems activate every window shown, this one too: the keys go on to where they went.
    if (QApplication::activeWindow() == this)
        giveActivationBack();
}

// The status never keeps the keyboard: when it took the activation, or its hiding left no window active,
// the window that was active before it gets the activation (and so its focused control the keys) back.
void StatusWindow::giveActivationBack()
{
    QWidget *active = QApplication::activeWindow();
    if (typing_ && typing_->isVisible() && (active == nullptr || active == this)) {
        typing_->activateWindow();
        QCoreApplication::processEvents();
    }
}

} // namespace ui
