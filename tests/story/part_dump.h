/*
 * Turns a rich-text box into text, for tests that compare two boxes. ValueText renders one format
 * property, FormatText lists all the properties of a format, and PartDump walks every block and
 * fragment, starting with the box's RTF. Properties come from a QMap, so they print in ascending
 * key order, and equal formats give equal lines. Each fragment is listed on its own; neighbouring
 * fragments with the same format are not merged.
 */
#pragma once

// A rich-text box's text as the RTF writer sees it, then every paragraph and run with all the
// properties of its formats: two boxes whose dumps agree hold the same text, formatted alike.

#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "platform/richtext/rich_text_box.h"

namespace qb::test {

// Brushes print as their ARGB colour and style number, colours as their ARGB name, and string
// lists joined with commas. Anything else prints through toString. A value that is not null but
// prints as empty text is shown by its type name, so it is not taken for a missing value.
inline QString ValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QBrush: {
        const QBrush brush = value.value<QBrush>();
        return QStringLiteral("brush(%1,%2)").arg(brush.color().name(QColor::HexArgb)).arg(int(brush.style()));
    }
    case QMetaType::QColor:
        return value.value<QColor>().name(QColor::HexArgb);
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(','));
    default:
        break;
    }
    const QString text = value.toString();
    return text.isEmpty() && !value.isNull() ? QString::fromLatin1(value.typeName()) : text;
}

// Each property prints as key=value with the key in hexadecimal, and the items are separated by
// single spaces.
inline QString FormatText(const QTextFormat& format) {
    QStringList items;
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        items << QStringLiteral("%1=%2").arg(QString::number(it.key(), 16), ValueText(it.value()));
    return items.join(QLatin1Char(' '));
}

// Block lines are indented two spaces and fragment lines four. Each block line carries both the
// block format and the char format of its paragraph mark.
inline QString PartDump(RichTextBox& box) {
    QString dump = box.TextRTF() + QLatin1Char('\n');
    const QTextDocument& document = *box.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        dump += QStringLiteral("  block {%1} mark {%2}\n")
                    .arg(FormatText(block.blockFormat()), FormatText(block.charFormat()));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment run = fragment.fragment();
            dump += QStringLiteral("    [%1] {%2}\n").arg(run.text(), FormatText(run.charFormat()));
        }
    }
    return dump;
}

}  // namespace qb::test
