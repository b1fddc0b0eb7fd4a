/*
 * Removes a note element from its parent, first moving each p element inside it, emptied of its
 * children, to stand just before the note. A note without a parent is left untouched.
 */
#include "story/anchored_notes.h"

#include "platform/xml/xml_node.h"

namespace qb {

void TakeAnchoredNoteOut(const XmlNode& note) {
    XmlNode parent = note.parentNode();
    if (parent.isNull())
        return;
    for (XmlNode paragraphBreak : note.selectNodes(QStringLiteral(".//p"))) {
        for (const XmlNode& child : paragraphBreak.childNodes())
            paragraphBreak.removeChild(child);
        parent.insertBefore(paragraphBreak, note);
    }
    parent.removeChild(note);
}

}  // namespace qb
