/*
 * Wraps Hunspell for Qt strings. Open takes the first dictionary pair found for the language,
 * records the encoding it declares and loads the user word list into it. IsKnown, Suggestions and
 * Add convert each word into that encoding and back, using iconv only when it is not UTF-8.
 * WordsOf splits a text into the spans to check.
 */
#include "platform/spell/spell_checker.h"

#include <hunspell/hunspell.hxx>
#include <iconv.h>

#include <QFile>
#include <QFileInfo>

#include "platform/files/atomic_write.h"
#include "platform/files/paths.h"
#include "platform/text/text_codec.h"

namespace qb {

namespace {

// One conversion between two encodings through the C library; empty when it fails.
QByteArray Convert(const QByteArray& bytes, const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    // Room for each byte to become four, plus some; output that still does not fit makes iconv
    // fail, and the result is then empty.
    QByteArray out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* put = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t done = iconv(converter, &in, &inLeft, &put, &outLeft);
    iconv_close(converter);
    if (done == static_cast<size_t>(-1))
        return QByteArray();
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

bool IsUtf8(const QByteArray& encoding) {
    // An empty encoding counts as UTF-8, so words pass unconverted.
    return encoding.isEmpty() || encoding.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
           encoding.compare("UTF8", Qt::CaseInsensitive) == 0;
}

bool IsApostrophe(QChar c) {
    // U+2019, the typographic right quote, counts as an apostrophe too.
    return c == u'\'' || c == QChar(0x2019);
}

bool JoinsWord(QChar c) {
    return IsApostrophe(c) || c == u'-';
}

}  // namespace

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

QString SystemDictionaryFolder() {
    return QStringLiteral("/usr/share/hunspell");
}

QStringList DictionaryNames(int language) {
    switch (language) {
    case 1036: return {QStringLiteral("fr_FR"), QStringLiteral("fr")};
    case 1033: return {QStringLiteral("en_US"), QStringLiteral("en")};
    case 2057: return {QStringLiteral("en_GB"), QStringLiteral("en")};
    default: return {};
    }
}

bool SpellChecker::Open(int language, const QString& dictionaryFolder, const QString& userDictionary) {
    // Closing first means a failed Open leaves the checker closed rather than holding the previous
    // dictionary.
    Close();
    for (const QString& name : DictionaryNames(language)) {
        const QString aff = JoinPath(dictionaryFolder, name + QStringLiteral(".aff"));
        const QString dic = JoinPath(dictionaryFolder, name + QStringLiteral(".dic"));
        // A name needs both its .aff and its .dic; the first name with both wins, so en_US is
        // tried before en for 1033.
        if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
            continue;
        hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
        encoding_ = QByteArray::fromStdString(hunspell_->get_dict_encoding());
        break;
    }
    if (!hunspell_)
        return false;
    userDictionary_ = userDictionary;
    if (!userDictionary_.isEmpty()) {
        QFile list(userDictionary_);
        if (list.open(QIODevice::ReadOnly)) {
            // Trimming drops blanks around each word and blank lines are skipped; an unreadable
            // list is ignored and Open still succeeds.
            const QStringList words = DecodeWindows1252(list.readAll()).split(QStringLiteral("\r\n"));
            for (const QString& word : words)
                if (!word.trimmed().isEmpty())
                    hunspell_->add(ToDictionary(word.trimmed()).toStdString());
        }
    }
    return true;
}

bool SpellChecker::IsOpen() const {
    return hunspell_ != nullptr;
}

void SpellChecker::Close() {
    hunspell_.reset();
    encoding_.clear();
    userDictionary_.clear();
}

QByteArray SpellChecker::ToDictionary(const QString& word) const {
    const QByteArray utf8 = word.toUtf8();
    // A word the dictionary encoding cannot hold converts to empty, which callers read as unknown.
    return IsUtf8(encoding_) ? utf8 : Convert(utf8, encoding_.constData(), "UTF-8");
}

QString SpellChecker::FromDictionary(const std::string& bytes) const {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    return QString::fromUtf8(IsUtf8(encoding_) ? raw : Convert(raw, "UTF-8", encoding_.constData()));
}

bool SpellChecker::IsKnown(const QString& word) const {
    if (!hunspell_ || word.isEmpty())
        return false;
    const QByteArray bytes = ToDictionary(word);
    // A word the dictionary's encoding cannot hold is not one of its words.
    return !bytes.isEmpty() && hunspell_->spell(bytes.toStdString());
}

QStringList SpellChecker::Suggestions(const QString& word) const {
    QStringList suggestions;
    if (!hunspell_ || word.isEmpty())
        return suggestions;
    const QByteArray bytes = ToDictionary(word);
    if (bytes.isEmpty())
        return suggestions;
    for (const std::string& suggestion : hunspell_->suggest(bytes.toStdString()))
        suggestions.append(FromDictionary(suggestion));
    return suggestions;
}

bool SpellChecker::Add(const QString& word) {
    if (!hunspell_ || word.isEmpty())
        return false;
    const QByteArray bytes = ToDictionary(word);
    // A word that cannot be encoded for Hunspell still goes on to the user list below.
    if (!bytes.isEmpty())
        hunspell_->add(bytes.toStdString());
    if (userDictionary_.isEmpty())
        return false;
    bool ok = false;
    const QByteArray line = EncodeWindows1252(word, &ok) + "\r\n";
    if (!ok)
        return false;
    QByteArray list;
    QFile old(userDictionary_);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return false;
        list = old.readAll();
        // A last line without CR LF gets one first, so the new word starts its own line: chat
        // followed by chien gives chat CR LF chien CR LF.
        if (!list.isEmpty() && !list.endsWith("\r\n"))
            list += "\r\n";
    }
    // The whole list is written again with the new line at its end.
    return WriteFileAtomically(userDictionary_, list + line);
}

QList<WordSpan> WordsOf(const QString& text, const QList<bool>& skip) {
    QList<WordSpan> words;
    const int n = static_cast<int>(text.size());
    // A skip list of any other length is ignored entirely.
    const bool masked = skip.size() == text.size();
    auto letter = [&](int i) { return (!masked || !skip[i]) && text[i].isLetterOrNumber(); };
    int i = 0;
    while (i < n) {
        if (!letter(i)) {
            ++i;
            continue;
        }
        const int start = i;
        bool digit = false;
        while (i < n) {
            // Combining marks extend a word but cannot begin one, since a word starts only where
            // letter holds.
            if (letter(i) || (text[i].isMark() && (!masked || !skip[i]))) {
                digit = digit || text[i].isDigit();
                ++i;
            } else if (JoinsWord(text[i]) && (!masked || !skip[i]) && i + 1 < n && letter(i + 1)) {
                ++i;
            } else {
                break;
            }
        }
        // A span with a digit is dropped, but i has already moved past it, so a3b yields no word
        // at all.
        if (!digit)
            words.append({start, i});
    }
    return words;
}

}  // namespace qb
