#include "platform/pix/TokenCache.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Format.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <optional>

namespace pix
{

namespace
{
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

void ownerOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

TokenCache::TokenCache(QString iniPath, QString keyPath) : iniPath_(std::move(iniPath)), keyPath_(std::move(keyPath)) {}

QByteArray TokenCache::seal(const QByteArray &key, const QByteArray &plain)
{
    if (key.size() != KeySize)
        return {};
    unsigned char nonce[NonceSize];
    if (RAND_bytes(nonce, NonceSize) != 1)
        return {};
    QByteArray out(reinterpret_cast<const char *>(nonce), NonceSize);
    QByteArray cipher(plain.size() + 16, '\0');
    unsigned char tag[TagSize];
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                 nonce) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(cipher.data()), &len,
                                reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(cipher.data()) + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TagSize, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return {};
    out += cipher.left(total);
    out += QByteArray(reinterpret_cast<const char *>(tag), TagSize);
    return out.toBase64();
}

std::optional<QByteArray> TokenCache::open(const QByteArray &key, const QByteArray &sealed)
{
    const QByteArray raw = QByteArray::fromBase64(sealed);
    if (key.size() != KeySize || raw.size() < NonceSize + TagSize)
        return std::nullopt;
    const QByteArray nonce = raw.left(NonceSize);
    QByteArray tag = raw.right(TagSize);
    const QByteArray cipher = raw.mid(NonceSize, raw.size() - NonceSize - TagSize);
    QByteArray plain(cipher.size() + 16, '\0');
    int len = 0, total = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                 reinterpret_cast<const unsigned char *>(nonce.constData())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &len,
                                reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size())) == 1;
    total = len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1;
    ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    return plain.left(total);
}

QByteArray TokenCache::key(bool create) const
{
    QFile f(keyPath_);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        if (k.size() == KeySize)
            return k;
    }
    if (!create)
        return {};
    unsigned char bytes[KeySize];
    if (RAND_bytes(bytes, KeySize) != 1) {
        lastError_ = QStringLiteral("no random bytes for the token key");
        return {};
    }
    const QByteArray k(reinterpret_cast<const char *>(bytes), KeySize);
    // A new file, created readable and writable by its owner only in the same call: the key is never in a
    // file that others could open, not even for a moment. A file that was there (of the wrong size) goes.
    QFile::remove(keyPath_);
    QFile out(keyPath_);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        lastError_ = QStringLiteral("cannot create %1: %2").arg(keyPath_, out.errorString());
        return {};
    }
    if (out.write(k) != k.size() || !out.flush()) {
        lastError_ = QStringLiteral("cannot write %1: %2").arg(keyPath_, out.errorString());
        out.remove();
        return {};
    }
    out.close();
    return k;
}

void TokenCache::read(QByteArray *token, QDateTime *validade) const
{
    token->clear();
    *validade = QDateTime();
    ini::IniFile ini(iniPath_);
    const QString sealed = ini.readString(u"Autenticar", u"Token");
    const QString expiry = ini.readString(u"Autenticar", u"Validade");
    if (sealed.isEmpty())
        return;
    const QByteArray k = key(false);
    const auto plain = open(k, sealed.toLatin1());
    if (!plain)
        return;
    const auto when = text::parseDateTime(expiry);
    if (!when)
        return;
    *token = *plain;
    *validade = *when;
}

bool TokenCache::write(const QByteArray &token, const QDateTime &validade)
{
    const QByteArray k = key(true);
    if (k.isEmpty())
        return false;
    const QByteArray sealed = seal(k, token);
    if (sealed.isEmpty()) {
        lastError_ = QStringLiteral("token sealing failed");
        return false;
    }
    ini::IniFile ini(iniPath_);
    const bool ok = ini.writeString(u"Autenticar", u"Token", QString::fromLatin1(sealed)) &&
                    ini.writeString(u"Autenticar", u"Validade", text::formatDateTime(validade));
    if (!ok) {
        lastError_ = ini.lastError();
        return false;
    }
    ownerOnly(iniPath_);
    return true;
}

} // namespace pix
