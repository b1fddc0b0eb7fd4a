#include "platform/text/unicode_forms.h"

namespace qb {

namespace {

// The library's normalisation costs the square of the length of what it is given wherever it
// composes or reorders (it moves the rest of the text at each step), so text is composed stretch
// by stretch, and a stretch is cut after this many units: real text puts a few marks on a letter,
// and a run of thousands of marks must cost no more than a run of letters.
constexpr qsizetype kLongestStretch = 32;

// Below U+0300 every character is composed already and none combines with one before it.
bool AllBelowCombining(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0300)
            return false;
    return true;
}

// A character that starts a new stretch: nothing before it can combine with it, so composing
// the text stretch by stretch gives the composed text whole. Marks (combining class or not) and
// the Hangul vowel and final jamo join what stands before them.
bool StartsStretch(char32_t code) {
    if (code < 0x0300)
        return true;
    if (QChar::combiningClass(code) != 0)
        return false;
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return false;
    default: break;
    }
    return !((code >= 0x1160 && code <= 0x11FF) || (code >= 0xD7B0 && code <= 0xD7FF));
}

// A character that, alone in its stretch, is its own composed form: one without a canonical
// decomposition, or a Hangul syllable.
bool ComposedAlone(char32_t code) {
    return code < 0x0300 || (code >= 0xAC00 && code <= 0xD7A3) ||
           QChar::decompositionTag(code) != QChar::Canonical;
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

// Where each composed character comes from in the written text, kept only from the first
// stretch that composition changes: before it, positions are the same on both sides.
class WrittenRanges {
public:
    WrittenRanges(std::vector<int>* start, std::vector<int>* end) : start_(start), end_(end) {}

    bool changed() const { return changed_; }

    // `units` composed characters that stand each for one written character, from `from` on.
    void Same(qsizetype from, qsizetype units) {
        if (!changed_ || start_ == nullptr)
            return;
        for (qsizetype i = from; i < from + units; ++i) {
            start_->push_back(static_cast<int>(i));
            end_->push_back(static_cast<int>(i + 1));
        }
    }

    // `units` composed characters that stand together for the written [from, to) of a text of
    // `length` characters.
    void Composed(qsizetype from, qsizetype to, qsizetype units, qsizetype length) {
        if (!changed_) {
            changed_ = true;
            if (start_ != nullptr) {
                start_->reserve(static_cast<std::size_t>(length));
                end_->reserve(static_cast<std::size_t>(length));
            }
            Same(0, from);
        }
        if (start_ == nullptr)
            return;
        for (qsizetype i = 0; i < units; ++i) {
            start_->push_back(static_cast<int>(from));
            end_->push_back(static_cast<int>(to));
        }
    }

private:
    std::vector<int>* start_;
    std::vector<int>* end_;
    bool changed_ = false;
};

// The written text in normalisation form C, stretch by stretch, into `composed` when it differs
// from what is written (whether it does is the result). The ranges, when asked for, are filled
// once the first change is met.
bool Compose(const QString& written, QString& composed, WrittenRanges ranges) {
    composed.clear();
    QString stretch;  // one buffer for every stretch the library composes
    qsizetype unchanged = 0;  // the start of the characters taken as written, not yet copied
    const auto copyUnchanged = [&](qsizetype upTo) {
        composed += QStringView(written).mid(unchanged, upTo - unchanged);
        ranges.Same(unchanged, upTo - unchanged);
    };
    const ushort* units16 = written.utf16();
    qsizetype from = 0;
    while (from < written.size()) {
        // A character below U+0300 followed by another is a stretch of its own, taken as written.
        while (from + 1 < written.size() && units16[from] < 0x0300 && units16[from + 1] < 0x0300)
            ++from;
        int units = 0;
        qsizetype to = from;
        const bool alone = ComposedAlone(CodeAt(written, to, units));
        to += units;
        while (to < written.size() && to - from < kLongestStretch && !StartsStretch(CodeAt(written, to, units)))
            to += units;
        if (!(alone && to - from == units)) {
            stretch.setUnicode(written.constData() + from, to - from);
            const QString result = stretch.normalized(QString::NormalizationForm_C);
            if (result != stretch) {
                if (!ranges.changed())
                    composed.reserve(written.size());
                copyUnchanged(from);
                composed += result;
                ranges.Composed(from, to, result.size(), written.size());
                unchanged = to;
            }
        }
        from = to;
    }
    if (!ranges.changed())
        return false;
    copyUnchanged(written.size());
    return true;
}

}  // namespace

QString ToNfc(const QString& text) {
    if (AllBelowCombining(text))
        return text;
    QString composed;
    return Compose(text, composed, WrittenRanges(nullptr, nullptr)) ? composed : text;
}

NfcText::NfcText(const QString& written) : writtenLength_(static_cast<int>(written.size())) {
    if (AllBelowCombining(written) || !Compose(written, text_, WrittenRanges(&start_, &end_))) {
        text_ = written;
        start_.clear();
        end_.clear();
        return;
    }
    same_ = false;
}

int NfcText::WrittenStart(int from) const {
    if (same_)
        return from;
    return from < static_cast<int>(start_.size()) ? start_[static_cast<std::size_t>(from)] : writtenLength_;
}

int NfcText::WrittenEnd(int to) const {
    if (same_)
        return to;
    return to > 0 ? end_[static_cast<std::size_t>(to - 1)] : 0;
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
