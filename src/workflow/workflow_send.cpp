/*
 * Holds the small rules the workflow send applies. They decide where a story's attached files go
 * for an export format and whether that format's output also goes to the TextML export base. They
 * also give the names used for tracking copies and previous versions, and the history line of a
 * send. They read configuration globals and keep no state of their own.
 */
#include "workflow/workflow_send.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cstdio>

#include "core/config_export_exchange.h"
#include "core/config_workflow.h"
#include "export/destination_export.h"
#include "platform/dates/date_formats.h"
#include "platform/files/paths.h"
#include "settings/preferences.h"
#include "transmission/ftp_upload_run.h"

namespace qb {

QString ExportItemFolder(const QString& exportFormat) {
    if (exportFormat == u"InDesign" || exportFormat == u"XPress" || exportFormat == u"QuillboxML")
        return gExportDestinationFolder;
    // NewsML uses its own images folder only when it is set and exists as a directory on disk;
    // otherwise it falls back to the common export images folder.
    if (exportFormat == u"NewsML" && !gNewsMLImagesDirectory.isEmpty() &&
        QFileInfo(NativePath(gNewsMLImagesDirectory)).isDir())
        return gNewsMLImagesDirectory;
    return gExportImagesDirectory;
}

bool StoresExportInTextML(const QString& exportFormat) {
    if (!gTextMLExport)
        return false;
    // Each format is first mapped to its writer, so formats that share a writer share that
    // writer's TextML flag; any other writer never stores.
    switch (DestinationWriterFor(exportFormat)) {
    case DestinationWriter::NewsML:
        return gNewsMLTextML;
    case DestinationWriter::NITF:
        return gNITFTextML;
    case DestinationWriter::QuillboxML:
        return gQuillboxMLTextML;
    default:
        return false;
    }
}

bool TextMLExportOn() {
    // This is the master switch plus at least one writer's flag.
    return gTextMLExport && (gNewsMLTextML || gNITFTextML || gQuillboxMLTextML);
}

QString TrackingStoryName(const QString& stagedName) {
    // Only the last extension is replaced: "story.v2.txt" gives "story.v2.xml", and a name with no
    // dot simply gets ".xml" appended.
    const qsizetype dot = stagedName.lastIndexOf(u'.');
    return (dot < 0 ? stagedName : stagedName.left(dot)) + QStringLiteral(".xml");
}

QString SendHistoryText(const QString& author, const QString& destination) {
    // The time uses 24-hour hours and minutes, as in "<short date> 14:05 - author -> destination".
    return FormatShortDate(QDate::currentDate()) + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm")) +
           QStringLiteral(" - ") + author + QStringLiteral(" -> ") + destination;
}

bool RenameToBml(const QString& storyFile) {
    // An empty previous-version name means none could be formed, and then nothing is renamed.
    const QString bml = BmlPathOf(storyFile);
    if (bml.isEmpty())
        return false;
    // One rename replaces an older previous version: there is never a moment without either.
    return std::rename(QFile::encodeName(storyFile).constData(), QFile::encodeName(bml).constData()) == 0;
}

}  // namespace qb
