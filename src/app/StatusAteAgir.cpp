#include "app/StatusAteAgir.h"
#include "common/ufrmStatus.h"
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace app
{

namespace
{

// Watches the program's events for the cashier's next key or click, once.
class FechaStatusAoAgir : public QObject
{
public:
    explicit FechaStatusAoAgir(QString texto) : QObject(QCoreApplication::instance()), texto_(std::move(texto)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::MouseButtonPress)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        if (common::statusShownText() == texto_)
            common::Status(QString());
        deleteLater();
        return false; // the key or click goes on to where it was meant
    }

private:
    QString texto_;
};

} // namespace

void statusAteAgir(const QString &texto)
{
    common::Status(texto);
    if (texto.isEmpty() || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(new FechaStatusAoAgir(texto));
}

} // namespace app
