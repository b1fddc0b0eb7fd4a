// The native export: the staged copy stamped for the send, and in the workflow mode made
// self-contained and filed in the export folder tree.

#include <QDir>
#include <QFileInfo>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "export/quillboxml_export.h"
#include "export_fixture.h"
#include "platform/dates/date_formats.h"
#include "platform/xml/xml_document.h"

namespace qb {
namespace {

using test::ReadBytes;

// Fixture that stages a story as Match.xml and creates an Exports folder under the scratch
// directory as the texts directory. Each test runs ExportQuillboxML on the staged copy, which is
// rewritten in place, and then reloads it.
class QuillboxMLExport : public test::ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        // The author and log text carry XML-special characters so their escaping shows in the
        // reloaded document.
        gAuthor = QStringLiteral("Max <Sender>");
        gLogText = QStringLiteral("Sent to A & B");
        labels_.lastSaveDate = QStringLiteral("Saved on");
        // Stage returns the path of the staged copy; Reload and ReadBytes read that same file
        // after the export rewrites it.
        path_ = Stage(QStringLiteral("exports/staged_match.xml"), QStringLiteral("Match.xml"));
        exports_ = scratch_.Path(QStringLiteral("Exports"));
        // The workflow mode files its output below this folder, so it must exist before any
        // export.
        QDir().mkpath(exports_);
        gExportTextsDirectory = exports_;
    }
    bool Export(const QString& type, int mode) {
        // Type and mode are stored in members, and those members are what ExportQuillboxML
        // receives.
        logType_ = type;
        mode_ = mode;
        return ExportQuillboxML(logType_, mode_, labels_);
    }
    XmlDocument Reload() {
        XmlDocument document;
        // A load failure shows the parser's reason in the test output.
        EXPECT_TRUE(document.load(path_)) << document.parseError().reason.toStdString();
        return document;
    }
    static QStringList Names(const QList<XmlNode>& nodes) {
        QStringList names;
        for (const XmlNode& node : nodes)
            if (node.nodeType() == XmlNodeType::Element)
                names << node.nodeName();
        return names;
    }

    ExportLabels labels_;
    QString path_, exports_, logType_;
    int mode_ = 0;
};

