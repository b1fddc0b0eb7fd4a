#include "editor/frm_note.h"
#include "core/shared_helpers.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "core/config_story_sections.h"
#include "core/globals.h"
#include "core/window_menus.h"
#include "editor/clipboard_file.h"
#include "editor/editor_services.h"
#include "editor/notes.h"
#include "editor/story_controls.h"
#include "editor/undo_ring.h"
#include "platform/prompts/prompts.h"
#include "platform/screen/twips.h"
#include "platform/screen/window_on_screen.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/widgets/text_fit.h"
#include "platform/widgets/window_chrome.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kClientWidth = 5220;  // twips
constexpr int kClientHeight = 1740;

QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left, Qt::Horizontal), TwipsToPixels(top, Qt::Vertical),
            TwipsToPixels(width, Qt::Horizontal), TwipsToPixels(height, Qt::Vertical)};
}

// The field's text with Windows line breaks, as notes and clipboard entries keep them.
QString FieldText(const QPlainTextEdit& field) {
    QString text = field.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}


}  // namespace

frmNote::frmNote(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNote"));
    resize(TwipsRect(0, 0, kClientWidth, kClientHeight).size());
    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdRemove = new QPushButton(QStringLiteral("Remove"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove->setEnabled(false);
    cmdRemove->setAutoDefault(false);
    cmdRemove->setGeometry(TwipsRect(3960, 1080, 972, 315));
    cmdCancel = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(TwipsRect(3960, 1400, 972, 315));
    // The buttons lie over the text field's lower right corner; the tab order starts in the field.
    setTabOrder(txtNote, cmdCancel);
    setTabOrder(cmdCancel, cmdRemove);
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { txtNote_Change(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    Form_Load();
}

void frmNote::Form_Load() {
    noteMode_ = gEditingNote;
    // At the height of the notes tree, just right of the splitter beside the story text.
    const QPoint bar = StoryUi().SizeBarVText->mapToGlobal(QPoint(StoryUi().SizeBarVText->width(), 0));
    const QPoint tree = StoryUi().treeNotes->mapToGlobal(QPoint(0, 0));
    move(bar.x(), tree.y());
    KeepWindowOnScreen(*this);  // a tree low on the screen would put the window below its edge
    txtNote->setGeometry(rect());
    SetRoundedRegion(cmdRemove);
    SetRoundedRegion(cmdCancel);
    if (noteMode_) {
        cmdRemove->setText(gTxtRemoveLabel);
        const QTreeWidgetItem* node = StoryUi().treeNotes->currentItem();
        if (node != nullptr) {
            setWindowTitle(node->text(0));
            QString text = NodeTag(node);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            txtNote->setPlainText(text);
            if (node->background(0).style() != Qt::NoBrush)
                SetBackColor(txtNote, node->background(0).color());
            const bool locked = !UserMayManageNote(node);
            txtNote->setReadOnly(locked);
            if (locked)
                SetForeColor(txtNote, QColor(128, 128, 128));
        }
    } else {
        cmdRemove->hide();
        setWindowTitle(MenusUi().mnuPopupCopyToMultipleClipboard->text());
    }
    // The buttons keep their right edge and grow to their captions, which the configuration may
    // make longer than the design's.
    for (QPushButton* button : {cmdRemove, cmdCancel}) {
        QRect place = button->geometry();
        place.setLeft(std::min(place.left(), place.right() + 1 - CaptionWidth(*button)));
        button->setGeometry(place);
        SetRoundedRegion(button);
    }
    SetBackColor(this, BackColor(txtNote));
    txtNote_Change();
}

// Remove follows the field's emptiness, and is never offered for a note the user may not manage.
void frmNote::txtNote_Change() {
    const QTreeWidgetItem* node = noteMode_ ? StoryUi().treeNotes->currentItem() : nullptr;
    cmdRemove->setEnabled(!txtNote->toPlainText().isEmpty() && (node == nullptr || UserMayManageNote(node)));
}

void frmNote::cmdRemove_Click() {
    if (AppPrompts().Message(gMsgNoteRemove, MessageIcon::Question, MessageButtons::YesNo) != PromptAnswer::Yes)
        return;
    txtNote->clear();
    close();
}

void frmNote::done(int result) {
    Form_QueryUnload();
    QDialog::done(result);
}

void frmNote::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    txtNote->setGeometry(rect());
}

// Every way of closing passes here once; the window always closes.
void frmNote::Form_QueryUnload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    if (noteMode_)
        CloseNote();
    else
        CloseClipboardEntry();
    gNoteEditing = false;
}

void frmNote::CloseNote() {
    QTreeWidgetItem* node = StoryUi().treeNotes->currentItem();
    const QString text = TrimBlanks(FieldText(*txtNote));
    {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (shown != txtNote->toPlainText())
            txtNote->setPlainText(shown);
    }
    if (node != nullptr && node != NotesRoot()) {
        if (!text.isEmpty()) {
            SetNodeTag(node, text);
            gNoteStored = true;
        } else {
            if (IsBookmarkNode(node)) {
                TakeBookmarkRunsOut(node->text(0), true);
                ClearUndoRing();
            }
            delete node;
            gNoteStored = false;
        }
    }
    ShowNotesCount();
    StoryUi().treeNotes->setToolTip(QString());
}

// Failures to write the file are not reported; the tree shows what the file holds.
void frmNote::CloseClipboardEntry() {
    const QString text = FieldText(*txtNote);
    if (text.isEmpty())
        return;
    if (!gEditionMultipleClipboardFile.isEmpty())
        AppendClipboardLine(gEditionMultipleClipboardFile, ClipboardLine(text));
    LoadMultipleClipboard();
}

void ShowNoteWindow() {
    frmNote window(StoryWindow());
    window.setModal(true);
    window.exec();
}

}  // namespace qb
