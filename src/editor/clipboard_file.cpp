/*
 * Reads and writes the multiple-clipboard file. Entries are turned into lines and back by
 * ClipboardLine and ClipboardText. Every write builds the file's whole content and hands it to
 * WriteFileAtomically.
 */
#include "editor/clipboard_file.h"
#include "core/shared_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/files/atomic_write.h"
#include "platform/text/text_codec.h"

namespace qb {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kWrittenBreak = QStringLiteral("\\n");


bool IsRegularFile(const QFileInfo& info) {
    return info.exists() && info.isFile() && !info.isSymLink();
}

}  // namespace

// "a\r\nb" becomes "a\nb" as written characters, and ClipboardText turns it back.
QString ClipboardLine(const QString& text) {
    QString line = text;
    return line.replace(kLineEnd, kWrittenBreak);
}

QString ClipboardText(const QString& line) {
    QString text = line;
    return text.replace(kWrittenBreak, kLineEnd);
}

QStringList ReadClipboardLines(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    // A line may end in CR LF, CR or LF.
    for (const QString& raw : DecodeWindows1252(file.readAll()).split(lineEnd)) {
        const QString line = TrimBlanks(raw);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

bool AppendClipboardLine(const QString& path, const QString& line) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    // The file is small; rewriting it whole keeps a full disk from leaving half a line.
    QByteArray bytes;
    // The existing bytes are kept as read, without decoding. A failed open or read returns before
    // anything is written.
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    return WriteFileAtomically(path, bytes + EncodeWindows1252(line + kLineEnd));
}

bool WriteClipboardLines(const QString& path, const QStringList& lines) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QString text;
    for (const QString& line : lines)
        text += line + kLineEnd;
    return WriteFileAtomically(path, EncodeWindows1252(text));
}

// IsRegularFile also refuses a symbolic link that points to a file.
bool DeleteClipboardFile(const QString& path) {
    if (path.isEmpty() || !IsRegularFile(QFileInfo(path)))
        return false;
    return QFile::remove(path);
}

}  // namespace qb
