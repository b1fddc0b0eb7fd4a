// The steps every destination writer shares: the choice of writer, names and destination paths,
// the workflow folder tree and the publication levels.

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/config_export_exchange.h"
#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "export_fixture.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

using test::ExportTest;

// Matching is exact and case-sensitive, with no trimming: "nitf", "NITF " and " NewsML" fall back
// to the QuillboxML writer, as do an empty name and an unknown one such as PDF.
TEST(DestinationDispatch, OnlyTheExactFormatNamesChooseTheirWriter) {
    const struct {
        const char* format;
        DestinationWriter writer;
    } cases[] = {
        {"NewsML", DestinationWriter::NewsML},
        {"NITF", DestinationWriter::NITF},
        {"InDesign", DestinationWriter::InDesign},
        {"XPress", DestinationWriter::XPress},
        {"RSS", DestinationWriter::RSS},
        {"EditWorksQTrans", DestinationWriter::EditWorksQTrans},
        {"MileniumInsert", DestinationWriter::MileniumInsert},
        {"QuillboxML", DestinationWriter::QuillboxML},
        {"nitf", DestinationWriter::QuillboxML},
        {"NITF ", DestinationWriter::QuillboxML},
        {" NewsML", DestinationWriter::QuillboxML},
        {"newsml", DestinationWriter::QuillboxML},
        {"", DestinationWriter::QuillboxML},
        {"PDF", DestinationWriter::QuillboxML},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DestinationWriterFor(QString::fromLatin1(c.format)), c.writer) << c.format;
}

// Everything before the last dot, so "a.b.xml" gives "a.b"; with no dot the result is empty, not
// the whole name.
TEST(DestinationNames, BaseNameIsTheTextUpToTheLastDot) {
    EXPECT_EQ(StagedBaseName(QStringLiteral("Match (JD).xml")), QStringLiteral("Match (JD)"));
    EXPECT_EQ(StagedBaseName(QStringLiteral("a.b.xml")), QStringLiteral("a.b"));
    EXPECT_EQ(StagedBaseName(QStringLiteral("noext")), QString());
}

// In FTP mode gFTPServerIndex picks the texts folder: index 1 has none and gives the bare name,
// index 2 prefixes /texts. Dropping initials removes " (JD)" only under such a folder. The
// workflow and user modes join the export texts folder with forward slashes, so C:\Exports becomes
// C:/Exports.
TEST_F(ExportTest, DestinationPathsOfEachMode) {
    gFTPServerTextsDirectories = {QString(), QString(), QStringLiteral("/texts")};
    gInitials = QStringLiteral("JD");
    gExportTextsDirectory = QStringLiteral("C:\\Exports");
    const QString name = QStringLiteral("Match (JD).xml");
    const struct {
        int server;
        int mode;
        bool dropInitials;
        QString expected;
    } cases[] = {
        {1, kExportModeFTP, false, name},                                 // no texts folder: the bare name
        {2, kExportModeFTP, false, QStringLiteral("/texts/Match (JD).xml")},
        {2, kExportModeFTP, true, QStringLiteral("/texts/Match.xml")},    // the RSS writer under a texts folder
        {1, kExportModeFTP, true, name},                                  // ... keeps the name without one
        {2, kExportModeWorkflow, false, QStringLiteral("C:/Exports/Match (JD).xml")},  // local paths are native
        {2, kExportModeUser, false, QStringLiteral("C:/Exports/Match (JD).xml")},
    };
    for (const auto& c : cases) {
        gFTPServerIndex = c.server;
        EXPECT_EQ(DestinationPath(name, c.mode, c.dropInitials), c.expected) << c.server << " " << c.mode;
    }
    // With no export texts folder the workflow mode gives the name alone.
    gExportTextsDirectory.clear();
    EXPECT_EQ(DestinationPath(name, kExportModeWorkflow), name);
}

// Wraps the children in a Metadata root, expects the load to succeed and returns that root from
// the caller's document.
XmlNode MetadataOf(XmlDocument& document, const QString& children) {
    EXPECT_TRUE(document.loadXML(QStringLiteral("<Metadata>") + children + QStringLiteral("</Metadata>")));
    return document.documentElement();
}

