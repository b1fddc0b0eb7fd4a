#pragma once

#include <QString>
#include <optional>

namespace qb {

// A Windows profile (INI) file read and written with the rules of the Windows profile functions:
// Windows-1252 text, CR LF lines, section and key names compared without regard to letter case,
// values trimmed with one pair of surrounding quotes removed on reading, every other line and
// comment kept on writing, the file created by the first write and replaced atomically.
//
// Reading, as the profile functions read a hand-edited file: a section header is "[name]" on a
// line of its own (blanks around it and the name allowed, text after "]" ignored); an entry is
// "key = value"; blank lines, lines starting with ";" and lines without "=" are not entries; LF
// line breaks and a last line without a line break are read like CR LF lines. When a section or
// a key appears twice, the first one counts. Values are never cut to a length.
// A file that begins with a UTF-8 byte-order mark (saved so by a text editor) is read and
// written as UTF-8.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& Path() const { return path_; }

    // The value of a key; empty when the file, the section or the key is missing, or when the
    // value is empty (the profile functions return no characters then, so callers see "missing").
    std::optional<QString> Read(const QString& section, const QString& key) const;

    // Writes a key, adding the section and the key when missing. A value of std::nullopt deletes
    // the key. Returns false when the file could not be written (the old file is then untouched).
    // The entry's line is replaced in place; a new key goes after the last entry of its section,
    // a new section at the end of the file; every other line keeps its bytes and line break.
    // Deleting removes every entry of the key in the first section of that name, so that no
    // duplicate takes its place. A line break inside the value is written as a blank (it would
    // otherwise start a line read as an entry of its own). Characters without a Windows-1252
    // byte are written as '?'. Nothing is written when the file already holds the result.
    bool Write(const QString& section, const QString& key, const std::optional<QString>& value);

private:
    QString path_;
};

// A batch of reads and writes of one file: while it is open (on this thread), the file is read
// once and read again only when it has changed on the disk (its inode, size or times), and every
// IniFile::Write of that path only changes the text in memory; the file is written once, when
// the batch closes, and only when its text changed. If another program changed the file in the
// meantime, the batch's writes are made again on what it wrote, so nothing of either is lost.
// A Write in a batch returns true once the change is taken; the result of the one write is
// Commit's. A batch opened inside another of the same path joins it: the last to close writes.
class IniBatch {
public:
    explicit IniBatch(QString path);
    ~IniBatch();  // commits
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    // Ends the batch: writes the file when this is the outer batch. False when the file could
    // not be written (the old file is then untouched).
    bool Commit();

private:
    QString path_;
    bool committed_ = false;
    bool ok_ = true;
};

}  // namespace qb
