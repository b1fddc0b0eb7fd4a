#include "platform/text/unicode_forms.h"

namespace qb {

namespace {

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

}  // namespace

QString ToNfc(const QString& text) {
    if (AllBelowCombining(text))
        return text;
    return text.normalized(QString::NormalizationForm_C);
}

NfcText::NfcText(const QString& written) : writtenLength_(static_cast<int>(written.size())) {
    text_ = ToNfc(written);
    if (text_ == written)
        return;
    same_ = false;
    start_.reserve(static_cast<std::size_t>(text_.size()));
    end_.reserve(static_cast<std::size_t>(text_.size()));
    text_.clear();
    qsizetype from = 0;
    while (from < written.size()) {
        int units = 0;
        qsizetype to = from;
        CodeAt(written, to, units);
        to += units;
        while (to < written.size() && !StartsStretch(CodeAt(written, to, units)))
            to += units;
        const QString stretch = written.mid(from, to - from);
        const QString composed = stretch.size() == 1 && stretch.at(0).unicode() < 0x0300
                                     ? stretch
                                     : stretch.normalized(QString::NormalizationForm_C);
        text_ += composed;
        if (composed == stretch) {
            for (qsizetype i = from; i < to; ++i) {
                start_.push_back(static_cast<int>(i));
                end_.push_back(static_cast<int>(i + 1));
            }
        } else {
            for (qsizetype i = 0; i < composed.size(); ++i) {
                start_.push_back(static_cast<int>(from));
                end_.push_back(static_cast<int>(to));
            }
        }
        from = to;
    }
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
