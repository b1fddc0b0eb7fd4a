/*
 * Drives the main window at real sizes and checks that its regions meet edge to edge, that the
 * status bar stays at the bottom, and that the layout comes back unchanged after shrinking or
 * switching views. The fixture resets program state, preferences, texts and configuration, builds
 * the window with the taxonomy and keyword trees shown, and waits for it to be exposed. ResizeTo
 * resizes the window and then lays it out. Take records every named direct child of the client
 * area and its three frames by object name, and Differences compares two such records.
 * ShowTreesAndMetadata stands in for the view switch and remembers visibility in shownBefore_ so
 * that showing again restores it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QHash>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

#include <map>
#include <memory>

#include "core/config_keywords.h"
#include "core/configuration.h"
#include "core/config_metadata_fields.h"
#include "core/config_statuses.h"
#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/status_bar.h"
#include "shell/frm_quillbox.h"
#include "platform/widgets/layout_controls.h"
#include "shell/main_window_layout.h"
#include "settings/preferences.h"
#include "shell/story_frame_layout.h"
#include "texts/interface_texts.h"

namespace qb {

// Lets gtest print a LayoutControl in failure messages as its place, size and whether it is shown.
void PrintTo(const LayoutControl& c, std::ostream* os) {
    *os << "(" << c.Left << ", " << c.Top << ", " << c.Width << ", " << c.Height << (c.Visible ? ", shown)" : ", hidden)");
}

namespace {

using Snapshot = std::map<QString, LayoutControl>;

// The controls whose place or visibility differ between two snapshots, for a readable failure.
std::vector<std::string> Differences(const Snapshot& before, const Snapshot& after) {
    std::vector<std::string> names;
    for (const auto& [name, control] : before) {
        const auto found = after.find(name);
        // A control missing from the later snapshot counts as a difference, as does any unequal
        // field; controls found only in the later snapshot are not reported.
        if (found == after.end() || !(found->second == control))
            names.push_back(name.toStdString());
    }
    return names;
}

// The whole window laid out at real sizes. Set QB_LAYOUT_SHOTS to a folder to keep a picture of
// each size and view there.
class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetInterfaceTexts();
        ResetConfiguration();
        gTaxonomyVisible = true;
        gKeywordsVisible = true;
        window_ = std::make_unique<frmQuillbox>();
        // Switched off after the window is built but before it is shown, because the first
        // activation happens at show.
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
        for (QWidget* tree : {static_cast<QWidget*>(window_->treeTaxonomy), static_cast<QWidget*>(window_->SizeBarH),
                              static_cast<QWidget*>(window_->treeKeywords), static_cast<QWidget*>(window_->SizeBar2H)})
            tree->show();
        window_->show();
        // A fatal assertion here stops the test, since geometry read from a window that was never
        // exposed would not reflect the real layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        // The window is destroyed before configuration and program state are reset.
        window_.reset();
        ResetConfiguration();
        ResetProgramState();
    }

    void ResizeTo(int width, int height) {
        window_->resize(width, height);
        // Delivers the pending resize so that the client area has its new size before
        // ResizeMainWindow lays it out.
        QCoreApplication::processEvents();
        ResizeMainWindow();
    }

    // Every control's place and visibility, by name.
    Snapshot Take(bool withVisibility) const {
        Snapshot controls;
        for (QWidget* child : ClientAreaChildren()) {
            LayoutControl control = ReadLayoutControl(*child);
            // Without visibility, every control reads as shown, so two snapshots compare by place
            // alone.
            if (!withVisibility)
                control.Visible = true;
            controls[child->objectName()] = control;
        }
        return controls;
    }

    QList<QWidget*> ClientAreaChildren() const {
        QList<QWidget*> children;
        // The window's own controls: those of the client area and of its three frames.
        const QList<QWidget*> containers = {window_->centralWidget(), window_->FrameMetadata, window_->FrameStory,
                                            window_->FrameImages};
        for (QWidget* container : containers) {
            for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Unnamed children are skipped because the snapshot is keyed by object name; two
                // children with the same name would overwrite one another.
                if (!child->objectName().isEmpty())
                    children << child;
            }
        }
        return children;
    }

    LayoutControl At(QWidget* widget) const { return ReadLayoutControl(*widget); }

    // What the view switch hides for the story and images views: the trees, their splitters,
    // the metadata frame and its image column.
    // Showing again restores what hiding found: the image column shows what the story holds.
    void ShowTreesAndMetadata(bool shown) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 window_->treePublications, window_->treeTaxonomy, window_->SizeBarH, window_->treeKeywords,
                 window_->SizeBar2H, window_->SizeBarV, window_->FrameMetadata, window_->ImageMetadata,
                 window_->lblImageMetadata, window_->ImagePhoto}) {
            // Only hiding records the state, so hiding twice in a row would record everything as
            // hidden; a control that was never recorded defaults to shown.
            if (!shown)
                shownBefore_[control] = !control->isHidden();
            control->setVisible(shown ? shownBefore_.value(control, true) : false);
        }
        // Leaving the Informations view releases its button, which otherwise keeps the story under the metadata.
        window_->ToolbarTools->Button(QStringLiteral("Informations"))->setChecked(shown);
    }

    void Keep(const QString& name) const {
        const QString folder = qEnvironmentVariable("QB_LAYOUT_SHOTS");
        // Pictures are saved only when the variable names a folder that exists or can be created;
        // otherwise Keep does nothing.
        if (!folder.isEmpty() && QDir().mkpath(folder))
            window_->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    std::unique_ptr<frmQuillbox> window_;
    QHash<QWidget*, bool> shownBefore_;
};

TEST_F(WindowLayout, RegionsMeetWithoutOverlapAtEverySizeAndComeBackUnchanged) {
    ResizeTo(1600, 1000);
    const auto wide = Take(false);
    // The splitter's place at the widest size is the reference that every other size must keep.
    const int splitter = At(window_->SizeBarV).Left;
    for (const QSize size : {QSize(160, 120), QSize(400, 300), QSize(640, 480), QSize(1024, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ResizeTo(size.width(), size.height());
        Keep(QStringLiteral("informations_%1x%2").arg(size.width()).arg(size.height()));
        const LayoutControl client = At(window_->centralWidget());
        const LayoutControl status = At(window_->StatusBarQuillbox);
        // The status bar's bottom is flush with the client area at every size, even 160x120.
        EXPECT_EQ(status.Top, client.Height - status.Height);
        EXPECT_EQ(At(window_->SizeBarV).Left, splitter);  // the layout never moves it
        // Below 640 wide, only the status bar and the splitter are checked; the region checks
        // below are skipped.
        if (size.width() < 640)
            continue;
        const LayoutControl publications = At(window_->treePublications);
        const LayoutControl metadata = At(window_->FrameMetadata);
        const LayoutControl story = At(window_->FrameStory);
        EXPECT_EQ(publications.Right(), splitter);
        EXPECT_EQ(metadata.Left, At(window_->SizeBarV).Right());
        // The image column's left edge is 2300 units in from the client's right edge, with at
        // least 50 units between it and the metadata frame.
        EXPECT_LE(metadata.Right() + 50, At(window_->ImageMetadata).Left);
        EXPECT_EQ(At(window_->ImageMetadata).Left + 2300, client.Width);
        EXPECT_EQ(story.Top, metadata.Bottom());
        EXPECT_EQ(story.Bottom(), status.Top);
        EXPECT_EQ(At(window_->treeKeywords).Bottom(), status.Top);
        EXPECT_LE(At(window_->treeTaxonomy).Bottom(), At(window_->SizeBar2H).Top);
        // The parts follow one another and the main text ends at the frame's bottom.
        for (int part = 1; part < kStoryPartCount; ++part)
            EXPECT_EQ(At(window_->TextBox[part]).Top, At(window_->TextBox[part - 1]).Bottom());
        // The bottom is checked only when the main text starts inside the frame; otherwise the
        // parts above have pushed it past the frame's height.
        if (At(window_->TextBox[6]).Top < story.Height)
            EXPECT_EQ(At(window_->TextBox[6]).Bottom(), story.Height);
    }
    // The loop ends at 1600x1000, so placement must match the first snapshot; the second check
    // also compares visibility after a round trip through 200x150.
    EXPECT_EQ(Differences(wide, Take(false)), std::vector<std::string>());
    const auto again = Take(true);
    ResizeTo(200, 150);
    ResizeTo(1600, 1000);
    EXPECT_EQ(Differences(again, Take(true)), std::vector<std::string>());
}

TEST_F(WindowLayout, StoryAloneZoomAndImagesViews) {
    ResizeTo(1280, 800);
    const auto informations = Take(true);

    // The story alone takes the whole work area.
    ShowTreesAndMetadata(false);
    ResizeMainWindow();
    Keep(QStringLiteral("story_1280x800"));
    const LayoutControl story = At(window_->FrameStory);
    // With the trees hidden, the story starts where the publications tree starts and fills the
    // work area down to the status bar.
    EXPECT_EQ(story.Top, At(window_->treePublications).Top);
    EXPECT_EQ(story.Bottom(), At(window_->StatusBarQuillbox).Top);

    QAction* zoom = window_->ToolbarTools->Button(QStringLiteral("Zoom"));
    zoom->setChecked(true);
    // With Zoom checked, laying out the story alone hides the headline and gives part 6 the
    // frame's whole height from its top.
    ResizeStoryFrame(kStoryAlone);
    Keep(QStringLiteral("zoom_1280x800"));
    EXPECT_TRUE(window_->TextBox[0]->isHidden());
    EXPECT_EQ(At(window_->TextBox[6]).Top, 0);
    EXPECT_EQ(At(window_->TextBox[6]).Height, story.Height);
    zoom->setChecked(false);

    ShowTreesAndMetadata(true);
    ResizeMainWindow();
    // Once the trees and metadata are shown again, every control, including its visibility,
    // matches the Informations snapshot.
    EXPECT_EQ(Differences(informations, Take(true)), std::vector<std::string>());

    ShowTreesAndMetadata(false);
    // The images view hides the story frame and shows the images frame in its place before the
    // layout runs.
    window_->FrameStory->hide();
    window_->FrameImages->show();
    ResizeMainWindow();
    Keep(QStringLiteral("images_1280x800"));
    const LayoutControl images = At(window_->FrameImages);
    EXPECT_EQ(images.Bottom(), At(window_->StatusBarQuillbox).Top);
    EXPECT_LE(At(window_->treeOtherFiles).Bottom(), At(window_->cmdIPTCImage).Top);
    EXPECT_LE(At(window_->Image1[0]).Bottom(), At(window_->lblImageCredit).Top);
    EXPECT_LE(At(window_->txtImageCredit[0]).Bottom(), images.Height);
    // This resize only keeps a picture of the smaller images view; nothing is checked.
    ResizeTo(500, 400);
    Keep(QStringLiteral("images_500x400"));
}

}  // namespace
}  // namespace qb
