#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qb {

// Text in the forms a mail carries it (MIME): quoted-printable body lines and header words.

// One line of a body (its bytes, without the line end) in quoted-printable: every byte outside
// printable ASCII, "=" and a blank or tab that would end the line as "=XX"; lines of at most 76
// characters, each but the last ending in the soft break "=" that a reader joins again. An empty
// line stays one empty line.
QList<QByteArray> QuotedPrintableLines(const QByteArray& line);

// The text of a header, or the name of a sender, as a mail header may hold it: printable ASCII as
// it stands; any other text as encoded words (UTF-8 in base64, whole characters in each word of
// at most 64 characters) separated by a folded line end (CR LF and a blank), which a reader
// joins without a blank. Text that could read as an encoded word ("=?") is encoded too.
QString EncodeHeaderWords(const QString& text);

// Whether the text goes into a header as it stands (EncodeHeaderWords leaves it so).
bool IsPlainHeaderText(const QString& text);

}  // namespace qb
