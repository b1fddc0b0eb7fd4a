#pragma once

#include <QString>

#include <optional>

namespace qb {

// The text a field stands for when the RTF gives it no result. A word processor writes a ruby
// (phonetic guide) as an equation field, "EQ \* jc2 \* hps10 \o\ad(\s\up 9(guide),base)", and
// may leave its result empty: the base is the text a reader sees. Nothing for any other field.
std::optional<QString> TextOfFieldWithoutResult(const QString& instruction);

}  // namespace qb
