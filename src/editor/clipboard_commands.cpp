// Copy, cut and paste of the current part's selection: the clipboard carries plain text only,
// and pasted text takes the formatting at the insertion point.
#include <QClipboard>
#include <QGuiApplication>

#include "editor/command_part.h"
#include "editor/editor_services.h"
#include "platform/richtext/rich_text_box.h"

namespace qb {

namespace {

// Paragraph breaks go to the clipboard as the desktop writes them, as the part's own copy
// keys put them there.
void CopySelection(const RichTextBox& part) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.clear();
    clipboard.setText(QString(part.SelText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace

void EditCopy() {
    RichTextBox* part = EditablePart();
    if (!part || part->SelText().isEmpty())
        return;
    CopySelection(*part);
    EndEditingCommand(false);
}

void EditCut() {
    RichTextBox* part = EditablePart();
    if (!part || part->SelText().isEmpty())
        return;
    CopySelection(*part);
    part->SetSelText(QString());
    EndEditingCommand();
}

void EditPaste() {
    RichTextBox* part = EditablePart();
    if (!part || QGuiApplication::clipboard()->text().isEmpty())
        return;
    part->SetSelText(QGuiApplication::clipboard()->text());
    EndEditingCommand();
}

}  // namespace qb
