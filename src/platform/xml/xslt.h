#pragma once

#include <QString>

namespace qb {

// How the description of a failed transformation counts what it does not show, in the words of
// the interface that shows it: "###" stands for the number. The program's built-in English unless
// the caller words them.
struct XsltCounts {
    QString moreMessages = QStringLiteral("(### more messages)");
    QString oneMoreMessage = QStringLiteral("(1 more message)");
    QString progressMessages = QStringLiteral("(### progress messages)");
    QString oneProgressMessage = QStringLiteral("(1 progress message)");
};

}  // namespace qb
