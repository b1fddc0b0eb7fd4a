/*
 * Builds the daily HTML transmission log and the pieces of text it is made of. CreateHTMLLog
 * starts the day's file: it purges the oldest logs of gLogsFolder, then writes the header. The
 * send code then appends entry lines built by FTPLogLine, WorkflowLogLine and
 * LostCharactersLogLine through AppendHTMLLogLines. Every line reaches the file through Lines,
 * which turns it into single-byte text with PageBytes and ends it with CR LF. CheckLogsCaption
 * gives the title shared by the page header and StartSendReport, which formats a rich text box for
 * a send's report.
 */
#include "transmission/transmission_log.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/config_transmission.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "core/window_menus.h"
#include "export/lost_characters.h"
#include "platform/dates/date_formats.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_href.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/text/text_codec.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

// The count of logs kept when gNumberOfDailyLogsToKeep is below 1.
constexpr int kDefaultLogsToKeep = 10;

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Single-byte text for the page; what the code page lacks becomes a character reference, which
// every HTML reader understands.
QByteArray PageBytes(const QString& text) {
    QByteArray bytes;
    // One byte per UTF-16 unit when every character maps; each character reference makes the
    // result longer.
    bytes.reserve(text.size());
    for (const char32_t code : text.toUcs4()) {
        // A character above 0xFFFF skips the lookup and always becomes a reference: U+1F600 is
        // written as "&#128512;".
        const int byte = code <= 0xFFFF ? Windows1252Byte(QChar(char16_t(code))) : -1;
        if (byte >= 0) {
            bytes += static_cast<char>(byte);
        } else {
            bytes += "&#";
            bytes += QByteArray::number(quint32(code));
            bytes += ';';
        }
    }
    return bytes;
}

QByteArray Lines(const QStringList& lines) {
    QByteArray bytes;
    // The last line gets its CR LF too, so the next append starts on a fresh line.
    for (const QString& line : lines) bytes += PageBytes(line) + "\r\n";
    return bytes;
}

QString TwoHexDigits(const QString& decimal) {
    // A decimal colour component becomes two uppercase hex digits: "255" gives "FF", "9" gives
    // "09". Text that is not a number counts as 0.
    return QStringLiteral("%1").arg(decimal.toInt(), 2, 16, QLatin1Char('0')).toUpper();
}

QStringList HeaderLines(const QDate& date) {
    QString red, green, blue;
    // The log colour is split into decimal component texts, which the body tag writes as #RRGGBB.
    SplitColorRGB(gBackgroundColorLogs, red, green, blue);
    return {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Logs ") + kProductName + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"#") + TwoHexDigits(red) + TwoHexDigits(green) + TwoHexDigits(blue) +
            QStringLiteral("\">"),
        QStringLiteral("<b><center><h1>") + Escaped(CheckLogsCaption()) + QStringLiteral("</h1></center></b>"),
        QStringLiteral("<center><h3>") + Escaped(FormatLongDate(date)) + QStringLiteral("</h3></center>"),
    };
}

// The 24-hour clock, hours and minutes, as in 14:05.
QString Clock(const QTime& at) { return at.toString(QStringLiteral("HH:mm")); }

QString ItemLabel(LogItem item) {
    // Only non-story items come here: a photo takes the image label, and a file takes the
    // other-file label.
    return Escaped(item == LogItem::Photo ? gMsgImageLabel : gTxtOtherFile);
}

}  // namespace

QString HTMLLogPrefix() { return QStringLiteral("Log ") + kProductName; }

QString HTMLLogFileName(const QDate& date) {
    return HTMLLogPrefix() + u' ' + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".htm");
}

QString HTMLLogServerName(const QDate& date, const QString& author) {
    QString component = author;
    for (QChar& c : component) {
        // Slashes, backslashes, control characters and DEL become "_", so "a/b" gives "a_b".
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'_';
    }
    return HTMLLogPrefix() + u' ' + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" [") + component +
           QStringLiteral("].htm");
}

