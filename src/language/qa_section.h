#pragma once

// The interview layout as the section "QA" of the preferences file keeps it: fourteen keys per
// entry (question, then answer), always read and written in one order. These functions only
// turn stored values into settings and back; the dialog does the reading and writing.

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "settings/qa_layout.h"

namespace qb {

// The fields of one entry in key order: the lead text, then thirteen flags.
enum QAField {
    kQAFieldText,
    kQAFieldBold,
    kQAFieldItalic,
    kQAFieldUnderline,
    kQAFieldInter1,
    kQAFieldInter2,
    kQAFieldInter3,
    kQAFieldNewline,
    kQAFieldFollowingBold,
    kQAFieldFollowingItalic,
    kQAFieldFollowingUnderline,
    kQAFieldFollowingInter1,
    kQAFieldFollowingInter2,
    kQAFieldFollowingInter3,
    kQAFieldCount
};

inline constexpr int kQAKeyCount = kQAEntries * kQAFieldCount;  // 28

// The key of one field of one entry: "QABold1", "QAInter12" (entry 0, level 2),
// "QAFollowingInter23" (entry 1, level 3).
QString QAKey(int entry, int field);

// The character a blank is stored as: the ANSI currency sign, byte 0xA4 in the file.
inline constexpr char16_t kQAStoredBlank = 0x00A4;

// A stored lead text: every stored blank character becomes a blank; "" when missing.
QString DecodeQAText(const std::optional<QString>& stored);
QString EncodeQAText(const QString& text);

// A stored flag is judged by its first character: the lead text's bold is on unless the value
// begins with "0"; every other flag is off unless it begins with "1". A missing value gives the
// same defaults (bold on, the rest off).
bool DecodeQAFlag(int field, const std::optional<QString>& stored);

// The record as the program keeps it (settings/qa_layout.h), one field at a time.
bool QAFlag(int entry, int field);
void SetQAFlag(int entry, int field, bool value);

// The 28 keys with their stored values, in key order, from the record as it stands.
std::vector<std::pair<QString, QString>> EncodeQASection();

}  // namespace qb
