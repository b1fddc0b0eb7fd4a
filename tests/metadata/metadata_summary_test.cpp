/*
 * Tests the metadata summary shown as the tooltip of the metadata button, the controls updated
 * along with it, and the metadata lock. The MetadataSummary fixture resets the visibility flags
 * and counts and sets the label captions, so every line prefix is known. Tests then fill fields
 * and compare the text from UpdateMetadataSummary or BuildMetadataSummary. A parameterized suite
 * checks one field per case, and the MetadataLock fixture adds a highlighted keyword root to see
 * how ApplyMetadataLock's lock and recolour flags treat panel controls and node colours.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "core/config_keywords.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "editor/editor_fixture.h"
#include "editor/editor_services.h"
#include "metadata/metadata_services.h"
#include "metadata/metadata_summary.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/widgets/up_down.h"
#include "platform/widgets/c_tooltip.h"

namespace qb {
namespace {

class MetadataSummary : public test::EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // These are globals, so they are reset here: they would otherwise carry over from earlier
        // tests.
        gTaxonomyVisible = false;
        gKeywordsVisible = false;
        gStatusVisible = false;
        gGenreVisible = false;
        gOtherFilesVisible = false;
        gImageCount = 0;
        gOtherFileCount = 0;
        // Summary lines take these captions as their prefixes, for example "Created: " from
        // "Created".
        W().lblStoryTypes->setText(QStringLiteral("Story type"));
        W().lblPublication->setText(QStringLiteral("Publication"));
        W().lblSectionGeneral->setText(QStringLiteral("Section"));
        W().lblCreationDate->setText(QStringLiteral("Created"));
        W().lblLastSaveDate->setText(QStringLiteral("Last saved"));
        W().lblStatus->setText(QStringLiteral("Status"));
        W().lblEventDate->setText(QStringLiteral("Event"));
    }
    void ChooseStoryType(const QString& name) {
        W().lstStoryTypes->addItem(name);
        // The new name is selected as the last item, so after each call the newest name is the
        // current story type.
        W().lstStoryTypes->setCurrentIndex(W().lstStoryTypes->count() - 1);
    }
    // Reads the text that gMetadataTooltip holds for the metadata tooltip button.
    QString Tooltip() { return gMetadataTooltip->ToolText(W().cmdMetadataTooltip); }
};

// The summary groups dates, publication and section, story type, topics, keywords and images, with
// a blank line between groups. Lines are joined by CRLF with no trailing break. The topics heading
// is the taxonomy root's text, list items are indented three spaces, and under Keywords only the
// leaf keyword "Mayor" is listed, not the empty category "Places".
TEST_F(MetadataSummary, AFullStoryGivesTheLinesInTheirOrder) {
    W().lblTxtCreationDate[0]->setText(QStringLiteral("01/02/2026 09:15"));
    W().lblTxtLastSaveDate[0]->setText(QStringLiteral("03/02/2026 10:00"));
    W().txtPublication->setText(QStringLiteral("Daily"));
    W().txtSectionGeneral->setText(QStringLiteral("News"));
    ChooseStoryType(QStringLiteral("Brief"));
    gTaxonomyVisible = true;
    AddNode(W().treeTaxonomy, nullptr, QStringLiteral("X"), QStringLiteral("Topics"));
    W().lstTaxonomy->addItems({QStringLiteral("Politics"), QStringLiteral("Economy")});
    gKeywordsVisible = true;
    QTreeWidgetItem* keywords = AddNode(W().treeKeywords, nullptr, QStringLiteral("K"), QStringLiteral("Keywords"));
    QTreeWidgetItem* people = AddNode(W().treeKeywords, keywords, QStringLiteral("K0"), QStringLiteral("People"));
    AddNode(W().treeKeywords, keywords, QStringLiteral("K1"), QStringLiteral("Places"));
    AddNode(W().treeKeywords, people, QString(), QStringLiteral("Mayor"));
    gImageCount = 1;
    UpdateMetadataSummary();
    EXPECT_EQ(Tooltip(), QStringLiteral("Created: 01/02/2026 09:15\r\n"
                                        "Last saved: 03/02/2026 10:00\r\n"
                                        "\r\n"
                                        "Publication: Daily\r\n"
                                        "Section: News\r\n"
                                        "\r\n"
                                        "Story type: Brief\r\n"
                                        "\r\n"
                                        "Topics:\r\n"
                                        "   Politics\r\n"
                                        "   Economy\r\n"
                                        "\r\n"
                                        "Keywords:\r\n"
                                        "   Mayor\r\n"
                                        "\r\n"
                                        "Display Images: 1"));
    // Only keywords count, not category nodes: one keyword under People gives 1.
    EXPECT_EQ(gKeywordCount, 1);
    EXPECT_EQ(W().lblNbImages->text(), QStringLiteral("Photos: 1"));
    EXPECT_EQ(gMetadataTooltip->MaxTipWidth(), 350);
    EXPECT_EQ(gMetadataTooltip->DelayTime(cTooltip::kDelayAutoPop), 32760);
}

// One parameterized case: name becomes the test name suffix, arrange sets up the window, and
// summary is the exact text expected.
struct SummaryCase {
    const char* name;
    std::function<void(frmQuillbox&)> arrange;
    const char* summary;
};

class SummaryLines : public MetadataSummary, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryLines, EachFieldGivesItsLineOrNone) {
    GetParam().arrange(W());
    EXPECT_EQ(BuildMetadataSummary(), QString::fromUtf8(GetParam().summary));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryLines,
    ::testing::Values(
        SummaryCase{"EmptyStory", [](frmQuillbox&) {}, "Story type: "},
        SummaryCase{"HiddenStoryType",
                    [](frmQuillbox& w) {
                        // The tag only has to contain "invisible" to drop the story type line, and
                        // with it the whole summary.
                        SetTag(w.lstStoryTypes, QStringLiteral("x/invisible"));
                        w.lstStoryTypes->addItem(QStringLiteral("Brief"));
                    },
                    ""},
        SummaryCase{"NoDatesStartsWithThePublication",
                    [](frmQuillbox& w) { w.txtPublication->setText(QStringLiteral("Daily")); },
                    "Publication: Daily\r\n\r\nStory type: "},
        SummaryCase{"StatusOnlyWhenShown",
                    [](frmQuillbox& w) {
                        // With gStatusVisible left false, a chosen status adds no line.
                        w.lstStatus->addItem(QStringLiteral("Draft"));
                        w.lstStatus->setCurrentIndex(0);
                    },
                    "Story type: "},
        SummaryCase{"StatusShown",
                    [](frmQuillbox& w) {
                        gStatusVisible = true;
                        w.lstStatus->addItem(QStringLiteral("Draft"));
                        w.lstStatus->setCurrentIndex(0);
                    },
                    "Story type: \r\nStatus: Draft"},
        SummaryCase{"ColdStoryAndEvent",
                    [](frmQuillbox& w) {
                        // A cold story adds the checkbox's caption as a line of its own, followed
                        // by the event date under its label.
                        w.chkColdStory->setText(QStringLiteral("Cold story"));
                        w.chkColdStory->setChecked(true);
                        w.txtEventDate->setText(QStringLiteral("05/01/2026"));
                    },
                    "Story type: \r\nCold story\r\nEvent: 05/01/2026"},
        SummaryCase{"KeywordCategoriesWithoutKeywords",
                    [](frmQuillbox& w) {
                        gKeywordsVisible = true;
                        // Categories with no keywords under them add no Keywords group at all.
                        QTreeWidgetItem* root = AddNode(w.treeKeywords, nullptr, QStringLiteral("K"),
                                                        QStringLiteral("Keywords"));
                        AddNode(w.treeKeywords, root, QStringLiteral("K0"), QStringLiteral("People"));
                    },
                    "Story type: "},
        SummaryCase{"OtherFilesFollowWithoutABlankLine",
                    [](frmQuillbox&) {
                        // The images line comes after a blank line, and the other files line
                        // follows it directly, with gTxtOtherFiles as its prefix.
                        gOtherFilesVisible = true;
                        gOtherFileCount = 2;
                        gImageCount = 3;
                        gTxtOtherFiles = QStringLiteral("Files");
                    },
                    "Story type: \r\n\r\nDisplay Images: 3\r\nFiles: 2"}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

TEST_F(MetadataSummary, TheDependentControlsFollowTheStory) {
    gOtherFilesVisible = true;
    gOtherFileCount = 0;
    // With no other files, the files label and both icons stay hidden, and the photo label shows
    // the image count of 0.
    UpdateMetadataSummary();
    EXPECT_EQ(W().lblNbImages->text(), QStringLiteral("Photos: 0"));
    EXPECT_TRUE(W().lblOtherFiles->isHidden());
    EXPECT_TRUE(W().ImageOtherFiles[0]->isHidden());
    EXPECT_TRUE(W().ImageOtherFiles[1]->isHidden());
    EXPECT_EQ(gImagesCopyfitSize, 0);

    QTreeWidgetItem* images = AddNode(W().treeImages, nullptr, QStringLiteral("I"), QStringLiteral("Photos [1]"));
    AddNode(W().treeImages, images, QStringLiteral("I0"), QStringLiteral("photo.jpg"));
    gOtherFileCount = 1;
    gTxtOtherFiles = QStringLiteral("Files");
    UpdateMetadataSummary();
    // Running the update twice checks that it reuses its tooltip: the window still has exactly one
    // cTooltip child.
    UpdateMetadataSummary();  // twice: still one tooltip
    EXPECT_FALSE(W().ImageOtherFiles[0]->isHidden());
    EXPECT_FALSE(W().lblOtherFiles->isHidden());
    EXPECT_EQ(W().lblOtherFiles->text(), QStringLiteral("Files: 1"));
    const QObjectList children = W().children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const QObject* child) { return dynamic_cast<const cTooltip*>(child) != nullptr; }),
              1);
}

TEST_F(MetadataSummary, TheDetailsButtonFollowsTheFieldsOfTheClassificationKind) {
    // Only the general fields are disabled. Under a general classification that hides the details
    // button, while under a local one the still-enabled local fields keep it shown.
    for (QLineEdit* field : {W().txtPublication, W().txtClassification, W().txtSectionGeneral,
                             W().txtSubSectionGeneral})
        field->setEnabled(false);
    gClassificationIsGeneral = true;
    UpdateMetadataSummary();
    EXPECT_TRUE(W().cmdMetadata->isHidden());
    gClassificationIsGeneral = false;
    UpdateMetadataSummary();
    EXPECT_FALSE(W().cmdMetadata->isHidden());
}

// ---- Metadata lock ----------------------------------------------------------------------------------

class MetadataLock : public test::EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // The keyword root gets the information colour, so the tests can tell whether locking
        // recolours it.
        chosen_ = AddNode(W().treeKeywords, nullptr, QStringLiteral("K"), QStringLiteral("Keywords"));
        chosen_->setBackground(0, ColorFromValue(gColorInformations));
        W().mnuDisplayMetadata->setText(QStringLiteral("Metadata"));
    }
    void Apply(bool lock, bool recolour) { ApplyMetadataLock(lock, recolour); }
    // The system colour that locked, highlighted nodes are expected to take.
    QColor ButtonFace() { return ColorFromValue(SystemColorValue(15)); }

    QTreeWidgetItem* chosen_ = nullptr;
};

// Locking disables the tree, the frame, the date up-down and the keep-metadata box, clears the
// frame title and shows the locked label. Unlocking restores the title from the menu item's text,
// the field background and the node's information colour.
TEST_F(MetadataLock, LockingAndUnlockingWithRecolouringRestoresTheHighlights) {
    gHighlightInformations = true;
    Apply(true, true);
    EXPECT_FALSE(W().treeKeywords->isEnabled());
    EXPECT_FALSE(W().FrameMetadata->isEnabled());
    EXPECT_TRUE(W().FrameMetadata->windowTitle().isEmpty());
    EXPECT_FALSE(W().udDate->isEnabled());
    EXPECT_FALSE(W().chkKeepMetadata->isEnabled());
    EXPECT_FALSE(W().lblMetadataLocked->isHidden());
    EXPECT_EQ(BackColor(W().txtEventDate), W().palette().color(QPalette::Window));
    EXPECT_EQ(chosen_->background(0).color(), ButtonFace());

    Apply(false, true);
    EXPECT_TRUE(W().treeKeywords->isEnabled());
    EXPECT_TRUE(W().FrameMetadata->isEnabled());
    EXPECT_EQ(W().FrameMetadata->windowTitle(), QStringLiteral("Metadata"));
    EXPECT_TRUE(W().udDate->isEnabled());
    EXPECT_TRUE(W().lblMetadataLocked->isHidden());
    EXPECT_EQ(BackColor(W().txtEventDate), ColorFromValue(SystemColorValue(5)));
    EXPECT_EQ(chosen_->background(0).color(), ColorFromValue(gColorInformations));
}

// A node keeps its colour when recolour is false, and also when highlighting is off, even if
// recolour is true.
TEST_F(MetadataLock, NodesKeepTheirColourWithoutRecolouringOrHighlighting) {
    gHighlightInformations = true;
    Apply(true, false);
    EXPECT_EQ(chosen_->background(0).color(), ColorFromValue(gColorInformations));
    gHighlightInformations = false;
    Apply(true, true);
    EXPECT_EQ(chosen_->background(0).color(), ColorFromValue(gColorInformations));
}

// Unlocking a cold story keeps its publication date and number controls disabled, while the event
// date up-down is enabled again.
TEST_F(MetadataLock, UnlockingAColdStoryLeavesItsDateFields) {
    Apply(true, false);
    W().chkColdStory->setChecked(true);
    Apply(false, false);
    EXPECT_FALSE(W().udDate->isEnabled());
    EXPECT_FALSE(W().cmdDate->isEnabled());
    EXPECT_FALSE(W().udNumber->isEnabled());
    EXPECT_TRUE(W().udEventDate->isEnabled());
}

TEST_F(MetadataLock, AReadOnlyStoryKeepsThePanelAsItIs) {
    // A locked body text box marks the story as read-only, so lock and unlock leave the frame
    // enabled, the locked label hidden and the title as it was.
    W().TextBox[6]->SetLocked(true);
    W().FrameMetadata->setWindowTitle(QStringLiteral("as read"));
    Apply(true, true);
    EXPECT_TRUE(W().FrameMetadata->isEnabled());
    EXPECT_TRUE(W().lblMetadataLocked->isHidden());
    Apply(false, false);
    EXPECT_EQ(W().FrameMetadata->windowTitle(), QStringLiteral("as read"));
}

}  // namespace
}  // namespace qb
