/*
 * Turns a loaded NewsML item into what the item pane shows: its identifier, location lines,
 * organisation entries and body text. The copy log is decoded into whole or partial colourings and
 * into the ranges and descriptions that the pane's tooltips use. Both are clipped to the body
 * text's length. NewsTextRuns then merges those colourings with the search hits into runs of one
 * colour and boldness each. The body text therefore has to be read first, since its length bounds
 * both the log and the runs.
 */
#include "news/news_item_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "news/news_body_text.h"
#include "news/news_item.h"
#include "platform/text/text_codec.h"
#include "platform/vb/vb_convert.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The leading number of a text, rounded half to even and taken into 0 … limit.
int NumberWithin(const QString& text, int limit) {
    // Val takes the leading number, which is rounded half to even; anything not above zero gives 0
    // and anything at or above limit gives limit: "12.5 lines" with limit 10 is 12, then 10, and
    // "2.5" is 2.
    const double value = RoundHalfEven(Val(text));
    if (!(value > 0))
        return 0;
    return value >= limit ? limit : static_cast<int>(value);
}

QStringList LinesOf(const QString& text) {
    // Splits at CR LF, at a lone CR or at a lone LF, and always keeps the piece after the last
    // break, so "a\r\nb\n" gives "a", "b" and "".
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\r' && text.at(i) != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (i + 1 < text.size() && text.at(i) == u'\r' && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

// An identifier line: "source=value", the value alone when no source is named; nothing without
// a value, which identifies nothing.
QString IdentifierLine(const XmlNode& node) {
    // Begins with CR LF so that it sits on its own line after the name: value 123 with idsrc abc
    // gives CR LF then "abc=123".
    const QString value = node.getAttribute(QStringLiteral("value")).trimmed();
    if (value.isEmpty())
        return QString();
    const QString source = node.getAttribute(QStringLiteral("idsrc")).trimmed();
    return kCrLf + (source.isEmpty() ? value : source + QLatin1Char('=') + value);
}

// The organisation's name on one line, then its identifier and its alternative code's.
QString OrganizationEntry(const XmlNode& org) {
    return NewsLineText(org) + IdentifierLine(org) + IdentifierLine(org.selectSingleNode(QStringLiteral("alt-code")));
}

}  // namespace

NewsCopyLogView ReadNewsCopyLogView(const QByteArray& contents, int textLength) {
    // Each non-empty line of the Windows-1252 log is one entry. The part before a backslash holds
    // a start and a length, split at the first blank and clipped so the range lies within the
    // text; the part after it is the description shown. With 500 characters of text, "120
    // 35\Copied" colours 120 … 154 partly and records 120–155. Range text without a blank colours
    // nothing, but its description is still shown; a line without a backslash colours the whole
    // text.
    NewsCopyLogView view;
    QStringList shown;
    for (QString line : LinesOf(DecodeWindows1252(contents))) {
        if (line.isEmpty())
            continue;
        const qsizetype backslash = line.indexOf(QLatin1Char('\\'));
        if (backslash >= 0) {
            const QString range = line.left(backslash);
            line = line.mid(backslash + 1);
            const qsizetype blank = range.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                const int start = NumberWithin(range.left(blank), textLength);
                const int length = NumberWithin(range.mid(blank + 1), textLength - start);
                view.colourings.append({start, length, NewsTextColour::Partial});
                view.ranges.append({start, start + length, line});
            }
        } else {
            view.colourings.append({0, textLength, NewsTextColour::Whole});
        }
        shown.append(line);
    }
    view.text = shown.join(kCrLf);
    return view;
}

QList<TextMatch> FindNewsHits(const QString& text, const QString& search, bool matchCase) {
    return FindAllNfc(text, search, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QList<NewsTextRun> NewsTextRuns(int textLength, const QList<TextMatch>& hits, const QList<NewsColouring>& colourings) {
    QList<NewsTextRun> runs;
    if (textLength <= 0)
        return runs;
    // One mark per character. A colouring of the whole text covers all before it, so the fills
    // start from the last such one.
    std::vector<NewsTextColour> colour(static_cast<std::size_t>(textLength), NewsTextColour::Text);
    qsizetype first = 0;
    // The search runs from the end, so the last whole-text colouring is kept; with none, every
    // colouring is applied in order, each painting over the ones before it.
    for (qsizetype i = colourings.size() - 1; i >= 0; --i) {
        if (colourings[i].start <= 0 && colourings[i].length >= textLength) {
            first = i;
            break;
        }
    }
    for (qsizetype i = first; i < colourings.size(); ++i) {
        const int from = std::clamp(colourings[i].start, 0, textLength);
        const int to = std::clamp(from + std::max(colourings[i].length, 0), from, textLength);
        std::fill(colour.begin() + from, colour.begin() + to, colourings[i].colour);
    }
    std::vector<bool> bold(static_cast<std::size_t>(textLength), false);
    int boldEnd = 0;  // hits overlap: each fills only past the last one's end
    for (const TextMatch& hit : hits) {
        const int from = std::clamp(std::max(hit.start, boldEnd), 0, textLength);
        const int to = std::clamp(hit.start + hit.length, from, textLength);
        std::fill(bold.begin() + from, bold.begin() + to, true);
        boldEnd = std::max(boldEnd, to);
    }
    int start = 0;
    // Neighbouring characters of one colour and boldness join into a run. For 10 characters, a
    // partial colouring of 2 … 4 and a hit of 4 … 6 give runs 0+2 plain, 2+2 partial, 4+1 partial
    // bold, 5+2 bold and 7+3 plain.
    for (int i = 1; i <= textLength; ++i) {
        if (i < textLength && colour[i] == colour[start] && bold[i] == bold[start])
            continue;
        runs.append({start, i - start, bool(bold[start]), colour[start]});
        start = i;
    }
    return runs;
}

NewsItemView ReadNewsItemView(const XmlDocument& document) {
    NewsItemView view;
    const XmlNode root = document.documentElement();
    view.identifier = root.selectSingleNode(QStringLiteral("NewsItem/Identification/NewsIdentifier/NewsItemId")).text();
    QStringList locations;
    for (const XmlNode& property :
         root.selectNodes(QStringLiteral("NewsItem/NewsComponent/DescriptiveMetadata/Location/Property")))
        locations << property.getAttribute(QStringLiteral("FormalName")) + QLatin1Char('=') +
                         property.getAttribute(QStringLiteral("Value"));
    view.locations = locations.join(kCrLf);

    const XmlNode body = NewsBodyNode(document);
    // Without a body, hasBody stays false and there are no organisations or text, though the
    // identifier and locations read above remain.
    if (body.isNull())
        return view;
    view.hasBody = true;
    QStringList organizations;
    for (const XmlNode& org : body.selectNodes(QStringLiteral(".//p/org")))
        organizations << OrganizationEntry(org);
    // Organisation entries run over several lines each, so an empty line keeps them apart.
    view.organizations = organizations.join(kCrLf + kCrLf);
    view.text = NewsBodyText(body);
    return view;
}

}  // namespace qb
