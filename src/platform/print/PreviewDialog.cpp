#include "PreviewDialog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace print
{
namespace
{

int lineHeightUnits(const MatrixReport &r)
{
    return r.TamanhoQteLPP == LinhasPorPolegada::Oito ? 15 : 20;
}

} // namespace

void paintReportPage(QPainter &painter, const ComposedPage &page, int lineUnits, double pxPerUnit)
{
    QFont base = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    base.setStyleHint(QFont::TypeWriter);
    base.setPixelSize(std::max(4, int(lineUnits * pxPerUnit * 0.75)));
    for (const ComposedLine &line : page.lines) {
        const double baseline = (line.number - 1) * lineUnits * pxPerUnit + lineUnits * pxPerUnit * 0.8;
        for (const Segment &s : line.segments) {
            QFont f = base;
            f.setBold(s.fonte & negrito);
            const double natural = QFontMetricsF(f).horizontalAdvance(QLatin1Char('M'));
            const double wanted = s.charWidth * pxPerUnit;
            if (natural > 0)
                f.setStretch(std::clamp(int(100.0 * wanted / natural), 1, 4000));
            painter.setFont(f);
            for (qsizetype i = 0; i < s.text.size(); ++i)
                painter.drawText(QPointF((s.x + i * s.charWidth) * pxPerUnit, baseline), QString(s.text[i]));
        }
    }
}

class PreviewPage : public QWidget
{
public:
    PreviewPage(const MatrixReport &report, QWidget *parent) : QWidget(parent)
    {
        lineUnits_ = lineHeightUnits(report);
        widthUnits_ = report.TamanhoQteColunas * report.cellWidth();
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }
    void setPage(const ComposedPage &page)
    {
        page_ = page;
        const int lines = std::max(page.lineCount, 1);
        setFixedSize(int(widthUnits_ * kScale) + 2 * kMargin, int(lines * lineUnits_ * kScale) + 2 * kMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.translate(kMargin, kMargin);
        paintReportPage(p, page_, lineUnits_, kScale);
    }

private:
    static constexpr double kScale = 0.8; // pixels per 1/120 inch (about 96 dpi)
    static constexpr int kMargin = 16;
    ComposedPage page_;
    int lineUnits_ = 20;
    int widthUnits_ = 0;
};

PreviewDialog::PreviewDialog(const MatrixReport &report, QWidget *parent) : QDialog(parent), pages_(report.pages())
{
    setWindowTitle(report.TitulodoRelatorio.isEmpty() ? QStringLiteral("Visualizar impressão")
                                                      : report.TitulodoRelatorio);
    if (pages_.isEmpty())
        pages_ << ComposedPage{};

    view_ = new PreviewPage(report, this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    scroll->setAlignment(Qt::AlignHCenter);

    previous_ = new QPushButton(QStringLiteral("< Anterior"), this);
    previous_->setObjectName(QStringLiteral("previous"));
    next_ = new QPushButton(QStringLiteral("Próxima >"), this);
    next_->setObjectName(QStringLiteral("next"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    auto *print = new QPushButton(QStringLiteral("Imprimir"), this);
    print->setObjectName(QStringLiteral("print"));
    auto *close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("close"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(previous_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);

    connect(previous_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 700);
    showPage(0);
}

void PreviewDialog::showPage(int index)
{
    current_ = std::clamp(index, 0, int(pages_.size()) - 1);
    view_->setPage(pages_[current_]);
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(current_ + 1).arg(pages_.size()));
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < pages_.size());
}

bool PreviewDialog::run(const MatrixReport &report, QWidget *parent)
{
    PreviewDialog dialog(report, parent);
    return dialog.exec() == QDialog::Accepted;
}

void printPagesGraphically(const MatrixReport &report, const QString &queue)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!queue.isEmpty())
        printer.setPrinterName(queue);
    if (!printer.isValid())
        throw PortError(QStringLiteral("Impressora não encontrada: \"%1\".").arg(queue));
    printer.setDocName(report.TitulodoRelatorio);
    printer.setCopyCount(std::max(1, report.NumerodeCopias));
    QPainter painter;
    if (!painter.begin(&printer))
        throw PortError(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(printer.printerName()));
    const double pxPerUnit = printer.resolution() / 120.0;
    const QList<ComposedPage> pages = report.pages();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintReportPage(painter, pages[i], lineHeightUnits(report), pxPerUnit);
    }
    painter.end();
}

} // namespace print
