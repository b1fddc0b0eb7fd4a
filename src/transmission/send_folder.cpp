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
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return name + insert;
    return name.left(dot) + insert + name.mid(dot);
}

}  // namespace

QString WithInitialsSuffix(const QString& fileName, const QString& initials) {
    if (initials.isEmpty()) return fileName;
    return InsertBeforeExtension(fileName, QStringLiteral(" (") + initials + u')');
}

QString StagedName(const QString& fileName) {
    return gAddInitialsToFilenames ? WithInitialsSuffix(fileName, gInitials) : fileName;
}

QString SendListName(const QString& href) {
    QString name = href;
    if (name.startsWith(QStringLiteral("file:///"))) name.remove(0, 8);
    name.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return FileNameOf(name);
}

std::optional<QString> SendFolderPath(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    return SafeChildPath(gSendFolder, name);
}

QString FreeNameInFolder(const QString& folder, const QString& name) {
    QString candidate = name;
    for (int counter = 2; QFileInfo::exists(JoinPath(folder, candidate)) || QFileInfo(JoinPath(folder, candidate)).isSymLink();
         ++counter)
        candidate = InsertBeforeExtension(name, QStringLiteral(" (%1)").arg(counter));
    return candidate;
}

QStringList StagedStoryFiles(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.xml")});
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);  // name filters ignore letter case by default
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

QString SendParseErrorText(const QString& path, const XmlParseError& error) {
    return QStringLiteral("Parsing error:") + path + QStringLiteral(", line:") + QString::number(error.line) +
           QStringLiteral(", pos:") + QString::number(error.linepos) + u' ' + error.srcText.trimmed() + u' ' +
           error.reason;
}

QString OriginalPathOf(const XmlNode& root) {
    return ChildElement(ChildElement(root, QStringLiteral("Metadata")), QStringLiteral("OriginalPath"))
        .getAttribute(QStringLiteral("Name"));
}

SendListContents ReadSendList(const QString& folder) {
    SendListContents contents;
    for (const QString& file : StagedStoryFiles(folder)) {
        XmlDocument document;
        const QString path = JoinPath(folder, file);
        if (!document.load(path)) {
            contents.unreadable << SendListUnreadable{file, ParseErrorText(path, document.parseError())};
            continue;
        }
        SendListStory story;
        story.fileName = file;
        const XmlNode root = document.documentElement();
        // Every ImageBag/Image and FileBag/File, with or without its href.
        if (const XmlNode images = ChildElement(root, QStringLiteral("Images")); !images.isNull()) {
            for (const XmlNode& image : images.selectNodes(QStringLiteral("ImageBag/Image")))
                story.photos << SendListName(image.getAttribute(QStringLiteral("href")));
        }
        if (const XmlNode files = ChildElement(root, QStringLiteral("Files")); !files.isNull()) {
            for (const XmlNode& attached : files.selectNodes(QStringLiteral("FileBag/File")))
                story.files << SendListName(attached.getAttribute(QStringLiteral("href")));
        }
        contents.stories << story;
    }
    return contents;
}

}  // namespace qb
