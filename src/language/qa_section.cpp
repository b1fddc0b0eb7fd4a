/*
 * Maps the interview layout record to the keys and stored values of the "QA" section and back. One
 * table gives each field its key stem and an optional level digit. A second table of pointers to
 * the record's flag arrays lets any flag be read or written by entry and field index. Both tables
 * follow the QAField order, and field 0, the lead text, has no flag array. EncodeQASection walks
 * the entries, then the fields of each entry, in that order.
 */
#include "language/qa_section.h"

namespace qb {

namespace {

struct FieldKey {
    const char* stem;
    int level;  // 1 to 3 for an inter-title level: the entry's digit comes before it
};

// The rows must stay in QAField order, because QAKey indexes this table by field number.
constexpr std::array<FieldKey, kQAFieldCount> kFieldKeys{{
    {"QAText", 0},
    {"QABold", 0},
    {"QAItalic", 0},
    {"QAUnderline", 0},
    {"QAInter", 1},
    {"QAInter", 2},
    {"QAInter", 3},
    {"QANewline", 0},
    {"QAFollowingBold", 0},
    {"QAFollowingItalic", 0},
    {"QAFollowingUnderline", 0},
    {"QAFollowingInter", 1},
    {"QAFollowingInter", 2},
    {"QAFollowingInter", 3},
}};

// The record's flag arrays in field order; the text has none.
std::array<QAFlags*, kQAFieldCount> FlagArrays() {
    // The first slot is null for the text field, so QAFlag and SetQAFlag take only kQAFieldBold or
    // a later field.
    return {nullptr,         &gQABold,          &gQAItalic,          &gQAUnderline,          &gQAInter1,
            &gQAInter2,      &gQAInter3,        &gQANewline,         &gQAFollowingBold,      &gQAFollowingItalic,
            &gQAFollowingUnderline, &gQAFollowingInter1, &gQAFollowingInter2, &gQAFollowingInter3};
}

}  // namespace

QString QAKey(int entry, int field) {
    const FieldKey& key = kFieldKeys.at(field);
    // The entry is 0-based and its digit 1-based. For example, entry 1 with
    // kQAFieldFollowingInter3 gives "QAFollowingInter" + "2" + "3" = "QAFollowingInter23".
    QString name = QString::fromLatin1(key.stem) + QString::number(entry + 1);
    if (key.level > 0)
        name += QString::number(key.level);
    return name;
}

QString DecodeQAText(const std::optional<QString>& stored) {
    QString text = stored.value_or(QString());
    text.replace(QChar(kQAStoredBlank), QLatin1Char(' '));
    return text;
}

QString EncodeQAText(const QString& text) {
    QString stored = text;
    stored.replace(QLatin1Char(' '), QChar(kQAStoredBlank));
    return stored;
}

bool DecodeQAFlag(int field, const std::optional<QString>& stored) {
    // For bold, "0x" gives off and "" or a missing value gives on. For italic, "1" gives on and
    // "yes" gives off.
    const bool onByDefault = field == kQAFieldBold;
    if (!stored || stored->isEmpty())
        return onByDefault;
    return onByDefault ? !stored->startsWith(QLatin1Char('0')) : stored->startsWith(QLatin1Char('1'));
}

bool QAFlag(int entry, int field) {
    // Both .at calls check their range and throw std::out_of_range for a bad field or entry.
    return FlagArrays().at(field)->at(entry);
}

void SetQAFlag(int entry, int field, bool value) {
    FlagArrays().at(field)->at(entry) = value;
}

std::vector<std::pair<QString, QString>> EncodeQASection() {
    std::vector<std::pair<QString, QString>> keys;
    keys.reserve(kQAKeyCount);
    for (int entry = 0; entry < kQAEntries; ++entry) {
        keys.emplace_back(QAKey(entry, kQAFieldText), EncodeQAText(gQAText.at(entry)));
        // Flags are written as "1" or "0", which DecodeQAFlag reads back by their first character.
        for (int field = kQAFieldBold; field < kQAFieldCount; ++field)
            keys.emplace_back(QAKey(entry, field), QAFlag(entry, field) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return keys;
}

}  // namespace qb
