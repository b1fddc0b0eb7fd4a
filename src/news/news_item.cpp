#include "news/news_item.h"

#include <QFile>

#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_encoding.h"

namespace qb {

namespace {

QString TextAt(const XmlNode& root, const QString& path) {
    return root.selectSingleNode(path).text();
}

QString AttributeAt(const XmlNode& root, const QString& path, const QString& attribute) {
    return root.selectSingleNode(path).getAttribute(attribute);
}

// The leading number of the text as a 16-bit whole number (half to even); 0 for text without a
// number or a number out of range.
int SmallNumber(const QString& text) {
    bool overflow = false;
    const qint16 value = CInt(Val(text), &overflow);
    return overflow ? 0 : value;
}

// Well-formed UTF-8 (no overlong form, no surrogate, nothing beyond U+10FFFF) with at least one
// multi-byte sequence.
bool IsUtf8WithMultiByte(const QByteArray& bytes) {
    bool multiByte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        multiByte = true;
        p += length;
    }
    return multiByte;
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
    NewsItem item;
    const XmlNode root = document.documentElement();
    if (root.isNull())
        return item;
    item.rawDate = TextAt(root, QStringLiteral("NewsEnvelope/DateAndTime"));
    item.priority = SmallNumber(AttributeAt(root, QStringLiteral("NewsEnvelope/Priority"), QStringLiteral("FormalName")));
    item.status = AttributeAt(root, QStringLiteral("NewsItem/NewsManagement/Status"), QStringLiteral("FormalName"));
    item.revision = SmallNumber(TextAt(root, QStringLiteral("NewsItem/Identification/NewsIdentifier/RevisionId")));
    XmlNode lines = root.selectSingleNode(QStringLiteral("NewsItem/NewsComponent/NewsLines"));
    if (lines.isNull())
        lines = root.selectSingleNode(QStringLiteral("NewsItem/NewsComponent/NewsComponent/NewsLines"));
    item.headline = TextAt(lines, QStringLiteral("HeadLine"));
    item.slugLine = TextAt(lines, QStringLiteral("SlugLine"));
    item.category = AttributeAt(root, QStringLiteral("NewsItem/NewsComponent/DescriptiveMetadata/SubjectCode/Subject"),
                                QStringLiteral("FormalName"));
    item.wordCount = AttributeAt(
        root, QStringLiteral("NewsItem/NewsComponent/ContentItem/Characteristics/Property[@FormalName='Words']"),
        QStringLiteral("Value"));
    return item;
}

XmlNode NewsBodyNode(const XmlDocument& document) {
    const XmlNode root = document.documentElement();
    const XmlNode nitf =
        root.selectSingleNode(QStringLiteral("NewsItem/NewsComponent/ContentItem/DataContent/nitf/body/body.content"));
    if (!nitf.isNull())
        return nitf;
    XmlNode node = root.selectSingleNode(QStringLiteral("NewsItem/NewsComponent/NewsComponent/ContentItem/DataContent"));
    if (node.isNull())
        return node;
    // Each step goes on only from an element; a step that meets anything else keeps the node reached.
    const XmlNode first = node.firstChild();
    if (first.nodeType() != XmlNodeType::Element)
        return node;
    node = first;
    const XmlNode head = node.firstChild();
    if (head.nodeName() == u"head" && node.childNodes().size() > 1) {
        const XmlNode second = head.nextSibling();
        if (second.nodeType() == XmlNodeType::Element)
            node = second;
    }
    return node;
}

bool IsMislabelledUtf8(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;  // the byte-order mark says what they are, whatever the declaration names
    const detail::XmlDeclarationInfo declaration = detail::SniffXmlDeclaration(bytes);
    if (!detail::ConverterFor(declaration.encoding).isEmpty() && detail::ConverterFor(declaration.encoding) != "WINDOWS-1252")
        return false;  // another encoding named outright (UTF-16, ISO-8859-15, …) is believed
    return IsUtf8WithMultiByte(bytes);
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
