/*
 * Lists the help documents, the PDF files in the Help folder beside the program, by name in sorted
 * order.
 */
#include "setup/help_documents.h"

#include "platform/files/program_folder.h"
#include "setup/folder_listing.h"

namespace qb {

QString HelpFolder() {
    return ProgramFile(QStringLiteral("Help"));
}

QString HelpPattern() {
    return HelpFolder() + QStringLiteral("/*.pdf");
}

QStringList ListHelpDocuments(const QString& folder) {
    QStringList documents;
    // Only the ending is checked, so "Guide.PDF" is kept and "guide.pdf.txt" is not.
    for (const QString& name : VisibleFileNames(folder)) {
        if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            documents << name;
    }
    SortAsListed(documents);
    return documents;
}

}  // namespace qb
