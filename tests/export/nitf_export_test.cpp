// The NITF export: a golden document of a rich staged story, the block conversion, the sparse
// shapes, and a document any XML parser reads as we wrote it.

#include "core/config_export_exchange.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "export/destination_export.h"
#include "export/nitf_export.h"
#include "export_fixture.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

using test::ReadBytes;

class NITFExport : public test::ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        gNITFCopyrightHolder = QStringLiteral("Ardenvale & \"Sons\"");
        gExportImagesDirectory = QStringLiteral("/srv/news/Photos");
        for (int part = 0; part < 7; ++part)
            labels_.parts[part] = QStringLiteral("Part %1").arg(part);
        labels_.parts[6] = QStringLiteral("Text <main>");
        path_ = Stage(QStringLiteral("exports/staged_nitf.xml"), QStringLiteral("Final (JD).xml"));
        gExportSourceStory = path_;
    }
    bool Export(int mode = kExportModeFTP) {
        mode_ = mode;
        return ExportNITF(mode_, labels_);
    }
    XmlDocument Reparse() { return ExportTest::Reparse(path_); }

    ExportLabels labels_;
    QString path_;
    int mode_ = 0;
};

TEST_F(NITFExport, GoldenDocument) {
    gFTPServerTextsDirectories = {QString(), QStringLiteral("/texts")};
    gFTPServerIndex = 1;
    ASSERT_TRUE(Export());
    ExpectGolden(path_, QStringLiteral("final_nitf.xml"));
    const QByteArray written = ReadBytes(path_);
    EXPECT_EQ(gExportFile, path_);
    EXPECT_EQ(gExportDestination, QStringLiteral("/texts/Final (JD).xml"));
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/home/jane/Stories/Final.xml"));
    EXPECT_EQ(gPublicationLevels, (std::array<QString, 4>{QStringLiteral("Daily & Co"), QStringLiteral("Sports"),
                                                          QStringLiteral("Lyon"), QStringLiteral("Cup")}));
    EXPECT_TRUE(written.endsWith("</nitf>\r\n\r\n"));
}

TEST_F(NITFExport, ReadsBackWithTheSameCharacters) {
    ASSERT_TRUE(Export());
    XmlDocument document = Reparse();
    const auto at = [&](const char* xpath) { return document.selectSingleNode(QLatin1String(xpath)); };
    EXPECT_EQ(at("/nitf/head/docdata/doc.copyright").getAttribute(QStringLiteral("holder")),
              QStringLiteral("Ardenvale & \"Sons\""));
    EXPECT_EQ(at("/nitf/head/docdata/key-list/keyword[2]").getAttribute(QStringLiteral("key")),
              QStringLiteral("R&D \u00E9lan"));
    EXPECT_EQ(at("/nitf/head/tobject/tobject.subject[2]").getAttribute(QStringLiteral("tobject.subject.detail")),
              QStringLiteral("Soccer \"league\""));
    EXPECT_EQ(at("/nitf/body/body.head/hedline/hl1").text(), QStringLiteral("Lyon wins 12"));
    EXPECT_EQ(at("/nitf/body/body.head/hedline/hl2").text(), QStringLiteral("A cur <night>"));
    EXPECT_EQ(at("/nitf/body/body.content/block[2]").getAttribute(QStringLiteral("style")), QStringLiteral("Part 3"));
    EXPECT_EQ(at("/nitf/body/body.content/block[2]").text().trimmed(), QStringLiteral("Lyon wins 12\u20AC"));
    EXPECT_EQ(at("/nitf/body/body.content/block[3]").text().trimmed(), QStringLiteral("A c\u0153ur <night>"));
    const XmlNode text = at("/nitf/body/body.content/block[4]");
    EXPECT_EQ(text.getAttribute(QStringLiteral("style")), QStringLiteral("Text <main>"));
    EXPECT_EQ(text.text().trimmed(), QStringLiteral("Intro nowSecond halfA bold,\tunder x2 \u0152uvre \u2019quoted\u2019"));
    EXPECT_EQ(at("/nitf/body/body.content/media[1]/media-caption").text(), QStringLiteral("Crowd at the \u201Cstade\u201D"));
    EXPECT_EQ(at("/nitf/body/body.content/media[1]/media-reference").getAttribute(QStringLiteral("source")),
              QStringLiteral("file:///srv/news/Photos/crowd%20(JD).jpg"));
}

TEST_F(NITFExport, ASparseStoryDropsItsLinesAndStaysWellFormed) {
    const struct {
        const char* story;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {"<Story><Metadata><Keywords/></Metadata><Body><TextBox6>x</TextBox6></Body></Story>",
         {"\t<docdata>\r\n\t\t<urgency ed-urg=\"5\"/>", "<doc.rights limitations=\"\"/>", "\t<pubdata\t/>\r\n",
          "<body.head>\r\n\t</body.head>", "<block style=\"Text &lt;main&gt;\">\r\nx\r\n\t\t</block>"},
         {"<tobject", "<key-list>", "<hedline>", "<byline>", "<media"}},
        {"<Story><Metadata><Publication>P</Publication></Metadata></Story>",
         {"<pubdata name=\"P\"\t/>", "<body>\r\n</body>\r\n</nitf>"},
         {"body.content", "body.head"}},
        {"<Story><Body><TextBox4/></Body></Story>",
         {"<nitf>\r\n<body>", "<hedline>\r\n\t\t\t<hl2></hl2>\r\n\t\t</hedline>", "\t</body.content>"},
         {"<head>", "<hl1>"}},
        // Empty styled lines of a story written before: no trace in the block.
        {"<Story><Body><TextBox6><b>Title</b><p/><b></b><p/><i><u/></i>Text<sup/></TextBox6></Body></Story>",
         {"<em style=\"bold\">Title</em><p/><p/>Text\r\n"},
         {"<b>", "<b/>", "<i", "<u", "<sup", "<em style=\"italics\">", "<em style=\"underline\">", "<em style=\"super\">"}},
    };
    for (const auto& c : cases) {
        StageBytes(c.story, QStringLiteral("Final (JD).xml"));
        ASSERT_TRUE(Export()) << c.story;
        const QByteArray bytes = ReadBytes(path_);
        for (const char* text : c.present)
            EXPECT_TRUE(bytes.contains(text)) << c.story << " lacks " << text;
        for (const char* text : c.absent)
            EXPECT_FALSE(bytes.contains(text)) << c.story << " has " << text;
        Reparse();
    }
}

TEST_F(NITFExport, AStagedCopyThatDoesNotParseIsReportedAndLeftUntouched) {
    const QByteArray bytes("<Story><Body></Story>");
    StageBytes(bytes, QStringLiteral("Final (JD).xml"));
    prompts_.Answer(PromptAnswer::OK);
    EXPECT_FALSE(Export());
    EXPECT_EQ(ReadBytes(path_), bytes);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Parsing error:") + path_));
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(NITFExport, TheDispatchRunsTheWriterOnTheStagedStory) {
    gExportSourceStory.clear();
    QString logType;
    int mode = kExportModeFTP;
    ASSERT_TRUE(ExportForDestination(QStringLiteral("NITF"), logType, mode));
    EXPECT_EQ(gExportSourceStory, path_);
    EXPECT_TRUE(ReadBytes(path_).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<nitf>\r\n<head>"));
}

}  // namespace
}  // namespace qb
