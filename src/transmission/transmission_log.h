#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace qb {

class RichTextBox;
struct LostCharacters;

// The daily transmission log: one HTML page a day in gLogsFolder, written by the FTP upload and
// the workflow send, read by people (the log browser opens it in the desktop's HTML viewer).
// The page is single-byte text, lines ended by CR LF; a character the code page lacks is written
// as an HTML character reference. After the header each send run adds "<ul>", one entry line
// per item sent, and "</ul><hr>".

// "Log Quillbox": every daily log's name begins so; "Log Quillbox " is followed by the date.
QString HTMLLogPrefix();
// "Log Quillbox yyyy-mm-dd.htm", the local name of a day's log.
QString HTMLLogFileName(const QDate& date);
// "Log Quillbox yyyy-mm-dd [author].htm", the name a day's log takes on a server, so that the logs
// of several users can share a folder there. The author stays one file-name component: its
// separators and control characters become "_".
QString HTMLLogServerName(const QDate& date, const QString& author);

// The daily logs present in a folder (their names match "Log Quillbox*.htm"), in name order,
// which is date order.
QStringList DailyLogNames(const QString& folder);

// Starts the day's log gHTMLLogFile unless it exists: first the oldest logs of gLogsFolder are
// deleted (errors ignored) until fewer than gNumberOfDailyLogsToKeep remain (a number below 1
// counts as 10), then the file is written with its header. False when it could not be written.
bool CreateHTMLLog();

// Appends lines to gHTMLLogFile (each followed by CR LF) at its end, without rewriting what it
// holds; a failed write leaves it as it was. False when it could not be written.
bool AppendHTMLLogLines(const QStringList& lines);

// The seven forms of an entry line. Every text is HTML-escaped; a source story path is written as
// a file address, percent-encoded.
enum class LogItem { Story, Photo, File };

// An item sent by FTP: the story line links the source story when its path is not empty.
// seconds: the item's duration; host and format: the server's address and export format.
QString FTPLogLine(LogItem item, const QTime& at, const QString& name, const QString& sourcePath, double seconds,
                   const QString& host, const QString& format);
// An item sent through the workflow to a destination.
QString WorkflowLogLine(LogItem item, const QTime& at, const QString& name, const QString& author,
                        const QString& destination);

// The line under a story entry that names the characters its export could not write
// (LostCharactersText); "" when none was lost.
QString LostCharactersLogLine(const LostCharacters& lost);

// A duration as the upload shows it: "###,##0.00" with the locale's separators (1,234.50).
QString FormatDuration(double seconds);

// The title of the log page, the log browser's caption and the head of the upload's progress
// text: the caption of Tools > Check logs ("Sending Logs" without a main window).
QString CheckLogsCaption();

// Starts a send's report in the box: emptied, the caption above in bold, 10 points, centred, then
// plain 8-point left-aligned text for the lines that follow.
void StartSendReport(RichTextBox& box);

}  // namespace qb
