/*
 * Loads the tip-of-the-day XML into a TipsFile and builds the strings the tip window shows: the
 * numbered caption, the four-line parse error and the empty-file notice. ReadTipsFile fills either
 * the error or the captions and tips. WrapTipNumber turns a stored number into an index that
 * TipCaption can number.
 */
#include "settings/tips_file.h"

#include "core/shared_helpers.h"
#include "platform/xml/xml_document.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A damaged file may hold one "line" of any length: the box shows a readable part of it.
constexpr int kShownSourceLength = 200;

}  // namespace

TipsFile ReadTipsFile(const QString& path) {
    TipsFile file;
    XmlDocument document;  // keeps white space as written
    // On a failed load only `error` is set; `loaded` stays false and the captions and tips stay
    // empty.
    if (!document.load(path)) {
        file.error = document.parseError();
        return file;
    }
    file.loaded = true;
    const XmlNode root = document.documentElement();
    file.title = root.getAttribute(QStringLiteral("Title"));
    file.showTipsAtStartup = root.getAttribute(QStringLiteral("ShowTipsAtStartup"));
    file.nextTip = root.getAttribute(QStringLiteral("NextTip"));
    file.previousTip = root.getAttribute(QStringLiteral("PreviousTip"));
    // Only direct children of the root named Tip are taken, in document order; deeper Tip elements
    // are skipped.
    for (const XmlNode& child : root.childNodes()) {
        if (child.isElementNamed(u"Tip"))
            file.tips << child.text();
    }
    return file;
}

// With count 12: 12 or 40 gives 0, -1 or -9 gives 11, and 5 stays 5.
int WrapTipNumber(int number, int count) {
    if (number > count - 1)
        number = 0;
    if (number < 0)
        number = count - 1;
    return number;
}

QString TipCaption(const QString& text, int number, int count) {
    return text + QLatin1Char(' ') + QString::number(number + 1) + QLatin1Char('/') + QString::number(count);
}

// The lines are joined with CR LF, and the faulty source line goes through ShortenForDisplay with
// kShownSourceLength.
QString TipsParseErrorText(const QString& path, const XmlParseError& error) {
    return QStringLiteral("Parsing error: ") + path + kCrLf + QStringLiteral("line:") + QString::number(error.line) +
           QStringLiteral(", pos:") + QString::number(error.linepos) + kCrLf +
           ShortenForDisplay(error.srcText, kShownSourceLength) + kCrLf + error.reason;
}

QString NoTipsText() {
    return QStringLiteral("No tips in file: TipOfTheDay");
}

}  // namespace qb
