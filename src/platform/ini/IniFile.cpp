#include "platform/ini/IniFile.h"
#include "platform/ini/Windows1252.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <limits>
#include <optional>
#include <sys/stat.h>

namespace ini
{

namespace
{

const QByteArray utf8Bom("\xEF\xBB\xBF");

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquote(QString v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

bool hasLineBreak(QStringView s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

std::optional<qint64> toInteger(QStringView s)
{
    bool ok = false;
    qint64 v = 0;
    if (s.startsWith(u"0x", Qt::CaseInsensitive))
        v = s.mid(2).toLongLong(&ok, 16);
    else if (s.startsWith(u'$'))
        v = s.mid(1).toLongLong(&ok, 16);
    else if (s.startsWith(u"-0x", Qt::CaseInsensitive))
        v = -s.mid(3).toLongLong(&ok, 16);
    else
        v = s.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

struct IniFile::Parsed {
    struct Entry {
        enum Kind { Other, Section, Key } kind = Other;
        QString name;
        QString value;
    };
    std::vector<Entry> entries;

    int findSection(QStringView name) const
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].kind == Entry::Section && sameName(entries[i].name, name))
                return static_cast<int>(i);
        return -1;
    }
    // Index of the line after the last line of the section that starts at `header`.
    int sectionEnd(int header) const
    {
        size_t i = header + 1;
        while (i < entries.size() && entries[i].kind != Entry::Section)
            ++i;
        return static_cast<int>(i);
    }
    int findKey(int header, QStringView key) const
    {
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (entries[i].kind == Entry::Key && sameName(entries[i].name, key))
                return i;
        return -1;
    }
    const Entry *value(QStringView section, QStringView key) const
    {
        const int s = findSection(section);
        if (s < 0)
            return nullptr;
        const int k = findKey(s, key);
        return k < 0 ? nullptr : &entries[k];
    }
};

IniFile::IniFile(QString path) : path_(std::move(path)) {}

IniFile::Encoding IniFile::encoding() const
{
    refresh();
    return encoding_;
}

void IniFile::refresh(bool force) const
{
    Stamp now;
    struct stat st {
    };
    if (::stat(QFile::encodeName(path_).constData(), &st) == 0) {
        now.exists = true;
        now.inode = st.st_ino;
        now.size = st.st_size;
        now.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    if (!force && loaded_ && now == stamp_)
        return;
    stamp_ = now;
    loaded_ = load(nullptr);
    if (!loaded_) {
        // Unreadable: behave as empty and try again next time.
        lines_.clear();
        bom_ = false;
        encoding_ = Encoding::Utf8;
    }
}

bool IniFile::load(QString *error) const
{
    lines_.clear();
    bom_ = false;
    encoding_ = Encoding::Utf8;
    QFile f(path_);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray data = f.readAll();
    if (data.startsWith(utf8Bom)) {
        bom_ = true;
        data.remove(0, utf8Bom.size());
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString probe = utf8.decode(data);
    Q_UNUSED(probe);
    encoding_ = utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;

    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) {
            lines_.push_back({data.mid(start), {}});
            break;
        }
        const bool crlf = nl > start && data[nl - 1] == '\r';
        const qsizetype end = crlf ? nl - 1 : nl;
        lines_.push_back({data.mid(start, end - start), crlf ? QByteArray("\r\n") : QByteArray("\n")});
        start = nl + 1;
    }
    return true;
}

QString IniFile::decode(const QByteArray &bytes) const
{
    return encoding_ == Encoding::Utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}

IniFile::Parsed IniFile::parse() const
{
    Parsed p;
    p.entries.reserve(lines_.size());
    for (const Line &line : lines_) {
        Parsed::Entry e;
        const QString s = decode(line.bytes);
        const QStringView t = QStringView(s).trimmed();
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            if (close > 0) {
                e.kind = Parsed::Entry::Section;
                e.name = t.mid(1, close - 1).trimmed().toString();
            }
        } else if (!t.isEmpty() && !t.startsWith(u';') && !t.startsWith(u'#')) {
            const qsizetype eq = s.indexOf(u'=');
            if (eq >= 0) {
                e.kind = Parsed::Entry::Key;
                e.name = s.left(eq).trimmed();
                e.value = unquote(s.mid(eq + 1).trimmed());
            }
        }
        p.entries.push_back(std::move(e));
    }
    return p;
}

QString IniFile::readString(QStringView section, QStringView key, const QString &defaultValue) const
{
    refresh();
    const Parsed p = parse();
    const Parsed::Entry *e = p.value(section, key);
    return e ? e->value : defaultValue;
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    refresh();
    const Parsed p = parse();
    const Parsed::Entry *e = p.value(section, key);
    if (!e)
        return defaultValue;
    const auto v = toInteger(e->value);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*v);
}

bool IniFile::readBool(QStringView section, QStringView key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::valueExists(QStringView section, QStringView key) const
{
    refresh();
    return parse().value(section, key) != nullptr;
}

bool IniFile::sectionExists(QStringView section) const
{
    refresh();
    return parse().findSection(section) >= 0;
}

QStringList IniFile::sections() const
{
    refresh();
    QStringList out;
    for (const auto &e : parse().entries) {
        if (e.kind != Parsed::Entry::Section)
            continue;
        bool seen = false;
        for (const QString &s : out)
            seen = seen || sameName(s, e.name);
        if (!seen)
            out << e.name;
    }
    return out;
}

QStringList IniFile::keys(QStringView section) const
{
    refresh();
    const Parsed p = parse();
    QStringList out;
    const int s = p.findSection(section);
    if (s < 0)
        return out;
    const int end = p.sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        if (p.entries[i].kind != Parsed::Entry::Key || p.findKey(s, p.entries[i].name) != i)
            continue; // a repeated key: only its first line counts
        out << p.entries[i].name;
    }
    return out;
}

