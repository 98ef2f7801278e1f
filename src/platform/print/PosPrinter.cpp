#include "PosPrinter.h"

#include <stdexcept>

namespace print
{
namespace
{

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b += char(v);
    return b;
}

constexpr int ESC = 0x1B, GS = 0x1D;

int codePageNumber(CodePage page)
{
    // The same numbers select the table in both command sets.
    return page == CodePage::Cp860 ? 3 : 2;
}

// State of the character mode while a text is decoded (ESC/POS keeps width and height in one command).
struct Mode {
    bool wide = false;
    bool tall = false;
};

QByteArray sizeCommand(PosFamily family, const Mode &m, bool widthChanged)
{
    if (family == PosFamily::EscPos)
        return bytes({GS, '!', (m.wide ? 0x10 : 0) | (m.tall ? 0x01 : 0)});
    if (widthChanged)
        return bytes({ESC, 'W', m.wide ? 1 : 0});
    return bytes({ESC, 'd', m.tall ? 1 : 0});
}

} // namespace

const QStringList &posModelNames()
{
    static const QStringList names = {
        QStringLiteral("ppTexto"),      QStringLiteral("ppEscPosEpson"), QStringLiteral("ppEscBematech"),
        QStringLiteral("ppEscDaruma"),  QStringLiteral("ppEscVox"),      QStringLiteral("ppEscDiebold"),
        QStringLiteral("ppEscEpsonP2"), QStringLiteral("ppCustomPos"),   QStringLiteral("ppEscPosStar"),
        QStringLiteral("ppEscZJiang"),  QStringLiteral("ppEscGPrinter"), QStringLiteral("ppEscDatecs"),
        QStringLiteral("ppEscSunmi"),   QStringLiteral("ppExterno"),
    };
    return names;
}

PosModel posModelFromIndex(int index)
{
    if (index < 0 || index >= kPosModelCount)
        throw std::out_of_range("receipt printer model index out of range");
    return PosModel(index);
}

PosFamily posFamily(PosModel model)
{
    switch (model) {
    case PosModel::ppTexto:
    case PosModel::ppExterno:
        return PosFamily::Text;
    case PosModel::ppEscBematech:
    case PosModel::ppEscDaruma:
        return PosFamily::EscBema;
    default:
        return PosFamily::EscPos;
    }
}

PosPrinter::PosPrinter() = default;

PosPrinter::~PosPrinter()
{
    // A job still queued is dropped: only desativar() reports failures.
    open_.reset();
}

QByteArray PosPrinter::comandoInicializar() const
{
    const PosFamily family = posFamily(model_);
    if (family == PosFamily::Text)
        return {};
    QByteArray out = bytes({ESC, '@'});
    if (codePage_ != CodePage::Ascii)
        out += bytes({ESC, 't', codePageNumber(codePage_)});
    if (lineSpacing_ > 0)
        out += bytes({ESC, '3', qBound(1, lineSpacing_, 255)});
    return out;
}

QByteArray PosPrinter::comandoCorte(bool parcial) const
{
    switch (posFamily(model_)) {
    case PosFamily::EscPos:
        // Feed up to the cutter first, so the last printed line stays on this receipt.
        return bytes({GS, 'V', parcial ? 66 : 65, 0});
    case PosFamily::EscBema:
        return bytes({ESC, parcial ? 'm' : 'w'});
    case PosFamily::Text:
        break;
    }
    return {};
}

QByteArray PosPrinter::comandoGaveta() const
{
    switch (posFamily(model_)) {
    case PosFamily::EscPos:
        return bytes({ESC, 'p', 0, 25, 250}); // pin 2, 50 ms on, 500 ms off
    case PosFamily::EscBema:
        return bytes({ESC, 'v', 200}); // 200 ms pulse
    case PosFamily::Text:
        break;
    }
    return {};
}

