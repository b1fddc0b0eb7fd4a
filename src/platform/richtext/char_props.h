#pragma once

#include <QTextFormat>

namespace qb {

// Character properties of the rich-text box that Qt's own formats do not carry. The RTF reader
// and writer and the RichTextBox agree on these; nothing else should set them directly.
//
// - Protection (\protect): a bool property; protected characters cannot be changed by the user.
// - Character offset (\upN, \dnN): an int property in twips, > 0 raised, < 0 lowered.
// - Highlight (\highlightN) is the background brush; wave underline (\ulwave) is
//   QTextCharFormat::WaveUnderline; a colour never set is the absence of a foreground brush.
inline constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;
inline constexpr int kCharOffsetProperty = QTextFormat::UserProperty + 2;

}  // namespace qb
