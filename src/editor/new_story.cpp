/*
 * InitializeStory puts the main window into the state of an empty new story: caption, metadata,
 * dates, each story part, draft, formatting buttons, notes, undo ring, history, attachments,
 * signature, zoom, menus and status panels. Each helper resets one area of frmQuillbox, and some
 * also reset shared globals such as gKeywordCount and gQAActive. With gKeepMetadata the metadata
 * stays, except that only one classification family survives. Order matters at the end: the length
 * status is hidden after UpdateMetadataSummary, the metadata lock is applied after the fields are
 * reset, and gStoryModified is cleared only once the resets are done.
 */
#include "editor/new_story.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include "attachments/attachments_services.h"
#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor/length_status.h"
#include "editor/story_tab_layout.h"
#include "editor/undo_ring.h"
#include "metadata/story_dates.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/view_switching.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// The system colour index given to the signature buttons' background.
constexpr int kTooltipBackground = 24;

// Every node of the tree in the order it shows them all expanded: roots and children alike.
void CollectNodes(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& nodes) {
    // Parents come before their children. Example: root A with children B (which has C) and D
    // gives A, B, C, D.
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectNodes(node->child(i), nodes);
}

QList<QTreeWidgetItem*> AllNodes(const QTreeWidget& tree) {
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        CollectNodes(tree.topLevelItem(i), nodes);
    return nodes;
}

// The background of a control, from a colour value (system colours resolved).
void SetBackColor(QWidget& control, qint32 colorValue) {
    // Base, Button and Window all take the colour, so a line edit and a push button both show it.
    QPalette palette = control.palette();
    const QColor colour = ColorFromValue(colorValue);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    control.setPalette(palette);
}

void SetNewStoryCaption(frmQuillbox& window) {
    QString caption = kProductName + QLatin1Char(' ') + gAppVersion;
    // An empty gClient leaves out its segment, so the title has a single " - " before the
    // new-story text.
    if (!gClient.isEmpty())
        caption += QStringLiteral(" - ") + gClient;
    window.setWindowTitle(caption + QStringLiteral(" - ") + gMsgNewStory);
}

// Only one of the general and local classification families stays filled; the general wins.
void KeepOneClassificationFamily(frmQuillbox& window) {
    // Example: with both families filled, the local one is cleared first, so the second test fails
    // and the general one stays. With only the local one filled, the general section and
    // subsection are cleared.
    if (!window.txtSectionGeneral->text().isEmpty()) {
        for (QLineEdit* field :
             {window.txtSectionLocal, window.txtSubSectionLocal, window.txtCodeLocal1, window.txtCodeLocal2})
            field->clear();
    }
    if (!window.txtSectionLocal->text().isEmpty()) {
        window.txtSectionGeneral->clear();
        window.txtSubSectionGeneral->clear();
    }
}

// The first item whose formal name is exactly `formalName`; the selection stays when none is.
void SelectFormalItem(QComboBox& list, const QStringList& formalNames, const QString& formalName) {
    if (list.count() == 0)
        return;
    // The index comes from formalNames, which is taken to run in the combo's item order. A name
    // that is missing or out of the combo's range leaves the selection as it was.
    const qsizetype index = formalNames.indexOf(formalName);
    if (index >= 0 && index < list.count())
        list.setCurrentIndex(static_cast<int>(index));
}

void MakePlain(QTreeWidgetItem& node) {
    QFont font = node.font(0);
    font.setBold(false);
    node.setFont(0, font);
    node.setBackground(0, QColor(255, 255, 255));
}

void ResetPublicationsTree(QTreeWidget& tree) {
    for (QTreeWidgetItem* node : AllNodes(tree)) {
        MakePlain(*node);
        // Nodes whose key contains 'P' keep their expansion. All others collapse, and every node
        // loses bold and gets a white background.
        if (!NodeKey(node).contains(QLatin1Char('P')))
            node->setExpanded(false);
    }
}

void ResetTaxonomy(frmQuillbox& window) {
    if (!gTaxonomyVisible)
        return;
    const QList<QTreeWidgetItem*> nodes = AllNodes(*window.treeTaxonomy);
    // Starting at 1 leaves the first top node untouched. A check state is reset only where the
    // node already has one, so nodes without a box don't gain one.
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        QTreeWidgetItem& node = *nodes.at(i);
        if (node.data(0, Qt::CheckStateRole).isValid())
            node.setCheckState(0, Qt::Unchecked);
        MakePlain(node);
        node.setExpanded(false);
    }
    window.lstTaxonomy->clear();
    if (!nodes.isEmpty())
        window.treeTaxonomy->scrollToItem(nodes.first());
}

