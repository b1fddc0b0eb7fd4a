// The text room the images take under a story type, and the one-line shortening of long texts
// for trees and tooltips.
#include "attachments/attachments_services.h"

#include <algorithm>

#include "core/config_forms.h"
#include "platform/vb/vb_convert.h"

namespace qb {

// Entry 0 of the table holds nothing; a type's sizes follow each other in image order.
int SumImageSizesForStoryType(const QString& storyType, int imageCount) {
    const qsizetype upper = std::min(gImageSizeStoryType.size(), gImageSize.size()) - 1;
    int sum = 0;
    int k = 0;
    for (qsizetype i = 1; i <= upper; ++i) {
        if (gImageSizeStoryType.at(i) != storyType)
            continue;
        if (++k > imageCount)
            break;
        sum += gImageSize.at(i);
    }
    return sum;
}

QString ShortenForDisplay(const QString& text, int maximum) {
    QString line = text;
    for (const QString& breaker : {QStringLiteral("\\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                   QStringLiteral("\n"), QStringLiteral("\t")})
        line.replace(breaker, QStringLiteral(" "));
    if (line.size() <= maximum)
        return Trim(line);
    QString cut = line.left(std::max(maximum, 0));
    const qsizetype blank = cut.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        cut.truncate(blank);
    return cut + QStringLiteral(" [...]");
}

}  // namespace qb
