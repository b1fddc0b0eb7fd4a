/*
 * QtPrompts answers each request with a modal Qt dialog whose parent is the active window, or no
 * parent when none is active. A message box gets the buttons of its set in AnswersOf order, and
 * the button clicked is mapped back to an answer; a box closed with no button gives
 * CautiousAnswer. A file dialog's mode and options follow the request's kind, and a proxy model
 * makes the sizes and dates in its list follow the program's default locale, while
 * FitFileDialogColumns widens its columns. A cancelled dialog, or one accepted with nothing
 * chosen, gives std::nullopt or false.
 */
#include "platform/prompts/qt_prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/prompts/file_dialog_fit.h"

namespace qb {

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, or any value outside the enumerators, shows no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton QtButton(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::OK:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::Ok;
}

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

// Qt's own file dialog writes the sizes and dates of its list in the system's locale, the C
// locale where the environment chooses none; they follow the program's locale, as its own dates
// do (the newsroom's language there).
class ProgramLocaleFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display text of the size and date columns changes, and only over a
    // QFileSystemModel; a default-constructed QLocale reads the program's default locale at each
    // call, so a change of locale shows in the next rows painted.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        // Folders keep the source model's text in the size column, since a folder has no file size
        // to format.
        if (index.column() == kSizeColumn && !files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // These numbers follow QFileSystemModel's column order; they must change if that order
    // changes.
    static constexpr int kSizeColumn = 1;  // the file system model's columns: name, size, type, date
    static constexpr int kDateColumn = 3;
};

}  // namespace

void QtPrompts::Beep() {
    QApplication::beep();
}

PromptAnswer QtPrompts::AskMessage(const MessageRequest& request) {
    // The box starts with no buttons so that only the set's buttons appear.
    QMessageBox box(QtIcon(request.icon), request.title, request.text, QMessageBox::NoButton, DialogParent());
    const QList<PromptAnswer> answers = AnswersOf(request.buttons);
    for (PromptAnswer answer : answers)
        box.addButton(QtButton(answer));
    box.setDefaultButton(QtButton(DefaultAnswer(request.buttons, request.defaultButton)));
    box.exec();

    // A box closed without pressing one of the set's buttons gives a standard button that matches
    // no answer, so the loop falls through to the cautious answer.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (PromptAnswer answer : answers) {
        if (QtButton(answer) == clicked)
            return answer;
    }
    return CautiousAnswer(request.buttons);  // closed without a button
}

std::optional<QStringList> QtPrompts::AskPaths(const PathRequest& request) {
    // Qt separates filters with ";;". For a save dialog, start may also name the proposed file.
    QFileDialog dialog(DialogParent(), request.title, request.start, request.filters.join(QStringLiteral(";;")));
    QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
    switch (request.kind) {
    case PathDialogKind::OpenFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case PathDialogKind::OpenFiles:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case PathDialogKind::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt's question about replacing a file is turned off; the caller decides whether to ask.
        options |= QFileDialog::DontConfirmOverwrite;
        break;
    case PathDialogKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        // The options are replaced here rather than added to, so a folder dialog drops
        // HideNameFilterDetails; it has no filters.
        options = QFileDialog::ShowDirsOnly;
        break;
    }
    dialog.setOptions(options);
    // The desktop's own dialog, where Qt uses one, lists the files its own way and takes no model.
    dialog.setProxyModel(new ProgramLocaleFileList(&dialog));
    // This must follow setProxyModel: the fit connects to the model the list holds when it is
    // called, and that model must be the proxy.
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    // Empty entries are dropped, so an accept that yields only empty paths counts as a cancel.
    chosen.removeAll(QString());
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QColor> QtPrompts::AskColor(const QColor& initial, const QString& title) {
    const QColor color = QColorDialog::getColor(initial, DialogParent(), title);
    // QColorDialog::getColor returns an invalid color when the dialog is cancelled.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QFont> QtPrompts::AskFont(const QFont& initial, const QString& title) {
    bool ok = false;
    // The ok flag, not the font, tells whether the user accepted.
    const QFont font = QFontDialog::getFont(&ok, initial, DialogParent(), title);
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QString> QtPrompts::AskText(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    // An accepted empty line is a valid answer; only the ok flag marks a cancel.
    const QString text = QInputDialog::getText(DialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool QtPrompts::AskPrinter(QPrinter& printer, const QString& title) {
    QPrintDialog dialog(&printer, DialogParent());
    // The title is set after construction because QPrintDialog's constructor takes none.
    dialog.setWindowTitle(title);
    // The whole story prints: no page range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // On acceptance, QPrintDialog has already written the user's choices into printer.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qb
