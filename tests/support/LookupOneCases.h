#pragma once
// The cases of db::Database::lookupOne (a row fetched by the execution itself), shared by the embedded
// test and the one over the test server: the same answers as lookupRow.
#include "platform/db/Database.h"
#include <gtest/gtest.h>

namespace testsupport
{

// `db` holds the demo database.
inline void checkLookupOne(db::Database &db)
{
    const QString porCodigo = QStringLiteral("select CODIGO, DESCRICAO from PRODUTO where CODIGO = :C");
    const struct {
        const char *sql;
        qint64 chave;
        bool linha;
    } casos[] = {
        {"select CODIGO, DESCRICAO from PRODUTO where CODIGO = :C", 1, true},
        {"select CODIGO, DESCRICAO from PRODUTO where CODIGO = :C", -7, false},
        // A row of NULLs is a row.
        {"select DESCRICAO, PVENDA from PRODUTO where CODIGO = :C", 1, true},
        {"select NFABRICA, cast(null as integer) as NADA from PRODUTO where CODIGO = :C", 1, true},
        {"select DESCRICAO, PVENDA from PRODUTO where CODIGO = :C", -7, false},
        {"select first 1 CODIGO from PRODUTO where CODIGO > :C order by CODIGO", 0, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.sql) + " " + std::to_string(c.chave));
        const QString sql = QString::fromLatin1(c.sql);
        const db::Params params = {{"C", db::Value(int64_t(c.chave))}};
        const auto esperado = db.lookupRow(sql, params);
        ASSERT_EQ(esperado.has_value(), c.linha);
        for (int vez = 0; vez < 2; ++vez) { // the second time on the statement kept prepared
            const auto r = db.lookupOne(sql, params);
            ASSERT_EQ(r.has_value(), c.linha);
            if (!r)
                continue;
            ASSERT_EQ(r->fieldCount(), esperado->fieldCount());
            for (int i = 0; i < r->fieldCount(); ++i) {
                EXPECT_EQ(r->fieldName(i), esperado->fieldName(i));
                EXPECT_EQ(r->valueAt(i), esperado->valueAt(i));
            }
        }
    }
    // A row after no row: nothing is left over from the previous answer.
    EXPECT_FALSE(db.lookupOne(porCodigo, {{"C", db::Value(int64_t(-7))}}));
    EXPECT_TRUE(db.lookupOne(porCodigo, {{"C", db::Value(int64_t(1))}}));
    EXPECT_FALSE(db.lookupOne(porCodigo, {{"C", db::Value(int64_t(-7))}}));
    // More than one row is an error, not a silent pick; the attachment goes on answering.
    EXPECT_THROW(db.lookupOne(QStringLiteral("select CODIGO from PRODUTO where CODIGO > :C"), {{"C", 0}}), db::Error);
    EXPECT_TRUE(db.lookupOne(porCodigo, {{"C", db::Value(int64_t(1))}}));
}

} // namespace testsupport
