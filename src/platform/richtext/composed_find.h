#pragma once

#include <QList>
#include <QString>

#include "platform/text/unicode_forms.h"

namespace qb {

class RichTextBox;

// The rich-text box's Find and FindAll for the user's own searches, comparing both sides in
// Unicode normalisation form C: a story keeps what other systems wrote, an accent among it as a
// letter followed by a combining accent, and the accent typed as one character must find it.
// Options as Find takes them (whole word, match case, no highlight). A match is selected, and
// given, as the characters written in the box, whose number may differ from the searched text's.
// The editor's own passes keep RichTextBox::Find, which matches exactly the characters given.
int FindComposed(RichTextBox& box, const QString& text, int start = 0, int end = -1, int options = 0);
QList<TextMatch> FindAllComposed(const RichTextBox& box, const QString& text, int options = 0);

}  // namespace qb
