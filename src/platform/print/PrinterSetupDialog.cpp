#include "PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace print
{

namespace
{
// Item data of the entries: the queue's name; the report's own port is kPorta, the system's default
// queue an empty name.
const QString kPorta = QStringLiteral("\x01porta");
} // namespace

PrinterSetupDialog::PrinterSetupDialog(const MatrixReport &report, const QList<PrinterInfo> &queues, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurar Impressão"));
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    printer_ = new QComboBox(this);
    copies_ = new QSpinBox(this);
    copies_->setRange(1, 99);
    copies_->setValue(std::max(1, report.NumerodeCopias));
    form->addRow(QStringLiteral("Impressora:"), printer_);
    form->addRow(QStringLiteral("Cópias:"), copies_);
    raiz->addLayout(form);

    if (!report.UsaGerenciadorImpr && !report.Porta.trimmed().isEmpty())
        printer_->addItem(QStringLiteral("Impressora de relatórios (%1)").arg(report.Porta), kPorta);
    printer_->addItem(QStringLiteral("Impressora padrão do sistema"), QString());
    for (const PrinterInfo &q : queues) {
        const QString nome = q.description.isEmpty() || q.description == q.name
                                 ? q.name
                                 : QStringLiteral("%1 - %2").arg(q.name, q.description);
        printer_->addItem(nome, q.name);
    }
    // The report's current choice comes first selected.
    if (report.UsaGerenciadorImpr && !report.filaImpressao.isEmpty()) {
        const int i = printer_->findData(report.filaImpressao);
        if (i >= 0)
            printer_->setCurrentIndex(i);
    }

    auto *botoes = new QDialogButtonBox(this);
    auto *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    raiz->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    printer_->setFocus();
}

void PrinterSetupDialog::aplicar(MatrixReport &report) const
{
    report.NumerodeCopias = copies_->value();
    const QString fila = printer_->currentData().toString();
    if (fila == kPorta)
        return;
    report.UsaGerenciadorImpr = true;
    report.filaImpressao = fila;
}

} // namespace print
