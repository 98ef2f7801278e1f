#pragma once
// A data module on a private copy of the demo database, with its own program and station folders.
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "sale/SaleSession.h"
#include "support/DbFixture.h"
#include "support/TempDir.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

class DataFixture : public ::testing::Test
{
protected:
    TempDir programDir;
    TempDir stationDir;
    testsupport::TestDatabase tdb;
    std::unique_ptr<data::TDM_NEW> dm;
    int pauses = 0;

    void SetUp() override
    {
        data::ctx().reset();
        sale::session().reset();
        data::handlerHooks() = {};
        qputenv("TROB_PROGRAM_DIR", programDir.path().toUtf8());
        qputenv("TROB_WINDIR", stationDir.path().toUtf8());
        writeConf(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(tdb.path()));
    }

    void TearDown() override
    {
        dm.reset();
        data::TBEmpresa().reset(); // the company row a test opened is not the next test's
        data::handlerHooks() = {};
        os::Clock::reset();
        data::ctx().reset();
        sale::session().reset();
    }

    QString confPath() const { return stationDir.path(QStringLiteral("CONF.INI")); }

    void writeConf(const QString &text)
    {
        QFile f(confPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    QString readConf() const
    {
        QFile f(confPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    data::DataModuleOptions options()
    {
        data::DataModuleOptions o;
        o.pause = [this](int) { ++pauses; };
        o.screenSize = [] { return QSize(1024, 768); };
        return o;
    }

    data::TDM_NEW &connect(data::DataModuleOptions o)
    {
        dm = std::make_unique<data::TDM_NEW>(std::move(o));
        return *dm;
    }
    data::TDM_NEW &connect() { return connect(options()); }

    db::Database &db() { return tdb.db(); }

    std::optional<db::Row> auxiliar(const QString &titulo)
    {
        return db().unitOfWork([&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select * from TAB_AUXILIAR where TITULO = :T"), {{"T", titulo}});
        });
    }
    int64_t scalar(const QString &sql)
    {
        return db().unitOfWork([&](db::Transaction &tx) {
            const auto row = tx.queryRow(sql);
            return row ? row->valueAt(0).index() == 0 ? int64_t(0) : row->int64(row->fieldName(0)) : int64_t(0);
        });
    }
};
