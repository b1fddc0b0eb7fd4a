#pragma once

#include <QFont>
#include <QString>

#include <memory>

class QTextDocument;

namespace qb {

// The page a news window prints: the service's name and the row's date and time, the headline in
// bold, then the item's text, each of the first two ended by a line break. The text prints plain,
// without the pane's colours and bold hits.
std::unique_ptr<QTextDocument> ComposeNewsPrint(const QString& caption, const QString& rowText, const QString& headline,
                                                const QString& text, const QFont& font);

}  // namespace qb
