#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

class XmlDocument;
class XmlNode;
struct FolderWalkFile;
using StoryFolderFile = FolderWalkFile;
struct StoryFolderRow;

// What the story search looks for and how it judges one story file, apart from any window: the
// search text made into words, the history of search texts, the text of a story in the chosen
// fields, and the three ways words match.

// Where to look: the option buttons optSearch(0) to optSearch(3).
enum class SearchScope { AllFields = 0, Metadata = 1, StoryText = 2, ImageFields = 3 };

// How the words combine: the option buttons optOperator(0) to optOperator(2).
enum class SearchOperator { ExactExpression = 0, AllWords = 1, AnyWord = 2 };

inline constexpr int kSearchHistoryLimit = 10;

// One search, fixed when Search is clicked.
struct StorySearchQuery {
    // The trimmed search text split at every blank, every piece kept (two blanks in a row give an
    // empty word); upper-cased when case does not matter; in normalisation form C, as the stories'
    // text is compared. One empty word for an empty text.
    QStringList words;
    SearchScope scope = SearchScope::AllFields;
    SearchOperator op = SearchOperator::ExactExpression;
    bool matchCase = true;

    // An empty search text: every story that parses is a result.
    bool SelectsAll() const { return words.isEmpty() || words.first().isEmpty(); }
};

StorySearchQuery MakeStorySearchQuery(const QString& boxText, SearchScope scope, SearchOperator op, bool matchCase);

// The history after a search for `boxText` (newest first): the trimmed text goes to the top, once;
// an earlier equal entry moves up rather than being added again; the list keeps at most ten
// entries, the oldest dropped. An empty (or all-blank) text leaves the history as it is.
QStringList SearchHistoryAfter(QStringList history, const QString& boxText);

// The text of a story in the chosen fields, before any case folding. `root` is the story file's
// document element. The creation and last-save dates and times and the last author are never
// part of it. Metadata and Body each end with CR LF; each image contributes its caption, credit
// and IPTC keywords (each followed by CR LF when present) and then the whole text of its bag.
QString StorySearchText(const XmlNode& root, SearchScope scope);

// Whether a story's text (already upper-cased when case does not matter) holds what the query
// asks: the expression (words joined by one blank), every word, or any word. Words match inside
// longer words. Empty words are no words: "red  car" with "and" or "or" is "red" and "car".
bool StoryTextMatches(const QString& text, const StorySearchQuery& query);

// StorySearchText, composed (NFC) and folded as the query says, then StoryTextMatches; true for every story when the
// query selects all.
bool StoryMatches(const XmlNode& root, const StorySearchQuery& query);

// The row of a found story, for the folder walk: stories (".xml") and previous versions (".bml")
// that parse and match. Every other file, and a story that does not parse, gives no row and no
// message. The row holds the summary of the story, its character total and image count always.
std::optional<StoryFolderRow> ReadSearchRow(const StoryFolderFile& file, XmlDocument& document,
                                            const StorySearchQuery& query);

}  // namespace qb