// Removes, from the last to the first, the nodes without a key.
void RemoveUnkeyedNodes(QTreeWidget& tree) {
    const QList<QTreeWidgetItem*> nodes = AllNodes(tree);
    // Going backward over the parent-first list reaches children before their parents. Deleting a
    // QTreeWidgetItem also deletes its children, so a parent is deleted only after its children
    // have been visited, and no freed node is read.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i)
        if (NodeKey(nodes.at(i)).isEmpty())
            delete nodes.at(i);
}

void ResetKeywords(frmQuillbox& window) {
    // The count is reset even when the keywords tree is hidden and left as it is.
    gKeywordCount = 0;
    if (!gKeywordsVisible)
        return;
    RemoveUnkeyedNodes(*window.treeKeywords);
    if (window.treeKeywords->topLevelItemCount() > 0)
        window.treeKeywords->scrollToItem(window.treeKeywords->topLevelItem(0));
}

void ClearMetadata(frmQuillbox& window) {
    for (QLineEdit* field : {window.txtPublication, window.txtClassification, window.txtSectionGeneral,
                             window.txtSubSectionGeneral, window.txtSectionLocal, window.txtSubSectionLocal,
                             window.txtCodeLocal1, window.txtCodeLocal2, window.txtPublicationDate})
        field->clear();
    // Disabled, the number's own change handler leaves the date alone.
    window.txtPublicationNumber->setEnabled(false);
    window.txtPublicationNumber->clear();
    window.txtPublicationNumber->setEnabled(true);
    window.txtEventDate->clear();
    window.chkColdStory->setChecked(false);
    window.cmdMetadataTooltip->setToolTip(QString());
    SelectFormalItem(*window.lstStatus, gStatusFormalNames, kDefaultStatusFormalName);
    SelectFormalItem(*window.lstGenre, gGenreFormalNames, kDefaultGenreFormalName);
    // Both calendar buttons show the picture of today's month.
    const int month = QDate::currentDate().month();
    SetCalendarButtonPicture(window.cmdDate, month);
    SetCalendarButtonPicture(window.cmdEventDate, month);
    ResetPublicationsTree(*window.treePublications);
    ResetTaxonomy(window);
    ResetKeywords(window);
}

void ClearDates(frmQuillbox& window) {
    for (auto* labels : {&window.lblTxtCreationDate, &window.lblTxtLastSaveDate}) {
        (*labels)[0]->clear();
        (*labels)[1]->clear();
        // The second label of each pair carries a tag, cleared along with its text.
        SetTag((*labels)[1], QString());
    }
}

// Removes protection first, so that nothing of the old text can survive the emptying.
void EmptyRichText(RichTextBox& box) {
    box.SetTextRTF(box.TextRTF().remove(QStringLiteral("\\protect")));
    box.SetTextRTF(QString());
}

void ResetPart(frmQuillbox& window, int part) {
    gTextBoxNoteChars[part] = 0;
    gParagraphMarkCount[part] = 0;
    RichTextBox& box = *window.TextBox[part];
    EmptyRichText(box);
    // Each part takes its configured font and size, bold and italic; underline is always turned
    // off.
    QFont font(gFontName[part]);
    font.setPointSizeF(gFontSize[part]);
    font.setBold(gFontBold[part]);
    font.setItalic(gFontItalic[part]);
    font.setUnderline(false);
    box.setFont(font);
    HideLengthStatus(part);
    box.SetLocked(false);
}

void ResetDraft(frmQuillbox& window) {
    RichTextBox& draft = *window.rtfDraft;
    EmptyRichText(draft);
    QFont font = draft.font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    draft.setFont(font);
}

void ReleaseButtons(KeyedToolbar& toolbar, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (QAction* button = toolbar.Button(QString::fromLatin1(key)))
            button->setChecked(false);
}

void ResetFormattingState(frmQuillbox& window) {
    // The formatting buttons and the paragraphs display are released. QA is turned off in the
    // toolbar, the menu and gQAActive together, so the three agree.
    ReleaseButtons(*window.ToolbarEdition, {"Bold", "Italic", "Underline", "Superscript"});
    window.mnuDisplayParagraphs->setChecked(false);
    ReleaseButtons(*window.ToolbarEdition, {"QA"});
    window.mnuFormatQA->setChecked(false);
    gQAActive = false;
}

void ResetNotesTree(frmQuillbox& window) {
    QTreeWidget& tree = *window.treeNotes;
    RemoveUnkeyedNodes(tree);
    // The root shows a count of 0 once only keyed nodes remain.
    if (QTreeWidgetItem* root = tree.topLevelItem(0)) {
        root->setText(0, gNotesName + QStringLiteral(" [0]"));
        root->setSelected(false);
    }
    tree.setEnabled(true);
}

