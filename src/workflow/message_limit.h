#pragma once

#include <QString>

class QLineEdit;

namespace qb {

// The note that a message was cut to what a message file holds: the configured text with "###"
// standing for the number of characters.
QString MessageCutText();

// Shows the note in a box of its own.
void TellMessageCut();

// A compose box of a workflow message takes no more characters than a message file holds, and
// says so when typing or a paste went past them: the rest would otherwise vanish unseen.
void HoldToMessageLimit(QLineEdit& box);

}  // namespace qb
