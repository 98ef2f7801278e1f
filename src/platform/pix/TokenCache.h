#pragma once
// The access token of a PIX provider cached between charges, encrypted at rest.
//
// Stored in section "Autenticar" of the program's settings file: "Token" holds the token sealed with
// AES-256-GCM under a random key kept in its own file beside it, "Validade" its expiry
// ("dd/mm/yyyy HH:mm:ss"). Both files are made readable by their owner only. A token that cannot be
// opened (other key, altered text) reads as empty, so the client simply asks for a new one.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace pix
{

class TokenCache
{
public:
    TokenCache(QString iniPath, QString keyPath);

    // Empty token and an invalid expiry when nothing usable is cached.
    void read(QByteArray *token, QDateTime *validade) const;
    // False with lastError() when the files cannot be written.
    bool write(const QByteArray &token, const QDateTime &validade);

    QString lastError() const { return lastError_; }

    // The sealing itself, for tests: base64 of nonce, cipher text and tag.
    static QByteArray seal(const QByteArray &key, const QByteArray &plain);
    static std::optional<QByteArray> open(const QByteArray &key, const QByteArray &sealed);

private:
    QByteArray key(bool create) const;
    QString iniPath_;
    QString keyPath_;
    mutable QString lastError_;
};

} // namespace pix
