/*
 * Assembles the story's parts in the shared rtfDraft box into one rich text, for export and for
 * the teleprompter. BuildStoryRTF and BuildTeleprompterText each clear the draft, then, inside a
 * DraftWithoutLayout scope, paste the parts, swap the no-break marks, cut the protected runs and
 * add the signature, in differing order. Every step edits through the draft's selection, moving it
 * to the end before inserting, so each depends on the text the step before left. BuildStoryRTF
 * leaves its result in gRTFExportText, and BuildImagesRTF adds the image paragraphs to gRTFExport.
 */
#include "export/story_rtf_assembly.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <utility>
#include <vector>

#include "attachments/attachment_controls.h"
#include "core/globals.h"
#include "editor/story_controls.h"
#include "export/export_services.h"
#include "metadata/metadata_controls.h"
#include "platform/files/paths.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_text.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr char16_t kNoBreakMark = 183;  // how the parts show a no-break space
constexpr char16_t kNoBreakSpace = 160;
constexpr int kMainPart = 6;

// The font, rounded point size (11.5 gives 12), bold and right alignment are set on an empty
// selection at the end before inserting, so the signature and its closing break are written in
// those formats.
void AppendSignature(RichTextBox& draft, const QString& signature, const QFont& mainFont) {
    if (signature.isEmpty())
        return;
    draft.SetSelStart(draft.TextLength());
    draft.SetSelLength(0);
    draft.SetSelFontName(mainFont.family());
    draft.SetSelFontSize(qRound(mainFont.pointSizeF()));
    draft.SetSelBold(true);
    draft.SetSelAlignment(RichTextBox::kAlignRight);
    draft.SetSelText(signature + kCrLf);
}

QString RtfLine(const QString& text) {
    return QStringLiteral("\\par ") + QString::fromLatin1(RtfEscapeText(text)) + kCrLf;
}

// One paragraph with a field that imports the picture file, then its caption and credit.
QString ImageParagraphs(const AttachmentControls& attachments, int slot, const QString& path) {
    QString rtf = QStringLiteral("\\par {{\\field\\fldpriv{\\*\\fldinst{\\\\import \"") +
                  QString::fromLatin1(RtfEscapeText(NativePath(path))) + QStringLiteral("\"}}{\\fldrslt }}}") + kCrLf;
    // QList::value gives a null pointer for a slot past the list's end, so an image without
    // caption or credit boxes writes no such lines.
    const QString caption = attachments.txtImageCaption.value(slot) ? attachments.txtImageCaption[slot]->text() : QString();
    const QString credit = attachments.txtImageCredit.value(slot) ? attachments.txtImageCredit[slot]->text() : QString();
    if (!caption.isEmpty())
        rtf += RtfLine(attachments.lblImageCaption->text() + QStringLiteral(": ") + caption);
    if (!credit.isEmpty())
        rtf += RtfLine(attachments.lblImageCredit->text() + QStringLiteral(": ") + credit);
    return rtf + QStringLiteral("\\par ") + kCrLf;
}

// Runs only when images are wanted in RTF and the first top-level node has children; a child with
// an empty tag is skipped. The slot is the node's key without its first character, so a key of one
// letter then 3 reads slot 3. gNode and gImageIndex are left at the last image written.
void BuildImagesRTF(const AttachmentControls& attachments) {
    const QTreeWidgetItem* root = attachments.treeImages->topLevelItem(0);
    if (!root || root->childCount() == 0 || !gRTFWithImages)
        return;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* node = root->child(i);
        const QString path = NodeTag(node);
        if (path.isEmpty())
            continue;
        gNode = node;
        gImageIndex = NodeKey(node).mid(1).toInt();
        gRTFExport += ImageParagraphs(attachments, gImageIndex, path);
    }
}

}  // namespace

// The page size kept here is put back by the destructor, so leaving the guard's scope restores it.
DraftWithoutLayout::DraftWithoutLayout(RichTextBox& draft) : draft_(draft), pageSize_(draft.document()->pageSize()) {
    draft_.document()->setPageSize(QSizeF(0, 0));
}

