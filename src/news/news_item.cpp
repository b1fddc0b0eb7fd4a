#include "news/news_item.h"

#include <QFile>

#include <functional>
#include <vector>

#include "news/news_body_text.h"
#include "platform/text/text_codec.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_encoding.h"

namespace qb {

namespace {

// A path of child element names, "NewsEnvelope/DateAndTime".
using ElementPath = std::vector<QString>;

ElementPath PathOf(const char* path) {
    ElementPath steps;
    for (const QString& step : QString::fromLatin1(path).split(QLatin1Char('/'))) steps.push_back(step);
    return steps;
}

// The first element, in document order, that the path leads to from `from` (what an XPath of
// these names selects first), and that `accept` takes when given. Walking the children costs a
// fraction of compiling and running an XPath expression, which each of thousands of items needs
// several times.
XmlNode FirstAlong(const XmlNode& from, const ElementPath& path, const std::function<bool(const XmlNode&)>& accept = {},
                   std::size_t step = 0) {
    for (XmlNode child = from.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElementNamed(path[step]))
            continue;
        if (step + 1 == path.size()) {
            if (!accept || accept(child))
                return child;
            continue;
        }
        const XmlNode found = FirstAlong(child, path, accept, step + 1);
        if (!found.isNull())
            return found;
    }
    return XmlNode();
}

QString TextAt(const XmlNode& root, const ElementPath& path) {
    return FirstAlong(root, path).text();
}

QString AttributeAt(const XmlNode& root, const ElementPath& path, const QString& attribute) {
    return FirstAlong(root, path).getAttribute(attribute);
}

// The leading number of the text as a 16-bit whole number (half to even); 0 for text without a
// number or a number out of range.
int SmallNumber(const QString& text) {
    bool overflow = false;
    const qint16 value = CInt(Val(text), &overflow);
    return overflow ? 0 : value;
}

}  // namespace

NewsStatus NewsStatusOf(const QString& status) {
    if (status == u"Embargoed")
        return NewsStatus::Embargoed;
    if (status == u"Withheld")
        return NewsStatus::Withheld;
    if (status == u"Canceled")
        return NewsStatus::Canceled;
    return NewsStatus::None;
}

NewsItem ReadNewsItem(const XmlDocument& document) {
    static const ElementPath kDate = PathOf("NewsEnvelope/DateAndTime");
    static const ElementPath kPriority = PathOf("NewsEnvelope/Priority");
    static const ElementPath kStatus = PathOf("NewsItem/NewsManagement/Status");
    static const ElementPath kRevision = PathOf("NewsItem/Identification/NewsIdentifier/RevisionId");
    static const ElementPath kLines = PathOf("NewsItem/NewsComponent/NewsLines");
    static const ElementPath kDeeperLines = PathOf("NewsItem/NewsComponent/NewsComponent/NewsLines");
    static const ElementPath kHeadLine = PathOf("HeadLine");
    static const ElementPath kSlugLine = PathOf("SlugLine");
    static const ElementPath kSubject = PathOf("NewsItem/NewsComponent/DescriptiveMetadata/SubjectCode/Subject");
    static const ElementPath kProperty = PathOf("NewsItem/NewsComponent/ContentItem/Characteristics/Property");
    const QString formalName = QStringLiteral("FormalName");

    NewsItem item;
    const XmlNode root = document.documentElement();
    if (root.isNull())
        return item;
    item.rawDate = TextAt(root, kDate);
    item.priority = SmallNumber(AttributeAt(root, kPriority, formalName));
    item.status = AttributeAt(root, kStatus, formalName);
    item.revision = SmallNumber(TextAt(root, kRevision));
    XmlNode lines = FirstAlong(root, kLines);
    if (lines.isNull())
        lines = FirstAlong(root, kDeeperLines);
    item.headline = NewsLineText(FirstAlong(lines, kHeadLine));
    item.slugLine = NewsLineText(FirstAlong(lines, kSlugLine));
    item.category = AttributeAt(root, kSubject, formalName);
    const XmlNode words = FirstAlong(root, kProperty, [&formalName](const XmlNode& property) {
        return property.getAttribute(formalName) == u"Words";
    });
    item.wordCount = words.getAttribute(QStringLiteral("Value"));
    return item;
}

namespace {

// The one element a data content holds, white space and comments aside; null when it holds text
// of its own or more than one element.
XmlNode SoleElement(const XmlNode& parent) {
    XmlNode sole;
    for (XmlNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        switch (child.nodeType()) {
        case XmlNodeType::Element:
            if (!sole.isNull())
                return XmlNode();
            sole = child;
            break;
        case XmlNodeType::Text:
            if (!child.text().trimmed().isEmpty())
                return XmlNode();
            break;
        case XmlNodeType::Comment:
        case XmlNodeType::ProcessingInstruction: break;
        default: return XmlNode();  // character data, references: text of its own
        }
    }
    return sole;
}

QStringView LocalName(const QString& qualifiedName) {
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    return QStringView(qualifiedName).mid(colon + 1);
}

// The first child element of that local name, in any letter case.
XmlNode ChildNamed(const XmlNode& parent, QStringView name) {
    for (XmlNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.nodeType() == XmlNodeType::Element &&
            LocalName(child.nodeName()).compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return XmlNode();
}

}  // namespace

XmlNode NewsBodyNode(const XmlDocument& document) {
    static const ElementPath kNitf = PathOf("NewsItem/NewsComponent/ContentItem/DataContent/nitf/body/body.content");
    static const ElementPath kDeeper = PathOf("NewsItem/NewsComponent/NewsComponent/ContentItem/DataContent");
    const XmlNode root = document.documentElement();
    const XmlNode nitf = FirstAlong(root, kNitf);
    if (!nitf.isNull())
        return nitf;
    const XmlNode data = FirstAlong(root, kDeeper);
    if (data.isNull())
        return data;
    // A data content that holds one document (XHTML, NITF) stands for that document's body; one
    // that holds paragraphs, text or character data is the body itself. The source's white space
    // around the document counts for nothing.
    const XmlNode held = SoleElement(data);
    if (held.isNull())
        return data;
    const QStringView name = LocalName(held.nodeName());
    if (name.compare(u"nitf", Qt::CaseInsensitive) == 0) {
        const XmlNode content = ChildNamed(ChildNamed(held, u"body"), u"body.content");
        return content.isNull() ? held : content;
    }
    if (name.compare(u"html", Qt::CaseInsensitive) == 0) {
        const XmlNode body = ChildNamed(held, u"body");
        return body.isNull() ? held : body;
    }
    return held;
}

bool IsNewsMl1Item(const XmlDocument& document) {
    const XmlNode root = document.documentElement();
    return !root.isNull() && LocalName(root.nodeName()) == u"NewsML";
}

bool IsMislabelledUtf8(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;  // the byte-order mark says what they are, whatever the declaration names
    const detail::XmlDeclarationInfo declaration = detail::SniffXmlDeclaration(bytes);
    if (!detail::ConverterFor(declaration.encoding).isEmpty() && detail::ConverterFor(declaration.encoding) != "WINDOWS-1252")
        return false;  // another encoding named outright (UTF-16, ISO-8859-15, …) is believed
    return IsNonAsciiUtf8(bytes);
}

bool LoadNewsBytes(XmlDocument& document, const QByteArray& bytes, const QString& path) {
    return document.loadBytes(bytes, path, IsMislabelledUtf8(bytes));
}

bool LoadNewsFile(XmlDocument& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return document.load(path);  // says why, as for any other file
    return LoadNewsBytes(document, file.readAll(), path);
}

}  // namespace qb
