#include "Printers.h"

#include <cups/cups.h>

namespace print
{

QList<PrinterInfo> Printers::list()
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QList<PrinterInfo> result;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t &d = dests[i];
        if (d.instance)
            continue; // instances share their queue
        PrinterInfo info;
        info.name = QString::fromUtf8(d.name);
        info.isDefault = d.is_default != 0;
        info.description = QString::fromUtf8(cupsGetOption("printer-info", d.num_options, d.options));
        info.makeAndModel = QString::fromUtf8(cupsGetOption("printer-make-and-model", d.num_options, d.options));
        info.deviceUri = QString::fromUtf8(cupsGetOption("device-uri", d.num_options, d.options));
        result << info;
    }
    cupsFreeDests(count, dests);
    return result;
}

QStringList Printers::names()
{
    QStringList out;
    for (const PrinterInfo &p : list())
        out << p.name;
    return out;
}

QString Printers::defaultPrinter()
{
    for (const PrinterInfo &p : list())
        if (p.isDefault)
            return p.name;
    return {};
}

int posModelForPrinterName(const QString &name)
{
    int model = -1;
    if (name.contains(QLatin1String("TM-T20")))
        model = 1;
    if (name.contains(QLatin1String("MP-4200")))
        model = 2;
    return model;
}

std::optional<ImpressoraMatricial> matrixFamilyForPrinterName(const QString &name)
{
    using F = ImpressoraMatricial;
    static const std::pair<const char *, F> table[] = {
        {"GRAFICO", F::Grafico}, {"HP", F::Grafico},     {"DESKJET", F::Grafico}, {"LASERJET", F::Grafico},
        {"INKJET", F::Grafico},  {"STYLUS", F::Grafico}, {"EPL", F::Grafico},     {"USB", F::Grafico},
        {"EPSON", F::Epson},     {"GENERICO", F::Epson}, {"LX-300", F::Epson},    {"LX-810", F::Epson},
        {"FX-2170", F::Epson},   {"FX-1170", F::Epson},  {"LQ-1170", F::Epson},   {"LQ-2170", F::Epson},
        {"OKIDATA", F::Epson},   {"RIMA", F::Rima},      {"EMILIA", F::Rima},     {"PCL", F::HP},
        {"DARUMA", F::Bobina},   {"SIGTRON", F::Bobina}, {"SWEDA", F::Bobina},    {"BEMATECH", F::Bobina},
    };
    const QString upper = name.toUpper();
    std::optional<F> found;
    qsizetype best = 0;
    for (const auto &[key, family] : table) {
        const qsizetype len = qsizetype(qstrlen(key));
        if (len > best && upper.contains(QLatin1String(key))) {
            best = len;
            found = family;
        }
    }
    return found;
}

} // namespace print
