// The Milenium insert export: the example insert byte for byte, the numbering of images, the
// section levels and the classification path, the part conversion, the configured names that
// cannot name an element, and inserts any XML parser reads as we wrote them.

#include <QLocale>

#include "core/config_export_exchange.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "export/destination_export.h"
#include "export/milenium_export.h"
#include "export_fixture.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

using test::ReadBytes;

// The fixture sets an element name for every insert field, a section level of 2 and a fifteen-day
// expiry offset, then stages a sample story whose file each export replaces with the insert.
class MileniumExport : public test::ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));  // day/month/year
        gMileniumPublication = QStringLiteral("Pub");
        gMileniumSection = QStringLiteral("Sec");
        gMileniumSectionLevel = 2;
        gMileniumStory = QStringLiteral("Story");
        gMileniumStoryName = QStringLiteral("Name");
        gMileniumExpirationDate = QStringLiteral("Exp");
        // Days added to the publication date, or to today when there is none, to give the date in
        // the Exp element.
        gMileniumAddToPublicationDate = 15;
        gMileniumForm = QStringLiteral("Form");
        gMileniumClassification = QStringLiteral("Class");
        gMileniumTaxonomy = QStringLiteral("Tax");
        gMileniumAuthor = QStringLiteral("Author");
        // Parts 0 to 6 get element names Text0 to Text6, so an element in the insert shows which
        // part it came from.
        for (int part = 0; part < 7; ++part)
            gMileniumTextBox[part] = QStringLiteral("Text%1").arg(part);
        gMileniumSignature = QStringLiteral("Sig");
        gMileniumImage = QStringLiteral("Photo");
        gMileniumCaptionElement = QStringLiteral("Legend");
        // The staged copy is both the export's input and its output: gExportSourceStory names it
        // and the insert replaces its bytes.
        path_ = Stage(QStringLiteral("exports/staged_milenium.xml"), QStringLiteral("Match.xml"));
        gExportSourceStory = path_;
    }
    void TearDown() override {
        // Restores the default locale so later tests do not format dates day first.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ExportTest::TearDown();
    }
    bool Export(int mode = kExportModeFTP) {
        // The mode is kept in mode_ and passed from there; FTP is the default, and workflow mode
        // is used where a texts directory is set.
        mode_ = mode;
        return ExportMileniumInsert(mode_);
    }
    // The insert of a story built from its metadata and body, as text.
    QByteArray Insert(const QString& metadata, const QString& rest) {
        StageBytes((QStringLiteral("<Story><Metadata>") + metadata + QStringLiteral("</Metadata>") + rest +
                    QStringLiteral("</Story>")).toUtf8(),
                   QStringLiteral("Match.xml"));
        EXPECT_TRUE(Export());
        // Reads the written insert back as XML before its bytes are returned.
        Reparse(path_);
        return ReadBytes(path_);
    }

    QString path_;
    int mode_ = 0;
};

TEST_F(MileniumExport, TheExampleInsertByteForByte) {
    // Uses the sample story as staged, so every value below comes from its metadata and body.
    gExportTextsDirectory = scratch_.Path(QStringLiteral("Exports"));
    ASSERT_TRUE(Export(kExportModeWorkflow));
    // The declaration names ISO-8859-1 and every line ends in CRLF; the publication text sits
    // directly inside Pub before the section line, and the classification path joins publication,
    // classification and general section with /#.
    EXPECT_EQ(ReadBytes(path_), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\" ?>\r\n"
                                           "<Pub>Daily\r\n"
                                           "<Sec>Football</Sec>\r\n"
                                           "<Story>\r\n"
                                           "<Name>Match.xml</Name>\r\n"
                                           "<Exp>27/03/2006</Exp>\r\n"
                                           "<Form>Brief</Form>\r\n"
                                           "<Class>Daily/#Sports/#Football</Class>\r\n"
                                           "<Tax>Soccer</Tax>\r\n"
                                           "<Author>Ann</Author>\r\n"
                                           "<Text6><P>Hello</P><P>world</P></Text6>\r\n"
                                           "<Sig><P>A. B.</P></Sig>\r\n"
                                           "<Photo>My goal.jpg</Photo>\r\n"
                                           "<Legend><P>Goal</P></Legend>\r\n"
                                           "</Story>\r\n"
                                           "</Pub>\r\n"));
    EXPECT_EQ(gExportFile, path_);
    // In workflow mode the destination is the texts directory joined to the staged file's name.
    EXPECT_EQ(gExportDestination, gExportTextsDirectory + QStringLiteral("/Match.xml"));
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/home/ann/Stories/Match.xml"));
    QString logType;
    int mode = kExportModeFTP;
    // The first export replaced the staged copy with its insert, so the story is staged again
    // before the dispatch by destination name runs the same writer.
    Stage(QStringLiteral("exports/staged_milenium.xml"), QStringLiteral("Match.xml"));
    ASSERT_TRUE(ExportForDestination(QStringLiteral("MileniumInsert"), logType, mode));
    EXPECT_TRUE(ReadBytes(path_).contains("<Pub>Daily\r\n"));
}