TEST_F(QuillboxMLExport, FtpSendKeepsNotesAndReferencesAndMovesTheStampsLast) {
    // Preset as the FTP send would leave it, so the test can check the export does not overwrite
    // it.
    gExportDestination = QStringLiteral("/texts/Match.xml");  // as the FTP send sets it
    ASSERT_TRUE(Export(QString(), kExportModeFTP));
    XmlDocument document = Reload();
    // The FTP mode keeps the notes and the Notes section as they were.
    EXPECT_EQ(document.selectNodes(QStringLiteral("//note")).size(), 1);
    EXPECT_FALSE(document.selectSingleNode(QStringLiteral("/Story/Notes")).isNull());
    // References are not rewritten in this mode: the encoded URL and the Windows path with
    // parentheses come back unchanged.
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/Story/Images/ImageBag[2]/Image")).getAttribute(QStringLiteral("href")),
              QStringLiteral("file:///my%20photo.jpg"));
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/Story/Files/FileBag/File")).getAttribute(QStringLiteral("href")),
              QStringLiteral("C:\\Docs\\notes (JD).pdf"));
    const XmlNode metadata = document.selectSingleNode(QStringLiteral("/Story/Metadata"));
    const QStringList order = Names(metadata.childNodes());
    // The stamp as a save writes it: the date and the time each in its own element.
    EXPECT_EQ(order.mid(order.size() - 4), (QStringList{QStringLiteral("OriginalPath"), QStringLiteral("LastSaveDate"),
                                                        QStringLiteral("LastSaveTime"), QStringLiteral("LastSaveAuthor")}));
    // Each appears once, so an older stamp is replaced rather than added to.
    EXPECT_EQ(order.count(QStringLiteral("LastSaveDate")), 1);
    EXPECT_EQ(order.count(QStringLiteral("LastSaveTime")), 1);
    const XmlNode date = metadata.selectSingleNode(QStringLiteral("LastSaveDate"));
    // The date comes from the export clock and uses the short date format; the time has hours and
    // minutes only.
    EXPECT_EQ(date.text(), FormatShortDate(QDate(2006, 11, 30)));
    EXPECT_EQ(date.getAttribute(QStringLiteral("Name")), QStringLiteral("Saved on"));
    EXPECT_EQ(metadata.selectSingleNode(QStringLiteral("LastSaveTime")).text(), QStringLiteral("15:30"));
    EXPECT_EQ(metadata.selectSingleNode(QStringLiteral("LastSaveAuthor")).text(), QStringLiteral("Max <Sender>"));
    const QList<XmlNode> logs = document.selectNodes(QStringLiteral("/Story/Logs/Log"));
    ASSERT_EQ(logs.size(), 1);
    // The Type attribute is present but empty, not missing, when the export type is empty.
    EXPECT_EQ(logs[0].attribute(QStringLiteral("Type")), std::optional<QString>(QString()));
    EXPECT_EQ(logs[0].text(), QStringLiteral("Sent to A & B"));
    // The frame's outputs; the sender's destination stays.
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/home/jane/Stories/Match.xml"));
    EXPECT_EQ(gPublicationLevels, (std::array<QString, 4>{QStringLiteral("Daily & Co"), QStringLiteral("Sports"),
                                                          QStringLiteral("Football"), QString()}));
    EXPECT_EQ(gExportDestination, QStringLiteral("/texts/Match.xml"));
    // In the FTP mode the destination folder is set to the full destination path.
    EXPECT_EQ(gExportDestinationFolder, QStringLiteral("/texts/Match.xml"));
    EXPECT_EQ(gExportFile, path_);
    // Declaration, encoding and untouched text stay as they were.
    const QByteArray bytes = ReadBytes(path_);
    // The story is written back in ISO-8859-1, so © and the accented letters stay as single bytes,
    // A9 and E9.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\""));
    EXPECT_TRUE(bytes.contains("Cup final \xA9 \xE9t\xE9"));
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/Story/Body/TextBox0")).text(),
              QStringLiteral("Cup final \u00A9 \u00E9t\u00E9"));
}

TEST_F(QuillboxMLExport, WorkflowExportIsSelfContainedAndFiledInTheFolderTree) {
    ASSERT_TRUE(Export(QStringLiteral("L"), kExportModeWorkflow));
    XmlDocument document = Reload();
    // The workflow mode removes every note and the Notes section.
    EXPECT_TRUE(document.selectNodes(QStringLiteral("//note")).isEmpty());
    EXPECT_TRUE(document.selectSingleNode(QStringLiteral("/Story/Notes")).isNull());
    // With the notes cut out, the text around them joins up, and the escaped characters read back
    // as plain text.
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/Story/Body/TextBox6")).text().left(26),
              QStringLiteral("Intro at 12 by R&D <x> now"));
    QStringList hrefs;
    for (const XmlNode& image : document.selectNodes(QStringLiteral("//Image | //File")))
        hrefs << image.getAttribute(QStringLiteral("href"));
    // Each prefix once, each reference a bare file name.
    EXPECT_EQ(hrefs, (QStringList{QStringLiteral("file:///crowd (JD).jpg"), QStringLiteral("file:///my%20photo.jpg"),
                                  QStringLiteral("file:///"), QStringLiteral("file:///notes (JD).pdf")}));
    // The workflow log gets the export type as its Type.
    EXPECT_EQ(document.selectSingleNode(QStringLiteral("/Story/Logs/Log")).getAttribute(QStringLiteral("Type")),
              QStringLiteral("L"));
    // The folder path is publication, date, section, subsection and story name below the texts
    // directory.
    const QString folder = exports_ + QStringLiteral("/Daily & Co/12-03-2006/Sports/Football/Match");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(gExportDestinationFolder, folder);
    // The destination is that folder joined with the staged file name.
    EXPECT_EQ(gExportDestination, folder + QStringLiteral("/Match.xml"));
}

