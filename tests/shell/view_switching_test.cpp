/*
 * Tests ShowView, which selects a display tab and sets which frames, trees, size bars and edition
 * commands are shown or enabled for a named view. ViewTest resets program state, preferences and
 * interface texts, turns taxonomy and keywords on, builds a window and gives it story text;
 * TearDown destroys the window before turning those flags off. A parameterized table checks every
 * tracked control for the Informations, Story and Images views on an editable and a read-only
 * story, calling ShowView twice. Smaller tests cover Zoom, trees left as they were, the image
 * count controls, image slots, names that match no view and the summary button.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

#include <memory>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_sections.h"
#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "attachments/attachment_controls.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/view_switching.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

class ViewTest : public ::testing::Test {
protected:
    // Taxonomy and keywords are switched on so the Informations view has both trees to show.
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetInterfaceTexts();
        gTaxonomyVisible = true;
        gKeywordsVisible = true;
        window = std::make_unique<frmQuillbox>();
        window->TextBox[6]->SetText(QStringLiteral("Text"));  // the tool commands need a story
    }
    // The window is destroyed first, then the flags set in SetUp go back off and program state is
    // reset for the next test.
    void TearDown() override {
        window.reset();
        gTaxonomyVisible = false;
        gKeywordsVisible = false;
        ResetProgramState();
    }

    // A read-only story locks every part; the loader leaves the edition commands disabled.
    void MakeReadOnly() {
        for (RichTextBox* part : window->TextBox)
            part->SetLocked(true);
        SetEditionEnabled(false);
    }
    // Covers the edition toolbar and five menu items, including the replace command that
    // EditionEnabled does not read.
    void SetEditionEnabled(bool enabled) {
        window->ToolbarEdition->setEnabled(enabled);
        for (QAction* item : {window->mnuEdition->menuAction(), window->mnuInsert->menuAction(),
                              window->mnuFormat->menuAction(), window->mnuToolsSpellChecker, window->mnuReplaceText})
            item->setEnabled(enabled);
    }
    // Reads the toolbar and four menu items; mnuReplaceText is checked on its own in the view
    // test.
    bool EditionEnabled() const {
        return window->ToolbarEdition->isEnabled() && window->mnuEdition->menuAction()->isEnabled() &&
               window->mnuInsert->menuAction()->isEnabled() && window->mnuFormat->menuAction()->isEnabled() &&
               window->mnuToolsSpellChecker->isEnabled();
    }
    // Joins the checked keys among the four view buttons with commas, so comparing it with one
    // view name proves that button alone is pressed.
    QString PressedViewButtons() const {
        QStringList pressed;
        for (const char* key : {"Informations", "Story", "Zoom", "Images"}) {
            if (window->ToolbarTools->Button(QLatin1String(key))->isChecked())
                pressed << QLatin1String(key);
        }
        return pressed.join(QLatin1Char(','));
    }
    // Uses isHidden because the window is never shown: isVisible would be false for every child,
    // while isHidden reflects only what ShowView set.
    bool Shown(const QWidget* control) const { return !control->isHidden(); }

    std::unique_ptr<frmQuillbox> window;
};

// The visibility each view leaves, for an editable and a read-only story.
struct ViewCase {
    const char* view;
    bool editable;
    int tab;
    // The taxonomy and keywords flags also stand for their size bars SizeBarH and SizeBar2H.
    bool metadata, story, images, publications, taxonomy, keywords, sizeBarV, sizeBarVText, sizeBarVImage,
        tooltip, imageMetadata;
    // Informations and Story leave the edition commands enabled only on an editable story; Images
    // leaves them disabled either way.
    bool editionAfter;
};

class ViewVisibility : public ViewTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewVisibility, TheViewShowsItsControlsAndSetsTheEditionCommands) {
    const ViewCase& c = GetParam();
    // The lock is applied before the view so the view sees a read-only story.
    if (!c.editable)
        MakeReadOnly();
    ShowView(QLatin1String(c.view));

    EXPECT_EQ(window->SSTabDisplay->currentIndex(), c.tab);
    EXPECT_EQ(PressedViewButtons(), QLatin1String(c.view));
    EXPECT_EQ(Shown(window->FrameMetadata), c.metadata);
    EXPECT_EQ(Shown(window->FrameStory), c.story);
    EXPECT_EQ(Shown(window->FrameImages), c.images);
    EXPECT_EQ(Shown(window->treePublications), c.publications);
    EXPECT_EQ(Shown(window->treeTaxonomy), c.taxonomy);
    EXPECT_EQ(Shown(window->SizeBarH), c.taxonomy);
    EXPECT_EQ(Shown(window->treeKeywords), c.keywords);
    EXPECT_EQ(Shown(window->SizeBar2H), c.keywords);
    EXPECT_EQ(Shown(window->SizeBarV), c.sizeBarV);
    EXPECT_EQ(Shown(window->SizeBarVText), c.sizeBarVText);
    EXPECT_EQ(Shown(window->SizeBarVImage), c.sizeBarVImage);
    EXPECT_EQ(Shown(window->cmdMetadataTooltip), c.tooltip);
    EXPECT_EQ(Shown(window->ImageMetadata), c.imageMetadata);
    EXPECT_EQ(EditionEnabled(), c.editionAfter);
    EXPECT_EQ(window->mnuReplaceText->isEnabled(), c.editionAfter);
    // The tab of the view alone carries a picture.
    for (int tab = 0; tab < window->SSTabDisplay->count(); ++tab)
        EXPECT_EQ(window->SSTabDisplay->tabIcon(tab).isNull(), tab != c.tab) << tab;

    // A second call leaves what the first left.
    ShowView(QLatin1String(c.view));
    EXPECT_EQ(Shown(window->FrameMetadata), c.metadata);
    EXPECT_EQ(EditionEnabled(), c.editionAfter);
}

// view, editable, tab | metadata story images publications taxonomy keywords SizeBarV SizeBarVText
// SizeBarVImage tooltip ImageMetadata | edition enabled afterwards
INSTANTIATE_TEST_SUITE_P(
    Views, ViewVisibility,
    ::testing::Values(
        ViewCase{"Informations", true, 3, true, true, false, true, true, true, true, true, false, true, true, true},
        ViewCase{"Informations", false, 3, true, true, false, true, true, true, true, true, false, true, true, false},
        ViewCase{"Story", true, 2, false, true, false, false, false, false, false, true, false, true, false, true},
        ViewCase{"Story", false, 2, false, true, false, false, false, false, false, true, false, true, false, false},
        ViewCase{"Images", true, 0, false, false, true, false, false, false, false, false, true, false, false, false},
        ViewCase{"Images", false, 0, false, false, true, false, false, false, false, false, true, false, false, false}),
    [](const ::testing::TestParamInfo<ViewCase>& info) {
        // Gives each case a unique, readable name such as "InformationsEditable" or
        // "StoryReadOnly".
        return std::string(info.param.view) + (info.param.editable ? "Editable" : "ReadOnly");
    });

// Both passes run on the same window; the edition commands stay enabled on the editable pass and
// disabled after MakeReadOnly.
TEST_F(ViewTest, ZoomSelectsItsTabAndPressesItsButtonWhateverTheLock) {
    for (bool editable : {true, false}) {
        if (!editable)
            MakeReadOnly();
        ShowView(QStringLiteral("Zoom"));
        // Zoom has no table row; kTabZoom gives its tab.
        EXPECT_EQ(window->SSTabDisplay->currentIndex(), kTabZoom);
        EXPECT_EQ(PressedViewButtons(), QStringLiteral("Zoom"));
        EXPECT_EQ(EditionEnabled(), editable);
    }
}

// Story hides the trees first; with taxonomy then turned off, Informations leaves the taxonomy
// tree and its size bar hidden while keywords, still on, comes back.
TEST_F(ViewTest, TreesNotInUseKeepTheirVisibility) {
    ShowView(QStringLiteral("Story"));
    gTaxonomyVisible = false;
    ShowView(QStringLiteral("Informations"));
    EXPECT_TRUE(window->treeTaxonomy->isHidden());
    EXPECT_TRUE(window->SizeBarH->isHidden());
    EXPECT_FALSE(window->treeKeywords->isHidden());
}

// Zero images show neither the slider nor the count label, one image shows only the label and
// three show only the slider.
TEST_F(ViewTest, TheImageColumnFollowsTheNumberOfImages) {
    auto* root = new QTreeWidgetItem(window->treeImages, {QStringLiteral("Images")});
    struct Case {
        int images;
        bool slider;
        bool count;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{3, true, false}}) {
        // The children are rebuilt for each case and gImageCount is set to match the tree.
        qDeleteAll(root->takeChildren());
        for (int i = 0; i < c.images; ++i)
            new QTreeWidgetItem(root, {QStringLiteral("photo")});
        gImageCount = c.images;
        ShowView(QStringLiteral("Informations"));
        EXPECT_EQ(!window->SliderImagesMetadata->isHidden(), c.slider) << c.images;
        EXPECT_EQ(!window->lblNbImages->isHidden(), c.count) << c.images;
    }
}

// All five image slots are shown first so the view's hiding can be seen; only slot 0 keeps its
// picture and caption.
TEST_F(ViewTest, TheImagesViewShowsTheFirstSlotOnly) {
    LoadImageSlot(*window, 4);
    for (int slot = 0; slot < 5; ++slot)
        window->Image1[slot]->show();
    ShowView(QStringLiteral("Images"));
    EXPECT_FALSE(window->Image1[0]->isHidden());
    EXPECT_FALSE(window->txtImageCaption[0]->isHidden());
    for (int slot = 1; slot < 5; ++slot) {
        EXPECT_TRUE(window->Image1[slot]->isHidden()) << slot;
        EXPECT_TRUE(window->txtImageCredit[slot]->isHidden()) << slot;
    }
}

// Names are matched exactly, so a changed case, a toolbar key that is no view and an empty name
// all leave the Story tab and the hidden metadata frame as they were.
TEST_F(ViewTest, ANameInAnotherCaseOrUnknownChangesNothing) {
    ShowView(QStringLiteral("Story"));
    for (const char* name : {"informations", "IMAGES", "NewsService", ""}) {
        ShowView(QLatin1String(name));
        EXPECT_EQ(window->SSTabDisplay->currentIndex(), kTabStory) << name;
        EXPECT_TRUE(window->FrameMetadata->isHidden()) << name;
    }
}

TEST_F(ViewTest, TheStoryViewShowsTheSummaryButtonOnlyWithMetadata) {
    // Unlike the table's Story rows, metadata is off here, so the summary button stays hidden.
    gMetadataVisible = false;
    ShowView(QStringLiteral("Story"));
    EXPECT_TRUE(window->cmdMetadataTooltip->isHidden());
}

}  // namespace
}  // namespace qb
