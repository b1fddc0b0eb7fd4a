#pragma once

#include <QString>

namespace qb {

// ---- Texts and switches the story save reads ----------------------------------------------------
extern bool gDisplayLogsVisible;     // True: the story history is in use and stored with the story
extern bool gImageCaptionMandatory;  // False: every photo needs a caption before a save
extern bool gImageCreditMandatory;   // False: every photo needs a credit before a save
extern QString gMsgMandatoryField;     // "Mandatory field"
extern QString gMsgMandatoryTaxonomy;  // "Mandatory taxonomy"
extern QString gMsgInvalidDate;        // "Invalid date"
extern QString gMsgInvalidNumber;      // "Invalid number"
extern QString gMsgEmptyStory;         // "Empty story:"
extern QString gMsgReadOnlyStory;      // "Read only story"
extern QString gMsgReadOnlyStorySave;  // "Save with a new name ?"
extern QString gMsgSavedStory;         // "Saved story"
extern QString gMsgNotSavedStory;      // "Not saved story"

class XmlNode;

// What the configuration loader asks of the interface texts and messages. Both read their
// section under the configuration's document element while the document is open.

// The Interface section: interface texts, captions and visibility of menus, toolbar buttons and
// tabs, gMetadataVisible, gToolsSynonymsVisible and the single-instance setting.
void ParseInterface(const XmlNode& root);

// The Messages section: every message text (built-in English default when empty or missing),
// then the single-instance rule, which may end the program.
void ParseMessages(const XmlNode& root);

}  // namespace qb
