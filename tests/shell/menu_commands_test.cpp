/*
 * Checks how the main window's menus are wired. A command probe makes each command report its
 * name, and its argument if it has one, into a list instead of running. Tests trigger items or
 * press keys and compare the recorded calls with tables, and also check the menu bar, the order
 * and captions of the items, which items start hidden or ticked, the shortcuts, and the lookup of
 * item arrays by name. The coverage tests compare their tables with every choosable item found in
 * the window's menus, so an item added without a row fails. The fixture resets the program state
 * and builds the window before it installs the probe, and it removes the probe when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/frm_quillbox.h"
#include "shell/menu_commands.h"
#include "settings/preferences.h"

namespace qb {
namespace {

// Formats a probed call the way the tables write it. A negative argument, the default, gives the
// bare name, while Call("mnuFileMRU_Click", 3) gives "mnuFileMRU_Click(3)". The bare names in the
// tables show that the probe passes a negative argument for commands that take none.
QString Call(const QString& name, int argument = -1) {
    return argument < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(argument);
}

// Names an item for failure messages and adds the index for an item of an array, e.g.
// "mnuFormatInter(2)". MenuItemIndex gives -1 for a lone item, which is shown by its plain object
// name.
QString Describe(const QAction* item) {
    const int index = MenuItemIndex(item);
    return index < 0 ? item->objectName() : QStringLiteral("%1(%2)").arg(item->objectName()).arg(index);
}

// Every item of every menu and context menu that a user can choose (no separators, no submenus).
QList<QAction*> ChoosableItems(const frmQuillbox& window) {
    QList<QAction*> items;
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            // Only items whose name starts with mnu are kept, so any other action a menu holds is
            // left out; an item held by two menus is listed twice.
            if (!item->isSeparator() && !item->menu() && item->objectName().startsWith(QLatin1String("mnu")))
                items << item;
        }
    }
    return items;
}

// A main window whose menu commands report their calls instead of making them.
class MenuCommandsTest : public ::testing::Test {
protected:
    // The window is built after the reset, and the tip flag is cleared before any show. The probe,
    // installed last, appends each call to calls through this.
    MenuCommandsTest() {
        ResetProgramState();
        window = std::make_unique<frmQuillbox>();
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
        SetCommandProbe([this](const QString& call, int argument) { calls << Call(call, argument); });
    }
    // An empty probe replaces the one that captures this, because this is destroyed with the
    // fixture.
    ~MenuCommandsTest() override { SetCommandProbe({}); }

    // Triggering runs the item's handler at once, so calls holds exactly what this one item ran.
    QStringList Choose(QAction* item) {
        calls.clear();
        item->trigger();
        return calls;
    }

    // Window shortcuts fire only in the active window, so the key tests wait until the window
    // really is active.
    void ShowActive() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Clears the list first, so the result holds only the calls this one key press caused.
    QStringList Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        calls.clear();
        QTest::keyClick(window.get(), key, modifiers);
        return calls;
    }

    std::unique_ptr<frmQuillbox> window;
    QStringList calls;
};

// Each row pairs an item with the calls it must make, in order; items that run two commands list
// both, e.g. Save and Close saves before it closes.
TEST_F(MenuCommandsTest, EveryItemRunsItsCommand) {
    frmQuillbox& w = *window;
    struct Expected {
        QAction* item;
        QStringList calls;
    };
    std::vector<Expected> table = {
        {w.mnuFileNew, {"CloseStory"}},
        {w.mnuFileOpen, {"OpenStoryFile"}},
        {w.mnuFileMyStories, {"ShowMyStoriesWindow"}},
        {w.mnuFileClose, {"CloseStory"}},
        {w.mnuFileSave, {"SaveStoryFile"}},
        {w.mnuFileSaveAs, {"SaveStoryFileAs"}},
        {w.mnuFileSaveClose, {"SaveStoryFile", "CloseStory"}},
        {w.mnuExportRTF, {"mnuExportRTF_Click"}},
        {w.mnuExportPDF, {"mnuExportPDF_Click"}},
        {w.mnuFilePrint, {"PrintStory"}},
        {w.mnuFileExit, {"mnuFileExit_Click"}},
        {w.mnuEditionUndo, {"EditUndo"}},
        {w.mnuEditionRedo, {"EditRedo"}},
        {w.mnuCut, {"EditCut"}},
        {w.mnuCopy, {"EditCopy"}},
        {w.mnuPaste, {"EditPaste"}},
        {w.mnuEditionMultipleClipboard, {"mnuEditionMultipleClipboard_Click"}},
        {w.mnuDisplayMetadata, {"SelectDisplayTab(3)"}},
        {w.mnuDisplayStory, {"SelectDisplayTab(2)"}},
        {w.mnuDisplayTextZoom, {"SelectDisplayTab(1)"}},
        {w.mnuDisplayImages, {"SelectDisplayTab(0)"}},
        {w.mnuDisplayTeleprompter, {"mnuDisplayTeleprompter_Click"}},
        {w.mnuDisplayParagraphs, {"mnuDisplayParagraphs_Click"}},
        {w.mnuDisplayLogs, {"ShowListLogsWindow"}},
        {w.mnuDisplayLockMetadata, {"mnuDisplayLockMetadata_Click"}},
        {w.mnuDisplayMetadataPreferred, {"ShowPreferredPublications"}},
        {w.mnuDisplayMetadataFull, {"ShowAllPublications"}},
        {w.mnuInsertDate, {"InsertCurrentDate"}},
        {w.mnuInsertTime, {"InsertCurrentTime"}},
        {w.mnuInsertCharacters, {"ShowInsertCharactersWindow"}},
        {w.mnuInsertNonBreakingSpace, {"InsertNonBreakingSpaceMarker"}},
        {w.mnuFormatBold, {"ToggleBold"}},
        {w.mnuFormatItalic, {"ToggleItalic"}},
        {w.mnuFormatUnderline, {"ToggleUnderline"}},
        {w.mnuFormatSuperscript, {"ToggleSuperscript"}},
        {w.mnuFormatToUpperCase, {"mnuFormatToUpperCase_Click"}},
        {w.mnuFormatToLowerCase, {"mnuFormatToLowerCase_Click"}},
        {w.mnuFormatQA, {"ApplyQuestionsAnswersLayout"}},
        {w.mnuAutoTypography, {"mnuAutoTypography_Click"}},
        {w.mnuSearchText, {"ShowSearchDialog(0)"}},
        {w.mnuReplaceText, {"ShowSearchDialog(1)"}},
        {w.mnuSearchNextOccurrence, {"mnuSearchNextOccurrence_Click"}},
        {w.mnuSearchPublications, {"ShowSearchPublicationsWindow"}},
        {w.mnuSearchTaxonomy, {"mnuSearchTaxonomy_Click"}},
        {w.mnuSearchStories, {"ShowSearchStoriesWindow"}},
        {w.mnuToolsSpellChecker, {"RunSpellChecker"}},
        {w.mnuToolsSynonyms, {"mnuToolsSynonyms_Click"}},
        {w.mnuToolsWordStatistics, {"mnuToolsWordStatistics_Click"}},
        {w.mnuToolsFTP, {"ShowFTPWindow"}},
        {w.mnuToolsSMTP, {"ShowSMTPWindow"}},
        {w.mnuToolsSendWorkflow, {"ShowWorkflowWindow"}},
        {w.mnuToolsReceiveWorkflow, {"ShowReceiveWindow"}},
        {w.mnuToolsInterceptWorkflow, {"ShowInterceptWindow"}},
        {w.mnuToolsCheckLogs, {"ShowCheckLogsWindow"}},
        {w.mnuToolsTracking, {"ShowTrackingWindow"}},
        {w.mnuConfiguration, {"ShowSelectConfigurationWindow"}},
        {w.mnuToolsPreferences, {"ShowPreferencesWindow"}},
        {w.mnuHelpHelp, {"ShowHelpWindow"}},
        {w.mnuTipOfTheDay, {"ShowTipOfTheDayWindow"}},
        {w.mnuAbout, {"ShowAboutWindow"}},
        {w.mnuPopupCut, {"EditCut"}},
        {w.mnuPopupCopy, {"EditCopy"}},
        {w.mnuPopupCopyToMultipleClipboard, {"CopyToMultipleClipboard(0)", "LoadMultipleClipboard"}},
        {w.mnuPopupPaste, {"EditPaste"}},
        {w.mnuPopupSynonyms, {"mnuPopupSynonyms_Click"}},
        {w.mnuPopupAddNote, {"mnuPopupAddNote_Click"}},
        {w.mnuPopupNoteAdd, {"ShowNoteWindow"}},  // while the menu serves the multiple clipboard
        {w.mnuPopupNoteRemove, {"RemoveMultipleClipboardEntry"}},
        {w.mnuPopupNoteModify, {"ModifyNote"}},
        {w.mnuPopupNoteSorted, {"mnuPopupNoteSorted_Click"}},
        {w.mnuPopupImageAdd, {"AddImage"}},
        {w.mnuPopupImageRemove, {"RemoveImage"}},
        {w.mnuPopupImageModify, {"ModifyImage"}},
        {w.mnuPopupImageIPTC, {"cmdIPTCImage_Click"}},
        {w.mnuPopupImageOpen, {"mnuPopupImageOpen_Click"}},
        {w.mnuPopupOtherFileAdd, {"AddOtherFile"}},
        {w.mnuPopupOtherFileRemove, {"RemoveOtherFile"}},
        {w.mnuPopupOtherFileModify, {"ModifyOtherFile"}},
        {w.mnuPopupKeywordAdd, {"AddKeyword"}},
        {w.mnuPopupKeywordRemove, {"RemoveKeyword"}},
        {w.mnuPopupKeywordModify, {}},  // edits the tree in place (its own test)
        {w.mnuResizeTrees, {"ResizeMainWindow"}},
    };
    // The item arrays are added by loop: five export styles, applications and news services;
    // recent files 1 to 4; and three inter-titles and Internet links. Each item passes its own
    // index as the argument.
    for (int i = 0; i < 5; ++i) {
        table.push_back({w.mnuExportXSL[i], {Call("mnuExportXSL_Click", i)}});
        table.push_back({w.mnuToolsApplication[i], {Call("mnuToolsApplication_Click", i)}});
        table.push_back({w.mnuNewsService[i], {Call("mnuNewsService_Click", i)}});
    }
    for (int i = 1; i <= 4; ++i)
        table.push_back({w.mnuFileMRU[i], {Call("mnuFileMRU_Click", i)}});
    for (int i = 0; i < 3; ++i) {
        table.push_back({w.mnuFormatInter[i], {Call("ToggleInterTitle", i)}});
        table.push_back({w.mnuPopupInternet[i], {Call("mnuPopupInternet_Click", i)}});
    }

    QSet<QAction*> covered;
    for (const Expected& row : table) {
        // ASSERT stops at a missing item before it is triggered.
        ASSERT_NE(row.item, nullptr);
        EXPECT_EQ(Choose(row.item), row.calls) << Describe(row.item).toStdString();
        covered.insert(row.item);
    }
    // Recent files are numbered from 1, and slot 0 holds no item.
    EXPECT_EQ(w.mnuFileMRU[0], nullptr);
    // Any choosable item missing from the table fails here, so every new menu item needs a row.
    for (QAction* item : ChoosableItems(w))
        EXPECT_TRUE(covered.contains(item)) << "untested item " << Describe(item).toStdString();
}

TEST_F(MenuCommandsTest, NotePopupServesTheNotesTreeWhileEditingNotes) {
    // While a note is being edited, the note popup works on the notes tree. Adding empties
    // gNoteText and calls AddNoteNode, and removing calls RemoveNote instead of
    // RemoveMultipleClipboardEntry.
    gEditingNote = true;
    gNoteText = QStringLiteral("left over");
    EXPECT_EQ(Choose(window->mnuPopupNoteAdd), QStringList{"AddNoteNode"});
    EXPECT_EQ(gNoteText, QString());
    EXPECT_EQ(Choose(window->mnuPopupNoteRemove), QStringList{"RemoveNote"});
}

TEST_F(MenuCommandsTest, VariablesAreSetBeforeTheirWindowOrLayoutRuns) {
    int pageSeen = 0;
    bool barsSeen = false;
    // This probe replaces the fixture's and reads the globals at the moment each command is
    // called, so it sees what the item set just before the call.
    SetCommandProbe([&](const QString& call, int) {
        if (call == QLatin1String("ShowPreferencesWindow"))
            pageSeen = gPreferencesPage;
        if (call == QLatin1String("ResizeMainWindow"))
            barsSeen = gAutoSizeBarH && gAutoSizeBar2H;
    });
    // These values must be overwritten by the items: the preferences item has to open page 1 and
    // the resize item has to set both bar flags.
    gPreferencesPage = 6;
    gAutoSizeBarH = false;
    gAutoSizeBar2H = false;
    window->mnuToolsPreferences->trigger();
    window->mnuResizeTrees->trigger();
    EXPECT_EQ(pageSeen, 1);
    EXPECT_TRUE(barsSeen);
}

TEST_F(MenuCommandsTest, AClickLeavesTheCheckMarkToTheHandler) {
    // With the probe in place no handler runs. Preferred, ticked at the start, stays ticked and
    // Lock stays unticked, so the trigger itself changes no tick.
    EXPECT_EQ(Choose(window->mnuDisplayMetadataPreferred), QStringList{"ShowPreferredPublications"});
    EXPECT_TRUE(window->mnuDisplayMetadataPreferred->isChecked());
    EXPECT_EQ(Choose(window->mnuDisplayLockMetadata), QStringList{"mnuDisplayLockMetadata_Click"});
    EXPECT_FALSE(window->mnuDisplayLockMetadata->isChecked());
}

TEST_F(MenuCommandsTest, KeywordModifyEditsTheSelectedNodeInPlace) {
    QTreeWidget* tree = window->treeKeywords;
    ASSERT_NE(tree, nullptr);
    window->show();
    // The node is created with the tree as its parent, so the tree owns it.
    auto* node = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Elections")});
    tree->setCurrentItem(node);

    window->mnuPopupKeywordModify->trigger();

    // The command makes the node editable, adds the SelectedClicked trigger to the tree, and opens
    // an editor on the selected node.
    EXPECT_TRUE(node->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(tree->editTriggers() & QAbstractItemView::SelectedClicked);
    // Open editors are line edits on the viewport; there must be exactly one, holding the node's
    // text.
    const QList<QLineEdit*> editors = tree->viewport()->findChildren<QLineEdit*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors.first()->text(), QStringLiteral("Elections"));
}

TEST_F(MenuCommandsTest, KeywordModifyWithoutSelectionDoesNothing) {
    // With no current node the command returns without opening an editor.
    window->mnuPopupKeywordModify->trigger();
    EXPECT_TRUE(window->treeKeywords->viewport()->findChildren<QLineEdit*>().isEmpty());
}

TEST_F(MenuCommandsTest, ShortcutsAreThoseOfTheMenus) {
    frmQuillbox& w = *window;
    const std::vector<std::pair<QAction*, QKeyCombination>> table = {
        {w.mnuFileNew, Qt::CTRL | Qt::Key_N},
        {w.mnuFileOpen, Qt::CTRL | Qt::Key_O},
        {w.mnuFileMyStories, Qt::CTRL | Qt::Key_F11},
        {w.mnuFileSave, Qt::CTRL | Qt::Key_S},
        {w.mnuFileSaveClose, Qt::CTRL | Qt::Key_W},
        {w.mnuFilePrint, Qt::CTRL | Qt::Key_P},
        {w.mnuFileExit, Qt::CTRL | Qt::Key_Q},
        {w.mnuFileMRU[1], Qt::CTRL | Qt::SHIFT | Qt::Key_F1},
        {w.mnuFileMRU[2], Qt::CTRL | Qt::SHIFT | Qt::Key_F2},
        {w.mnuFileMRU[3], Qt::CTRL | Qt::SHIFT | Qt::Key_F3},
        {w.mnuFileMRU[4], Qt::CTRL | Qt::SHIFT | Qt::Key_F4},
        {w.mnuEditionUndo, Qt::CTRL | Qt::Key_Z},
        {w.mnuEditionRedo, Qt::CTRL | Qt::Key_Y},
        {w.mnuCut, Qt::CTRL | Qt::Key_X},
        {w.mnuCopy, Qt::CTRL | Qt::Key_C},
        {w.mnuPaste, Qt::CTRL | Qt::Key_V},
        {w.mnuEditionMultipleClipboard, Qt::CTRL | Qt::Key_G},
        {w.mnuDisplayMetadata, QKeyCombination(Qt::Key_F2)},
        {w.mnuDisplayStory, QKeyCombination(Qt::Key_F3)},
        {w.mnuDisplayTextZoom, QKeyCombination(Qt::Key_F4)},
        {w.mnuDisplayImages, QKeyCombination(Qt::Key_F5)},
        {w.mnuDisplayTeleprompter, QKeyCombination(Qt::Key_F6)},
        {w.mnuDisplayLockMetadata, QKeyCombination(Qt::Key_F11)},
        {w.mnuInsertDate, Qt::CTRL | Qt::Key_D},
        {w.mnuInsertTime, Qt::CTRL | Qt::Key_T},
        {w.mnuInsertCharacters, Qt::SHIFT | Qt::Key_F11},
        {w.mnuInsertNonBreakingSpace, Qt::SHIFT | Qt::Key_F12},
        {w.mnuFormatBold, Qt::CTRL | Qt::Key_B},
        {w.mnuFormatItalic, Qt::CTRL | Qt::Key_I},
        {w.mnuFormatUnderline, Qt::CTRL | Qt::Key_U},
        {w.mnuFormatInter[0], Qt::SHIFT | Qt::Key_F1},
        {w.mnuFormatInter[1], Qt::SHIFT | Qt::Key_F2},
        {w.mnuFormatInter[2], Qt::SHIFT | Qt::Key_F3},
        {w.mnuFormatToUpperCase, Qt::CTRL | Qt::Key_K},
        {w.mnuFormatToLowerCase, Qt::CTRL | Qt::Key_L},
        {w.mnuSearchText, Qt::CTRL | Qt::Key_F},
        {w.mnuReplaceText, Qt::CTRL | Qt::Key_H},
        {w.mnuSearchNextOccurrence, QKeyCombination(Qt::Key_F12)},
        {w.mnuSearchStories, Qt::CTRL | Qt::Key_F12},
        {w.mnuToolsSpellChecker, QKeyCombination(Qt::Key_F7)},
        {w.mnuToolsSynonyms, Qt::CTRL | Qt::Key_F7},
        {w.mnuToolsWordStatistics, QKeyCombination(Qt::Key_F8)},
        {w.mnuToolsCheckLogs, Qt::SHIFT | Qt::Key_F9},
        {w.mnuToolsTracking, QKeyCombination(Qt::Key_F9)},
        {w.mnuHelpHelp, QKeyCombination(Qt::Key_F1)},
    };
    // Collects the items that have a shortcut in the table; every other choosable item must have
    // none, so a stray key binding fails.
    QSet<QAction*> withShortcut;
    for (const auto& [item, key] : table) {
        EXPECT_EQ(item->shortcut(), QKeySequence(key)) << Describe(item).toStdString();
        withShortcut.insert(item);
    }
    for (QAction* item : ChoosableItems(w)) {
        if (!withShortcut.contains(item))
            EXPECT_TRUE(item->shortcut().isEmpty()) << Describe(item).toStdString();
    }
}

TEST_F(MenuCommandsTest, KeysPressedInTheWindowRunTheirItems) {
    ShowActive();
    // Recent file 3 is made visible so its Ctrl+Shift+F3 can fire. Recent file 1 stays hidden, and
    // its key runs nothing.
    window->mnuFileMRU[3]->setVisible(true);
    window->TextBox[6]->SetText(QStringLiteral("Text"));  // the search and tool items need a story

    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList calls;
    };
    // Several keys differ only by modifier: F12 alone, with Shift and with Ctrl runs three
    // different items, and so does F11.
    const KeyCase presses[] = {
        {Qt::Key_S, Qt::ControlModifier, {"SaveStoryFile"}},
        {Qt::Key_W, Qt::ControlModifier, {"SaveStoryFile", "CloseStory"}},
        {Qt::Key_F11, Qt::ControlModifier, {"ShowMyStoriesWindow"}},
        {Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier, {"mnuFileMRU_Click(3)"}},
        {Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, {}},  // a hidden recent file
        {Qt::Key_F2, Qt::NoModifier, {"SelectDisplayTab(3)"}},
        {Qt::Key_F11, Qt::NoModifier, {"mnuDisplayLockMetadata_Click"}},
        {Qt::Key_F2, Qt::ShiftModifier, {"ToggleInterTitle(1)"}},
        {Qt::Key_F11, Qt::ShiftModifier, {"ShowInsertCharactersWindow"}},
        {Qt::Key_F12, Qt::ShiftModifier, {"InsertNonBreakingSpaceMarker"}},
        {Qt::Key_F12, Qt::NoModifier, {"mnuSearchNextOccurrence_Click"}},
        {Qt::Key_F12, Qt::ControlModifier, {"ShowSearchStoriesWindow"}},
        {Qt::Key_F9, Qt::ShiftModifier, {"ShowCheckLogsWindow"}},
        {Qt::Key_F7, Qt::ControlModifier, {"mnuToolsSynonyms_Click"}},
        {Qt::Key_F1, Qt::NoModifier, {"ShowHelpWindow"}},
    };
    for (const KeyCase& press : presses) {
        // On failure the key is printed in its readable form, e.g. "Ctrl+Shift+F3".
        EXPECT_EQ(Press(press.key, press.modifiers), press.calls)
            << QKeySequence(QKeyCombination(press.modifiers, press.key)).toString().toStdString();
    }
}

// A story part binds several of these keys itself (undo, the clipboard, Ctrl+K deletes to the end
// of the line): the menu items come first.
TEST_F(MenuCommandsTest, KeysPressedInAStoryPartRunTheirItems) {
    ShowActive();
    RichTextBox* part = window->TextBox[6];
    part->SetText(QStringLiteral("Text"));
    // With two characters selected, cutting, pasting, undoing or deleting to the end of the line
    // in the part would change the text.
    part->SetSelLength(2);
    part->setFocus();
    const std::pair<Qt::Key, const char*> presses[] = {
        {Qt::Key_Z, "EditUndo"}, {Qt::Key_Y, "EditRedo"},  {Qt::Key_X, "EditCut"},
        {Qt::Key_C, "EditCopy"}, {Qt::Key_V, "EditPaste"}, {Qt::Key_G, "mnuEditionMultipleClipboard_Click"},
        {Qt::Key_K, "mnuFormatToUpperCase_Click"},          {Qt::Key_B, "ToggleBold"},
    };
    for (const auto& [key, call] : presses) {
        calls.clear();
        QTest::keyClick(part, key, Qt::ControlModifier);
        EXPECT_EQ(calls, QStringList{QString::fromLatin1(call)}) << call;
    }
    // The text is unchanged, so none of these keys reached the part's own bindings.
    EXPECT_EQ(part->Text(), QStringLiteral("Text"));
}

TEST_F(MenuCommandsTest, ADisabledOrHiddenMenuTakesTheKeysOfItsItems) {
    ShowActive();
    // Ctrl+D belongs to the Insert menu. Disabling the menu or hiding its menu action leaves the
    // key without effect, and enabling the menu again restores it.
    window->mnuInsert->setEnabled(false);
    EXPECT_EQ(Press(Qt::Key_D, Qt::ControlModifier), QStringList());
    window->mnuInsert->setEnabled(true);
    EXPECT_EQ(Press(Qt::Key_D, Qt::ControlModifier), QStringList{"InsertCurrentDate"});
    window->mnuInsert->menuAction()->setVisible(false);
    EXPECT_EQ(Press(Qt::Key_D, Qt::ControlModifier), QStringList());
}

TEST_F(MenuCommandsTest, MenuBarShowsTheNineMenusInOrder) {
    QStringList titles;
    // Collects the titles of the menu bar's actions in order; the popup menus must not appear
    // among them.
    for (const QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({"File", "Edit", "Display", "Insert", "Format", "Search", "Tools",
                                   "News Services", "Help"}));
}

TEST_F(MenuCommandsTest, MenusHoldTheirItemsInOrder) {
    // Joins the Describe names of all the menu's actions, separators and submenu actions included,
    // so the position of each separator is checked too.
    const auto names = [](const QMenu* menu) {
        QStringList result;
        for (const QAction* item : menu->actions())
            result << Describe(item);
        return result.join(QLatin1Char(' '));
    };
    const frmQuillbox& w = *window;
    EXPECT_EQ(names(w.mnuFile),
              "mnuFileNew mnuFileOpen mnuFileMyStories mnuFileClose mnuFileSave mnuFileSaveAs "
              "mnuFileSaveClose mnuExportSep1 mnuExport mnuFilePrint mnuFileSep2 mnuFileExit mnuSepMRU "
              "mnuFileMRU(1) mnuFileMRU(2) mnuFileMRU(3) mnuFileMRU(4)");
    EXPECT_EQ(names(w.mnuExport),
              "mnuExportRTF mnuExportPDF mnuExportSep2 mnuExportXSL(0) mnuExportXSL(1) mnuExportXSL(2) "
              "mnuExportXSL(3) mnuExportXSL(4)");
    EXPECT_EQ(names(w.mnuEdition),
              "mnuEditionUndo mnuEditionRedo mnuEditionSep1 mnuCut mnuCopy mnuPaste mnuEditionMultipleClipboard");
    EXPECT_EQ(names(w.mnuDisplay),
              "mnuDisplayMetadata mnuDisplayStory mnuDisplayTextZoom mnuDisplayImages mnuDisplayTeleprompter "
              "mnuDisplayParagraphs mnuDisplaySep1 mnuDisplayLogs mnuDisplayLockMetadata mnuDisplaySep2 "
              "mnuDisplayMetadataPreferred mnuDisplayMetadataFull");
    EXPECT_EQ(names(w.mnuInsert), "mnuInsertDate mnuInsertTime mnuInsertCharacters mnuInsertNonBreakingSpace");
    EXPECT_EQ(names(w.mnuFormat),
              "mnuFormatBold mnuFormatItalic mnuFormatUnderline mnuFormatSuperscript mnuFormatSep1 "
              "mnuFormatInter(0) mnuFormatInter(1) mnuFormatInter(2) mnuFormatSep2 mnuFormatToUpperCase "
              "mnuFormatToLowerCase mnuFormatSep3 mnuFormatQA mnuAutoTypography");
    EXPECT_EQ(names(w.mnuSearch),
              "mnuSearchText mnuReplaceText mnuSearchNextOccurrence mnuSearchSep1 mnuSearchPublications "
              "mnuSearchTaxonomy mnuSearchStories");
    EXPECT_EQ(names(w.mnuTools),
              "mnuToolsSpellChecker mnuToolsSynonyms mnuToolsWordStatistics mnuToolsSep1 mnuToolsFTP "
              "mnuToolsSMTP mnuToolsSendWorkflow mnuToolsReceiveWorkflow mnuToolsInterceptWorkflow "
              "mnuToolsSep2 mnuToolsCheckLogs mnuToolsTracking mnuToolsApplicationsSep mnuToolsApplications "
              "mnuToolsPreferencesSep mnuConfiguration mnuToolsPreferences");
    EXPECT_EQ(names(w.mnuHelp), "mnuHelpHelp mnuTipOfTheDay mnuHelpSep2 mnuAbout");
    EXPECT_EQ(names(w.mnuPopup),
              "mnuPopupCut mnuPopupCopy mnuPopupCopyToMultipleClipboard mnuPopupPaste mnuPopupSepAddNote "
              "mnuPopupSynonyms mnuPopupAddNote mnuPopupSepInternet mnuPopupInternet(0) mnuPopupInternet(1) "
              "mnuPopupInternet(2)");
    EXPECT_EQ(names(w.mnuPopupImage),
              "mnuPopupImageAdd mnuPopupImageRemove mnuPopupImageModify mnuPopupImageSep1 mnuPopupImageIPTC "
              "mnuPopupImageOpen");
    EXPECT_EQ(names(w.mnuPopupResizeTrees), "mnuResizeTrees");
    // The context menus exist as menus of the window but have no entry on the menu bar.
    for (const QMenu* popup : {w.mnuPopup, w.mnuPopupNote, w.mnuPopupImage, w.mnuPopupOtherFile,
                               w.mnuPopupKeyword, w.mnuPopupResizeTrees})
        EXPECT_FALSE(w.menuBar()->actions().contains(popup->menuAction())) << popup->objectName().toStdString();
}

TEST_F(MenuCommandsTest, CaptionsAreTheBuiltInOnes) {
    const frmQuillbox& w = *window;
    const std::vector<std::pair<const QAction*, QString>> table = {
        {w.mnuFileMyStories, "My stories..."},
        {w.mnuExport->menuAction(), "Exports"},
        {w.mnuDisplayImages, "Photos"},
        {w.mnuFormatItalic, "Italics"},
        {w.mnuFormatInter[2], "Inter"},
        {w.mnuToolsApplications->menuAction(), "Applications"},
        {w.mnuToolsApplication[0], "Application 1"},
        {w.mnuToolsApplication[4], "Application 5"},
        {w.mnuNewsService[0], "News Service 1"},
        {w.mnuNewsService[4], "News Service 5"},
        {w.mnuPopupInternet[1], "Internet 2"},
        {w.mnuPopupAddNote, "Add bookmarked annotation"},
        {w.mnuPopupNoteAdd, "mnuPopupNoteAdd"},  // captioned by the configuration
        {w.mnuResizeTrees, "Resize trees"},
        {w.mnuFileMRU[1], ""},
    };
    // The captions are compared as built, before any configuration renames the items.
    for (const auto& [item, caption] : table)
        EXPECT_EQ(item->text(), caption) << Describe(item).toStdString();

    // The doubled ampersand is a literal one, not a keyboard accelerator.
    EXPECT_EQ(w.mnuFileSaveClose->text(), QStringLiteral("Save && Close"));
    EXPECT_EQ(w.mnuFileSaveClose->iconText(), QStringLiteral("Save & Close"));
}

TEST_F(MenuCommandsTest, OnlyTheSlotsAwaitingContentAreHiddenAndOnlyPreferredIsTicked) {
    const frmQuillbox& w = *window;
    // Hidden at the start are the second export separator, the recent-files separator, all five
    // export styles and the array slots from index 1 up. Application 0 and news service 0 stay
    // visible.
    QSet<const QAction*> expectedHidden = {w.mnuExportSep2, w.mnuSepMRU};
    for (int i = 0; i < 5; ++i)
        expectedHidden.insert(w.mnuExportXSL[i]);
    for (int i = 1; i <= 4; ++i) {
        expectedHidden.insert(w.mnuFileMRU[i]);
        expectedHidden.insert(w.mnuToolsApplication[i]);
        expectedHidden.insert(w.mnuNewsService[i]);
    }
    // Every menu, popups included, is checked both ways: each hidden item must be expected and
    // each expected item hidden. Only Preferred may be ticked.
    for (const QMenu* menu : w.findChildren<QMenu*>()) {
        for (const QAction* item : menu->actions()) {
            EXPECT_EQ(!item->isVisible(), expectedHidden.contains(item)) << Describe(item).toStdString();
            EXPECT_EQ(item->isChecked(), item == w.mnuDisplayMetadataPreferred) << Describe(item).toStdString();
        }
    }
}

TEST_F(MenuCommandsTest, ItemArraysAreFoundByNameInIndexOrder) {
    // MenuItemsNamed gathers items by object name in index order, and MenuItemIndex gives each one
    // its position. A lone item comes back as a one-item list with index -1, and an unknown name
    // as an empty list.
    const QList<QAction*> inter = MenuItemsNamed(*window, QStringLiteral("mnuFormatInter"));
    ASSERT_EQ(inter.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(inter[i], window->mnuFormatInter[i]);
        EXPECT_EQ(MenuItemIndex(inter[i]), i);
    }
    EXPECT_EQ(MenuItemsNamed(*window, QStringLiteral("mnuFileSave")), QList<QAction*>{window->mnuFileSave});
    EXPECT_EQ(MenuItemIndex(window->mnuFileSave), -1);
    EXPECT_TRUE(MenuItemsNamed(*window, QStringLiteral("mnuNothing")).isEmpty());
}

}  // namespace
}  // namespace qb