// Each case shows one rule: the date's slashes become dashes and a date of 0 becomes
// gColdStoryName; an empty element adds no level and Author none; separators inside a value become
// dashes ("../../etc" gives "..-..-etc"); a value of "." or ".." is dropped.
TEST_F(ExportTest, FolderTreeHasOneSafeLevelPerMetadataElementThenTheBaseName) {
    const QString root = scratch_.Path(QStringLiteral("Exports"));
    QDir().mkpath(root);
    gExportTextsDirectory = root;
    gColdStoryName = QStringLiteral("Cold");
    const struct {
        const char* metadata;
        const char* expected;  // below the export texts folder
    } cases[] = {
        {"<Publication>Daily</Publication><PublicationDate>12/03/2006</PublicationDate>"
         "<Classification>Sports</Classification><SectionGeneral>Football</SectionGeneral>",
         "Daily/12-03-2006/Sports/Football/Match"},
        {"<Publication>Daily</Publication><PublicationDate>0</PublicationDate>", "Daily/Cold/Match"},
        {"<Publication></Publication><Classification>Sports</Classification>", "Sports/Match"},   // empty level
        {"<Publication>../../etc</Publication><SectionLocal>..</SectionLocal>", "..-..-etc/Match"},
        {"<Publication>A\\B</Publication><SubSectionLocal>.</SubSectionLocal>", "A-B/Match"},
        {"<Author>Jane</Author>", "Match"},
    };
    for (const auto& c : cases) {
        XmlDocument document;
        const XmlNode metadata = MetadataOf(document, QString::fromUtf8(c.metadata));
        const QString folder = BuildDestinationFolderTree(metadata, QStringLiteral("Match"));
        EXPECT_EQ(folder, root + u'/' + QString::fromUtf8(c.expected)) << c.metadata;
        // The folder must also exist on disk after the call.
        EXPECT_TRUE(QFileInfo(folder).isDir()) << c.metadata;
    }
    // Nothing was made beside the export texts folder.
    EXPECT_EQ(QDir(scratch_.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Exports"), QStringLiteral("Upload")}));
}

// An empty export texts folder makes the result empty whatever the metadata holds.
TEST_F(ExportTest, NoFolderTreeWithoutAnExportTextsFolder) {
    gExportTextsDirectory.clear();
    XmlDocument document;
    EXPECT_EQ(BuildDestinationFolderTree(MetadataOf(document, QStringLiteral("<Publication>Daily</Publication>")),
                                         QStringLiteral("Match")),
              QString());
}

// None of the "old" values survives; this metadata yields Daily, empty, City and North, and Centre
// appears in no level.
TEST_F(ExportTest, PublicationLevelsFallBackToTheLocalSectionsAndAreEmptiedFirst) {
    gPublicationLevels = {QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")};
    XmlDocument document;
    ReadPublicationLevels(MetadataOf(document, QStringLiteral("<Publication>Daily</Publication>"
                                                              "<SectionGeneral></SectionGeneral><SectionLocal>City</SectionLocal>"
                                                              "<SubSectionGeneral>North</SubSectionGeneral>"
                                                              "<SubSectionLocal>Centre</SubSectionLocal>")));
    EXPECT_EQ(gPublicationLevels,
              (std::array<QString, 4>{QStringLiteral("Daily"), QString(), QStringLiteral("City"), QStringLiteral("North")}));
}

// Line prefixes one tab per level and ends with CRLF; WriteExportFile adds one more CRLF. A write
// into a missing folder returns false with one critical message, answered OK in advance.
TEST_F(ExportTest, TextOutputEndsWithOneMoreLineBreakAndAFailedWriteIsReported) {
    ExportLines lines;
    lines.Line(0, QStringLiteral("<a>"));
    lines.Line(2, QStringLiteral("b"));
    EXPECT_EQ(lines.Text(), QStringLiteral("<a>\r\n\t\tb\r\n"));
    const QString path = gSendFolder + QStringLiteral("out.txt");
    ASSERT_TRUE(WriteExportFile(path, lines.Text().toLatin1()));
    EXPECT_EQ(test::ReadBytes(path), QByteArray("<a>\r\n\t\tb\r\n\r\n"));
    prompts_.Answer(PromptAnswer::OK);
    EXPECT_FALSE(WriteExportFile(scratch_.Path(QStringLiteral("missing/out.txt")), "x"));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
}

// Stage copies the sample story to Match.xml and returns its path, which the writer writes over.
// Lower-case "newsml" is no exact name, so the native writer runs and records log type U; exact
// "NewsML" in FTP mode runs the NewsML writer and sets gExportSourceStory.
TEST_F(ExportTest, TheDispatchRunsTheChosenWriterOnTheStagedStory) {
    const QString path = Stage(QStringLiteral("exports/staged_match.xml"), QStringLiteral("Match.xml"));
    QString logType = QStringLiteral("U");
    int mode = kExportModeUser;
    ASSERT_TRUE(ExportForDestination(QStringLiteral("newsml"), logType, mode));  // letter case counts: native
    EXPECT_TRUE(test::ReadBytes(path).contains("<Log Type=\"U\""));
    mode = kExportModeFTP;
    ASSERT_TRUE(ExportForDestination(QStringLiteral("NewsML"), logType, mode));
    EXPECT_EQ(gExportSourceStory, path);
    EXPECT_TRUE(test::ReadBytes(path).contains("<NewsML>"));
}

// Every writer on a full disk: the staged copy stays byte for byte (the NITF writer writes over
// it), no output and no temporary file is left, the writer says why and gives false, so that the
// sender sends nothing. Each writer first runs once on a disk with room, so the failure is the
// disk's.
TEST_F(ExportTest, OnAFullFileSystemEveryWriterLeavesTheStagedCopyAndSaysWhy) {
    // Every writer but the native one, each in its own pass.
    const char* const formats[] = {"NITF", "NewsML", "RSS", "InDesign", "XPress", "EditWorksQTrans", "MileniumInsert"};
    const QString roomy = gSendFolder;
    // The element names the Milenium writer needs before it writes anything.
    for (QString* name : {&gMileniumPublication, &gMileniumSection, &gMileniumStory, &gMileniumStoryName,
                          &gMileniumExpirationDate, &gMileniumForm, &gMileniumClassification, &gMileniumTaxonomy,
                          &gMileniumAuthor, &gMileniumSignature, &gMileniumImage, &gMileniumCaptionElement})
        *name = QStringLiteral("E");
    for (QString& name : gMileniumTextBox)
        name = QStringLiteral("T");
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        QString logType = QStringLiteral("F");
        int mode = kExportModeFTP;
        // The previous pass left gSendFolder on a small file system that ended with its loop body.
        gSendFolder = roomy;
        Stage(QStringLiteral("exports/staged_match.xml"), QStringLiteral("Match.xml"));
        ASSERT_TRUE(ExportForDestination(QString::fromLatin1(format), logType, mode));

        // Made afresh per format; if it cannot mount, GTEST_SKIP ends the whole test, later
        // formats included.
        test::SmallFileSystem small;
        if (!small.Mounted())
            GTEST_SKIP() << test::SmallFileSystem::kCannotMount;
        gSendFolder = small.Path() + u'/';
        const QString staged = Stage(QStringLiteral("exports/staged_match.xml"), QStringLiteral("Match.xml"));
        const QByteArray before = test::ReadBytes(staged);
        // The staged bytes are read before Fill takes the remaining space.
        small.Fill();
        prompts_.Answer(PromptAnswer::OK);
        EXPECT_FALSE(ExportForDestination(QString::fromLatin1(format), logType, mode));
        EXPECT_EQ(test::ReadBytes(staged), before);
        // Hidden files are listed too, so a leftover temporary file would appear; only the staged
        // copy and the filler may remain.
        EXPECT_EQ(QDir(small.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("Match.xml"), QStringLiteral("filler")}));
        ASSERT_EQ(prompts_.Messages().size(), 1);
        EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
        // The expected text is the export file name, a colon and the system's message for ENOSPC.
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        EXPECT_EQ(prompts_.Messages()[0].text, gExportFile + QStringLiteral(": ") + reason);
        prompts_.Clear();
    }
}

}  // namespace
}  // namespace qb
