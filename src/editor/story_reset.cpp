/*
 * Brings the editor back to an empty story. ResetStoryText resets, in turn, each part's counters,
 * text, font and lock, then the scratch box, the formatting buttons and quote state, the notes
 * tree, the undo ring, the history and the search, and runs the StoryBegun hook last when it is
 * set. OfferEditingCommands leaves the zoom view and enables the saving and editing commands, and
 * ClearStoryStatusPanels empties two status bar panels. Controls are reached through the StoryUi,
 * MenusUi and ToolbarsUi accessors, and every toolbar button looked up by its key is checked for
 * null before use.
 */
#include "editor/story_reset.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include "core/config_story_sections.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/frm_search.h"
#include "editor/length_status.h"
#include "editor/story_controls.h"
#include "editor/story_tab_layout.h"
#include "editor/undo_ring.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/keyed_toolbar.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Code may delete protected text: the box empties at once, notes included, with no pass that
// first takes their protection off.
void EmptyRichText(RichTextBox& box) {
    box.SetTextRTF(QString());
}

// The note and paragraph-mark counters are zeroed along with the text. The font is rebuilt from
// the part's own settings, with underline always off.
void ResetPart(StoryControls& story, int part) {
    gTextBoxNoteChars[part] = 0;
    gParagraphMarkCount[part] = 0;
    RichTextBox& box = *story.TextBox[part];
    EmptyRichText(box);
    QFont font(gFontName[part]);
    font.setPointSizeF(gFontSize[part]);
    font.setBold(gFontBold[part]);
    font.setItalic(gFontItalic[part]);
    font.setUnderline(false);
    box.setFont(font);
    // The length status is hidden and the part unlocked, so the empty part can be typed in.
    HideLengthStatus(part);
    box.SetLocked(false);
}

// The scratch box keeps its font family and size; only bold, italic and underline are turned off.
void ResetDraft(StoryControls& story) {
    RichTextBox& draft = *story.rtfDraft;
    EmptyRichText(draft);
    QFont font = draft.font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    draft.setFont(font);
}

// A key with no button on the toolbar is skipped.
void ReleaseButtons(KeyedToolbar& toolbar, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (QAction* button = toolbar.Button(QString::fromLatin1(key)))
            button->setChecked(false);
}

void ResetFormattingState(MenuControls& menus, ToolbarControls& toolbars) {
    ReleaseButtons(*toolbars.ToolbarEdition, {"Bold", "Italic", "Underline", "Superscript"});
    menus.mnuDisplayParagraphs->setChecked(false);
    // The QA button, its menu item and gQAActive are all cleared together, so that the three
    // agree.
    ReleaseButtons(*toolbars.ToolbarEdition, {"QA"});
    menus.mnuFormatQA->setChecked(false);
    gQAActive = false;
    // The story's first typed quotation mark opens, whatever the story before left open.
    gFrenchQuoteOpen = false;
}

// Unkeyed nodes are removed, and the first top-level node, when there is one, is relabelled with a
// zero count, for example "Notes [0]" when gNotesName is "Notes".
void ResetNotesTree(StoryControls& story) {
    QTreeWidget& tree = *story.treeNotes;
    RemoveUnkeyedNodes(tree);
    if (QTreeWidgetItem* root = tree.topLevelItem(0)) {
        root->setText(0, gNotesName + QStringLiteral(" [0]"));
        root->setSelected(false);
    }
    tree.setEnabled(true);
}

// Both log lists are emptied together, and the commands that show them are disabled because there
// is nothing left to show.
void ResetHistory(StoryControls& story, MenuControls& menus, ToolbarControls& toolbars) {
    story.lstLogs.clear();
    story.lstLogsTypes.clear();
    menus.mnuDisplayLogs->setEnabled(false);
    if (QAction* logs = toolbars.ToolbarTools->Button(QStringLiteral("Logs")))
        logs->setEnabled(false);
}

// The button is unchecked before re-arranging, because ArrangeTextBoxes reads its state to choose
// the normal layout. Nothing is re-arranged when zoom was already off.
void LeaveZoom(ToolbarControls& toolbars) {
    QAction* zoom = toolbars.ToolbarTools->Button(QStringLiteral("Zoom"));
    if (zoom && zoom->isChecked()) {
        zoom->setChecked(false);
        ArrangeTextBoxes();
    }
}

void EnableEditingCommands(MenuControls& menus, ToolbarControls& toolbars) {
    const auto enable = [](QAction* item) {
        if (item)
            item->setEnabled(true);
    };
    enable(toolbars.ToolbarFile->Button(QStringLiteral("Save")));
    enable(menus.mnuFileSave);
    enable(toolbars.ToolbarFile->Button(QStringLiteral("SaveAs")));
    enable(menus.mnuFileSaveAs);
    enable(menus.mnuFileSaveClose);
    enable(menus.mnuEdition->menuAction());
    enable(menus.mnuInsert->menuAction());
    enable(menus.mnuFormat->menuAction());
    // The two case commands are left disabled while the rest of the Format menu is enabled.
    menus.mnuFormatToUpperCase->setEnabled(false);
    menus.mnuFormatToLowerCase->setEnabled(false);
    menus.mnuDisplayLockMetadata->setEnabled(true);
    toolbars.ToolbarEdition->setEnabled(true);
    // Every edition toolbar button is enabled, including the formatting toggles that
    // ResetStoryText released.
    for (QAction* button : toolbars.ToolbarEdition->Buttons())
        button->setEnabled(true);
}

}  // namespace

// Every part is reset before the scratch box and the shared state. The StoryBegun hook runs last,
// and only when one is set.
void ResetStoryText() {
    StoryControls& story = StoryUi();
    for (int part = 0; part < kStoryPartCount; ++part)
        ResetPart(story, part);
    ResetDraft(story);
    ResetFormattingState(MenusUi(), ToolbarsUi());
    ResetNotesTree(story);
    ClearUndoRing();
    ResetHistory(story, MenusUi(), ToolbarsUi());
    ForgetStorySearch();
    if (editorHooks().StoryBegun)
        editorHooks().StoryBegun();
}

void OfferEditingCommands() {
    LeaveZoom(ToolbarsUi());
    EnableEditingCommands(MenusUi(), ToolbarsUi());
}

// Only the length and selection panels lose their text and picture. The selection words panel is
// left as it is.
void ClearStoryStatusPanels() {
    for (int panel : {kPanelLength, kPanelSelection}) {
        DisplayUi().StatusBarQuillbox->SetPanelText(panel, QString());
        DisplayUi().StatusBarQuillbox->SetPanelPicture(panel, QPixmap());
    }
}

}  // namespace qb
