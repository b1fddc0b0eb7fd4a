/*
 * Adds a history entry to the story file named by gLogStoryFile. The file is loaded as XML, its
 * Metadata gets a fresh last-save stamp, the entry goes at the end of the root's Logs, and the
 * whole document is saved back to the same path. A load failure is reported with a beep and
 * returns before anything is changed. ReplaceChildAtEnd is what the stamp is built from: each
 * stamp element is dropped and appended again, so the three always end up last in Metadata, in
 * date, time, author order.
 */
#include "story/history_appender.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>

#include "core/globals.h"
#include "core/config_metadata_fields.h"
#include "platform/dates/date_formats.h"
#include "platform/files/file_attributes.h"
#include "platform/prompts/prompts.h"
#include "platform/xml/xml_document.h"
#include "core/window_controls.h"
#include "metadata/metadata_controls.h"
#include "story/story_services.h"

namespace qb {

namespace {

void ReportParseError(const QString& path, const XmlParseError& error) {
    // The message reads path, line, position, the trimmed source text and the reason; the beep
    // comes after it.
    AppPrompts().Message(QStringLiteral("Parsing error:") + path + QStringLiteral(", line:") +
                             QString::number(error.line) + QStringLiteral(", pos:") + QString::number(error.linepos) +
                             QLatin1Char(' ') + error.srcText.trimmed() + QLatin1Char(' ') + error.reason,
                         MessageIcon::Critical, MessageButtons::OK);
    AppPrompts().Beep();
}

// Returns the Logs element that selectSingleNode finds; only when there is none is a new one
// appended as the root's last child.
XmlNode LogsOf(XmlDocument& document, XmlNode& root) {
    const XmlNode logs = root.selectSingleNode(QStringLiteral("Logs"));
    if (!logs.isNull())
        return logs;
    return root.appendChild(document.createElement(QStringLiteral("Logs")));
}

}  // namespace

// Only the first child of that name is removed, so any others stay. The new element is appended
// rather than put in the old one's place, so it moves to the end.
XmlNode ReplaceChildAtEnd(XmlDocument& document, XmlNode& parent, const QString& name, const QString& text) {
    const XmlNode old = parent.selectSingleNode(name);
    if (!old.isNull())
        parent.removeChild(old);
    XmlNode element = document.createElement(name);
    element.setText(text);
    return parent.appendChild(element);
}

void StampLastSave(XmlDocument& document, XmlNode& metadata, const QDateTime& now, const QString& caption) {
    // The order of these three calls fixes their order at the end of Metadata. The caption becomes
    // the Name attribute of the date element only.
    XmlNode date = ReplaceChildAtEnd(document, metadata, QStringLiteral("LastSaveDate"), FormatShortDate(now.date()));
    date.setAttribute(QStringLiteral("Name"), caption);
    ReplaceChildAtEnd(document, metadata, QStringLiteral("LastSaveTime"), FormatTime(now.time()));
    ReplaceChildAtEnd(document, metadata, QStringLiteral("LastSaveAuthor"), gAuthor);
}

void AppendHistoryEntry(XmlDocument& document, XmlNode& root, const QString& logType, const QString& text) {
    XmlNode logs = LogsOf(document, root);
    XmlNode entry = document.createElement(QStringLiteral("Log"));
    // With an empty logType the entry has no Type attribute at all, not an empty one.
    if (!logType.isEmpty())
        entry.setAttribute(QStringLiteral("Type"), logType);
    entry.setText(text);
    logs.appendChild(entry);
}

bool AddLogToStoryFile(QString& logType) {
    const QString path = gLogStoryFile;
    XmlDocument document;
    // Returning here leaves the file as it was on disk.
    if (!document.load(path)) {
        ReportParseError(path, document.parseError());
        return false;
    }
    XmlNode root = document.documentElement();
    XmlNode metadata = root.selectSingleNode(QStringLiteral("Metadata"));
    // Without a Metadata element the stamp is skipped, but the entry is still appended.
    if (!metadata.isNull())
        StampLastSave(document, metadata, QDateTime::currentDateTime(),
                      HasWindowControls() ? MetadataUi().lblLastSaveDate->text() : QString());
    AppendHistoryEntry(document, root, logType, gLogText);
    // The read-only flag is cleared only for an existing, visible file, so that the save below can
    // overwrite it.
    if (!path.isEmpty() && QFileInfo(path).isFile() && !IsHidden(path))
        SetReadOnly(path, false);
    // The result is that of the save alone.
    return document.save(path);
}

}  // namespace qb
