#include "news/news_body_text.h"

#include "news/news_html_text.h"
#include "news/news_paragraphs.h"
#include "platform/text/html_entities.h"

namespace qb {

namespace {

void ReadNodes(const XmlNode& parent, NewsParagraphs& out) {
    for (XmlNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        switch (node.nodeType()) {
        case XmlNodeType::Element: {
            const NewsElementRole role = NewsElementRoleOf(node.nodeName());
            if (role == NewsElementRole::Hidden)
                break;
            if (role == NewsElementRole::Break) {
                out.Break();
                break;
            }
            out.Start(role);
            ReadNodes(node, out);
            out.End(role);
            break;
        }
        case XmlNodeType::Text: out.Text(node.text()); break;
        case XmlNodeType::CData: {
            const QString data = node.text();
            if (LooksLikeHtml(data))
                ReadHtmlText(data, out);
            else
                out.Text(data);
            break;
        }
        case XmlNodeType::EntityReference: {
            // An entity the document defines itself stands for its text. One of the document
            // type, which is never read, is the HTML character of that name, as the agencies'
            // document types define them; an unknown one stays as written.
            const QString name = node.nodeName();
            QString character = node.text();
            if (character.isEmpty())
                character = HtmlEntityText(name);
            out.Text(character.isEmpty() ? QLatin1Char('&') + name + QLatin1Char(';') : character);
            break;
        }
        default: break;  // comments and processing instructions are no text
        }
    }
}

// The element itself counts: a body that is one paragraph is that paragraph.
NewsParagraphs Read(const XmlNode& node) {
    NewsParagraphs out;
    if (node.nodeType() == XmlNodeType::Element) {
        const NewsElementRole role = NewsElementRoleOf(node.nodeName());
        if (role != NewsElementRole::Hidden) {
            out.Start(role);
            ReadNodes(node, out);
            out.End(role);
        }
    } else {
        ReadNodes(node, out);
    }
    return out;
}

}  // namespace

QString NewsBodyText(const XmlNode& body) {
    if (body.isNull())
        return QString();
    return Read(body).Finish();
}

QString NewsLineText(const XmlNode& node) {
    if (node.isNull())
        return QString();
    return Read(node).FinishLine();
}

}  // namespace qb
