/*
 * Drives the send-list window's Add Story command through the story checks, using the SendListTest
 * fixture. Each StagingCase writes a story that trips one rule. The test then queues the path
 * answer and the box answers, clicks Add Story, and checks the status text or the one box asked,
 * the beeps, whether a staged copy exists and whether the source became read-only. Each case runs
 * once with Yes and once with No. The TEST_F tests check what a staged copy holds, how removal
 * undoes staging, a failed save, rules that are off or do not apply, staging the story open in the
 * editor, and Cancel.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>

#include "platform/files/file_attributes.h"
#include "platform/xml/xml_document.h"
#include "story/story_services.h"
#include "transmission/send_list_fixture.h"

namespace qb::test {
namespace {

// Status: the check ends with status text and no box. Ask: one Yes/No box, and Yes stages the
// story. AskEdit: one Yes/No box offering to edit, and Yes opens the story at a view instead of
// staging it.
enum class Expect { Status, Ask, AskEdit };

struct StagingCase {
    // Joined with _Yes or _No to form the parameter name, so it must stay letters, digits and
    // underscores as gtest requires.
    const char* name;
    // Writes the story (and whatever else the test needs) and gives the path the user chooses.
    std::function<QString(SendListTest&)> setup;
    Expect expect;
    // The status text or the box text; "{chosen}" and "{stories}" stand for the chosen path and
    // the stories folder.
    QString text;
    // Checked only for Ask and AskEdit; the Status cases give None.
    MessageIcon icon = MessageIcon::Question;
    int beeps = 0;          // beeps before the box (or with the status text)
    QString view;           // AskEdit: the view Yes switches to
    int loaderBoxes = 0;    // boxes of the story loader after Yes (a missing photo or file)
};

// The tuple pairs a case with the answer given to its box.
class StagingRulesTest : public SendListTest, public ::testing::WithParamInterface<std::tuple<StagingCase, bool>> {};

// text is a copy taken by value; replace changes it in place and returns it, so the two calls
// chain.
QString Expand(QString text, const QString& chosen, const QString& stories) {
    return text.replace(QStringLiteral("{chosen}"), chosen).replace(QStringLiteral("{stories}"), stories);
}

// A function-local static built once, so INSTANTIATE_TEST_SUITE_P can read it when tests are
// registered. Each setup changes globals such as gMaxStories, lstMaxImages or gInitials before
// returning the chosen path.
const QList<StagingCase>& Cases() {
    static const QList<StagingCase> cases{
        {"OpenInTheEditor",
         [](SendListTest& t) {
             const QString path = t.WriteStory(QStringLiteral("Budget.xml"), {});
             // The story open in the editor is gStoryFolder plus gStoryFileName. The expected
             // status shows that it matches the chosen path even though that path is spelled with
             // '/./'.
             gStoryFolder = t.Stories();
             gStoryFileName = QStringLiteral("Budget.xml");
             return t.Stories() + QStringLiteral("/./Budget.xml");  // the same file, another spelling
         },
         Expect::Status, QStringLiteral("Story opened. Not possible to add it to list"), MessageIcon::None, 1},
        {"AlreadyStagedWithTheInitials",
         [](SendListTest& t) {
             gInitials = QStringLiteral("JD");
             gAddInitialsToFilenames = true;
             // With initials added to file names, Budget.xml would be staged as Budget (JD).xml,
             // so an existing file of that name counts as the same story.
             WriteBytes(t.Staged(QStringLiteral("Budget (JD).xml")), StoryFile{}.Xml());
             return t.WriteStory(QStringLiteral("Budget.xml"), {});
         },
         Expect::Status, QStringLiteral("Story already in send list: Budget (JD).xml"), MessageIcon::None, 1},
        {"MaxStories",
         [](SendListTest& t) {
             gMaxStories = 1;
             // With gMaxStories at 1, Other.xml already fills the send list before Budget.xml is
             // tried.
             WriteBytes(t.Staged(QStringLiteral("Other.xml")), StoryFile{}.Xml());
             t.ftp_->SetTreeUpload();
             return t.WriteStory(QStringLiteral("Budget.xml"), {});
         },
         Expect::Status, QStringLiteral("Max stories by transmission: 1"), MessageIcon::None, 1},
        {"DoesNotParse",
         [](SendListTest& t) {
             StoryFile story;
             // The status starts with the chosen path and then gives a line number, so the test
             // compares only the prefix (see the startsWith check).
             story.broken = true;
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::Status, QStringLiteral("Parsing error:{chosen}, line:"), MessageIcon::None, 1},
        {"AlreadySent",
         [](SendListTest& t) {
             StoryFile story;
             // With logs set to 2 the story counts as already sent; Yes stages it anyway.
             story.logs = 2;
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::Ask, QStringLiteral("Story already sent\r\nDo you want to resend it")},
        {"StatusNotUsable",
         [](SendListTest& t) {
             gStatusChoices.names = {QStringLiteral("Draft"), QStringLiteral("Ready")};
             StoryFile story;
             // The status Draft draws a box with the exclamation icon, asking to confirm.
             story.status = std::pair{QStringLiteral("Draft"), QStringLiteral("Draft")};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::Ask, QStringLiteral("Story status: Draft\r\nConfirm sending"), MessageIcon::Exclamation},
        {"CharactersOfAPart",
         [](SendListTest& t) {
             StoryFile story;
             // Part 0 is the Title; 95 characters lies outside the Brief range of 10 to 80 that
             // the box reports.
             story.charCounts[0] = QStringLiteral("95");
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit,
         QStringLiteral("Story: Budget.xml\r\nType: Brief\r\nInvalid number of chars for Title: 95\r\n"
                        "   must be in interval 10 - 80\r\n\r\nEdit story ?"),
         MessageIcon::Question, 1, QStringLiteral("Story")},
        {"CharactersOfTheSeventhPartLessThePhotos",
         [](SendListTest& t) {
             StoryFile story;
             story.charCounts[6] = QStringLiteral("251");
             // One photo counts for 150 characters, and the box shows the Text range already
             // lowered to -50 to 250, so 251 is one over.
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10)};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit,
         QStringLiteral("Story: Budget.xml\r\nType: Brief\r\nInvalid number of chars for Text: 251\r\n"
                        "   must be in interval -50 - 250\r\n   [Total number of chars for photos = 150]\r\n\r\n"
                        "Edit story ?"),
         MessageIcon::Question, 1, QStringLiteral("Story")},
        {"PhotosNotAllowed",
         [](SendListTest& t) {
             // A maximum of "0" for Brief forbids photos outright, which gives a different message
             // from "Max photos".
             lstMaxImages[0] = QStringLiteral("0");
             StoryFile story;
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10)};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit, QStringLiteral("Story: Budget.xml\r\nType: Brief\r\nPhoto not allowed\r\n\r\nEdit story ?"),
         MessageIcon::Question, 0, QStringLiteral("Images")},
        {"TooFewPhotos",
         [](SendListTest& t) {
             // A minimum of 2 against an Images element holding none.
             lstMinImages[0] = QStringLiteral("2");
             StoryFile story;
             story.images = QStringList{};  // an Images element without any photo
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit,
         QStringLiteral("Story: Budget.xml\r\nType: Brief\r\nMin photos for this type of story: 2\r\n\r\nEdit story ?"),
         MessageIcon::Question, 0, QStringLiteral("Images")},
        {"TooManyPhotos",
         [](SendListTest& t) {
             lstMaxImages[0] = QStringLiteral("1");
             StoryFile story;
             // With no count for the seventh part, the photos' characters cannot trip the Text
             // rule, so the photo maximum of 1 is what reports.
             story.charCounts.erase(6);
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10), t.Attachment(QStringLiteral("b.jpg"), 10)};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit,
         QStringLiteral("Story: Budget.xml\r\nType: Brief\r\nMax photos for this type of story: 1\r\n\r\nEdit story ?"),
         MessageIcon::Question, 0, QStringLiteral("Images")},
        {"MaxPhotosOfTheSendList",
         [](SendListTest& t) {
             // gMaxImages limits photos over the whole send list and ends with a status, not a
             // box.
             gMaxImages = 1;
             StoryFile story;
             story.charCounts.erase(6);
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10), t.Attachment(QStringLiteral("b.jpg"), 10)};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::Status, QStringLiteral("Max photos by transmission: 1"), MessageIcon::None, 1},
        {"UnknownPhoto",
         [](SendListTest& t) {
             QDir().mkpath(t.InStories(QStringLiteral("folder.jpg")));  // a folder is no photo
             StoryFile story;
             // loaderBoxes is 1: after Yes the story loader shows one box about the missing photo.
             story.images = QStringList{FileHref(t.InStories(QStringLiteral("folder.jpg")))};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit, QStringLiteral("Story: {chosen}\r\nUnknown photo: {stories}/folder.jpg\r\n\r\nEdit story ?"),
         MessageIcon::Question, 1, QStringLiteral("Images"), 1},
        {"PhotoBelowTheMinimumSize",
         [](SendListTest& t) {
             gMinSizeImage = 2;
             StoryFile story;
             // Worked number: gMinSizeImage is in KB, and 2047 bytes is under 2 × 1024 = 2048, yet
             // it prints as 2.00 KB. The check therefore compares bytes, not the rounded figure.
             story.images = QStringList{t.Attachment(QStringLiteral("small photo.jpg"), 2047)};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit,
         QStringLiteral("Story: Budget.xml\r\nPhoto: {stories}/small photo.jpg\r\nSize: 2.00 KB\r\nMin Size: 2 KB\r\n\r\n"
                        "Edit story ?"),
         MessageIcon::Question, 1, QStringLiteral("Images")},
        {"PhotoAboveTheMaximumSize",
         [](SendListTest& t) {
             gMaxSizeImage = 1;
             StoryFile story;
             story.charCounts.erase(6);
             // Exactly the limit passes; one byte more does not.
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 1024), t.Attachment(QStringLiteral("b.jpg"), 1025)};
             // 1025 bytes prints as 1.00 KB but is over 1 × 1024. Only b.jpg is reported, named by
             // its path in the stories folder.
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit,
         QStringLiteral("Story: Budget.xml\r\nPhoto: {stories}/b.jpg\r\nSize: 1.00 KB\r\nMax Size: 1 KB\r\n\r\nEdit story ?"),
         MessageIcon::Question, 1, QStringLiteral("Images")},
        {"UnknownFile",
         [](SendListTest& t) {
             StoryFile story;
             // gone.pdf is never written. Yes still opens the Images view, and the loader adds one
             // box.
             story.files = QStringList{FileHref(t.InStories(QStringLiteral("gone.pdf")))};
             return t.WriteStory(QStringLiteral("Budget.xml"), story);
         },
         Expect::AskEdit, QStringLiteral("Story: {chosen}\r\nUnknown file: {stories}/gone.pdf\r\n\r\nEdit story ?"),
         MessageIcon::Question, 1, QStringLiteral("Images"), 1},
    };
    return cases;
}

TEST_P(StagingRulesTest, EachTestReportsOrAsks) {
    const auto& [c, yes] = GetParam();
    // The setup runs first because it sets the globals that decide the outcome and the staged
    // name.
    const QString chosen = c.setup(*this);
    const QString stagedName = gAddInitialsToFilenames ? QStringLiteral("Budget (JD).xml") : QStringLiteral("Budget.xml");
    const QString text = Expand(c.text, chosen, Stories());
    // The answers are queued before the click: the chosen path, then Yes or No for a box, then OK
    // for each loader box after Yes.
    prompts_.AnswerPath(chosen);
    // A Status case asks nothing, so no box answer is queued for it.
    if (c.expect != Expect::Status) prompts_.Answer(yes ? PromptAnswer::Yes : PromptAnswer::No);
    for (int i = 0; yes && i < c.loaderBoxes; ++i) prompts_.Answer(PromptAnswer::OK);
    ftp_->cmdAddStory_Click();

    const QList<RecordedPrompt> messages = prompts_.Messages();
    // A status outcome stages nothing: no box, only the case's beeps, and no Budget.xml in the
    // send folder.
    if (c.expect == Expect::Status) {
        EXPECT_TRUE(ftp_->StatusText().startsWith(text)) << ftp_->StatusText().toStdString();
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(prompts_.BeepCount(), c.beeps);
        EXPECT_FALSE(QFile::exists(Staged(QStringLiteral("Budget.xml"))));
        return;
    }
    // The first box is the rule's own; loader boxes follow it only after Yes.
    ASSERT_EQ(messages.size(), 1 + (yes ? c.loaderBoxes : 0));
    EXPECT_EQ(messages[0].text, text);
    EXPECT_EQ(messages[0].icon, c.icon);
    EXPECT_EQ(messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(messages[0].title, QStringLiteral("Quillbox 1.0.0"));
    // Each loader box adds one beep to the case's own beeps.
    EXPECT_EQ(prompts_.BeepCount(), c.beeps + (yes ? c.loaderBoxes : 0));
    const bool staged = QFile::exists(Staged(stagedName));
    // Only Ask answered with Yes stages the story, and the source becomes read-only exactly when
    // its copy is staged.
    EXPECT_EQ(staged, c.expect == Expect::Ask && yes);
    EXPECT_EQ(IsReadOnly(chosen), staged);
    if (c.expect == Expect::AskEdit) {
        // Yes opens the story in the editor at the view and closes the window; No leaves all as it was.
        EXPECT_EQ(closed_, yes ? 1 : 0);
        EXPECT_EQ(views_, yes ? QStringList{c.view} : QStringList{});
        EXPECT_EQ(gStoryFileName, yes ? QStringLiteral("Budget.xml") : QString());
    }
}

// Combine crosses every case with false and true, giving two tests per case.
INSTANTIATE_TEST_SUITE_P(Tests, StagingRulesTest, ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Yes" : "_No");
                         });

using StagingTest = SendListTest;

TEST_F(StagingTest, TheStagedCopyCarriesTheSourcePathAndItsOwnPhotos) {
    gInitials = QStringLiteral("JD");
    gAddInitialsToFilenames = true;
    // Another story already staged a photo of the same name: this one keeps its own copy.
    WriteBytes(Staged(QStringLiteral("Flood (JD).jpg")), "another story's photo");
    // The photo name is already taken, so the copy gets a " (2)" suffix. The file without an
    // extension gets only the initials.
    StoryFile story;
    // The source already has two OriginalPath entries; the copy must hold a single one naming the
    // chosen path, placed last in Metadata.
    story.extraMetadata = QStringLiteral("<OriginalPath Name=\"/elsewhere/a.xml\"/><OriginalPath Name=\"/elsewhere/b.xml\"/>");
    story.images = QStringList{Attachment(QStringLiteral("Flood.jpg"), 300)};
    story.files = QStringList{Attachment(QStringLiteral("notes"), 20)};
    const QString chosen = WriteStory(QStringLiteral("Flood.2.xml"), story);
    Add(chosen);

    ASSERT_TRUE(QFile::exists(Staged(QStringLiteral("Flood.2 (JD).xml")))) << ftp_->StatusText().toStdString();
    XmlDocument copy;
    ASSERT_TRUE(copy.load(Staged(QStringLiteral("Flood.2 (JD).xml"))));
    const QList<XmlNode> originals = copy.selectNodes(QStringLiteral("/Story/Metadata/OriginalPath"));
    ASSERT_EQ(originals.size(), 1);
    EXPECT_EQ(originals[0].getAttribute(QStringLiteral("Name")), chosen);
    EXPECT_EQ(copy.selectSingleNode(QStringLiteral("/Story/Metadata/*[last()]")).nodeName(), QStringLiteral("OriginalPath"));
    EXPECT_EQ(copy.selectSingleNode(QStringLiteral("//Image")).getAttribute(QStringLiteral("href")),
              QStringLiteral("Flood (JD) (2).jpg"));
    EXPECT_EQ(copy.selectSingleNode(QStringLiteral("//File")).getAttribute(QStringLiteral("href")), QStringLiteral("notes (JD)"));
    EXPECT_EQ(ReadBytes(Staged(QStringLiteral("Flood (JD) (2).jpg"))), QByteArray(300, 'x'));
    EXPECT_EQ(ReadBytes(Staged(QStringLiteral("Flood (JD).jpg"))), QByteArray("another story's photo"));
    EXPECT_EQ(ReadBytes(Staged(QStringLiteral("notes (JD)"))), QByteArray(20, 'x'));
    // Staging makes the source read-only, records its folder in gDirStories and adds the copy as
    // the tree's only top item.
    EXPECT_TRUE(IsReadOnly(chosen));
    EXPECT_EQ(gDirStories, Stories());
    EXPECT_EQ(TopNodes(), QStringList{QStringLiteral("Flood.2 (JD).xml")});

    // Removing it deletes its photo and file and gives the source back its write bits.
    ftp_->treeUpload->setCurrentItem(ftp_->treeUpload->topLevelItem(0));
    ftp_->cmdRemoveStory_Click();
    EXPECT_FALSE(QFile::exists(Staged(QStringLiteral("Flood.2 (JD).xml"))));
    EXPECT_FALSE(QFile::exists(Staged(QStringLiteral("Flood (JD) (2).jpg"))));
    EXPECT_FALSE(QFile::exists(Staged(QStringLiteral("notes (JD)"))));
    // The other story's photo of the same name survives removal.
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("Flood (JD).jpg"))));
    EXPECT_FALSE(IsReadOnly(chosen));
    EXPECT_TRUE(TopNodes().isEmpty());
}

TEST_F(StagingTest, AFailedSaveLeavesTheSourceWritableAndNoPhotoBehind) {
    StoryFile story;
    story.images = QStringList{Attachment(QStringLiteral("a.jpg"), 10)};
    const QString chosen = WriteStory(QStringLiteral("Budget.xml"), story);
    // AnswerPath supplies the file and OK dismisses the critical box.
    prompts_.AnswerPath(chosen).Answer(PromptAnswer::OK);
    {
        FullDiskScope fullDisk;
        // The click must run while fullDisk is alive, so the save of the copy fails.
        ftp_->cmdAddStory_Click();
    }
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Not saved story: ") + Staged(QStringLiteral("Budget.xml"))));
    // A failed save undoes every step: the source keeps its write bits, and no file, not even the
    // photo copy, is left in the send folder.
    EXPECT_FALSE(IsReadOnly(chosen));
    EXPECT_TRUE(QDir(gSendFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(StagingTest, RulesThatDoNotApply) {
    // No limits, rules off: a type that forbids photos, an unknown type and a type whose maximum
    // is no number all let their photos through.
    gControlStoryBeforeTransmission = false;
    lstMaxImages[0] = QStringLiteral("0");
    StoryFile forbidden;
    forbidden.images = QStringList{Attachment(QStringLiteral("a.jpg"), 10)};
    // A 500-character title passes too, because the checks are off.
    forbidden.charCounts[0] = QStringLiteral("500");
    Add(WriteStory(QStringLiteral("RulesOff.xml"), forbidden));
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("RulesOff.xml"))));

    gControlStoryBeforeTransmission = true;
    lstMaxImages[1] = QString();
    StoryFile feature;
    feature.form = QStringLiteral("Feature");
    feature.images = QStringList{Attachment(QStringLiteral("b.jpg"), 10)};
    Add(WriteStory(QStringLiteral("NoMaximum.xml"), feature));
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("NoMaximum.xml"))));

    StoryFile unknown;
    unknown.form = QStringLiteral("Obituary");
    unknown.images = QStringList{Attachment(QStringLiteral("c.jpg"), 10)};
    Add(WriteStory(QStringLiteral("Unknown.xml"), unknown));
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("Unknown.xml"))));

    // Without Metadata: no status test, no type rule, no OriginalPath.
    gStatusChoices.names = {QStringLiteral("Draft")};
    StoryFile bare;
    bare.metadata = false;
    bare.charCounts[0] = QStringLiteral("500");
    Add(WriteStory(QStringLiteral("Bare.xml"), bare));
    XmlDocument copy;
    ASSERT_TRUE(copy.load(Staged(QStringLiteral("Bare.xml"))));
    EXPECT_TRUE(copy.selectSingleNode(QStringLiteral("//OriginalPath")).isNull());
    // No box was asked for any of the four stories.
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    // Four stories staged in this test: RulesOff, NoMaximum, Unknown and Bare.
    EXPECT_EQ(gSendListStoryCount, 4);

    // With the suffix on, a staged Budget.xml does not stop Budget.xml.
    gStatusChoices.names.clear();
    gInitials = QStringLiteral("JD");
    gAddInitialsToFilenames = true;
    // The staged file has no initials, so it differs from the name this story gets, Budget
    // (JD).xml, and is not a duplicate.
    WriteBytes(Staged(QStringLiteral("Budget.xml")), StoryFile{}.Xml());
    Add(WriteStory(QStringLiteral("Budget.xml"), {}));
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("Budget (JD).xml"))));
}

// Add Current does nothing until a story is saved. Once one is loaded and the window is open, it
// stages the file, clears gStoryFileName, disables the button and empties StoryToAdd.
TEST_F(StagingTest, CurrentStoryIsSavedClosedAndStaged) {
    // Never saved: nothing happens.
    ftp_->cmdAddCurrent_Click();
    EXPECT_TRUE(prompts_.Asked().isEmpty());

    const QString path = WriteStory(QStringLiteral("Open.xml"), {});
    gOpenStoryPath = path;
    LoadStoryXML();
    ASSERT_EQ(gStoryFileName, QStringLiteral("Open.xml"));
    // The window is opened after the story is loaded, and the next assert requires Add Current to
    // be enabled by then.
    OpenWindow();
    ASSERT_TRUE(ftp_->cmdAddCurrent->isEnabled());
    ftp_->cmdAddCurrent_Click();
    EXPECT_TRUE(QFile::exists(Staged(QStringLiteral("Open.xml")))) << ftp_->StatusText().toStdString();
    EXPECT_TRUE(gStoryFileName.isEmpty());
    EXPECT_FALSE(ftp_->cmdAddCurrent->isEnabled());
    EXPECT_TRUE(ftp_->StoryToAdd.isEmpty());
}

TEST_F(StagingTest, CancelClosesTheWindow) {
    ftp_->cmdCancel_Click();
    // closed_ counts how many times the window closed.
    EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace qb::test
