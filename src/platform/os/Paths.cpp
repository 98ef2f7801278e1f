#include "platform/os/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace os
{

namespace
{

QString fromEnv(const char *name, const QString &fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : QDir::cleanPath(v);
}

QString inProgramDir(const QString &name)
{
    return QDir(programDir()).filePath(name);
}

} // namespace

QString stationDir()
{
    return fromEnv("TROB_WINDIR", QStringLiteral("/etc/trob"));
}

QString confIni()
{
    return QDir(stationDir()).filePath(QStringLiteral("CONF.INI"));
}

QString programDir()
{
    QString fallback;
    if (QCoreApplication::instance())
        fallback = QCoreApplication::applicationDirPath();
    else
        fallback = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return fromEnv("TROB_PROGRAM_DIR", fallback);
}

QString logsDir()
{
    return inProgramDir(QStringLiteral("Logs"));
}

QString controleIni()
{
    return inProgramDir(QStringLiteral("CONTROLE.INI"));
}

QString programIni(const QString &programName)
{
    QString name = programName;
    if (name.isEmpty()) {
        name = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        name = QFileInfo(name).fileName();
    }
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return inProgramDir(name + QStringLiteral(".ini"));
}

QString multiEmpDb()
{
    return inProgramDir(QStringLiteral("multiemp.db"));
}

QString siblingProgram(const QString &name)
{
    QString base = QFileInfo(name).fileName(); // never leave the program folder
    if (base.isEmpty() || base == u"." || base == u"..")
        return {};
    if (base.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        base.chop(4);
    for (const QString &candidate : {base, base + QStringLiteral(".exe")}) {
        const QFileInfo f(inProgramDir(candidate));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

} // namespace os
