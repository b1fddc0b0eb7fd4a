/*
 * Names and reads the files staged in the send folder. Names get the initials suffix or a free "
 * (n)" counter before their extension, and the hrefs of photos and files are cleaned into the
 * paths or bare names the send list shows. ReadSendList loads each staged story, records the ones
 * that do not parse with their error, and lists the photos and files of the others.
 */
#include "transmission/send_folder.h"

#include <QDir>
#include <QFileInfo>

#include "core/config_transmission.h"
#include "core/globals.h"
#include "core/config_metadata_fields.h"
#include "core/config_reading.h"
#include "core/config_required.h"
#include "platform/files/paths.h"
#include "platform/xml/xml_document.h"

namespace qb {

namespace {

// The name with `insert` before its last "." (at its end without one).
QString InsertBeforeExtension(const QString& name, const QString& insert) {
    // The last "." is used, so "a.b.xml" with " (AB)" becomes "a.b (AB).xml", and "notes" becomes
    // "notes (AB)".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return name + insert;
    return name.left(dot) + insert + name.mid(dot);
}

}  // namespace

QString WithInitialsSuffix(const QString& fileName, const QString& initials) {
    // Without initials the name stays as it is, so no empty " ()" is ever added.
    if (initials.isEmpty()) return fileName;
    return InsertBeforeExtension(fileName, QStringLiteral(" (") + initials + u')');
}

QString StagedName(const QString& fileName) {
    return gAddInitialsToFilenames ? WithInitialsSuffix(fileName, gInitials) : fileName;
}

QString CleanReference(const QString& href) {
    QString cleaned = href;
    if (cleaned.startsWith(QStringLiteral("file:///"))) cleaned.remove(0, 8);
    cleaned.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return cleaned;
}

QString ReferenceFileName(const QString& href) { return FileNameOf(CleanReference(href)); }

std::optional<QString> SendFolderPath(const QString& name) {
    // An empty name gives no path, so the send folder itself is never taken for a file.
    if (name.isEmpty()) return std::nullopt;
    return SafeChildPath(gSendFolder, name);
}

QString FreeNameInFolder(const QString& folder, const QString& name) {
    QString candidate = name;
    // Counting starts at 2 and is always put into the original name: when "a.xml" and "a (2).xml"
    // exist, the result is "a (3).xml". A broken symbolic link, which QFileInfo::exists reports as
    // missing, also counts as taken.
    for (int counter = 2; QFileInfo::exists(JoinPath(folder, candidate)) || QFileInfo(JoinPath(folder, candidate)).isSymLink();
         ++counter)
        candidate = InsertBeforeExtension(name, QStringLiteral(" (%1)").arg(counter));
    return candidate;
}

QStringList StagedStoryFiles(const QString& folder, const SendListReading& reading) {
    // An empty folder gives an empty list and not the working directory's files.
    if (folder.isEmpty()) return {};
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.xml")});
    // Name filters ignore letter case by default.
    dir.setFilter(reading.ignoreCase ? QDir::Files | QDir::NoSymLinks : QDir::Files | QDir::NoDotAndDotDot);
    // Sorting by name, ignoring letter case or not as the reading asks, fixes the order in which
    // ReadSendList lists the stories.
    dir.setSorting(reading.ignoreCase ? QDir::Name | QDir::IgnoreCase : QDir::Name);
    return dir.entryList();
}

int SendListContents::photoCount() const {
    int count = 0;
    for (const SendListStory& story : stories) count += static_cast<int>(story.photos.size());
    return count;
}

int SendListContents::fileCount() const {
    int count = 0;
    for (const SendListStory& story : stories) count += static_cast<int>(story.files.size());
    return count;
}

QString SendParseErrorText(const QString& path, const XmlParseError& error) {
    // For example "Parsing error:C:/send/a.xml, line:3, pos:7 <text> reason", with the source text
    // trimmed.
    return QStringLiteral("Parsing error:") + path + QStringLiteral(", line:") + QString::number(error.line) +
           QStringLiteral(", pos:") + QString::number(error.linepos) + u' ' + error.srcText.trimmed() + u' ' +
           error.reason;
}

QString OriginalPathOf(const XmlNode& root) {
    return ChildElement(ChildElement(root, QStringLiteral("Metadata")), QStringLiteral("OriginalPath"))
        .getAttribute(QStringLiteral("Name"));
}

SendListContents ReadSendList(const QString& folder, const SendListReading& reading) {
    // Each href is shown as its bare file name or as the whole cleaned reference, as the reading
    // asks.
    const auto shown = [&reading](const XmlNode& element) {
        const QString href = element.getAttribute(QStringLiteral("href"));
        return reading.bareNames ? ReferenceFileName(href) : CleanReference(href);
    };
    SendListContents contents;
    for (const QString& file : StagedStoryFiles(folder, reading)) {
        XmlDocument document;
        const QString path = JoinPath(folder, file);
        if (!document.load(path)) {
            // A story that does not load is listed with its error and skipped, so one bad file
            // does not stop the rest.
            contents.unreadable << SendListUnreadable{file, ParseErrorText(path, document.parseError())};
            continue;
        }
        SendListStory story;
        story.fileName = file;
        const XmlNode root = document.documentElement();
        // Every ImageBag/Image and FileBag/File, with or without its href.
        if (const XmlNode images = ChildElement(root, QStringLiteral("Images")); !images.isNull()) {
            for (const XmlNode& image : images.selectNodes(QStringLiteral("ImageBag/Image")))
                story.photos << shown(image);
        }
        if (const XmlNode files = ChildElement(root, QStringLiteral("Files")); !files.isNull()) {
            for (const XmlNode& attached : files.selectNodes(QStringLiteral("FileBag/File")))
                story.files << shown(attached);
        }
        // A story is added even when it has no photos or files; the counts above add the lists'
        // sizes.
        contents.stories << story;
    }
    return contents;
}

}  // namespace qb
