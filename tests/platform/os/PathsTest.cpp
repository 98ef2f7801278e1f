#include "platform/os/Paths.h"
#include "EnvGuard.h"
#include "platform/text/QtPrinters.h"
#include "support/TempDir.h"
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

TEST(Paths, FoldersComeFromTheEnvironment)
{
    EnvGuard win("TROB_WINDIR", "/srv/station/");
    EnvGuard prog("TROB_PROGRAM_DIR", "/opt/trob");
    EXPECT_EQ(os::stationDir(), u"/srv/station");
    EXPECT_EQ(os::confIni(), u"/srv/station/CONF.INI");
    EXPECT_EQ(os::programDir(), u"/opt/trob");
    EXPECT_EQ(os::logsDir(), u"/opt/trob/Logs");
    EXPECT_EQ(os::controleIni(), u"/opt/trob/CONTROLE.INI");
    EXPECT_EQ(os::multiEmpDb(), u"/opt/trob/multiemp.db");
    EXPECT_EQ(os::programIni(u"ZUK"_qs), u"/opt/trob/ZUK.ini");
    EXPECT_EQ(os::programIni(u"ZUK.exe"_qs), u"/opt/trob/ZUK.ini");
    EXPECT_EQ(os::programIni(), u"/opt/trob/test_platform_core.ini");
}

TEST(Paths, DefaultsWithoutTheEnvironment)
{
    EnvGuard win("TROB_WINDIR", "");
    EnvGuard prog("TROB_PROGRAM_DIR", "");
    EXPECT_EQ(os::confIni(), u"/etc/trob/CONF.INI");
    EXPECT_EQ(os::programDir(), QCoreApplication::applicationDirPath());
}

TEST(Paths, SiblingProgramsWithoutThenWithExe)
{
    TempDir dir;
    EnvGuard prog("TROB_PROGRAM_DIR", dir.path().toLocal8Bit());
    for (const char *name : {"Lavrin", "Lavrin.exe", "Pelmoro.exe"}) {
        QFile f(dir.path(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(os::siblingProgram(u"Lavrin"_qs), dir.path(u"Lavrin"_qs));
    EXPECT_EQ(os::siblingProgram(u"Lavrin.exe"_qs), dir.path(u"Lavrin"_qs));
    EXPECT_EQ(os::siblingProgram(u"Pelmoro"_qs), dir.path(u"Pelmoro.exe"_qs));
    EXPECT_EQ(os::siblingProgram(u"calc"_qs), u"");
    // Only names: a path never reaches outside the program folder.
    EXPECT_EQ(os::siblingProgram(QStringLiteral("../") + QFileInfo(dir.path()).fileName() + QStringLiteral("/Lavrin")),
              dir.path(u"Lavrin"_qs));
    EXPECT_EQ(os::siblingProgram(u"/bin/sh"_qs), u"");
    EXPECT_EQ(os::siblingProgram(u".."_qs), u"");
}
