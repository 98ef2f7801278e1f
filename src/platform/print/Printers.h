#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace print
{

struct PrinterInfo {
    QString name;
    QString description;
    QString makeAndModel;
    QString deviceUri;
    bool isDefault = false;
};

// The print queues of the system (CUPS). Without a print server the lists are empty.
class Printers
{
public:
    static QList<PrinterInfo> list();
    static QStringList names();
    // Name of the default printer (the user's choice, else the server's); empty when none.
    static QString defaultPrinter();
};

// Receipt printer model index guessed from a printer name, as the printer set-up does: a name with
// "TM-T20" is model 1 (ppEscPosEpson), one with "MP-4200" model 2 (ppEscBematech; the later test wins);
// -1 when neither matches.
int posModelForPrinterName(const QString &name);

} // namespace print
