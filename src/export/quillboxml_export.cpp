/*
 * Stamps the staged copy of the story and saves it over itself for sending. ExportQuillboxML
 * points gExportFile at the staged file in the send folder, loads it, and passes the document to
 * StampAndSave. In the workflow mode, StampAndSave first removes notes and cuts image and file
 * hrefs down to bare names. It then needs a Metadata element, stamps the last save, sets the
 * destination and may append a log before saving. FinishFolderDestination runs whether or not the
 * save succeeded.
 */
#include "export/quillboxml_export.h"

#include <QTreeWidgetItem>

#include "core/config_metadata_fields.h"
#include "core/config_reading.h"
#include "core/globals.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/xml/xml_document.h"
#include "story/anchored_notes.h"
#include "story/history_appender.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QLatin1String kFilePrefix("file:///");

// Notes belong to the writer's desk: the notes list and every note anchored in the body.
void RemoveNotes(XmlNode root) {
    // Every Notes child of the root is removed, not just the first; anchored notes are looked for
    // only when a Body exists.
    for (const XmlNode& notes : ChildElements(root, QStringLiteral("Notes")))
        root.removeChild(notes);
    if (ChildElement(root, QStringLiteral("Body")).isNull())
        return;
    for (const XmlNode& note : root.selectNodes(QStringLiteral("//note")))
        TakeAnchoredNoteOut(note);
}

void MakeHrefsSelfContained(const XmlNode& root, const QString& path) {
    for (XmlNode element : root.selectNodes(path)) {
        const std::optional<QString> href = element.attribute(QStringLiteral("href"));
        if (href)
            element.setAttribute(QStringLiteral("href"), SelfContainedHref(*href));
    }
}

void AppendLog(XmlDocument& document, XmlNode& root, const QString& logType) {
    // Logs is created on first need and appended to the root, so the new Log always goes last
    // inside it.
    XmlNode logs = ChildElement(root, QStringLiteral("Logs"));
    if (logs.isNull())
        logs = root.appendChild(document.createElement(QStringLiteral("Logs")));
    XmlNode log = document.createElement(QStringLiteral("Log"));
    log.setAttribute(QStringLiteral("Type"), logType);
    log.setText(gLogText);
    logs.appendChild(log);
}

bool StampAndSave(XmlDocument& document, const QString& logType, int mode, const QString& baseName,
                  const ExportLabels& labels) {
    XmlNode root = document.documentElement();
    // This clean-up runs before the Metadata check; if that check fails, the changed document is
    // never saved and the file stays as it was.
    if (mode == kExportModeWorkflow) {
        RemoveNotes(root);
        MakeHrefsSelfContained(root, QStringLiteral("Images/ImageBag/Image"));
        MakeHrefsSelfContained(root, QStringLiteral("Files/FileBag/File"));
    }
    XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    if (metadata.isNull())
        return false;
    ReadLogStoryFile(metadata);
    // The date and the time each in its own element, as a save writes them: the receiver's
    // details join the two, so a time inside the date would show twice.
    StampLastSave(document, metadata, ExportNow(), labels.lastSaveDate);
    // This replaces the texts folder that ExportQuillboxML set earlier; when Metadata is missing,
    // that earlier value stays.
    if (mode == kExportModeWorkflow)
        gExportDestination = BuildDestinationFolderTree(metadata, baseName);
    ReadPublicationLevels(metadata);
    if (gDisplayLogsVisible)
        AppendLog(document, root, logType);
    QString error;
    if (document.save(gExportFile, &error))
        return true;
    // The prompt names the file and gives the writer's error text; the caller sees false.
    AppPrompts().Message(gExportFile + QStringLiteral(": ") + error, MessageIcon::Critical, MessageButtons::OK);
    return false;
}

}  // namespace

QString SelfContainedHref(const QString& href) {
    const QString path = href.startsWith(kFilePrefix) ? href.mid(kFilePrefix.size()) : href;
    return kFilePrefix + FileNameOf(path);
}

bool ExportQuillboxML(QString& logType, int& mode, const ExportLabels& labels) {
    const QString name = StagedFileName(gNode);
    const QString baseName = StagedBaseName(name);
    gExportFile = gSendFolder + name;
    // Set before loading, so a destination is in place even when the load or the stamp fails.
    if (mode == kExportModeWorkflow)
        gExportDestination = ExportTextsFolder();
    XmlDocument document;
    // The && keeps a document that failed to load from being stamped or saved.
    const bool written = LoadStagedStory(document, gExportFile) &&
                         StampAndSave(document, logType, mode, baseName, labels);
    // Runs whatever written holds, so the destination step follows a failed export too.
    FinishFolderDestination(name, mode);
    return written;
}

}  // namespace qb
