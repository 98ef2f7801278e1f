#pragma once
#include "MatrixReport.h"
#include "Printers.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace print
{

// The printer set-up shown before a report is printed: where it goes (the report's own port, when it
// has one, or a print queue of the system) and how many copies. "OK" accepts, "Cancelar" rejects.
class PrinterSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PrinterSetupDialog(const MatrixReport &report, const QList<PrinterInfo> &queues, QWidget *parent = nullptr);

    QComboBox *impressora() const { return printer_; }
    QSpinBox *copias() const { return copies_; }

    // Writes the choice into the report: a queue sends it through the spooler, the port entry keeps
    // the report's port; the copies in both cases.
    void aplicar(MatrixReport &report) const;

private:
    QComboBox *printer_ = nullptr;
    QSpinBox *copies_ = nullptr;
};

} // namespace print
