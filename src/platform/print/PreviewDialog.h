#pragma once
#include "MatrixReport.h"

#include <QDialog>

class QLabel;
class QPainter;
class QPushButton;

namespace print
{

class PreviewPage;

// On-screen preview of a matrix report: the pages drawn in a monospaced font at their real
// positions and pitches, with page navigation. "Imprimir" accepts, "Fechar" rejects.
class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewDialog(const MatrixReport &report, QWidget *parent = nullptr);

    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; } // 0-based
    void showPage(int index);

    // Runs the preview modally; true when the operator chose "Imprimir".
    static bool run(const MatrixReport &report, QWidget *parent = nullptr);

private:
    QList<ComposedPage> pages_;
    int current_ = 0;
    PreviewPage *view_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    QPushButton *previous_ = nullptr;
    QPushButton *next_ = nullptr;
};

// Draws one page; `pixelsPerUnit` converts 1/120 inch to device pixels.
void paintReportPage(QPainter &painter, const ComposedPage &page, int lineHeightUnits, double pixelsPerUnit);

// Prints the report's pages as graphics on a page printer (the queue, or the default printer when empty).
// Throws PortError when there is no such printer.
void printPagesGraphically(const MatrixReport &report, const QString &queue);

} // namespace print
