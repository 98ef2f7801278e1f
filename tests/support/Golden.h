#pragma once
// Output compared with a golden file kept in the sources: tests/<pasta>/golden/<nome>. With TROB_UPDATE_GOLDEN
// set the file is written instead, to be read and committed when an output changes on purpose.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport
{

inline QString goldenPath(const QString &pasta, const QString &nome)
{
    return qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/tests/") + pasta + QStringLiteral("/golden/") +
           nome;
}

inline void compararGolden(const QString &pasta, const QString &nome, const QString &conteudo)
{
    const QString path = goldenPath(pasta, nome);
    if (qEnvironmentVariableIsSet("TROB_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), conteudo.toStdString()) << nome.toStdString();
}

} // namespace testsupport
