#pragma once

// Where the benchmarks write the large inputs they generate, and how.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace bench_inputs {

// One scratch folder for the whole run, removed at its end.
inline QTemporaryDir& Scratch() {
    static QTemporaryDir folder;
    return folder;
}

// Generated inputs are written plainly: a synced write per file would make building them the
// longest part of the run.
inline void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

}  // namespace bench_inputs
