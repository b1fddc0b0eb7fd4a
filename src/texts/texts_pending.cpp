/*
 * Defines the display-logs flag (on), the caption and credit mandatory flags (off), and several
 * validation and story-save message texts with their built-in English values. These values hold
 * until other code assigns new ones.
 */
#include "texts/texts_services.h"

namespace qb {

bool gDisplayLogsVisible = true;
bool gImageCaptionMandatory = false;
bool gImageCreditMandatory = false;
QString gMsgMandatoryField = QStringLiteral("Mandatory field");
QString gMsgMandatoryTaxonomy = QStringLiteral("Mandatory taxonomy");
QString gMsgInvalidDate = QStringLiteral("Invalid date");
QString gMsgInvalidNumber = QStringLiteral("Invalid number");
QString gMsgEmptyStory = QStringLiteral("Empty story:");
QString gMsgReadOnlyStory = QStringLiteral("Read only story");
QString gMsgReadOnlyStorySave = QStringLiteral("Save with a new name ?");
QString gMsgSavedStory = QStringLiteral("Saved story");
QString gMsgNotSavedStory = QStringLiteral("Not saved story");

void ParseInterface(const XmlNode&) {}  // not built yet
void ParseMessages(const XmlNode&) {}   // not built yet

}  // namespace qb
