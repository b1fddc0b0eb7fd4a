// The NewsML export: golden documents of one rich staged story in both encodings, the body
// conversion, and what every output must be: a document any XML parser reads as we wrote it.

#include <QFile>

#include "core/config_export_exchange.h"
#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "export/newsml_export.h"
#include "export_fixture.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;

// The fixture stages a sample story under a name holding initials in brackets and sets labels with
// an ampersand, guillemets and non-ASCII letters, so escaping in attribute values is exercised by
// every export.
class NewsMLExport : public test::ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        gClient = QStringLiteral("Client");
        gInitials = QStringLiteral("JD");
        // The catalog value holds ampersands, so writing it exercises escaping.
        gNewsMLCatalog = QStringLiteral("http://catalog.example/newsml?a=1&b=2");
        gNewsMLProviderId = QStringLiteral("news.example");
        gNewsMLProvider = QStringLiteral("Ardenvale Works");
        gNewsMLLanguage = QStringLiteral("fr");
        gNewsMLMappingTextBox[6] = QStringLiteral("Main text");
        labels_ = ExportLabels{.publication = QStringLiteral("Publication"),
                               .classification = QStringLiteral("Classification"),
                               .sectionGeneral = QStringLiteral("Section"),
                               .publicationDate = QStringLiteral("Date"),
                               .storyTypes = QStringLiteral("Type \u00ABstory\u00BB"),
                               .keywordsRoot = QStringLiteral("Keywords & tags")};
        path_ = Stage(QStringLiteral("exports/staged_match.xml"), QStringLiteral("Match (JD).xml"));
        gExportSourceStory = path_;
    }
    bool Export(int mode = kExportModeFTP) {
        mode_ = mode;
        // The labels set up above go with the mode into the writer.
        return ExportNewsML(mode_, labels_);
    }
    // Compares the written file with the named golden file.
    void ExpectGolden(const QString& name) { ExportTest::ExpectGolden(path_, name); }
    XmlDocument Reparse() { return ExportTest::Reparse(path_); }

    ExportLabels labels_;
    QString path_;
    int mode_ = 0;
};

TEST_F(NewsMLExport, GoldenDocumentInUtf8WithRelativePhotoReferences) {
    gStoriesEncoding = QStringLiteral("UTF-8");
    gNewsMLImagesRelativePath = QStringLiteral("images\\2006");
    // Index 1 selects the second server, so the destination is its texts directory joined to the
    // staged file name.
    gFTPServerTextsDirectories = {QString(), QStringLiteral("/texts")};
    gFTPServerIndex = 1;
    ASSERT_TRUE(Export());
    ExpectGolden(QStringLiteral("match_newsml_utf8.xml"));
    EXPECT_EQ(gExportFile, path_);
    EXPECT_EQ(gExportDestination, QStringLiteral("/texts/Match (JD).xml"));
    // The history entry records the story's original path, not the staged copy.
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/home/jane/Stories/Match.xml"));
    // Writing also records the story's publication as the first publication level.
    EXPECT_EQ(gPublicationLevels[0], QStringLiteral("Daily & Co"));
    const QByteArray bytes = ReadBytes(path_);
    EXPECT_TRUE(bytes.contains("<CopyrightLine>\xC2\xA9 2006 Ardenvale Works</CopyrightLine>"));
    // The euro mark becomes the sign's three UTF-8 bytes, and the ampersand and angle brackets
    // from the story are escaped.
    EXPECT_TRUE(bytes.contains("12\xE2\x82\xAC by R&amp;D &lt;x&gt; now"));
    EXPECT_TRUE(bytes.endsWith("</NewsML>\r\n\r\n"));
}

TEST_F(NewsMLExport, GoldenDocumentInLatin1WithFolderPhotoReferences) {
    gStoriesEncoding = QStringLiteral("ISO-8859-1");
    // An absolute folder for photo references replaces the relative path of the UTF-8 test.
    gNewsMLImagesDirectory = QStringLiteral("C:\\News\\Photos");
    gExportTextsDirectory = scratch_.Path(QStringLiteral("Exports"));
    ASSERT_TRUE(Export(kExportModeWorkflow));
    ExpectGolden(QStringLiteral("match_newsml_latin1.xml"));
    // In workflow mode the destination is the local texts directory rather than a server's.
    EXPECT_EQ(gExportDestination, gExportTextsDirectory + QStringLiteral("/Match (JD).xml"));
    const QByteArray bytes = ReadBytes(path_);
    EXPECT_TRUE(bytes.contains("<CopyrightLine>\xA9 2006 Ardenvale Works</CopyrightLine>"));
    EXPECT_TRUE(bytes.contains("12&#8364; by"));  // a reference where the encoding lacks the sign
    EXPECT_TRUE(bytes.contains("&#8217;quoted&#8217;"));  // what ISO-8859-1 readers would take for a control
    // The oe ligature lies outside ISO-8859-1 as well and becomes a reference.
    EXPECT_TRUE(bytes.contains("c&#339;ur"));
}

