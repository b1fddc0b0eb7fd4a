#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "news/news_copy_log.h"
#include "news/news_item.h"
#include "platform/files/folder_walk.h"

namespace qb {

// What a listing of a news folder keeps of each file: the category filter, the text search, the
// search history and the row a listed item gives.

// The codes of a category entry: one code, or two joined by "/" (the rest after the first "/"
// is the second code, whole).
struct NewsCategoryCodes {
    QString code1;
    QString code2;
};
NewsCategoryCodes SplitCategoryCodes(const QString& entry);
// Every item passes when both codes are empty; else its category must equal one of them.
bool PassesCategory(const QString& category, const NewsCategoryCodes& codes);

// The search of a listing: the box's text trimmed, upper-cased when case does not matter, in
// normalisation form C.
struct NewsSearch {
    QString text;
    bool matchCase = false;
};
NewsSearch MakeNewsSearch(const QString& boxText, bool matchCase);
// The text is in the body, the headline (both upper-cased unless case matters) or the file
// name (both sides upper-cased, also with case mattering), all compared in normalisation form C.
// An empty text matches everything.
bool MatchesNewsSearch(const NewsSearch& search, const QString& headline, const QString& body, const QString& fileName);

// The history after a search for `text` (trimmed, not empty): the text first, once; at most
// kNewsSearchHistory entries, the oldest dropped.
inline constexpr int kNewsSearchHistory = 10;
QStringList UpdateNewsSearchHistory(QStringList history, const QString& text);

// The word count as the list shows it: at least four digits, zero-padded; text that is not a
// number unchanged; "" stays "".
QString NewsWordCountText(const QString& wordCount);

// Regular files whose name ends in ".xml", in any letter case.
bool IsNewsFileName(const QString& name);

// One file of a listing: a listed item, or a file that could not be read or is no NewsML 1 item.
struct NewsRow {
    QString name;  // the file name, without folder
    NewsItem item;
    NewsCopyState copied = NewsCopyState::None;
    std::optional<XmlParseError> parseError;
    std::optional<QString> otherRoot;  // the root element of a file that is no NewsML 1 item

    bool Unlisted() const { return parseError.has_value() || otherRoot.has_value(); }
};

struct NewsListingCriteria {
    NewsCategoryCodes codes;
    NewsSearch search;
};

// Reads one file of the folder: the row of an item that passes the filter and the search,
// a row with the parse error for a file that cannot be read, a row with its root element for a
// file that is no NewsML 1 item, nothing for an item left out. The search looks in the text the
// item pane shows.
std::optional<NewsRow> ReadNewsRow(const FolderWalkFile& file, XmlDocument& document, const NewsListingCriteria& criteria);

}  // namespace qb
