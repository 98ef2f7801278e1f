#include "CodePage.h"

#include <QHash>

namespace print
{
namespace
{

// Upper halves (0x80..0xFF) of the two tables; 0 marks a position we never emit.
constexpr char16_t kCp850[128] = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å', u'É', u'æ', u'Æ',
    u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'ø', u'£', u'Ø', u'×', u'ƒ', u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ',
    u'ª', u'º', u'¿', u'®', u'¬', u'½', u'¼', u'¡', u'«', u'»', 0,    0,    0,    0,    0,    u'Á', u'Â', u'À', u'©',
    0,    0,    0,    0,    u'¢', u'¥', 0,    0,    0,    0,    0,    0,    0,    u'ã', u'Ã', 0,    0,    0,    0,
    0,    0,    0,    u'¤', u'ð', u'Ð', u'Ê', u'Ë', u'È', u'ı', u'Í', u'Î', u'Ï', 0,    0,    0,    0,    u'¦', u'Ì',
    0,    u'Ó', u'ß', u'Ô', u'Ò', u'õ', u'Õ', u'µ', u'þ', u'Þ', u'Ú', u'Û', u'Ù', u'ý', u'Ý', u'¯', u'´', 0,    u'±',
    0,    u'¾', u'¶', u'§', u'÷', u'¸', u'°', u'¨', u'·', u'¹', u'³', u'²', 0,    0,
};

constexpr char16_t kCp860[128] = {
    u'Ç', u'ü', u'é', u'â', u'ã', u'à', u'Á', u'ç', u'ê', u'Ê', u'è', u'Í', u'Ô', u'ì', u'Ã', u'Â', u'É', u'À', u'È',
    u'ô', u'õ', u'ò', u'Ú', u'ù', u'Ì', u'Õ', u'Ü', u'¢', u'£', u'Ù', 0,    u'Ó', u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ',
    u'ª', u'º', u'¿', u'Ò', u'¬', u'½', u'¼', u'¡', u'«', u'»', 0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    u'ß', 0,    0,    0,    0,    u'µ', 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    u'±',
    0,    0,    0,    0,    u'÷', 0,    u'°', 0,    u'·', 0,    0,    u'²', 0,    0,
};

QHash<char16_t, char> reverseTable(const char16_t (&table)[128])
{
    QHash<char16_t, char> map;
    for (int i = 0; i < 128; ++i)
        if (table[i])
            map.insert(table[i], char(0x80 + i));
    return map;
}

const QHash<char16_t, char> &reverse(CodePage page)
{
    static const QHash<char16_t, char> cp850 = reverseTable(kCp850);
    static const QHash<char16_t, char> cp860 = reverseTable(kCp860);
    return page == CodePage::Cp860 ? cp860 : cp850;
}

// Characters whose ASCII form is not their decomposition without marks.
QString specialAscii(char16_t c)
{
    switch (c) {
    case u'ß':
        return QStringLiteral("ss");
    case u'æ':
        return QStringLiteral("ae");
    case u'Æ':
        return QStringLiteral("AE");
    case u'œ':
        return QStringLiteral("oe");
    case u'Œ':
        return QStringLiteral("OE");
    case u'ø':
        return QStringLiteral("o");
    case u'Ø':
        return QStringLiteral("O");
    case u'ð':
        return QStringLiteral("d");
    case u'Ð':
        return QStringLiteral("D");
    case u'þ':
        return QStringLiteral("th");
    case u'Þ':
        return QStringLiteral("TH");
    case u'ı':
        return QStringLiteral("i");
    case u'ª':
        return QStringLiteral("a");
    case u'º':
        return QStringLiteral("o");
    case u'°':
        return QStringLiteral("o");
    case u'¹':
        return QStringLiteral("1");
    case u'²':
        return QStringLiteral("2");
    case u'³':
        return QStringLiteral("3");
    case u'×':
        return QStringLiteral("x");
    case u'÷':
        return QStringLiteral("/");
    case u'·':
        return QStringLiteral(".");
    case u'±':
        return QStringLiteral("+-");
    case u'½':
        return QStringLiteral("1/2");
    case u'¼':
        return QStringLiteral("1/4");
    case u'¾':
        return QStringLiteral("3/4");
    case u'«':
        return QStringLiteral("<<");
    case u'»':
        return QStringLiteral(">>");
    case u'¡':
        return QStringLiteral("!");
    case u'¿':
        return QStringLiteral("?");
    case u'€':
        return QStringLiteral("EUR");
    case u'£':
        return QStringLiteral("L");
    case u'¢':
        return QStringLiteral("c");
    case u'§':
        return QStringLiteral("S");
    case u'µ':
        return QStringLiteral("u");
    case u'©':
        return QStringLiteral("(C)");
    case u'®':
        return QStringLiteral("(R)");
    case u'‘':
    case u'’':
    case u'‚':
    case u'´':
    case u'`':
        return QStringLiteral("'");
    case u'“':
    case u'”':
    case u'„':
        return QStringLiteral("\"");
    case u'–':
    case u'—':
    case u'‐':
    case u'−':
        return QStringLiteral("-");
    case u'…':
        return QStringLiteral("...");
    case u'•':
        return QStringLiteral("*");
    case 0x00A0:
    case 0x2007:
    case 0x202F:
        return QStringLiteral(" ");
    default:
        return {};
    }
}

QString asciiOf(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 0x80)
        return QString(ch);
    QString special = specialAscii(c);
    if (!special.isEmpty())
        return special;
    QString out;
    for (QChar d : QString(ch).normalized(QString::NormalizationForm_D))
        if (d.unicode() < 0x80)
            out += d;
    return out.isEmpty() ? QStringLiteral("?") : out;
}

} // namespace

QString transliterate(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        out += asciiOf(ch);
    return out;
}

QByteArray encodeText(const QString &text, CodePage page)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\t') {
            out += ' ';
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            continue;
        } else if (c < 0x80) {
            out += char(c);
        } else if (page != CodePage::Ascii && reverse(page).contains(c)) {
            out += reverse(page).value(c);
        } else {
            out += asciiOf(ch).toLatin1();
        }
    }
    return out;
}

QString decodeText(const QByteArray &bytes, CodePage page)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x80) {
            out += QChar(u);
            continue;
        }
        const char16_t c = page == CodePage::Ascii ? 0 : (page == CodePage::Cp860 ? kCp860 : kCp850)[u - 0x80];
        out += c ? QChar(c) : QChar(QChar::ReplacementCharacter);
    }
    return out;
}

} // namespace print
