#pragma once

#include <QString>

namespace qb {

// The commands the Interface section configures: the outside applications of the Tools menu and
// the Internet links of the story parts' popup menu.

// Called as the story parts' popup menu opens, with the selected text: link i is offered when the
// configuration switches it on, gives it an address, and the selection is longer than 2 and
// shorter than 20 characters; its caption is the configured one with "###" replaced by the
// selection, trimmed.
void OfferInternetLinks(const QString& selectedText);

}  // namespace qb
