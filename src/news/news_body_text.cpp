#include "news/news_body_text.h"

#include <utility>

namespace qb {

namespace {

const QString kXhtml = QStringLiteral("http://www.w3.org/1999/xhtml");

void AppendEscaped(QString& out, const QString& text, bool attribute) {
    out.reserve(out.size() + text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += attribute ? QStringLiteral(">") : QStringLiteral("&gt;"); break;
        case u'"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        default: out += c;
        }
    }
}

QString PrefixOf(const QString& qualifiedName) {
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : qualifiedName.left(colon);
}

void AppendDeclaration(QString& out, const QString& prefix, const QString& uri) {
    out += prefix.isEmpty() ? QStringLiteral(" xmlns=\"") : QStringLiteral(" xmlns:") + prefix + QStringLiteral("=\"");
    AppendEscaped(out, uri, true);
    out += QLatin1Char('"');
}

void AppendNode(QString& out, const XmlNode& node, bool outermost) {
    switch (node.nodeType()) {
    case XmlNodeType::Element: {
        const QString name = node.nodeName();
        out += QLatin1Char('<');
        out += name;
        QList<std::pair<QString, QString>> declared = node.namespaceDeclarations();
        if (outermost) {
            // What the element and its attributes use of the namespaces in scope above it.
            QList<std::pair<QString, QString>> inherited;
            const auto needs = [&](const QString& prefix, const QString& uri) {
                if (prefix == u"xml" || (uri.isEmpty() && !prefix.isEmpty()))
                    return;
                for (const auto& [p, u] : declared)
                    if (p == prefix)
                        return;
                for (const auto& [p, u] : inherited)
                    if (p == prefix)
                        return;
                if (!uri.isEmpty())
                    inherited.append({prefix, uri});
            };
            needs(PrefixOf(name), node.namespaceURI());
            for (const XmlNode& attribute : node.attributes()) {
                const QString prefix = PrefixOf(attribute.nodeName());
                if (!prefix.isEmpty())
                    needs(prefix, attribute.namespaceURI());
            }
            declared = inherited + declared;
        }
        for (const auto& [prefix, uri] : declared)
            AppendDeclaration(out, prefix, uri);
        for (const XmlNode& attribute : node.attributes()) {
            out += QLatin1Char(' ');
            out += attribute.nodeName();
            out += QLatin1String("=\"");
            AppendEscaped(out, attribute.text(), true);
            out += QLatin1Char('"');
        }
        XmlNode child = node.firstChild();
        if (child.isNull()) {
            out += QLatin1String("/>");
            return;
        }
        out += QLatin1Char('>');
        for (; !child.isNull(); child = child.nextSibling())
            AppendNode(out, child, false);
        out += QLatin1String("</");
        out += name;
        out += QLatin1Char('>');
        return;
    }
    case XmlNodeType::Text: AppendEscaped(out, node.text(), false); return;
    case XmlNodeType::CData: out += QLatin1String("<![CDATA[") + node.text() + QLatin1String("]]>"); return;
    case XmlNodeType::EntityReference: out += QLatin1Char('&') + node.nodeName() + QLatin1Char(';'); return;
    case XmlNodeType::Comment: out += QLatin1String("<!--") + node.text() + QLatin1String("-->"); return;
    case XmlNodeType::ProcessingInstruction: {
        const QString data = node.text();
        out += QLatin1String("<?") + node.nodeName() + (data.isEmpty() ? QString() : QLatin1Char(' ') + data) +
               QLatin1String("?>");
        return;
    }
    default: return;
    }
}

}  // namespace

QString NewsMarkup(const XmlNode& node) {
    QString out;
    AppendNode(out, node, true);
    return out;
}

const std::vector<NewsReplacement>& NewsBodyReplacements() {
    static const std::vector<NewsReplacement> table = {
        {QStringLiteral("<body.content>"), QString()},
        {QStringLiteral("</body.content>"), QString()},
        {QStringLiteral("\t"), QString()},
        {QStringLiteral("\r"), QString()},
        {QStringLiteral("\n"), QString()},
        {QStringLiteral("<p>"), QString()},
        {QStringLiteral("</p>"), QStringLiteral("\r\n")},
        {QStringLiteral("<p/>"), QStringLiteral("\r\n")},
        {QStringLiteral("<html xmlns=\"") + kXhtml + QStringLiteral("\">"), QString()},
        {QStringLiteral("<body xmlns=\"") + kXhtml + QStringLiteral("\">"), QString()},
        {QStringLiteral("</html>"), QString()},
        {QStringLiteral("</body>"), QString()},
    };
    return table;
}

QString NewsBodyText(QString markup) {
    for (const NewsReplacement& row : NewsBodyReplacements())
        markup.replace(row.find, row.replace, Qt::CaseSensitive);
    qsizetype end = markup.size();
    while (end > 0 && (markup.at(end - 1) == u'\r' || markup.at(end - 1) == u'\n'))
        --end;
    qsizetype start = 0;
    while (start < end && markup.at(start) == u' ')
        ++start;
    while (end > start && markup.at(end - 1) == u' ')
        --end;
    return markup.mid(start, end - start);
}

}  // namespace qb
