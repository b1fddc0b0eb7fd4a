/*
 * Writes XML copies of exports and saved stories into document bases reached through a doc server.
 * OpenBase connects to the configured server and opens one base, and shows a critical box if
 * either step fails. StoreInCollection then creates the target collection, removes same-name
 * documents when versions are not kept, and stores the file bytes as text/xml. StoreExportInTextML
 * builds its collection path from the publication levels. StoreStoryInTextML parses the story
 * first and files it under the text of its Metadata/Author element.
 */
#include "workflow/textml_storage.h"

#include <QFile>

#include "core/config_reading.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_display.h"
#include "platform/docbase/doc_base.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/status_bar.h"
#include "platform/xml/xml_document.h"
#include "story/xml_text_escaping.h"
#include "texts/message_texts.h"
#include "workflow/workflow_services.h"

namespace qb {

namespace {

const QString kMimeType = QStringLiteral("text/xml");
constexpr int kSavedPanel = 2;

// Every critical box here has the product name and version as its title and OK as its only button.
void Critical(const QString& text) {
    AppPrompts().Message(text, MessageIcon::Critical, MessageButtons::OK, DefaultButton::First,
                         kProductName + QLatin1Char(' ') + gAppVersion);
}

// Steps shared by both stores: the server, then the base, each reported when missing.
std::unique_ptr<DocBase> OpenBase(const QString& baseName) {
    // The server object is destroyed when this function returns; only the base is handed back to
    // the caller.
    const std::unique_ptr<DocServer> server = ConnectDocServer(gTextMLServerName);
    if (!server) {
        Critical(QStringLiteral("TextML Server not defined or not running:\r\n") + gTextMLServerName);
        return nullptr;
    }
    std::unique_ptr<DocBase> base = server->OpenBase(baseName);
    // A missing base is reported here and still returned as null, so callers only need to test the
    // pointer.
    if (!base)
        Critical(QStringLiteral("TextML document base not defined:\r\n") + baseName);
    return base;
}

// The box text puts the path, then the line and position of the error, then the offending source
// text and the reason on separate lines, both of the last two trimmed.
QString ParseErrorText(const QString& path, const XmlParseError& error) {
    return QStringLiteral("Parsing error: \r\n") + path + QStringLiteral("\r\nline: ") + QString::number(error.line) +
           QStringLiteral(", pos: ") + QString::number(error.linepos) + QStringLiteral("\r\n") +
           error.srcText.trimmed() + QStringLiteral("\r\n") + error.reason.trimmed();
}

}  // namespace

// The query matches the document's name property, and the name is escaped so that characters such
// as < or & stay text inside the elem element.
QString SameNameQuery(const QString& name) {
    return QStringLiteral("<?xml version='1.0'?><query VERSION='2.0' RESULTSPACE='R1'><property NAME='name'><elem>") +
           EncodeXMLText(name) + QStringLiteral("</elem></property></query>");
}

QString ExportCollectionPath(const std::array<QString, 4>& levels) {
    // The server joins a collection's path directly with the next level, so every path ends
    // with "/" and every level is escaped into one collection name.
    QString path = QStringLiteral("/");
    // Levels stop at the first empty one: levels {"Sport", "", "Foot", ""} give "/" + the folder
    // of "Sport" + "/", and "Foot" is dropped.
    for (const QString& level : levels) {
        if (level.isEmpty())
            break;
        path += CollectionLevelFolder(level) + QLatin1Char('/');
    }
    return path;
}

bool StoreInCollection(DocBase& base, const QString& collectionPath, const QString& name, const QString& path,
                       bool keepVersions) {
    // An empty result means the collection could not be made, and then nothing is removed or
    // stored.
    const QString collection = base.CreateCollection(collectionPath);
    if (collection.isEmpty())
        return false;
    // When versions are not kept, every document of the same name in that collection is removed
    // first, so the store replaces the old document instead of adding another.
    if (!keepVersions) {
        const QList<DocumentRef> sameName = base.FindByName(collection, name);
        if (!sameName.isEmpty())
            base.Remove(sameName);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is read into memory and handed to the base in one call.
    return base.Store(collection, name, file.readAll(), kMimeType);
}

bool StoreExportInTextML(const QString& folder, const QString& name) {
    // A null base has already been reported by OpenBase, so the function just returns false.
    const std::unique_ptr<DocBase> base = OpenBase(gTextMLExportDocBaseName);
    if (!base)
        return false;
    // The folder must already end with its separator, because the name is appended to it directly.
    return StoreInCollection(*base, ExportCollectionPath(gPublicationLevels), name, folder + name,
                             gTextMLExportKeepVersions);
}

void StoreStoryInTextML(const QString& folder, const QString& fileName) {
    // Unlike the export path, this path gets its own "/" between the folder and the file name.
    const QString path = folder + QLatin1Char('/') + fileName;
    XmlDocument document;
    document.setPreserveWhiteSpace(true);
    // A story that does not parse gets a beep and a box with the parse details, and nothing is
    // stored.
    if (!document.load(path)) {
        AppPrompts().Beep();
        Critical(ParseErrorText(path, document.parseError()));
        return;
    }
    // A story without Metadata or its Author child is skipped silently, before any connection to
    // the server is tried.
    const XmlNode metadata = ChildElement(document.documentElement(), QStringLiteral("Metadata"));
    if (metadata.isNull())
        return;
    const XmlNode author = ChildElement(metadata, QStringLiteral("Author"));
    if (author.isNull())
        return;
    const std::unique_ptr<DocBase> base = OpenBase(gTextMLTrackingDocBaseName);
    if (!base)
        return;
    // The collection is a single level named from the author's text, so author "Jean" gives "/" +
    // CollectionLevelFolder("Jean") + "/".
    const QString collection = QLatin1Char('/') + CollectionLevelFolder(author.text()) + QLatin1Char('/');
    if (!StoreInCollection(*base, collection, fileName, path, gTextMLTrackingKeepVersions))
        return;
    // The status text is written only when the message is configured and the display controls and
    // their status bar exist, so a store also works without a main window.
    if (!gMsgSavedStoryTextML.isEmpty() && ControlRegistry<DisplayControls>::Has() && DisplayUi().StatusBarQuillbox)
        DisplayUi().StatusBarQuillbox->SetPanelText(kSavedPanel, gMsgSavedStoryTextML);
}

}  // namespace qb