TEST_F(MileniumExport, ImagesAreNumberedByTheirBags) {
    // Three bags: the first holds only an image, the second only a caption, the third both.
    const QByteArray bytes = Insert(QString(), QStringLiteral(
        "<Images><ImageBag><Image href=\"a.jpg\"/></ImageBag>"
        "<ImageBag><Caption>No image</Caption></ImageBag>"
        "<ImageBag><Image href=\"file:///C:/Photos/My%20goal.jpg\"/><Caption>R&amp;D</Caption></ImageBag></Images>"));
    // The first bag's elements carry no number and later bags' take their bag's index, so bag 1's
    // caption is Legend1 though that bag has no image; the file URL loses its scheme and its %20
    // becomes a space, while the escaped ampersand stays escaped.
    EXPECT_TRUE(bytes.contains("<Photo>a.jpg</Photo>\r\n<Legend1><P>No image</P></Legend1>\r\n"
                               "<Photo2>C:/Photos/My goal.jpg</Photo2>\r\n<Legend2><P>R&amp;D</P></Legend2>\r\n</Story>"));
    EXPECT_FALSE(bytes.contains("<Legend>"));
    // Photo1 could only appear if a bag without an image still wrote an image element.
    EXPECT_FALSE(bytes.contains("Photo1"));
}

TEST_F(MileniumExport, SectionLevelAndClassificationPath) {
    const struct {
        int level;
        const char* metadata;
        const char* section;  // "" when no section line
        const char* path;     // "" when no classification line
    } cases[] = {
        {2, "<Publication>Daily</Publication><Classification>Sports</Classification><SectionGeneral>Football</SectionGeneral>",
         "<Sec>Football</Sec>", "<Class>Daily/#Sports/#Football</Class>"},
        {3, "<Publication>Daily</Publication><Classification>Sports</Classification><SectionGeneral>Football</SectionGeneral>",
         "<Sec>Sports</Sec>", "<Class>Daily/#Sports/#Football</Class>"},
        {3, "<Classification>Sports</Classification><SectionLocal>Lyon</SectionLocal><SubSectionLocal>Cup</SubSectionLocal>",
         "<Sec>Lyon</Sec>", "<Class>/#Sports/#Lyon/#Cup</Class>"},
        {2, "<Publication>Daily</Publication><SectionGeneral>Football</SectionGeneral>", "<Sec>Football</Sec>",
         "<Class>Football</Class>"},
        {2, "<Publication>Daily</Publication><Classification>Sports</Classification><SubSectionGeneral/>",
         "", "<Class>Daily/#Sports/#</Class>"},  // the empty sub-section is the section: no line
        {1, "<Classification>Sports</Classification>", "<Sec>Sports</Sec>", "<Class>/#Sports</Class>"},
        {2, "<Publication>Daily</Publication>", "", ""},
    };
    // Raising the level from 2 to 3 moves the section line from the general section to the
    // classification while the path stays the same; with a local section, level 3 takes it and the
    // path runs through local section and sub-section. The path opens with the publication, so
    // without one it starts with /#, and without a classification the general section stands
    // alone.
    for (const auto& c : cases) {
        gMileniumSectionLevel = c.level;
        const QByteArray bytes = Insert(QString::fromUtf8(c.metadata), QString());
        if (*c.section)
            EXPECT_TRUE(bytes.contains(QByteArray(c.section) + "\r\n<Story>")) << c.metadata << "\n" << bytes.constData();
        else
            EXPECT_FALSE(bytes.contains("<Sec>")) << c.metadata;
        if (*c.path)
            EXPECT_TRUE(bytes.contains(QByteArray(c.path) + "\r\n")) << c.metadata << "\n" << bytes.constData();
        else
            EXPECT_FALSE(bytes.contains("<Class>")) << c.metadata;
    }
}

TEST_F(MileniumExport, PartConversion) {
    // Rows: a paragraph mark closes and reopens P, leaving the outer pair to the caller; an
    // inter-title loses its inner mark and becomes INTER; notes vanish with their text; a no-break
    // space becomes a plain space; the euro and oe marks become their characters; inter2 passes
    // through unchanged.
    const struct {
        const char* part;
        const char* insert;
    } cases[] = {
        {"<b>Title</b><p/><inter1>Inter<p/></inter1>More", "<B>Title</B><INTER>Inter</INTER>More"},
        {"Word<note>check this</note> end<note>a</note><note/>", "Word end"},
        {"<p/>", "</P><P>"},
        {"", ""},
        {"a\u00A0b &amp; <i>c</i><u>d</u><sup>2</sup><tab/><euro/><oe/><OE/>", "a b &amp; <I>c</I><U>d</U><SUP>2</SUP>\t\u20AC\u0153\u0152"},
        {"<inter2>Two</inter2>", "<inter2>Two</inter2>"},
    };
    for (const auto& c : cases) {
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(QStringLiteral("<TextBox4 Name=\"x\">") + QString::fromUtf8(c.part) +
                                     QStringLiteral("</TextBox4>")));
        EXPECT_EQ(MileniumPart(document.documentElement(), 4), QString::fromUtf8(c.insert)) << c.part;
    }
}

