/*
 * Reads one tracked copy into a TrackedStoryDetails value for the details panel, and paints its
 * body into a rich text box with the search hits in bold. ReadTrackedStoryDetails first sets a
 * heading with zero totals, so an unread file still has one. It then resolves the bare file name
 * under the folder and parses the copy. From the parse it fills the creation and last-save lines,
 * the history, the body text and its totals, then the bold ranges and the final heading.
 * CanSendMessageTo decides the send entry, and ShowTextWithBoldRanges takes the text and ranges
 * the read produced.
 */
#include "tracking/tracked_story_details.h"

#include <QTextCharFormat>
#include <QTextDocument>

#include <cmath>

#include "core/config_reading.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "library/story_summary.h"
#include "platform/colors/system_colors.h"
#include "platform/files/paths.h"
#include "platform/richtext/box_positions.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_document.h"
#include "texts/interface_texts.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

const QString kDash = QStringLiteral(" - ");
const QString kSlash = QStringLiteral(" / ");

// The file name, then each label with "=" and its count as CStr writes it, all joined by " / ".
// With counts 0 and 0 this is the heading of a copy that could not be read.
QString Heading(const QString& fileName, qint64 chars, qint64 words) {
    return fileName + kSlash + gTxtTotalChars + QLatin1Char('=') + CStr(chars) + kSlash + gTxtNewsAllWordCount +
           QLatin1Char('=') + CStr(words);
}

// "date - name": the date when the element is there, then the name after " - " when `nameWanted`.
QString DetailLine(const XmlNode& date, const XmlNode& name, bool nameWanted) {
    // A missing date element gives an empty start, so a wanted name then makes the line begin with
    // " - ": no CreationDate and Author "X" give " - X".
    QString line = date.isNull() ? QString() : date.text();
    if (nameWanted)
        line += kDash + name.text();
    return line;
}

}  // namespace

QList<TextRange> SearchHitRanges(const QString& text, const QString& searchText, bool matchCase) {
    QList<TextRange> ranges;
    // An empty search text yields no ranges at all, so nothing is marked.
    if (searchText.isEmpty())
        return ranges;
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int length = static_cast<int>(searchText.size());
    for (qsizetype found = text.indexOf(searchText, 0, sensitivity); found >= 0;
         found = text.indexOf(searchText, found + 1, sensitivity)) {
        const int start = static_cast<int>(found);
        // A hit that starts inside or right at the end of the last run extends that run. For
        // "aaaa" and "aa" the hits at 0, 1 and 2 become {0,2}, then {0,3}, then {0,4}. For "abab"
        // and "ab" the touching hits at 0 and 2 also give {0,4}.
        if (!ranges.isEmpty() && start <= ranges.last().start + ranges.last().length)
            ranges.last().length = start + length - ranges.last().start;
        else
            ranges.append({start, length});
    }
    return ranges;
}

bool CanSendMessageTo(const QString& lastSaver) {
    // The plain-name check comes before any path is built, so "..", separators and an empty name
    // never reach the folder lookup.
    if (!gTrackingMessageEnabled || !IsPlainName(lastSaver))
        return false;
    // The folder must be one of the root's own, not a link that leads out of it: the message
    // window writes there.
    return ExistingWorkflowFolderOf(lastSaver) && SafeChildPath(NativePath(gWorkflowDirectory), lastSaver);
}

TrackedStoryDetails ReadTrackedStoryDetails(const QString& folder, const QString& fileName,
                                            const QString& searchText, bool matchCase) {
    TrackedStoryDetails details;
    details.heading = Heading(fileName, 0, 0);
    // An empty folder or a name that is not plain returns at once with parsed still false.
    if (folder.isEmpty() || !IsPlainName(fileName))
        return details;
    // A name whose joined path leaves the folder gives no path, and then nothing is loaded.
    const std::optional<QString> path = SafeChildPath(NativePath(folder), fileName);
    XmlDocument document;
    document.setPreserveWhiteSpace(true);
    if (!path || !document.load(*path))
        return details;
    details.parsed = true;

    const XmlNode root = document.documentElement();
    const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    const XmlNode author = ChildElement(metadata, QStringLiteral("Author"));
    // The author is appended whenever the Author element exists, even when it is empty, so an
    // empty Author still gives "date - ".
    details.creationLine = DetailLine(ChildElement(metadata, QStringLiteral("CreationDate")), author, !author.isNull());
    const XmlNode lastSaver = ChildElement(metadata, QStringLiteral("LastSaveAuthor"));
    details.lastSaver = lastSaver.text();
    // Unlike the creation line, the last saver is appended only when its text is not empty.
    details.lastSaveLine = DetailLine(ChildElement(metadata, QStringLiteral("LastSaveDate")), lastSaver,
                                      !details.lastSaver.isEmpty());
    details.sendEntryVisible = !details.lastSaver.isEmpty() && CanSendMessageTo(details.lastSaver);

    // The history first: reading the body takes the notes out of the document.
    for (const XmlNode& log : root.selectNodes(QStringLiteral("Logs/Log")))
        details.history.append({log.getAttribute(QStringLiteral("Type")), log.text()});

    const XmlNode body = ChildElement(root, QStringLiteral("Body"));
    if (!body.isNull()) {
        const StoryBodyText text = ReadStoryBodyText(body);
        details.bodyText = text.text;
        // The totals are rounded to the nearest whole number, with halves going away from zero:
        // 2.5 becomes 3.
        details.charTotal = std::llround(text.charTotal);
        details.wordTotal = std::llround(text.wordTotal);
    }
    // This runs even without a Body element: the empty body text then gives no ranges.
    details.boldRanges = SearchHitRanges(details.bodyText, searchText, matchCase);
    // The heading is rebuilt with the final totals, which stay 0 when the copy has no Body.
    details.heading = Heading(fileName, details.charTotal, details.wordTotal);
    return details;
}

// The text is set first. Inside RewriteFormatting the whole document is then merged to normal
// weight in the text colour, so no earlier bold remains, and only after that is each range merged
// to bold.
void ShowTextWithBoldRanges(RichTextBox& box, const QString& text, const QList<TextRange>& boldRanges) {
    box.SetText(text);
    const QColor colour = ColorFromValue(gColorText);
    box.RewriteFormatting([&](QTextDocument& target) {
        QTextCharFormat plain;
        plain.setForeground(colour);
        plain.setFontWeight(QFont::Normal);
        QTextCursor all(&target);
        all.select(QTextCursor::Document);
        all.mergeCharFormat(plain);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        BlockMemo memo;
        for (const TextRange& range : boldRanges) {
            // RangesOf maps the text-box positions, where a line break counts two, to a document
            // range. The one memo is passed to every range's lookup.
            const DocumentRange hit = RangesOf(target, range.start, range.start + range.length, &memo).text;
            CursorOver(target, hit).mergeCharFormat(bold);
        }
    });
}

}  // namespace qb
