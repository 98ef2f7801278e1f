#include "salesforce/InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace salesforce
{

namespace
{

// The same database named in two ways (relative path, symbolic link) is still the same database.
QString chave(const QString &caminhoBanco)
{
    const QString c = caminhoBanco.trimmed();
    const QFileInfo f(c);
    if (f.exists())
        return f.canonicalFilePath();
    return c.toLower();
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString &caminhoBanco) : caminho_(caminhoBanco) {}

QString InstanciaUnica::arquivoTrava(const QString &caminhoBanco)
{
    const QByteArray hash = QCryptographicHash::hash(chave(caminhoBanco).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir::temp().filePath(QStringLiteral("tramelo-") + QString::fromLatin1(hash.left(16)) +
                                 QStringLiteral(".lock"));
}

bool InstanciaUnica::adquirir()
{
    trava_ = std::make_unique<QLockFile>(arquivoTrava(caminho_));
    // A lock left by a process that no longer runs is taken over at once.
    trava_->setStaleLockTime(0);
    if (trava_->tryLock(0))
        return true;
    qint64 pid = 0;
    QString host, app;
    trava_->getLockInfo(&pid, &host, &app);
    motivo_ = QStringLiteral("Tramelo já está em execução para o banco de dados %1 (processo %2). "
                             "Esta cópia não foi iniciada: feche a outra antes de abrir de novo.")
                  .arg(caminho_)
                  .arg(pid);
    trava_.reset();
    return false;
}

} // namespace salesforce
