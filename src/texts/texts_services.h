#pragma once

namespace qb {

class XmlNode;

// What the configuration loader asks of the interface texts and messages. Both read their
// section under the configuration's document element while the document is open.

// The Interface section: interface texts, captions and visibility of menus, toolbar buttons and
// tabs, gMetadataVisible, gToolsSynonymsVisible and the single-instance setting.
void ParseInterface(const XmlNode& root);

// The Messages section: every message text (built-in English default when empty or missing),
// then the single-instance rule, which may end the program.
void ParseMessages(const XmlNode& root);

// The single-instance rule, applied once at start-up before the main window exists: True when
// another copy already runs and the configuration refuses a second one (the refusal has then
// been shown), so the program ends; False to go on.
bool RefuseSecondInstance();

}  // namespace qb
