/*
 * Helpers for the workflow window's send folder: naming and sweeping the "*.nc" markers of stories
 * staged without checks, building the send-list caption, previewing a staged story's body text and
 * listing the set transmission limits. Each reads the folder or the configuration afresh and keeps
 * no state.
 */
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


// The extension is replaced, not appended: "a.b.xml" gives "a.b.nc" (everything up to the last dot
// kept), while "story", with no dot, gives "story.nc".
QString NoControlMarkerName(const QString& storyName) {
    const qsizetype dot = storyName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return storyName + QStringLiteral(".nc");
    return storyName.left(dot + 1) + QStringLiteral("nc");
}

void RemoveStaleNoControlMarkers(const QString& sendFolder) {
    // Any staged story still there may own the markers, so nothing is deleted; only a folder
    // without stories has its markers swept.
    if (FirstFile(sendFolder, kStagedStoryPattern))
        return;
    for (const QString& marker : ListFiles(sendFolder, kNoControlMarkerPattern))
        QFile::remove(JoinPath(sendFolder, marker));
}

bool HasNoControlMarker(const QString& sendFolder) {
    return FirstFile(sendFolder, kNoControlMarkerPattern).has_value();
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
    // A file that fails to load yields std::nullopt, while one that loads without a Body element
    // yields an empty string, so callers can tell the two apart.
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
    // Zero stands for an unset limit and leaves its line out, so with every limit zero the result
    // is empty.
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