void ResetHistory(frmQuillbox& window) {
    // The logs command is disabled in both the menu and the toolbar.
    window.mnuDisplayLogs->setEnabled(false);
    if (QAction* logs = window.ToolbarTools->Button(QStringLiteral("Logs")))
        logs->setEnabled(false);
}

void ResetSignature(frmQuillbox& window) {
    for (QPushButton* button : window.cmdSignature) {
        button->setChecked(false);
        SetBackColor(*button, SystemColorValue(kTooltipBackground));
    }
    QLineEdit& signature = *window.txtSignature;
    // The signature field is emptied and disabled, and its background set to the margin colour.
    signature.clear();
    signature.setEnabled(false);
    signature.setReadOnly(false);
    SetBackColor(signature, gBackgroundColorMargin);
}

void LeaveZoom(frmQuillbox& window) {
    QAction* zoom = window.ToolbarTools->Button(QStringLiteral("Zoom"));
    // Leaving zoom rearranges the text boxes only when zoom was on.
    if (zoom && zoom->isChecked()) {
        zoom->setChecked(false);
        ArrangeTextBoxes();
    }
}

void EnableEditingCommands(frmQuillbox& window) {
    const auto enable = [](QAction* item) {
        if (item)
            item->setEnabled(true);
    };
    enable(window.ToolbarFile->Button(QStringLiteral("Save")));
    enable(window.mnuFileSave);
    enable(window.ToolbarFile->Button(QStringLiteral("SaveAs")));
    enable(window.mnuFileSaveAs);
    enable(window.mnuFileSaveClose);
    enable(window.mnuEdition->menuAction());
    enable(window.mnuInsert->menuAction());
    enable(window.mnuFormat->menuAction());
    // The Format menu is enabled, but its case commands stay off.
    window.mnuFormatToUpperCase->setEnabled(false);
    window.mnuFormatToLowerCase->setEnabled(false);
    window.mnuDisplayLockMetadata->setEnabled(true);
    window.ToolbarEdition->setEnabled(true);
    for (QAction* button : window.ToolbarEdition->Buttons())
        button->setEnabled(true);
}

void ShowAuthor(frmQuillbox& window) {
    window.lblTxtAuthor->setText(gAuthor);
    window.lblTxtEmail->setText(gEmail);
    window.lblTxtGroup->setText(gGroup);
    window.lblTxtInitials->setText(gInitials);
}

void ClearStatusPanels(frmQuillbox& window) {
    for (int panel : {kPanelLength, kPanelSelection}) {
        window.StatusBarQuillbox->SetPanelText(panel, QString());
        window.StatusBarQuillbox->SetPanelPicture(panel, QPixmap());
    }
}

}  // namespace

void InitializeStory() {
    frmQuillbox& window = MainWindow();
    SetNewStoryCaption(window);
    // The automatic backup timer stops; nothing here restarts it.
    window.TimerBackupAuto->stop();
    // The new story has no file name and no folder.
    gStoryFileName.clear();
    gStoryFolder.clear();
    if (gKeepMetadata)
        KeepOneClassificationFamily(window);
    else
        ClearMetadata(window);
    ClearDates(window);
    // Every part is emptied, given its configured font, unlocked, and its note-character and
    // paragraph-mark counts set to 0.
    for (int part = 0; part < kStoryPartCount; ++part)
        ResetPart(window, part);
    ResetDraft(window);
    ResetFormattingState(window);
    ResetNotesTree(window);
    // The undo ring is cleared after the parts are emptied, so no undo step can bring the old text
    // back.
    ClearUndoRing();
    ResetHistory(window);
    ClearImagesAndOtherFiles();
    window.lblOtherFiles->hide();
    ResetSignature(window);
    LeaveZoom(window);
    EnableEditingCommands(window);
    ShowAuthor(window);
    window.ImageOtherFiles[0]->hide();
    window.ImageOtherFiles[1]->hide();
    UpdateMetadataSummary();
    // The summary ends with the length status, which may have shown them.
    for (int part = 0; part < kStoryPartCount; ++part)
        HideLengthStatus(part);
    // Both flags are passed as false. They are variables because ApplyMetadataLock takes them by
    // reference.
    bool unlocked = false;
    bool recolour = false;
    ApplyMetadataLock(unlocked, recolour);
    window.cmdMetadata->hide();
    // Cleared after the resets, so the empty story starts as unmodified.
    gStoryModified = false;
    // A window left on the zoom tab returns to the Story view.
    if (window.SSTabDisplay->currentIndex() == kTabZoom)
        ShowView(QStringLiteral("Story"));
    // The length and selection panels are cleared last, after anything above that may have written
    // to them.
    ClearStatusPanels(window);
}

}  // namespace qb
