#pragma once

// Small helpers shared by the RTF tests: documents built run by run, and a one-line description
// of a document's text and formats that a test can compare as a string.

#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/richtext/char_props.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace qb::test {

inline const QFont& TestDefaultFont() {
    static const QFont font(QStringLiteral("Arial"), 10);
    return font;
}

inline std::unique_ptr<QTextDocument> NewDocument() {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(TestDefaultFont());
    return document;
}

// A character format built in one expression: Fmt().Bold().Color(255, 0, 0).
struct Fmt {
    QTextCharFormat format;
    Fmt& Bold() { format.setFontWeight(QFont::Bold); return *this; }
    Fmt& Italic() { format.setFontItalic(true); return *this; }
    Fmt& Strike() { format.setFontStrikeOut(true); return *this; }
    Fmt& Underline() { format.setUnderlineStyle(QTextCharFormat::SingleUnderline); return *this; }
    Fmt& Wave() { format.setUnderlineStyle(QTextCharFormat::WaveUnderline); return *this; }
    Fmt& Protect() { format.setProperty(kProtectedProperty, true); return *this; }
    Fmt& Color(int r, int g, int b) { format.setForeground(QColor(r, g, b)); return *this; }
    Fmt& Highlight(int r, int g, int b) { format.setBackground(QColor(r, g, b)); return *this; }
    Fmt& Offset(int twips) { format.setProperty(kCharOffsetProperty, twips); return *this; }
    Fmt& Font(const QString& family) { format.setFontFamilies({family}); return *this; }
    Fmt& Size(qreal points) { format.setFontPointSize(points); return *this; }
    operator QTextCharFormat() const { return format; }
};

struct Span {
    QString text;
    QTextCharFormat format;
};

struct Para {
    std::vector<Span> spans;
    Qt::Alignment alignment = Qt::AlignLeft;
};

inline std::unique_ptr<QTextDocument> BuildDocument(const std::vector<Para>& paragraphs) {
    auto document = NewDocument();
    QTextCursor cursor(document.get());
    bool first = true;
    for (const Para& paragraph : paragraphs) {
        if (!first) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        QTextBlockFormat blockFormat;
        if (paragraph.alignment != Qt::AlignLeft) blockFormat.setAlignment(paragraph.alignment);
        cursor.setBlockFormat(blockFormat);
        for (const Span& span : paragraph.spans) cursor.insertText(span.text, span.format);
    }
    return document;
}

// p protected, b bold, i italic, s struck, u underlined, w wave-underlined, c= colour,
// h= highlight, o= offset in twips, f= font and z= size when not the document's default.
inline QString DescribeFormat(const QTextCharFormat& f, const QFont& defaultFont) {
    QStringList parts;
    if (f.boolProperty(kProtectedProperty)) parts << "p";
    if (f.fontWeight() > QFont::Medium) parts << "b";
    if (f.fontItalic()) parts << "i";
    if (f.fontStrikeOut()) parts << "s";
    if (f.underlineStyle() == QTextCharFormat::WaveUnderline) {
        parts << "w";
    } else if (f.fontUnderline()) {
        parts << "u";
    }
    if (f.hasProperty(QTextFormat::ForegroundBrush)) parts << "c=" + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush)) parts << "h=" + f.background().color().name();
    if (const int offset = f.intProperty(kCharOffsetProperty)) parts << "o=" + QString::number(offset);
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && families.first() != defaultFont.family()) parts << "f=" + families.first();
    if (f.fontPointSize() > 0 && f.fontPointSize() != defaultFont.pointSizeF()) {
        parts << "z=" + QString::number(f.fontPointSize());
    }
    return parts.join(',');
}

// Paragraphs joined by " / "; "^c ", "^r ", "^j " mark centred, right and justified ones; a run
// with formats reads "{props:text}", a run without reads as its text.
inline QString Describe(const QTextDocument& document) {
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString out;
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter) out += "^c ";
        if (alignment & Qt::AlignRight) out += "^r ";
        if (alignment & Qt::AlignJustify) out += "^j ";
        QString text;
        QString props;
        auto flush = [&] {
            if (text.isEmpty()) return;
            out += props.isEmpty() ? text : "{" + props + ":" + text + "}";
            text.clear();
        };
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString fragmentProps = DescribeFormat(fragment.charFormat(), document.defaultFont());
            if (fragmentProps != props) flush();
            props = fragmentProps;
            text += fragment.text();
        }
        flush();
        paragraphs << out;
    }
    return paragraphs.join(" / ");
}

// The formats of the first character of the first occurrence of `text`.
inline QString FormatAt(const QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    if (found.isNull()) return QStringLiteral("<not found>");
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(found.selectionStart() + 1);
    return DescribeFormat(cursor.charFormat(), document.defaultFont());
}

}  // namespace qb::test
