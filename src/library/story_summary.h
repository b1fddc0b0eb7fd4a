#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

#include "platform/xml/xml_document.h"

namespace qb {

// What the library and the story search show of one story file: the eight texts of its list row,
// the plain text of its parts for the preview, and the message for a file that does not parse.
// Nothing here writes a story file, shows a window or touches a program-wide variable other
// than reading gColdStoryName and the message texts, so the folder walk may call the readers off
// the user-interface thread.

// The columns of a story row, in list order. The sort date is the hidden key of the shown date:
// the lists sort texts, so dates sort as "yyyymmdd" and character totals by their padding.
enum StorySummaryColumn {
    kSummaryName = 0,      // path relative to the listed folder, without the extension
    kSummaryExtension,     // lower case, "" without a "."
    kSummaryPublication,   // Publication/Classification/sections, "/" between them
    kSummaryShownDate,     // PublicationDate as stored, the cold-story caption for "0"
    kSummaryStoryType,     // Form
    kSummaryImageCount,    // Images/ImageBag/Image, plain decimal
    kSummaryCharTotal,     // sum of the parts' CharCount, "00000"
    kSummarySortDate,      // PublicationDate as "yyyymmdd"; "" for a cold story or a text that is no date
    kSummaryColumnCount
};

struct StorySummary {
    std::array<QString, kSummaryColumnCount> columns;

    QString& operator[](int column) { return columns[static_cast<std::size_t>(column)]; }
    const QString& operator[](int column) const { return columns[static_cast<std::size_t>(column)]; }
    friend bool operator==(const StorySummary&, const StorySummary&) = default;
};

// The name and extension columns from a file's path relative to its listed folder ("2006/Match.XML"
// gives "2006/Match" and "xml"). The extension is what follows the last "." of the file's own
// name; a name without one keeps its whole text and has no extension.
void SetStoryFileColumns(const QString& relativePath, StorySummary& row);

// Fills the publication, dates, type, image count and character total of a parsed story. A column
// whose element is missing is left as it was (empty in a new row); without Body there is no
// character total, without Metadata none of the other four.
void ReadStorySummary(const XmlDocument& document, StorySummary& row);

// A publication date read with the system's short date format; std::nullopt for a text that is
// no date. Each thread keeps the dates it has read, so that a folder of stories sharing a few
// dates reads each once.
std::optional<QDate> PublicationSortDate(const QString& text);

// The number of Images/ImageBag/Image elements under a story's root element, counted as that
// XPath counts them (elements in no namespace), without building an XPath evaluation.
int StoryImageCount(const XmlNode& root);

// The preview of a story's Body: each part present as one line of plain text (paragraph marks
// become line breaks, the story's markup and notes anchored in the text are left out, character
// references decoded) and the totals of the parts' stored CharCount and WordCount.
struct StoryBodyText {
    QString text;
    double charTotal = 0;
    double wordTotal = 0;
};
// Removes the notes and the attributes of the part elements from the document it reads: the
// caller reads anything else it needs first, or parses the file again.
StoryBodyText ReadStoryBodyText(const XmlNode& body);

// gTxtTotalChars "=" characters, then gTxtNewsAllWordCount "=" words on a second line: the
// preview's totals as the library shows them.
QString StoryCountsCaption(const StoryBodyText& body);

// The message for a story file that does not parse, with the parser's line, position, faulty line
// and reason; `file` as the caller names the file.
QString StoryParseErrorText(const QString& file, const XmlParseError& error);
// Shows it in a critical box, then beeps. Only on the user-interface thread.
void ShowStoryParseError(const QString& file, const XmlParseError& error);

}  // namespace qb
