#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The help documents: the PDF files of the folder "Help" beside the program.

// The folder searched: <program folder>/Help.
QString HelpFolder();

// The pattern the help window names in its caption: <program folder>/Help/*.pdf.
QString HelpPattern();

// The sorted names of the visible regular files of `folder` whose extension is ".pdf" in any
// letter case.
QStringList ListHelpDocuments(const QString& folder);

}  // namespace qb
