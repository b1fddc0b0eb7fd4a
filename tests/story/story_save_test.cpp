/*
 * Saving a story is tested here: the checks made before a manual save, the refusals that leave the
 * old file as it was and the story modified, which existing files a save may replace, and saves of
 * texts past ten million bytes. Then come the saved state in the caption, status bar and backup
 * countdown, the creation date, previous versions, tracking copies, and the helpers that name
 * them. The fixture starts each test with text in part 7 and the story modified, so a save has
 * something to write and is not skipped. The test prompter answers every message box and file
 * dialog in the order the answers are queued, and records each message and beep for the
 * assertions.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "platform/files/file_attributes.h"
#include "platform/widgets/status_bar.h"
#include "print_qstring.h"
#include "shell/display_controls.h"
#include "story/story_save.h"
#include "story/story_writer.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class StorySave : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        SetPart(6, QStringLiteral("Some text."));
        gStoryModified = true;
    }
    QString Status() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
    // A picture in the message panel marks the status text as a warning.
    bool StatusWarns() { return !W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull(); }
    // The story counts as saved when its file exists at StoryPath; tests that need a failed save
    // start with no file there.
    bool Saved() { return QFile::exists(StoryPath()); }
    // A story file as an earlier save left it (a save replaces nothing else).
    static QByteArray OldStory(const QByteArray& text) {
        // Declared ISO-8859-1 with AppName Quillbox, which the save accepts as a story it may
        // replace.
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\"><Body><TextBox6>" +
               text + "</TextBox6></Body></Story>\r\n";
    }
};

// ---- Checks ---------------------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    std::function<void(frmQuillbox&)> arrange;
    QString status;
    // When the case's box is empty, the check shows its text in the status bar and beeps;
    // otherwise one message box with an exclamation icon shows the box text.
    QString box;  // empty: the report beeps instead
};

TEST_F(StorySave, EachCheckReportsItsOwnTextAndWritesNothing) {
    // A control tagged "mandatory" must be filled before a manual save.
    const auto mandatory = [](QObject* control) { SetTag(control, QStringLiteral("mandatory")); };
    const std::vector<CheckCase> cases = {
        {"author", [&](frmQuillbox& w) { w.lblAuthor->setText("Author"); mandatory(w.lblAuthor); },
         "Mandatory field: Author", ""},
        {"local code 2", [&](frmQuillbox& w) {
             gClassificationIsGeneral = false;
             w.lblCodeLocal2->setText("Code 2");
             mandatory(w.lblCodeLocal2);
         }, "Mandatory field: Code 2", ""},
        {"publication", [&](frmQuillbox& w) { w.lblPublication->setText("Title"); mandatory(w.lblPublication); },
         "Mandatory field: Title", "Mandatory field: Title"},
        {"general section", [&](frmQuillbox& w) { w.lblSectionGeneral->setText("Section"); mandatory(w.lblSectionGeneral); },
         "Mandatory field: Section", "Mandatory field: Section"},
        {"image caption before credit", [&](frmQuillbox& w) {
             // Both caption and credit are mandatory here, and the caption is the one reported, so
             // the caption is checked first.
             gImageCaptionMandatory = gImageCreditMandatory = true;
             w.lblImageCaption->setText("Caption");
             QTreeWidgetItem* root = AddNode(w.treeImages, nullptr, "I", "Photos [1]");
             SetNodeTag(AddNode(w.treeImages, root, "I0", "a.jpg"), "/p/a.jpg");
         }, "a.jpg -> Mandatory field: Caption", "a.jpg\r\nMandatory field: Caption"},
        {"image credit", [&](frmQuillbox& w) {
             gImageCreditMandatory = true;
             w.lblImageCredit->setText("Credit");
             QTreeWidgetItem* root = AddNode(w.treeImages, nullptr, "I", "Photos [1]");
             SetNodeTag(AddNode(w.treeImages, root, "I0", "a.jpg"), "/p/a.jpg");
         }, "a.jpg -> Mandatory field: Credit", "a.jpg\r\nMandatory field: Credit"},
        {"keyword category", [&](frmQuillbox& w) {
             gKeywordsVisible = true;
             QTreeWidgetItem* root = AddNode(w.treeKeywords, nullptr, "K", "Keywords");
             AddNode(w.treeKeywords, root, "K0", "Places [*]");
         }, "Mandatory field: Places [*]", ""},
        {"taxonomy", [&](frmQuillbox& w) {
             gTaxonomyVisible = true;
             SetTag(w.treeTaxonomy, "mandatory");
             AddNode(w.treeTaxonomy, nullptr, "T0", "Subjects [*]");
         }, "Mandatory taxonomy: Subjects [*]", ""},
        {"story type", [&](frmQuillbox& w) { w.lblStoryTypes->setText("Form"); mandatory(w.lblStoryTypes); },
         "Mandatory field: Form", ""},
        {"publication date form", [&](frmQuillbox& w) {
             w.lblPublicationDate->setText("Date");
             // "32/13/2026" has a day and a month out of range.
             w.txtPublicationDate->setText("32/13/2026");
         }, "Invalid date", "Date\r\nInvalid date"},
        {"empty mandatory publication date box", [&](frmQuillbox& w) {
             w.lblPublicationDate->setText("Date");
             mandatory(w.txtPublicationDate);
         }, "Invalid date", "Date\r\nInvalid date"},
        {"publication number", [&](frmQuillbox& w) { w.txtPublicationNumber->setText("12b"); }, "Invalid number", ""},
        {"event date", [&](frmQuillbox& w) { w.txtEventDate->setText("tomorrow"); }, "Invalid date", ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange(W());
        // Only the save's report is counted, not a beep from the field's own check as it was
        // filled.
        prompts_.Clear();  // the field's own check may already have beeped as it was typed
        // Only cases that show a box queue an OK to close it.
        if (!c.box.isEmpty())
            prompts_.Answer(PromptAnswer::OK);
        // The manual save runs the checks; the automatic one skips them.
        Save(false);
        // A failed check writes no file, keeps the story modified and warns in the status bar.
        EXPECT_FALSE(Saved());
        EXPECT_TRUE(gStoryModified);
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(StatusWarns());
        if (c.box.isEmpty()) {
            EXPECT_EQ(prompts_.BeepCount(), 1);
            EXPECT_TRUE(prompts_.Messages().isEmpty());
        } else {
            ASSERT_EQ(prompts_.Messages().size(), 1);
            EXPECT_EQ(prompts_.Messages()[0].text, c.box);
            EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
        }
        prompts_.Clear();
    }
}

TEST_F(StorySave, ChecksStopAtTheFirstFailureAndSkipFieldsOutOfUse) {
    W().lblEventDate->setText("Event");
    // The event label is tagged invisible, so its invalid "tomorrow" is not checked.
    SetTag(W().lblEventDate, QStringLiteral("invisible"));
    W().txtEventDate->setText("tomorrow");
    W().txtPublicationNumber->setText("x");
    prompts_.Clear();  // the field's own check beeps as it is typed
    Save(false);
    EXPECT_EQ(Status(), QStringLiteral("Invalid number"));
    // One beep: only one failure, the number "x", is reported.
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(StorySave, AnAutomaticSaveOrAColdStoryIsSavedWithoutTheChecks) {
    SetTag(W().lblAuthor, QStringLiteral("mandatory"));
    // The author is mandatory and empty, yet the automatic save writes the story.
    Save(true);
    EXPECT_TRUE(Saved());
    QFile::remove(StoryPath());
    gStoryModified = true;
    // A cold story skips the checks on a manual save too; its publication date is written as 0,
    // and no full date is written.
    W().chkColdStory->setChecked(true);
    W().lblPublicationDate->setText("Date");
    W().txtPublicationDate->setText("3/5/2026");
    Save(false);
    ASSERT_TRUE(Saved());
    const QByteArray bytes = ReadBytes(StoryPath());
    EXPECT_TRUE(bytes.contains("<PublicationDate Name=\"Date\">0</PublicationDate>\r\n"));
    EXPECT_FALSE(bytes.contains("PublicationDateFull"));
}

// ---- Refused saves ---------------------------------------------------------------------------------

TEST_F(StorySave, AnEmptyStoryIsRefusedWithTheCommandsBackInReach) {
    // A story with nothing in its parts is refused with one beep, and Save and the metadata frame
    // stay enabled so it can be filled and saved again.
    SetPart(6, QString());
    Save(false);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Status(), QStringLiteral("Empty story:"));
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(W().mnuFileSave->isEnabled());
    EXPECT_TRUE(W().FrameMetadata->isEnabled());
}

TEST_F(StorySave, AReadOnlyFileIsLeftAloneAndASaveUnderANewNameOffered) {
    WriteBytes(StoryPath(), OldStory("old"));
    ASSERT_TRUE(SetReadOnly(StoryPath(), true));
    // No declines the new name, so nothing is written and the story stays modified.
    prompts_.Answer(PromptAnswer::No);
    Save(false);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, StoryPath() + "\r\nRead only story\r\n\r\nSave with a new name ?");
    EXPECT_EQ(prompts_.Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadBytes(StoryPath()), OldStory("old"));
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(W().mnuFileSave->isEnabled());
    // The file is made writable again before the test ends.
    SetReadOnly(StoryPath(), false);
}

// A named story whose file is no story (a damaged one, another program's, a picture the story
// was saved over elsewhere): neither File > Save nor the automatic save writes over it, and both
// offer a new name. The damage may lie anywhere in the file.
TEST_F(StorySave, AFileThatIsNotAStoryIsNeverReplaced) {
    // A valid Quillbox story is split around part 7's text, so each case can put damage in the
    // middle or repeat the whole.
    const QByteArray head = "<?xml version=\"1.0\"?>\n<Story AppName=\"Quillbox\"><Metadata><Author Name=\"Author\">Paul"
                            "</Author></Metadata><Body><TextBox6>";
    const QByteArray tail = "</TextBox6></Body><Notes><Note Name=\"[PM] Source\">Call the mayor</Note></Notes></Story>\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a picture", ReadBytes(test::FixturePath(QStringLiteral("jpeg/plain.jpg")))},
        {"an empty file", ""},
        {"XML of another kind", "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"/>\n"},
        {"another program's story", "<?xml version=\"1.0\"?>\n<Story AppName=\"Other\"/>\n"},
        {"a damaged story", "<?xml version=\"1.0\"?>\n<Story AppName=\"Quillbox\"><Body>"},
        {"a story cut after a part", "<?xml version=\"1.0\"?>\n<Story AppName=\"Quillbox\"><Body></Body>\r\n"},
        {"a story with a bare & in a part", head + "Port & harbour" + tail},
        {"a story with invalid bytes in its middle", head + "Port \x01\x02 harbour" + tail},
        {"two stories in a row", head + tail + head.mid(22) + tail},
        {"a story ending inside an unclosed CDATA section", head + "<![CDATA[" + tail},
        {"a story followed by a comment longer than a parse takes",
         head + tail + "<!--" + QByteArray(10000001, 'c') + "-->\r\n"},
    };
    // Each file is tried through File > Save and through the automatic save; both must refuse it
    // and leave its bytes as they were.
    for (const bool automatic : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (automatic ? ", automatic" : ", manual"));
            WriteBytes(StoryPath(), c.bytes);
            prompts_.Clear();
            // No declines the offered new name, so the refusal alone decides what happens to the
            // file.
            prompts_.Answer(PromptAnswer::No);
            gStoryModified = true;
            if (automatic)
                Save(true);
            else
                W().mnuFileSave->trigger();
            EXPECT_EQ(ReadBytes(StoryPath()), c.bytes);
            EXPECT_TRUE(gStoryModified);
            EXPECT_EQ(prompts_.Messages().size(), 1);
            // Guarded so that a missing message fails the count above instead of reading past an
            // empty list.
            if (!prompts_.Messages().isEmpty()) {
                EXPECT_EQ(prompts_.Messages()[0].text,
                          StoryPath() + "\r\nNot a story file: it is not replaced\r\n\r\nSave with a new name ?");
                EXPECT_EQ(prompts_.Messages()[0].buttons, MessageButtons::YesNo);
            }
            EXPECT_TRUE(W().mnuFileSave->isEnabled());
        }
    }
}

// The user's own story is replaced whatever the parse takes after its root, however long.
TEST_F(StorySave, AStoryIsReplacedWhateverFollowsItsRoot) {
    const struct {
        const char* name;
        QByteArray after;
    } cases[] = {
        {"more than 64 KiB of blanks", QByteArray(70 * 1024, ' ') + "\r\n"},
        {"a long comment", "<!-- " + QByteArray(70 * 1024, 'c') + " -->\r\n"},
        {"an instruction holding <?", "<?keep a <? b?>\r\n"},
        {"NUL bytes, where the reader stops", QByteArray(4096, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(StoryPath(), OldStory("old") + c.after);
        prompts_.Clear();
        gStoryModified = true;
        // Each case's old story is replaced without a question, and the story becomes unmodified.
        W().mnuFileSave->trigger();
        EXPECT_TRUE(prompts_.Messages().isEmpty());
        EXPECT_FALSE(gStoryModified);
        EXPECT_TRUE(ReadBytes(StoryPath()).contains("Some text."));
    }
}

// One paragraph past the ten million bytes at which the XML library's tree builder stops a text:
// File > Save writes it, File > Save again writes over the story it wrote, and File > Open gives it
// back whole, without a question, however the file splits it (character references, &amp;).
TEST_F(StorySave, AParagraphPastTenMillionBytesSavesTwiceAndOpensWhole) {
    const struct {
        const char* what;
        const char* encoding;
        QString text;
    } cases[] = {
        {"11 MB of accented prose", "ISO-8859-1",
         QStringLiteral("Le conseil a vot\u00e9 la r\u00e9fection du pont de l\u2019\u00e9cole \u00e0 l\u2019\u00e9t\u00e9. ")
             .repeated(200000)
             .trimmed()},
        {"11,000,000 plain letters, & among them", "UTF-8",
         QStringLiteral("The harbour & the bridge reopen. ").repeated(343750).trimmed()},
    };
    const QString path = StoryPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The encoding each save writes in comes from this setting.
        gStoriesEncoding = QString::fromLatin1(c.encoding);
        SetPart(6, c.text);
        gStoryModified = true;
        // The first save writes the file; the second must recognise that file as a story and
        // replace it without asking.
        W().mnuFileSave->trigger();
        EXPECT_FALSE(gStoryModified);
        gStoryModified = true;
        W().mnuFileSave->trigger();
        EXPECT_FALSE(gStoryModified);
        EXPECT_TRUE(prompts_.Messages().isEmpty());
        EXPECT_GT(QFileInfo(path).size(), 10000000);

        // The story is closed and reopened through File > Open, so what is read is the file, not
        // what the editor held.
        W().mnuFileClose->trigger();
        ASSERT_TRUE(Part(6).Text().isEmpty());
        prompts_.AnswerPath(path);
        W().mnuFileOpen->trigger();
        EXPECT_TRUE(prompts_.Messages().isEmpty());
        const QString read = Part(6).Text();
        // Sizes are compared first so that a failure prints two lengths; the full comparison is an
        // EXPECT_TRUE so a failure does not print eleven million characters.
        EXPECT_EQ(read.size(), c.text.size());
        EXPECT_TRUE(read == c.text);
        // No queued answer is left over: the open took the path and asked nothing else.
        EXPECT_EQ(prompts_.PendingAnswers(), 0);
    }
}

// A photo's path written as its address takes three bytes for each byte beyond ASCII: one of
// 3,500,000 \u00e9 would make an attribute no parse takes back. The save refuses it before writing
// anything, names the element, and the story stays modified; the old file stays as it was.
TEST_F(StorySave, AnAttributeNoParseTakesBackIsRefusedBeforeAnythingIsWritten) {
    WriteBytes(StoryPath(), OldStory("old"));
    QTreeWidgetItem* root = AddNode(W().treeImages, nullptr, "I", "Photos [1]");
    // Each é is two UTF-8 bytes, and each byte becomes three in the address, so 3,500,000 of them
    // come to about 21,000,000 bytes in one attribute.
    SetNodeTag(AddNode(W().treeImages, root, "I1", "photo.jpg"),
               scratch_.Path(QString(3500000, QChar(0xE9)) + QStringLiteral(".jpg")));
    // OK closes the refusal's message box.
    prompts_.Answer(PromptAnswer::OK);
    W().mnuFileSave->trigger();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Too long to be saved, nothing was written: Image"));
    EXPECT_EQ(Status(), QStringLiteral("Too long to be saved, nothing was written: Image"));
    EXPECT_EQ(ReadBytes(StoryPath()), OldStory("old"));
    EXPECT_TRUE(gStoryModified);
}

// A story read as text only holds its parts alone: its damaged file, which still holds its author
// and its notes, is kept, and the story is saved under a new name.
TEST_F(StorySave, AStoryReadAsTextIsSavedUnderANewNameAndItsDamagedFileKept) {
    const QString damaged = scratch_.Path("Damaged.xml");
    // The bare & in part 7 makes the file fail to parse, though its author and its note are still
    // there.
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\">\r\n"
                             "<Metadata><Author Name=\"Author\">Paul Martin</Author></Metadata>\r\n<Body>\r\n"
                             "<TextBox6 CharCount=\"22\" WordCount=\"4\" Name=\"Text\">Port & harbour reopen.</TextBox6>\r\n</Body>\r\n"
                             "<Notes><Note Name=\"[PM] Source\">Call the mayor</Note></Notes>\r\n</Story>\r\n";
    WriteBytes(damaged, bytes);
    gStoryModified = false;
    // The open dialog takes the damaged file's path, then Yes reads it as text only.
    prompts_.AnswerPath(damaged).Answer(PromptAnswer::Yes);  // read as text only
    W().mnuFileOpen->trigger();
    ASSERT_EQ(Part(6).Text(), QStringLiteral("Port & harbour reopen."));
    ASSERT_EQ(gStoryFileName, QStringLiteral("Damaged.xml"));
    SetPart(6, QStringLiteral("Port & harbour reopen today."));
    gStoryModified = true;
    prompts_.Clear();
    const QString recovered = scratch_.Path("Recovered.xml");
    // Yes accepts saving under a new name, and the file dialog then takes the path of the
    // recovered file.
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(recovered);
    W().mnuFileSave->trigger();
    ASSERT_FALSE(prompts_.Messages().isEmpty());
    EXPECT_EQ(prompts_.Messages()[0].text,
              damaged + "\r\nNot a story file: it is not replaced\r\n\r\nSave with a new name ?");
    EXPECT_EQ(ReadBytes(damaged), bytes);
    // The new file escapes the & as &amp;, while the damaged file's bytes stay exactly as they
    // were.
    EXPECT_TRUE(ReadBytes(recovered).contains("Port &amp; harbour reopen today."));
    EXPECT_EQ(gStoryFileName, QStringLiteral("Recovered.xml"));
    EXPECT_FALSE(gStoryModified);
}

TEST_F(StorySave, AFailedWriteIsReportedAndLeavesTheStoryModified) {
    // A folder that does not exist makes the write fail; the expected target joins it to the name
    // with a slash.
    gStoryFolder = scratch_.Path(QStringLiteral("missing"));
    prompts_.Answer(PromptAnswer::OK);
    Save(false);
    const QString target = gStoryFolder + QStringLiteral("/Story.xml");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(Status(), QStringLiteral("Not saved story: ") + target);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    // A failed write shows a critical icon, with the target path in both the status bar and the
    // message.
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Not saved story: ") + target + "\r\n"));
    EXPECT_TRUE(W().mnuFileSave->isEnabled());
}

TEST_F(StorySave, OnAFullDiskTheOldFileAndItsPreviousVersionStayAndTheStoryStaysModified) {
    gBackupStories = true;
    // With backups on, both the story's file and its previous version exist, and neither may
    // change when the write cannot finish.
    WriteBytes(StoryPath(), OldStory("old story"));
    const QString previous = scratch_.Path("Story.bml");
    WriteBytes(previous, "older story");
    prompts_.Answer(PromptAnswer::OK);
    {
        // The full disk lasts only for this scope, so the checks below run on an ordinary disk.
        test::FullDiskScope fullDisk;
        Save(false);
    }
    EXPECT_EQ(ReadBytes(StoryPath()), OldStory("old story"));
    EXPECT_EQ(ReadBytes(previous), QByteArray("older story"));
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(Status(), QStringLiteral("Not saved story: ") + StoryPath());
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
}

// ---- Saved state, previous versions and copies -----------------------------------------------------------

TEST_F(StorySave, ASavedStoryShowsItsNameTheSavedMessageAndRestartsTheBackupCountdown) {
    gClient = QStringLiteral("Daily");
    gBackupAuto = true;
    gBackupAutoTime = 7;
    // A countdown of 2 must return to the full period of 7 after a manual save.
    gBackupAutoCountdown = 2;
    Save(false);
    ASSERT_TRUE(Saved());
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(W().windowTitle(), QStringLiteral("Quillbox 1.0.0 - Daily - Story.xml"));
    EXPECT_TRUE(Status().endsWith(QStringLiteral(" - Saved story: ") + StoryPath())) << Status().toStdString();
    EXPECT_FALSE(StatusWarns());
    EXPECT_EQ(gBackupAutoCountdown, 7);
    EXPECT_TRUE(W().TimerBackupAuto->isActive());
    // Without a client the caption drops that part, and with automatic backups off the save leaves
    // the timer stopped.
    gClient.clear();
    gBackupAuto = false;
    gStoryModified = true;
    Save(true);
    EXPECT_EQ(W().windowTitle(), QStringLiteral("Quillbox 1.0.0 - Story.xml"));
    EXPECT_FALSE(W().TimerBackupAuto->isActive());
}

TEST_F(StorySave, TheFirstSaveStampsTheCreationDateAndLaterSavesKeepIt) {
    // Both creation labels are cleared so that this save counts as the first.
    W().lblTxtCreationDate[0]->clear();
    W().lblTxtCreationDate[1]->clear();
    Save(false);
    const QString date = W().lblTxtCreationDate[1]->text();
    const QString time = Tag(W().lblTxtCreationDate[1]);
    EXPECT_FALSE(date.isEmpty());
    // The first label joins the date and the time with one space; the last-save label takes the
    // same date, with the time in its tag.
    EXPECT_EQ(W().lblTxtCreationDate[0]->text(), date + " " + time);
    EXPECT_EQ(W().lblTxtLastSaveDate[1]->text(), date);
    EXPECT_EQ(Tag(W().lblTxtLastSaveDate[1]), time);
    const QByteArray bytes = ReadBytes(StoryPath());
    EXPECT_TRUE(bytes.contains(QStringLiteral("<CreationDate Name=\"Created\">%1</CreationDate><CreationTime>%2</CreationTime>")
                                   .arg(date, time).toUtf8()));
    // A later save must keep a creation date already set, whatever it is, rather than stamp a new
    // one.
    W().lblTxtCreationDate[1]->setText("1/1/2000");
    W().lblTxtCreationDate[0]->setText("1/1/2000 08:00");
    Save(true);
    EXPECT_TRUE(ReadBytes(StoryPath()).contains("<CreationDate Name=\"Created\">1/1/2000</CreationDate>"));
}

TEST_F(StorySave, WithBackupsOnTheSecondManualSaveKeepsTheFirstAsThePreviousVersion) {
    gBackupStories = true;
    // The name's upper-case extension is kept, and the previous version is named Story.bml.
    gStoryFileName = QStringLiteral("Story.XML");
    // The first save has no file to keep, so no previous version exists yet.
    Save(false);
    EXPECT_FALSE(QFile::exists(scratch_.Path("Story.bml")));
    const QByteArray first = ReadBytes(StoryPath());
    SetPart(6, QStringLiteral("Second version."));
    Save(true);
    EXPECT_FALSE(QFile::exists(scratch_.Path("Story.bml"))) << "an automatic save keeps no previous version";
    const QByteArray second = ReadBytes(StoryPath());
    SetPart(6, QStringLiteral("Third version."));
    Save(false);
    // The third save, a manual one, keeps the file the second save wrote as the previous version.
    EXPECT_EQ(ReadBytes(scratch_.Path("Story.bml")), second);
    EXPECT_TRUE(ReadBytes(StoryPath()).contains("Third version."));
    EXPECT_EQ(gStoryFileType, QStringLiteral("XML"));
    Q_UNUSED(first);
}

TEST_F(StorySave, TrackingCopiesTheStoryAlwaysAndItsAttachmentsOnManualSaves) {
    const QString texts = scratch_.Path("texts");
    const QString images = scratch_.Path("images");
    QDir().mkpath(texts);
    QDir().mkpath(images);
    gTrackingEnabled = true;
    gTrackingTextsDirectory = texts;
    gTrackingImagesDirectory = images;
    // The tracking copy of Story.final.txt is named Story.final.xml in the texts folder.
    gStoryFileName = QStringLiteral("Story.final.txt");
    WriteBytes(scratch_.Path("photo.jpg"), "JPEG");
    QTreeWidgetItem* root = AddNode(W().treeImages, nullptr, "I", "Photos [1]");
    SetNodeTag(AddNode(W().treeImages, root, "I3", "photo.jpg"), scratch_.Path("photo.jpg"));
    // The automatic save copies the story to the tracking texts folder but not its photo.
    Save(true);
    EXPECT_EQ(ReadBytes(texts + "/Story.final.xml"), ReadBytes(StoryPath()));
    EXPECT_FALSE(QFile::exists(images + "/photo.jpg"));
    EXPECT_EQ(gImageIndex, 3);
    // The manual save also copies the photo into the tracking images folder.
    Save(false);
    EXPECT_EQ(ReadBytes(images + "/photo.jpg"), QByteArray("JPEG"));
}

TEST(StoryFileNames, PreviousVersionAndTrackingCopyNames) {
    struct Case {
        QString name, backup, tracking;
    };
    // A .xml extension, in any case, becomes .bml; another extension keeps its place and gets .bml
    // added; a name without one gets .bml. The tracking name replaces the last extension with .xml
    // or adds it.
    const Case cases[] = {
        {"Story.XML", "Story.bml", "Story.xml"},
        {"Story", "Story.bml", "Story.xml"},
        {"Story.txt", "Story.txt.bml", "Story.xml"},
        {"Story.final.xml", "Story.final.bml", "Story.final.xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupFileName(c.name), c.backup);
        EXPECT_EQ(TrackingCopyName(c.name), c.tracking);
    }
}

}  // namespace
}  // namespace qb
