#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <vector>

namespace ini
{

// A settings file with the semantics of Windows profile files, so that files written on Windows
// and the programs' expectations both hold:
// - section and key names ignore case; the first section and the first key of a name count;
// - a value is the text after the first "=", blanks around it trimmed, and one pair of matching
//   quotes ("..." or '...') around it removed; nothing else is unescaped;
// - lines starting with ";" or "#" are comments; lines before the first section are ignored;
// - a write changes only its own line (the text up to "=" is kept as it was), or adds the key after
//   the last non-blank line of its section, or adds the section at the end of the file; every other
//   byte stays as it was (comments, order, blank lines, CRLF or LF, a missing last line break);
// - the file is read as UTF-8, or as Windows-1252 when its bytes are not valid UTF-8. New lines of
//   a Windows-1252 file are written in Windows-1252; only a value that code page cannot hold turns
//   the whole file into UTF-8 (its text kept), so that nothing typed is lost;
// - every read looks at the file as it is on disk now (re-read when it changed), and every write
//   re-reads it first and saves at once, atomically (a temporary file renamed over it; where the
//   folder itself is not writable the file is rewritten in place).
// A missing file reads as empty; a write creates it, but not its folder unless setCreateFolder(true).
// Writes return false on failure and leave the reason in lastError(); they never throw.
class IniFile
{
public:
    enum class Encoding { Utf8, Windows1252 };

    explicit IniFile(QString path);

    const QString &path() const { return path_; }

    QString readString(QStringView section, QStringView key, const QString &defaultValue = {}) const;
    // A whole decimal number (or hex with "0x" / "$"); the default when missing or not a number.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    // Any number but 0 is true; the default when missing or not a number.
    bool readBool(QStringView section, QStringView key, bool defaultValue) const;

    bool valueExists(QStringView section, QStringView key) const;
    bool sectionExists(QStringView section) const;
    QStringList sections() const;
    QStringList keys(QStringView section) const;

    // Names must not be empty nor hold line breaks; a section name no "]", a key name no "=" and
    // no leading "[", ";" or "#"; a value no line breaks. Such a write is refused.
    bool writeString(QStringView section, QStringView key, QStringView value);
    bool writeInteger(QStringView section, QStringView key, qint64 value);
    bool writeBool(QStringView section, QStringView key, bool value);
    // Removes every line of the section (header, keys, comments) up to the next section.
    bool eraseSection(QStringView section);
    bool deleteKey(QStringView section, QStringView key);

    QString lastError() const { return lastError_; }
    Encoding encoding() const;
    void setCreateFolder(bool create) { createFolder_ = create; }

private:
    struct Line {
        QByteArray bytes; // without the line break
        QByteArray eol;   // "\r\n", "\n" or empty (last line without a break)
    };
    struct Stamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        qint64 mtimeNs = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct Parsed; // a decoded view of the lines

    void refresh(bool force = false) const;
    bool load(QString *error) const;
    QString decode(const QByteArray &bytes) const;
    Parsed parse() const;
    QByteArray lineBreak() const;
    bool encodeInto(QStringView text, QByteArray &out);
    bool save();
    bool fail(const QString &why);

    QString path_;
    bool createFolder_ = false;
    mutable std::vector<Line> lines_;
    mutable bool bom_ = false;
    mutable Encoding encoding_ = Encoding::Utf8;
    mutable Stamp stamp_;
    mutable bool loaded_ = false;
    QString lastError_;
};

} // namespace ini
