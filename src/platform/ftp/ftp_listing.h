#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace qb {

// One entry of a remote folder as a listing reports it.
struct FtpEntry {
    QString name;
    bool directory = false;
    bool readOnly = false;   // the server says the file cannot be written (MLSD perm without "w")
    qint64 size = 0;
    QDateTime modified;      // UTC; invalid when the listing gives no time
    QDateTime created;       // UTC; invalid when the listing gives none (MLSD "create" fact)
};

// One line of an MLSD answer ("type=file;size=12;modify=20240131120000; name"). The entries that
// stand for the folder itself and its parent (type cdir and pdir) give nothing, as does a line
// that is not a fact list.
std::optional<FtpEntry> ParseMlsdLine(const QString& line);

// One line of a LIST answer, in the Unix form ("-rw-r--r-- 1 user group 510 Jan 31 12:00 name",
// or with a year in place of the time) or the DOS form ("01-31-24  12:00PM  <DIR>  name").
// Times without a year are taken in the year that puts them no more than a day ahead of `now`.
// "total 12", "." and ".." and unknown forms give nothing. A symbolic link is listed by its own
// name (the "-> target" part is dropped).
std::optional<FtpEntry> ParseListLine(const QString& line, const QDateTime& now);

// The entries of a whole answer (lines ended by CR LF or LF), in the server's order.
QList<FtpEntry> ParseListing(const QByteArray& answer, bool mlsd, const QDateTime& now);

// Whether a name matches a pattern of "*" (any run of characters) and "?" (any one character);
// other characters match themselves, letter case included. "*.*" matches every name, as on the
// desktop where the pattern comes from.
bool FtpNameMatches(const QString& name, const QString& pattern);

}  // namespace qb
