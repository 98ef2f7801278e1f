#include "MatrixReport.h"
#include "PreviewDialog.h"
#include "Printers.h"

#include <QMap>
#include <algorithm>

namespace print
{
namespace
{

constexpr char EscChar = 0x1B;
constexpr int kMaxLine = 1000;

int pitchUnits(FonteTamanho f)
{
    switch (f) {
    case FonteTamanho::S10cpp:
        return 12;
    case FonteTamanho::S12cpp:
        return 10;
    case FonteTamanho::S17cpp:
        return 7; // condensed pica, 17.14 cpi
    case FonteTamanho::S20cpp:
        return 6;
    }
    return 12;
}

// Removes from the segments every character that [x0, x1) covers, splitting segments as needed.
void eraseRange(QList<Segment> &segments, int x0, int x1)
{
    QList<Segment> kept;
    for (const Segment &s : std::as_const(segments)) {
        if (s.x >= x1 || s.x + s.width() <= x0) {
            kept << s;
            continue;
        }
        Segment left = s, right = s;
        left.text.clear();
        right.text.clear();
        right.x = -1;
        for (int i = 0; i < s.text.size(); ++i) {
            const int cx = s.x + i * s.charWidth;
            if (cx + s.charWidth <= x0) {
                left.text += s.text[i];
            } else if (cx >= x1) {
                if (right.x < 0)
                    right.x = cx;
                right.text += s.text[i];
            }
        }
        if (!left.text.isEmpty())
            kept << left;
        if (!right.text.isEmpty())
            kept << right;
    }
    segments = kept;
}

} // namespace

int MatrixReport::cellWidth() const
{
    return pitchUnits(FonteTamanhoPadrao);
}

int MatrixReport::charWidth(FonteSet fonte) const
{
    int w = cellWidth();
    if (fonte & comp20)
        w = 6;
    else if (fonte & comp17)
        w = 7;
    else if (fonte & comp12)
        w = 10;
    else if (fonte & normal)
        w = 12;
    return (fonte & expandido) ? w * 2 : w;
}

void MatrixReport::Abrir()
{
    placements_.clear();
    page_ = 0;
}

void MatrixReport::ImpX(int linha, int x, const QString &texto, FonteSet fonte)
{
    if (linha < 1 || linha >= kMaxLine || x < 0 || x >= TamanhoQteColunas * cellWidth() || texto.isEmpty())
        return;
    placements_.append({page_, linha, x, texto, fonte});
}

void MatrixReport::Novapagina()
{
    ++page_;
}

void MatrixReport::ImpF(int linha, int coluna, const QString &texto, FonteSet fonte)
{
    place(linha, coluna, texto, fonte, false);
}

void MatrixReport::ImpC(int linha, int coluna, const QString &texto, FonteSet fonte)
{
    place(linha, coluna, texto, fonte, true);
}

void MatrixReport::ImpD(int linha, int coluna, int largura, const QString &texto, FonteSet fonte)
{
    if (linha < 1 || linha >= kMaxLine || coluna < 1 || coluna > TamanhoQteColunas)
        return;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return;
    const int cw = charWidth(fonte);
    const int fim = (coluna - 1) * cellWidth() + largura * cw;
    placements_.append({page_, linha, std::max(0, fim - int(t.size()) * cw), t, fonte});
}

void MatrixReport::place(int linha, int coluna, const QString &texto, FonteSet fonte, bool centred)
{
    if (linha < 1 || linha >= kMaxLine || coluna < 1 || coluna > TamanhoQteColunas)
        return;
    const int cw = charWidth(fonte);
    const int cell = cellWidth();
    int x = (coluna - 1) * cell;
    if (centred) {
        // Start on a cell boundary, half the text's width (in cells) left of the column.
        const int cells = (cw * int(texto.size()) + cell - 1) / cell;
        x = std::max(0, (coluna - 1 - cells / 2) * cell);
    }
    qsizetype lead = 0;
    while (lead < texto.size() && texto[lead] == QLatin1Char(' '))
        ++lead;
    if (lead == texto.size())
        return;
    placements_.append({page_, linha, x + int(lead) * cw, texto.mid(lead), fonte});
}

QList<ComposedPage> MatrixReport::pages() const
{
    const int n = TamanhoQteLinhas;
    const bool continuous = n <= 1;
    // (physical page, line) -> segments, composed in placement order.
    QMap<int, QMap<int, QList<Segment>>> lines;
    // First physical page of each explicit page: pages overflowed by an earlier one come first.
    QMap<int, int> firstPhysical;
    int pageCount = 0;
    {
        QMap<int, int> lastLine;
        for (const Placement &p : placements_)
            lastLine[p.page] = std::max(lastLine.value(p.page, 0), p.line);
        const int explicitPages = page_ + 1;
        for (int e = 0; e < explicitPages; ++e) {
            firstPhysical[e] = pageCount;
            const int last = lastLine.value(e, 0);
            pageCount += continuous ? 1 : std::max(1, (last + n - 1) / n);
        }
    }
    for (const Placement &p : placements_) {
        int page = firstPhysical.value(p.page);
        int line = p.line;
        if (!continuous) {
            page += (p.line - 1) / n;
            line = (p.line - 1) % n + 1;
        }
        QList<Segment> &segs = lines[page][line];
        Segment s;
        s.x = p.x;
        s.charWidth = charWidth(p.fonte);
        s.text = p.text;
        s.fonte = p.fonte;
        eraseRange(segs, s.x, s.x + s.width());
        segs << s;
    }
    QList<ComposedPage> result;
    for (int pg = 0; pg < pageCount; ++pg) {
        ComposedPage page;
        const auto &pageLines = lines.value(pg);
        for (auto it = pageLines.cbegin(); it != pageLines.cend(); ++it) {
            ComposedLine line;
            line.number = it.key();
            line.segments = it.value();
            std::sort(line.segments.begin(), line.segments.end(),
                      [](const Segment &a, const Segment &b) { return a.x < b.x; });
            page.lines << line;
        }
        page.lineCount = continuous ? (page.lines.isEmpty() ? 0 : page.lines.last().number) : n;
        result << page;
    }
    return result;
}

QByteArray MatrixReport::toEscP() const
{
    const int cell = cellWidth();
    QByteArray head;
    head += EscChar;
    head += '@';
    head += EscChar;
    head += TamanhoQteLPP == LinhasPorPolegada::Oito ? '0' : '2';
    head += EscChar;
    head += 'C';
    head += char(std::clamp(TamanhoQteLinhas, 1, 127));
    if (paginaCodigo != CodePage::Ascii) {
        // Table 1 becomes PC850 / PC860, then table 1 is selected.
        const char table = paginaCodigo == CodePage::Cp860 ? 7 : 3;
        head += QByteArray("\x1B(t\x03\x00\x01", 6);
        head += table;
        head += '\0';
        head += QByteArray("\x1Bt\x01", 3);
    }

    // Printer mode as we track it.
    struct State {
        int base = 0; // 10, 12
        bool condensed = false;
        bool wide = false;
        bool bold = false;
    };
    const int pageBase =
        (FonteTamanhoPadrao == FonteTamanho::S12cpp || FonteTamanhoPadrao == FonteTamanho::S20cpp) ? 12 : 10;
    const bool pageCondensed = FonteTamanhoPadrao == FonteTamanho::S17cpp || FonteTamanhoPadrao == FonteTamanho::S20cpp;
    State st;
    auto setMode = [&](QByteArray &out, int base, bool condensed, bool wide, bool bold) {
        if (st.base != base) {
            out += EscChar;
            out += base == 12 ? 'M' : 'P';
            st.base = base;
        }
        if (st.condensed != condensed) {
            out += condensed ? char(0x0F) : char(0x12);
            st.condensed = condensed;
        }
        if (st.wide != wide) {
            out += EscChar;
            out += 'W';
            out += wide ? char(1) : char(0);
            st.wide = wide;
        }
        if (st.bold != bold) {
            out += EscChar;
            out += bold ? 'E' : 'F';
            st.bold = bold;
        }
    };
    auto fontMode = [&](FonteSet f, int *base, bool *condensed) {
        *base = pageBase;
        *condensed = pageCondensed;
        if (f & comp20) {
            *base = 12;
            *condensed = true;
        } else if (f & comp17) {
            *base = 10;
            *condensed = true;
        } else if (f & comp12) {
            *base = 12;
            *condensed = false;
        } else if (f & normal) {
            *base = 10;
            *condensed = false;
        }
    };

    // Every copy starts and ends in the page's own mode, so the mode is set once, before the copies.
    setMode(head, pageBase, pageCondensed, false, false);
    QByteArray body;
    for (const ComposedPage &page : pages()) {
        int next = 1;
        for (const ComposedLine &line : page.lines) {
            for (; next < line.number; ++next)
                body += "\r\n";
            int head_x = 0;
            for (const Segment &s : line.segments) {
                if (s.x != head_x) {
                    const int gap = s.x - head_x;
                    if (gap > 0 && head_x % cell == 0 && gap % cell == 0) {
                        setMode(body, pageBase, pageCondensed, false, false);
                        body += QByteArray(gap / cell, ' ');
                    } else {
                        // Absolute position in 1/60 inch from the left margin.
                        const int pos = (s.x + 1) / 2;
                        body += EscChar;
                        body += '$';
                        body += char(pos & 0xFF);
                        body += char(pos >> 8);
                    }
                }
                int base;
                bool condensed;
                fontMode(s.fonte, &base, &condensed);
                setMode(body, base, condensed, s.fonte & expandido, s.fonte & negrito);
                body += encodeText(s.text, paginaCodigo);
                head_x = s.x + s.width();
            }
            setMode(body, pageBase, pageCondensed, false, false);
            body += "\r\n";
            next = line.number + 1;
        }
        body += '\f';
    }
    QByteArray out = head;
    for (int c = 0; c < std::max(1, NumerodeCopias); ++c)
        out += body;
    return out;
}

QString MatrixReport::toText() const
{
    const int cell = cellWidth();
    QStringList out;
    const QList<ComposedPage> all = pages();
    for (qsizetype p = 0; p < all.size(); ++p) {
        if (p > 0)
            out << QStringLiteral("\f");
        const ComposedPage &page = all[p];
        QStringList lines(page.lineCount);
        for (const ComposedLine &line : page.lines) {
            QString text;
            int headX = 0;
            for (const Segment &s : line.segments) {
                const int gap = s.x - headX;
                int spaces = (gap + cell / 2) / cell;
                if (gap > 0 && spaces == 0)
                    spaces = 1;
                text += QString(std::max(0, spaces), QLatin1Char(' '));
                text += s.text;
                headX = s.x + s.width();
            }
            if (line.number - 1 < lines.size())
                lines[line.number - 1] = text;
        }
        for (QString &l : lines) {
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            out << l;
        }
    }
    return out.join(QLatin1Char('\n'));
}

void MatrixReport::send(const QByteArray &data) const
{
    PortOptions options = portOptions;
    options.jobTitle = TitulodoRelatorio;
    if (Impressora == ImpressoraMatricial::Grafico || Impressora == ImpressoraMatricial::HP) {
        printPagesGraphically(*this, UsaGerenciadorImpr ? filaImpressao : QString());
        return;
    }
    if (UsaGerenciadorImpr) {
        QString queue = filaImpressao;
        if (queue.isEmpty())
            queue = Printers::defaultPrinter();
        if (queue.isEmpty())
            throw PortError(QStringLiteral("Nenhuma impressora padrão configurada."));
        sendToPort(QStringLiteral("RAW:") + queue, data, options);
        return;
    }
    sendToPort(Porta, data, options);
}

void MatrixReport::Fechar()
{
    bool print = true;
    if (OpcoesPreview.Preview)
        print = previewHandler ? previewHandler(*this) : PreviewDialog::run(*this);
    if (print)
        send(toEscP() + bytesFinais);
    placements_.clear();
    bytesFinais.clear();
    page_ = 0;
}

} // namespace print
