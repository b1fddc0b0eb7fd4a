#include "platform/vb/vb_convert.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace qb {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kExponentCap = 99999;  // far beyond any double; keeps the exponent text short

bool IsSkippedByVal(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of c as a digit of the given base, or -1.
int DigitValue(QChar c, int base) {
    int value = -1;
    if (IsDigit(c)) {
        value = c.unicode() - u'0';
    } else if (c >= u'a' && c <= u'f') {
        value = c.unicode() - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        value = c.unicode() - u'A' + 10;
    }
    return value < base ? value : -1;
}

// The radix a "&H" (16) or "&O" (8) prefix names, letter case ignored; 0 without one.
int RadixOfPrefix(const QString& text) {
    if (text.size() < 2 || text.at(0) != u'&') {
        return 0;
    }
    const QChar kind = text.at(1).toUpper();
    return kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
}

// The digits of the given radix from `pos` on, read as VB reads a hexadecimal or octal literal:
// a value of 16 bits is a signed Integer, of 32 bits a signed Long. `end` receives the position
// after the last digit.
double ReadRadixNumber(const QString& text, qsizetype pos, int radix, qsizetype* end) {
    double value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text.at(pos), radix);
        if (digit < 0) {
            break;
        }
        value = value * radix + digit;
    }
    *end = pos;
    if (value <= 0xFFFF) {
        return static_cast<qint16>(static_cast<quint16>(value));
    }
    if (value <= 0xFFFFFFFFu) {
        return static_cast<qint32>(static_cast<quint32>(value));
    }
    return value;
}

// The decimal number at the start of `text` as C-locale text ("-12.5e3"), and the position
// after it in `end`; empty when the text does not start with a digit or a point and digit.
QByteArray DecimalPrefix(const QString& text, qsizetype* end) {
    QByteArray number;
    qsizetype pos = 0;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-')) {
        number.append(char(text.at(pos).unicode()));
        ++pos;
    }
    bool hasDigit = false;
    for (; pos < text.size() && IsDigit(text.at(pos)); ++pos) {
        number.append(char(text.at(pos).unicode()));
        hasDigit = true;
    }
    if (pos < text.size() && text.at(pos) == u'.') {
        number.append('.');
        for (++pos; pos < text.size() && IsDigit(text.at(pos)); ++pos) {
            number.append(char(text.at(pos).unicode()));
            hasDigit = true;
        }
    }
    if (!hasDigit) {
        *end = 0;
        return {};
    }
    *end = pos;
    if (pos < text.size() && QStringLiteral("EeDd").contains(text.at(pos))) {
        qsizetype expPos = pos + 1;
        bool negative = false;
        if (expPos < text.size() && (text.at(expPos) == u'+' || text.at(expPos) == u'-')) {
            negative = text.at(expPos) == u'-';
            ++expPos;
        }
        int exponent = 0;
        bool hasExponentDigit = false;
        for (; expPos < text.size() && IsDigit(text.at(expPos)); ++expPos) {
            exponent = std::min(kExponentCap, exponent * 10 + (text.at(expPos).unicode() - u'0'));
            hasExponentDigit = true;
        }
        if (hasExponentDigit) {  // a lone "E" is not part of the number
            number.append('e');
            number.append(QByteArray::number(negative ? -exponent : exponent));
            *end = expPos;
        }
    }
    return number;
}

// The decimal exponent of the number's first significant digit, from its C-locale text.
int MagnitudeOf(const QByteArray& number) {
    const qsizetype expPos = number.indexOf('e');
    const QByteArray mantissa = expPos < 0 ? number : number.left(expPos);
    const int exponent = expPos < 0 ? 0 : number.mid(expPos + 1).toInt();
    const qsizetype point = mantissa.contains('.') ? mantissa.indexOf('.') : mantissa.size();
    qsizetype firstSignificant = 0;
    while (firstSignificant < mantissa.size() &&
           !(mantissa[firstSignificant] >= '1' && mantissa[firstSignificant] <= '9')) {
        ++firstSignificant;
    }
    const qsizetype position = firstSignificant < point ? point - firstSignificant - 1 : point - firstSignificant;
    return exponent + int(position);
}

