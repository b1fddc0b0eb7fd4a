// The news window as it opens on the common laptop screen (1366x768) with the demonstration's
// French captions: titles that can be read, and a frame inside the screen wherever it was left.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "news/frm_news.h"
#include "news/news_layout.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/status_bar.h"
#include "settings/preferences.h"
#include "support/test_support.h"
#include "support/window_fit.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

class NewsWindowOpening : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetInterfaceTexts();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        // The column captions of the demonstration newsroom.
        gTxtNewsDateTime = QStringLiteral("Date et heure");
        gTxtNewsHeadLine = QStringLiteral("Titre");
        gTxtNewsSlugLine = QStringLiteral("Mot-titre");
        gTxtNewsCategory = QStringLiteral("Cat\u00e9gorie");
        gTxtNewsPriority = QStringLiteral("Priorit\u00e9");
        gTxtNewsRevision = QStringLiteral("Version");
        gTxtNewsWordCount = QStringLiteral("Mots");
        QDir().mkpath(scratch_.Path(QStringLiteral("Wire")));
    }
    void TearDown() override {
        ResetInterfaceTexts();
        ResetProgramState();
    }

    std::unique_ptr<frmNews> Open() {
        auto window = std::make_unique<frmNews>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        NewsWindowSetup setup;
        setup.caption = QStringLiteral("D\u00e9p\u00eaches");
        setup.repository = scratch_.Path(QStringLiteral("Wire/"));
        window->SetUp(setup);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    void Store(const char* key, int value) {
        IniFile(gIniPath).Write(QStringLiteral("NewsWindow"), QLatin1String(key), QString::number(value));
    }

    test::ScratchDir scratch_;
    ScriptedPrompts prompts_;
    ScopedAppPrompts scoped_{prompts_};
};

// The designed list left the headline about 25 pixels beside the other columns' French captions.
TEST_F(NewsWindowOpening, TheListOpensWithTitlesReadableAndTheItemPaneBesideIt) {
    auto window = Open();
    const int readable = TwipsToPixels(kNewsReadableTitleWidth, Qt::Horizontal) - 1;
    EXPECT_GE(window->lvNewsML->columnWidth(kNewsColHeadline), readable);
    EXPECT_GE(window->lvNewsML->columnWidth(kNewsColSlug), readable);
    EXPECT_GE(window->rtfNewsML->width(), TwipsToPixels(DesignedNewsControls().rtfNewsML.Width, Qt::Horizontal) - 1);
    EXPECT_GT(window->rtfNewsML->x(), window->lvNewsML->geometry().right());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry()));

    // A splitter the user placed is kept.
    Store("SizeBarV", 4000);
    auto placed = Open();
    EXPECT_EQ(placed->SizeBarV->x(), TwipsToPixels(4000, Qt::Horizontal));
}

// A copy minimises the window; the program quitting then leaves it stored minimised. It opens
// again normal, with its item pane as readable as at the first opening.
TEST_F(NewsWindowOpening, AWindowClosedMinimisedOpensWithTheItemPaneReadable) {
    auto first = Open();
    const int readable = first->rtfNewsML->width();
    ASSERT_GE(readable, TwipsToPixels(DesignedNewsControls().rtfNewsML.Width, Qt::Horizontal) - 1);
    first->showMinimized();
    first->close();

    auto next = Open();
    EXPECT_FALSE(next->isMinimized());
    EXPECT_GE(next->rtfNewsML->width(), readable);
    EXPECT_GT(next->rtfNewsML->x(), next->lvNewsML->geometry().right());
}

// A place stored off any edge of the screen (or of a screen unplugged since) opens the window
// whole: its title bar in sight, its frame inside the screen's available area.
TEST_F(NewsWindowOpening, APlaceStoredOffAnyEdgeOpensTheWholeWindowOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int right = PixelsToTwips(area.right(), Qt::Horizontal);
    const int bottom = PixelsToTwips(area.bottom(), Qt::Vertical);
    const struct {
        const char* what;
        int left, top;
    } places[] = {
        {"above the top", 1500, -600}, {"left of the left edge", -3000, 1500}, {"past the right edge", right - 1500, 1500},
        {"below the bottom", 1500, bottom - 900}, {"off every screen", 40000, 40000},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        Store("Left", place.left);
        Store("Top", place.top);
        auto window = Open();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
        EXPECT_GT(window->geometry().top(), window->frameGeometry().top());  // the title bar
        window->close();
    }
}

// A newsroom that configures no texts gets the program's own English: the list's headers and the
// Columns menu name the columns (they were blank), and once items are listed every header and
// the counts under them read whole (the word count read "0\u2026").
TEST_F(NewsWindowOpening, InTheBuiltInEnglishTheListNamesItsColumnsAndReadsWhole) {
    ResetInterfaceTexts();
    ASSERT_TRUE(QFile::copy(test::FixturePath(QStringLiteral("news/nitf_storm.xml")),
                            scratch_.Path(QStringLiteral("Wire/nitf_storm.xml"))));
    auto window = Open();
    const std::vector<std::string> names = {"Date and time", "Headline", "Slug",      "Category",
                                            "Priority",      "Revision", "Word count"};
    for (int column = 0; column < int(names.size()); ++column)
        EXPECT_EQ(window->lvNewsML->headerItem()->text(column).toStdString(), names[column]);
    EXPECT_EQ(window->mnuSlug->text().toStdString(), names[kNewsColSlug]);
    EXPECT_EQ(window->mnuWordCount->text().toStdString(), names[kNewsColWordCount]);

    window->cmdSearch_Click();
    window->WaitForListing();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->lvNewsML->topLevelItemCount(), 1);
    EXPECT_EQ(window->lvNewsML->topLevelItem(0)->text(kNewsColWordCount).toStdString(), "0312");
    QStringList cut = test::HeaderFaults(window->lvNewsML->header());
    for (int column : {kNewsColDate, kNewsColCategory, kNewsColPriority, kNewsColRevision, kNewsColWordCount})
        cut << test::CellFaults(window->lvNewsML, column);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace qb
