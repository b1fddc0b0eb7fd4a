#pragma once

#include <QString>
#include <optional>

namespace qb {

// A Windows profile (INI) file read and written with the rules of the Windows profile functions:
// Windows-1252 text, CR LF lines, section and key names compared without regard to letter case,
// values trimmed with one pair of surrounding quotes removed on reading, every other line and
// comment kept on writing, the file created by the first write and replaced atomically.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& Path() const { return path_; }

    // The value of a key; empty when the file, the section or the key is missing, or when the
    // value is empty (the profile functions return no characters then, so callers see "missing").
    std::optional<QString> Read(const QString& section, const QString& key) const;

    // Writes a key, adding the section and the key when missing. A value of std::nullopt deletes
    // the key. Returns false when the file could not be written (the old file is then untouched).
    bool Write(const QString& section, const QString& key, const std::optional<QString>& value);

private:
    QString path_;
};

}  // namespace qb
