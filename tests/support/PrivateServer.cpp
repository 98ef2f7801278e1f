#include "support/PrivateServer.h"
#include <QProcess>
#include <gtest/gtest.h>

namespace testsupport
{

namespace
{
const char *const kServerVars[] = {"TROB_FBSERVER",      "TROB_FBSERVER_DATA",     "TROB_FBSERVER_DSN",
                                   "TROB_FBSERVER_USER", "TROB_FBSERVER_PASSWORD", "TROB_FBSERVER_CTL"};
} // namespace

QString PrivateServer::run(const QString &command)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FBSERVER_SCHEMA"), QStringLiteral("0"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"),
            {qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/scripts/fbserver.sh"), command, dir_->path()});
    const bool ended = p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(ended && p.exitCode() == 0)
        << "fbserver.sh " << command.toStdString() << ": " << p.readAllStandardError().toStdString();
    return out;
}

void PrivateServer::start()
{
    for (const char *v : kServerVars)
        saved_.push_back(qgetenv(v));
    dir_ = std::make_unique<QTemporaryDir>(qEnvironmentVariable("TROB_BUILD_DIR") +
                                           QStringLiteral("/fbserver-own-XXXXXX"));
    for (const QString &line : run(QStringLiteral("start")).split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (!l.startsWith(QLatin1String("export ")))
            continue;
        const int eq = l.indexOf(QLatin1Char('='));
        qputenv(l.mid(7, eq - 7).toUtf8().constData(), l.mid(eq + 1).toUtf8());
    }
}

void PrivateServer::stop()
{
    if (!dir_)
        return;
    run(QStringLiteral("stop"));
    dir_.reset();
    for (size_t i = 0; i < saved_.size(); ++i)
        if (saved_[i].isNull())
            qunsetenv(kServerVars[i]);
        else
            qputenv(kServerVars[i], saved_[i]);
    saved_.clear();
}

} // namespace testsupport