QByteArray IniFile::lineBreak() const
{
    for (const Line &l : lines_)
        if (!l.eol.isEmpty())
            return l.eol;
    return "\n";
}

bool IniFile::encodeInto(QStringView text, QByteArray &out)
{
    if (encoding_ == Encoding::Utf8) {
        out += text.toUtf8();
        return true;
    }
    if (auto bytes = encodeWindows1252(text)) {
        out += *bytes;
        return true;
    }
    // The code page cannot hold the text: keep it by moving the whole file to UTF-8.
    for (Line &l : lines_)
        l.bytes = decodeWindows1252(l.bytes).toUtf8();
    encoding_ = Encoding::Utf8;
    out = decodeWindows1252(out).toUtf8();
    out += text.toUtf8();
    return true;
}

bool IniFile::fail(const QString &why)
{
    lastError_ = QStringLiteral("Não foi possível gravar %1: %2").arg(path_, why);
    loaded_ = false; // the next call reads the file again
    return false;
}

bool IniFile::writeString(QStringView section, QStringView key, QStringView value)
{
    lastError_.clear();
    const QStringView sec = section.trimmed();
    const QStringView k = key.trimmed();
    if (sec.isEmpty() || hasLineBreak(sec) || sec.contains(u']'))
        return fail(QStringLiteral("nome de seção inválido '%1'").arg(section));
    if (k.isEmpty() || hasLineBreak(k) || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') ||
        k.startsWith(u'#'))
        return fail(QStringLiteral("nome de chave inválido '%1'").arg(key));
    if (hasLineBreak(value))
        return fail(QStringLiteral("valor com quebra de linha na chave '%1'").arg(key));

    QString loadError;
    if (!load(&loadError))
        return fail(loadError);
    const Parsed p = parse();
    const int s = p.findSection(sec);
    if (s >= 0) {
        const int k_ = p.findKey(s, k);
        if (k_ >= 0) {
            Line &line = lines_[k_];
            QByteArray bytes = line.bytes.left(line.bytes.indexOf('=') + 1);
            encodeInto(value, bytes);
            lines_[k_].bytes = bytes; // encodeInto may have re-encoded the other lines, not this one
            return save();
        }
        int after = s;
        for (int i = s + 1; i < p.sectionEnd(s); ++i)
            if (!QStringView(decode(lines_[i].bytes)).trimmed().isEmpty())
                after = i;
        QByteArray bytes;
        encodeInto(k, bytes);
        bytes += '=';
        encodeInto(value, bytes);
        Line line{bytes, lineBreak()};
        if (lines_[after].eol.isEmpty()) { // the last line had no break: it gets one, the new line none
            lines_[after].eol = line.eol;
            line.eol.clear();
        }
        lines_.insert(lines_.begin() + after + 1, line);
        return save();
    }
    const QByteArray eol = lineBreak();
    QByteArray header("[");
    encodeInto(sec, header);
    header += ']';
    QByteArray entry;
    encodeInto(k, entry);
    entry += '=';
    encodeInto(value, entry);
    // encodeInto may have switched the file to UTF-8 while building the entry: build again.
    if (encoding_ == Encoding::Utf8) {
        header = "[" + sec.toUtf8() + "]";
        entry = k.toUtf8() + "=" + value.toUtf8();
    }
    if (!lines_.empty() && lines_.back().eol.isEmpty())
        lines_.back().eol = eol;
    lines_.push_back({header, eol});
    lines_.push_back({entry, eol});
    return save();
}

bool IniFile::writeInteger(QStringView section, QStringView key, qint64 value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(QStringView section, QStringView key, bool value)
{
    return writeString(section, key, value ? u"1" : u"0");
}

bool IniFile::eraseSection(QStringView section)
{
    lastError_.clear();
    QString loadError;
    if (!load(&loadError))
        return fail(loadError);
    Parsed p = parse();
    bool changed = false;
    for (int s = p.findSection(section); s >= 0; s = p.findSection(section)) {
        const int end = p.sectionEnd(s);
        lines_.erase(lines_.begin() + s, lines_.begin() + end);
        p.entries.erase(p.entries.begin() + s, p.entries.begin() + end);
        changed = true;
    }
    return changed ? save() : true;
}

bool IniFile::deleteKey(QStringView section, QStringView key)
{
    lastError_.clear();
    QString loadError;
    if (!load(&loadError))
        return fail(loadError);
    Parsed p = parse();
    const int s = p.findSection(section);
    if (s < 0)
        return true;
    bool changed = false;
    for (int k = p.findKey(s, key); k >= 0; k = p.findKey(s, key)) {
        lines_.erase(lines_.begin() + k);
        p.entries.erase(p.entries.begin() + k);
        changed = true;
    }
    return changed ? save() : true;
}

bool IniFile::save()
{
    const QFileInfo info(path_);
    const QDir dir = info.absoluteDir();
    if (!dir.exists()) {
        if (!createFolder_)
            return fail(QStringLiteral("a pasta %1 não existe").arg(dir.path()));
        if (!dir.mkpath(QStringLiteral(".")))
            return fail(QStringLiteral("não foi possível criar a pasta %1").arg(dir.path()));
    }
    QByteArray data;
    if (bom_)
        data += utf8Bom;
    for (const Line &l : lines_) {
        data += l.bytes;
        data += l.eol;
    }
    QSaveFile f(path_);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return fail(f.errorString());
    }
    if (!f.commit())
        return fail(f.errorString());
    loaded_ = false; // re-stat on the next read; the content is what we wrote
    return true;
}

} // namespace ini