TEST_F(NewsMLExport, BothEncodingsReadBackWithTheSameCharacters) {
    for (const char* encoding : {"UTF-8", "ISO-8859-1"}) {
        gStoriesEncoding = QString::fromLatin1(encoding);
        // Each encoding needs a fresh staged copy, since the previous export replaced it with
        // NewsML.
        Stage(QStringLiteral("exports/staged_match.xml"), QStringLiteral("Match (JD).xml"));
        ASSERT_TRUE(Export());
        XmlDocument document = Reparse();
        // The lookups below check that values holding markup characters or non-ASCII letters read
        // back unchanged: the byline's ampersand, the angle brackets in a topic type attribute,
        // the guillemets in the last property's label.
        const XmlNode item = document.selectSingleNode(QStringLiteral("/NewsML/NewsItem/NewsComponent"));
        EXPECT_EQ(item.selectSingleNode(QStringLiteral("NewsLines/HeadLine")).text(),
                  QStringLiteral("Cup final \u00A9 \u00E9t\u00E9")) << encoding;
        EXPECT_EQ(item.selectSingleNode(QStringLiteral("NewsLines/ByLine")).text(), QStringLiteral("J. Doe & M. Roe"));
        EXPECT_EQ(item.selectSingleNode(QStringLiteral("NewsLines/SlugLine")).text(), QStringLiteral("Lyon-OL \u00E9quipe"));
        EXPECT_EQ(item.selectSingleNode(QStringLiteral("TopicSet/Topic[2]/TopicType")).getAttribute(QStringLiteral("FormalName")),
                  QStringLiteral("Teams <A>"));
        EXPECT_EQ(item.selectSingleNode(QStringLiteral("TopicSet")).getAttribute(QStringLiteral("FormalName")),
                  QStringLiteral("Keywords & tags"));
        EXPECT_EQ(item.selectSingleNode(QStringLiteral("Metadata/Property[last()]")).getAttribute(QStringLiteral("FormalName")),
                  QStringLiteral("Type \u00ABstory\u00BB"));
        const XmlNode body = item.selectSingleNode(QStringLiteral("NewsComponent/ContentItem/DataContent"));
        // The body holds two paragraphs and one hl2 inter-title whose quotes read back as plain
        // quote marks.
        EXPECT_EQ(body.selectNodes(QStringLiteral("p")).size(), 2);
        EXPECT_EQ(body.selectSingleNode(QStringLiteral("hl2")).text(), QStringLiteral("The \"match\""));
        EXPECT_TRUE(body.text().contains(QStringLiteral("\t\u00E9lan caf\u00E9 c\u0153ur ")));
        EXPECT_TRUE(body.text().contains(QStringLiteral("\u2019quoted\u2019")));
    }
}

TEST_F(NewsMLExport, ASparseStoryLeavesOutWhatItLacks) {
    // Clearing the client and staging a story with only a publication and an author drops the
    // elements with nothing to show, while required lines stay as empty elements.
    gClient.clear();
    StageBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Story><Metadata><Publication>A&amp;B</Publication>"
               "<Author>Ann</Author></Metadata><Body><TextBox0></TextBox0><TextBox1>Not the head</TextBox1>"
               "<TextBox6></TextBox6><Signature/></Body></Story>",
               QStringLiteral("Match (JD).xml"));
    ASSERT_TRUE(Export());
    const QByteArray bytes = ReadBytes(path_);
    for (const char* absent : {"<TopicSet", "<SlugLine", "<DescriptiveMetadata", "<Provider>", "<NameLabel", "photo0"})
        EXPECT_FALSE(bytes.contains(absent)) << absent;
    // The headline comes from part 0 even when it is empty, so part 1's text is not taken in its
    // place; an empty part 6 still gives one empty paragraph.
    for (const char* present : {"<HeadLine></HeadLine>", "<ByLine></ByLine>", "<Party FormalName=\"Ann\"/>",
                                "<Status FormalName=\"Usable\"/>", "<Property FormalName =\"Publication\" Value=\"A&amp;B\"/>",
                                "<DataContent><p></p></DataContent>"})
        EXPECT_TRUE(bytes.contains(present)) << present;
    // The sparse document must still read back as XML.
    Reparse();
}

