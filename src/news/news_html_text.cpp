#include "news/news_html_text.h"

#include <QByteArray>
#include <QString>

#include "news/news_paragraphs.h"
#include "platform/text/html_entities.h"
#include "platform/text/text_codec.h"

namespace qb {

namespace {

constexpr qsizetype kLongestReference = 32;

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsNameCharacter(QChar c) {
    return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_' || c == u':';
}

// Where a tag that starts at `from` ("<" …) ends, just after its ">", quoted attribute values
// passed over; the end of the text when it has none.
qsizetype TagEnd(QStringView html, qsizetype from) {
    QChar quote;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return html.size();
}

// Hidden elements whose content is text up to their end tag. The others (a head, a meta) hide
// nothing themselves: what they hold is hidden element by element, so that a head left open
// does not hide the body after it.
bool HidesContent(QStringView name) {
    for (const char16_t* raw : {u"script", u"style", u"title", u"template", u"noscript"})
        if (name.compare(QStringView(raw), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// After the end tag of `name` that closes a hidden element's content, or the end of the text.
qsizetype AfterHiddenContent(QStringView html, qsizetype from, QStringView name) {
    const QString endTag = QStringLiteral("</") + name.toString();
    const qsizetype at = html.indexOf(endTag, from, Qt::CaseInsensitive);
    return at < 0 ? html.size() : TagEnd(html, at);
}

// The character of a numeric reference; the numbers 128 to 159 are read, as browsers read them,
// as the Windows-1252 characters that agencies meant.
QString NumericReference(QStringView digits, bool hex) {
    bool ok = false;
    const uint code = hex ? digits.toUInt(&ok, 16) : digits.toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString(QChar(QChar::ReplacementCharacter));
    if (code >= 0x80 && code <= 0x9F)
        return DecodeWindows1252(QByteArray(1, static_cast<char>(code)));
    const char32_t c = code;
    return QString::fromUcs4(&c, 1);
}

// The reference that starts at `from` ("&" …): its text and the position after its ";". An
// ampersand that starts no reference this reader knows stays an ampersand. The ";" is looked for
// no further than the longest reference reaches, so that a text of bare ampersands is read in
// one pass.
QString Reference(QStringView html, qsizetype from, qsizetype& after) {
    after = from + 1;
    const qsizetype reach = html.mid(from, kLongestReference + 1).indexOf(u';');
    if (reach < 0)
        return QStringLiteral("&");
    const qsizetype semicolon = from + reach;
    const QStringView body = html.mid(from + 1, semicolon - from - 1);
    QString text;
    if (body.startsWith(u'#')) {
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        text = NumericReference(body.mid(hex ? 2 : 1), hex);
    } else {
        text = HtmlEntityText(body.toString());
        if (text.isEmpty() && body == u"apos")
            text = QStringLiteral("'");
    }
    if (text.isEmpty())
        return QStringLiteral("&");
    after = semicolon + 1;
    return text;
}

}  // namespace

bool LooksLikeHtml(QStringView text) {
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'<', at + 1)) {
        const QChar next = text[at + 1];
        if (IsAsciiLetter(next) || next == u'/' || next == u'!')
            return true;
    }
    return false;
}

void ReadHtmlText(QStringView html, NewsParagraphs& out) {
    QString pending;  // text read since the last tag
    const auto flushText = [&] {
        out.Text(pending);
        pending.clear();
    };
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'&') {
            qsizetype after = i;
            pending += Reference(html, i, after);
            i = after;
            continue;
        }
        if (c != u'<' || i + 1 >= html.size()) {
            pending += c;
            ++i;
            continue;
        }
        if (html.mid(i).startsWith(u"<!--")) {
            flushText();
            const qsizetype end = html.indexOf(u"-->", i + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        const bool endTag = html[i + 1] == u'/';
        const qsizetype nameStart = i + (endTag ? 2 : 1);
        if (html[i + 1] == u'!' || html[i + 1] == u'?') {
            flushText();
            i = TagEnd(html, i);
            continue;
        }
        if (nameStart >= html.size() || !IsAsciiLetter(html[nameStart])) {
            pending += c;  // a lone "<" is text
            ++i;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && IsNameCharacter(html[nameEnd]))
            ++nameEnd;
        const QStringView name = html.mid(nameStart, nameEnd - nameStart);
        flushText();
        const qsizetype tagStart = i;
        i = TagEnd(html, i);
        const bool selfClosing = html.mid(tagStart, i - tagStart).endsWith(u"/>");
        const NewsElementRole role = NewsElementRoleOf(name);
        if (role == NewsElementRole::Break) {
            out.Break();  // "</br>" breaks the line as "<br>" does
        } else if (endTag) {
            out.End(role);
        } else if (role == NewsElementRole::Hidden) {
            if (HidesContent(name) && !selfClosing)
                i = AfterHiddenContent(html, i, name);
        } else {
            out.Start(role);
        }
    }
    flushText();
}

}  // namespace qb
