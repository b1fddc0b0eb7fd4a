/*
 * Turns a walk over an agency body's markup into plain paragraphs. The walker reports element
 * starts and ends (with roles from NewsElementRoleOf), text and line breaks in document order.
 * NewsParagraphs collapses source white space into single blanks and closes a paragraph at each
 * block boundary. Outside an open paragraph, a blank source line also closes one. Finish or
 * FinishLine must come last, because each flushes the text still pending.
 */
#include "news/news_paragraphs.h"

#include <array>
#include <utility>

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The blocks of XHTML, of HTML as agencies put it in character data, and of NITF's body.
constexpr std::array kBlocks = {
    u"address", u"article", u"aside", u"block", u"blockquote", u"body", u"body.content", u"body.end",
    u"bq", u"caption", u"center", u"dd", u"div", u"dl", u"dt", u"fieldset", u"figcaption", u"figure",
    u"fn", u"footer", u"form", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"header", u"hl1", u"hl2",
    u"hr", u"html", u"li", u"media", u"media-caption", u"nav", u"nitf-table", u"note", u"ol", u"pre",
    u"section", u"table", u"tagline", u"tbody", u"td", u"tfoot", u"th", u"thead", u"tr", u"ul",
};
constexpr std::array kHidden = {u"head", u"link", u"meta", u"noscript", u"script", u"style", u"template", u"title"};

bool IsSourceBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

template <std::size_t N>
bool Holds(const std::array<const char16_t*, N>& names, QStringView name) {
    for (const char16_t* entry : names)
        if (name.compare(QStringView(entry), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

NewsElementRole NewsElementRoleOf(QStringView name) {
    // Only the part after the first colon counts, so "html:p" and "P" are both paragraphs.
    const qsizetype colon = name.indexOf(u':');
    if (colon >= 0)
        name = name.mid(colon + 1);
    if (name.compare(u"p", Qt::CaseInsensitive) == 0)
        return NewsElementRole::Paragraph;
    if (name.compare(u"br", Qt::CaseInsensitive) == 0)
        return NewsElementRole::Break;
    if (Holds(kBlocks, name))
        return NewsElementRole::Block;
    if (Holds(kHidden, name))
        return NewsElementRole::Hidden;
    return NewsElementRole::Inline;
}

void NewsParagraphs::Text(QStringView text) {
    for (const QChar c : text) {
        if (IsSourceBlank(c)) {
            blank_ = true;
            blankLines_ += c == u'\n' ? 1 : 0;
            continue;
        }
        if (blank_) {
            // Two line feeds in one run of white space end a plain-text paragraph. Inside an open
            // "p" they collapse to one blank like any other white space.
            if (blankLines_ >= 2 && !paragraphOpen_)
                Flush(false);
            else if (!current_.isEmpty() && !current_.endsWith(u'\n'))
                current_ += u' ';
            blank_ = false;
            blankLines_ = 0;
        }
        current_ += c;
    }
}

void NewsParagraphs::Break() {
    current_ += kCrLf;
    // Clearing the pending blank keeps white space before the break from turning into a leading
    // blank on the new line.
    blank_ = false;
    blankLines_ = 0;
}

void NewsParagraphs::Start(NewsElementRole role) {
    if (role == NewsElementRole::Paragraph) {
        // An empty "<p></p>" is still kept as an empty paragraph, because paragraphOpen_ is true
        // here.
        Flush(paragraphOpen_);  // a paragraph left open (HTML needs no end tag) ends here
        paragraphOpen_ = true;
    } else if (role == NewsElementRole::Block) {
        Flush(false);
    }
}

void NewsParagraphs::End(NewsElementRole role) {
    if (role == NewsElementRole::Paragraph)
        Flush(paragraphOpen_);
    else if (role == NewsElementRole::Block)
        Flush(false);
}

void NewsParagraphs::Flush(bool keepEmpty) {
    // Trimming also drops a line break left at a paragraph's end. When nothing is appended,
    // paragraphOpen_ stays as it was.
    QString paragraph = current_.trimmed();
    if (!paragraph.isEmpty() || keepEmpty) {
        paragraphs_.append(std::move(paragraph));
        paragraphOpen_ = false;
    }
    current_.clear();
    blank_ = false;
    blankLines_ = 0;
}

QString NewsParagraphs::Finish() {
    Flush(paragraphOpen_);
    qsizetype first = 0;
    qsizetype last = paragraphs_.size();
    // Only the empty paragraphs at the two ends are dropped: "", "A", "", "B", "" becomes "A", an
    // empty line, then "B".
    while (first < last && paragraphs_[first].isEmpty())
        ++first;
    while (last > first && paragraphs_[last - 1].isEmpty())
        --last;
    return paragraphs_.mid(first, last - first).join(kCrLf);
}

QString NewsParagraphs::FinishLine() {
    Flush(false);
    QString line = paragraphs_.join(u' ');
    line.replace(kCrLf, QStringLiteral(" "));
    // simplified() collapses the blanks that joining and the CR LF replacement can double.
    return line.simplified();
}

}  // namespace qb
