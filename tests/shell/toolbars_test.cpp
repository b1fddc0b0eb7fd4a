/*
 * Tests the main window's three keyed toolbars, their image lists and the switch between the 16-
 * and 20-pixel icon sets. The fixture resets program state and preferences, builds a fresh window,
 * then installs a command probe and a toolbar probe so that commands append a formatted call
 * string to calls instead of running. Click, DoubleClick and Keys drive a toolbar and read that
 * list or the button keys back. Table-driven tests check key order, style, tooltip, the command
 * behind each button, drop-down menus and how SetToolbarImages rebinds pictures. Two tests without
 * the fixture exercise KeyedToolbar menu entries and ImageList numbering directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include <memory>

#include "core/globals.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "shell/menu_commands.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "shell/toolbar_commands.h"
#include "shell/toolbar_controls.h"

namespace qb {
namespace {

// Formats one recorded call: the bare name when the argument is empty, otherwise "name(argument)",
// so Call("ShowView", "Zoom") gives "ShowView(Zoom)".
QString Call(const QString& name, const QString& argument = QString()) {
    return argument.isEmpty() ? name : QStringLiteral("%1(%2)").arg(name, argument);
}

// A main window whose toolbar and menu commands report their calls instead of making them.
class ToolbarsTest : public ::testing::Test {
protected:
    // State and preferences are reset before the window is built so each test starts from
    // defaults, and the probes go in after it so nothing done while building is recorded.
    ToolbarsTest() {
        ResetProgramState();
        ResetPreferences();
        window = std::make_unique<frmQuillbox>();
        // A negative command argument means none and records the bare name, while zero is kept,
        // which is why the edition Search row expects "ShowSearchDialog(0)" and New expects plain
        // "CloseStory".
        SetCommandProbe([this](const QString& call, int argument) {
            calls << Call(call, argument < 0 ? QString() : QString::number(argument));
        });
        SetToolbarProbe([this](const QString& call, const QString& argument) { calls << Call(call, argument); });
    }
    // Both probes capture this, so they are replaced with empty functions before the fixture and
    // its calls list are destroyed.
    ~ToolbarsTest() override {
        SetCommandProbe({});
        SetToolbarProbe({});
    }

    // Clearing first makes the returned list hold only the calls this one trigger made.
    QStringList Click(QAction* button) {
        calls.clear();
        button->trigger();
        return calls;
    }

    // The double-click at local point (1, 1) is delivered synchronously with sendEvent, so by the
    // time it returns the handler has run and calls is complete.
    QStringList DoubleClick(KeyedToolbar* toolbar) {
        calls.clear();
        QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(1, 1), toolbar->mapToGlobal(QPointF(1, 1)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(toolbar, &press);
        return calls;
    }

    // Separators are included, so comparing these lists also checks where each separator sits.
    QStringList Keys(const KeyedToolbar* toolbar) {
        QStringList keys;
        for (const QAction* button : toolbar->Buttons())
            keys << KeyedToolbar::ButtonKey(button);
        return keys;
    }

    // Owned by the fixture; each test gets its own window built in the constructor.
    std::unique_ptr<frmQuillbox> window;
    // Calls recorded by the probes in the order they happened.
    QStringList calls;
};

// ---- Buttons --------------------------------------------------------------------------------------

TEST_F(ToolbarsTest, ButtonsInOrderWithStyleAndTooltip) {
    frmQuillbox& w = *window;
    // Expected keys in display order; keys starting with "Sep" are separators and still count as
    // buttons in Buttons().
    EXPECT_EQ(Keys(w.ToolbarFile),
              QStringList({"New", "Open", "MyStories", "Close", "Save", "SaveAs", "SepPrint", "Print", "SepSearch",
                           "Search", "SepPreferences", "Preferences"}));
    EXPECT_EQ(Keys(w.ToolbarTools),
              QStringList({"Informations", "Story", "Zoom", "Images", "Logs", "SepSend", "SendFTP", "SendWorkflow",
                           "ReceiveWorkflow", "InterceptWorkflow", "SendMail", "SepNews", "NewsService"}));
    EXPECT_EQ(Keys(w.ToolbarEdition),
              QStringList({"Cut", "Copy", "Paste", "SepSearch", "Search", "SepBold", "Bold", "Italic", "Underline",
                           "Superscript", "SepInter", "Inter", "QA", "SepSpellChecker", "SpellChecker", "SepUndo",
                           "Undo", "Redo"}));

    // One row per checked button: its expected style and tooltip, where an empty tooltip means the
    // button has none.
    struct Expected {
        KeyedToolbar* toolbar;
        const char* key;
        ButtonStyle style;
        const char* toolTip;
    };
    const std::vector<Expected> table = {
        {w.ToolbarFile, "MyStories", ButtonStyle::Default, ""},
        {w.ToolbarFile, "SaveAs", ButtonStyle::Default, "Save as"},
        {w.ToolbarFile, "SepPrint", ButtonStyle::Separator, ""},
        {w.ToolbarFile, "Search", ButtonStyle::Default, "Search stories"},
        {w.ToolbarFile, "Preferences", ButtonStyle::Default, ""},
        {w.ToolbarTools, "Informations", ButtonStyle::Check, "Informations"},
        {w.ToolbarTools, "Zoom", ButtonStyle::Check, ""},
        {w.ToolbarTools, "Logs", ButtonStyle::Default, "Logs"},
        {w.ToolbarTools, "ReceiveWorkflow", ButtonStyle::Default, "Receive Workfow"},
        {w.ToolbarTools, "NewsService", ButtonStyle::DropDown, ""},
        {w.ToolbarEdition, "Search", ButtonStyle::Default, "Search"},
        {w.ToolbarEdition, "Superscript", ButtonStyle::Check, "Superscript"},
        {w.ToolbarEdition, "Inter", ButtonStyle::Default, "Inter"},
        {w.ToolbarEdition, "QA", ButtonStyle::Check, ""},
        {w.ToolbarEdition, "SpellChecker", ButtonStyle::Default, "Spell Checker"},
    };
    // SCOPED_TRACE names the key in any failure; note that ASSERT_NE returns from the whole test,
    // so one missing button skips every later row.
    for (const Expected& row : table) {
        SCOPED_TRACE(row.key);
        QAction* button = row.toolbar->Button(QString::fromLatin1(row.key));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(KeyedToolbar::Style(button), row.style);
        // Only Check buttons are checkable; Default, DropDown and Separator buttons are not.
        EXPECT_EQ(button->isCheckable(), row.style == ButtonStyle::Check);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(row.toolTip));
    }
    // An unknown key yields nullptr instead of failing.
    EXPECT_EQ(w.ToolbarFile->Button(QStringLiteral("Unknown")), nullptr);
    // The toolbars sit inside the window's cool bar.
    EXPECT_EQ(w.ToolbarFile->parentWidget(), w.CoolBarQuillbox);
}

// Triggers every non-separator button and compares the calls it records; Tools buttons all go
// through ShowView with their own key as argument.
TEST_F(ToolbarsTest, EveryButtonRunsItsCommand) {
    frmQuillbox& w = *window;
    struct Expected {
        KeyedToolbar* toolbar;
        const char* key;
        QStringList calls;
    };
    const std::vector<Expected> table = {
        {w.ToolbarFile, "New", {"CloseStory"}},
        {w.ToolbarFile, "Open", {"OpenStoryFile"}},
        {w.ToolbarFile, "MyStories", {"ShowMyStoriesWindow"}},
        {w.ToolbarFile, "Close", {"CloseStory"}},
        {w.ToolbarFile, "Save", {"SaveStoryFile"}},
        {w.ToolbarFile, "SaveAs", {"SaveStoryFileAs"}},
        {w.ToolbarFile, "Print", {"PrintStory"}},
        {w.ToolbarFile, "Search", {"ShowSearchStoriesWindow"}},
        {w.ToolbarFile, "Preferences", {"ShowPreferencesWindow"}},
        {w.ToolbarTools, "Informations", {"ShowView(Informations)"}},
        {w.ToolbarTools, "Story", {"ShowView(Story)"}},
        {w.ToolbarTools, "Zoom", {"ShowView(Zoom)"}},
        {w.ToolbarTools, "Images", {"ShowView(Images)"}},
        {w.ToolbarTools, "Logs", {"ShowView(Logs)"}},
        {w.ToolbarTools, "SendFTP", {"ShowView(SendFTP)"}},
        {w.ToolbarTools, "SendWorkflow", {"ShowView(SendWorkflow)"}},
        {w.ToolbarTools, "ReceiveWorkflow", {"ShowView(ReceiveWorkflow)"}},
        {w.ToolbarTools, "InterceptWorkflow", {"ShowView(InterceptWorkflow)"}},
        {w.ToolbarTools, "SendMail", {"ShowView(SendMail)"}},
        {w.ToolbarTools, "NewsService", {}},  // no news service configured
        {w.ToolbarEdition, "Cut", {"EditCut"}},
        {w.ToolbarEdition, "Copy", {"EditCopy"}},
        {w.ToolbarEdition, "Paste", {"EditPaste"}},
        {w.ToolbarEdition, "Search", {"ShowSearchDialog(0)"}},
        {w.ToolbarEdition, "Bold", {"ToggleBold"}},
        {w.ToolbarEdition, "Italic", {"ToggleItalic"}},
        {w.ToolbarEdition, "Underline", {"ToggleUnderline"}},
        {w.ToolbarEdition, "Superscript", {"ToggleSuperscript"}},
        {w.ToolbarEdition, "Inter", {"ToggleInterTitle(0)"}},
        {w.ToolbarEdition, "QA", {"ApplyQuestionsAnswersLayout"}},
        {w.ToolbarEdition, "SpellChecker", {"RunSpellChecker"}},
        {w.ToolbarEdition, "Undo", {"EditUndo"}},
        {w.ToolbarEdition, "Redo", {"EditRedo"}},
    };
    // Counts non-separator buttons on the three toolbars (9 + 11 + 13 = 33) so that a button added
    // without a table row makes the size check below fail.
    int buttons = 0;
    for (KeyedToolbar* toolbar : {w.ToolbarFile, w.ToolbarTools, w.ToolbarEdition})
        for (const QAction* button : toolbar->Buttons())
            buttons += KeyedToolbar::Style(button) == ButtonStyle::Separator ? 0 : 1;
    EXPECT_EQ(buttons, static_cast<int>(table.size())) << "every button has a row";

    for (const Expected& row : table) {
        SCOPED_TRACE(row.key);
        QAction* button = row.toolbar->Button(QString::fromLatin1(row.key));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Click(button), row.calls);
    }
}

// Calls the click handlers directly by key: File and Edition ignore keys they do not handle, here
// a separator key and a lower-case one, while Tools passes any key unchanged, case included, to
// ShowView.
TEST_F(ToolbarsTest, UnknownKeysDoNothingOnFileAndEditionButReachShowView) {
    calls.clear();
    ToolbarFile_ButtonClick(QStringLiteral("SepPrint"));
    ToolbarEdition_ButtonClick(QStringLiteral("save"));
    // On failure the message lists whatever calls were recorded.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(' ')).toStdString();
    ToolbarTools_ButtonClick(QStringLiteral("informations"));
    EXPECT_EQ(calls, QStringList({"ShowView(informations)"}));
}

// A message is put in the message panel first so the clearing can be seen; after the Print button
// both its text and its picture are empty.
TEST_F(ToolbarsTest, FileButtonsClearTheMessagePanelFirst) {
    ShowStatusMessage(QStringLiteral("Read only story"), true);
    Click(window->ToolbarFile->Button(QStringLiteral("Print")));
    EXPECT_EQ(window->StatusBarQuillbox->PanelText(kPanelMessage), QString());
    EXPECT_TRUE(window->StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
}

// Page 4 is set first so each outcome is visible: a click on Preferences keeps it, and a
// double-click on any of the three toolbars sets page 1 before opening the window.
TEST_F(ToolbarsTest, PreferencesButtonKeepsThePageWhileDoubleClicksOpenTheFirst) {
    gPreferencesPage = 4;
    EXPECT_EQ(Click(window->ToolbarFile->Button(QStringLiteral("Preferences"))),
              QStringList({"ShowPreferencesWindow"}));
    EXPECT_EQ(gPreferencesPage, 4);

    for (KeyedToolbar* toolbar : {window->ToolbarFile, window->ToolbarTools, window->ToolbarEdition}) {
        SCOPED_TRACE(toolbar->objectName().toStdString());
        gPreferencesPage = 4;
        EXPECT_EQ(DoubleClick(toolbar), QStringList({"ShowPreferencesWindow"}));
        EXPECT_EQ(gPreferencesPage, 1);
    }
}

// The NewsService drop-down: entries added straight to its QMenu still report their zero-based
// position, and clicking the button itself reports position 0, the first entry.
TEST_F(ToolbarsTest, NewsServiceButtonOpensTheFirstServiceAndEntriesTheirOwn) {
    QMenu* services = window->ToolbarTools->ButtonMenu(QStringLiteral("NewsService"));
    ASSERT_NE(services, nullptr);
    for (const char* name : {"Agency", "Sports", "Region"})
        services->addAction(QString::fromLatin1(name));

    EXPECT_EQ(Click(window->ToolbarTools->Button(QStringLiteral("NewsService"))),
              QStringList({"mnuNewsService_Click(0)"}));
    for (int entry = 1; entry <= 3; ++entry) {
        calls.clear();
        services->actions().at(entry - 1)->trigger();
        EXPECT_EQ(calls, QStringList({Call(QStringLiteral("mnuNewsService_Click"), QString::number(entry - 1))}));
    }
    // A Default button has no menu.
    EXPECT_EQ(window->ToolbarFile->ButtonMenu(QStringLiteral("New")), nullptr);
}

// ---- Icon sets ------------------------------------------------------------------------------------

TEST_F(ToolbarsTest, ImageListsHoldTheKeyedPicturesOfEachSet) {
    // The image lists keep their own order, which need not match the buttons' order (Save comes
    // before Close here); pictures are numbered from 1.
    frmQuillbox& w = *window;
    const QStringList file = {"New", "Open", "MyStories", "Save", "SaveAs", "Close", "Print", "Search", "Preferences"};
    const QStringList tools = {"Informations", "Story", "Zoom", "Images", "Logs", "SendFTP", "SendWorkflow",
                               "ReceiveWorkflow", "InterceptWorkflow", "SendMail", "NewsService"};
    const QStringList edition = {"Cut", "Copy", "Paste", "Search", "Bold", "Italic", "Underline",
                                 "Superscript", "Inter", "QA", "SpellChecker", "Undo", "Redo"};
    // The 16-pixel file list alone carries these two extra pictures, giving 9 + 2 = 11 entries,
    // which the last check pins to kPictureWarning.
    const QStringList status = {"", ""};  // pictures 10 and 11 carry no key
    const QStringList trees = {"", "", "", "", ""};
    struct Expected {
        // A reference to the window's own list; the window outlives this table.
        const ImageList& list;
        int side;
        QStringList keys;
    };
    const std::vector<Expected> table = {
        {w.ImageList1_16x16, 16, file + status},  {w.ImageList1_20x20, 20, file},
        {w.ImageList2_16x16, 16, tools},          {w.ImageList2_20x20, 20, tools},
        {w.ImageList3_16x16, 16, edition},        {w.ImageList3_20x20, 20, edition},
        {w.ImageListImages_16x16, 16, trees},     {w.ImageListImages_20x20, 20, trees},
    };
    for (const Expected& row : table) {
        SCOPED_TRACE(row.side);
        EXPECT_EQ(row.list.ImageSize(), QSize(row.side, row.side));
        ASSERT_EQ(row.list.Count(), row.keys.size());
        for (int index = 1; index <= row.list.Count(); ++index) {
            EXPECT_EQ(row.list.Key(index), row.keys.at(index - 1));
            // deviceIndependentSize compares the logical size, so a pixmap with a higher device
            // pixel ratio still matches the side.
            EXPECT_EQ(row.list.Pixmap(index).deviceIndependentSize().toSize(), QSize(row.side, row.side))
                << "picture " << index;
        }
    }
    EXPECT_EQ(w.ImageList1_16x16.Count(), kPictureWarning);
}

// Switches classic (16-pixel) to the other set and back, checking each toolbar, each button's
// picture number and icon, and the image tree after every switch.
TEST_F(ToolbarsTest, SwitchingTheIconSetChangesEveryPictureAndLeavesSeparators) {
    frmQuillbox& w = *window;
    auto* root = new QTreeWidgetItem(QStringList(QStringLiteral("Photos [0]")));
    w.treeImages->insertTopLevelItem(0, root);
    // A button without a picture of its key keeps the picture it has.
    QAction* extra = w.ToolbarFile->AddButton(QStringLiteral("Extra"), ButtonStyle::Default);
    w.ToolbarFile->SetButtonImage(extra, 2);

    struct IconSet {
        bool classic;
        int side;
        const ImageList& file;
        const ImageList& tools;
        const ImageList& edition;
        const ImageList& trees;
    };
    const std::vector<IconSet> table = {
        {true, 16, w.ImageList1_16x16, w.ImageList2_16x16, w.ImageList3_16x16, w.ImageListImages_16x16},
        {false, 20, w.ImageList1_20x20, w.ImageList2_20x20, w.ImageList3_20x20, w.ImageListImages_20x20},
        {true, 16, w.ImageList1_16x16, w.ImageList2_16x16, w.ImageList3_16x16, w.ImageListImages_16x16},
    };
    for (const IconSet& set : table) {
        SCOPED_TRACE(set.side);
        // SetToolbarImages reads gClassicButtons to choose the set; true picks the 16-pixel lists.
        gClassicButtons = set.classic;
        SetToolbarImages();
        const std::vector<std::pair<KeyedToolbar*, const ImageList*>> bars = {
            {w.ToolbarFile, &set.file}, {w.ToolbarTools, &set.tools}, {w.ToolbarEdition, &set.edition}};
        for (const auto& [toolbar, list] : bars) {
            EXPECT_EQ(toolbar->iconSize(), QSize(set.side, set.side));
            // GetImageList is compared with the expected list's address, so it must be the very
            // list object, not an equal one.
            EXPECT_EQ(toolbar->GetImageList(), list);
            for (QAction* button : toolbar->Buttons()) {
                const QString key = KeyedToolbar::ButtonKey(button);
                SCOPED_TRACE(key.toStdString());
                // Separators get no picture in either set.
                if (KeyedToolbar::Style(button) == ButtonStyle::Separator) {
                    EXPECT_TRUE(button->icon().isNull());
                    continue;
                }
                // Every other button takes the number of its key in the new list; equal cacheKey
                // values show the icon is the list's own image.
                const int index = button == extra ? 2 : list->IndexOf(key);
                EXPECT_EQ(KeyedToolbar::ButtonImage(button), index);
                EXPECT_EQ(button->icon().cacheKey(), list->Image(index).cacheKey());
            }
        }
        // The image tree follows the set as well: its icon size changes and the existing root item
        // shows picture 1 of the tree list.
        EXPECT_EQ(w.treeImages->iconSize(), QSize(set.side, set.side));
        EXPECT_EQ(root->icon(0).cacheKey(), set.trees.Image(1).cacheKey());
        EXPECT_EQ(&TreeImageList(w), &set.trees);
    }
}

// AddButtonMenu places an entry at a 1-based position, appending when the position is past the
// end: k0 at 1 gives [k0], k2 at 5 gives [k0, k2], k1 at 2 gives [k0, k1, k2].
TEST(KeyedToolbar, ButtonMenuEntriesGoInPlaceAndEachKeyOnce) {
    KeyedToolbar toolbar;
    toolbar.AddButton(QStringLiteral("News"), ButtonStyle::DropDown);
    toolbar.AddButton(QStringLiteral("Save"), ButtonStyle::Default);
    ASSERT_NE(toolbar.AddButtonMenu(QStringLiteral("News"), 1, QStringLiteral("k0"), QStringLiteral("A")), nullptr);
    ASSERT_NE(toolbar.AddButtonMenu(QStringLiteral("News"), 5, QStringLiteral("k2"), QStringLiteral("C")), nullptr);
    ASSERT_NE(toolbar.AddButtonMenu(QStringLiteral("News"), 2, QStringLiteral("k1"), QStringLiteral("B")), nullptr);
    // A key already in the menu is refused with nullptr, whatever its text.
    EXPECT_EQ(toolbar.AddButtonMenu(QStringLiteral("News"), 1, QStringLiteral("k1"), QStringLiteral("again")), nullptr);
    // A Default button takes no menu entries.
    EXPECT_EQ(toolbar.AddButtonMenu(QStringLiteral("Save"), 1, QStringLiteral("k0"), QStringLiteral("A")), nullptr);

    QStringList entries;
    for (QAction* entry : toolbar.ButtonMenu(QStringLiteral("News"))->actions())
        entries << KeyedToolbar::ButtonMenuKey(entry) + u'=' + entry->text();
    EXPECT_EQ(entries, QStringList({"k0=A", "k1=B", "k2=C"}));
}

TEST(ImageList, PicturesAreNumberedFromOneAndFoundByKey) {
    // The list is built for 20-pixel pictures.
    ImageList list(20);
    QPixmap red(20, 20);
    red.fill(Qt::red);
    // Add returns the new picture's number; a repeated key is accepted and simply gets the next
    // number, 3.
    EXPECT_EQ(list.Add(QIcon(red), QStringLiteral("Save")), 1);
    EXPECT_EQ(list.Add(QIcon(red)), 2);
    EXPECT_EQ(list.Add(QIcon(red), QStringLiteral("Save")), 3);

    EXPECT_EQ(list.IndexOf(QStringLiteral("Save")), 1);  // the first with the key
    EXPECT_EQ(list.IndexOf(QStringLiteral("save")), 0);  // keys are compared exactly
    EXPECT_EQ(list.IndexOf(QString()), 0);               // a picture without key is found by number only
    // 0 and -1 lie below the first number and 4 is one past the three pictures; all give a null
    // image, a null pixmap and an empty key.
    for (const int outside : {0, 4, -1}) {
        EXPECT_TRUE(list.Image(outside).isNull());
        EXPECT_TRUE(list.Pixmap(outside).isNull());
        EXPECT_EQ(list.Key(outside), QString());
    }
    // Pixmap renders at the list's side, 20 by 20.
    EXPECT_EQ(list.Pixmap(2).size(), QSize(20, 20));
}

}  // namespace
}  // namespace qb
