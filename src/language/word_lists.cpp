#include "language/word_lists.h"

#include <QDir>

#include "core/shared_helpers.h"
#include "editor/clipboard_file.h"
#include "platform/files/paths.h"
#include "platform/files/program_folder.h"

namespace qb {

int FirstLetterRow(const QString& word) {
    if (word.isEmpty())
        return kFirstLetterRows - 1;
    // A letter whose capital is two letters (ß) has no row of its own.
    const QString first = word.left(1).toUpper();
    if (first.size() != 1 || first.at(0) < u'A' || first.at(0) > u'Z')
        return kFirstLetterRows - 1;
    return first.at(0).unicode() - u'A';
}

bool ListOrderLess(const QString& a, const QString& b) {
    const int byLetters = QString::compare(RemoveAccents(a).toUpper(), RemoveAccents(b).toUpper());
    return byLetters != 0 ? byLetters < 0 : a < b;
}

QString WordListPath(const QString& configured) {
    if (configured.isEmpty())
        return QString();
    const QString path = NativePath(configured);
    return QDir::isAbsolutePath(path) ? path : ProgramFile(path);
}

// Word lists have the multiple clipboard's line format.
QStringList ReadWordList(const QString& path) {
    return ReadClipboardLines(path);
}

}  // namespace qb
