/*
 * Tests the main window's display tab strip. Choosing a tab, by program or by a click, runs one
 * change handler, which sets toolbar buttons and tab icons and, for the informations tab only,
 * puts the main text's font back to its preferences. The window is built but stays hidden unless a
 * test needs real clicks, and preferences and program state are reset around each test. A double
 * click on the strip opens the preferences at a page that depends on the current tab.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

namespace qb {
namespace {

class DisplayTabs : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        window_ = std::make_unique<frmQuillbox>();
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
    }
    void TearDown() override {
        window_.reset();
        ResetPreferences();
        ResetProgramState();
    }

    QTabBar& Tabs() { return *window_->SSTabDisplay; }
    // Reads the checked state of the toolbar button with this key, the state the tab handler sets.
    bool Pressed(const char* key) { return window_->ToolbarTools->Button(QString::fromLatin1(key))->isChecked(); }

    // Main text in a font of its own, with its part font set elsewhere in the preferences.
    RichTextBox& MainTextInOtherFont() {
        // Leaves part 6 formatted in Courier 30 inside the box while its preference says Georgia
        // 14, so a test can tell which font a tab switch applied.
        RichTextBox& mainText = *window_->TextBox[6];
        mainText.SetText(QStringLiteral("Once upon a time"));
        mainText.SetSelStart(0);
        mainText.SetSelLength(mainText.TextLength());
        mainText.SetSelFontName(QStringLiteral("Courier"));
        mainText.SetSelFontSize(30);
        gFontName[6] = QStringLiteral("Georgia");
        gFontSize[6] = 14;
        return mainText;
    }

    static void ExpectFontOfWholeText(RichTextBox& box, const QString& name, double size) {
        // Selects the whole text first, so that the selection's font is the font of all of it.
        box.SetSelStart(0);
        box.SetSelLength(box.TextLength());
        EXPECT_EQ(box.SelFontName(), name);
        EXPECT_EQ(box.SelFontSize(), size);
    }

    std::unique_ptr<frmQuillbox> window_;
};

TEST_F(DisplayTabs, FourTabsWithTheMetadataTabCurrentAtFirst) {
    EXPECT_EQ(Tabs().count(), 4);
    EXPECT_EQ(Tabs().currentIndex(), kTabInformations);
}

TEST_F(DisplayTabs, ATabChosenByTheProgramRunsTheChangeHandler) {
    RichTextBox& mainText = MainTextInOtherFont();
    // Leaving the informations tab for the story tab must leave the box's font as it was.
    SelectDisplayTab(kTabStory);
    ExpectFontOfWholeText(mainText, QStringLiteral("Courier"), 30);  // only the metadata tab restores it

    SelectDisplayTab(kTabInformations);
    // Back on the informations tab, the preference font replaces the direct formatting, while the
    // text stays and the box is enabled.
    ExpectFontOfWholeText(mainText, QStringLiteral("Georgia"), 14);
    EXPECT_EQ(mainText.Text(), QStringLiteral("Once upon a time"));
    EXPECT_TRUE(mainText.Enabled());
}

TEST_F(DisplayTabs, AClickOnATabRunsTheSameHandler) {
    RichTextBox& mainText = MainTextInOtherFont();
    SelectDisplayTab(kTabStory);
    // A mouse click reaches the tab bar only once the window is shown and exposed at a size that
    // lays out the tabs.
    window_->resize(1024, 700);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QTest::mouseClick(&Tabs(), Qt::LeftButton, Qt::NoModifier, Tabs().tabRect(kTabInformations).center());
    EXPECT_EQ(Tabs().currentIndex(), kTabInformations);
    ExpectFontOfWholeText(mainText, QStringLiteral("Georgia"), 14);
}

TEST_F(DisplayTabs, TheStoryTabReleasesZoomAndPressesStory) {
    window_->ToolbarTools->Button(QStringLiteral("Zoom"))->setChecked(true);
    SelectDisplayTab(kTabStory);
    EXPECT_FALSE(Pressed("Zoom"));
    EXPECT_TRUE(Pressed("Story"));
}

TEST_F(DisplayTabs, TheZoomTabPressesZoomAndShowsItsPictureAlone) {
    QPixmap stalePicture(8, 8);
    stalePicture.fill(Qt::red);
    // A red icon on the story tab plays a picture left from an earlier choice, which choosing Zoom
    // must clear.
    Tabs().setTabIcon(kTabStory, QIcon(stalePicture));
    window_->ToolbarTools->Button(QStringLiteral("Story"))->setChecked(true);
    SelectDisplayTab(kTabZoom);  // the metadata frame is still shown: the tab is chosen once more
    EXPECT_EQ(Tabs().currentIndex(), kTabZoom);
    EXPECT_TRUE(Pressed("Zoom"));
    EXPECT_FALSE(Pressed("Story"));
    EXPECT_FALSE(Tabs().tabIcon(kTabZoom).isNull());
    for (int tab : {kTabImages, kTabStory, kTabInformations})
        EXPECT_TRUE(Tabs().tabIcon(tab).isNull()) << tab;
}

TEST_F(DisplayTabs, ADoubleClickOpensThePreferencesAtThePageOfTheCurrentTab) {
    struct Case {
        int tab;
        int page;
    };
    // Expected preference pages for each tab: images 18, zoom and story 11, informations 6.
    for (const Case& c : {Case{kTabImages, 18}, Case{kTabZoom, 11}, Case{kTabStory, 11}, Case{kTabInformations, 6}}) {
        SCOPED_TRACE(c.tab);
        SelectDisplayTab(c.tab);
        int opened = 0;
        int pageWhenOpened = 0;
        // While in scope, the recorder takes the place of opening the preferences: it counts calls
        // and captures gPreferencesPage at the moment of opening, so the test sees the page chosen
        // for the current tab.
        const ScopedPreferencesOpener recorder([&] {
            ++opened;
            pageWhenOpened = gPreferencesPage;
        });
        SSTabDisplay_DblClick();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(pageWhenOpened, c.page);
    }
}

}  // namespace
}  // namespace qb
