#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "platform/text/unicode_forms.h"
#include "platform/xml/xml_document.h"

namespace qb {

// What the item pane and its side panes show of one agency item, worked out without a window.
// Positions are those of the pane's text, a line break counting two characters (CR LF).

// The colours of the pane's text.
enum class NewsTextColour : std::uint8_t { Text, Partial, Whole };

// A copied range as the copy log gives it: start, end (exclusive) and the copy's description.
struct NewsCopiedRange {
    int start = 0;
    int end = 0;
    QString description;
    friend bool operator==(const NewsCopiedRange&, const NewsCopiedRange&) = default;
};

// One colouring of the text by a copy-log line, in file order; a later one wins where they meet.
struct NewsColouring {
    int start = 0;
    int length = 0;
    NewsTextColour colour = NewsTextColour::Partial;
    friend bool operator==(const NewsColouring&, const NewsColouring&) = default;
};

// The copy log as the view reads it. Numbers of range lines are taken into the text (a start
// beyond the end, a negative or overlong length, a number too large for any text), so a log
// written against another text can never reach outside this one.
struct NewsCopyLogView {
    QString text;                     // the log pane: one line per copy, the descriptions of range lines
    QList<NewsCopiedRange> ranges;    // one per range line with a blank before its backslash
    QList<NewsColouring> colourings;  // the same ranges, and the whole text for each whole line
};
NewsCopyLogView ReadNewsCopyLogView(const QByteArray& contents, int textLength);

// Every place of the search text in the text, searching again one character after each find (so
// overlapping finds all count); case is ignored unless it matters, and an accent written as one
// character or as a letter and a combining accent is the same. None for an empty search.
QList<TextMatch> FindNewsHits(const QString& text, const QString& search, bool matchCase);

// A stretch of the text in one format.
struct NewsTextRun {
    int start = 0;
    int length = 0;
    bool bold = false;
    NewsTextColour colour = NewsTextColour::Text;
    friend bool operator==(const NewsTextRun&, const NewsTextRun&) = default;
};
// The text cut into runs: hits bold, the colourings applied in order. Adjacent characters of one
// format share a run; the runs cover the text from 0 to its end.
QList<NewsTextRun> NewsTextRuns(int textLength, const QList<TextMatch>& hits, const QList<NewsColouring>& colourings);

// The item's own parts: identifier, side panes and text.
struct NewsItemView {
    QString identifier;     // NewsItemId's text
    QString locations;      // "FormalName=Value" lines, CR LF between
    QString organizations;  // per organisation: name, "idsrc=value", the alt-code's; an empty line between
    bool hasBody = false;
    QString text;           // the pane's text
};
// Reads the item. The organisations are those named in the body's paragraphs; their names stay
// in the text, where the reader of the source sees them.
NewsItemView ReadNewsItemView(const XmlDocument& document);

}  // namespace qb
