#include "common/cps.h"
#include "trob_version.h"
#include <QFile>
#include <QRegularExpression>

#define TROB_STR2(x) #x
#define TROB_STR(x) TROB_STR2(x)

// The version stamp carried by every program that links this unit (our counterpart of a version resource).
extern "C" __attribute__((used)) const char trob_version_stamp[] =
    "TROBVERSION=" TROB_STR(TROB_VERSION_MAJOR) "." TROB_STR(TROB_VERSION_MINOR) "." TROB_STR(
        TROB_VERSION_PATCH) "." TROB_STR(TROB_VERSION_TWEAK);

namespace common
{

namespace
{
const QByteArray kPrefix = QByteArrayLiteral("TROB") + QByteArrayLiteral("VERSION=");
}

QByteArray versionStamp(int major, int minor, int release, int build)
{
    return kPrefix + QByteArray::number(major) + '.' + QByteArray::number(minor) + '.' + QByteArray::number(release) +
           '.' + QByteArray::number(build);
}

QString VersaoArquivo(const QString &arquivo)
{
    static const QString falha = QStringLiteral("1000");
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return falha;
    const qint64 size = f.size();
    if (size <= 0)
        return falha;
    const uchar *p = f.map(0, size);
    if (!p)
        return falha;
    const QByteArrayView data(reinterpret_cast<const char *>(p), size);
    // The prefix also appears in code that builds stamps; only a complete "a.b.c.d" counts.
    for (qsizetype at = data.indexOf(kPrefix); at >= 0; at = data.indexOf(kPrefix, at + 1)) {
        qsizetype i = at + kPrefix.size();
        QString digits;
        int numbers = 0;
        bool ok = true;
        while (numbers < 4) {
            qsizetype start = i;
            while (i < data.size() && data[i] >= '0' && data[i] <= '9' && i - start < 5)
                ++i;
            if (i == start) {
                ok = false;
                break;
            }
            digits += QString::fromLatin1(data.sliced(start, i - start));
            ++numbers;
            if (numbers < 4) {
                if (i >= data.size() || data[i] != '.') {
                    ok = false;
                    break;
                }
                ++i;
            }
        }
        if (ok)
            return digits;
    }
    return falha;
}

} // namespace common
