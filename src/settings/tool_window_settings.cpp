/*
 * Reads and writes the sections of the preferences file kept by secondary windows and dialogs,
 * each struct mapped to its keys through the ini_access helpers. Readers turn absent keys into
 * std::nullopt or a default. Writers skip unset optionals, so the file keeps what it held for
 * those keys. Most functions hold an IniBatch on gIniPath for their whole run. The QA readers and
 * writer share VisitQAKeys, so key order and defaults agree, and the tracking options share one
 * table of key and member pairs.
 */
#include "settings/tool_window_settings.h"

#include "core/globals.h"
#include "platform/ini/ini_file.h"
#include "settings/ini_access.h"

namespace qb {

namespace {

// Builds numbered key names, e.g. prefix "Contents" and 3 give "Contents3".
QString Numbered(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

// An unset value writes nothing, so the key keeps whatever the file already holds rather than
// being deleted.
void WriteIfSet(const QString& section, const QString& key, const std::optional<int>& value) {
    if (value) {
        WriteIniNumber(section, key, *value);
    }
}

// A stored column width counts only when it is greater than 0.
std::optional<int> ReadColumnWidth(const QString& section, const QString& key) {
    // A stored 0 or negative width comes back as std::nullopt, the same as a missing key.
    const std::optional<int> width = ReadIniNumberIfPresent(section, key);
    return width && *width > 0 ? width : std::nullopt;
}

// Keys are numbered from 1 while slots count from 0: "ColumnWidth_1" fills widths[0].
StoredColumnWidths ReadColumnWidths(const QString& section, const char* prefix) {
    StoredColumnWidths widths;
    for (int i = 0; i < kStoredColumnCount; ++i) {
        widths[i] = ReadColumnWidth(section, Numbered(prefix, i + 1));
    }
    return widths;
}

// Unset slots are skipped through WriteIfSet, leaving their keys as the file holds them.
void WriteColumnWidths(const QString& section, const char* prefix, const StoredColumnWidths& widths) {
    for (int i = 0; i < kStoredColumnCount; ++i) {
        WriteIfSet(section, Numbered(prefix, i + 1), widths[i]);
    }
}

// The index of an option button group: the stored digit when it names one of the other buttons,
// else the first button.
int ReadOptionIndex(const QString& section, const QString& key, int lastIndex) {
    // The text is compared exactly with each digit, e.g. with lastIndex 3, "2" gives 2, while "4",
    // "02", " 2" or a missing key give 0.
    const QString value = ReadIniText(section, key);
    for (int index = 1; index <= lastIndex; ++index) {
        if (value == QString::number(index)) {
            return index;
        }
    }
    return 0;
}

// The two lists keep separate keys, so the index saved for one never selects an entry in the
// other.
QString LastDestinationKey(bool preferredList) {
    return preferredList ? u"IndexLastDestination"_qs : u"IndexLastDestinationNotPreferred"_qs;
}

// The menu choices of the tracking view.
struct TrackingChoice {
    // The key name and a pointer to the matching bool of TrackingWindowSettings, read and written
    // through `settings.*member`.
    const char* key;
    bool TrackingWindowSettings::*member;
};

// One table drives both ReadTrackingWindowSettings and WriteTrackingWindowChoices, so a key added
// here is read and written alike.
const TrackingChoice kTrackingChoices[] = {
    {"TrackingDispatchByAuthor", &TrackingWindowSettings::dispatchByAuthor},
    {"TrackingDispatchByLastSaveAuthor", &TrackingWindowSettings::dispatchByLastSaveAuthor},
    {"TrackingClassifyByForm", &TrackingWindowSettings::classifyByForm},
    {"TrackingDisplayEditorial", &TrackingWindowSettings::displayEditorial},
    {"TrackingDisplayLayout", &TrackingWindowSettings::displayLayout},
    {"TrackingAutomaticUpdate", &TrackingWindowSettings::automaticUpdate},
};

// ---- QA ------------------------------------------------------------------------------------------
constexpr char16_t kStoredBlank = 164;  // the currency sign, byte 0xA4

// A flag of the interview layout is judged by the first character of its value.
bool ReadQAFlag(const QString& key, bool defaultValue) {
    // A missing key gives the default. With default true, only a value starting with '0' gives
    // false. With default false, only one starting with '1' gives true. So "yes" or an empty value
    // yields the default either way.
    const std::optional<QString> value = ReadIniKey(kSectionQA, key);
    if (!value) {
        return defaultValue;
    }
    return defaultValue ? !value->startsWith(u'0') : value->startsWith(u'1');
}

// Both readers and the writer walk the keys of an entry in this one order.
template <typename Entry, typename TextVisitor, typename FlagVisitor>
void VisitQAKeys(Entry& entry, int n, TextVisitor&& text, FlagVisitor&& flag) {
    // Entry n uses suffix n, and inter-title keys append the level: entry 1, level 2 gives
    // "QAInter12", and entry 2, level 3 gives "QAFollowingInter23". Entry is a template so the
    // writer can pass a const entry.
    const QString suffix = QString::number(n);
    text(u"QAText"_qs + suffix, entry.text);
    flag(u"QABold"_qs + suffix, entry.bold, true);
    flag(u"QAItalic"_qs + suffix, entry.italic, false);
    flag(u"QAUnderline"_qs + suffix, entry.underline, false);
    // The inter-title keys come between Underline and Newline; the third flag argument is the
    // default used only when reading.
    for (int k = 0; k < 3; ++k) {
        flag(u"QAInter"_qs + suffix + QString::number(k + 1), entry.inter[k], false);
    }
    flag(u"QANewline"_qs + suffix, entry.newline, false);
    flag(u"QAFollowingBold"_qs + suffix, entry.followingBold, false);
    flag(u"QAFollowingItalic"_qs + suffix, entry.followingItalic, false);
    flag(u"QAFollowingUnderline"_qs + suffix, entry.followingUnderline, false);
    for (int k = 0; k < 3; ++k) {
        flag(u"QAFollowingInter"_qs + suffix + QString::number(k + 1), entry.followingInter[k], false);
    }
}

}  // namespace

// ---- Window geometry -------------------------------------------------------------------------------

ToolWindowPlacement ReadToolWindowPlacement(const QString& section) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    ToolWindowPlacement placement;
    // WindowState falls back to 0, while the four coordinates stay std::nullopt when absent, so
    // ApplyWindowPlacement keeps the window's own values for them.
    placement.windowState = ReadIniNumber(section, u"WindowState"_qs, 0);
    placement.left = ReadIniNumberIfPresent(section, u"Left"_qs);
    placement.top = ReadIniNumberIfPresent(section, u"Top"_qs);
    placement.width = ReadIniNumberIfPresent(section, u"Width"_qs);
    placement.height = ReadIniNumberIfPresent(section, u"Height"_qs);
    return placement;
}

void WriteToolWindowPlacement(const QString& section, const ToolWindowPlacement& placement) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    // WindowState is always written; coordinates only when set.
    WriteIniNumber(section, u"WindowState"_qs, placement.windowState);
    WriteIfSet(section, u"Left"_qs, placement.left);
    WriteIfSet(section, u"Top"_qs, placement.top);
    WriteIfSet(section, u"Width"_qs, placement.width);
    WriteIfSet(section, u"Height"_qs, placement.height);
}

