#include "platform/prompts/common_dialog.h"

#include <QDir>

#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"

namespace qb {

namespace {

// The filter offered first is the one FilterIndex names; Qt offers the first of its list first.
QStringList FiltersInOrder(const QString& filter, int filterIndex) {
    QStringList filters = FiltersFromCommonDialog(filter);
    const qsizetype first = filterIndex - 1;
    if (first > 0 && first < filters.size())
        filters.move(first, 0);
    return filters;
}

bool Chosen(const std::optional<QString>& path, QString& fileName) {
    if (!path)
        return false;
    fileName = *path;
    return true;
}

}  // namespace

QString CommonDialog::StartPath() const {
    if (FileName.isEmpty())
        return InitDir;
    if (!FolderOf(FileName).isEmpty() || InitDir.isEmpty())
        return FileName;
    return JoinPath(InitDir, FileName);
}

bool CommonDialog::ShowOpen() {
    return Chosen(AppPrompts().OpenFile(DialogTitle, StartPath(), FiltersInOrder(Filter, FilterIndex)), FileName);
}

bool CommonDialog::ShowSave() {
    return Chosen(AppPrompts().SaveFile(DialogTitle, StartPath(), FiltersInOrder(Filter, FilterIndex)), FileName);
}

bool CommonDialog::ShowPrinter(QPrinter& printer) {
    return AppPrompts().ChoosePrinter(printer);  // the print dialog has no title of its own
}

CommonDialog& CommonDialog1() {
    static CommonDialog dialog;
    return dialog;
}

void ResetCommonDialog() {
    CommonDialog1() = CommonDialog();
}

}  // namespace qb
