#pragma once

#include <QString>
#include <optional>

namespace qb {

// Every reader and writer of the preferences file Quillbox.ini (gIniPath) goes through these
// functions, which run the steps of the profile calls through the shared variables gIniSection,
// gIniKey, gIniValue and gIniResult (core/globals.h).

// The value of a key; std::nullopt when the key is missing or empty (gIniResult is then 0).
std::optional<QString> ReadIniKey(const QString& section, const QString& key);

// Writes a key; std::nullopt deletes it. The result is not tested by the callers.
void WriteIniKey(const QString& section, const QString& key, const std::optional<QString>& value);

// The parse rules of the preferences file.
bool ReadIniBool(const QString& section, const QString& key, bool defaultValue);  // only the opposite digit changes it
int ReadIniNumber(const QString& section, const QString& key, int defaultValue);      // Val rule: non-number gives 0
int ReadIniNumberOnly(const QString& section, const QString& key, int defaultValue);  // non-number keeps the default
QString ReadIniText(const QString& section, const QString& key, const QString& defaultValue = QString());

void WriteIniBool(const QString& section, const QString& key, bool value);  // "1" / "0"
void WriteIniNumber(const QString& section, const QString& key, qint64 value);
void WriteIniText(const QString& section, const QString& key, const QString& value);

}  // namespace qb