// ---- Search terms ----------------------------------------------------------------------------------

QStringList ReadSearchTerms(const QString& section) {
    // Missing slots are skipped, so gaps close up: with only Contents1 and Contents3 stored, the
    // list holds two terms.
    QStringList terms;
    for (int n = 1; n <= kSearchTermSlots; ++n) {
        if (const std::optional<QString> term = ReadIniKey(section, Numbered("Contents", n))) {
            terms.append(*term);
        }
    }
    return terms;
}

// At most kSearchTermSlots terms are written, from Contents1 on; keys past the list's length are
// not written and keep what the file holds.
void WriteSearchTerms(const QString& section, const QStringList& terms) {
    for (int i = 0; i < terms.size() && i < kSearchTermSlots; ++i) {
        WriteIniText(section, Numbered("Contents", i + 1), terms[i]);
    }
}

// ---- SearchReplace -----------------------------------------------------------------------------------

SearchReplaceSettings ReadSearchReplaceSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    SearchReplaceSettings settings;
    // Both texts and both options are read in the same batch; the options default to false.
    settings.search = ReadIniText(kSectionSearchReplace, u"Search"_qs);
    settings.replace = ReadIniText(kSectionSearchReplace, u"Replace"_qs);
    settings.matchCase = ReadIniBool(kSectionSearchReplace, u"MatchCase"_qs, false);
    settings.wholeWord = ReadIniBool(kSectionSearchReplace, u"WholeWord"_qs, false);
    return settings;
}

