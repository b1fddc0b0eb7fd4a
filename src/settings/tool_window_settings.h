#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qb {

// What the windows other than the main window keep in the preferences file: their geometry,
// splitters, column widths, menu choices and last search terms, read when a window loads and
// written when it unloads or when a choice changes. Readers return what the file says, with the
// reading rules of each key applied; a std::nullopt member means "leave the window as designed".
// Writers store every member they are given (numbers as decimal text, Booleans "1"/"0").

// ---- Window geometry (twips) -----------------------------------------------------------------
struct ToolWindowPlacement {
    int windowState = 0;  // 0 normal, 1 minimised, 2 maximised: a non-zero state replaces the position
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
};
ToolWindowPlacement ReadToolWindowPlacement(const QString& section);
void WriteToolWindowPlacement(const QString& section, const ToolWindowPlacement& placement);

// ---- Last search terms: keys "Contents1" to "Contents10" ---------------------------------------
inline constexpr int kSearchTermSlots = 10;
QStringList ReadSearchTerms(const QString& section);  // the keys present, in key order
// Writes "Contents1" onwards, one key per term (at most ten); keys beyond are left as they are.
void WriteSearchTerms(const QString& section, const QStringList& terms);

// ---- Section SearchReplace: the find and replace window -----------------------------------------
struct SearchReplaceSettings {
    QString search;
    QString replace;
    bool matchCase = false;
    bool wholeWord = false;
};
SearchReplaceSettings ReadSearchReplaceSettings();
void WriteSearchReplaceSettings(const SearchReplaceSettings& settings);

// ---- Section QA: the interview layout, entry 0 the question, entry 1 the answer ---------------
// The lead text is stored with each blank as the character 164 (so that blanks at its ends
// survive the trimming of values); every character 164 reads back as a blank. A flag is judged by
// the first character of its value: bold is off only for a value beginning with "0", the other
// flags on only for a value beginning with "1".
struct QAEntrySettings {
    QString text;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    std::array<bool, 3> inter{};  // inter-title levels 1 to 3 of the lead text
    bool newline = false;
    bool followingBold = false;
    bool followingItalic = false;
    bool followingUnderline = false;
    std::array<bool, 3> followingInter{};
};
struct QASettings {
    std::array<QAEntrySettings, 2> entries;
};
QASettings ReadQASettings();
void WriteQASettings(const QASettings& settings);  // all 28 keys, in the dialog's key order

// ---- Section Identification: the user's identity on this workstation (never written) ----------
struct IdentificationSettings {
    std::optional<QString> author;
    std::optional<QString> email;
    std::optional<QString> group;
    std::optional<QString> initials;
    std::optional<QString> smtpRecipient;
};
IdentificationSettings ReadIdentificationSettings();

// ---- Section Configuration: the remaining remembered choices ----------------------------------
// The story search window's options (its history is ReadSearchTerms("Configuration")).
struct StorySearchSettings {
    std::optional<QString> searchStoriesInto;  // missing: the personal texts folder
    bool includeBackupStories = false;         // "1" only
    std::optional<bool> matchCase;             // present: "1" ticks, anything else clears
    int searchOption = 0;                      // "1", "2", "3" give 1 to 3; anything else 0
    int searchOperator = 0;                    // "1", "2" give 1 or 2; anything else 0
};
StorySearchSettings ReadStorySearchSettings();
void WriteStorySearchSettings(const StorySearchSettings& settings);  // matchCase written when set

// Position of the destination last chosen in the workflow send window's preferred list, or in the
// list of the other destinations.
std::optional<int> ReadLastDestinationIndex(bool preferredList);
void WriteLastDestinationIndex(bool preferredList, int index);

int ReadIndexSortLogs();  // tab of the history list: 0 or 1; any other value 0
void WriteIndexSortLogs(int index);

int ReadIndexCharSet();  // character set of the special-characters window, default 0
void WriteIndexCharSet(int index);

