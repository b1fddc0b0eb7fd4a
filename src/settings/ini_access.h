#pragma once

#include <QString>
#include <optional>

namespace qb {

// Every reader and writer of the preferences file Quillbox.ini (gIniPath) goes through these
// functions, which run the steps of the profile calls through the shared variables gIniSection,
// gIniKey, gIniValue and gIniResult (core/globals.h). Values are kept whole: no cut at 254
// characters.

// The thirteen sections of the preferences file.
inline const QString kSectionMainWindow = QStringLiteral("MainWindow");
inline const QString kSectionConfiguration = QStringLiteral("Configuration");
inline const QString kSectionTipOfTheDay = QStringLiteral("TipOfTheDay");
inline const QString kSectionFileMRU = QStringLiteral("FileMRU");
inline const QString kSectionPreferences = QStringLiteral("Preferences");
inline const QString kSectionIdentification = QStringLiteral("Identification");
inline const QString kSectionSearchReplace = QStringLiteral("SearchReplace");
inline const QString kSectionQA = QStringLiteral("QA");
inline const QString kSectionMyStoriesWindow = QStringLiteral("MyStoriesWindow");
inline const QString kSectionSearchStoriesWindow = QStringLiteral("SearchStoriesWindow");
inline const QString kSectionNewsWindow = QStringLiteral("NewsWindow");
inline const QString kSectionTrackingWindow = QStringLiteral("TrackingWindow");
inline const QString kSectionWordStatistics = QStringLiteral("WordStatistics");

// The value of a key; std::nullopt when the key is missing or empty (gIniResult is then 0).
// After the call gIniValue holds the value ("" when missing) and gIniResult its length.
std::optional<QString> ReadIniKey(const QString& section, const QString& key);

// Writes a key; std::nullopt deletes it. gIniResult is 1 when the file was written, else 0;
// the callers do not test it.
void WriteIniKey(const QString& section, const QString& key, const std::optional<QString>& value);

// The parse rules of the preferences file.
bool ReadIniBool(const QString& section, const QString& key, bool defaultValue);  // only the opposite digit changes it
int ReadIniNumber(const QString& section, const QString& key, int defaultValue);      // Val rule: non-number gives 0
int ReadIniNumberOnly(const QString& section, const QString& key, int defaultValue);  // non-number keeps the default
QString ReadIniText(const QString& section, const QString& key, const QString& defaultValue = QString());

// Numbers are Val rounded half to even into 32 bits (CLng; values beyond its range are clamped).
// A number read only when the key is present (Val rule), for values whose default is "leave as
// it is".
std::optional<int> ReadIniNumberIfPresent(const QString& section, const QString& key);
// A number with its fraction kept; a non-number keeps the default.
double ReadIniRealOnly(const QString& section, const QString& key, double defaultValue);

void WriteIniBool(const QString& section, const QString& key, bool value);  // "1" / "0"
void WriteIniNumber(const QString& section, const QString& key, qint64 value);
void WriteIniReal(const QString& section, const QString& key, double value);  // shortest text, "." as point
void WriteIniText(const QString& section, const QString& key, const QString& value);

}  // namespace qb