void WriteSearchReplaceSettings(const SearchReplaceSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    // All four keys are always written, the texts as given.
    WriteIniText(kSectionSearchReplace, u"Search"_qs, settings.search);
    WriteIniText(kSectionSearchReplace, u"Replace"_qs, settings.replace);
    WriteIniBool(kSectionSearchReplace, u"MatchCase"_qs, settings.matchCase);
    WriteIniBool(kSectionSearchReplace, u"WholeWord"_qs, settings.wholeWord);
}

// ---- QA ------------------------------------------------------------------------------------------------

QASettings ReadQASettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    QASettings settings;
    // Entries 0 and 1 take key suffixes 1 and 2. Stored blank characters in the prefix text are
    // turned back into spaces.
    for (int i = 0; i < 2; ++i) {
        VisitQAKeys(
            settings.entries[i], i + 1,
            [](const QString& key, QString& text) { text = ReadIniText(kSectionQA, key).replace(kStoredBlank, u' '); },
            [](const QString& key, bool& flag, bool defaultValue) { flag = ReadQAFlag(key, defaultValue); });
    }
    return settings;
}

void WriteQASettings(const QASettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    for (int i = 0; i < 2; ++i) {
        VisitQAKeys(
            settings.entries[i], i + 1,
            [](const QString& key, const QString& text) { WriteIniText(kSectionQA, key, QString(text).replace(u' ', kStoredBlank)); },
            [](const QString& key, bool flag, bool) { WriteIniBool(kSectionQA, key, flag); });
    }
}

// ---- Identification -------------------------------------------------------------------------------------

IdentificationSettings ReadIdentificationSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    IdentificationSettings settings;
    // Each value stays std::nullopt when its key is absent, so a caller can tell a missing key
    // from an empty one.
    settings.author = ReadIniKey(kSectionIdentification, u"Author"_qs);
    settings.email = ReadIniKey(kSectionIdentification, u"Email"_qs);
    settings.group = ReadIniKey(kSectionIdentification, u"Group"_qs);
    settings.initials = ReadIniKey(kSectionIdentification, u"Initials"_qs);
    settings.smtpRecipient = ReadIniKey(kSectionIdentification, u"SMTPRecipient"_qs);
    return settings;
}

// ---- Configuration ---------------------------------------------------------------------------------------

StorySearchSettings ReadStorySearchSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    StorySearchSettings settings;
    settings.searchStoriesInto = ReadIniKey(kSectionConfiguration, u"SearchStoriesInto"_qs);
    settings.includeBackupStories = ReadIniBool(kSectionConfiguration, u"IncludeBackupStories"_qs, false);
    // matchCase stays unset without the key; when present, only exactly "1" makes it true.
    if (const std::optional<QString> matchCase = ReadIniKey(kSectionConfiguration, u"MatchCase"_qs)) {
        settings.matchCase = *matchCase == u"1";
    }
    // SearchOption ranges over 0 to 3 and SearchOperator over 0 to 2; anything else stored reads
    // as 0.
    settings.searchOption = ReadOptionIndex(kSectionConfiguration, u"SearchOption"_qs, 3);
    settings.searchOperator = ReadOptionIndex(kSectionConfiguration, u"SearchOperator"_qs, 2);
    return settings;
}

void WriteStorySearchSettings(const StorySearchSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    // The search folder and matchCase are written only when set. IncludeBackupStories and the two
    // option indexes are always written.
    if (settings.searchStoriesInto) {
        WriteIniText(kSectionConfiguration, u"SearchStoriesInto"_qs, *settings.searchStoriesInto);
    }
    WriteIniBool(kSectionConfiguration, u"IncludeBackupStories"_qs, settings.includeBackupStories);
    if (settings.matchCase) {
        WriteIniBool(kSectionConfiguration, u"MatchCase"_qs, *settings.matchCase);
    }
    WriteIniNumber(kSectionConfiguration, u"SearchOption"_qs, settings.searchOption);
    WriteIniNumber(kSectionConfiguration, u"SearchOperator"_qs, settings.searchOperator);
}

// Returns std::nullopt when the list's key is absent; no range check is made on a stored number.
std::optional<int> ReadLastDestinationIndex(bool preferredList) {
    return ReadIniNumberIfPresent(kSectionConfiguration, LastDestinationKey(preferredList));
}

void WriteLastDestinationIndex(bool preferredList, int index) {
    WriteIniNumber(kSectionConfiguration, LastDestinationKey(preferredList), index);
}

int ReadIndexSortLogs() {
    // Any stored value other than 1, or a missing key, gives 0.
    const int index = ReadIniNumber(kSectionConfiguration, u"IndexSortLogs"_qs, 0);
    return index == 1 ? 1 : 0;
}

