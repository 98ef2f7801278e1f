#pragma once
#include <QFile>
#include <QTemporaryDir>

// A temporary folder removed at the end of the test.
struct TempDir {
    QTemporaryDir dir;
    QString path(const QString &name = {}) const { return name.isEmpty() ? dir.path() : dir.filePath(name); }

    // A small shell program `name` in the folder, standing for a program of the shop: `body` runs with
    // /bin/sh and its arguments. Returns its path, or an empty text when it could not be written.
    QString script(const QString &name, const QString &body) const
    {
        const QString p = path(name);
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        f.write((QStringLiteral("#!/bin/sh\n") + body + QStringLiteral("\n")).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    }
};
