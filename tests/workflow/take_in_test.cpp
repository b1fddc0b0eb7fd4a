/*
 * Tests the take-in step, which moves a story waiting in a workflow folder, with the photos and
 * other files it references, into the personal texts and images folders, and also into the
 * tracking folders when tracking is on. Each test stages files through the fixture's Wait and runs
 * Take with a variant and folder. It then checks the outcome, what is left in the inbox, the
 * counters the fixture accumulates, and the parsed personal copy through Copy. Scripted prompts
 * answer questions in the order they were scripted and record each box shown. The last test checks
 * stale claim renames in a folder of its own, outside the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/status_messages.h"
#include "platform/files/file_href.h"
#include "platform/xml/xml_document.h"
#include "take_in_fixture.h"
#include "workflow/shared_folders.h"

namespace qb {
namespace {

using test::WaitingStory;

// The parsed personal copy of a story taken in.
struct Copy {
    XmlDocument document;
    XmlNode root;

    // Fails the test and names the path if the file does not parse; root is taken from whatever
    // the document then holds.
    explicit Copy(const QString& path) {
        EXPECT_TRUE(document.load(path)) << path.toStdString();
        root = document.documentElement();
    }
    QString Metadata(const QString& child) const { return root.selectSingleNode("Metadata/" + child).text(); }
    // Names the last element under Metadata, which shows whether LastSaveAuthor was appended at
    // the end rather than inserted.
    QString LastMetadataChild() const { return root.selectSingleNode("Metadata/*[last()]").nodeName(); }
    int Count(const QString& xpath) const { return root.selectNodes(xpath).size(); }
    QString Href(const QString& xpath) const { return root.selectSingleNode(xpath).getAttribute("href"); }
};

// Builds expected paths from the current folder globals at call time, so a test that reassigns a
// folder, as the blocked-images test does, gets paths in the new place.
class TakeIn : public test::TakeInTest {
protected:
    QString Personal(const QString& name) const { return gPersonalTextsDirectory + "/" + name; }
    QString PersonalImage(const QString& name) const { return gPersonalImagesDirectory + "/" + name; }
    QString Tracked(const QString& name) const { return gTrackingTextsDirectory + "/" + name; }
    QString TrackedImage(const QString& name) const { return gTrackingImagesDirectory + "/" + name; }
};

// The two variants side by side: where LastSaveAuthor is written, the history entry, what each
// copy holds, with tracking on and off.
TEST_F(TakeIn, BothVariantsMoveTheStoryItsPhotosAndFilesAndStampTheCopies) {
    struct Case {
        const char* name;
        TakeInVariant variant;
        bool tracking;
    };
    const Case cases[] = {
        {"receive", TakeInVariant::Receive, true},
        {"intercept", TakeInVariant::Intercept, true},
        {"receive, tracking off", TakeInVariant::Receive, false},
        {"intercept, tracking off", TakeInVariant::Intercept, false},
    };
    // Each case gets its own numbered scratch root through UseFolders, so files left by one case
    // are not seen by the next.
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFolders(scratch_.Path(QString::number(++row)));
        // Tracking is a global and the counters accumulate across Take calls, so both are set
        // again for each case.
        gTrackingEnabled = c.tracking;
        counters_ = {};
        Wait("Match.xml", WaitingStory(test::kSenderMetadata, {"Goal.jpg"}, {"Scores.pdf"},
                                       "<Log Type=\"U\">sent by paul</Log>"),
             "sport");
        Wait("Goal.jpg", "jpeg bytes", "sport");
        Wait("Scores.pdf", "pdf bytes", "sport");
        // The interception entry is compared with this text read before Take and with the text
        // read after it, so the check holds if that text changes between the two reads.
        const QString before = InterceptionText();

        const TakeInResult result = Take("Match.xml", c.variant, "sport");

        ASSERT_EQ(result.outcome, TakeInOutcome::TakenIn);
        EXPECT_EQ(result.path, Personal("Match.xml"));
        // Every staged file, not just the story, must leave the sport inbox.
        EXPECT_EQ(FilesIn(Inbox("sport")), QStringList()) << "nothing stays in the workflow folder";
        EXPECT_EQ(test::ReadBytes(PersonalImage("Goal.jpg")), "jpeg bytes");
        EXPECT_EQ(test::ReadBytes(PersonalImage("Scores.pdf")), "pdf bytes");
        EXPECT_EQ(counters_.stories, 1);
        EXPECT_EQ(counters_.photos, 1);
        EXPECT_EQ(counters_.files, 1);
        EXPECT_TRUE(counters_.left.isEmpty());

        const Copy copy(Personal("Match.xml"));
        // Exactly one LastSaveAuthor, and it is Metadata's last child: the stamp is appended once,
        // even though the sender metadata has its own Author, which is kept.
        EXPECT_EQ(copy.Count("Metadata/LastSaveAuthor"), 1);
        EXPECT_EQ(copy.LastMetadataChild(), "LastSaveAuthor");
        EXPECT_EQ(copy.Metadata("LastSaveAuthor"), "jane");
        EXPECT_EQ(copy.Metadata("Author"), "paul");
        // Photo and file references alike are rewritten to hrefs in the personal images folder,
        // where other files land too.
        EXPECT_EQ(copy.Href("Images/ImageBag/Image"), FileHref(PersonalImage("Goal.jpg")));
        EXPECT_EQ(copy.Href("Files/FileBag/File"), FileHref(PersonalImage("Scores.pdf")));
        // Only Intercept appends a log entry: the staged story holds one log, so intercept gives
        // two, the last of type I, ending with the interception text.
        if (c.variant == TakeInVariant::Intercept) {
            EXPECT_EQ(copy.Count("Logs/Log"), 2);
            EXPECT_EQ(copy.root.selectSingleNode("Logs/Log[last()]").getAttribute("Type"), "I");
            const QString entry = copy.root.selectSingleNode("Logs/Log[last()]").text();
            EXPECT_TRUE(entry == before || entry == InterceptionText()) << entry.toStdString();
            EXPECT_TRUE(entry.endsWith(" - Intercepted by jane")) << entry.toStdString();
        } else {
            EXPECT_EQ(copy.Count("Logs/Log"), 1);
        }

        // The tracking copy is the personal copy; photos and files go there too.
        if (c.tracking) {
            // The tracking copy is byte-identical to the personal copy, stamp and log included.
            EXPECT_EQ(test::ReadBytes(Tracked("Match.xml")), test::ReadBytes(Personal("Match.xml")));
            EXPECT_EQ(test::ReadBytes(TrackedImage("Goal.jpg")), "jpeg bytes");
            EXPECT_EQ(test::ReadBytes(TrackedImage("Scores.pdf")), "pdf bytes");
        } else {
            EXPECT_EQ(FilesIn(gTrackingTextsDirectory), QStringList());
            EXPECT_EQ(FilesIn(gTrackingImagesDirectory), QStringList());
        }
    }
}

// An empty metadata string stages a story with nothing to stamp, so both copies must equal the
// staged bytes exactly.
TEST_F(TakeIn, AStoryWithoutPhotosFilesOrMetadataIsCopiedAsItLies) {
    const QByteArray bytes = WaitingStory(QString());
    Wait("Brief.xml", bytes);
    ASSERT_EQ(Take("Brief.xml").outcome, TakeInOutcome::TakenIn);
    EXPECT_EQ(test::ReadBytes(Personal("Brief.xml")), bytes);
    EXPECT_EQ(test::ReadBytes(Tracked("Brief.xml")), bytes);
    EXPECT_EQ(counters_.stories, 1);
    EXPECT_EQ(counters_.photos, 0);
}

// A Metadata without LastSaveAuthor gets one appended last, and a story without Logs gets a Logs
// element made as the root's last child, holding one entry of type I.
TEST_F(TakeIn, LastSaveAuthorIsAppendedWhenMissingAndInterceptMakesLogs) {
    Wait("Brief.xml", WaitingStory("<Author>paul</Author><Form>Brief</Form>"));
    ASSERT_EQ(Take("Brief.xml", TakeInVariant::Intercept).outcome, TakeInOutcome::TakenIn);
    const Copy copy(Personal("Brief.xml"));
    EXPECT_EQ(copy.LastMetadataChild(), "LastSaveAuthor");
    EXPECT_EQ(copy.Metadata("LastSaveAuthor"), "jane");
    EXPECT_EQ(copy.root.lastChild().nodeName(), "Logs") << "Logs ends the story";
    EXPECT_EQ(copy.Count("Logs/Log[@Type='I']"), 1);
}

// References name a file beside the story by its bare name, whatever else they hold.
TEST_F(TakeIn, AReferenceNamesAFileBesideTheStoryByItsBareName) {
    struct Case {
        const char* reference;
        const char* file;  // what lies beside the story and must reach the personal images folder
    };
    // Every reference form reduces to its last path component: a percent-encoded file URL decodes
    // %20 to spaces, a drive URL and a backslash path keep only the file name, and "../../" is
    // dropped.
    const Case cases[] = {
        {"file:///My%20Goal%20Shot.jpg", "My Goal Shot.jpg"},
        {"Plain.jpg", "Plain.jpg"},
        {"file:///C:/Photos/Drive.jpg", "Drive.jpg"},
        {"Photos\\Sub\\Back.jpg", "Back.jpg"},
        {"../../Up.jpg", "Up.jpg"},
    };
    QStringList references;
    for (const Case& c : cases) {
        references << c.reference;
        Wait(c.file, QByteArray("bytes of ") + c.file);
    }
    Wait("Match.xml", WaitingStory(test::kSenderMetadata, references));
    ASSERT_EQ(Take("Match.xml").outcome, TakeInOutcome::TakenIn);
    // All five photos are counted, and none is left in the inbox.
    EXPECT_EQ(counters_.photos, 5);
    EXPECT_EQ(FilesIn(Inbox()), QStringList());
    const Copy copy(Personal("Match.xml"));
    const QList<XmlNode> images = copy.root.selectNodes("Images/ImageBag/Image");
    ASSERT_EQ(images.size(), 5);
    // Image nodes keep the order of the references, so the i-th node belongs to the i-th case.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].reference);
        EXPECT_EQ(test::ReadBytes(PersonalImage(cases[i].file)), QByteArray("bytes of ") + cases[i].file);
        EXPECT_EQ(images[i].getAttribute("href"), FileHref(PersonalImage(cases[i].file)));
        // PathFromHref turns each rewritten href back into the exact personal image path.
        EXPECT_EQ(PathFromHref(images[i].getAttribute("href")), PersonalImage(cases[i].file));
    }
}

// Traversal references must not escape. Both Secret.txt files above the story stay as they were,
// nothing reaches the images folder, and all four references, including one that names a
// claim-style hidden file, are reported as left.
TEST_F(TakeIn, ATraversalReferenceReadsWritesAndDeletesNothingOutsideTheFolders) {
    // "Secret.txt" lies two folders above the story and beside the personal images folder's parent.
    test::WriteBytes(scratch_.Path("Secret.txt"), "secret");
    test::WriteBytes(gWorkflowDirectory + "/Secret.txt", "root secret");
    Wait("Match.xml", WaitingStory(test::kSenderMetadata, {"..\\..\\Secret.txt", "../Secret.txt"},
                                   {"file:///..%2F..%2FSecret.txt", ".Match.xml.claim-x-1"}));
    ASSERT_EQ(Take("Match.xml").outcome, TakeInOutcome::TakenIn);
    EXPECT_EQ(test::ReadBytes(scratch_.Path("Secret.txt")), "secret");
    EXPECT_EQ(test::ReadBytes(gWorkflowDirectory + "/Secret.txt"), "root secret");
    EXPECT_EQ(FilesIn(gPersonalImagesDirectory), QStringList());
    EXPECT_EQ(counters_.photos, 0);
    EXPECT_EQ(counters_.files, 0);
    // Each of the four references is listed in left, joined here only so a failure shows them.
    EXPECT_EQ(counters_.left.size(), 4) << counters_.left.join(" | ").toStdString();
}

// An existing personal copy raises the replace question, and pressing Enter gives Refused with
// nothing moved, copied or counted.
TEST_F(TakeIn, TheOverwriteQuestionAnsweredWithEnterChangesNothing) {
    test::WriteBytes(Personal("Match.xml"), "mine");
    const QByteArray story = WaitingStory(test::kSenderMetadata, {"Goal.jpg"});
    Wait("Match.xml", story);
    Wait("Goal.jpg", "jpeg");
    prompts_.PressEnter();

    EXPECT_EQ(Take("Match.xml").outcome, TakeInOutcome::Refused);

    ASSERT_EQ(prompts_.Messages().size(), 1);
    const RecordedPrompt question = prompts_.Messages()[0];
    // The question uses CRLF line breaks around the full personal path.
    EXPECT_EQ(question.text, "Story already present:\r\n" + Personal("Match.xml") + "\r\nReplace story");
    EXPECT_EQ(question.title, "Receive stories");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
    EXPECT_EQ(test::ReadBytes(Personal("Match.xml")), "mine");
    // The story stays byte-identical in the inbox, and its photo stays beside it.
    EXPECT_EQ(test::ReadBytes(Inbox() + "/Match.xml"), story);
    EXPECT_EQ(FilesIn(Inbox()), QStringList({"Goal.jpg", "Match.xml"}));
    EXPECT_EQ(FilesIn(gPersonalImagesDirectory), QStringList());
    EXPECT_EQ(FilesIn(gTrackingTextsDirectory), QStringList());
    EXPECT_EQ(counters_.stories + counters_.photos + counters_.files, 0);
}

// On a replace, a personal photo of the same name with different bytes is moved to the trash
// before the new one is written, while one with identical bytes is kept untrashed; both count as
// taken.
TEST_F(TakeIn, ASecondTakeInReplacesTheStoryAndTrashesADifferentPhotoOfTheSameName) {
    test::WriteBytes(Personal("Match.xml"), "older story");
    test::WriteBytes(PersonalImage("Goal.jpg"), "another story's goal");
    test::WriteBytes(PersonalImage("Same.jpg"), "same");
    Wait("Match.xml", WaitingStory(test::kSenderMetadata, {"Goal.jpg", "Same.jpg"}));
    Wait("Goal.jpg", "this story's goal");
    Wait("Same.jpg", "same");
    prompts_.Answer(PromptAnswer::Yes);

    ASSERT_EQ(Take("Match.xml").outcome, TakeInOutcome::TakenIn);
    EXPECT_EQ(test::ReadBytes(PersonalImage("Goal.jpg")), "this story's goal");
    EXPECT_EQ(test::ReadBytes(scratch_.Path("Data/Trash/files/Goal.jpg")), "another story's goal");
    EXPECT_FALSE(QFileInfo::exists(scratch_.Path("Data/Trash/files/Same.jpg"))) << "an identical photo is kept";
    EXPECT_EQ(Copy(Personal("Match.xml")).Metadata("LastSaveAuthor"), "jane");
    EXPECT_EQ(counters_.photos, 2);
}

TEST_F(TakeIn, APhotoThatCannotBeCopiedStaysWithEverySourceAndIsNamed) {
    // A personal images folder that cannot take files: its place is held by a plain file.
    test::WriteBytes(scratch_.Path("Blocked"), "x");
    gPersonalImagesDirectory = scratch_.Path("Blocked/Images");
    Wait("Match.xml", WaitingStory(test::kSenderMetadata, {"Goal.jpg", "Missing.jpg"}, {"Scores.pdf"}));
    Wait("Goal.jpg", "jpeg");
    Wait("Scores.pdf", "pdf");

    ASSERT_EQ(Take("Match.xml").outcome, TakeInOutcome::TakenIn);
    // The story is still taken in, but every attachment stays in the inbox, and none is counted.
    EXPECT_EQ(FilesIn(Inbox()), QStringList({"Goal.jpg", "Scores.pdf"}));
    EXPECT_EQ(test::ReadBytes(Inbox() + "/Goal.jpg"), "jpeg");
    EXPECT_EQ(counters_.stories, 1);
    EXPECT_EQ(counters_.photos, 0);
    EXPECT_EQ(counters_.files, 0);
    // Each left entry reads "name (folder)", with the folder where the file stayed; Missing.jpg,
    // which never existed, is listed too.
    EXPECT_EQ(counters_.left, QStringList({"Goal.jpg (" + Inbox() + ")", "Missing.jpg (" + Inbox() + ")",
                                           "Scores.pdf (" + Inbox() + ")"}));

    // The summary box lists the left entries, so one OK answer is scripted for it.
    prompts_.Answer(PromptAnswer::OK);
    ShowTakeInSummary(counters_);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.contains("Goal.jpg (" + Inbox() + ")"));
    EXPECT_TRUE(prompts_.Messages()[0].text.contains("Scores.pdf"));
}

// Neither variant writes anything back under the story's name in the workflow folder.
TEST_F(TakeIn, AStoryThatCannotBePlacedWaitsAgainWithAllItsFiles) {
    // A personal texts folder that does not exist makes placing the story fail.
    gPersonalTextsDirectory = scratch_.Path("NoSuchFolder");
    const QByteArray story = WaitingStory(test::kSenderMetadata, {"Goal.jpg"});
    for (const TakeInVariant variant : {TakeInVariant::Receive, TakeInVariant::Intercept}) {
        SCOPED_TRACE(variant == TakeInVariant::Receive ? "receive" : "intercept");
        // Prompts are cleared per variant so each loop sees exactly one box and one beep.
        prompts_.Clear();
        Wait("Match.xml", story);
        Wait("Goal.jpg", "jpeg");
        prompts_.Answer(PromptAnswer::OK);

        // Unfinished leaves the inbox as it was: the story is byte-identical and its photo is
        // still there, and a critical box is shown.
        EXPECT_EQ(Take("Match.xml", variant).outcome, TakeInOutcome::Unfinished);
        EXPECT_EQ(FilesIn(Inbox()), QStringList({"Goal.jpg", "Match.xml"}));
        EXPECT_EQ(test::ReadBytes(Inbox() + "/Match.xml"), story);
        EXPECT_EQ(counters_.stories + counters_.photos, 0);
        EXPECT_EQ(prompts_.BeepCount(), 1);
        ASSERT_EQ(prompts_.Messages().size(), 1);
        EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    }
}

TEST_F(TakeIn, AStoryThatDoesNotParseIsReportedAndStaysAsItWas) {
    Wait("Broken.xml", "<Story><Metadata></Story>");
    prompts_.Answer(PromptAnswer::OK);
    // A story that does not parse gives Unreadable, and the file is not moved.
    EXPECT_EQ(Take("Broken.xml").outcome, TakeInOutcome::Unreadable);
    EXPECT_EQ(FilesIn(Inbox()), QStringList({"Broken.xml"}));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    const RecordedPrompt box = prompts_.Messages()[0];
    // The text joins "Parsing error:" to the full path with no space, then gives the line and
    // position.
    EXPECT_TRUE(box.text.startsWith("Parsing error:" + Inbox() + "/Broken.xml\r\nline:1, pos:")) << box.text.toStdString();
    EXPECT_EQ(box.title, "Quillbox 1.0.0");
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(TakeIn, AStoryAnotherWorkstationClaimedFirstIsGoneAndCountsNowhere) {
    Wait("Match.xml", WaitingStory(test::kSenderMetadata, {"Goal.jpg"}));
    Wait("Goal.jpg", "jpeg");
    // Renaming to another workstation's claim name stands for that workstation claiming first, so
    // Take finds nothing under the story's name.
    ASSERT_TRUE(QFile::rename(Inbox() + "/Match.xml", Inbox() + "/.Match.xml.claim-other-1"));
    EXPECT_EQ(Take("Match.xml").outcome, TakeInOutcome::Gone);
    EXPECT_EQ(FilesIn(Inbox()), QStringList({".Match.xml.claim-other-1", "Goal.jpg"}));
    EXPECT_EQ(counters_.stories + counters_.photos, 0);
    // Gone asks nothing and leaves both the claim and the photo in place.
    EXPECT_TRUE(prompts_.Asked().isEmpty());
}

TEST_F(TakeIn, TheSummaryNamesTheThreeCounters) {
    // The braces fill stories, photos, other files and the left list, in that order.
    counters_ = {3, 7, 0, {}};
    const QString text = TakeInSummaryText(counters_);
    // The text is a five-character hh:mm time, then " - " and the three labelled counts, so the
    // counts {3, 7, 0} give "Received stories: 3, Received photos: 7, Received other files: 0".
    EXPECT_EQ(text.mid(5), " - Received stories: 3, Received photos: 7, Received other files: 0");
    EXPECT_TRUE(QTime::fromString(text.left(5), "hh:mm").isValid());
    // The first label comes from gTxtToolsReceivedStories, so changing that global changes the
    // text.
    gTxtToolsReceivedStories = "Stories in";
    EXPECT_TRUE(TakeInSummaryText(counters_).contains(" - Stories in: 3, "));
}

// A claim name is "." + name + ".claim-" + tag, where the tag is host, hyphen, process id. For
// example, tag "h-42" gives host "h".
TEST(TakeInClaims, ClaimsOfEndedProgramsOfThisWorkstationArePutBack) {
    test::ScratchDir folder;
    const QString tag = WorkstationClaimTag();
    const QString host = tag.left(tag.lastIndexOf('-'));
    test::WriteBytes(folder.Path(".Mine.xml.claim-" + tag), "mine");                  // this program
    test::WriteBytes(folder.Path(".Ended.xml.claim-" + host + "-999999999"), "ended");  // no such process
    test::WriteBytes(folder.Path(".Running.xml.claim-" + host + "-1"), "running");      // init runs
    test::WriteBytes(folder.Path(".Other.xml.claim-elsewhere-5"), "other");             // another workstation
    test::WriteBytes(folder.Path("Taken.xml"), "new");
    test::WriteBytes(folder.Path(".Taken.xml.claim-" + host + "-999999998"), "old");    // its name came back

    // Two are put back: this program's own claim, and the one whose process does not exist. Pid 1
    // still runs, the other host's claim is left alone, and Taken stays claimed because Taken.xml
    // has reappeared and must not be overwritten.
    EXPECT_EQ(PutBackStaleClaims(folder.Path()), 2);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".Other.xml.claim-elsewhere-5", ".Running.xml.claim-" + host + "-1",
                           ".Taken.xml.claim-" + host + "-999999998", "Ended.xml", "Mine.xml", "Taken.xml"}));
    EXPECT_EQ(test::ReadBytes(folder.Path("Taken.xml")), "new");
}

}  // namespace
}  // namespace qb
