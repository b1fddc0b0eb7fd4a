#pragma once

#include <QString>

#include <optional>

namespace qb {

// A file as uuencoded text, so that it can travel in the body of a plain-text mail: the header
// "begin 664 " and the file's name (blanks as "_"), one line per 45 bytes (a length character,
// then four characters for every three bytes, the last line padded to a multiple of three with
// blanks that its length does not count), then "`" (the line of length 0 that ends the data) and
// "end". Every line ends in LF alone. std::nullopt, with the reason in *error, when
// the file cannot be read.
std::optional<QString> UUEncodeFile(const QString& path, QString* error = nullptr);

}  // namespace qb
