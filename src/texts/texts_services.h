#pragma once

#include <QString>

namespace qb {

class XmlNode;

// What the configuration loader asks of the interface texts and messages. Both read their
// section under the configuration's document element while the document is open; neither shows
// a message nor passes a failure back.

// The Interface section: interface texts, captions and visibility of menus, toolbar buttons,
// tabs and labels, the tree roots of the attachment panes, the switches and flags, and the
// single-instance setting. A missing section or key gives what a silent configuration gives.
void ParseInterface(const XmlNode& root);

// The Messages section: every message text, its built-in English default when its element is
// missing or empty, and the language they are then in (gMessagesLanguage). Without the section
// the texts keep what they held, and their language. The single-instance rule
// is not applied here: it acts at start-up only (single_instance.h).
void ParseMessages(const XmlNode& root);

}  // namespace qb