TEST_F(NewsMLExport, AStagedCopyThatDoesNotParseIsReportedAndLeftUntouched) {
    const QByteArray bytes("<Story><Body></Story>");
    StageBytes(bytes, QStringLiteral("Match (JD).xml"));
    prompts_.Answer(PromptAnswer::OK);
    EXPECT_FALSE(Export());
    EXPECT_EQ(ReadBytes(path_), bytes);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Parsing error:") + path_ + QStringLiteral(", line:1")));
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST(NewsMLSubjectCodes, LevelFollowsTheTrailingZeros) {
    // The level follows the trailing zeros of the eight digits: six give Subject, three give
    // SubjectMatter and none give SubjectDetail.
    EXPECT_EQ(SubjectCodeLevel(QStringLiteral("04000000")), QStringLiteral("Subject"));
    EXPECT_EQ(SubjectCodeLevel(QStringLiteral("04005000")), QStringLiteral("SubjectMatter"));
    EXPECT_EQ(SubjectCodeLevel(QStringLiteral("04005001")), QStringLiteral("SubjectDetail"));
}

// Runs NewsMLBody on a lone part element, with no staged story, under each row's encoding.
class NewsMLBodyConversion : public test::ExportTest {};

TEST_F(NewsMLBodyConversion, StoryMarkupBecomesOneLineOfParagraphs) {
    const struct {
        const char* part;  // the TextBox6 element's content as stored
        const char* body;
        // Rows that name no encoding are converted as ISO-8859-1.
        const char* encoding = "ISO-8859-1";
    } cases[] = {
        {"First<p/>Second", "<p>First</p><p>Second</p>"},
        {"A<p/><p/><p/><p/><p/><p/><p/><p/><p/><p/>B", "<p>A</p><p>B</p>"},
        {"A<p/><p/><p/><p/><p/><p/><p/><p/><p/><p/><p/>B", "<p>A</p><p></p><p>B</p>"},
        {"<p/>A", "<p></p><p>A</p>"},
        {"", "<p></p>"},
        {"Intro<p/><inter1>Title</inter1><p/>Text", "<p>Intro</p><hl2>Title</hl2><p>Text</p>"},
        {"<inter3>T</inter3>", "<hl2>T</hl2>"},
        {"A <b>bold</b> and <sup>e</sup>", "<p>A <em style=\"bold\">bold</em> and <em style=\"super\">e</em></p>"},
        {"<i>i</i><u>u</u>", "<p><em style=\"italics\">i</em><em style=\"underline\">u</em></p>"},
        {"R&amp;D &lt;x&gt; &quot;q&quot;", "<p>R&amp;D &lt;x&gt; &quot;q&quot;</p>"},
        {"!p!! and !/em!!", "<p>!p!! and !/em!!</p>"},  // placeholder-like text stays text
        {"Word<note>check this</note> end", "<p>Word end</p>"},
        {"a<note>1</note><note>2</note>b", "<p>ab</p>"},
        {"a<b>b<note>n</note></b>", "<p>a<em style=\"bold\">b</em></p>"},
        {"line\r\nbreak", "<p>linebreak</p>"},
        {"12<euro/> <oe/> <OE/>", "<p>12\xE2\x82\xAC \xC5\x93 \xC5\x92</p>"},
        {"<b>T</b><p/><b/><p/><i><u></u></i>x", "<p><em style=\"bold\">T</em></p><p>x</p>"},  // empty styles leave nothing
        {"12<euro/> <oe/>", "<p>12\xE2\x82\xAC \xC5\x93</p>", "UTF-8"},
        {"a<tab/>b", "<p>a\tb</p>"},
        {"\xC3\xA9", "<p>\xC3\xA9</p>", "UTF-8"},
    };
    // Rows show ten marks in a row still giving one break while eleven add an empty paragraph, a
    // leading mark giving an empty first paragraph, an empty part giving one empty paragraph,
    // inter1 and inter3 both becoming hl2, and notes dropped with their text.
    for (const auto& c : cases) {
        gStoriesEncoding = QString::fromLatin1(c.encoding);
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(QStringLiteral("<TextBox6 CharCount=\"3\" Name=\"x\">") + QString::fromUtf8(c.part) +
                                     QStringLiteral("</TextBox6>")))
            << c.part;
        // Under UTF-8 the body holds encoded bytes, one per character, so the expected bytes are
        // read as Latin-1; otherwise it holds the characters themselves and the expected bytes are
        // decoded as UTF-8. In the last row the accented letter comes out as its two UTF-8 bytes.
        const QString expected =
            gStoriesEncoding == QLatin1String("UTF-8") ? QString::fromLatin1(c.body) : QString::fromUtf8(c.body);
        EXPECT_EQ(NewsMLBody(document.documentElement()), expected) << c.part;
    }
}

TEST_F(NewsMLBodyConversion, ANoteMarkWithoutItsEndStaysAsText) {
    XmlDocument document;
    // An empty note element, unlike one with content, is not dropped but written as escaped text.
    ASSERT_TRUE(document.loadXML(QStringLiteral("<TextBox6>a<note/>b</TextBox6>")));
    EXPECT_EQ(NewsMLBody(document.documentElement()), QStringLiteral("<p>a&lt;note/&gt;b</p>"));
}

}  // namespace
}  // namespace qb
