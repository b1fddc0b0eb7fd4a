#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace qb {

struct RtfContent;

struct RtfReadResult {
    bool ok = true;
    QString error;
};

// Inserts RTF at the cursor, replacing its selection, as the rich-text box's SelRTF setter does.
// Accepts whole documents and the fragments the editor builds itself. Character formats of the
// inserted text come only from the RTF (plus the document's default font where the RTF names
// none). A paragraph keeps its alignment unless the RTF gives the paragraph one. The RTF's final
// \par (nothing but closing braces after it) ends the RTF rather than adding a paragraph.
// Text that is not RTF gives ok false and changes nothing; an empty text removes the selection.
RtfReadResult InsertRtf(QTextCursor& cursor, const QByteArray& rtf);

// Replaces the whole document, as the rich-text box's TextRTF setter does.
RtfReadResult ReadRtfDocument(QTextDocument& document, const QByteArray& rtf);

// Replaces the whole document with content read already, as ReadRtfDocument does once it has
// parsed its RTF: a reader that knows the formats it wants spares the RTF text between.
void ReplaceDocumentContent(QTextDocument& document, const RtfContent& content);

}  // namespace qb
