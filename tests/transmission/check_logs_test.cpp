/*
 * Checks the Sending Logs window, which lists the HTML logs in gLogsFolder as dated links laid out
 * in rows. It opens the newest log in its own LogViewer, and clicking a link shows that day's log
 * in the same viewer. The fixture points gLogsFolder at a scratch folder and maximises the main
 * story window, so each test can check it is left maximised. It also captures any URL meant for
 * the desktop, so nothing leaves the test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include "core/globals.h"
#include "platform/desktop/shell_open.h"
#include "story/story_test_fixture.h"
#include "transmission/frm_check_logs.h"
#include "transmission/frm_log_viewer.h"
#include "transmission/transmission_log.h"

namespace qb::test {
namespace {

class CheckLogsTest : public StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        // The trailing slash is needed because file names are appended to the folder directly.
        gLogsFolder = scratch_.Path(QStringLiteral("Logs")) + u'/';
        QDir().mkpath(gLogsFolder);
        W().show();
        W().setWindowState(Qt::WindowMaximized);
    }
    // Log i is dated 1 January 2026 plus i days and reads Sent on day i+1, so the fifth log says
    // day 5.
    void WriteLogs(int count) {
        // Written newest first: the browser sorts them.
        for (int i = count - 1; i >= 0; --i)
            WriteBytes(gLogsFolder + HTMLLogFileName(QDate(2026, 1, 1).addDays(i)),
                       "<html><body>Sent on day " + QByteArray::number(i + 1) + "</body></html>\r\n");
    }

    // What the program's log viewer shows, or "" when it shows nothing.
    static QString Shown(const frmCheckLogs& logs) {
        // A viewer that exists but is hidden counts as showing nothing.
        if (logs.LogViewer == nullptr || !logs.LogViewer->isVisible())
            return {};
        return logs.LogViewer->txtLog->toPlainText().trimmed();
    }

    // Nothing is handed to the desktop: it may have no browser.
    QStringList opened_;
    ScopedUrlOpener opener_{[this](const QUrl& url) {
        opened_ << url.toLocalFile();
        return true;
    }};
};

// Links sit 960 apart, four to a row starting at 120, with rows 360 apart. The fifth link
// therefore starts a second row at left 120, top 480.
TEST_F(CheckLogsTest, FiveLogsFillARowAndShowTheNewestBesideTheEditor) {
    WriteLogs(5);
    {
        frmCheckLogs logs;
        logs.show();
        ASSERT_EQ(logs.Label.size(), 5);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(logs.LinkTop(i), 120);
            EXPECT_EQ(logs.LinkLeft(i), QList<int>({120, 1080, 2040, 3000})[i]);
        }
        EXPECT_EQ(logs.Label[0]->text(), QStringLiteral("2026-01-01"));
        EXPECT_EQ(logs.Label[4]->text(), QStringLiteral("2026-01-05"));
        EXPECT_EQ(logs.LinkTop(4), 480);
        EXPECT_EQ(logs.LinkLeft(4), 120);
        // Only the newest log, which opens on start, is marked visited.
        EXPECT_TRUE(logs.Visited(4));
        EXPECT_FALSE(logs.Visited(0));
        EXPECT_EQ(Shown(logs), QStringLiteral("Sent on day 5"));
        EXPECT_EQ(logs.LogViewer->windowTitle(), QStringLiteral("Sending Logs - 2026-01-05"));
        EXPECT_EQ(W().windowState(), Qt::WindowMaximized);
        EXPECT_EQ(logs.windowTitle(), QStringLiteral("Sending Logs"));

        // A link shows its day in the same viewer, and the editor stays as it is.
        logs.Label_Click(1);
        EXPECT_EQ(Shown(logs), QStringLiteral("Sent on day 2"));
        EXPECT_EQ(W().windowState(), Qt::WindowMaximized);
        EXPECT_TRUE(logs.Visited(1));
        EXPECT_TRUE(opened_.isEmpty());

        // Scrolling by 720 moves every link up by the same amount, and scrolling back to 0
        // restores them.
        logs.VScroll1->setValue(720);
        EXPECT_EQ(logs.LinkTop(0), 120 - 720);
        EXPECT_EQ(logs.LinkTop(4), 480 - 720);
        logs.VScroll1->setValue(0);
        EXPECT_EQ(logs.LinkTop(4), 480);
    }
    // The editor must still be maximised after the logs window is destroyed at the end of the
    // block.
    EXPECT_EQ(W().windowState(), Qt::WindowMaximized);
}

TEST_F(CheckLogsTest, ElevenLogsTakeThreeRows) {
    WriteLogs(11);
    frmCheckLogs logs;
    ASSERT_EQ(logs.Label.size(), 11);
    // Index 10 is row 10/4 = 2 and column 10%4 = 2, giving top 120 + 2*360 and left 2040.
    EXPECT_EQ(logs.LinkTop(10), 120 + 2 * 360);
    EXPECT_EQ(logs.LinkLeft(10), 2040);
    EXPECT_TRUE(logs.Visited(10));
    EXPECT_EQ(Shown(logs), QStringLiteral("Sent on day 11"));
}

TEST_F(CheckLogsTest, TheViewerReadsTheLogAsTheProgramWroteIt) {
    // The log is Windows-1252 with character references for the rest: ’ and — are bytes of that
    // code page above 0x7F, which read as Latin-1 would become control characters.
    const QString line = QStringLiteral("Journaux d\u2019envoi \u2014 \u00e9t\u00e9 \u0416");
    gHTMLLogFile = gLogsFolder + HTMLLogFileName(QDate(2026, 1, 1));
    // gHTMLLogFile is set first, so the program's own log writer creates and fills this day's
    // file.
    ASSERT_TRUE(CreateHTMLLog());
    ASSERT_TRUE(AppendHTMLLogLines({QStringLiteral("<p>") + line + QStringLiteral("</p>")}));
    frmCheckLogs logs;
    EXPECT_TRUE(Shown(logs).endsWith(line)) << Shown(logs).toStdString();
}

TEST_F(CheckLogsTest, NoLogsOpenNothingAndLeaveTheMainWindowAlone) {
    {
        frmCheckLogs logs;
        // The first link exists even with no logs, but it is hidden, and no viewer is made.
        EXPECT_FALSE(logs.Label[0]->isVisibleTo(&logs));
        EXPECT_EQ(logs.LogViewer, nullptr);
        EXPECT_EQ(W().windowState(), Qt::WindowMaximized);
    }
    EXPECT_EQ(W().windowState(), Qt::WindowMaximized);
}

}  // namespace
}  // namespace qb::test
