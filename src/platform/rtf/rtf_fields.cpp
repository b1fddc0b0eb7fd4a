#include "platform/rtf/rtf_fields.h"

#include <QRegularExpression>
#include <QStringList>

namespace qb {

namespace {

// The arguments of the list that opens at `open` ("(a,b(c),d)"), with the equation's escapes
// ("\," "\(" "\)" "\\") read as the characters they protect; nothing when the list is not closed.
std::optional<QStringList> Arguments(const QString& text, qsizetype open) {
    QStringList arguments{QString()};
    int depth = 0;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size() && QStringView(u",()\\").contains(text.at(i + 1))) {
            arguments.last() += text.at(++i);
        } else if (c == u'(') {
            ++depth;
            arguments.last() += c;
        } else if (c == u')') {
            if (depth == 0)
                return arguments;
            --depth;
            arguments.last() += c;
        } else if (c == u',' && depth == 0) {
            arguments.append(QString());
        } else {
            arguments.last() += c;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> TextOfFieldWithoutResult(const QString& instruction) {
    // The overstrike of an equation field, with its optional alignment switch (\al, \ac, \ad, …).
    static const QRegularExpression overstrike(QStringLiteral(R"(^\s*EQ\s.*?\\o(?:\\a[a-z]+)?\s*\()"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = overstrike.match(instruction);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<QStringList> arguments = Arguments(instruction, match.capturedEnd() - 1);
    // A ruby is the raised guide, then the base: the base is the last argument.
    if (!arguments || arguments->size() < 2 || !arguments->first().trimmed().startsWith(QStringLiteral("\\s"), Qt::CaseInsensitive))
        return std::nullopt;
    return arguments->last();
}

}  // namespace qb
