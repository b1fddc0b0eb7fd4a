// The RSS export: the pubDate table, the item split of the last part, a golden feed of two items,
// and feeds any XML parser reads as we wrote them, the shapes a plain concatenation would break
// included.

#include <QTimeZone>

#include "core/config_export_exchange.h"
#include "core/config_metadata_fields.h"
#include "core/config_reading.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "export/destination_export.h"
#include "export/rss_export.h"
#include "export_fixture.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

using test::ReadBytes;

// Fixture for the RSS export tests. The channel title's angle brackets and the link's ampersand
// must read back unchanged after a reparse, as the golden test checks for the title. staged_ is
// the staged story, and path_ is the file the export writes.
class RSSExport : public test::ExportTest {
protected:
    void SetUp() override {
        // The base setup runs first. The channel globals set after it are the ones every export in
        // these tests writes.
        ExportTest::SetUp();
        gRSSChannelTitle = QStringLiteral("Daily <news>");
        gRSSChannelLink = QStringLiteral("http://daily.example/?a=1&b=2");
        gRSSChannelDescription = QStringLiteral("All the news");
        gRSSChannelLanguage = QStringLiteral("fr");
        gRSSChannelTTL = QStringLiteral("60");
        gRSSChannelImageURL = QStringLiteral("http://daily.example/logo.gif");
        gInitials = QStringLiteral("JD");
        staged_ = Stage(QStringLiteral("exports/staged_rss.xml"), QStringLiteral("Final (JD).rss"));
        // The export reads its story from this global. It points at the staged copy, not at a
        // story the editor holds.
        gExportSourceStory = staged_;
        // The written file takes the staged name with .xml in place of .rss, so the initials stay
        // in the file name.
        path_ = gSendFolder + QStringLiteral("Final (JD).xml");
    }
    // Defaults to FTP mode. mode_ keeps the mode of the last call.
    bool Export(int mode = kExportModeFTP) {
        mode_ = mode;
        return ExportRSS(mode_);
    }
    // Wraps the fragment in a TextBox6 element so that RSSItems gets it as the story's last part.
    // email becomes each item's author. With titleItemOpen true, the output continues an item
    // already open and closes it with </item>. With it false, the first description opens an item
    // of its own. A fragment that fails to parse fails the expectation, but RSSItems still runs on
    // what was loaded.
    QString Items(const char* part, const char* email = "", bool titleItemOpen = true) {
        XmlDocument document;
        EXPECT_TRUE(document.loadXML(QStringLiteral("<TextBox6 Name=\"x\">") + QString::fromUtf8(part) +
                                     QStringLiteral("</TextBox6>")));
        return RSSItems(document.documentElement(), QString::fromUtf8(email), titleItemOpen);
    }

    QString staged_;
    QString path_;
    int mode_ = 0;
};

TEST_F(RSSExport, GoldenFeedOfTwoItems) {
    // Index 0 is left empty and gFTPServerIndex picks index 1, so the destination folder is
    // /texts. The FTP destination drops the initials: /texts/Final.xml.
    gFTPServerTextsDirectories = {QString(), QStringLiteral("/texts")};
    gFTPServerIndex = 1;
    ASSERT_TRUE(Export());
    ExpectGolden(path_, QStringLiteral("final_rss.xml"));
    EXPECT_EQ(gExportFile, path_);
    EXPECT_EQ(gExportDestination, QStringLiteral("/texts/Final.xml"));
    EXPECT_EQ(gExportDestinationFolder, gExportDestination);
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/home/jane/Stories/Final.xml"));
    XmlDocument document = Reparse(path_);
    const QList<XmlNode> items = document.selectNodes(QStringLiteral("/rss/channel/item"));
    ASSERT_EQ(items.size(), 2);
    // The parser returns markup in titles as characters, not elements, so it was written escaped.
    EXPECT_EQ(ChildElement(items[0], QStringLiteral("title")).text(), QStringLiteral("Lyon <b>wins</b> the cup\nA night of 12\u20AC"));
    EXPECT_EQ(ChildElement(items[1], QStringLiteral("description")).text(),
              QStringLiteral("<p/>Two goals in <i>ten</i> minutes.<p/>The crowd sang c\u0153ur."));
    EXPECT_EQ(ChildElement(items[1], QStringLiteral("link")).text(), QStringLiteral("http://news.example/final?a=1&b=2"));
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/rss/channel/title")).text(), QStringLiteral("Daily <news>"));
}

// Each date is read in the locale's own short order and written with English day and month names
// at the fixed time 00:00:01 UT. For example, en_US reads 3/12/2006 as month 3, day 12, which
// gives Sun, 12 Mar 2006. A zero, a word or an impossible day such as 31/02 gives an empty string.
TEST_F(RSSExport, PubDateTakesEnglishNamesInEveryLocale) {
    const struct {
        const char* text;
        const char* locale;
        const char* pubDate;
    } cases[] = {
        {"12/03/2006", "fr_FR", "Sun, 12 Mar 2006 00:00:01 UT"},
        {"3/12/2006", "en_US", "Sun, 12 Mar 2006 00:00:01 UT"},
        {"12.03.2006", "de_DE", "Sun, 12 Mar 2006 00:00:01 UT"},
        {"05/01/2007", "fr_FR", "Fri, 05 Jan 2007 00:00:01 UT"},
        {"0", "fr_FR", ""},
        {"tomorrow", "fr_FR", ""},
        {"31/02/2006", "fr_FR", ""},
    };
    // The date text and the locale are streamed into the message so that a failure names its case.
    for (const auto& c : cases)
        EXPECT_EQ(RSSPublicationDate(QString::fromLatin1(c.text), QLocale(QString::fromLatin1(c.locale))),
                  QString::fromLatin1(c.pubDate))
            << c.text << " " << c.locale;
}