QStringList DailyLogNames(const QString& folder) {
    // Hidden logs count as well. Name order is oldest first because the date is written as
    // yyyy-MM-dd.
    return QDir(folder).entryList({HTMLLogPrefix() + QStringLiteral("*.htm")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

bool CreateHTMLLog() {
    // A log that already exists is neither purged against nor given a second header.
    if (QFileInfo::exists(gHTMLLogFile)) return true;
    // A number below 1 would never let the purge end; it counts as the default.
    const int keep = gNumberOfDailyLogsToKeep < 1 ? kDefaultLogsToKeep : gNumberOfDailyLogsToKeep;
    QStringList names = DailyLogNames(gLogsFolder);
    // The oldest name leaves the list on every pass, whether or not its file could be deleted, so
    // a file that cannot be removed never stalls the loop. With keep 10 and 12 logs, three go and
    // 9 remain; the new log makes 10.
    while (names.size() >= keep) {
        QFile::remove(QDir(gLogsFolder).filePath(names.takeFirst()));
    }
    // The header carries today's date.
    return WriteFileAtomically(gHTMLLogFile, Lines(HeaderLines(QDate::currentDate())));
}

// The day's log grows all day: its lines are added at its end, never by rewriting all of it.
bool AppendHTMLLogLines(const QStringList& lines) {
    return AppendToFile(gHTMLLogFile, Lines(lines));
}

QString FTPLogLine(LogItem item, const QTime& at, const QString& name, const QString& sourcePath, double seconds,
                   const QString& host, const QString& format) {
    // The duration is shown with its label and " s", for example "1,234.50 s".
    const QString duration = Escaped(gMsgDurationLabel) + QStringLiteral(": ") + FormatDuration(seconds) +
                             QStringLiteral(" s");
    // Photos and files get a nested list of their own, so they sit indented under the story line
    // before them.
    if (item != LogItem::Story) {
        return QStringLiteral("<ul><li>") + Clock(at) + QStringLiteral(" - <i>") + ItemLabel(item) +
               QStringLiteral("</i> ") + Escaped(name) + QStringLiteral(" - ") + duration +
               QStringLiteral("</li></ul>");
    }
    const QString head = QStringLiteral("<li>") + Clock(at) + QStringLiteral(" - <i>") + Escaped(gMsgStoryLabel) +
                         QStringLiteral("</i> ");
    if (sourcePath.isEmpty()) {
        return head + QStringLiteral("<b>") + Escaped(name) + QStringLiteral("</b> - ") + duration +
               QStringLiteral(" [") + Escaped(host) + u'/' + Escaped(format) + QStringLiteral("]</li>");
    }
    return head + QStringLiteral("<a href=\"") + Escaped(FileHref(sourcePath)) + QStringLiteral("\"><b>") +
           Escaped(name) + QStringLiteral("</b></a> - ") + duration + QStringLiteral(" [ftp://") + Escaped(host) +
           u',' + Escaped(gTxtFormatLabel) + u':' + Escaped(format) + QStringLiteral("]</li>");
}

QString WorkflowLogLine(LogItem item, const QTime& at, const QString& name, const QString& author,
                        const QString& destination) {
    // Every workflow line ends with the author and the destination, joined by an arrow.
    const QString sentTo = QStringLiteral(" - ") + Escaped(author) + QStringLiteral(" -> ") + Escaped(destination);
    if (item == LogItem::Story) {
        return QStringLiteral("<li>") + Clock(at) + QStringLiteral(" - <i>") + Escaped(gMsgStoryLabel) +
               QStringLiteral("</i> <b>") + Escaped(name) + QStringLiteral("</b>") + sentTo + QStringLiteral("</li>");
    }
    return QStringLiteral("<ul><li>") + Clock(at) + QStringLiteral(" - <i>") + ItemLabel(item) +
           QStringLiteral("</i> ") + Escaped(name) + sentTo + QStringLiteral("</li></ul>");
}

QString LostCharactersLogLine(const LostCharacters& lost) {
    // The empty result lets callers leave the line out.
    if (!lost.Any())
        return QString();
    return QStringLiteral("<ul><li><i>") + Escaped(LostCharactersText(lost)) + QStringLiteral("</i></li></ul>");
}

QString FormatDuration(double seconds) {
    QLocale locale;
    // The group separator is switched on, so 1234.5 gives "1,234.50" under an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(seconds, 'f', 2);
}

QString CheckLogsCaption() {
    // The fixed caption is used when no menu controls are registered or the menu item does not
    // exist.
    if (ControlRegistry<MenuControls>::Has() && MenusUi().mnuToolsCheckLogs)
        return MenusUi().mnuToolsCheckLogs->text();
    return QStringLiteral("Sending Logs");
}

}  // namespace qb

namespace qb {

void StartSendReport(RichTextBox& box) {
    // Each formatting call that follows applies to the text inserted after it.
    box.SetText(QString());
    box.SetSelBold(true);
    box.SetSelFontSize(10);
    box.SetSelAlignment(RichTextBox::kAlignCenter);
    box.SetSelText(CheckLogsCaption() + QStringLiteral("\r\n"));
    box.SetSelBold(false);
    box.SetSelFontSize(8);
    // The caption line is bold, 10 points and centred; the text after it returns to plain, 8
    // points and left-aligned.
    box.SetSelAlignment(RichTextBox::kAlignLeft);
}

}  // namespace qb
