/*
 * Lists the visible regular files of a folder and sorts names the way the setup lists show them.
 */
#include "setup/folder_listing.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "platform/files/file_attributes.h"

namespace qb {

QStringList VisibleFileNames(const QString& folder) {
    QStringList names;
    // Hidden and system entries are requested as well, so that only IsHidden and IsSystem decide
    // which files are left out.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isFile() && !IsHidden(entry.filePath()) && !IsSystem(entry.filePath()))
            names << entry.fileName();
    }
    return names;
}

void SortAsListed(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Names that are equal but for case fall back to the case-sensitive order, so "Abc" comes
        // before "abc".
        return folded != 0 ? folded < 0 : a < b;
    });
}

}  // namespace qb
