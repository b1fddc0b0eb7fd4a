/*
 * Reads what the library and search lists show of one story file, and the preview text of its
 * parts. Name and extension come from the path alone; ReadStorySummary then reads fixed children
 * of the parsed root (Body's TextBox0 to TextBox6, Metadata's shown fields), dates going through a
 * per-thread cache of parsed dates. ReadStoryBodyText turns each part into plain text by taking
 * notes and attributes out of the document, replacing markup in the part's serialised XML and
 * decoding references, so it changes the document it reads.
 */
#include "library/story_summary.h"

#include <QHash>
#include <QLocale>

#include <cmath>

#include "core/config_metadata_fields.h"
#include "core/config_reading.h"
#include "platform/dates/date_formats.h"
#include "platform/prompts/prompts.h"
#include "platform/vb/vb_convert.h"
#include "story/anchored_notes.h"
#include "story/xml_text_escaping.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kPartCount = 7;

QString PartName(int part) {
    return QStringLiteral("TextBox") + QString::number(part);
}

// The number of an attribute such as CharCount; a missing or empty one adds nothing.
double AttributeNumber(const XmlNode& element, const QString& name) {
    const std::optional<QString> value = element.attribute(name);
    return value && !value->isEmpty() ? Val(*value) : 0.0;
}

// At least five digits, zero-padded on the left; a fraction rounds to the nearest whole number.
QString FivePadded(double total) {
    // Example: 1234.6 becomes "01235", -42 becomes "-00042", and 123456 keeps all six digits, as
    // padding never cuts.
    const qint64 whole = std::llround(total);
    const QString digits = QString::number(whole < 0 ? -whole : whole).rightJustified(5, QLatin1Char('0'));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

// The Metadata elements a row shows, in this order.
enum ShownField {
    kShownPublication,
    kShownClassification,
    kShownSectionGeneral,
    kShownSubSectionGeneral,
    kShownSectionLocal,
    kShownSubSectionLocal,
    // The five path levels sit between Publication and PublicationDate, so PublicationPath can
    // loop from Classification to SubSectionLocal.
    kShownPublicationDate,
    kShownForm,
    kShownFieldCount
};
constexpr std::array<QStringView, kShownFieldCount> kShownFields = {
    u"Publication", u"Classification", u"SectionGeneral", u"SubSectionGeneral", u"SectionLocal",
    u"SubSectionLocal", u"PublicationDate", u"Form"};
constexpr std::array<QStringView, kPartCount> kPartNames = {u"TextBox0", u"TextBox1", u"TextBox2", u"TextBox3",
                                                            u"TextBox4", u"TextBox5", u"TextBox6"};

// Publication, then each level present after a "/".
QString PublicationPath(const std::array<XmlNode, kShownFieldCount>& fields) {
    QString path = fields[kShownPublication].text();
    // A present but empty level still adds its "/": Publication "Daily", an empty Classification
    // and SectionGeneral "Sport" give "Daily//Sport".
    for (int level = kShownClassification; level <= kShownSubSectionLocal; ++level) {
        if (!fields[level].isNull())
            path += QLatin1Char('/') + fields[level].text();
    }
    return path;
}

// The elements named so in no namespace: what an XPath step of that name selects.
template <typename Visit>
void ForEachChildElement(const XmlNode& parent, QStringView name, Visit visit) {
    for (XmlNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElementNamed(name) && child.namespaceURI().isEmpty())
            visit(child);
    }
}


// The replacements that turn a part's markup into preview text, in the order they must run: the
// file's own line breaks go before paragraph marks become line breaks.
struct Replacement {
    QString find;
    QString replaceBy;
};

QList<Replacement> PartReplacements(int part) {
    const QString name = PartName(part);
    // Example: "<TextBox0>A<p/>B<tab/>C</TextBox0>" becomes A, CR LF, B, tab, C; <p/> and <tab/>
    // run after the file's own CR, LF and tabs are removed, or the breaks and tabs they add would
    // be removed again.
    QList<Replacement> table = {
        {QStringLiteral("\t"), QString()},
        {QStringLiteral("\r"), QString()},
        {QStringLiteral("\n"), QString()},
        {QLatin1Char('<') + name + QLatin1Char('>'), QString()},
        {QStringLiteral("</") + name + QLatin1Char('>'), QString()},
        {QLatin1Char('<') + name + QStringLiteral("/>"), QString()},
        {QStringLiteral("<euro/>"), QString(QChar(0x20AC))},
        {QStringLiteral("<oe/>"), QString(QChar(0x0153))},
        {QStringLiteral("<OE/>"), QString(QChar(0x0152))},
        {QStringLiteral("<p/>"), kCrLf},
    };
    for (const char* tag : {"b", "i", "u", "sup", "inter1", "inter2", "inter3", "note"}) {
        table.append({QStringLiteral("<%1>").arg(QLatin1String(tag)), QString()});
        table.append({QStringLiteral("</%1>").arg(QLatin1String(tag)), QString()});
    }
    table.append({QStringLiteral("<tab/>"), QStringLiteral("\t")});
    return table;
}

QString PartPreview(XmlNode part, int number) {
    for (XmlNode child = part.firstChild(); !child.isNull();) {
        // The next sibling is read before TakeAnchoredNoteOut, which may take the note out of the
        // tree.
        const XmlNode next = child.nextSibling();
        if (child.nodeType() == XmlNodeType::Element && child.nodeName() == u"note")
            TakeAnchoredNoteOut(child);
        child = next;
    }
    // With its attributes gone the part's opening tag serialises as plain "<TextBox0>", the form
    // the table removes.
    for (const XmlNode& attribute : part.attributes())
        part.removeAttribute(attribute.nodeName());
    QString text = part.xml();
    for (const Replacement& replacement : PartReplacements(number))
        text.replace(replacement.find, replacement.replaceBy);
    // References are decoded last, so an escaped "&lt;p/&gt;" in the text stays a literal "<p/>"
    // and is never taken for a paragraph mark.
    return DecodeXMLText(text);
}

}  // namespace

