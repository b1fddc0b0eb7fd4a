/*
 * Turns a parsed staged story into an RSS 2.0 feed and writes it to the send folder. ExportRSS
 * loads the staged copy, builds the text with RSSDocument and writes it as Latin-1 bytes.
 * RSSDocument writes the channel header from the RSS settings and Metadata, then opens a first
 * item titled by the joined title parts. It then appends the items cut from the last part. That
 * part goes through ConvertedPart and the replacement tables, which turn inter-titles into item
 * boundaries and escape leftover paragraph marks, before MakeLinks moves web addresses out of
 * descriptions into links.
 */
#include "export/rss_export.h"

#include <array>

#include "core/config_export_exchange.h"
#include "core/config_reading.h"
#include "core/globals.h"
#include "export/destination_export.h"
#include "export/part_markup.h"
#include "platform/dates/date_formats.h"
#include "platform/xml/xml_document.h"
#include "story/xml_text_escaping.h"

namespace qb {

namespace {

QString E(const QString& text) { return EscapeXMLText(text); }
XmlNode Child(const XmlNode& parent, const char* name) { return ChildElement(parent, QLatin1String(name)); }
// Element escapes nothing: every caller passes a value already run through E or built from fixed
// text.
QString Element(const char* name, const QString& value) {
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + value + QStringLiteral("</") +
           QLatin1String(name) + QLatin1Char('>');
}

// Sunday comes first because RSSDate indexes by dayOfWeek() % 7, and Qt numbers Sunday 7: 7 % 7 =
// 0 gives "Sun", and Monday's 1 gives "Mon".
constexpr std::array<const char*, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The euro sign and the ligatures by their code points: the numbers 128, 156 and 140 are
// control characters in XML.
constexpr std::array<MarkupReplacement, 12> kInlineMarks{{
    {u"<sup>", u""},
    {u"</sup>", u""},
    {u"<euro/>", u"&#8364;"},
    {u"<oe/>", u"&#339;"},
    {u"<OE/>", u"&#338;"},
    {u"<b>", u"&lt;b&gt;"},
    {u"</b>", u"&lt;/b&gt;"},
    {u"<i>", u"&lt;i&gt;"},
    {u"</i>", u"&lt;/i&gt;"},
    {u"<u>", u"&lt;u&gt;"},
    {u"</u>", u"&lt;/u&gt;"},
    {u"<tab/>", u"\t"},
}};

// In the item title, the inter-title tags are dropped and their words kept.
constexpr std::array<MarkupReplacement, 6> kTitleInterTitles{{
    {u"<inter1>", u""},
    {u"</inter1>", u""},
    {u"<inter2>", u""},
    {u"</inter2>", u""},
    {u"<inter3>", u""},
    {u"</inter3>", u""},
}};

// An opening inter-title closes the current description and item and opens the next item's title;
// the closing tag ends that title and opens its description. Example: "A<inter1>H</inter1>B"
// becomes "A</description></item><item><title>H</title><description>B".
constexpr QStringView kItemBreak = u"</description></item><item><title>";
constexpr std::array<MarkupReplacement, 6> kItemInterTitles{{
    {u"<inter1>", kItemBreak},
    {u"</inter1>", u"</title><description>"},
    {u"<inter2>", kItemBreak},
    {u"</inter2>", u"</title><description>"},
    {u"<inter3>", kItemBreak},
    {u"</inter3>", u"</title><description>"},
}};

// The first two rules must come before the third, because once <p/> is escaped they have nothing
// left to match. A doubled mark counts once, and a mark right before a description's end is
// dropped.
constexpr std::array<MarkupReplacement, 3> kItemParagraphs{{
    {u"<p/><p/>", u"<p/>"},
    {u"<p/></description>", u"</description>"},
    {u"<p/>", u"&lt;p/&gt;"},
}};

QString Converted(const XmlNode& part, int number, std::span<const MarkupReplacement> interTitles) {
    QString markup = ConvertedPart(part, number, kInlineMarks);
    ApplyReplacements(markup, interTitles);
    return markup;
}

// The marks that decide whether a web address stands in a description, found in order; each
// search goes forward only, so the text is read once whatever it holds.
class LinkMarks {
public:
    // Index 0 is the address mark; MakeLinks depends on this order, treating 1 as the start of a
    // description and every other index as the end of one.
    static constexpr std::array<QLatin1String, 5> kMarks{QLatin1String("http://"), QLatin1String("<description>"),
                                                         QLatin1String("</description>"), QLatin1String("<title>"),
                                                         QLatin1String("</title>")};
    explicit LinkMarks(const QString& s) : s_(s) { next_.fill(-1); }  // -1: not searched yet
    // The first mark at or after `from`: its index in kMarks and position, or false at the end.
    bool Next(qsizetype from, size_t& mark, qsizetype& at) {
        at = -1;
        for (size_t i = 0; i < kMarks.size(); ++i) {
            // A mark is searched again only when its cached position is unknown (-1) or lies
            // before from; kNone is never searched again. Example: with <title> cached at 40 and
            // from at 20, the 40 is reused without a search.
            if (next_[i] != kNone && next_[i] < from) {
                const qsizetype found = s_.indexOf(kMarks[i], from);
                next_[i] = found < 0 ? kNone : found;
            }
            // The smallest position wins; negative entries take no part.
            if (next_[i] >= 0 && (at < 0 || next_[i] < at)) {
                at = next_[i];
                mark = i;
            }
        }
        return at >= 0;
    }

private:
    static constexpr qsizetype kNone = -2;  // searched to the end: no more of it
    // A reference: the string must outlive this object and stay unchanged while it is used, which
    // is why MakeLinks builds out separately and assigns s only after the loop.
    const QString& s_;
    std::array<qsizetype, 5> next_;
};

// A web address in a description takes the rest of its section as the item's link, and the
// description ends before it. An address in a title, or in a link already made, stays as it is.
void MakeLinks(QString& s) {
    const QLatin1String end("</description>");
    LinkMarks marks(s);
    QString out;
    // copied is the end of the part of s already moved into out; from is where the next search
    // starts.
    qsizetype copied = 0, from = 0, p = 0;
    size_t mark = 0;
    bool inDescription = false;
    while (marks.Next(from, mark, p)) {
        // The search moves past the whole mark, so no mark is found twice.
        from = p + LinkMarks::kMarks[mark].size();
        if (mark != 0) {
            // Only an opening description sets the state; a closing description or either title
            // tag clears it, so addresses in titles are skipped.
            inDescription = mark == 1;
            continue;
        }
        if (!inDescription)
            continue;
        const qsizetype q = s.indexOf(end, from);
        const qsizetype linkEnd = q < 0 ? s.size() : q;
        out += QStringView(s).mid(copied, p - copied);
        out += QLatin1String("</description><link>");
        out += QStringView(s).mid(p, linkEnd - p);
        out += QLatin1String("</link>");
        copied = from = q < 0 ? s.size() : q + end.size();
        // Addresses between here and the next <description> stay as they are.
        inDescription = false;
    }
    // copied stays 0 only when no link was made, and s is then kept unchanged.
    if (copied == 0)
        return;
    out += QStringView(s).mid(copied);
    s = out;
}

void Channel(ExportLines& lines, const XmlNode& metadata, const QDateTime& now) {
    // The declared encoding matches the Latin1XmlBytes conversion in ExportRSS.
    lines.Line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
    lines.Line(0, QStringLiteral("<rss version=\"2.0\">"));
    lines.Line(0, QStringLiteral("<channel>"));
    lines.Line(0, Element("title", E(gRSSChannelTitle)));
    lines.Line(0, Element("link", E(gRSSChannelLink)));
    lines.Line(0, Element("description", E(gRSSChannelDescription)));
    // These six elements are written in this order, each only when its setting is not empty.
    for (const auto& [name, value] :
         {std::pair{"language", &gRSSChannelLanguage}, std::pair{"managingEditor", &gRSSChannelManagingEditor},
          std::pair{"webMaster", &gRSSChannelWebMaster}, std::pair{"category", &gRSSChannelCategory},
          std::pair{"docs", &gRSSChannelDocs}, std::pair{"ttl", &gRSSChannelTTL}}) {
        if (!value->isEmpty())
            lines.Line(0, Element(name, E(*value)));
    }
    // The image block spans three lines and repeats the channel title and link.
    if (!gRSSChannelImageURL.isEmpty()) {
        lines.Line(0, QStringLiteral("<image>") + Element("url", E(gRSSChannelImageURL)));
        lines.Line(0, Element("title", E(gRSSChannelTitle)));
        lines.Line(0, Element("link", E(gRSSChannelLink)) + QStringLiteral("</image>"));
    }
    const XmlNode publication = Child(metadata, "Publication");
    if (!publication.isNull())
        lines.Line(0, Element("copyright", QStringLiteral("Copyright ") + now.toString(QStringLiteral("yyyy")) +
                                               QStringLiteral(", ") + E(publication.text())));
    const XmlNode date = Child(metadata, "PublicationDate");
    // No pubDate line is written when the element is missing or its text does not parse as a short
    // date.
    const QString pubDate = date.isNull() ? QString() : RSSPublicationDate(date.text());
    if (!pubDate.isEmpty())
        lines.Line(0, Element("pubDate", pubDate));
    const QDateTime utc = now.toUTC();
    lines.Line(0, Element("lastBuildDate", RSSDate(utc.date()) + QLatin1Char(' ') + FormatTimeWithSeconds(utc.time()) +
                                               QStringLiteral(" UT")));
    lines.Line(0, Element("generator", QStringLiteral("Quillbox ") + E(gAppVersion)));
}

}  // namespace

QString RSSDate(const QDate& date) {
    // Day and year are zero-padded to 2 and 4 digits; names come from the fixed tables, not the
    // locale, and month() - 1 turns January's 1 into index 0.
    return QLatin1String(kDayNames[date.dayOfWeek() % 7]) + QStringLiteral(", ") +
           QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
           QLatin1String(kMonthNames[date.month() - 1]) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString RSSPublicationDate(const QString& publicationDate, const QLocale& locale) {
    const std::optional<QDate> date = ParseShortDate(publicationDate, locale);
    // A fixed time of one second past midnight is added, since the short date carries none.
    return date ? RSSDate(*date) + QStringLiteral(" 00:00:01 UT") : QString();
}

QString RSSTitle(const XmlNode& body) {
    QString title;
    // Every part before the last is a candidate; a missing part adds nothing, and a present one
    // adds its text and CR LF.
    for (int part = 0; part < kStoryPartCount - 1; ++part) {
        const XmlNode element = ChildElement(body, QStringLiteral("TextBox%1").arg(part));
        if (!element.isNull())
            title += Converted(element, part, kTitleInterTitles) + QStringLiteral("\r\n");
    }
    // Drops the trailing CR LF; on an empty title chop does nothing and "" is returned.
    title.chop(2);
    return title;
}

QString RSSItems(const XmlNode& lastPart, const QString& email, bool titleItemOpen) {
    // Every early return still closes the title item that RSSDocument opened.
    const QString closeTitleItem = titleItemOpen ? QStringLiteral("</item>") : QString();
    if (lastPart.isNull())
        return closeTitleItem;
    QString s = Converted(lastPart, kStoryPartCount - 1, kItemInterTitles);
    ApplyReplacements(s, kItemParagraphs);
    if (s.isEmpty())
        return closeTitleItem;
    const QLatin1String itemEnd("</description></item>");
    // A part that starts with an inter-title begins with the item break, whose
    // </description></item> closes nothing opened here, so it is swapped for the title item's
    // close. Example: with the title item open, "</description></item><item><title>H" becomes
    // "</item><item><title>H".
    if (s.startsWith(itemEnd))
        s = closeTitleItem + s.mid(itemEnd.size());  // the first section is an inter-title's
    else
        s = (titleItemOpen ? QString() : QStringLiteral("<item>")) + QStringLiteral("<description>") + s;
    s.replace(QLatin1String("&lt;p/&gt;</title>"), QLatin1String("</title>"));
    // The author goes before every description, so each item with a description carries it.
    if (!email.isEmpty())
        s.replace(QLatin1String("<description>"), QStringLiteral("<author>") + E(email) + QStringLiteral("</author><description>"));
    MakeLinks(s);
    // Repeated after MakeLinks, because an escaped mark can stand right before the </description>
    // that MakeLinks puts in front of an address.
    s.replace(QLatin1String("&lt;p/&gt;</description>"), QLatin1String("</description>"));
    // A trailing link already closed its description in MakeLinks, so only the item needs closing
    // then.
    return s + (s.endsWith(QLatin1String("</link>")) ? QStringLiteral("</item>") : QStringLiteral("</description></item>"));
}

QString RSSDocument(const XmlNode& root, const QDateTime& now) {
    const XmlNode metadata = Child(root, "Metadata");
    if (!metadata.isNull())
        ReadLogStoryFile(metadata);
    ExportLines lines;
    Channel(lines, metadata, now);
    const XmlNode body = Child(root, "Body");
    if (!body.isNull()) {
        const QString title = RSSTitle(body);
        if (!title.isEmpty()) {
            // The first item stays open after its title; RSSItems either gives it a description or
            // closes it.
            lines.Line(0, QStringLiteral("<item><title>") + title + QStringLiteral("</title>"));
            lines.Line(0, QString());
        }
        // titleItemOpen follows whether the title line above was written.
        const QString items = RSSItems(Child(body, "TextBox6"), Child(metadata, "Email").text(), !title.isEmpty());
        if (!items.isEmpty())
            lines.Line(0, items);
    }
    lines.Line(0, QStringLiteral("</channel>"));
    lines.Line(0, QStringLiteral("</rss>"));
    return lines.Text();
}

bool ExportRSS(int& mode) {
    // Taken once, so every time in the feed comes from the same moment.
    const QDateTime now = ExportNow();
    const QString name = StagedBaseName(StagedFileName(gNode)) + QStringLiteral(".xml");
    XmlDocument document;
    // A failed start returns before FinishFolderDestination, unlike a failed write below.
    if (!BeginStagedExport(document, name, mode, true))
        return false;
    if (mode == kExportModeWorkflow)
        gExportDestination = ExportTextsFolder();
    const bool written = WriteExportFile(gExportFile, Latin1XmlBytes(RSSDocument(document.documentElement(), now)));
    FinishFolderDestination(name, mode);
    return written;
}

}  // namespace qb
