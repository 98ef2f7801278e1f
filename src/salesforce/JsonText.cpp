#include "salesforce/JsonText.h"

namespace salesforce
{

namespace
{

std::string dumpCompact(const Json &value)
{
    // ensure_ascii off: \u sequences come out as the characters they stand for; invalid UTF-8 in a
    // string is replaced rather than thrown at the caller.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString fromUtf8(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void indent(qsizetype level, QString &out)
{
    out += QString(level * 2, QLatin1Char(' '));
}

// Writes the formatted text while the parser walks the reply, so numbers keep the digits the server sent
// (10.50 stays 10.50) while strings come out decoded.
class Formatter : public nlohmann::json_sax<Json>
{
public:
    QString out;

    bool null() override { return scalar(QStringLiteral("null")); }
    bool boolean(bool v) override { return scalar(v ? QStringLiteral("true") : QStringLiteral("false")); }
    bool number_integer(number_integer_t v) override { return scalar(QString::number(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(QString::number(v)); }
    bool number_float(number_float_t, const string_t &raw) override { return scalar(fromUtf8(raw)); }
    bool string(string_t &v) override { return scalar(fromUtf8(dumpCompact(Json(v)))); }
    bool binary(binary_t &) override { return false; }
    bool start_object(std::size_t) override { return open(QLatin1Char('{'), true); }
    bool end_object() override { return close(QLatin1Char('}')); }
    bool start_array(std::size_t) override { return open(QLatin1Char('['), false); }
    bool end_array() override { return close(QLatin1Char(']')); }
    bool key(string_t &k) override
    {
        Level &l = stack_.back();
        if (l.count++ > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('\n');
        indent(qsizetype(stack_.size()), out);
        out += fromUtf8(dumpCompact(Json(k)));
        out += QLatin1Char(':');
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    static constexpr std::size_t MaxProfundidade = 256;
    struct Level {
        bool object;
        int count = 0;
        qsizetype restart = -1; // where an empty container written after a key starts again inline
    };

    // An array element starts on its own line; a member value follows its key.
    void beginArrayElement()
    {
        if (stack_.empty() || stack_.back().object)
            return;
        if (stack_.back().count++ > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('\n');
        indent(qsizetype(stack_.size()), out);
    }
    bool scalar(const QString &text)
    {
        beginArrayElement();
        out += text;
        return true;
    }
    bool open(QChar brace, bool object)
    {
        // Each level is indented by its depth: a reply nested thousands deep (broken or hostile) would make
        // the text grow with the square of the depth and hold the cycle for minutes. Such a reply is
        // shown as it came.
        if (stack_.size() >= MaxProfundidade)
            return false;
        qsizetype restart = -1;
        if (!stack_.empty() && stack_.back().object) {
            // Braces and brackets stand on lines of their own.
            restart = out.size();
            out += QLatin1Char('\n');
            indent(qsizetype(stack_.size()), out);
        } else {
            beginArrayElement();
        }
        out += brace;
        stack_.push_back({object, 0, restart});
        return true;
    }
    bool close(QChar brace)
    {
        const Level l = stack_.back();
        stack_.pop_back();
        if (l.count == 0) { // an empty container stays on one line: "o":{} or []
            if (l.restart >= 0) {
                const QChar opening = out.back();
                out.truncate(l.restart);
                out += opening;
            }
            out += brace;
            return true;
        }
        out += QLatin1Char('\n');
        indent(qsizetype(stack_.size()), out);
        out += brace;
        return true;
    }

    std::vector<Level> stack_;
};

// Trim as the original did: blanks and control characters at both ends.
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
    const QByteArray utf8 = text.toUtf8();
    Formatter f;
    if (!Json::sax_parse(utf8.constBegin(), utf8.constEnd(), &f))
        return text;
    return f.out;
}

} // namespace salesforce
