/*
 * Counts the distinct words of story texts. PrepareWordText turns delimiters into blanks,
 * CountText splits the result at blanks and hands each token to CountToken, which files it in the
 * table of its first letter. Words gathers the tables in row order, each sorted by ListOrderLess.
 * Once a table has refused a new word, the counter stays full.
 */
#include "language/word_statistics.h"

#include <algorithm>

#include "language/empty_words.h"
#include "platform/vb/vb_convert.h"

namespace qb {

namespace {

// Stands for the apostrophe of a protected compound while the apostrophes are delimiters.
constexpr QChar kKeptApostrophe(0x9D);
constexpr QChar kNoBreakMark(0xB7);

const std::array<QString, 4> kCompounds = {QStringLiteral("aujourd'hui"), QStringLiteral("presqu'\u00EEle"),
                                           QStringLiteral("prud'homme"), QStringLiteral("quelqu'un")};

// Carriage return, line feed, tab, _ , ; : . ? ! ' " « » ( ) [ ] { } / \ - < >, and the line
// break inside a paragraph, which separates words as the others do.
bool IsDelimiter(QChar c) {
    static const QString delimiters =
        QStringLiteral("\r\n\t\x0B_,;:.?!'\"\u00AB\u00BB()[]{}/\\-<>");
    return delimiters.contains(c);
}

}  // namespace

QString PrepareWordText(const QString& text) {
    QString prepared = text;
    // Each compound's apostrophe becomes kKeptApostrophe, which is not a delimiter, so
    // "aujourd'hui" stays one token through the blanking loop; the final replace puts the
    // apostrophe back.
    for (const QString& compound : kCompounds) {
        QString kept = compound;
        kept.replace(u'\'', kKeptApostrophe);
        prepared.replace(compound, kept);
    }
    for (QChar& c : prepared)
        if (c == kNoBreakMark || IsDelimiter(c))
            c = u' ';
    // A run left longer than one blank after these passes only yields empty pieces, which the
    // split skips.
    prepared.replace(QStringLiteral("    "), QStringLiteral(" "));
    prepared.replace(QStringLiteral("   "), QStringLiteral(" "));
    prepared.replace(QStringLiteral("  "), QStringLiteral(" "));
    prepared.replace(kKeptApostrophe, u'\'');
    return prepared;
}

WordCounter::WordCounter(const EmptyWordsTable* emptyWords) : emptyWords_(emptyWords) {}

// Every token counts, the last one too: a part's text ends without a break, and its last word
// is a word like the others.
bool WordCounter::CountText(const QString& text) {
    if (full_)
        return false;
    const QString prepared = PrepareWordText(text);
    for (const QStringView token : QStringView(prepared).split(u' ', Qt::SkipEmptyParts))
        if (!CountToken(token.toString()))
            return false;
    return true;
}

bool WordCounter::CountToken(const QString& token) {
    // True here means "keep going", not that a word was added: one-character tokens and numbers
    // are passed over.
    if (token.size() < 2 || IsNumeric(token))
        return true;
    const QString key = token.toUpper();
    if (emptyWords_ != nullptr && emptyWords_->Holds(key))
        return true;
    // byKey maps the capitals to an index in entries, so "Avion" met first and "AVION" later share
    // one entry spelled "Avion".
    Table& table = tables_[FirstLetterRow(key)];
    const auto found = table.byKey.constFind(key);
    if (found != table.byKey.cend()) {
        ++table.entries[*found].count;
        return true;
    }
    // Only a new word meets the limit; a known word is still counted in a full table.
    if (table.entries.size() >= kWordTableLimit) {
        full_ = true;
        return false;
    }
    table.byKey.insert(key, static_cast<int>(table.entries.size()));
    table.entries.push_back({token, 1});
    return true;
}

std::vector<CountedWord> WordCounter::Words() const {
    std::vector<CountedWord> words;
    for (const Table& table : tables_) {
        std::vector<CountedWord> sorted = table.entries;
        std::sort(sorted.begin(), sorted.end(),
                  [](const CountedWord& a, const CountedWord& b) { return ListOrderLess(a.word, b.word); });
        words.insert(words.end(), sorted.begin(), sorted.end());
    }
    return words;
}

StoryWordCount CountStoryWords(const std::array<QString, kStoryPartCount>& partTexts,
                               const EmptyWordsTable* emptyWords) {
    WordCounter counter(emptyWords);
    // Empty parts are skipped, and the first refusal ends the loop; the words counted so far are
    // still returned.
    for (const QString& text : partTexts)
        if (!text.isEmpty() && !counter.CountText(text))
            break;
    return {counter.Words(), counter.Full()};
}

}  // namespace qb
