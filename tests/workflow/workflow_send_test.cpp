/*
 * Tests sending stories from the workflow window: a story and its photos are staged in the send
 * folder, one preferred destination is set, the window is opened and Send picks that destination
 * and clicks upload. The WorkflowSend fixture adds a shared workflow folder holding only "Sport",
 * a daily log and tracking folders, so each test can check where the story, its photos and the
 * history file beside the user's source end up. The tests also check what stays put when a send
 * fails. Destination and StageStory must run before Open, because the window lists the send folder
 * when it is made. WorkflowSendToTextML adds an export store to check the status panel's "Saved on
 * TextML".
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "core/config_export_exchange.h"
#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "platform/docbase/doc_base.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "workflow/message_file.h"
#include "workflow/shared_folders.h"
#include "workflow/workflow_fixture.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// A staged copy of the user's story file `source`, with photos named in it.
QByteArray Staged(const QString& source, const QStringList& photos = {}) {
    // The OriginalPath element points the staged copy at the user's file `source`, which is where
    // the send later writes the history (.bml) file; toLatin1 matches the ISO-8859-1 declared in
    // the header.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Story>\r\n<Metadata>"
                                 "<OriginalPath Name=\"%1\"/><Author>Jane</Author></Metadata>\r\n"
                                 "<Headline>Title</Headline><Body><p>Text</p></Body>\r\n")
                      .arg(source);
    // With no photos the story has no Images element at all; each photo becomes one ImageBag whose
    // href is the bare file name, looked up beside the story in the send folder.
    if (!photos.isEmpty()) {
        xml += QStringLiteral("<Images>");
        for (const QString& photo : photos)
            xml += QStringLiteral("<ImageBag><Image href=\"%1\"/><Caption>c</Caption></ImageBag>").arg(photo);
        xml += QStringLiteral("</Images>\r\n");
    }
    return (xml + QStringLiteral("</Story>\r\n")).toLatin1();
}

// The user's own story before any send; tests compare the source file with it to show that no
// history was written and the file was not moved.
const QByteArray kSourceStory =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Story><Metadata><Author>Jane</Author></Metadata>"
    "<Body><p>Text</p></Body></Story>\r\n";

// Each test here runs as Jane, with logs, tracking and the shared "Sport" folder in place; the
// other destinations a test names must be made by that test.
class WorkflowSend : public test::WorkflowWindowTest {
protected:
    void SetUp() override {
        WorkflowWindowTest::SetUp();
        gAuthor = QStringLiteral("Jane");
        gDisplayLogsVisible = true;
        // Only "Sport" is made under wf, so a destination such as "Nobody" names a folder that
        // does not exist.
        gWorkflowDirectory = scratch_.Path(QStringLiteral("wf"));
        QDir().mkpath(Shared(QStringLiteral("Sport")));
        // Logs are on so Log() can read the entries of the send.
        gLogsEnabled = true;
        gLogsFolder = scratch_.Path(QStringLiteral("Logs")) + u'/';
        QDir().mkpath(gLogsFolder);
        // With tracking on, a successful send also copies the history and the photos into
        // track/texts and track/images.
        gTrackingEnabled = true;
        gTrackingTextsDirectory = scratch_.Path(QStringLiteral("track/texts"));
        gTrackingImagesDirectory = scratch_.Path(QStringLiteral("track/images"));
        QDir().mkpath(gTrackingTextsDirectory);
        QDir().mkpath(gTrackingImagesDirectory);
    }
    // Path of a destination folder, or of a file inside one, under the shared workflow folder.
    QString Shared(const QString& name) const { return scratch_.Path(QStringLiteral("wf/") + name); }

    // One destination in the preferred list.
    void Destination(const QString& name, const QString& type) {
        // The preferred lists are indexed from 1: slot 0 stays empty, and the count says one entry
        // is used. The type string decides the kind of send; the tests use "G", "U" and "L
        // <format>", and the history's Log Type takes the first letter.
        gPreferredUserCount = 1;
        gPreferredUserNames = {QString(), name};
        gPreferredUserTypes = {QString(), type};
    }
    // A user's story and its staged copy with photos.
    QString StageStory(const QString& staged, const QString& sourceName, const QStringList& photos = {}) {
        // The source lives in the scratch folder at `sourceName`, whose parent folder may not
        // exist yet, such as "home".
        const QString source = scratch_.Path(sourceName);
        QDir().mkpath(QFileInfo(source).path());
        WriteBytes(source, kSourceStory);
        // The staged copy is named `staged` and names `source` as its original path.
        Stage(staged, Staged(source, photos));
        // Each photo's bytes are "JPEG " plus its name, so a copy found anywhere can be matched to
        // the photo it came from.
        for (const QString& photo : photos) Stage(photo, "JPEG " + photo.toLatin1());
        return source;
    }
    // Only preferred destinations are shown here, so topLevelItem(0) is the root and its first
    // child the one destination; choosing the root itself is the "Missing destination" case.
    void Send() {
        frmWorkflow& w = W();
        w.treeUsers->setCurrentItem(w.treeUsers->topLevelItem(0)->child(0));
        w.cmdUpload_Click();
    }
    // The day's log is "Log Quillbox yyyy-MM-dd.htm" in the logs folder. A send that runs across
    // midnight would write to a different file than the one read here.
    QString Log() const {
        return QString::fromLatin1(ReadBytes(gLogsFolder + QStringLiteral("Log Quillbox ") +
                                             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                             QStringLiteral(".htm")));
    }
};

TEST_F(WorkflowSend, AGroupGetsTheStoryWithItsPhotosAndTheSourceItsHistoryAndBmlName) {
    Destination(QStringLiteral("Sport"), QStringLiteral("G"));
    const QString source = StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"),
                                      {QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg")});
    Open();
    Send();

    EXPECT_TRUE(QFile::exists(Shared(QStringLiteral("Sport/A.xml"))));
    EXPECT_EQ(ReadBytes(Shared(QStringLiteral("Sport/p1.jpg"))), QByteArray("JPEG p1.jpg"));
    EXPECT_EQ(ReadBytes(Shared(QStringLiteral("Sport/p2.jpg"))), QByteArray("JPEG p2.jpg"));
    // Staged files are moved out, not copied: nothing is left in the send folder.
    EXPECT_TRUE(QDir(gSendFolder).entryList(QDir::Files).isEmpty());
    // The source A.xml is gone and A.bml stands in its folder in its place, holding the history
    // entry of type G.
    EXPECT_FALSE(QFile::exists(source));
    const QByteArray bml = ReadBytes(scratch_.Path(QStringLiteral("home/A.bml")));
    EXPECT_TRUE(bml.contains("<Log Type=\"G\">")) << bml.constData();
    // Either the escaped or the raw arrow is accepted, since the history is XML.
    EXPECT_TRUE(bml.contains("Jane -&gt; Sport") || bml.contains("Jane -> Sport")) << bml.constData();
    // The tracking copy is the history itself under the story's name, not the staged story.
    EXPECT_EQ(ReadBytes(gTrackingTextsDirectory + QStringLiteral("/A.xml")), bml);
    EXPECT_EQ(ReadBytes(gTrackingImagesDirectory + QStringLiteral("/p2.jpg")), QByteArray("JPEG p2.jpg"));

    // The clock may turn a minute during the send: the times are compared by their form.
    const QString log = Log().replace(QRegularExpression(QStringLiteral("\\b\\d\\d:\\d\\d\\b")), QStringLiteral("hh:mm"));
    // Placeholder for every time in the log after the replacement above.
    const QString at = QStringLiteral("hh:mm");
    // One log entry per story: the story line, one nested list per photo in staged order, then a
    // rule.
    EXPECT_TRUE(log.contains(QStringLiteral("<ul>\r\n<li>%1 - <i>Story</i> <b>A.xml</b> - Jane -> Sport</li>\r\n"
                                            "<ul><li>%1 - <i>Photo</i> p1.jpg - Jane -> Sport</li></ul>\r\n"
                                            "<ul><li>%1 - <i>Photo</i> p2.jpg - Jane -> Sport</li></ul>\r\n"
                                            "</ul><hr>\r\n")
                                 .arg(at)))
        << log.toStdString();
    // The story pane lists each photo under its story, tab-indented; line ends are made uniform
    // before comparing.
    EXPECT_TRUE(W().txtStory->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).contains(QStringLiteral("A.xml\n\tPhoto: p1.jpg\n\tPhoto: p2.jpg")))
        << W().txtStory->Text().toStdString();
    EXPECT_FALSE(W().cmdUpload->isEnabled());
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 0);
    // With QB_SHOT set, the window is shown and the external "import" command saves a picture of
    // the whole screen to that path; without it this block does nothing.
    if (!qEnvironmentVariableIsEmpty("QB_SHOT")) {
        W().show();
        QTest::qWait(800);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("QB_SHOT")});
    }
}

// Remove acts on the story chosen in the list: off with none chosen, with a photo chosen, on the
// list read afresh, and on the list a send has emptied.
TEST_F(WorkflowSend, RemoveIsOnOnlyWithAStoryChosenAndOffOnTheListASendEmptied) {
    Destination(QStringLiteral("Sport"), QStringLiteral("G"));
    StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"), {QStringLiteral("p1.jpg")});
    StageStory(QStringLiteral("B.xml"), QStringLiteral("home/B.xml"));
    StageStory(QStringLiteral("C.xml"), QStringLiteral("home/C.xml"));
    frmWorkflow& w = Open();
    QPushButton& remove = *w.cmdRemoveStory;
    // A comes first in the list and carries its photo as child 0.
    QTreeWidgetItem* first = w.treeUpload->topLevelItem(0);
    EXPECT_FALSE(remove.isEnabled());  // listed, nothing chosen yet
    w.treeUpload->setCurrentItem(first);
    EXPECT_TRUE(remove.isEnabled());
    w.treeUpload->setCurrentItem(first->child(0));  // a photo
    EXPECT_FALSE(remove.isEnabled());
    w.treeUpload->setCurrentItem(w.treeUpload->topLevelItem(1));
    EXPECT_TRUE(remove.isEnabled());
    w.treeUpload->clearSelection();
    EXPECT_FALSE(remove.isEnabled());

    // The message tab and back read the list afresh: nothing is chosen in it.
    w.treeUpload->setCurrentItem(first);
    // Index 1 is the message tab; coming back to index 0 rebuilds the story list, so the earlier
    // choice is lost.
    w.TabSend->setCurrentIndex(1);
    w.TabSend->setCurrentIndex(0);
    EXPECT_FALSE(remove.isEnabled());
    // So does a removal: the stories left wait for the user's choice.
    w.treeUpload->setCurrentItem(w.treeUpload->topLevelItem(2));
    // The chosen story C is taken off the list, leaving A and B with nothing chosen.
    remove.click();
    EXPECT_EQ(w.treeUpload->topLevelItemCount(), 2);
    EXPECT_FALSE(remove.isEnabled());
    // Panel 1 shows problems such as "Invalid directory"; a removal leaves it empty.
    EXPECT_TRUE(w.StatusBarWorkflow->PanelText(1).isEmpty());

    w.treeUpload->setCurrentItem(w.treeUpload->topLevelItem(0));
    // Send goes through every listed story, not just the chosen one: A and B both go, so the list
    // ends empty.
    Send();
    EXPECT_EQ(w.treeUpload->topLevelItemCount(), 0);
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_TRUE(w.cmdAddStory->isEnabled());
}

TEST_F(WorkflowSend, NamesAreEscapedInTheLogAndTheBmlNameIsTheFilesOwn) {
    Destination(QStringLiteral("Sport"), QStringLiteral("U"));
    // The file "Story" has no extension; its only dot is in the folder name "my.folder", which
    // must not be taken as the start of one.
    const QString plain = StageStory(QStringLiteral("a<b.xml"), QStringLiteral("my.folder/Story"));
    Open();
    Send();
    // The shared copy keeps the raw name; only the log escapes it.
    EXPECT_TRUE(QFile::exists(Shared(QStringLiteral("Sport/a<b.xml"))));
    EXPECT_TRUE(Log().contains(QStringLiteral("<b>a&lt;b.xml</b>")));
    // The "." of the folder gives no previous-version name: the file keeps its name.
    EXPECT_TRUE(QFile::exists(plain));
    // No history file is made beside a file without an extension, and the file stays.
    EXPECT_EQ(QDir(scratch_.Path(QStringLiteral("my.folder"))).entryList(QDir::Files), QStringList{"Story"});
}

TEST_F(WorkflowSend, AnOlderBmlIsReplacedByOneRename) {
    Destination(QStringLiteral("Sport"), QStringLiteral("U"));
    const QString source = StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"));
    // An A.bml from an earlier send already stands where the new history goes.
    WriteBytes(scratch_.Path(QStringLiteral("home/A.bml")), "old");
    Open();
    Send();
    EXPECT_FALSE(QFile::exists(source));
    // The old contents "old" are gone; the new history of type U is there.
    EXPECT_TRUE(ReadBytes(scratch_.Path(QStringLiteral("home/A.bml"))).contains("<Log Type=\"U\">"));
}

TEST_F(WorkflowSend, AStoryWaitingThereIsReplacedOnlyWhenTheUserSaysSo) {
    Destination(QStringLiteral("Sport"), QStringLiteral("U"));
    const QString source = StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"), {QStringLiteral("p.jpg")});
    WriteBytes(Shared(QStringLiteral("Sport/A.xml")), "theirs");
    Open();
    // Answers are queued before Send; any prompt without a scripted answer fails the test through
    // the handler set in the fixture.
    prompts_.Answer(PromptAnswer::No);
    Send();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    // Exactly one question, whether to replace the waiting story.
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(ReadBytes(Shared(QStringLiteral("Sport/A.xml"))), QByteArray("theirs"));
    // Refusing keeps the photo back too, not only the story.
    EXPECT_FALSE(QFile::exists(Shared(QStringLiteral("Sport/p.jpg"))));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_EQ(ReadBytes(source), kSourceStory);
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 1);
    // The refusal is shown in the story pane and the log, and the story stays listed so it can be
    // sent again.
    EXPECT_TRUE(W().txtStory->Text().contains(QStringLiteral("A.xml - not sent")));
    EXPECT_TRUE(Log().contains(QStringLiteral("<b>A.xml</b> - Jane -> Sport - not sent</li>")));

    prompts_.Answer(PromptAnswer::Yes);
    // The same story sent again with Yes replaces the waiting one and brings its photo along.
    Send();
    EXPECT_NE(ReadBytes(Shared(QStringLiteral("Sport/A.xml"))), QByteArray("theirs"));
    EXPECT_TRUE(QFile::exists(Shared(QStringLiteral("Sport/p.jpg"))));
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 0);
}

TEST_F(WorkflowSend, ADestinationThatRefusesTheStoryLeavesEverythingAsItWas) {
    Destination(QStringLiteral("Sport"), QStringLiteral("U"));
    const QString source = StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"), {QStringLiteral("p.jpg")});
    // The staged bytes are kept to show the failed send leaves the staged copy unchanged.
    const QByteArray staged = ReadBytes(gSendFolder + QStringLiteral("A.xml"));
    // A folder in the story's place cannot be replaced by a file.
    WriteBytes(Shared(QStringLiteral("Sport/A.xml/inside")), "x");
    Open();
    // The folder already stands at the story's path, so the replace question comes and is answered
    // Yes; the replace then fails.
    prompts_.Answer(PromptAnswer::Yes);
    Send();
    EXPECT_EQ(ReadBytes(source), kSourceStory);  // no history
    EXPECT_FALSE(QFile::exists(Shared(QStringLiteral("Sport/p.jpg"))));  // no photo without its story
    EXPECT_FALSE(QFile::exists(scratch_.Path(QStringLiteral("home/A.bml"))));
    EXPECT_EQ(ReadBytes(gSendFolder + QStringLiteral("A.xml")), staged);
    EXPECT_TRUE(QFile::exists(gSendFolder + QStringLiteral("p.jpg")));
    EXPECT_FALSE(QFile::exists(gTrackingTextsDirectory + QStringLiteral("/A.xml")));
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 1);
    EXPECT_TRUE(W().txtStory->Text().contains(QStringLiteral("A.xml - not sent")));
    EXPECT_TRUE(Log().contains(QStringLiteral("not sent")));
    // This failure leaves panel 1 empty, unlike a missing destination folder.
    EXPECT_EQ(W().StatusBarWorkflow->PanelText(1), QString());
}

// The share drops out as the story's copy begins, after its photos', and comes back later: the
// recipient finds neither the story nor its photos, and the story stays to be sent again.
TEST_F(WorkflowSend, AFolderThatVanishesBeforeTheStoryShowsNoneOfItsFiles) {
    Destination(QStringLiteral("Sport"), QStringLiteral("G"));
    const QString source = StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"),
                                      {QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg")});
    const QString away = Shared(QStringLiteral("Sport offline"));
    // The hook runs before each file is published; the share is renamed away only when the story's
    // turn comes, after the photos were written.
    SetBeforePublishWriteForTesting([&](const QString&, const QString& name) {
        if (name == u"A.xml")
            QDir().rename(Shared(QStringLiteral("Sport")), away);
    });
    Open();
    Send();
    // The hook is cleared before the share comes back, so the second Send runs normally.
    SetBeforePublishWriteForTesting({});
    ASSERT_TRUE(QDir().rename(away, Shared(QStringLiteral("Sport"))));

    // Back under its own name, the share holds none of the three files: the photos written before
    // the story are not visible.
    EXPECT_EQ(ListFiles(Shared(QStringLiteral("Sport")), QStringLiteral("*")), QStringList());
    // All three staged files are still waiting in the send folder for the next try.
    for (const char* staged : {"A.xml", "p1.jpg", "p2.jpg"})
        EXPECT_TRUE(QFile::exists(gSendFolder + QLatin1String(staged))) << staged;
    EXPECT_EQ(ReadBytes(source), kSourceStory);
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 1);
    EXPECT_TRUE(W().txtStory->Text().contains(QStringLiteral("A.xml - not sent")));

    // Once the share is back, the story goes with its photos.
    Send();
    EXPECT_EQ(ListFiles(Shared(QStringLiteral("Sport")), QStringLiteral("*")),
              (QStringList{QStringLiteral("A.xml"), QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg")}));
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 0);
}

TEST_F(WorkflowSend, AMissingDestinationFolderStopsTheSendAndNamesTheFolder) {
    Destination(QStringLiteral("Nobody"), QStringLiteral("U"));
    StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"));
    Open();
    // OK closes the single error box that names the missing folder.
    prompts_.Answer(PromptAnswer::OK);
    Send();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    // The box gives the full path of the destination folder between the heading and the advice
    // line.
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Invalid directory\r\n") + Shared(QStringLiteral("Nobody")) +
                                               QStringLiteral("\r\n\r\nContact your system administrator"));
    EXPECT_EQ(W().StatusBarWorkflow->PanelText(1), QStringLiteral("Invalid directory"));
    EXPECT_TRUE(QFile::exists(gSendFolder + QStringLiteral("A.xml")));
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 1);
    // No rule in the log: no entry for this story was completed.
    EXPECT_FALSE(Log().contains(QStringLiteral("<hr>")));
}

TEST_F(WorkflowSend, TheRootOrNoDestinationSendsNothing) {
    Destination(QStringLiteral("Sport"), QStringLiteral("U"));
    StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"));
    frmWorkflow& w = Open();
    // The root is chosen instead of its child.
    w.treeUsers->setCurrentItem(w.treeUsers->topLevelItem(0));
    w.cmdUpload_Click();
    EXPECT_EQ(w.StatusBarWorkflow->PanelText(1), QStringLiteral("Missing destination"));
    EXPECT_TRUE(QFile::exists(gSendFolder + QStringLiteral("A.xml")));
    // A send that stops here does not write the INI file.
    EXPECT_FALSE(QFile::exists(gIniPath));
}

// Export destinations: where the photos go, by the format.
TEST_F(WorkflowSend, ExportDestinationsPutPhotosWhereTheirFormatSays) {
    gExportTextsDirectory = scratch_.Path(QStringLiteral("export/texts"));
    gExportImagesDirectory = scratch_.Path(QStringLiteral("export/images"));
    QDir().mkpath(gExportTextsDirectory);
    QDir().mkpath(gExportImagesDirectory);
    // One export format and the photo folder it is expected to use.
    struct Case {
        QString format;
        QString newsMLImages;  // "" none, else made
        QString photoFolder;   // relative to the scratch folder; "" the story's export folder
    };
    // Traced: NewsML sends photos to the NewsML images folder when one is set, else to
    // export/images; NITF ignores that folder; InDesign and QuillboxML put them in the story's own
    // export folder; an unknown format falls back to export/images.
    const QList<Case> cases = {
        {QStringLiteral("NewsML"), QString(), QStringLiteral("export/images")},
        {QStringLiteral("NewsML"), QStringLiteral("newsml/images"), QStringLiteral("newsml/images")},
        {QStringLiteral("NITF"), QStringLiteral("newsml/images"), QStringLiteral("export/images")},
        {QStringLiteral("InDesign"), QString(), QString()},
        {QStringLiteral("Unknown"), QString(), QStringLiteral("export/images")},
        {QStringLiteral("QuillboxML"), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString() + " " + c.newsMLImages.toStdString());
        // Each case sets or clears the NewsML images folder so no case inherits the one before it.
        gNewsMLImagesDirectory = c.newsMLImages.isEmpty() ? QString() : scratch_.Path(c.newsMLImages);
        if (!c.newsMLImages.isEmpty()) QDir().mkpath(gNewsMLImagesDirectory);
        // "L " followed by the format makes the destination an export one.
        Destination(QStringLiteral("Web"), QStringLiteral("L ") + c.format);
        const QString source = StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"), {QStringLiteral("p.jpg")});
        Open();
        Send();
        // The story's export folder is known only after the send, so it is read from
        // gExportDestinationFolder here.
        const QString photoFolder = c.photoFolder.isEmpty() ? gExportDestinationFolder : scratch_.Path(c.photoFolder);
        EXPECT_TRUE(QFile::exists(photoFolder + QStringLiteral("/p.jpg"))) << photoFolder.toStdString();
        EXPECT_TRUE(QDir(gSendFolder).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(ReadBytes(scratch_.Path(QStringLiteral("home/A.bml"))).contains("<Log Type=\"L\">"));
        // The photo and history are removed so the next case stages and sends A.xml into an empty
        // start.
        QFile::remove(photoFolder + QStringLiteral("/p.jpg"));
        QFile::remove(scratch_.Path(QStringLiteral("home/A.bml")));
    }
}

TEST_F(WorkflowSend, AMissingExportImagesFolderKeepsTheStoryListed) {
    gExportTextsDirectory = scratch_.Path(QStringLiteral("export/texts"));
    // The images folder is never made, so the photo has nowhere to go.
    gExportImagesDirectory = scratch_.Path(QStringLiteral("export/missing"));
    QDir().mkpath(gExportTextsDirectory);
    Destination(QStringLiteral("Web"), QStringLiteral("L NewsML"));
    const QString source = StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"), {QStringLiteral("p.jpg")});
    const QByteArray staged = ReadBytes(gSendFolder + QStringLiteral("A.xml"));
    Open();
    Send();
    EXPECT_EQ(ReadBytes(source), kSourceStory);
    EXPECT_EQ(ReadBytes(gSendFolder + QStringLiteral("A.xml")), staged);
    // Both the story and its photo stay in the send folder, and the source gets no history.
    EXPECT_EQ(QDir(gSendFolder).entryList(QDir::Files), (QStringList{"A.xml", "p.jpg"}));
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 1);
}

TEST_F(WorkflowSend, WithLogsDisabledNoLogIsTouchedAndTheStoryStillGoes) {
    gLogsEnabled = false;
    const QByteArray earlier = "an earlier send of the day";
    const QString today = gLogsFolder + QStringLiteral("Log Quillbox ") +
                          QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".htm");
    WriteBytes(today, earlier);
    Destination(QStringLiteral("Sport"), QStringLiteral("G"));
    StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"), {QStringLiteral("p.jpg")});
    Open();
    Send();
    EXPECT_EQ(ReadBytes(today), earlier);
    // Hidden files are counted as well, so not even a temporary log file is left behind.
    EXPECT_EQ(QDir(gLogsFolder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(QFile::exists(Shared(QStringLiteral("Sport/A.xml"))));
    EXPECT_EQ(ReadBytes(Shared(QStringLiteral("Sport/p.jpg"))), QByteArray("JPEG p.jpg"));
    EXPECT_TRUE(ReadBytes(scratch_.Path(QStringLiteral("home/A.bml"))).contains("<Log Type=\"G\">"));
    // The story pane still reports the send even though nothing is logged.
    EXPECT_TRUE(W().txtStory->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).contains(QStringLiteral("A.xml\n\tPhoto: p.jpg")))
        << W().txtStory->Text().toStdString();
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 0);
}

// "Saved on TextML" is said of the item just sent, and only when its store ran and succeeded.
class WorkflowSendToTextML : public WorkflowSend {
protected:
    // Stories in NewsML also go to the "Export" base of the store, with the export preference
    // turned on.
    void SetUp() override {
        WorkflowSend::SetUp();
        gExportTextsDirectory = scratch_.Path(QStringLiteral("export/texts"));
        gExportImagesDirectory = scratch_.Path(QStringLiteral("export/images"));
        QDir().mkpath(gExportTextsDirectory);
        QDir().mkpath(gExportImagesDirectory);
        gTextMLExportDocBaseName = QStringLiteral("Export");
        gNewsMLTextML = true;
        gTextMLExport = true;
    }
    QString Store() const { return scratch_.Path(QStringLiteral("store")); }
    // The store is a plain folder with one base folder "Export"; each call empties it and points
    // the server name back at it.
    void EmptyStore() {
        QDir(Store()).removeRecursively();
        QDir().mkpath(Store() + QStringLiteral("/Export"));
        gTextMLServerName = Store();
    }
    // False also when the base cannot be opened.
    bool Stored(const QString& name) {
        auto base = ConnectDocServer(Store())->OpenBase(QStringLiteral("Export"));
        return base && !base->FindByName(QStringLiteral("/"), name).isEmpty();
    }
    // Panel 2 carries the "Saved on TextML" notice.
    QString SecondPanel() { return W().StatusBarWorkflow->PanelText(2); }
};

TEST_F(WorkflowSendToTextML, TheStatusSaysSavedOnlyWhenTheStoreRanAndSucceeded) {
    struct Case {
        QString format;
        bool preference;     // gTextMLExport
        bool serverRunning;  // else the server names a missing folder
        bool stored;
    };
    // Only the first case stores the story: a layout format, the preference turned off, and an
    // unreachable server each leave the store empty and the panel blank.
    const QList<Case> cases = {
        {QStringLiteral("NewsML"), true, true, true},
        // The NewsML flag is set, but a layout format is never stored: nothing is claimed.
        {QStringLiteral("InDesign"), true, true, false},
        {QStringLiteral("NewsML"), false, true, false},
        {QStringLiteral("NewsML"), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString() + (c.preference ? " preferred" : "") + (c.serverRunning ? " running" : ""));
        EmptyStore();
        // The server name points at a folder that does not exist, so the store cannot be reached.
        if (!c.serverRunning) gTextMLServerName = scratch_.Path(QStringLiteral("missing"));
        gTextMLExport = c.preference;
        Destination(QStringLiteral("Web"), QStringLiteral("L ") + c.format);
        StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"));
        Open();
        // Prompts carry over between loop passes, so they are cleared before each send.
        prompts_.Clear();
        // The unreachable store raises one critical box, closed with OK.
        if (!c.serverRunning) prompts_.Answer(PromptAnswer::OK);
        Send();
        // In every case the story itself goes; only the store differs.
        EXPECT_EQ(W().treeUpload->topLevelItemCount(), 0);
        EXPECT_EQ(Stored(QStringLiteral("A.xml")), c.stored);
        EXPECT_EQ(SecondPanel().toStdString(), c.stored ? "Saved on TextML" : "");
        EXPECT_EQ(prompts_.Messages().size(), c.serverRunning ? 0 : 1);
        if (!c.serverRunning) EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
        // The history from this pass is removed so the next pass's StageStory starts from the same
        // state.
        QFile::remove(scratch_.Path(QStringLiteral("home/A.bml")));
    }
}

TEST_F(WorkflowSendToTextML, AStoryThatDidNotGoIsNeitherStoredNorSaidToBe) {
    EmptyStore();
    Destination(QStringLiteral("Web"), QStringLiteral("L NewsML"));
    StageStory(QStringLiteral("A.xml"), QStringLiteral("home/A.xml"));
    StageStory(QStringLiteral("B.xml"), QStringLiteral("home/B.xml"), {QStringLiteral("p.jpg")});
    // A goes and is stored; B's send then fails on its photo.
    QDir(gExportImagesDirectory).removeRecursively();  // B's photo has nowhere to go
    Open();
    Send();
    EXPECT_TRUE(Stored(QStringLiteral("A.xml")));
    EXPECT_FALSE(Stored(QStringLiteral("B.xml")));
    EXPECT_EQ(W().treeUpload->topLevelItemCount(), 1);
    EXPECT_EQ(SecondPanel().toStdString(), "") << "the panel speaks of the last item, which did not go";
}

TEST_F(WorkflowSend, TheMessageTabWritesOnlyIntoTheFolderOfAValidName) {
    // One existing folder, one missing and one that would lead out of the workflow folder.
    for (const QString& name : {QStringLiteral("Sport"), QStringLiteral("Nobody"), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        Destination(name, QStringLiteral("U"));
        frmWorkflow& w = Open();
        w.TabSend->setCurrentIndex(1);
        w.txtMessage->setText(QStringLiteral("Call me"));
        w.SetTreeUsers();
        Send();
        // The window closes as accepted in all three cases, even when nothing was written.
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // Only Sport received a message file.
    const std::optional<WorkflowMessage> message = ReadMessageFile(Shared(QStringLiteral("Sport")));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->sender, QStringLiteral("Jane"));
    EXPECT_EQ(message->recipient, QStringLiteral("Sport"));
    // A message from this tab names no story.
    EXPECT_EQ(message->story, QString());
    EXPECT_EQ(message->text, QStringLiteral("Call me"));
    // The ".." name wrote nothing into the workflow folder or the folder above it.
    EXPECT_FALSE(QFile::exists(gWorkflowDirectory + QStringLiteral("/{msg}.txt")));
    EXPECT_FALSE(QFile::exists(scratch_.Path(QStringLiteral("{msg}.txt"))));
}

}  // namespace
}  // namespace qb
