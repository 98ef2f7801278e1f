#pragma once
// Where a benchmark's database lives: a private embedded copy of the demo database, or the database named by
// TROB_BENCH_DB, on a Firebird server when the name has a host ("127.0.0.1/PORT:/path/bench.fdb").
//
//   TROB_BENCH_USER, TROB_BENCH_PASSWORD   the server's login (default TROB_FBSERVER_USER and
//                                          TROB_FBSERVER_PASSWORD of scripts/fbserver.sh, then ISC_USER and
//                                          ISC_PASSWORD)
#include "platform/db/Database.h"
#include "support/DbFixture.h"
#include <QString>
#include <memory>

namespace bench
{

inline QString nomeBanco()
{
    return qEnvironmentVariable("TROB_BENCH_DB");
}

// "server" when TROB_BENCH_DB names a database with its host, else "embedded" (a plain file path included).
inline const char *onde()
{
    return nomeBanco().contains(QLatin1Char(':')) ? "server" : "embedded";
}

inline db::ConnectParams parametros(const QString &nome)
{
    db::ConnectParams p;
    p.path = nome;
    p.user = qEnvironmentVariable("TROB_BENCH_USER", qEnvironmentVariable("TROB_FBSERVER_USER"));
    p.password = qEnvironmentVariable("TROB_BENCH_PASSWORD", qEnvironmentVariable("TROB_FBSERVER_PASSWORD"));
    return p;
}

// The programs a benchmark starts or builds (the data module, ZUK) attach with Firebird's ISC_USER and
// ISC_PASSWORD: the benchmarks' login when they are unset.
inline void loginNoAmbiente()
{
    const db::ConnectParams p = parametros(nomeBanco());
    if (qEnvironmentVariableIsEmpty("ISC_USER") && !p.user.isEmpty())
        qputenv("ISC_USER", p.user.toUtf8());
    if (qEnvironmentVariableIsEmpty("ISC_PASSWORD") && !p.password.isEmpty())
        qputenv("ISC_PASSWORD", p.password.toUtf8());
}

inline QString fonte()
{
    return qEnvironmentVariable("TROB_SOURCE_DIR", QStringLiteral(TROB_SOURCE_DIR));
}

// The demo shop (db/schema.sql and db/demo.sql) in a database made for one run: a private embedded copy, or,
// with TROB_BENCH_DB, a new database by that name (the file must not exist), with forced writes off as in the
// copies. The run's data is loaded in bulk after it, as a shop's years of data come.
class BancoDaRodada
{
public:
    BancoDaRodada()
    {
        if (nomeBanco().isEmpty()) {
            local_ = std::make_unique<testsupport::TestDatabase>();
            db_ = &local_->db();
            nome_ = local_->path();
            return;
        }
        nome_ = nomeBanco();
        novo_ = db::Database::create(parametros(nome_), 8192, QStringLiteral("WIN1252"), false);
        novo_->runScript(fonte() + QStringLiteral("/db/schema.sql"));
        novo_->runScript(fonte() + QStringLiteral("/db/demo.sql"));
        db_ = novo_.get();
        loginNoAmbiente();
    }
    db::Database &db() { return *db_; }
    db::Database *operator->() { return db_; }
    // The name a program attaches with (the embedded file, or host/port:path).
    const QString &caminho() const { return nome_; }

private:
    std::unique_ptr<testsupport::TestDatabase> local_;
    std::unique_ptr<db::Database> novo_;
    db::Database *db_ = nullptr;
    QString nome_;
};

} // namespace bench
