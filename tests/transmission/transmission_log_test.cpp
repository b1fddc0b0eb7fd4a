/*
 * Tests the daily HTML transmission log. CreateHTMLLog starts today's file with a dated header and
 * trims older daily files to gNumberOfDailyLogsToKeep, AppendHTMLLogLines adds CRLF-ended lines,
 * and FTPLogLine and WorkflowLogLine format one entry each. The fixture points every log global at
 * its own scratch folder, so tests never share files. The last test checks the file-name forms and
 * how characters outside the code page are written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/config_transmission.h"
#include "core/globals.h"
#include "platform/files/file_href.h"
#include "settings/preferences.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "transmission/transmission_log.h"

namespace qb::test {
namespace {

class TransmissionLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing slash is needed because file names are joined to this folder by plain
        // concatenation.
        gLogsFolder = scratch_.Path(QStringLiteral("Logs")) + u'/';
        QDir().mkpath(gLogsFolder);
        gHTMLLogFile = gLogsFolder + HTMLLogFileName(QDate::currentDate());
        gNumberOfDailyLogsToKeep = 10;
        // The header test expects this colour as bgcolor "#00FF00".
        gBackgroundColorLogs = 0x00FF00;  // RGB(0, 255, 0)
        gTxtFormatLabel.clear();
        gTxtOtherFile = QStringLiteral("File");
    }
    // Older logs, one a day in 2020.
    void WriteOlderLogs(int count) {
        // Each file is named for a consecutive day from 1 January 2020, so the names sort oldest
        // first and all come before today's name.
        for (int i = 0; i < count; ++i)
            WriteBytes(gLogsFolder + HTMLLogFileName(QDate(2020, 1, 1).addDays(i)), "old\r\n");
    }

    ScratchDir scratch_;
};

TEST_F(TransmissionLogTest, TheHeaderIsWrittenOnceADay) {
    ASSERT_TRUE(CreateHTMLLog());
    // The header is compared byte for byte, with CRLF endings and today's date in the locale's
    // long format as Latin-1.
    const QByteArray header = "<html>\r\n<head>\r\n<title>Logs Quillbox</title>\r\n</head>\r\n"
                              "<body bgcolor=\"#00FF00\">\r\n<b><center><h1>Sending Logs</h1></center></b>\r\n"
                              "<center><h3>" + QLocale().toString(QDate::currentDate(), QLocale::LongFormat).toLatin1() +
                              "</h3></center>\r\n";
    // Only the header is expected after the first call; no section lines yet.
    EXPECT_EQ(ReadBytes(gHTMLLogFile), header);
    ASSERT_TRUE(AppendHTMLLogLines({QStringLiteral("<ul>"), QStringLiteral("</ul><hr>")}));
    // A second run the same day: no second header, a section below the first.
    ASSERT_TRUE(CreateHTMLLog());
    ASSERT_TRUE(AppendHTMLLogLines({QStringLiteral("<ul>"), QStringLiteral("</ul><hr>")}));
    EXPECT_EQ(ReadBytes(gHTMLLogFile), header + "<ul>\r\n</ul><hr>\r\n<ul>\r\n</ul><hr>\r\n");
}

TEST_F(TransmissionLogTest, ANewDayKeepsTheNewestLogs) {
    struct Case {
        int older;
        int keep;
        int remaining;  // the new day's log included
    };
    // Traced cases: 14 old plus today's make 15, trimmed to 10. For 10 and for 9 old files, 10
    // remain. A keep of 0 removes nothing, so 3 + 1 remain. A keep of -2 still leaves 10 of 13.
    for (const Case c : {Case{14, 10, 10}, Case{10, 10, 10}, Case{9, 10, 10}, Case{3, 0, 3 + 1}, Case{12, -2, 10}}) {
        // The trace value is older*100+keep, so the first case shows as 1410.
        SCOPED_TRACE(c.older * 100 + c.keep);
        QDir(gLogsFolder).removeRecursively();
        QDir().mkpath(gLogsFolder);
        WriteOlderLogs(c.older);
        gNumberOfDailyLogsToKeep = c.keep;
        ASSERT_TRUE(CreateHTMLLog());
        // The ISO dates in the names make name order the same as date order, so today's file is
        // last.
        const QStringList names = DailyLogNames(gLogsFolder);
        EXPECT_EQ(names.size(), c.remaining);
        EXPECT_EQ(names.last(), HTMLLogFileName(QDate::currentDate()));
        // The oldest went first.
        if (c.older >= 10)
            EXPECT_EQ(names.first(), HTMLLogFileName(QDate(2020, 1, 1).addDays(c.older - (c.remaining - 1))));
    }
}

TEST_F(TransmissionLogTest, EntryLinesInTheirSevenForms) {
    const QTime at(9, 5);
    // The space and the ampersand in the path check that the href is percent-encoded and then
    // HTML-escaped.
    const QString source = scratch_.Path(QStringLiteral("my stories/a&b.xml"));
    // A story with a source becomes a link, and one without becomes bold text. Both show the
    // duration with two decimals and a thousands separator, and the two story lines show the two
    // bracketed destination forms.
    EXPECT_EQ(FTPLogLine(LogItem::Story, at, QStringLiteral("a&b.xml"), source, 1.5, QStringLiteral("ftp.example"),
                         QStringLiteral("NewsML")),
              QStringLiteral("<li>09:05 - <i>Story</i> <a href=\"") + FileHref(source).toHtmlEscaped() +
                  QStringLiteral("\"><b>a&amp;b.xml</b></a> - Duration: 1.50 s [ftp://ftp.example,:NewsML]</li>"));
    EXPECT_TRUE(FileHref(source).contains(QStringLiteral("my%20stories")));
    EXPECT_EQ(FTPLogLine(LogItem::Story, at, QStringLiteral("<b>.xml"), QString(), 1234.5, QStringLiteral("h"),
                         QStringLiteral("RSS")),
              QStringLiteral("<li>09:05 - <i>Story</i> <b>&lt;b&gt;.xml</b> - Duration: 1,234.50 s [h/RSS]</li>"));
    // Photos and files get their own nested list and no destination.
    EXPECT_EQ(FTPLogLine(LogItem::Photo, at, QStringLiteral("p.jpg"), QString(), 0.25, QString(), QString()),
              QStringLiteral("<ul><li>09:05 - <i>Photo</i> p.jpg - Duration: 0.25 s</li></ul>"));
    EXPECT_EQ(FTPLogLine(LogItem::File, at, QStringLiteral("f.pdf"), QString(), 0, QString(), QString()),
              QStringLiteral("<ul><li>09:05 - <i>File</i> f.pdf - Duration: 0.00 s</li></ul>"));
    // Workflow lines read "user -> destination", and the destination is HTML-escaped.
    EXPECT_EQ(WorkflowLogLine(LogItem::Story, at, QStringLiteral("s.xml"), QStringLiteral("Jane"), QStringLiteral("Desk")),
              QStringLiteral("<li>09:05 - <i>Story</i> <b>s.xml</b> - Jane -> Desk</li>"));
    EXPECT_EQ(WorkflowLogLine(LogItem::Photo, at, QStringLiteral("p.jpg"), QStringLiteral("Jane"), QStringLiteral("<Desk>")),
              QStringLiteral("<ul><li>09:05 - <i>Photo</i> p.jpg - Jane -> &lt;Desk&gt;</li></ul>"));
    EXPECT_EQ(WorkflowLogLine(LogItem::File, at, QStringLiteral("f.pdf"), QStringLiteral("Jane"), QStringLiteral("Desk")),
              QStringLiteral("<ul><li>09:05 - <i>File</i> f.pdf - Jane -> Desk</li></ul>"));
}

TEST_F(TransmissionLogTest, NamesAndCharactersTheCodePageLacks) {
    EXPECT_EQ(HTMLLogFileName(QDate(2026, 3, 4)), QStringLiteral("Log Quillbox 2026-03-04.htm"));
    // The server name adds the user in brackets, with slashes and backslashes turned into
    // underscores, so "../Jane\Doe" cannot name a path.
    EXPECT_EQ(HTMLLogServerName(QDate(2026, 3, 4), QStringLiteral("../Jane\\Doe")),
              QStringLiteral("Log Quillbox 2026-03-04 [.._Jane_Doe].htm"));
    gHTMLLogFile = gLogsFolder + QStringLiteral("x.htm");
    // Characters the code page has are written as one byte each. Any other character becomes a
    // numeric character reference.
    ASSERT_TRUE(AppendHTMLLogLines({QStringLiteral("é € ✓")}));
    EXPECT_EQ(ReadBytes(gHTMLLogFile), QByteArray("\xE9 \x80 &#10003;\r\n"));
}

}  // namespace
}  // namespace qb::test
