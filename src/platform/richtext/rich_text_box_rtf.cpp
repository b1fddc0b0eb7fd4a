#include "platform/richtext/box_positions.h"
#include "platform/richtext/edit_scope.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_parser.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_text.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/text_codec.h"
#include "platform/text/unbreakable_runs.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

namespace qb {

namespace {

// A document starts "{\rtf"; the editor's own fragments start with a group that opens on a
// control word or on a nested group ("{{\colortbl …}…}", "{\colortbl …}…"). Anything else,
// "{braces}" in a text included, is plain text.
bool IsRtf(const QByteArray& bytes) {
    const QByteArray start = bytes.trimmed();
    return start.size() > 1 && start[0] == '{' && (start[1] == '\\' || start[1] == '{');
}

// Text files are Windows-1252 unless they say they are UTF-8 with a byte-order mark.
QString DecodeTextFile(const QByteArray& bytes) {
    static const QByteArray kUtf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(kUtf8Mark))
        return DecodeUtf8(bytes.mid(kUtf8Mark.size()));
    return DecodeWindows1252(bytes);
}

// Whether a paragraph of the content holds a run too long to wrap at words.
bool ContentHoldsRunTooLongToWrapAtWords(const RtfContent& content) {
    for (const RtfParagraph& paragraph : content.paragraphs) {
        qsizetype length = 0;
        for (const RtfRun& run : paragraph.runs)
            length += run.text.size();
        if (length <= kLongestWrappedRun)
            continue;
        QString text;
        text.reserve(length);
        for (const RtfRun& run : paragraph.runs)
            text += run.text;
        if (HoldsRunTooLongToWrapAtWords(text))
            return true;
    }
    return false;
}

}  // namespace

// The writer's bytes are ASCII with \'hh and \uN escapes; as a string they read the same.
QString RichTextBox::TextRTF() const {
    return DecodeWindows1252(WriteRtf(*document()));
}

// Text that is not RTF (the empty text included) becomes the box's plain text, as the
// Windows control takes it.
void RichTextBox::SetTextRTF(const QString& rtf) {
    const QByteArray bytes = RtfBytesFromString(rtf);
    if (!IsRtf(bytes)) {
        SetText(rtf);
        return;
    }
    ReplaceDocumentWithRtf(bytes);
}

// A shown box that grows a scroll bar narrows its page and lays out its first screenful again,
// and once more when the new geometry arrives. With the bar held out while the content goes in,
// the page has its final width at the first layout; a content too short for the bar loses it
// afterwards, which costs a short layout.
void RichTextBox::SetTextContent(const RtfContent& content) {
    EditScope scope(*this);
    DetachCaret();
    const bool holdBar = isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (holdBar)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReplaceWhole([&] { return ContentHoldsRunTooLongToWrapAtWords(content); },
                 [&] { ReplaceDocumentContent(*document(), content); });
    if (holdBar)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PutCaretAtStart();
}

QString RichTextBox::SelRTF() const {
    const DocumentRange range = SelectionRanges().text;
    return DecodeWindows1252(WriteRtf(*document(), range.from, range.to));
}

// The RTF replaces the selection and the caret follows it; text that is not RTF is inserted
// as plain text.
void RichTextBox::SetSelRTF(const QString& rtf) {
    const QByteArray bytes = RtfBytesFromString(rtf);
    if (!IsRtf(bytes)) {
        SetSelText(rtf);
        return;
    }
    EditScope scope(*this);
    const DocumentRange range = SelectionRanges().text;
    QTextCursor cursor = CursorOver(*document(), range);
    InsertRtf(cursor, bytes);
    cursor.clearSelection();
    SetCursor(cursor);
    mRemembered.reset();
    mCaretProtection.reset();
}

// An RTF file is read as RTF; any other file, or any file given as text, as plain text.
// False when the file cannot be read (the box is left as it was) or its RTF is damaged (the
// box holds what could be read).
bool RichTextBox::LoadFile(const QString& path, int type) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (type != kFileRtf || !IsRtf(bytes)) {
        SetText(DecodeTextFile(bytes));
        return true;
    }
    return ReplaceDocumentWithRtf(bytes);
}

// Text that is not RTF leaves the document as it was.
bool RichTextBox::ReplaceDocumentWithRtf(const QByteArray& rtf) {
    EditScope scope(*this);
    DetachCaret();
    const RtfParseResult parsed = ParseRtf(rtf, document()->defaultFont());
    if (parsed.content) {
        ReplaceWhole([&] { return ContentHoldsRunTooLongToWrapAtWords(*parsed.content); },
                     [&] { ReplaceDocumentContent(*document(), *parsed.content); });
    }
    PutCaretAtStart();
    return parsed.content.has_value();
}

}  // namespace qb
