/*
 * Tests the main window's status bar. ResizeStatusBarPanels sets panel widths, in twips, from the
 * date and time preferences and the window width. ShowStatusMessage and ClearStatusMessage fill
 * the message panel, and its tooltip shows the whole text. A held mouse button switches the bar to
 * a bold simple line naming the story file. A double-click on a panel opens the preferences. The
 * fixture resets program state and preferences around a fresh window, and pixel and twip positions
 * are converted with TwipsToPixels and PixelsToTwips.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <QTest>

#include <memory>

#include "core/globals.h"
#include "platform/screen/twips.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::ScratchDir;
using test::WriteBytes;

class MainStatusBar : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        window_ = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        window_.reset();
        ResetPreferences();
        ResetProgramState();
    }

    // Valid only while window_ exists, that is, between SetUp and TearDown.
    StatusBar& Bar() { return *window_->StatusBarQuillbox; }

    // The window's inner width, the bar's measure.
    void SetWindowWidth(int pixels) { window_->resize(pixels, 600); }
    // The message panel's width is derived from this value, so tests compare against it rather
    // than a fixed number.
    int InnerWidthTwips() const { return PixelsToTwips(window_->width(), Qt::Horizontal); }

    std::unique_ptr<frmQuillbox> window_;
};

TEST_F(MainStatusBar, ClockPanelsFollowThePreferencesAndTheMessagePanelTakesTheRest) {
    struct Case {
        bool date, time;
        int dateWidth, timeWidth;
    };
    // A shown clock panel gets 1000 twips and a hidden one gets 1.
    for (const Case& c : {Case{true, true, 1000, 1000}, Case{true, false, 1000, 1}, Case{false, true, 1, 1000},
                          Case{false, false, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "date " << c.date << ", time " << c.time);
        gStatusDate = c.date;
        gStatusTime = c.time;
        SetWindowWidth(1024);
        ResizeStatusBarPanels();
        EXPECT_EQ(Bar().PanelWidth(kPanelDate), c.dateWidth);
        EXPECT_EQ(Bar().PanelWidth(kPanelTime), c.timeWidth);
        for (int panel : {kPanelLength, kPanelSelection, kPanelSelectionWords})
            EXPECT_EQ(Bar().PanelWidth(panel), 2500);
        // The three middle panels take 2500 each and the message panel takes what is left: with
        // both clocks hidden that is the inner width minus 7502.
        EXPECT_EQ(Bar().PanelWidth(kPanelMessage), InnerWidthTwips() - 3 * 2500 - c.dateWidth - c.timeWidth);
    }
}

TEST_F(MainStatusBar, AWindowTooNarrowForTheOtherPanelsLeavesTheMessagePanelAsItWas) {
    SetWindowWidth(1024);
    ResizeStatusBarPanels();
    const int wide = Bar().PanelWidth(kPanelMessage);

    gStatusDate = false;
    // With the date hidden the other panels need 3*2500 + 1 + 1000 = 8501 twips; the window is set
    // one pixel narrower than that.
    SetWindowWidth(TwipsToPixels(3 * 2500 + 1 + 1000, Qt::Horizontal) - 1);
    ResizeStatusBarPanels();
    // The message panel keeps its earlier width rather than taking a negative or zero remainder.
    EXPECT_EQ(Bar().PanelWidth(kPanelMessage), wide);
    EXPECT_EQ(Bar().PanelWidth(kPanelDate), 1);  // the clock panels are still set
}

// The panels sit side by side at their widths; one whose text needs more (the date, in the
// desktop's font) takes it from the message panel, so that the row still ends with the clock.
TEST_F(MainStatusBar, PanelsSitSideBySideAtTheirWidths) {
    SetWindowWidth(1024);
    // The bar is resized too, so pixel positions along it match the widths set in twips.
    Bar().resize(1024, Bar().height());
    ResizeStatusBarPanels();
    const int messageRight = TwipsToPixels(Bar().PanelWidth(kPanelMessage), Qt::Horizontal);
    int boundary = 0;
    // Walks right one pixel at a time until the panel under the point is no longer the message
    // panel, or until the message panel's own pixel width is reached.
    while (boundary < messageRight && Bar().PanelAt(QPoint(boundary, 5)) == kPanelMessage)
        ++boundary;
    EXPECT_EQ(Bar().PanelAt(QPoint(boundary, 5)), kPanelLength);
    // The boundary may lie up to 100 pixels left of the message width, since a panel whose text
    // needs more room takes it from the message panel.
    EXPECT_GT(boundary, messageRight - 100);
    EXPECT_EQ(Bar().PanelAt(QPoint(1023, 5)), kPanelTime);
    for (QLabel* text : Bar().findChildren<QLabel*>()) {
        // Each visible label with text must be at least as wide as its size hint, so no panel text
        // is cut.
        if (text->isVisibleTo(&Bar()) && !text->text().isEmpty())
            EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
    }
}

TEST_F(MainStatusBar, MessagesGoToTheFirstPanelWithThePictureOnlyForErrors) {
    ShowStatusMessage(QStringLiteral("Story saved"));
    EXPECT_EQ(Bar().PanelText(kPanelMessage), QStringLiteral("Story saved"));
    EXPECT_TRUE(Bar().PanelPicture(kPanelMessage).isNull());

    ShowStatusMessage(QStringLiteral("Read only story"), true);
    EXPECT_EQ(Bar().PanelText(kPanelMessage), QStringLiteral("Read only story"));
    // An error message shows the warning picture from the window's 16×16 image list; a plain
    // message shows none.
    EXPECT_EQ(Bar().PanelPicture(kPanelMessage).toImage(),
              window_->ImageList1_16x16.Pixmap(kPictureWarning).toImage());  // picture 11

    ClearStatusMessage();
    EXPECT_EQ(Bar().PanelText(kPanelMessage), QString());
    EXPECT_TRUE(Bar().PanelPicture(kPanelMessage).isNull());
    EXPECT_EQ(Bar().PanelText(kPanelLength), QString());  // the other panels are not touched
}

// A message of several lines, too long for its panel: the panel shows it on one line, and the
// pointer resting on that panel, not on another, shows it whole, lines kept.
TEST_F(MainStatusBar, RestingOnTheMessagePanelShowsTheWholeMessage) {
    SetWindowWidth(1024);
    Bar().resize(1024, Bar().height());
    ResizeStatusBarPanels();
    // Two newlines, then about 1300 characters: the panel shows the text on one line, with each
    // newline turned into a space.
    const QString message = QStringLiteral("Export refused:\nno signature\n") + QStringLiteral("see the desk ").repeated(100);
    ShowStatusMessage(message, true);
    EXPECT_EQ(Bar().PanelText(kPanelMessage), QString(message).replace(u'\n', u' '));

    // Sends a ToolTip help event at x, halfway down the bar, and returns the tooltip text only
    // when the event was accepted and a tooltip is showing.
    const auto shownAt = [this](int x) {
        const QPoint point(x, Bar().height() / 2);
        QHelpEvent rest(QEvent::ToolTip, point, Bar().mapToGlobal(point));
        QApplication::sendEvent(&Bar(), &rest);
        return rest.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(shownAt(5), message);
    // 100 twips past the message panel's width lands inside the length panel, which the next line
    // confirms.
    const int lengthPanelX = TwipsToPixels(Bar().PanelWidth(kPanelMessage) + 100, Qt::Horizontal);
    EXPECT_EQ(Bar().PanelAt(QPoint(lengthPanelX, 5)), kPanelLength);
    EXPECT_EQ(shownAt(lengthPanelX), QString());

    ClearStatusMessage();
    EXPECT_EQ(shownAt(5), QString());
}

TEST(StatusMessagesWithoutWindow, DoNothing) {
    // No fixture builds a window here, so the two calls below must return without effect, and the
    // test passes when they do not crash.
    ASSERT_FALSE(HasMainWindow());
    ShowStatusMessage(QStringLiteral("nobody listens"), true);
    ClearStatusMessage();
}

TEST_F(MainStatusBar, HoldingTheMouseShowsWhereTheStoryIsStoredInBoldUntilReleased) {
    ScratchDir dir;
    // The file holds 1234 bytes, so the simple line must report "1234 bytes".
    WriteBytes(dir.Path(QStringLiteral("story.xml")), QByteArray(1234, 'x'));
    gStoryFolder = dir.Path();
    gStoryFileName = QStringLiteral("story.xml");
    // Set before the press, so the check after release proves the panel texts come back unchanged.
    Bar().SetPanelText(kPanelLength, QStringLiteral("Title: missing 10 chars"));

    QTest::mousePress(&Bar(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Bar().Style(), StatusBar::BarStyle::Simple);
    EXPECT_TRUE(Bar().font().bold());
    // The simple text is "Story file", a tab, the full path, a tab, then the size followed by five
    // spaces.
    EXPECT_EQ(Bar().SimpleText(), QStringLiteral("Story file\t") + dir.Path() + QStringLiteral("/story.xml\t1234 bytes     "));

    QTest::mouseRelease(&Bar(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Bar().Style(), StatusBar::BarStyle::Panels);
    EXPECT_FALSE(Bar().font().bold());
    EXPECT_EQ(Bar().PanelText(kPanelLength), QStringLiteral("Title: missing 10 chars"));
}

TEST_F(MainStatusBar, ANewStoryShowsTheNoticeAloneAndAVanishedFileTheTextBefore) {
    // No story file name is set yet, so only the notice "Story file" is shown.
    StatusBarQuillbox_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(Bar().SimpleText(), QStringLiteral("Story file"));
    StatusBarQuillbox_MouseUp(2, 0, 0, 0);

    ScratchDir dir;
    gStoryFolder = dir.Path();
    gStoryFileName = QStringLiteral("gone.xml");
    // A name whose file does not exist in the folder also gives the notice alone, and the bar
    // stays in simple style.
    StatusBarQuillbox_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(Bar().SimpleText(), QStringLiteral("Story file"));
    EXPECT_EQ(Bar().Style(), StatusBar::BarStyle::Simple);
}

TEST_F(MainStatusBar, DoubleClickOnAPanelOpensThePreferencesExceptOnTheClock) {
    for (int panel = kPanelMessage; panel <= kPanelTime; ++panel) {
        SCOPED_TRACE(panel);
        int opened = 0;
        int pageWhenOpened = 0;
        // Counts the openings and records the preferences page that was current when the opener
        // ran.
        const ScopedPreferencesOpener recorder([&] {
            ++opened;
            pageWhenOpened = gPreferencesPage;
        });
        // Set to 7 before each double-click, so a page left unchanged on the clock panels can be
        // told apart from the page 1 that a non-clock panel sets.
        gPreferencesPage = 7;
        StatusBarQuillbox_PanelDblClick(panel);
        const bool clock = panel == kPanelDate || panel == kPanelTime;
        EXPECT_EQ(opened, clock ? 0 : 1);
        EXPECT_EQ(gPreferencesPage, clock ? 7 : 1);
        if (!clock)
            EXPECT_EQ(pageWhenOpened, 1);
    }
}

TEST_F(MainStatusBar, ADoubleClickReachesTheHandlerWithThePanelUnderThePointer) {
    SetWindowWidth(1024);
    ResizeStatusBarPanels();
    int opened = 0;
    const ScopedPreferencesOpener recorder([&] { ++opened; });
    const int lengthPanelX = TwipsToPixels(Bar().PanelWidth(kPanelMessage) + 100, Qt::Horizontal);
    // A real double-click, unlike the direct handler calls above, must reach the handler with the
    // length panel found under the pointer.
    QTest::mouseDClick(&Bar(), Qt::LeftButton, Qt::NoModifier, QPoint(lengthPanelX, 5));
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace qb
