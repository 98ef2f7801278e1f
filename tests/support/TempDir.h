#pragma once
#include <QTemporaryDir>

// A temporary folder removed at the end of the test.
struct TempDir {
    QTemporaryDir dir;
    QString path(const QString &name = {}) const { return name.isEmpty() ? dir.path() : dir.filePath(name); }
};