// The value of a C-locale number text; beyond the range of a double, the largest double of its
// sign (VB would raise an overflow error), and 0 for a number too small to hold.
double ToDouble(const QByteArray& number) {
    double value = 0;
    const char* first = number.constData() + (number.startsWith('+') ? 1 : 0);
    const auto [end, error] = std::from_chars(first, number.constData() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        const double sign = number.startsWith('-') ? -1.0 : 1.0;
        return MagnitudeOf(number) > 0 ? sign * std::numeric_limits<double>::max() : sign * 0.0;
    }
    return value;
}

QString WithoutValSkippedCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!IsSkippedByVal(c)) {
            kept.append(c);
        }
    }
    return kept;
}

template <typename Int>
Int RoundToRange(double value, bool* overflow) {
    bool clamped = false;
    Int result = 0;
    if (!std::isnan(value)) {
        const double rounded = RoundHalfEven(value);
        if (rounded < double(std::numeric_limits<Int>::min())) {
            result = std::numeric_limits<Int>::min(), clamped = true;
        } else if (rounded > double(std::numeric_limits<Int>::max())) {
            result = std::numeric_limits<Int>::max(), clamped = true;
        } else {
            result = static_cast<Int>(rounded);
        }
    }
    if (overflow) {
        *overflow = clamped;
    }
    return result;
}

}  // namespace

double Val(const QString& text) {
    const QString compact = WithoutValSkippedCharacters(text);
    qsizetype end = 0;
    if (const int radix = RadixOfPrefix(compact)) {
        return ReadRadixNumber(compact, 2, radix, &end);
    }
    const QByteArray number = DecimalPrefix(compact, &end);
    return number.isEmpty() ? 0.0 : ToDouble(number);
}

bool IsNumeric(const QString& text) {
    const QString trimmed = [&] {
        qsizetype first = 0;
        qsizetype last = text.size();
        while (first < last && (text.at(first) == u' ' || text.at(first) == u'\t')) ++first;
        while (last > first && (text.at(last - 1) == u' ' || text.at(last - 1) == u'\t')) --last;
        return text.mid(first, last - first);
    }();
    qsizetype end = 0;
    if (const int radix = RadixOfPrefix(trimmed)) {
        ReadRadixNumber(trimmed, 2, radix, &end);
        return end > 2 && end == trimmed.size();
    }
    return !DecimalPrefix(trimmed, &end).isEmpty() && end == trimmed.size();
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) {
        return floor + 1;
    }
    if (fraction < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

qint16 CInt(double value, bool* overflow) { return RoundToRange<qint16>(value, overflow); }
qint32 CLng(double value, bool* overflow) { return RoundToRange<qint32>(value, overflow); }

QString CStr(qint64 value) { return QString::number(value); }

QString CStr(double value) {
    if (!std::isfinite(value) || value == 0) {
        return QStringLiteral("0");
    }
    // "d.dddddddddddddde±x": the 15 significant digits VB keeps, rounded once.
    const QString scientific = QString::number(std::fabs(value), 'e', kSignificantDigits - 1);
    const qsizetype ePos = scientific.indexOf(u'e');
    QString digits = scientific.left(ePos).remove(u'.');
    const int exponent = scientific.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0')) {
        digits.chop(1);
    }

    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= kSignificantDigits || exponent < -4) {
        text += digits.left(1);
        if (digits.size() > 1) {
            text += u'.' + digits.mid(1);
        }
        text += exponent < 0 ? u"E-" : u"E+";
        text += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent >= 0) {
        const QString integer = digits.left(exponent + 1).leftJustified(exponent + 1, u'0');
        const QString fraction = digits.mid(exponent + 1);
        text += fraction.isEmpty() ? integer : integer + u'.' + fraction;
    } else {
        text += QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    }
    return text;
}

QString Trim(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

}  // namespace qb
