#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>


namespace qb {

class RichTextBox;

// What the tracking window's details panel shows of one tracked story: read from the tracked copy
// alone (the copy is parsed into memory and never written), apart from the window so that a click
// is one call that a test can check as a table.

// A run of characters of the shown text, in the text box's positions (a line break counts as the
// two characters CR LF, as the text holds them).
struct TextRange {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// One entry of the story's history, as the file holds it.
struct TrackedHistoryEntry {
    QString type;  // the Type attribute, "" when missing
    QString text;
    friend bool operator==(const TrackedHistoryEntry&, const TrackedHistoryEntry&) = default;
};

struct TrackedStoryDetails {
    bool parsed = false;           // the copy was read and parsed; nothing below it is set otherwise
    QString creationLine;          // CreationDate, then " - " and Author when there is one
    QString lastSaveLine;          // LastSaveDate, then " - " and LastSaveAuthor when not empty
    QString lastSaver;             // LastSaveAuthor; "" when the file does not say
    qint64 charTotal = 0;          // the parts' CharCount
    qint64 wordTotal = 0;          // the parts' WordCount
    QString heading;               // file " / " chars label "=" n " / " words label "=" n; set even unparsed
    QString bodyText;              // the seven parts as plain text, each line ended by CR LF
    QList<TextRange> boldRanges;   // every hit of the search text, overlapping hits joined, in order
    QList<TrackedHistoryEntry> history;  // file order
    bool sendEntryVisible = false;       // a message may be sent to the last saver
};

// Reads the tracked story `fileName` (the rest of a story node's tag) in `folder`. The name is
// taken as a bare file name of that folder: a name that would lead elsewhere reads nothing.
// An empty search text marks nothing; without matchCase letters match in any case.
TrackedStoryDetails ReadTrackedStoryDetails(const QString& folder, const QString& fileName,
                                            const QString& searchText, bool matchCase);

// Every place where the search text is found, looking again one character after each hit (so
// overlapping hits are all found), joined into runs where hits touch or overlap.
QList<TextRange> SearchHitRanges(const QString& text, const QString& searchText, bool matchCase);

// Whether the send-message entry is offered for a story last saved by `lastSaver`: messages are
// on, the name is a plain name (no separator, not "." or "..", not empty) and a folder of that name
// lies under the workflow root, whoever the current user is.
bool CanSendMessageTo(const QString& lastSaver);

// Puts the text into the box as plain text in the colour of normal text, not bold, then makes the
// ranges bold with character formats (never through markup, so a story's "<" stays a character).
void ShowTextWithBoldRanges(RichTextBox& box, const QString& text, const QList<TextRange>& boldRanges);

}  // namespace qb