void WriteIndexSortLogs(int index) { WriteIniNumber(kSectionConfiguration, u"IndexSortLogs"_qs, index); }

// The stored number is returned as it is, with 0 when the key is missing.
int ReadIndexCharSet() { return ReadIniNumber(kSectionConfiguration, u"IndexCharSet"_qs, 0); }

void WriteIndexCharSet(int index) { WriteIniNumber(kSectionConfiguration, u"IndexCharSet"_qs, index); }

// ---- MyStoriesWindow -------------------------------------------------------------------------------------

MyStoriesWindowSettings ReadMyStoriesWindowSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    MyStoriesWindowSettings settings;
    // The placement read opens its own IniBatch inside this one.
    settings.placement = ReadToolWindowPlacement(kSectionMyStoriesWindow);
    settings.sizeBarH = ReadIniNumberIfPresent(kSectionMyStoriesWindow, u"SizeBarH"_qs);
    // Two width sets, with keys "ColumnWidth0_1"… and "ColumnWidth1_1"…, each width counting only
    // above 0.
    settings.columnWidths[0] = ReadColumnWidths(kSectionMyStoriesWindow, "ColumnWidth0_");
    settings.columnWidths[1] = ReadColumnWidths(kSectionMyStoriesWindow, "ColumnWidth1_");
    return settings;
}

void WriteMyStoriesWindowSettings(const MyStoriesWindowSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteToolWindowPlacement(kSectionMyStoriesWindow, settings.placement);
    // An unset splitter position leaves the stored one.
    WriteIfSet(kSectionMyStoriesWindow, u"SizeBarH"_qs, settings.sizeBarH);
    WriteColumnWidths(kSectionMyStoriesWindow, "ColumnWidth0_", settings.columnWidths[0]);
    WriteColumnWidths(kSectionMyStoriesWindow, "ColumnWidth1_", settings.columnWidths[1]);
}

// ---- SearchStoriesWindow ---------------------------------------------------------------------------------

SearchStoriesWindowSettings ReadSearchStoriesWindowSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    SearchStoriesWindowSettings settings;
    settings.placement = ReadToolWindowPlacement(kSectionSearchStoriesWindow);
    settings.sizeBarV = ReadIniNumberIfPresent(kSectionSearchStoriesWindow, u"SizeBarV"_qs);
    settings.columnWidths = ReadColumnWidths(kSectionSearchStoriesWindow, "ColumnWidth_");
    return settings;
}

void WriteSearchStoriesWindowSettings(const SearchStoriesWindowSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteToolWindowPlacement(kSectionSearchStoriesWindow, settings.placement);
    WriteIfSet(kSectionSearchStoriesWindow, u"SizeBarV"_qs, settings.sizeBarV);
    WriteColumnWidths(kSectionSearchStoriesWindow, "ColumnWidth_", settings.columnWidths);
}

// ---- NewsWindow --------------------------------------------------------------------------------------------

NewsWindowSettings ReadNewsWindowSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    NewsWindowSettings settings;
    settings.placement = ReadToolWindowPlacement(kSectionNewsWindow);
    settings.sizeBarV = ReadIniNumberIfPresent(kSectionNewsWindow, u"SizeBarV"_qs);
    // Each column takes its key and default width from kNewsColumnKeys. Unlike the other windows,
    // a stored 0 or negative width is taken as it is.
    for (std::size_t i = 0; i < kNewsColumnKeys.size(); ++i) {
        settings.columnWidths[i] =
            ReadIniNumber(kSectionNewsWindow, QLatin1String(kNewsColumnKeys[i].key), kNewsColumnKeys[i].defaultWidth);
    }
    settings.dateFormat = ReadIniNumber(kSectionNewsWindow, u"DateFormat"_qs, 0);
    settings.timeFormat = ReadIniNumber(kSectionNewsWindow, u"TimeFormat"_qs, 0);
    settings.copyHeadlines = ReadIniBool(kSectionNewsWindow, u"CopyHeadlines"_qs, true);
    // The key "Select" holds selectOnHover; CopyHeadlines defaults to true.
    settings.selectOnHover = ReadIniBool(kSectionNewsWindow, u"Select"_qs, false);
    settings.searchTerms = ReadSearchTerms(kSectionNewsWindow);
    return settings;
}

