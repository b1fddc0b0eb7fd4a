#include "workflow/send_list.h"

#include <QFile>

#include "core/config_reading.h"
#include "core/config_transmission.h"
#include "library/story_summary.h"
#include "platform/files/paths.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_document.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

// The cleaned href of every `item` of every `bag` under `group` (Images/ImageBag/Image), in
// document order; a missing href gives "".
QStringList References(const XmlNode& root, const QString& group, const QString& bag, const QString& item) {
    QStringList references;
    const XmlNode groupElement = ChildElement(root, group);
    if (groupElement.isNull())
        return references;
    for (const XmlNode& bagElement : ChildElements(groupElement, bag)) {
        for (const XmlNode& element : ChildElements(bagElement, item))
            references << CleanReference(element.getAttribute(QStringLiteral("href")));
    }
    return references;
}

}  // namespace

void RemoveStaleNoControlMarkers(const QString& sendFolder) {
    if (FirstFile(sendFolder, kStagedStoryPattern))
        return;
    for (const QString& marker : ListFiles(sendFolder, kNoControlMarkerPattern))
        QFile::remove(JoinPath(sendFolder, marker));
}

bool HasNoControlMarker(const QString& sendFolder) {
    return FirstFile(sendFolder, kNoControlMarkerPattern).has_value();
}

int WorkflowSendList::photoCount() const {
    int count = 0;
    for (const StagedStoryEntry& story : stories)
        count += static_cast<int>(story.photos.size());
    return count;
}

int WorkflowSendList::fileCount() const {
    int count = 0;
    for (const StagedStoryEntry& story : stories)
        count += static_cast<int>(story.files.size());
    return count;
}

WorkflowSendList ReadWorkflowSendList(const QString& sendFolder) {
    WorkflowSendList contents;
    for (const QString& name : ListFiles(sendFolder, kStagedStoryPattern)) {
        XmlDocument document;
        if (!document.load(JoinPath(sendFolder, name))) {
            contents.errors << SendListParseError(QStringLiteral("Parsing error: "), sendFolder + name,
                                                  document.parseError());
            continue;
        }
        const XmlNode root = document.documentElement();
        contents.stories << StagedStoryEntry{
            name, References(root, QStringLiteral("Images"), QStringLiteral("ImageBag"), QStringLiteral("Image")),
            References(root, QStringLiteral("Files"), QStringLiteral("FileBag"), QStringLiteral("File"))};
    }
    return contents;
}

QString SendListParseError(const QString& prefix, const QString& path, const XmlParseError& error) {
    return prefix + path + QStringLiteral(", line:") + QString::number(error.line) + QStringLiteral(", pos:") +
           QString::number(error.linepos) + QLatin1Char(' ') + Trim(error.srcText) + QLatin1Char(' ') +
           error.reason;
}

QString SendListCaption(int stories, int photos, int files) {
    QString caption = gMsgStoriesLabel + QLatin1Char(':') + QString::number(stories) + QStringLiteral(" / ") +
                      gMsgImagesLabel + QLatin1Char(':') + QString::number(photos);
    if (gOtherFilesVisible)
        caption += QStringLiteral(" / ") + gTxtOtherFiles + QLatin1Char(':') + QString::number(files);
    return caption;
}

std::optional<QString> StagedStoryPreview(const QString& path, XmlParseError* error) {
    XmlDocument document;
    if (!document.load(path)) {
        if (error)
            *error = document.parseError();
        return std::nullopt;
    }
    const XmlNode body = ChildElement(document.documentElement(), QStringLiteral("Body"));
    if (body.isNull())
        return QString();
    return ReadStoryBodyText(body).text;
}

QString TransmissionLimitsText() {
    QStringList lines;
    if (gMaxStories != 0)
        lines << gMsgMaxStories + QLatin1Char('=') + QString::number(gMaxStories);
    if (gMaxImages != 0)
        lines << gMsgMaxImages + QLatin1Char('=') + QString::number(gMaxImages);
    if (gMinSizeImage != 0)
        lines << gMsgImageSizeMinLabel + QLatin1Char('=') + QString::number(gMinSizeImage) + QStringLiteral(" KB");
    if (gMaxSizeImage != 0)
        lines << gMsgImageSizeMaxLabel + QLatin1Char('=') + QString::number(gMaxSizeImage) + QStringLiteral(" KB");
    return Trim(lines.join(QStringLiteral("\r\n")));
}

}  // namespace qb
