/*
 * Shows a found story in the search preview box and marks the searched words in it.
 * FillSearchPreview builds metadata lines, body parts and image lines as three texts with CR LF
 * breaks, sets them as the box's text and colours each by its box positions. Metadata and images
 * must be read before ReadStoryBodyText strips notes and attributes from the document.
 * HighlightSearchHits works on whatever the box then holds, and SearchPreviewCountsCaption formats
 * the totals FillSearchPreview returns.
 */
#include "library/story_search_preview.h"

#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <vector>

#include "core/config_reading.h"
#include "core/globals.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/box_positions.h"
#include "platform/richtext/composed_find.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_document.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QColor kMetadataGrey(128, 128, 128);
const QColor kImageGreen(0, 128, 0);
const QColor kHitBlue(0, 0, 255);

const std::array<QString, 5> kUnshownMetadata = {
    QStringLiteral("CreationDate"), QStringLiteral("CreationTime"), QStringLiteral("LastSaveDate"),
    QStringLiteral("LastSaveTime"), QStringLiteral("LastSaveAuthor")};

bool IsUnshown(const XmlNode& element) {
    return std::find(kUnshownMetadata.begin(), kUnshownMetadata.end(), element.nodeName()) != kUnshownMetadata.end();
}

// Only element children with a Name attribute give a line: <Form Name="Type">Brief</Form> gives
// "Type:Brief" and CR LF.
QString MetadataLines(const XmlNode& metadata) {
    QString lines;
    for (XmlNode child = metadata.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() != XmlNodeType::Element || IsUnshown(child))
            continue;
        const std::optional<QString> caption = child.attribute(QStringLiteral("Name"));
        if (caption)
            lines += *caption + QLatin1Char(':') + child.text() + kCrLf;
    }
    return lines;
}

// For each bag: the first Image's href, then each non-empty caption, credit and keywords, then the
// whole bag text, which repeats them; every line is closed by CR LF.
QString ImageLines(const XmlNode& root) {
    QString lines;
    for (const XmlNode& bag : root.selectNodes(QStringLiteral("Images/ImageBag"))) {
        const std::optional<QString> href = ChildElement(bag, QStringLiteral("Image")).attribute(QStringLiteral("href"));
        if (href)
            lines += *href + kCrLf;
        for (const char* field : {"Caption", "Credit", "IPTCKeywords"}) {
            const QString text = ChildText(bag, QLatin1String(field));
            if (!text.isEmpty())
                lines += text + kCrLf;
        }
        const QString whole = bag.text();
        if (!whole.isEmpty())
            lines += whole + kCrLf;
    }
    return lines;
}

// Line breaks as the box counts them, CR LF, whatever the file held: the colour ranges are
// measured on this text.
QString WithBoxBreaks(QString text) {
    // The order matters: "a\rb\nc\r\nd" becomes "a\nb\nc\nd" after two steps and then
    // "a\r\nb\r\nc\r\nd"; turning lone CR into LF first would make each CR LF two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

QTextCharFormat Coloured(const QColor& color) {
    // Only the foreground is set, so merging keeps the font and other properties already there.
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

// Box positions [from, to) as a range of the document.
DocumentRange Range(const QTextDocument& document, int from, int to, BlockMemo& memo) {
    return RangesOf(document, from, to, &memo).text;
}

}  // namespace

StoryBodyText FillSearchPreview(RichTextBox& box, XmlDocument& document) {
    const XmlNode root = document.documentElement();
    const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    const QString metadataText = metadata.isNull() ? QString() : WithBoxBreaks(MetadataLines(metadata));
    // The images are read before the body gives up its notes.
    const QString imagesText = WithBoxBreaks(ImageLines(root));
    const XmlNode body = ChildElement(root, QStringLiteral("Body"));
    StoryBodyText bodyText = body.isNull() ? StoryBodyText{} : ReadStoryBodyText(body);
    bodyText.text = WithBoxBreaks(bodyText.text);

    box.SetText(metadataText + bodyText.text + imagesText);
    // Offsets count UTF-16 units of the CR LF text just set: 10 characters of metadata and 50 of
    // body put the body at [10, 60) and the images from 60.
    const int bodyStart = static_cast<int>(metadataText.size());
    const int imagesStart = bodyStart + static_cast<int>(bodyText.text.size());
    const int end = imagesStart + static_cast<int>(imagesText.size());
    const QColor textColour = ColorFromValue(gColorText);
    box.RewriteFormatting([&](QTextDocument& target) {
        // One memo serves the three ranges, taken in rising order.
        BlockMemo memo;
        CursorOver(target, Range(target, 0, bodyStart, memo)).mergeCharFormat(Coloured(kMetadataGrey));
        CursorOver(target, Range(target, bodyStart, imagesStart, memo)).mergeCharFormat(Coloured(textColour));
        CursorOver(target, Range(target, imagesStart, end, memo)).mergeCharFormat(Coloured(kImageGreen));
    });
    return bodyText;
}

int HighlightSearchHits(RichTextBox& box, const QString& searchText, SearchOperator op, bool matchCase) {
    // An empty text leaves the formatting untouched.
    if (searchText.isEmpty())
        return 0;
    // Split at single spaces, so two spaces in a row give an empty piece, skipped below.
    const QStringList texts = op == SearchOperator::ExactExpression ? QStringList{searchText}
                                                                     : searchText.split(QLatin1Char(' '));
    // No flag means case is ignored.
    const int options = matchCase ? RichTextBox::kFindMatchCase : 0;
    std::vector<std::pair<int, int>> hits;  // box start, length
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        for (const TextMatch& match : FindAllComposed(box, text, options))
            hits.emplace_back(match.start, match.length);
    }
    if (hits.empty())
        return 0;
    // Sorted by start, then length, so hits are marked from the box's start onward; a word typed
    // twice, as in "a a", has its hits gathered and counted twice.
    std::sort(hits.begin(), hits.end());
    box.RewriteFormatting([&hits](QTextDocument& target) {
        QTextCharFormat hit;
        hit.setForeground(kHitBlue);
        hit.setFontWeight(QFont::Bold);
        BlockMemo memo;
        for (const auto& [start, length] : hits)
            CursorOver(target, Range(target, start, start + length, memo)).mergeCharFormat(hit);
    });
    return static_cast<int>(hits.size());
}

QString SearchPreviewCountsCaption(const StoryBodyText& body) {
    // One line with " / " between the totals, where StoryCountsCaption puts them on two lines.
    return gTxtTotalChars + QLatin1Char('=') + CStr(body.charTotal) + QStringLiteral(" / ") + gTxtNewsAllWordCount +
           QLatin1Char('=') + CStr(body.wordTotal);
}

}  // namespace qb
