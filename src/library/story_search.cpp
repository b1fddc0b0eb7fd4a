/*
 * Turns the search box's text into a fixed query and judges one story file against it. For each
 * file ReadSearchRow filters by extension, loads the caller's document and asks StoryMatches.
 * StoryMatches gathers the chosen fields with StorySearchText, composes them and applies one of
 * three operators through Matches; only a match has its summary read. SearchHistoryAfter works on
 * the box's history alone.
 */
#include "library/story_search.h"

#include <algorithm>
#include <array>

#include "core/config_reading.h"
#include "core/shared_helpers.h"
#include "library/story_folder_walk.h"
#include "library/story_summary.h"
#include "platform/text/unicode_forms.h"
#include "platform/xml/xml_document.h"

namespace qb {

namespace {

// Put after each gathered field, so the last word of one field and the first of the next never run
// together into one longer word a search could find.
const QString kCrLf = QStringLiteral("\r\n");
// Words are split at this character and joined back with it, so an exact expression is the trimmed
// text again, runs of blanks included.
constexpr QChar kBlank = u' ';

// When and by whom the story was created and last saved: a search never finds a story by them.
const std::array<QString, 5> kUnsearchedMetadata = {
    QStringLiteral("CreationDate"), QStringLiteral("CreationTime"), QStringLiteral("LastSaveDate"),
    QStringLiteral("LastSaveTime"), QStringLiteral("LastSaveAuthor")};

bool IsUnsearchedMetadata(const XmlNode& node) {
    return std::any_of(kUnsearchedMetadata.begin(), kUnsearchedMetadata.end(),
                       [&](const QString& name) { return node.isElementNamed(name); });
}

// The text of Metadata as it reads once the creation and last-save elements are gone, added to
// `text`; the document itself is left whole for the row that follows.
void AppendMetadataText(const XmlNode& metadata, QString& text) {
    // Only direct children are read; their texts follow one another with nothing between them, and
    // text lying directly under Metadata counts as well.
    for (XmlNode child = metadata.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const XmlNodeType type = child.nodeType();
        if (type == XmlNodeType::Comment || type == XmlNodeType::ProcessingInstruction || IsUnsearchedMetadata(child))
            continue;
        text += child.text();
    }
}

// Caption, credit and keywords come first, each closed by CR LF, then the bag's whole text repeats
// them; matching only asks whether the text contains a word, so the repeat changes no result.
void AppendImageFields(const XmlNode& bag, QString& text) {
    for (const QString& name : {QStringLiteral("Caption"), QStringLiteral("Credit"), QStringLiteral("IPTCKeywords")}) {
        const XmlNode field = ChildElement(bag, name);
        if (!field.isNull()) {
            text += field.text();
            text += kCrLf;
        }
    }
    text += bag.text();
}

bool Wants(SearchScope chosen, SearchScope part) {
    return chosen == SearchScope::AllFields || chosen == part;
}

// An empty word always passes: for "red  car" the words red, "" and car need only red and car.
bool AllWordsIn(const QString& text, const QStringList& words, Qt::CaseSensitivity cs) {
    return std::all_of(words.begin(), words.end(),
                       [&](const QString& word) { return word.isEmpty() || text.contains(word, cs); });
}

// An empty word never counts, so a query of empty words alone finds nothing here.
bool AnyWordIn(const QString& text, const QStringList& words, Qt::CaseSensitivity cs) {
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return !word.isEmpty() && text.contains(word, cs); });
}

bool Matches(const QString& text, const StorySearchQuery& query, Qt::CaseSensitivity cs) {
    switch (query.op) {
    case SearchOperator::ExactExpression:
        // Joining with one blank restores what was split: ["red", "", "car"] gives "red  car", two
        // blanks, as typed.
        return text.contains(query.words.join(kBlank), cs);
    case SearchOperator::AllWords:
        return AllWordsIn(text, query.words, cs);
    case SearchOperator::AnyWord:
        return AnyWordIn(text, query.words, cs);
    }
    return false;
}

}  // namespace

