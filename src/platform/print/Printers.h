#pragma once
#include "MatrixReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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

// Report printer family for a printer name, by the station's name table: GRAFICO, HP, DESKJET,
// LASERJET, INKJET, STYLUS, EPL, USB -> Grafico; EPSON, GENERICO, LX-300, LX-810, FX-2170, FX-1170,
// LQ-1170, LQ-2170, OKIDATA -> Epson; RIMA, EMILIA -> Rima; PCL -> HP; DARUMA, SIGTRON, SWEDA,
// BEMATECH -> Bobina. A name may hold several keys ("EPSON LX-300 USB"): the longest key found wins,
// then the earlier one in the table. Empty when none is found (the report keeps its family).
std::optional<ImpressoraMatricial> matrixFamilyForPrinterName(const QString &name);

} // namespace print
