#include "platform/os/Programs.h"
#include "platform/os/Paths.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace os
{

namespace
{

StartResult notFound(const QString &what)
{
    return {StartResult::NotFound, what, 0};
}

} // namespace

StartResult startDetached(const QString &programPath, const QStringList &arguments)
{
    const QFileInfo info(programPath);
    if (!info.isFile())
        return notFound(QStringLiteral("Programa não encontrado: %1").arg(programPath));
    if (!info.isExecutable())
        return {StartResult::Failed, QStringLiteral("O programa %1 não tem permissão de execução").arg(programPath), 0};
    QProcess p;
    p.setProgram(info.absoluteFilePath());
    p.setArguments(arguments);
    const QString dir = programDir();
    p.setWorkingDirectory(QFileInfo(dir).isDir() ? dir : info.absolutePath());
    qint64 pid = 0;
    if (!p.startDetached(&pid))
        return {StartResult::Failed,
                QStringLiteral("Não foi possível iniciar o programa %1: %2").arg(programPath, p.errorString()), 0};
    return {StartResult::Started, {}, pid};
}

StartResult startProgram(const QString &name, const QStringList &arguments)
{
    const QString path = siblingProgram(name);
    if (path.isEmpty())
        return notFound(QStringLiteral("Programa não encontrado: %1").arg(name));
    return startDetached(path, arguments);
}

StartResult startScript(const QString &name, const QStringList &arguments)
{
    QString base = QFileInfo(name).fileName();
    if (base.endsWith(QStringLiteral(".bat"), Qt::CaseInsensitive))
        base.chop(4);
    if (!base.isEmpty()) {
        for (const QString &candidate : {base, base + QStringLiteral(".sh")}) {
            const QFileInfo f(QDir(programDir()).filePath(candidate));
            if (f.isFile())
                return startDetached(f.absoluteFilePath(), arguments);
        }
    }
    return notFound(QStringLiteral("Programa não encontrado: %1").arg(name));
}

StartResult openCalculator()
{
    const QString sibling = siblingProgram(QStringLiteral("calc"));
    if (!sibling.isEmpty())
        return startDetached(sibling);
    // Only the absolute folders of PATH: an empty or relative entry would mean the current folder.
    QStringList pastas;
    for (const QString &p : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(p))
            pastas << p;
    if (pastas.isEmpty())
        return notFound(QStringLiteral("Calculadora não encontrada"));
    for (const char *name : {"gnome-calculator", "galculator", "kcalc", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name), pastas);
        if (!path.isEmpty())
            return startDetached(path);
    }
    return notFound(QStringLiteral("Calculadora não encontrada"));
}

} // namespace os