TEST_F(RSSExport, LastBuildDateIsUniversalTime) {
    // The clock gives 00:30:05 at UTC+1 on 12 March. Taken back one hour, that is 23:30:05 on
    // Saturday 11 March, in UT.
    SetExportClock([] { return QDateTime(QDate(2006, 3, 12), QTime(0, 30, 5), QTimeZone(3600)); });
    ASSERT_TRUE(Export());
    EXPECT_TRUE(ReadBytes(path_).contains("<lastBuildDate>Sat, 11 Mar 2006 23:30:05 UT</lastBuildDate>"));
}

// Each case compares the exact fragment RSSItems returns, so a change in escaping or element order
// shows up.
TEST_F(RSSExport, TheLastPartSplitsIntoItems) {
    const struct {
        const char* part;
        const char* email;
        bool titleItemOpen;
        const char* items;
    } cases[] = {
        // no inter-title: the title item gets the description
        {"One<p/>two", "", true, "<description>One&lt;p/&gt;two</description></item>"},
        // an inter-title at the start closes the title item
        {"<inter1>Head</inter1>Text", "", true,
         "</item><item><title>Head</title><description>Text</description></item>"},
        // three paragraph marks give two escaped ones; a mark before a title's or section's end
        // goes, the part's last one stays
        {"a<p/><p/><p/>b<p/><inter2>T<p/></inter2>c<p/>", "", true,
         "<description>a&lt;p/&gt;&lt;p/&gt;b</description></item><item><title>T</title><description>c&lt;p/&gt;</description></item>"},
        // an address mid-section takes the rest of its section
        {"a http://x.example/ more<inter1>T</inter1>b", "", true,
         "<description>a </description><link>http://x.example/ more</link></item><item><title>T</title><description>b</description></item>"},
        // an address in a title stays there; a second one in a link stays inside it
        {"a http://x.example/ y http://z.example<inter1>T</inter1>b", "", true,
         "<description>a </description><link>http://x.example/ y http://z.example</link></item><item><title>T</title><description>b</description></item>"},
        {"a<inter1>http://t.example</inter1>b", "", true,
         "<description>a</description></item><item><title>http://t.example</title><description>b</description></item>"},
        // every description gets the author
        {"a<inter3>T</inter3>b", "j&d@x.example", true,
         "<author>j&amp;d@x.example</author><description>a</description></item><item><title>T</title><author>j&amp;d@x.example</author><description>b</description></item>"},
        // without a title item the first description gets its own item
        {"a<b>b</b><sup>2</sup><euro/><tab/>", "", false, "<item><description>a&lt;b&gt;b&lt;/b&gt;2&#8364;\t</description></item>"},
        // an empty last part closes the title item
        {"<note>only a note</note><note/>", "", true, "</item>"},
        {"", "", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Items(c.part, c.email, c.titleItemOpen), QString::fromUtf8(c.items)) << c.part;
}

TEST_F(RSSExport, EveryShapeOfStoryGivesAWellFormedFeed) {
    // None of these stories has a publication date that reads as a date, so no feed may hold a
    // pubDate element. Each feed must still parse and have exactly one channel title.
    for (const char* story : {
             "<Story><Metadata><Email>a@b</Email></Metadata><Body><TextBox0>T</TextBox0></Body></Story>",
             "<Story><Metadata/><Body><TextBox0>T</TextBox0><TextBox6><inter1>I</inter1>x</TextBox6></Body></Story>",
             "<Story><Metadata/><Body><TextBox6>x http://a.example y http://b.example</TextBox6></Body></Story>",
             "<Story><Body><TextBox6>x</TextBox6></Body></Story>",
             "<Story><Metadata><PublicationDate>0</PublicationDate></Metadata></Story>",
         }) {
        // Replaces the staged copy's bytes under the same name before each export.
        StageBytes(story, QStringLiteral("Final (JD).rss"));
        ASSERT_TRUE(Export()) << story;
        XmlDocument document = Reparse(path_);
        EXPECT_EQ(document.selectNodes(QStringLiteral("/rss/channel/title")).size(), 1) << story;
        EXPECT_FALSE(ReadBytes(path_).contains("<pubDate>")) << story;
    }
}

TEST_F(RSSExport, WorkflowDestinationAndTheInitialsWithoutATextsFolder) {
    // Without FTP text folders, the destination is the bare file name, initials included.
    ASSERT_TRUE(Export());
    EXPECT_EQ(gExportDestination, QStringLiteral("Final (JD).xml"));
    gExportTextsDirectory = scratch_.Path(QStringLiteral("Exports"));
    // In workflow mode the texts directory becomes the destination folder, and the file keeps its
    // initials.
    ASSERT_TRUE(Export(kExportModeWorkflow));
    EXPECT_EQ(gExportDestinationFolder, gExportTextsDirectory);
    EXPECT_EQ(gExportDestination, gExportTextsDirectory + QStringLiteral("/Final (JD).xml"));
}

TEST_F(RSSExport, AStagedCopyThatDoesNotParseIsReportedAndNothingIsWritten) {
    StageBytes("<Story><Body></Story>", QStringLiteral("Final (JD).rss"));
    // The report's prompt is answered OK in advance so that the failing export does not wait for a
    // user.
    prompts_.Answer(PromptAnswer::OK);
    QString logType;
    int mode = kExportModeFTP;
    // logType and mode are passed by reference. The failure must leave no file at path_ and give
    // exactly one beep.
    EXPECT_FALSE(ExportForDestination(QStringLiteral("RSS"), logType, mode));
    EXPECT_FALSE(QFile::exists(path_));
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

}  // namespace
}  // namespace qb