// ParseShortDate of a publication date. Reading a date by the locale's format costs far more
// than the rest of a row, and the stories of a folder share few dates: each thread keeps the
// dates it has read while the locale and its format stay the same.
std::optional<QDate> PublicationSortDate(const QString& text) {
    constexpr qsizetype kMostKept = 4096;
    struct Kept {
        QLocale locale;
        QString format;
        QHash<QString, std::optional<QDate>> dates;
    };
    thread_local Kept kept;
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // The whole cache is dropped when the locale or its short format changes, or once it holds
    // 4096 dates; there is no eviction one by one.
    if (!(locale == kept.locale) || format != kept.format || kept.dates.size() >= kMostKept) {
        kept.locale = locale;
        kept.format = format;
        kept.dates.clear();
    }
    if (const auto known = kept.dates.constFind(text); known != kept.dates.cend())
        return *known;
    // A text that is no date is kept too, as std::nullopt, so it is not parsed again.
    return *kept.dates.insert(text, ParseShortDate(text, locale));
}

void SetStoryFileColumns(const QString& relativePath, StorySummary& row) {
    // The last separator of either kind; a dot counts only after it. "2006.old/Match" has no
    // extension, ".profile" gives an empty name and "profile", "Match." an empty extension.
    const qsizetype slash = std::max(relativePath.lastIndexOf(QLatin1Char('/')), relativePath.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = relativePath.lastIndexOf(QLatin1Char('.'));
    if (dot > slash) {
        row[kSummaryName] = relativePath.left(dot);
        row[kSummaryExtension] = relativePath.mid(dot + 1).toLower();
    } else {
        row[kSummaryName] = relativePath;
        row[kSummaryExtension].clear();
    }
}

void ReadStorySummary(const XmlDocument& document, StorySummary& row) {
    const XmlNode root = document.documentElement();
    const auto [body, metadata] = FirstChildElements<2>(root, {u"Body", u"Metadata"});
    if (!body.isNull()) {
        double total = 0;
        for (const XmlNode& part : FirstChildElements(body, kPartNames))
            total += AttributeNumber(part, QStringLiteral("CharCount"));
        // The parts' counts are summed as numbers and only then padded: 1200 and 800.4 give
        // "02000".
        row[kSummaryCharTotal] = FivePadded(total);
    }
    if (metadata.isNull())
        return;
    const std::array<XmlNode, kShownFieldCount> fields = FirstChildElements(metadata, kShownFields);
    const QString path = PublicationPath(fields);
    if (!path.isEmpty())
        row[kSummaryPublication] = path;
    QString date = fields[kShownPublicationDate].text();
    // "0" marks a cold story: its caption is shown and the sort date is left as it was. A text
    // that does not parse is shown as stored, with an empty sort date.
    if (date != u"0") {
        // A text that is no date sorts with the cold stories rather than under a made-up date.
        const std::optional<QDate> value = PublicationSortDate(date);
        row[kSummarySortDate] = value ? value->toString(QStringLiteral("yyyyMMdd")) : QString();
    } else {
        date = gColdStoryName;
    }
    // A missing or empty date, or an empty cold-story caption, leaves the shown date as it was.
    if (!date.isEmpty())
        row[kSummaryShownDate] = date;
    const QString form = fields[kShownForm].text();
    if (!form.isEmpty())
        row[kSummaryStoryType] = form;
    // Written whenever Metadata is present, "0" included, though counted from the root.
    row[kSummaryImageCount] = QString::number(StoryImageCount(root));
}

int StoryImageCount(const XmlNode& root) {
    int count = 0;
    ForEachChildElement(root, u"Images", [&](const XmlNode& images) {
        ForEachChildElement(images, u"ImageBag", [&](const XmlNode& bag) {
            ForEachChildElement(bag, u"Image", [&](const XmlNode&) { ++count; });
        });
    });
    return count;
}

StoryBodyText ReadStoryBodyText(const XmlNode& body) {
    StoryBodyText result;
    // Parts are read in order TextBox0 to TextBox6; a missing one gives no line, and each present
    // one ends with CR LF after any breaks its paragraphs made.
    for (int part = 0; part < kPartCount; ++part) {
        const XmlNode element = ChildElement(body, PartName(part));
        if (element.isNull())
            continue;
        result.charTotal += AttributeNumber(element, QStringLiteral("CharCount"));
        result.wordTotal += AttributeNumber(element, QStringLiteral("WordCount"));
        result.text += PartPreview(element, part) + kCrLf;
    }
    return result;
}

QString StoryCountsCaption(const StoryBodyText& body) {
    return gTxtTotalChars + QLatin1Char('=') + CStr(body.charTotal) + kCrLf + gTxtNewsAllWordCount +
           QLatin1Char('=') + CStr(body.wordTotal);
}

QString StoryParseErrorText(const QString& file, const XmlParseError& error) {
    return QStringLiteral("Parsing error:") + file + kCrLf + QStringLiteral("line:") + QString::number(error.line) +
           QStringLiteral(", pos:") + QString::number(error.linepos) + kCrLf + Trim(error.srcText) + kCrLf +
           error.reason;
}

void ShowStoryParseError(const QString& file, const XmlParseError& error) {
    AppPrompts().Message(StoryParseErrorText(file, error), MessageIcon::Critical, MessageButtons::OK);
    AppPrompts().Beep();
}

}  // namespace qb
