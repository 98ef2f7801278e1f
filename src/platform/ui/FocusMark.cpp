#include "platform/ui/FocusMark.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui
{
namespace
{

bool ativavel(const QWidget *w)
{
    if (!w || !w->isWindow() || !w->isVisible() || w->isMinimized() || w->testAttribute(Qt::WA_ShowWithoutActivating))
        return false;
    const Qt::WindowType tipo = w->windowType();
    return tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen && tipo != Qt::Tool;
}

// Hands the activation back when a top-level window hides and nothing visible is active: to the modal dialog
// still open, else to the window the hidden one belonged to, else to the first visible window.
class Ativacao : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            QWidget *escondida = static_cast<QWidget *>(o);
            QPointer<QWidget> dona = escondida->parentWidget() ? escondida->parentWidget()->window() : nullptr;
            QTimer::singleShot(0, this, [dona] { devolver(dona); });
        }
        return false;
    }

private:
    static void devolver(QWidget *dona)
    {
        if (ativavel(QApplication::activeWindow()))
            return;
        QWidget *proxima = QApplication::activeModalWidget();
        if (!ativavel(proxima))
            proxima = ativavel(dona) ? dona : nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!proxima && ativavel(w))
                proxima = w;
        if (proxima)
            proxima->activateWindow();
    }
};

} // namespace

QString focusMarkStyleSheet()
{
    // Only the focused state is styled: every other look stays the platform's.
    return QStringLiteral("QPushButton:focus, QToolButton:focus {"
                          " border: 3px solid #0050c8; border-radius: 3px; background: #fff3a0; color: black;"
                          " padding: 2px 8px; }\n"
                          "QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus, QPlainTextEdit:focus,"
                          " QTextEdit:focus, QAbstractItemView:focus { border: 2px solid #0050c8; }\n"
                          "QCheckBox:focus, QRadioButton:focus { background: #fff3a0; }\n");
}

void installFocusMark(QApplication &app)
{
    const QString rules = focusMarkStyleSheet();
    if (app.styleSheet().contains(rules))
        return;
    app.setStyleSheet(app.styleSheet() + QLatin1Char('\n') + rules);
    auto *ativacao = new Ativacao(&app);
    ativacao->setObjectName(QStringLiteral("ui_focus_mark"));
    app.installEventFilter(ativacao);
}

void removeFocusMark(QApplication &app)
{
    QString sheet = app.styleSheet();
    sheet.remove(QLatin1Char('\n') + focusMarkStyleSheet());
    app.setStyleSheet(sheet);
    delete app.findChild<QObject *>(QStringLiteral("ui_focus_mark"), Qt::FindDirectChildrenOnly);
}

} // namespace ui