// A zero date, a non-date and no date all count the offset from the fixture clock, so all three
// give the same expiry.
TEST_F(MileniumExport, ExpirationCountsFromTodayWithoutADate) {
    // the fixture clock: 30 November 2006
    for (const char* date : {"<PublicationDate>0</PublicationDate>", "<PublicationDate>soon</PublicationDate>", ""})
        EXPECT_TRUE(Insert(QString::fromUtf8(date), QString()).contains("<Exp>15/12/2006</Exp>")) << date;
}

TEST_F(MileniumExport, AStoryWithoutMetadataStillOpensItsElements) {
    // Without Metadata the insert still opens an empty Pub, the Story element, its name and an
    // expiry from the fixture clock; escaped text in the body stays escaped.
    StageBytes("<Story><Body><TextBox0>T&amp;x</TextBox0><Signature>S &lt;x&gt;</Signature></Body></Story>",
               QStringLiteral("Match.xml"));
    ASSERT_TRUE(Export());
    const QByteArray bytes = ReadBytes(path_);
    EXPECT_TRUE(bytes.contains("\r\n<Pub>\r\n<Story>\r\n<Name>Match.xml</Name>\r\n<Exp>15/12/2006</Exp>\r\n"
                               "<Text0><P>T&amp;x</P></Text0>\r\n<Sig><P>S &lt;x&gt;</P></Sig>\r\n</Story>\r\n</Pub>\r\n"))
        << bytes.constData();
    // No metadata means no original path, so no history entry is recorded.
    EXPECT_TRUE(gLogStoryFile.isEmpty());
}

TEST_F(MileniumExport, ReadsBackWithTheSameCharacters) {
    // The euro and oe marks, curly quotes and accents lie outside ASCII, some outside ISO-8859-1;
    // reading the insert back must yield the same characters.
    Insert(QStringLiteral("<Publication>Caf\u00E9 &amp; Co</Publication>"),
           QStringLiteral("<Body><TextBox2>12<euro/> c<oe/>ur \u2019x\u2019 \u00E9t\u00E9</TextBox2></Body>"));
    XmlDocument document = Reparse(path_);
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/Pub/Story/Text2/P")).text(),
              QStringLiteral("12\u20AC c\u0153ur \u2019x\u2019 \u00E9t\u00E9"));
    // startsWith, because the Pub element's text also holds the text of its child elements.
    EXPECT_TRUE(document.selectSingleNode(QStringLiteral("/Pub")).text().startsWith(QStringLiteral("Caf\u00E9 & Co")));
}

TEST_F(MileniumExport, ElementsWithoutAUsableNameAreLeftOut) {
    // The changed names are empty, begin with a digit and hold a space, or hold angle brackets;
    // the elements they would name are left out with their content, while the name with a
    // non-ASCII letter is kept and found again after reparsing.
    gMileniumTextBox[6].clear();
    gMileniumSignature = QStringLiteral("2nd sig");
    gMileniumImage = QStringLiteral("Photo<x>");
    gMileniumSection = QStringLiteral("Secci\u00F3n");
    ASSERT_TRUE(Export());
    const QByteArray bytes = ReadBytes(path_);
    for (const char* absent : {"Hello", "A. B.", "My goal", "<>"})
        EXPECT_FALSE(bytes.contains(absent)) << absent;
    // The caption's element keeps its name, so leaving out the image does not drop its caption.
    EXPECT_TRUE(bytes.contains("<Legend><P>Goal</P></Legend>"));
    XmlDocument document = Reparse(path_);
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/Pub/Secci\u00F3n")).text(), QStringLiteral("Football"));
}

TEST_F(MileniumExport, WithoutPublicationOrStoryNameNothingIsWritten) {
    // A name holding a space cannot name the Pub or Story element, so the export fails before
    // writing and the staged copy keeps its bytes.
    for (QString* setting : {&gMileniumPublication, &gMileniumStory}) {
        const QString kept = *setting;
        *setting = QStringLiteral("has blank");
        const QByteArray staged = ReadBytes(path_);
        // Queues the OK answer for the message each failed export shows.
        prompts_.Answer(PromptAnswer::OK);
        EXPECT_FALSE(Export());
        EXPECT_EQ(ReadBytes(path_), staged);
        *setting = kept;
    }
    // One message for each of the two settings.
    EXPECT_EQ(prompts_.Messages().size(), 2);
}

TEST_F(MileniumExport, AStagedCopyThatDoesNotParseIsReportedAndLeftUntouched) {
    // The Body element is never closed, so the staged copy does not parse; the export reports it
    // with one beep and leaves the bytes as they were.
    const QByteArray bytes("<Story><Body></Story>");
    StageBytes(bytes, QStringLiteral("Match.xml"));
    prompts_.Answer(PromptAnswer::OK);
    EXPECT_FALSE(Export());
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

}  // namespace
}  // namespace qb
