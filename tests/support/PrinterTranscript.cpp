#include "support/PrinterTranscript.h"
#include "platform/print/CodePage.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace testsupport
{
namespace
{

constexpr char ESC = 0x1B, GS = 0x1D;

// Reads one job byte by byte, keeping the character table and the current page.
class Reader
{
public:
    explicit Reader(const QByteArray &b) : b_(b) {}

    QStringList run()
    {
        while (i_ < b_.size()) {
            const auto c = static_cast<unsigned char>(b_[i_++]);
            if (c == ESC)
                escape();
            else if (c == GS)
                groupSeparator();
            else if (c == '\n')
                newLine();
            else if (c == '\f')
                newPage();
            else if (c == '\t')
                text_ += QLatin1Char(' ');
            else if (c == '\r' || c == 0x0F || c == 0x12 || c == 0x0E || c == 0x14 || c == 0)
                ; // carriage return, pitch and width switches
            else if (c < 0x20)
                mark(QStringLiteral("[%1]").arg(c, 2, 16, QLatin1Char('0')).toUpper(), false);
            else
                text_ += print::decodeText(QByteArray(1, char(c)), page_);
        }
        if (!text_.isEmpty())
            newLine();
        if (!lines_.isEmpty() || pages_.isEmpty())
            pages_ << lines_.join(QLatin1Char('\n'));
        return pages_;
    }

private:
    int next() { return i_ < b_.size() ? static_cast<unsigned char>(b_[i_++]) : -1; }
    void skip(int n) { i_ = std::min<qsizetype>(b_.size(), i_ + n); }
    // A switch that takes 0 or 1 in ESC/POS and nothing in ESC/P: a following 0 or 1 is its parameter (text
    // never carries those bytes).
    void optionalSwitch()
    {
        if (i_ < b_.size() && (b_[i_] == 0 || b_[i_] == 1))
            ++i_;
    }
    void newLine()
    {
        lines_ << text_;
        text_.clear();
    }
    void newPage()
    {
        if (!text_.isEmpty())
            newLine();
        pages_ << lines_.join(QLatin1Char('\n'));
        lines_.clear();
    }
    void mark(const QString &m, bool ownLine = true)
    {
        if (ownLine && !text_.isEmpty())
            newLine();
        text_ += m;
        if (ownLine)
            newLine();
    }
    void selectTable(int n)
    {
        if (tables_.contains(n))
            page_ = tables_.value(n);
        else
            page_ = n == 3 ? print::CodePage::Cp860 : print::CodePage::Cp850;
    }

    void escape()
    {
        const int cmd = next();
        switch (cmd) {
        case '@': // initialise
            page_ = print::CodePage::Cp850;
            break;
        case 'E': // bold
        case 'M': // font / 12 cpi
            optionalSwitch();
            break;
        case 'F':
        case 'H':
        case 'P':
        case '0':
        case '2':
        case 0x0F: // modes without parameters
            break;
        case 'W':
        case 'd':
        case '-':
        case 'a':
        case '3':
        case 'C':
        case '!':
        case 'J': // one parameter
            skip(1);
            break;
        case '$': // absolute position
            skip(2);
            text_ += QLatin1Char(' ');
            break;
        case 't': // character table
            selectTable(next());
            break;
        case '(': { // ESC ( t: a table assigned to a slot
            const int which = next();
            const int lo = next(), hi = next();
            const qsizetype start = i_;
            if (which == 't' && lo >= 3) {
                const int slot = next(), table = next();
                tables_.insert(slot, table == 7 ? print::CodePage::Cp860 : print::CodePage::Cp850);
            }
            i_ = std::min<qsizetype>(b_.size(), start + std::max(0, lo) + 256 * std::max(0, hi));
            break;
        }
        case 'p': // drawer pulse (ESC/POS)
            skip(3);
            mark(QStringLiteral("[GAVETA]"));
            break;
        case 'v': // drawer pulse (Bematech)
            skip(1);
            mark(QStringLiteral("[GAVETA]"));
            break;
        case 'w':
            mark(QStringLiteral("[CORTE]"));
            break;
        case 'm':
            mark(QStringLiteral("[CORTE PARCIAL]"));
            break;
        case -1:
            break;
        default:
            mark(QStringLiteral("[ESC %1]").arg(QChar(cmd)), false);
        }
    }

    void groupSeparator()
    {
        const int cmd = next();
        if (cmd == 'V') { // cut: m (0/48 full, 1/49 partial) or 65/66 with a feed
            const int m = next();
            if (m == 65 || m == 66)
                skip(1);
            const bool parcial = m == 1 || m == 49 || m == 66;
            mark(parcial ? QStringLiteral("[CORTE PARCIAL]") : QStringLiteral("[CORTE]"));
        } else if (cmd == '!' || cmd == 'B') {
            skip(1);
        } else if (cmd != -1) {
            mark(QStringLiteral("[GS %1]").arg(QChar(cmd)), false);
        }
    }

    const QByteArray &b_;
    qsizetype i_ = 0;
    print::CodePage page_ = print::CodePage::Cp850;
    QMap<int, print::CodePage> tables_;
    QString text_;
    QStringList lines_;
    QStringList pages_;
};

} // namespace

QStringList transcribePrinterJob(const QByteArray &bytes)
{
    return Reader(bytes).run();
}

QString printerJobText(const QByteArray &bytes)
{
    return transcribePrinterJob(bytes).join(QStringLiteral("\n[NOVA PÁGINA]\n"));
}

bool writePagesAsPdf(const QStringList &pages, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("ZUK demo"));
        QPainter painter(&pdf);
        const QRect area = painter.viewport();
        // One font for the whole job, so that the pages of a report look alike.
        int columns = 80, rows = 66;
        for (const QString &p : pages) {
            const QStringList lines = p.split(QLatin1Char('\n'));
            rows = std::max(rows, int(lines.size()));
            for (const QString &l : lines)
                columns = std::max(columns, int(l.size()));
        }
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setStyleHint(QFont::Monospace);
        font.setPointSizeF(10);
        const QFontMetricsF probe(font, &pdf);
        const double scale = std::min(area.width() / (probe.horizontalAdvance(QLatin1Char('M')) * columns),
                                      area.height() / (probe.lineSpacing() * rows));
        font.setPointSizeF(std::min(10.0, 10.0 * scale));
        painter.setFont(font);
        const double step = QFontMetricsF(font, &pdf).lineSpacing();
        for (qsizetype n = 0; n < pages.size(); ++n) {
            if (n > 0)
                pdf.newPage();
            double y = QFontMetricsF(font, &pdf).ascent();
            for (const QString &line : pages[n].split(QLatin1Char('\n'))) {
                painter.drawText(QPointF(0, y), line);
                y += step;
            }
        }
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace testsupport
