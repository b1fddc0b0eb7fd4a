/*
 * Reads and writes single keys of the preferences file at gIniPath. Each call records its section,
 * key, value and result in the shared globals and opens an IniFile for one Read or Write. The
 * typed readers all go through ReadIniKey and then convert the text with IsNumeric, Val and CLng.
 * The typed writers turn their value into text and go through WriteIniKey.
 */
#include "settings/ini_access.h"

#include "core/globals.h"
#include "platform/ini/ini_file.h"
#include "platform/vb/vb_convert.h"

namespace qb {

std::optional<QString> ReadIniKey(const QString& section, const QString& key) {
    // The globals are set before the file is touched, so they describe this call even when the
    // read finds nothing.
    gIniSection = section;
    gIniKey = key;
    const std::optional<QString> value = IniFile(gIniPath).Read(gIniSection, gIniKey);
    gIniValue = value.value_or(QString());
    gIniResult = int(gIniValue.size());
    return value;
}

void WriteIniKey(const QString& section, const QString& key, const std::optional<QString>& value) {
    gIniSection = section;
    gIniKey = key;
    gIniValue = value.value_or(QString());
    gIniResult = IniFile(gIniPath).Write(gIniSection, gIniKey, value) ? 1 : 0;
}

bool ReadIniBool(const QString& section, const QString& key, bool defaultValue) {
    const std::optional<QString> value = ReadIniKey(section, key);
    if (!value) {
        return defaultValue;
    }
    // With default true, only "0" gives false ("2" or "yes" stay true). With default false, only
    // "1" gives true.
    return defaultValue ? *value != u"0" : *value == u"1";
}

int ReadIniNumber(const QString& section, const QString& key, int defaultValue) {
    return ReadIniNumberIfPresent(section, key).value_or(defaultValue);
}

int ReadIniNumberOnly(const QString& section, const QString& key, int defaultValue) {
    const std::optional<QString> value = ReadIniKey(section, key);
    // Example: "abc" with default 5 gives 5, where ReadIniNumber would give 0. "12.5" gives 12,
    // because CLng rounds half to even.
    return value && IsNumeric(*value) ? CLng(Val(*value)) : defaultValue;
}

QString ReadIniText(const QString& section, const QString& key, const QString& defaultValue) {
    return ReadIniKey(section, key).value_or(defaultValue);
}

std::optional<int> ReadIniNumberIfPresent(const QString& section, const QString& key) {
    const std::optional<QString> value = ReadIniKey(section, key);
    if (!value) {
        return std::nullopt;
    }
    // Any present text counts: "abc" becomes 0 here, not nullopt.
    return CLng(Val(*value));
}

double ReadIniRealOnly(const QString& section, const QString& key, double defaultValue) {
    const std::optional<QString> value = ReadIniKey(section, key);
    // Same test as ReadIniNumberOnly, but Val's fraction is kept: "2.75" gives 2.75.
    return value && IsNumeric(*value) ? Val(*value) : defaultValue;
}

void WriteIniBool(const QString& section, const QString& key, bool value) {
    WriteIniKey(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void WriteIniNumber(const QString& section, const QString& key, qint64 value) {
    WriteIniKey(section, key, CStr(value));
}

void WriteIniReal(const QString& section, const QString& key, double value) {
    WriteIniKey(section, key, CStr(value));
}

void WriteIniText(const QString& section, const QString& key, const QString& value) {
    WriteIniKey(section, key, value);
}

}  // namespace qb
