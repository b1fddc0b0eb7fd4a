#include "news/news_listing.h"

#include "news/news_body_text.h"
#include "platform/files/paths.h"
#include "platform/text/unicode_forms.h"
#include "platform/vb/vb_convert.h"
#include "settings/search_history.h"

namespace qb {

NewsCategoryCodes SplitCategoryCodes(const QString& entry) {
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {entry, QString()};
    return {entry.left(slash), entry.mid(slash + 1)};
}

bool PassesCategory(const QString& category, const NewsCategoryCodes& codes) {
    if (codes.code1.isEmpty() && codes.code2.isEmpty())
        return true;
    return category == codes.code1 || category == codes.code2;
}

NewsSearch MakeNewsSearch(const QString& boxText, bool matchCase) {
    const QString text = boxText.trimmed();
    return {ToNfc(matchCase ? text : text.toUpper()), matchCase};
}

bool MatchesNewsSearch(const NewsSearch& search, const QString& headline, const QString& body, const QString& fileName) {
    if (search.text.isEmpty())
        return true;
    // Without Match case the text is upper-cased already; a comparison without regard to case
    // finds it where the upper-cased body or headline would hold it, without copying the body.
    // Texts are compared composed (NFC), as the search text is: an accent some system wrote as a
    // combining character is found by the one typed.
    const Qt::CaseSensitivity sensitivity = search.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (ToNfc(body).contains(search.text, sensitivity) || ToNfc(headline).contains(search.text, sensitivity))
        return true;
    return ToNfc(fileName.toUpper()).contains(ToNfc(search.text.toUpper()));
}

QStringList UpdateNewsSearchHistory(QStringList history, const QString& text) {
    return UpdateSearchHistory(std::move(history), text, kNewsSearchHistory);
}

QString NewsWordCountText(const QString& wordCount) {
    if (!IsNumeric(wordCount))
        return wordCount;
    const double value = Val(wordCount);
    const qint64 whole = qint64(value < 0 ? value - 0.5 : value + 0.5);
    const QString digits = QStringLiteral("%1").arg(whole < 0 ? -whole : whole, 4, 10, QLatin1Char('0'));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

bool IsNewsFileName(const QString& name) {
    return name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

std::optional<NewsRow> ReadNewsRow(const FolderWalkFile& file, XmlDocument& document, const NewsListingCriteria& criteria) {
    NewsRow row;
    row.name = FileNameOf(file.path);
    if (!LoadNewsFile(document, file.path)) {
        row.parseError = document.parseError();
        return row;
    }
    if (!IsNewsMl1Item(document)) {
        row.otherRoot = document.documentElement().nodeName();
        return row;
    }
    row.item = ReadNewsItem(document);
    if (!PassesCategory(row.item.category, criteria.codes))
        return std::nullopt;
    if (!criteria.search.text.isEmpty()) {
        const XmlNode body = NewsBodyNode(document);
        if (body.isNull())
            return std::nullopt;  // an item without a body is never found by a search
        if (!MatchesNewsSearch(criteria.search, row.item.headline, NewsBodyText(body), row.name))
            return std::nullopt;
    }
    row.copied = ReadNewsCopyState(file.path);
    return row;
}

}  // namespace qb