TEST_F(QuillboxMLExport, WorkflowExportKeepsTheParagraphBreaksItsNotesHold) {
    // Two notes hold paragraph breaks, one of them inside a bold run; the second note's text has a
    // CRLF after its break.
    const QByteArray staged(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Story><Metadata><OriginalPath Name=\"/s/Fair.xml\"/>"
        "</Metadata><Body><TextBox6>the visitors.<note>[JD 12/01]<p/>\r\n</note>A ride<b><note>n<p/></note></b>"
        "stops.</TextBox6></Body></Story>\r\n");
    path_ = StageBytes(staged, QStringLiteral("Fair.xml"));
    ASSERT_TRUE(Export(QStringLiteral("L"), kExportModeWorkflow));
    // Note text and the CRLF go, while each <p/> stays where its note was, still inside the <b>.
    EXPECT_EQ(Reload().selectSingleNode(QStringLiteral("/Story/Body/TextBox6")).xml(),
              QStringLiteral("<TextBox6>the visitors.<p/>A ride<b><p/></b>stops.</TextBox6>"));
}

TEST(SelfContainedHrefs, ReduceToTheBaseNameBeforeThePrefix) {
    const struct {
        const char* href;
        const char* expected;
    } cases[] = {
        {"crowd.jpg", "file:///crowd.jpg"},
        {"file:///crowd.jpg", "file:///crowd.jpg"},
        {"C:\\Pictures\\crowd.jpg", "file:///crowd.jpg"},
        {"file:///C:/Pictures/My%20photo.jpg", "file:///My%20photo.jpg"},
        {"../../etc/passwd", "file:///passwd"},
        {"", "file:///"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelfContainedHref(QString::fromLatin1(c.href)), QString::fromLatin1(c.expected)) << c.href;
}

TEST_F(QuillboxMLExport, NoLogsWhileTheHistoryIsOff) {
    // With the log display off, the export writes no Logs element at all.
    gDisplayLogsVisible = false;
    ASSERT_TRUE(Export(QStringLiteral("U"), kExportModeUser));
    EXPECT_TRUE(Reload().selectSingleNode(QStringLiteral("/Story/Logs")).isNull());
}

TEST_F(QuillboxMLExport, NothingIsSavedWithoutMetadata) {
    // No Metadata element: the export must refuse the story, even though it has notes to strip.
    const QByteArray bytes("<?xml version=\"1.0\"?>\r\n<Story><Notes/><Body><TextBox6>a<note>n</note></TextBox6></Body></Story>\r\n");
    path_ = StageBytes(bytes, QStringLiteral("Bare.xml"));
    EXPECT_FALSE(Export(QStringLiteral("L"), kExportModeWorkflow));
    // The staged bytes are unchanged, so nothing was saved.
    EXPECT_EQ(ReadBytes(path_), bytes);
    // No story file is recorded for the log, but the destination under Exports is still computed.
    EXPECT_TRUE(gLogStoryFile.isEmpty());
    EXPECT_EQ(gExportDestination, exports_ + QStringLiteral("/Bare.xml"));
}

TEST_F(QuillboxMLExport, AStagedCopyThatDoesNotParseIsReportedAndLeftUntouched) {
    const QByteArray bytes("<Story>\r\n  <Metadata>\r\n</Story>\r\n");
    path_ = StageBytes(bytes, QStringLiteral("Broken.xml"));
    // The error box is answered in advance so the export does not wait on it.
    prompts_.Answer(PromptAnswer::OK);
    EXPECT_FALSE(Export(QStringLiteral("L"), kExportModeWorkflow));
    EXPECT_EQ(ReadBytes(path_), bytes);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    const RecordedPrompt box = prompts_.Messages()[0];
    // The message gives the file, line and column, and quotes the text where parsing stopped.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Parsing error:") + path_ + QStringLiteral(", line:3, pos:")))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral(" </Story> "))) << box.text.toStdString();
    // A single critical box, titled with the program name and version, and one beep.
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Quillbox 1.0.0"));
    EXPECT_EQ(prompts_.BeepCount(), 1);
    // The destination is still set after the parse failure.
    EXPECT_EQ(gExportDestination, exports_ + QStringLiteral("/Broken.xml"));  // the tail still runs
}

}  // namespace
}  // namespace qb
