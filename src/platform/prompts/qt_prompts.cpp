#include "platform/prompts/qt_prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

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
    return QMessageBox::Ok;
}

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

}  // namespace

void QtPrompts::Beep() {
    QApplication::beep();
}

PromptAnswer QtPrompts::AskMessage(const MessageRequest& request) {
    QMessageBox box(QtIcon(request.icon), request.title, request.text, QMessageBox::NoButton, DialogParent());
    const QList<PromptAnswer> answers = AnswersOf(request.buttons);
    for (PromptAnswer answer : answers)
        box.addButton(QtButton(answer));
    const auto defaultIndex = static_cast<qsizetype>(request.defaultButton);
    box.setDefaultButton(QtButton(answers.value(defaultIndex, answers.first())));
    box.exec();

    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (PromptAnswer answer : answers) {
        if (QtButton(answer) == clicked)
            return answer;
    }
    return CautiousAnswer(request.buttons);  // closed without a button
}

std::optional<QStringList> QtPrompts::AskPaths(const PathRequest& request) {
    const QString filters = request.filters.join(QStringLiteral(";;"));
    const QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
    QStringList chosen;
    switch (request.kind) {
    case PathDialogKind::OpenFile:
        chosen << QFileDialog::getOpenFileName(DialogParent(), request.title, request.start, filters, nullptr, options);
        break;
    case PathDialogKind::OpenFiles:
        chosen = QFileDialog::getOpenFileNames(DialogParent(), request.title, request.start, filters, nullptr, options);
        break;
    case PathDialogKind::SaveFile:
        chosen << QFileDialog::getSaveFileName(DialogParent(), request.title, request.start, filters, nullptr,
                                               options | QFileDialog::DontConfirmOverwrite);
        break;
    case PathDialogKind::Folder:
        chosen << QFileDialog::getExistingDirectory(DialogParent(), request.title, request.start);
        break;
    }
    chosen.removeAll(QString());
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QColor> QtPrompts::AskColor(const QColor& initial, const QString& title) {
    const QColor color = QColorDialog::getColor(initial, DialogParent(), title);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QFont> QtPrompts::AskFont(const QFont& initial, const QString& title) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, DialogParent(), title);
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QString> QtPrompts::AskText(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(DialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool QtPrompts::AskPrinter(QPrinter& printer, const QString& title) {
    QPrintDialog dialog(&printer, DialogParent());
    dialog.setWindowTitle(title);
    // The whole story prints: no page range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qb
