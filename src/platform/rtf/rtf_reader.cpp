#include "platform/rtf/rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf/rtf_parser.h"

namespace qb {

namespace {

void ApplyAlignment(QTextCursor& cursor, Qt::Alignment alignment) {
    QTextBlockFormat format = cursor.blockFormat();
    if (alignment == Qt::AlignLeft) {
        format.clearProperty(QTextFormat::BlockAlignment);
    } else {
        format.setAlignment(alignment);
    }
    cursor.setBlockFormat(format);
}

// Writes the content at the cursor with one insert per run and per paragraph break.
void InsertContent(QTextCursor& cursor, const RtfContent& content) {
    bool first = true;
    for (const RtfParagraph& paragraph : content.paragraphs) {
        if (!first) cursor.insertBlock();  // the new block starts with the layout of the one before
        first = false;
        for (const RtfRun& run : paragraph.runs) cursor.insertText(run.text, run.format);
        if (paragraph.applyAlignment) ApplyAlignment(cursor, paragraph.alignment);
        if (paragraph.runs.empty() && cursor.block().length() == 1) {
            cursor.setBlockCharFormat(paragraph.markFormat);
        }
    }
}

RtfReadResult Failure(const QString& error) { return {false, error}; }

}  // namespace

RtfReadResult InsertRtf(QTextCursor& cursor, const QByteArray& rtf) {
    if (cursor.isNull()) return Failure(QStringLiteral("The cursor has no document."));
    const RtfParseResult parsed = ParseRtf(rtf, cursor.document()->defaultFont());
    if (!parsed.content) return Failure(parsed.error);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertContent(cursor, *parsed.content);
    cursor.endEditBlock();
    return {};
}

RtfReadResult ReadRtfDocument(QTextDocument& document, const QByteArray& rtf) {
    const RtfParseResult parsed = ParseRtf(rtf, document.defaultFont());
    if (!parsed.content) return Failure(parsed.error);
    ReplaceDocumentContent(document, *parsed.content);
    return {};
}

void ReplaceDocumentContent(QTextDocument& document, const RtfContent& content) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Cleared, not emptied by a removal: the whole content is then one insertion from nothing,
    // which a shown document lays out lazily, a screenful first, instead of all of it at once.
    // A cleared document starts with the default block and character formats.
    document.clear();
    InsertContent(cursor, content);
    cursor.endEditBlock();
}

}  // namespace qb
