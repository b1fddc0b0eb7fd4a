/*
 * Keeps the shared record of characters the last destination export could not write, registered
 * with RegisterStateReset at start-up so that a state reset empties it, and words such a record
 * for a report.
 */
#include "export/lost_characters.h"

#include "core/globals.h"
#include "texts/message_texts.h"

namespace qb {

LostCharacters gExportLostCharacters;

namespace {

void ResetLostCharacters() { gExportLostCharacters = LostCharacters(); }
[[maybe_unused]] const bool kStartValuesApplied = (RegisterStateReset(ResetLostCharacters), true);

}  // namespace

QString LostCharactersText(const LostCharacters& lost) {
    if (!lost.Any())
        return QString();
    // The code point is printed in uppercase hex with at least four digits, so 0x416 gives
    // "U+0416".
    const QString code = QStringLiteral("U+%1").arg(quint32(lost.first), 4, 16, QLatin1Char('0')).toUpper();
    return gMsgLostCharacters + QStringLiteral(": ") + QString::number(lost.count) + QStringLiteral(" (") +
           gMsgFirstLostCharacter + QStringLiteral(": \"") + QString::fromUcs4(&lost.first, 1) + QStringLiteral("\" ") +
           code + u')';
}

}  // namespace qb
