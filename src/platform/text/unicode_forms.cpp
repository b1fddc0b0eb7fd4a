#include "platform/text/unicode_forms.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>

namespace qb {

namespace {

// A stretch longer than this is put in canonical order before the library composes it: the
// library moves each mark back past the marks of higher class before it, which costs the square
// of their number when a letter carries thousands of marks of two classes in turn. Up to this
// many units that cost is bounded by the length.
constexpr qsizetype kLongestStretchAsWritten = 64;

// The library's composition to normalisation form C; nullptr only where its data is missing, and
// the text is then compared as written.
const icu::Normalizer2* Nfc() {
    static const icu::Normalizer2* const nfc = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? instance : nullptr;
    }();
    return nfc;
}

// Below U+0300 every character is composed already and none combines with one before it.
bool AllBelowCombining(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0300)
            return false;
    return true;
}

// The characters [from, to) of the text, read in place.
icu::UnicodeString View(const QString& text, qsizetype from, qsizetype to) {
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.constData()) + from,
                              static_cast<int32_t>(to - from));
}

// The code point at `i` and how many UTF-16 units it takes.
char32_t CodeAt(const QString& text, qsizetype i, int& units) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    units = 1;
    return c.unicode();
}

// The stretch decomposed, each run of marks sorted by combining class, keeping the order of marks
// of one class: the canonical order, in which the library composes without moving any mark.
icu::UnicodeString CanonicallyOrdered(const icu::Normalizer2& nfc, const icu::UnicodeString& stretch) {
    struct Character {
        uint8_t combiningClass;
        UChar32 code;
    };
    std::vector<Character> characters;
    characters.reserve(static_cast<std::size_t>(stretch.length()));
    const auto add = [&](UChar32 code) { characters.push_back({nfc.getCombiningClass(code), code}); };
    icu::UnicodeString decomposition;
    for (int32_t i = 0; i < stretch.length();) {
        const UChar32 code = stretch.char32At(i);
        i += U16_LENGTH(code);
        if (!nfc.getDecomposition(code, decomposition)) {
            add(code);
            continue;
        }
        for (int32_t k = 0; k < decomposition.length();) {
            const UChar32 part = decomposition.char32At(k);
            k += U16_LENGTH(part);
            add(part);
        }
    }
    const auto isMark = [](const Character& c) { return c.combiningClass != 0; };
    for (auto run = characters.begin(); run != characters.end();) {
        run = std::find_if(run, characters.end(), isMark);
        const auto runEnd = std::find_if_not(run, characters.end(), isMark);
        std::stable_sort(run, runEnd,
                         [](const Character& a, const Character& b) { return a.combiningClass < b.combiningClass; });
        run = runEnd;
    }
    icu::UnicodeString ordered;
    for (const Character& c : characters)
        ordered.append(c.code);
    return ordered;
}

// The stretch in normalisation form C.
icu::UnicodeString Composed(const icu::Normalizer2& nfc, const icu::UnicodeString& stretch) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = nfc.normalize(
        stretch.length() > kLongestStretchAsWritten ? CanonicallyOrdered(nfc, stretch) : stretch, status);
    return U_SUCCESS(status) ? result : stretch;
}

// The written text in normalisation form C, into `composed` when it differs from what is written
// (whether it does is the result). What the library finds composed already is taken as written;
// the rest is composed stretch by stretch, a stretch ending where the library says nothing after
// it can combine with anything before, so that the stretches composed one by one give the whole
// text composed, and a match selects exactly the written characters it stands for. Each stretch
// that composition changes goes into `changed` when asked for.
bool Compose(const QString& written, QString& composed, std::vector<NfcText::Stretch>* changed) {
    const icu::Normalizer2* nfc = Nfc();
    if (nfc == nullptr)
        return false;
    composed.clear();
    bool any = false;
    qsizetype unchanged = 0;  // the start of the characters taken as written, not yet copied
    const qsizetype length = written.size();
    qsizetype from = 0;
    while (from < length) {
        UErrorCode status = U_ZERO_ERROR;
        from += nfc->spanQuickCheckYes(View(written, from, length), status);
        if (U_FAILURE(status) || from >= length)
            break;
        int units = 0;
        CodeAt(written, from, units);
        qsizetype to = from + units;
        while (to < length && !nfc->hasBoundaryBefore(CodeAt(written, to, units)))
            to += units;
        const icu::UnicodeString stretch = View(written, from, to);
        const icu::UnicodeString result = Composed(*nfc, stretch);
        if (result != stretch) {
            if (!any)
                composed.reserve(length);
            any = true;
            composed += QStringView(written).mid(unchanged, from - unchanged);
            const auto composedStart = static_cast<int>(composed.size());
            composed += QStringView(result.getBuffer(), result.length());
            if (changed != nullptr)
                changed->push_back({composedStart, static_cast<int>(composed.size()), static_cast<int>(from),
                                    static_cast<int>(to)});
            unchanged = to;
        }
        from = to;
    }
    if (any)
        composed += QStringView(written).mid(unchanged);
    return any;
}

}  // namespace

QString ToNfc(const QString& text) {
    if (AllBelowCombining(text))
        return text;
    QString composed;
    return Compose(text, composed, nullptr) ? composed : text;
}

NfcText::NfcText(const QString& written) : writtenLength_(static_cast<int>(written.size())) {
    if (AllBelowCombining(written) || !Compose(written, text_, &changed_)) {
        text_ = written;
        changed_.clear();
    }
}

NfcText::Written NfcText::WrittenOf(int at) const {
    // The first changed stretch that ends after `at`: it holds `at`, or `at` lies before it, where
    // the characters are as written, shifted by what the stretches before changed.
    const auto next = std::upper_bound(changed_.begin(), changed_.end(), at,
                                       [](int c, const Stretch& s) { return c < s.composedEnd; });
    if (next != changed_.end() && next->composedStart <= at)
        return {next->writtenStart, next->writtenEnd};
    const int shift = next == changed_.begin() ? 0 : std::prev(next)->writtenEnd - std::prev(next)->composedEnd;
    return {at + shift, at + shift + 1};
}

int NfcText::WrittenStart(int from) const {
    return from < static_cast<int>(text_.size()) ? WrittenOf(from).start : writtenLength_;
}

int NfcText::WrittenEnd(int to) const {
    return to > 0 ? WrittenOf(to - 1).end : 0;
}

QList<TextMatch> FindAllNfc(const QString& text, const QString& pattern, Qt::CaseSensitivity sensitivity,
                            const ComposedMatchTest& accept) {
    QList<TextMatch> matches;
    const QString wanted = ToNfc(pattern);
    if (wanted.isEmpty())
        return matches;
    const NfcText composed(text);
    const QString& haystack = composed.text();
    for (qsizetype p = haystack.indexOf(wanted, 0, sensitivity); p >= 0;
         p = haystack.indexOf(wanted, p + 1, sensitivity)) {
        if (accept && !accept(haystack, p, wanted.size()))
            continue;
        const int start = composed.WrittenStart(static_cast<int>(p));
        const int end = composed.WrittenEnd(static_cast<int>(p + wanted.size()));
        if (!matches.isEmpty() && matches.back().start == start)
            continue;  // two composed characters of one written stretch: one match
        matches.append({start, end - start});
    }
    return matches;
}

}  // namespace qb