// ---- Section MyStoriesWindow: the story library ---------------------------------------------------
inline constexpr int kStoredColumnCount = 6;  // columns 1 to 6 of a story list
using StoredColumnWidths = std::array<std::optional<int>, kStoredColumnCount>;  // [i] = column i + 1

// Column widths of 0 or less are not applied, so they read as std::nullopt.
struct MyStoriesWindowSettings {
    ToolWindowPlacement placement;
    std::optional<int> sizeBarH;
    std::array<StoredColumnWidths, 2> columnWidths;  // "ColumnWidth0_i" and "ColumnWidth1_i"
};
MyStoriesWindowSettings ReadMyStoriesWindowSettings();
void WriteMyStoriesWindowSettings(const MyStoriesWindowSettings& settings);

// ---- Section SearchStoriesWindow: the story search ------------------------------------------------
struct SearchStoriesWindowSettings {
    ToolWindowPlacement placement;
    std::optional<int> sizeBarV;
    StoredColumnWidths columnWidths;  // "ColumnWidth_i", applied to both result lists
};
SearchStoriesWindowSettings ReadSearchStoriesWindowSettings();
void WriteSearchStoriesWindowSettings(const SearchStoriesWindowSettings& settings);

// ---- Section NewsWindow: shared by the five news windows -----------------------------------------
// The optional columns of the news list, in column order, with their width when no key is stored.
struct NewsColumnKey {
    const char* key;
    int defaultWidth;
};
inline constexpr std::array<NewsColumnKey, 5> kNewsColumnKeys = {{
    {"SlugLine", 1400}, {"Category", 800}, {"Priority", 400}, {"Revision", 400}, {"WordCount", 400}}};

constexpr std::array<int, 5> DefaultNewsColumnWidths() {
    std::array<int, 5> widths{};
    for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = kNewsColumnKeys[i].defaultWidth;
    return widths;
}

struct NewsWindowSettings {
    ToolWindowPlacement placement;
    std::optional<int> sizeBarV;
    std::array<int, 5> columnWidths = DefaultNewsColumnWidths();  // 0: column hidden
    int dateFormat = 0;
    int timeFormat = 0;
    bool copyHeadlines = true;   // off only for "0"
    bool selectOnHover = false;  // "Select" = "1"
    QStringList searchTerms;
};
NewsWindowSettings ReadNewsWindowSettings();
void WriteNewsWindowSettings(const NewsWindowSettings& settings);
// What a news window stores when it unloads: geometry, splitter and search terms. Its columns,
// formats and choices are stored by the commands that change them.
void WriteNewsWindowPlacement(const NewsWindowSettings& settings);
void WriteNewsColumnWidth(int column, int width);  // column 0 to 4 of kNewsColumnKeys

// ---- Section TrackingWindow ------------------------------------------------------------------------
// The menu choices are on only for "1". The message of the message window is kept apart
// (ReadTrackingMessage), since that window writes it while the tracking window is open.
struct TrackingWindowSettings {
    ToolWindowPlacement placement;
    std::optional<int> sizeBarV;  // missing: the right edge of the tracking tree
    bool dispatchByAuthor = false;
    bool dispatchByLastSaveAuthor = false;
    bool classifyByForm = false;
    bool displayEditorial = false;
    bool displayLayout = false;
    bool automaticUpdate = false;
    QStringList searchTerms;
};
TrackingWindowSettings ReadTrackingWindowSettings();
// What the window stores when it unloads: geometry, splitter and search terms.
void WriteTrackingWindowPlacement(const TrackingWindowSettings& settings);
// What a menu choice stores at once: the six choices.
void WriteTrackingWindowChoices(const TrackingWindowSettings& settings);
QString ReadTrackingMessage();
void WriteTrackingMessage(const QString& message);

// ---- Section WordStatistics -------------------------------------------------------------------------
struct WordStatisticsSettings {
    std::optional<int> left;
    std::optional<int> top;
    bool ignoreEmptyWords = false;
};
WordStatisticsSettings ReadWordStatisticsSettings();
void WriteWordStatisticsSettings(const WordStatisticsSettings& settings);

}  // namespace qb
