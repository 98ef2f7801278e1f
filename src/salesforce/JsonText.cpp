#include "salesforce/JsonText.h"

namespace salesforce {

namespace {

std::string dumpCompact(const Json &value)
{
    // ensure_ascii off: \u sequences come out as the characters they stand for; invalid UTF-8 in a
    // string is replaced rather than thrown at the caller.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString fromUtf8(const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

void formatInto(const Json &value, int level, QString &out);

void indent(int level, QString &out) { out += QString(level * 2, QLatin1Char(' ')); }

void formatContainer(const Json &value, int level, QString &out)
{
    const bool object = value.is_object();
    if (value.empty()) {
        indent(level, out);
        out += object ? QStringLiteral("{}") : QStringLiteral("[]");
        return;
    }
    indent(level, out);
    out += object ? QLatin1Char('{') : QLatin1Char('[');
    out += QLatin1Char('\n');
    std::size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        const Json &v = it.value();
        if (object) {
            indent(level + 1, out);
            out += fromUtf8(dumpCompact(Json(it.key())));
            out += QLatin1Char(':');
            if (v.is_structured() && !v.empty()) {
                // Braces and brackets stand on lines of their own.
                out += QLatin1Char('\n');
                formatContainer(v, level + 1, out);
            } else {
                out += fromUtf8(dumpCompact(v));
            }
        } else if (v.is_structured()) {
            formatContainer(v, level + 1, out);
        } else {
            indent(level + 1, out);
            out += fromUtf8(dumpCompact(v));
        }
        if (i + 1 < value.size())
            out += QLatin1Char(',');
        out += QLatin1Char('\n');
    }
    indent(level, out);
    out += object ? QLatin1Char('}') : QLatin1Char(']');
}

void formatInto(const Json &value, int level, QString &out)
{
    if (value.is_structured())
        formatContainer(value, level, out);
    else
        out += fromUtf8(dumpCompact(value));
}

// Delphi-like Trim: blanks and control characters at both ends.
QString trimControls(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString RemoveEspacos(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() > 32)
            out += c;
    return out;
}

QString RemoveAcentos(const QString &text)
{
    static const QString from = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ#$/\\*%\"");
    static const QString to = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU__     ");
    static_assert(sizeof("aaeouaoaeioucuAAEOUAOAEIOUCU__     ") == 36, "35 replacements");
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype k = from.indexOf(out.at(i));
        if (k >= 0)
            out[i] = to.at(k);
    }
    return out;
}

std::optional<Json> parseJson(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    Json j = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

QString jsonValueText(const Json &value)
{
    if (value.is_string())
        return fromUtf8(value.get<std::string>());
    return fromUtf8(dumpCompact(value));
}

QString BuscaValorJSON(const QString &text, const QString &key)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("[]"))
        return {};
    const auto j = parseJson(t);
    if (!j || !j->is_object())
        return QStringLiteral("0");
    const auto it = j->find(key.toStdString());
    if (it == j->end())
        return QStringLiteral("0");
    return fromUtf8(dumpCompact(*it));
}

std::optional<QString> TextoValorJSON(const QString &text, const QString &key)
{
    auto j = parseJson(text);
    if (!j)
        return std::nullopt;
    const Json *obj = &*j;
    if (obj->is_array()) {
        if (obj->empty())
            return std::nullopt;
        obj = &obj->front();
    }
    if (!obj->is_object())
        return std::nullopt;
    const auto it = obj->find(key.toStdString());
    if (it == obj->end())
        return std::nullopt;
    return jsonValueText(*it);
}

QString ValorLinhaJSON(const QString &line)
{
    const QString t = trimControls(line);
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    QString value = t.mid(colon + 1);
    if (value.endsWith(QLatin1Char(',')))
        value.chop(1);
    // A value written by the formatter is a JSON scalar: decode it, so escapes and quotes inside a
    // string come out as the characters they stand for.
    if (auto j = parseJson(value); j && !j->is_structured()) {
        if (j->is_number()) // digits as the server wrote them (10.50 stays 10.50)
            return value.trimmed().left(200);
        return jsonValueText(*j).left(200);
    }
    // Anything else (a line of another shape): the plain text rule, quotes removed.
    value = t.mid(colon + 1, 200);
    value.remove(QLatin1Char('"'));
    if (value.endsWith(QLatin1Char(',')))
        value.chop(1);
    return value;
}

QString formatarJson(const QString &text)
{
    const auto j = parseJson(text);
    if (!j)
        return text;
    QString out;
    formatInto(*j, 0, out);
    return out;
}

} // namespace salesforce