void WriteNewsWindowSettings(const NewsWindowSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteToolWindowPlacement(kSectionNewsWindow, settings.placement);
    WriteIfSet(kSectionNewsWindow, u"SizeBarV"_qs, settings.sizeBarV);
    // Each width goes through WriteNewsColumnWidth, so the keys come from the same table as the
    // reader.
    for (int column = 0; column < int(kNewsColumnKeys.size()); ++column) {
        WriteNewsColumnWidth(column, settings.columnWidths[column]);
    }
    WriteIniNumber(kSectionNewsWindow, u"DateFormat"_qs, settings.dateFormat);
    WriteIniNumber(kSectionNewsWindow, u"TimeFormat"_qs, settings.timeFormat);
    WriteIniBool(kSectionNewsWindow, u"CopyHeadlines"_qs, settings.copyHeadlines);
    WriteIniBool(kSectionNewsWindow, u"Select"_qs, settings.selectOnHover);
    WriteSearchTerms(kSectionNewsWindow, settings.searchTerms);
}

// Writes only the placement, the splitter and the search terms, leaving the column widths, formats
// and options as the file holds them.
void WriteNewsWindowPlacement(const NewsWindowSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteToolWindowPlacement(kSectionNewsWindow, settings.placement);
    WriteIfSet(kSectionNewsWindow, u"SizeBarV"_qs, settings.sizeBarV);
    WriteSearchTerms(kSectionNewsWindow, settings.searchTerms);
}

void WriteNewsColumnWidth(int column, int width) {
    // at() throws std::out_of_range for a column outside the key table.
    WriteIniNumber(kSectionNewsWindow, QLatin1String(kNewsColumnKeys.at(column).key), width);
}

// ---- TrackingWindow ----------------------------------------------------------------------------------------

TrackingWindowSettings ReadTrackingWindowSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    TrackingWindowSettings settings;
    settings.placement = ReadToolWindowPlacement(kSectionTrackingWindow);
    settings.sizeBarV = ReadIniNumberIfPresent(kSectionTrackingWindow, u"SizeBarV"_qs);
    // Each tracking option defaults to false when its key is missing.
    for (const TrackingChoice& choice : kTrackingChoices) {
        settings.*choice.member = ReadIniBool(kSectionTrackingWindow, QLatin1String(choice.key), false);
    }
    settings.searchTerms = ReadSearchTerms(kSectionTrackingWindow);
    return settings;
}

// Writes placement, splitter and terms; the menu choices are written separately by
// WriteTrackingWindowChoices.
void WriteTrackingWindowPlacement(const TrackingWindowSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WriteToolWindowPlacement(kSectionTrackingWindow, settings.placement);
    WriteIfSet(kSectionTrackingWindow, u"SizeBarV"_qs, settings.sizeBarV);
    WriteSearchTerms(kSectionTrackingWindow, settings.searchTerms);
}

void WriteTrackingWindowChoices(const TrackingWindowSettings& settings) {
    // Opens no IniBatch of its own; every choice in the table is written, whatever its value.
    for (const TrackingChoice& choice : kTrackingChoices) {
        WriteIniBool(kSectionTrackingWindow, QLatin1String(choice.key), settings.*choice.member);
    }
}

// The message is read and written as plain text under key "Message".
QString ReadTrackingMessage() { return ReadIniText(kSectionTrackingWindow, u"Message"_qs); }

void WriteTrackingMessage(const QString& message) { WriteIniText(kSectionTrackingWindow, u"Message"_qs, message); }

// ---- WordStatistics ----------------------------------------------------------------------------------------

WordStatisticsSettings ReadWordStatisticsSettings() {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    WordStatisticsSettings settings;
    // This section keeps only a position and the one option: no size or window state, so
    // ReadToolWindowPlacement is not used.
    settings.left = ReadIniNumberIfPresent(kSectionWordStatistics, u"Left"_qs);
    settings.top = ReadIniNumberIfPresent(kSectionWordStatistics, u"Top"_qs);
    settings.ignoreEmptyWords = ReadIniBool(kSectionWordStatistics, u"IgnoreEmptyWords"_qs, false);
    return settings;
}

void WriteWordStatisticsSettings(const WordStatisticsSettings& settings) {
    const IniBatch batch(gIniPath);  // one read and one write of the file
    // An unset Left or Top keeps its stored value; IgnoreEmptyWords is always written.
    WriteIfSet(kSectionWordStatistics, u"Left"_qs, settings.left);
    WriteIfSet(kSectionWordStatistics, u"Top"_qs, settings.top);
    WriteIniBool(kSectionWordStatistics, u"IgnoreEmptyWords"_qs, settings.ignoreEmptyWords);
}

}  // namespace qb
