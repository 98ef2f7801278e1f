#pragma once
// A PIX provider on 127.0.0.1 for tests and the demo: HTTPS that requires a client certificate signed by
// the test CA, an OAuth2 token endpoint (client credentials), and the immediate-charge endpoints
// PUT/GET/PATCH /cob/{txid}, with control over each charge's fate.
//
//     FakePixProvider psp;
//     psp.fate().paidAfterQueries = 2;         // the second query finds the charge paid
//     settings.tokenUrl = psp.tokenUrl(); settings.apiBase = psp.apiBase();
//     settings.caFile = HttpsTestServer::caFile(); ... client certificate files from ownerOnlyClientFiles()

#include "support/HttpsTestServer.h"

#include <QString>

#include <map>
#include <memory>
#include <mutex>

class FakePixProvider
{
public:
    // What happens to the charges; read under the provider's lock at each request, so a test may change it
    // between calls (through fate()).
    struct Fate {
        int paidAfterQueries = -1;    // the Nth query of a charge finds it paid (1 = the first); -1 never
        int removedAfterQueries = -1; // the Nth query finds it removed by the provider
        int queryErrorAt = -1;        // the Nth query of a charge answers 500 with a problem
        bool refuseCreate = false;    // creation answers 400 with a problem
        bool failCancel = false;      // the cancel answers 500
        bool payOnCancel = false;     // the charge is paid just as a cancel arrives (the cancel is refused)
        bool omitCopiaECola = false;  // the creation answer has no pixCopiaECola, only the location
        int expiresIn = 3600;         // lifetime of the tokens issued, seconds
        int tokenLength = 0;          // tokens issued are padded to this many characters (0: "tok-<n>")
        int delayMs = 0;              // every answer waits this long
        bool revokeNextToken = false; // the next charge call answers 401 once
        // Queries from the Nth on (-1 never) answer with this status, which the charge takes, and, when not
        // empty, name this txid or this amount instead of the charge's own (a reply about another charge).
        int replyFromQuery = -1;
        QString replyStatus;
        QString replyTxid;
        QString replyValor;
    };

    struct Charge {
        QString txid;
        QString status = QStringLiteral("ATIVA");
        QString valor;
        QString chave;
        QString devedorDoc;
        int queries = 0;
        int revisao = 0;
        QString endToEndId;
    };

    explicit FakePixProvider(QString clientId = QStringLiteral("loja-cliente"),
                             QByteArray clientSecret = "segredo-da-loja");
    ~FakePixProvider();

    QString tokenUrl() const;
    QString apiBase() const;
    HttpsTestServer &server() { return *server_; }

    // Changes to the fate are made under the lock.
    void setFate(const Fate &fate);
    Fate fateCopy() const;
    template <typename F> void changeFate(F &&f)
    {
        std::lock_guard lock(mutex_);
        f(fate_);
    }

    int tokenRequests() const;
    int createRequests() const;
    int cancelRequests() const;
    std::map<QString, Charge> charges() const;
    Charge charge(const QString &txid) const;
    // Marks a charge paid (a customer paid it now).
    void pay(const QString &txid);

    // Copies of the test client certificate and key in a folder only the owner can read, as the client
    // wants them. Kept for the life of the process.
    static QString ownerOnlyCertFile();
    static QString ownerOnlyKeyFile();

private:
    mutable std::mutex mutex_;
    Fate fate_;
    std::map<QString, Charge> charges_;
    std::map<QByteArray, qint64> tokens_; // token -> expiry (ms since epoch)
    int tokenRequests_ = 0, createRequests_ = 0, cancelRequests_ = 0, tokenSerial_ = 0;
    QString clientId_;
    QByteArray clientSecret_;
    std::unique_ptr<HttpsTestServer> server_;
};
