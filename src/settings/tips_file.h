#pragma once

#include <QString>
#include <QStringList>

#include "platform/xml/xml_parse_error.h"

namespace qb {

// The tips file (TipOfTheDay.xml beside the program) as the tip window shows it. The root element
// may have any name; its attributes caption the window, its "Tip" children are the tips.
struct TipsFile {
    bool loaded = false;  // false: `error` says why
    XmlParseError error;
    // The root's caption attributes; "" when missing or empty (the designed caption stays).
    QString title;
    QString showTipsAtStartup;
    QString nextTip;
    QString previousTip;
    QStringList tips;  // every text inside each "Tip" child, white space as written
};

// Reads the file in the encoding its declaration names (ISO-8859-1 as Windows-1252).
TipsFile ReadTipsFile(const QString& path);

// The tip to show for a stored number: past the last comes the first, below the first the last.
// count must be above 0.
int WrapTipNumber(int number, int count);

// The window caption over tip `number` (from 0) of `count`: "Tip of the Day 3/12".
QString TipCaption(const QString& text, int number, int count);

// The four lines of the box for a file that cannot be read: the path, the place, the faulty
// line of the file trimmed, the parser's reason.
QString TipsParseErrorText(const QString& path, const XmlParseError& error);

// The text shown when the file holds no "Tip".
QString NoTipsText();

}  // namespace qb