DraftWithoutLayout::~DraftWithoutLayout() { draft_.document()->setPageSize(pageSize_); }

void AppendStoryParts(RichTextBox& draft, bool keepBlankParts) {
    for (const RichTextBox* part : StoryUi().TextBox) {
        const QString text = part->Text();
        // With keepBlankParts only an empty part is skipped, so a part of "  " is kept; without it
        // that part is dropped too.
        if (keepBlankParts ? text.isEmpty() : text.trimmed().isEmpty())
            continue;
        // Pastes at the current selection; after the first part that is the end, set below, so the
        // caller must leave the selection where the first part belongs.
        draft.SetSelRTF(part->TextRTF());
        draft.SetSelStart(draft.TextLength());
        draft.SetSelLength(0);
        draft.SetSelProtected(false);  // a part that ends in a note: the break is no part of it
        draft.SetSelText(kCrLf);
    }
}

// Each mark is replaced where it stands, one character by another, so the positions found in
// one pass stay true.
void UseRealNoBreakSpaces(RichTextBox& draft) {
    const QString space(QChar{kNoBreakSpace});
    for (const int at : draft.FindAll(QString(QChar{kNoBreakMark}), RichTextBox::kFindMatchCase)) {
        draft.SetSelStart(at);
        draft.SetSelLength(1);
        draft.SetSelText(space);
    }
}

// Notes and bookmarks are the protected runs; they go from the last to the first, so the
// positions still to remove stay where they were.
void RemoveNotes(RichTextBox& draft) {
    QTextDocument& document = *draft.document();
    std::vector<std::pair<int, int>> runs;
    // Each fragment is a run of one character format, so a note in several formats gives several
    // adjacent runs, each removed on its own.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && IsProtected(fragment.charFormat()))
                runs.emplace_back(fragment.position(), fragment.position() + fragment.length());
        }
    }
    if (runs.empty())
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        cursor.setPosition(run->first);
        cursor.setPosition(run->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
}

void AppendSignatureParagraph(RichTextBox& draft, const QString& signature) {
    if (signature.isEmpty())
        return;
    draft.SetSelStart(draft.TextLength());
    draft.SetSelLength(0);
    draft.SetSelText(kCrLf);
    // The alignment is set after the break, on the new last paragraph, so the story's own last
    // paragraph keeps its alignment.
    draft.SetSelAlignment(RichTextBox::kAlignRight);
    draft.SetSelText(signature);
}

void AppendStoryLeaving(RichTextBox& draft) {
    AppendStoryParts(draft, false);
    UseRealNoBreakSpaces(draft);
    RemoveNotes(draft);
}

void BuildStoryRTF() {
    StoryControls& story = StoryUi();
    RichTextBox& draft = *story.rtfDraft;
    draft.SetText(QString());
    gRTFExportText.clear();
    gRTFExport.clear();
    const QFont mainFont = story.TextBox[kMainPart]->font();
    {
        // The guard lives only for this block, so the draft is back at its page size before its
        // whole text is selected and read as RTF.
        const DraftWithoutLayout quiet(draft);
        AppendStoryLeaving(draft);
        AppendSignature(draft, MetadataUi().txtSignature->text(), mainFont);
    }
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    if (draft.TextLength() > 0)
        gRTFExportText = draft.SelRTF();
    BuildImagesRTF(AttachmentsUi());
}

// What the teleprompter shows: every part that is not empty, blanks and all, then the signature.
void BuildTeleprompterText() {
    RichTextBox& draft = *StoryUi().rtfDraft;
    draft.SetTextRTF(QString());
    draft.SetSelStart(0);
    draft.SetSelLength(0);
    draft.SetSelProtected(false);
    const DraftWithoutLayout quiet(draft);
    AppendStoryParts(draft, true);
    // Notes go before the marks are replaced, the reverse of AppendStoryLeaving; each replacement
    // keeps the length, so neither order moves a position the other relies on.
    RemoveNotes(draft);
    UseRealNoBreakSpaces(draft);
    AppendSignatureParagraph(draft, MetadataUi().txtSignature->text());
}

}  // namespace qb