// Example: " Red car " with case ignored becomes "RED CAR", then the words RED and CAR; an
// all-blank text gives the single empty word that SelectsAll looks for.
StorySearchQuery MakeStorySearchQuery(const QString& boxText, SearchScope scope, SearchOperator op, bool matchCase) {
    StorySearchQuery query;
    query.scope = scope;
    query.op = op;
    query.matchCase = matchCase;
    const QString text = TrimBlanks(boxText);
    if (text.isEmpty()) {
        query.words = QStringList{QString()};
        return query;
    }
    query.words = ToNfc(matchCase ? text : text.toUpper()).split(kBlank, Qt::KeepEmptyParts);
    return query;
}

// The history comes in by value and goes back changed: ["b", "a"] with " a " gives ["a", "b"], the
// old "a" removed and the trimmed one put first.
QStringList SearchHistoryAfter(QStringList history, const QString& boxText) {
    const QString text = TrimBlanks(boxText);
    if (text.isEmpty())
        return history;
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > kSearchHistoryLimit)
        history.removeLast();
    return history;
}

// Fields are gathered as Metadata, then Body, then images; a scope other than AllFields takes only
// its own part, and a missing element adds nothing, not even CR LF.
QString StorySearchText(const XmlNode& root, SearchScope scope) {
    QString text;
    if (Wants(scope, SearchScope::Metadata)) {
        const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
        if (!metadata.isNull()) {
            AppendMetadataText(metadata, text);
            text += kCrLf;
        }
    }
    if (Wants(scope, SearchScope::StoryText)) {
        const XmlNode body = ChildElement(root, QStringLiteral("Body"));
        if (!body.isNull()) {
            text += body.text();
            text += kCrLf;
        }
    }
    if (Wants(scope, SearchScope::ImageFields)) {
        for (XmlNode group = root.firstChild(); !group.isNull(); group = group.nextSibling()) {
            if (!group.isElementNamed(u"Images"))
                continue;
            for (XmlNode bag = group.firstChild(); !bag.isNull(); bag = bag.nextSibling())
                if (bag.isElementNamed(u"ImageBag"))
                    AppendImageFields(bag, text);
        }
    }
    return text;
}

bool StoryTextMatches(const QString& text, const StorySearchQuery& query) {
    return Matches(text, query, Qt::CaseSensitive);
}

bool StoryMatches(const XmlNode& root, const StorySearchQuery& query) {
    if (query.SelectsAll())
        return true;
    // The words are upper-cased already when case does not matter: comparing without case spares
    // an upper-cased copy of every story.
    // Stories keep what other systems wrote, accents as combining characters among it: the text
    // is compared composed, as the words are.
    return Matches(ToNfc(StorySearchText(root, query.scope)), query,
                   query.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

std::optional<StoryFolderRow> ReadSearchRow(const StoryFolderFile& file, XmlDocument& document,
                                            const StorySearchQuery& query) {
    StoryFolderRow row;
    row.file = file;
    SetStoryFileColumns(file.relative, row.summary);
    const QString& extension = row.summary[kSummaryExtension];
    if (extension != u"xml" && extension != u"bml")
        return std::nullopt;
    // The match is tested before the summary is read, so a file that does not match costs no
    // summary.
    if (!document.load(file.path) || !StoryMatches(document.documentElement(), query))
        return std::nullopt;
    ReadStorySummary(document, row.summary);
    // A found story always shows its character total and its image count.
    if (row.summary[kSummaryCharTotal].isEmpty())
        row.summary[kSummaryCharTotal] = QStringLiteral("00000");
    // Empty only when the story has no Metadata, since ReadStorySummary sets the count after that
    // check.
    if (row.summary[kSummaryImageCount].isEmpty())
        row.summary[kSummaryImageCount] = QString::number(StoryImageCount(document.documentElement()));
    return row;
}

}  // namespace qb
