#pragma once
// What a receipt or report printer would put on paper, read back from the bytes it received: for the demo's
// printers (demo/impressoes) and for tests that look at a printout as a person reads it.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport
{

// The pages of a print job. Understands the commands our printers are sent: ESC/POS (receipt printers), the
// Bematech set and ESC/P (dot-matrix reports). Text is decoded from the character table the job selected
// (PC850 until one is selected); a cut and the cash drawer become lines "[CORTE]", "[CORTE PARCIAL]" and
// "[GAVETA]"; character modes, spacing and positioning leave no trace (a horizontal move becomes a blank); a
// form feed starts the next page; any other command shows as "[ESC x]" or "[GS x]", another control byte as
// "[XX]" (hex).
QStringList transcribePrinterJob(const QByteArray &bytes);

// The pages as one text, a line "[NOVA PÁGINA]" between two pages; a job ending with a form feed adds none.
QString printerJobText(const QByteArray &bytes);

// Writes the pages as a PDF file, one sheet (A4) per page, in a fixed-pitch font sized to the widest line.
// Needs a QGuiApplication. False with the reason in *error when the file cannot be written.
bool writePagesAsPdf(const QStringList &pages, const QString &path, QString *error);

} // namespace testsupport
