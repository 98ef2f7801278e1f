#pragma once
// One Tramelo per database on a computer: a second one started for the same database refuses to run, so
// two cycles never import and export side by side.
#include <QLockFile>
#include <QString>
#include <memory>

namespace salesforce
{

class InstanciaUnica
{
public:
    // `caminhoBanco` as Tramelo attaches to it (a file path or "host:path").
    explicit InstanciaUnica(const QString &caminhoBanco);
    // True when this process is now the one Tramelo of the database (held until the object goes).
    bool adquirir();
    // Why adquirir() failed, for the operator and the log.
    QString motivo() const { return motivo_; }
    // The lock file used for a database path.
    static QString arquivoTrava(const QString &caminhoBanco);

private:
    QString caminho_;
    std::unique_ptr<QLockFile> trava_;
    QString motivo_;
};

} // namespace salesforce
