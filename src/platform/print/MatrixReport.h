#pragma once
#include "CodePage.h"
#include "Port.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace print
{

// Default pitch of a report page (characters per inch).
enum class FonteTamanho { S10cpp, S12cpp, S17cpp, S20cpp };
enum class LinhasPorPolegada { Seis, Oito };
// Printer families of the report: Epson, Rima and Bobina take ESC/P text; Grafico and HP are page printers.
enum class ImpressoraMatricial { Epson, Rima, Bobina, Grafico, HP };

// Font set of a text (bit flags).
enum Fonte : unsigned {
    Padrao = 0,
    negrito = 1u << 0,
    expandido = 1u << 1,
    normal = 1u << 2, // 10 cpi whatever the page's pitch
    comp12 = 1u << 3,
    comp17 = 1u << 4,
    comp20 = 1u << 5,
};
using FonteSet = unsigned;

// One stretch of text of a composed line. x and width in 1/120 inch from the left edge.
struct Segment {
    int x = 0;
    int charWidth = 12;
    QString text;
    FonteSet fonte = Padrao;
    int width() const { return charWidth * int(text.size()); }
};

struct ComposedLine {
    int number = 0;          // 1-based line of its page
    QList<Segment> segments; // left to right, never overlapping
};

struct ComposedPage {
    int lineCount = 0;         // lines of the page (its length, or the last used line when continuous)
    QList<ComposedLine> lines; // only the lines that hold text
};

// A page of text placed by line and column, printed on a dot-matrix (or receipt) printer as ESC/P.
//
// Columns are cells of the page's default pitch (FonteTamanhoPadrao), both lines and columns counted
// from 1. A text in another pitch keeps its own character width: a character takes P/10 cells in
// `normal`, P/12 in `comp12`, P/17.1 in `comp17`, P/20 in `comp20` (P the page's pitch) and twice
// that with `expandido`. ImpC centres a text on its column by that width.
// A text at line < 1 or >= 1000, or at a column < 1 or beyond TamanhoQteColunas, is dropped.
//
// Overlap (decided here): a later text overwrites what it covers on its line. Any character of an
// earlier text that it covers, even in part, is dropped. Leading blanks of a text are not written,
// they only move its start, so a right-aligned field never erases the end of the field before it.
//
// Page length (decided here): TamanhoQteLinhas <= 1 means continuous paper: the page is as long as
// its last used line. With N > 1 lines, a line beyond N starts a new page automatically: line L
// lands on line (L-1) % N + 1 of the ((L-1) / N)-th page after the current one, which is also where
// continuous feeding would put it. Novapagina() starts a new page whose lines count from 1 again.
class MatrixReport
{
public:
    // Settings, named as the report component's properties.
    ImpressoraMatricial Impressora = ImpressoraMatricial::Epson;
    QString Porta = QStringLiteral("LPT1");
    bool UsaGerenciadorImpr = false; // true: a raw job to the spooler queue instead of Porta
    int TamanhoQteLinhas = 1;
    int TamanhoQteColunas = 150;
    LinhasPorPolegada TamanhoQteLPP = LinhasPorPolegada::Seis;
    FonteTamanho FonteTamanhoPadrao = FonteTamanho::S10cpp;
    QString TitulodoRelatorio; // job name in the spooler
    int NumerodeCopias = 1;
    struct {
        bool Preview = false;
    } OpcoesPreview;

    // Our own settings.
    CodePage paginaCodigo = CodePage::Ascii; // Ascii: accented letters transliterated
    QString filaImpressao;                   // spooler queue; empty: the system's default printer
    PortOptions portOptions;                 // COMn/LPTn mapping and time-out
    // Shows the pages; returns true when the operator asks to print them. Default: the preview window.
    std::function<bool(const MatrixReport &)> previewHandler;
    // Raw bytes sent after the report in the same job (a receipt printer's cut and drawer, so that they
    // can never overtake the text on its way to the printer).
    QByteArray bytesFinais;

    // Starts an empty report.
    void Abrir();
    void Imp(int linha, int coluna, const QString &texto) { ImpF(linha, coluna, texto, Padrao); }
    void ImpF(int linha, int coluna, const QString &texto, FonteSet fonte);
    void ImpC(int linha, int coluna, const QString &texto, FonteSet fonte = Padrao);
    // A number right-aligned in a field of `largura` characters (of its own font) that starts at `coluna`.
    // A wider number is never cut: it keeps its right edge and starts further left.
    void ImpD(int linha, int coluna, int largura, const QString &texto, FonteSet fonte = Padrao);
    // A text whose first character starts `x` (in 1/120 inch) from the left edge of the line.
    void ImpX(int linha, int x, const QString &texto, FonteSet fonte = Padrao);
    void Novapagina();
    // Shows the preview when asked, then sends the report (NumerodeCopias times) and clears it.
    // Throws PortError when the port refuses or fails.
    void Fechar();

    // The report as it stands.
    QList<ComposedPage> pages() const;
    // ESC/P bytes of the whole report, copies included.
    QByteArray toEscP() const;
    // Plain text: pages separated by a form feed line "\f", each line right-trimmed. Texts in another
    // pitch keep their characters, so such a line is only an approximation of the paper.
    QString toText() const;
    // Width of a column cell and of a character of a font set, in 1/120 inch.
    int cellWidth() const;
    int charWidth(FonteSet fonte) const;

private:
    struct Placement {
        int page;
        int line;
        int x;
        QString text;
        FonteSet fonte;
    };
    void place(int linha, int coluna, const QString &texto, FonteSet fonte, bool centred);
    void send(const QByteArray &data) const;

    QList<Placement> placements_;
    int page_ = 0;
};

} // namespace print
