/*
 * Builds the uuencoded attachments of a mail. The story file is loaded as XML, each photo and file
 * href is rewritten to the name its own block carries, and the rewritten copy is encoded from a
 * temporary folder, so the original is never changed. Other files are encoded as they stand.
 */
#include "transmission/mail_attachments.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "export/uuencode.h"
#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/xml/xml_document.h"
#include "transmission/send_folder.h"

namespace qb {

QString MailFileName(const QString& href) {
    // An href with a URL scheme is first made a path; either way only the file name is kept, and
    // "my photo.jpg" becomes "my_photo.jpg".
    QString name = FileNameOf(HasUrlScheme(href) ? PathFromHref(href) : href);
    name.replace(u' ', u'_');
    return name;
}

MailStoryBlock EncodeStoryForMail(const QString& storyPath) {
    MailStoryBlock block;
    XmlDocument story;
    // White space is kept, so the copy differs from the story only in its hrefs.
    story.setPreserveWhiteSpace(true);
    if (!story.load(storyPath)) {
        block.parseError = SendParseErrorText(storyPath, story.parseError());
        return block;
    }
    const XmlNode root = story.documentElement();
    for (const QString& path : {QStringLiteral("Images/ImageBag/Image"), QStringLiteral("Files/FileBag/File")}) {
        for (XmlNode node : root.selectNodes(path)) {
            if (const auto href = node.attribute(QStringLiteral("href")))
                node.setAttribute(QStringLiteral("href"), MailFileName(*href));
        }
    }
    QTemporaryDir folder;
    // If no temporary folder can be made, or the copy cannot be saved or encoded, the story is
    // left out without a parseError, so nothing is reported.
    if (!folder.isValid()) return block;
    const QString copy = folder.filePath(FileNameOf(storyPath));
    if (!story.save(copy)) return block;
    block.text = UUEncodeFile(copy).value_or(QString());
    return block;
}

QString EncodeMailFiles(const QStringList& paths) {
    QString text;
    for (const QString& path : paths) {
        // Missing paths and folders are skipped, and so is a file that UUEncodeFile cannot encode.
        if (!QFileInfo(path).isFile()) continue;
        if (const auto encoded = UUEncodeFile(path)) text += *encoded;
    }
    return text;
}

}  // namespace qb