QByteArray PosPrinter::codificar(const QString &text) const
{
    const PosFamily family = posFamily(model_);
    const bool escPos = family == PosFamily::EscPos;
    const bool commands = family != PosFamily::Text;
    Mode mode;

    auto tagBytes = [&](const QString &tag, bool *known) -> QByteArray {
        *known = true;
        if (tag == QLatin1String("</abre_gaveta>"))
            return comandoGaveta();
        if (tag == QLatin1String("</corte_total>"))
            return comandoCorte(false);
        if (tag == QLatin1String("</corte_parcial>"))
            return comandoCorte(true);
        if (tag == QLatin1String("</zera>")) {
            mode = {};
            return comandoInicializar();
        }
        if (tag == QLatin1String("</lf>"))
            return QByteArray(1, '\n');
        if (!commands) {
            static const QStringList textTags = {"<n>",  "</n>", "<e>",  "</e>",  "<a>",   "</a>",  "<c>",
                                                 "</c>", "<s>",  "</s>", "</ce>", "</ad>", "</ae>", "</fn>"};
            *known = textTags.contains(tag);
            return {};
        }
        if (tag == QLatin1String("<n>"))
            return escPos ? bytes({ESC, 'E', 1}) : bytes({ESC, 'E'});
        if (tag == QLatin1String("</n>"))
            return escPos ? bytes({ESC, 'E', 0}) : bytes({ESC, 'F'});
        if (tag == QLatin1String("<e>") || tag == QLatin1String("</e>")) {
            mode.wide = tag == QLatin1String("<e>");
            return sizeCommand(family, mode, true);
        }
        if (tag == QLatin1String("<a>") || tag == QLatin1String("</a>")) {
            mode.tall = tag == QLatin1String("<a>");
            return sizeCommand(family, mode, false);
        }
        if (tag == QLatin1String("<c>"))
            return escPos ? bytes({ESC, 'M', 1}) : bytes({ESC, 0x0F});
        if (tag == QLatin1String("</c>"))
            return escPos ? bytes({ESC, 'M', 0}) : bytes({ESC, 'H'});
        if (tag == QLatin1String("<s>"))
            return bytes({ESC, '-', 1});
        if (tag == QLatin1String("</s>"))
            return bytes({ESC, '-', 0});
        if (tag == QLatin1String("</ae>"))
            return bytes({ESC, 'a', 0});
        if (tag == QLatin1String("</ce>"))
            return bytes({ESC, 'a', 1});
        if (tag == QLatin1String("</ad>"))
            return bytes({ESC, 'a', 2});
        if (tag == QLatin1String("</fn>")) {
            mode = {};
            if (escPos)
                return bytes({ESC, 'E', 0, GS, '!', 0, ESC, 'M', 0, ESC, '-', 0});
            return bytes({ESC, 'F', ESC, 'W', 0, ESC, 'd', 0, ESC, 'H', ESC, '-', 0});
        }
        *known = false;
        return {};
    };

    QByteArray out;
    QString normalized = text;
    normalized.remove(QLatin1Char('\r'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QString &line = lines[li];
        // The empty remainder after a final line break is no line.
        if (li == lines.size() - 1 && line.isEmpty() && li > 0)
            break;
        bool anyTag = false;
        bool anyText = false;
        QString pending;
        auto flush = [&] {
            if (!pending.isEmpty()) {
                out += encodeText(pending, codePage_);
                anyText = true;
                pending.clear();
            }
        };
        qsizetype i = 0;
        while (i < line.size()) {
            if (line[i] == QLatin1Char('<')) {
                const qsizetype close = line.indexOf(QLatin1Char('>'), i + 1);
                if (close > i) {
                    const QString tag = line.mid(i, close - i + 1).toLower();
                    bool known = false;
                    const QByteArray cmd = tagBytes(tag, &known);
                    if (known) {
                        flush();
                        out += cmd;
                        anyTag = true;
                        i = close + 1;
                        continue;
                    }
                }
            }
            pending += line[i];
            ++i;
        }
        flush();
        if (anyText || !anyTag)
            out += '\n';
    }
    return out;
}

void PosPrinter::setPorta(const QString &port)
{
    if (port == port_)
        return;
    port_ = port;
    desativar();
}

void PosPrinter::ativar()
{
    if (open_)
        return;
    auto port = Port::open(port_, options_);
    port->write(comandoInicializar());
    open_ = std::move(port);
}

void PosPrinter::desativar()
{
    if (!open_)
        return;
    auto port = std::move(open_);
    port->close();
}

void PosPrinter::send(const QByteArray &data)
{
    if (!open_)
        throw PortError(QStringLiteral("A impressora não está ativa."));
    open_->write(data);
}

void PosPrinter::imprimir(const QString &text)
{
    send(codificar(text));
}

void PosPrinter::cortarPapel(bool parcial)
{
    send(comandoCorte(parcial));
}

void PosPrinter::abrirGaveta()
{
    send(comandoGaveta());
}

} // namespace print
