#pragma once

#include <QByteArray>
#include <QString>
#include <span>

namespace qb {

class XmlNode;

// What the text writers of the XML exchange formats share: a story part's markup ready for
// conversion, the conversion tables and the file bytes.

// One row of a conversion table: every occurrence of `from`, left to right, becomes `to`.
struct MarkupReplacement {
    QStringView from;
    QStringView to;
};

// Applies the rows in their order, one pass each.
void ApplyReplacements(QString& text, std::span<const MarkupReplacement> table);

// Every span from "<note>" up to and including the next "</note>" cut out, but for the
// paragraph breaks ("<p/>") it holds, which stay in its place; a mark without its end stays.
void RemoveNoteSpans(QString& markup);

// The markup of part element `part` (TextBox0 … TextBox6) as the writers convert it: without its
// attributes, notes (an empty one included), styled elements left empty and its own tags. The
// element loses its attributes on the way.
QString PartMarkup(XmlNode textBox, int part);

// PartMarkup converted by the table.
QString ConvertedPart(const XmlNode& textBox, int part, std::span<const MarkupReplacement> table);

// The photo path of an image bag as the staging step leaves it in the Image's href: without a
// leading "file:///", "%20" read as a blank; "" without Image or href.
QString StagedImagePath(const XmlNode& bag);

// Where an export points at a photo it sends: the photo `name` in `folder` (a configured folder,
// "\" or "/" separated) as a file URL of that real path, "file:///abs/path", percent-encoded as
// every reader of a URL expects ("file:///C:/…" for a Windows drive folder); a folder not given
// leaves the name alone as a relative reference.
QString ExportedFileUrl(const QString& folder, const QString& name);
// The relative reference "folder/name" with "/" separators, percent-encoded like a URL's path.
QString RelativeFileReference(const QString& folder, const QString& name);

// A text writer's XML file declared ISO-8859-1: characters below 0x80 and from 0xA0 to 0xFF as
// their bytes, every other one (€ œ ’ and what Windows-1252 lacks) a numeric character
// reference, so every parser reads back the same characters.
QByteArray Latin1XmlBytes(const QString& text);

}  // namespace qb
