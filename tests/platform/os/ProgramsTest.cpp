#include "platform/os/Programs.h"
#include "EnvGuard.h"
#include "platform/text/QtPrinters.h"
#include "support/TempDir.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

// A program folder with a script that records its arguments and working folder, one per line.
// It writes a temporary file and renames it, so the test never reads half a file.
class ProgramsTest : public ::testing::Test
{
protected:
    ProgramsTest() : env_("TROB_PROGRAM_DIR", dir.path().toLocal8Bit()) {}

    void script(const QString &name, bool executable = true)
    {
        QFile f(dir.path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "#!/bin/sh\n"
            "out=\"$(dirname \"$0\")/ran.txt\"\n"
            "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        QFile::setPermissions(dir.path(name), p);
    }

    // The lines the script wrote; waits for the detached process (no assertion on the time).
    QStringList ran()
    {
        QFile f(dir.path(QStringLiteral("ran.txt")));
        QDeadlineTimer deadline(30000);
        while (!f.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        if (!f.open(QIODevice::ReadOnly))
            return {u"<did not run>"_qs};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    TempDir dir;

private:
    EnvGuard env_;
};

} // namespace

TEST_F(ProgramsTest, MissingProgramIsReported)
{
    const os::StartResult r = os::startProgram(u"Lavrin.exe"_qs, {u"/dados/trob.fdb"_qs});
    EXPECT_EQ(r.status, os::StartResult::NotFound);
    EXPECT_EQ(r.error, u"Programa não encontrado: Lavrin.exe");
    EXPECT_EQ(os::startScript(u"zuk.bat"_qs).status, os::StartResult::NotFound);
}

TEST_F(ProgramsTest, ArgumentsArePassedVerbatimWithoutAShell)
{
    script(u"Pelmoro.exe"_qs);
    const QStringList args = {u"1520"_qs, u"10.0.0.5:/dados/com espaço/trob.fdb"_qs,
                              QStringLiteral("x; touch ") + dir.path(u"injected"_qs), u"$(id) `id` *"_qs, u""_qs};
    const os::StartResult r = os::startProgram(u"Pelmoro"_qs, args);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_GT(r.pid, 0);
    EXPECT_EQ(ran(), QStringList{dir.path()} + args); // runs in the program folder
    EXPECT_FALSE(QFile::exists(dir.path(u"injected"_qs)));
}

TEST_F(ProgramsTest, ScriptAfterASale)
{
    script(u"zuk.sh"_qs);
    const os::StartResult r = os::startScript(u"zuk.bat"_qs, {u"a b"_qs});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(ran(), (QStringList{dir.path(), u"a b"_qs}));
}

TEST_F(ProgramsTest, ProgramWithoutExecutePermissionFails)
{
    script(u"Lavrin"_qs, false);
    const os::StartResult r = os::startProgram(u"Lavrin"_qs);
    EXPECT_EQ(r.status, os::StartResult::Failed);
    EXPECT_TRUE(r.error.contains(u"permissão de execução")) << r.error.toStdString();
}

TEST_F(ProgramsTest, CalculatorBesideTheProgramsComesFirst)
{
    script(u"calc"_qs);
    const os::StartResult r = os::openCalculator();
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(ran(), QStringList{dir.path()});
}
