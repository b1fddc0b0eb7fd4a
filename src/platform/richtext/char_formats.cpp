#include "platform/richtext/char_formats.h"

#include "platform/richtext/box_positions.h"
#include "platform/richtext/char_props.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace qb {

namespace {

// Below this many characters a range is read one character at a time, each an O(log n)
// look-up; longer ranges walk the fragments of their paragraphs.
constexpr int kCharacterByCharacterLimit = 16;

// The document layout's look-up of the fragment at a position is protected; a pointer to it
// taken in a derived class's scope may be called on any layout.
struct FragmentFormatLookup : QAbstractTextDocumentLayout {
    static constexpr auto kFormat = &FragmentFormatLookup::format;
};

QTextCharFormat FragmentFormatAt(const QTextDocument& document, int position) {
    return (document.documentLayout()->*FragmentFormatLookup::kFormat)(position);
}

bool IsSeparatorPosition(const QTextBlock& block, int position) {
    return position == block.position() + block.length() - 1;
}

void ForEachFragmentFormat(const QTextDocument& document, int from, int to,
                           const std::function<bool(const QTextCharFormat&)>& visit) {
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() >= to)
                break;
            if (fragment.position() + fragment.length() > from && !visit(fragment.charFormat()))
                return;
        }
        const int separator = block.position() + block.length() - 1;
        if (separator >= from && separator < to && block.next().isValid() &&
            !visit(block.next().charFormat()))
            return;
    }
}

}  // namespace

QTextCharFormat FormatOfCharacter(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    if (IsSeparatorPosition(block, position)) {
        if (block.next().isValid())
            return block.next().charFormat();
        return block.charFormat();
    }
    // The format of the fragment holding the character, as a cursor just after it reports it.
    // A cursor would lay the paragraph out to place itself, and walking the paragraph's fragments
    // grows with their number: the layout's own look-up finds the fragment in O(log n).
    if (position < block.position() || position >= block.position() + block.length())
        return block.charFormat();
    QTextCharFormat format = FragmentFormatAt(document, position);
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

void ForEachFormat(const QTextDocument& document, int from, int to,
                   const std::function<bool(const QTextCharFormat&)>& visit) {
    from = std::max(from, 0);
    to = std::min(to, document.characterCount() - 1);
    if (to - from > kCharacterByCharacterLimit) {
        ForEachFragmentFormat(document, from, to, visit);
        return;
    }
    for (int position = from; position < to; ++position) {
        if (!visit(FormatOfCharacter(document, position)))
            return;
    }
}

bool IsBold(const QTextCharFormat& format) {
    return format.fontWeight() >= QFont::Bold;
}

bool IsUnderlined(const QTextCharFormat& format) {
    return format.underlineStyle() != QTextCharFormat::NoUnderline ||
           format.boolProperty(QTextFormat::FontUnderline);
}

QColor ColorOf(const QTextCharFormat& format) {
    if (!format.hasProperty(QTextFormat::ForegroundBrush) ||
        format.foreground().style() == Qt::NoBrush)
        return QColor(0, 0, 0);
    return format.foreground().color();
}

int CharOffsetOf(const QTextCharFormat& format) {
    return format.intProperty(kCharOffsetProperty);
}

bool IsProtected(const QTextCharFormat& format) {
    return format.boolProperty(kProtectedProperty);
}

QString FontNameOf(const QTextCharFormat& format, const QFont& documentFont) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? documentFont.family() : families.first();
}

double FontPointSizeOf(const QTextCharFormat& format, const QFont& documentFont) {
    return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : documentFont.pointSizeF();
}

QTextCharFormat OrdinaryTextFormat(QTextCharFormat format) {
    format.clearProperty(kProtectedProperty);
    format.clearBackground();
    if (format.underlineStyle() == QTextCharFormat::WaveUnderline)
        format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    return format;
}

bool HasProtected(const QTextDocument& document, int from, int to) {
    bool found = false;
    ForEachFormat(document, from, to, [&](const QTextCharFormat& format) {
        found = IsProtected(format);
        return !found;
    });
    return found;
}

bool InsideProtectedRun(const QTextDocument& document, int position) {
    if (position <= 0 || position >= document.characterCount() - 1)
        return false;
    return IsProtected(FormatOfCharacter(document, position - 1)) &&
           IsProtected(FormatOfCharacter(document, position));
}

}  // namespace qb
