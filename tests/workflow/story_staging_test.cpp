/*
 * Tests workflow staging: the plan of checks PlanStagingTests builds for one story, the copy of a
 * story and its photos and files into the send folder, their removal, the refusals made before a
 * story is read, the personal-folder rule, opening a story for correction and the current-story
 * button. The WorkflowStaging fixture builds a frmWorkflow over the send-list fixture. Each test
 * sets the global configuration it needs, queues the prompt answers, then clicks the window's
 * commands. Results are read back from the send folder, the status-bar panel, the tree and the
 * prompt log.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "core/config_workflow.h"
#include "platform/dates/date_formats.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_attributes.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_document.h"
#include "story/story_services.h"
#include "transmission/send_list_fixture.h"
#include "transmission/story_staging.h"
#include "workflow/frm_workflow.h"

namespace qb::test {
namespace {

// Dates are taken relative to the current day, so an offset of -1 is always yesterday whenever the
// suite runs.
QString Day(int offset) { return FormatShortDate(QDate::currentDate().addDays(offset)); }

// Builds the extra Metadata content for a story whose publication date lies `offset` days from
// today.
QString DatedMetadata(int offset) {
    return QStringLiteral("<PublicationDate>") + Day(offset) + QStringLiteral("</PublicationDate>");
}

// One step as "Kind|icon|view|beep|text", the way the window meets it.
QStringList Describe(const QList<StagingStep>& steps) {
    QStringList lines;
    for (const StagingStep& step : steps) {
        // Indexed by the integer value of step.kind, so the order of these names must follow the
        // kind enumerators.
        static const char* const kinds[] = {"Refuse", "Ask", "AskEdit"};
        // An empty view leaves two bars side by side, as in "Ask|<icon>||0|...".
        lines << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(QLatin1String(kinds[static_cast<int>(step.kind)]))
                     .arg(static_cast<int>(step.icon))
                     .arg(step.view)
                     .arg(step.beepFirst ? 1 : 0)
                     .arg(step.text);
    }
    return lines;
}

// The main window with the story types of the send-list fixture (Brief: title 10 to 80, text 100
// to 400 less 150 per photo) and the workflow send window over the empty send folder.
class WorkflowStaging : public SendListTest {
protected:
    void SetUp() override {
        // The base fixture prepares the folders and globals first, so the window built next reads
        // the prepared send folder.
        SendListTest::SetUp();
        ResetWindow();
    }
    void TearDown() override {
        // The window is destroyed before the base fixture tears down the folders and globals it
        // may still use.
        workflow_.reset();
        SendListTest::TearDown();
    }
    void ResetWindow() {
        // Tests that write into the send folder call this again, so that a fresh window lists what
        // is there.
        workflow_ = std::make_unique<frmWorkflow>();
        // Counts each time the window is rejected; the correction tests check that opening a story
        // closes it exactly once.
        QObject::connect(workflow_.get(), &QDialog::rejected, [this] { ++workflowClosed_; });
    }
    frmWorkflow& Wf() { return *workflow_; }

    // The checks of a story file for a workflow staging, with or without control.
    QList<StagingStep> Checks(const StoryFile& file, bool control) {
        XmlDocument story;
        // A story that does not parse fails the test here, and the plan is then built over an
        // empty document.
        EXPECT_TRUE(story.loadXML(QString::fromUtf8(file.Xml())));
        StagingRequest request;
        request.chosenPath = InStories(QStringLiteral("Budget.xml"));
        request.stagedName = QStringLiteral("Budget.xml");
        request.sendFolder = gSendFolder;
        request.askResend = false;
        request.control = control;
        request.checkPublicationDate = true;
        request.storyTypesCaption = QStringLiteral("Type");
        // Indexes 0 and 6 match the charCounts entries used by the cases, so error texts name the
        // parts "Title" and "Text".
        request.partCaptions[0] = QStringLiteral("Title");
        request.partCaptions[6] = QStringLiteral("Text");
        // Eight photos already on the send list: with gMaxImages at 10, three more are refused and
        // two fit.
        request.sendListPhotos = 8;
        return PlanStagingTests(request, story);
    }

    // Add with the file dialog answered, then the boxes that follow answered in turn.
    void AddThroughDialog(const QString& path, std::initializer_list<PromptAnswer> answers = {}) {
        // Answers are queued before the click because the click runs the file dialog and each
        // following box before it returns. The path answers the file dialog, and the other answers
        // are used in order.
        prompts_.AnswerPath(path);
        for (const PromptAnswer answer : answers) prompts_.Answer(answer);
        Wf().cmdAddStory_Click();
    }
    void SelectStory(int row) { Wf().treeUpload->setCurrentItem(Wf().treeUpload->topLevelItem(row)); }
    // Panel 1 of the status bar is where refusals and parse errors are written.
    QString Panel() const { return workflow_->StatusBarWorkflow->PanelText(1); }
    // Hidden files are listed too, sorted by name, so expected lists must be written in name
    // order.
    QStringList SendFolderFiles() const { return QDir(gSendFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    std::unique_ptr<frmWorkflow> workflow_;
    int workflowClosed_ = 0;
};

struct CheckCase {
    const char* name;
    // Setup may change global limits, such as lstMaxImages or gStatusChoices, before it builds the
    // story file.
    std::function<StoryFile(WorkflowStaging&)> setup;
    bool control;
    QStringList steps;  // Describe() of the plan; "{stories}" stands for the stories folder
};

class WorkflowChecks : public WorkflowStaging, public ::testing::WithParamInterface<CheckCase> {};

// Every AskEdit step text ends with this question.
const QString kEdit = QStringLiteral("\r\n\r\nEdit story ?");

QList<CheckCase> CheckCases() {
    // Builds a setup for a story dated `offset` days from today.
    const auto dated = [](int offset) {
        return [offset](WorkflowStaging&) {
            StoryFile story;
            story.extraMetadata = DatedMetadata(offset);
            return story;
        };
    };
    // The count is passed as text since it stands as written in the story's part; the parts are
    // not measured.
    const auto title = [](const char* count) {
        return [count](WorkflowStaging&) {
            StoryFile story;
            story.charCounts[0] = QString::fromLatin1(count);
            return story;
        };
    };
    // One 10-byte photo lowers both Text bounds by 150: 100 - 150 = -50 and 400 - 150 = 250. So
    // "-50" passes, and "251" is one over.
    const auto text = [](const char* count) {
        return [count](WorkflowStaging& t) {
            StoryFile story;
            story.charCounts[6] = QString::fromLatin1(count);
            story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10)};
            return story;
        };
    };
    // The expired-date step asks to edit on the Informations view, with a Question icon and no
    // beep.
    const QString expired = QStringLiteral("AskEdit|%1|Informations|0|Story: Budget.xml\r\nExpired publication date")
                                .arg(static_cast<int>(MessageIcon::Question)) +
                            kEdit;
    const QString q = QString::number(static_cast<int>(MessageIcon::Question));
    return {
        {"StatusWithoutStatusElement",
         [](WorkflowStaging&) {
             // Statuses are configured, but the story carries none, so sending asks for
             // confirmation with an empty status, even without control.
             gStatusChoices.names = {QStringLiteral("Draft")};
             return StoryFile{};
         },
         false,
         {QStringLiteral("Ask|%1||0|Story status: \r\nConfirm sending").arg(static_cast<int>(MessageIcon::Exclamation))}},
        {"NoStatusesConfigured", [](WorkflowStaging&) { return StoryFile{}; }, true, {}},
        {"DateOfToday", dated(0), true, {}},
        {"DateOfYesterday", dated(-1), true, {expired}},
        {"DateOfYesterdayWithoutControl", dated(-1), false, {}},
        {"ColdStoryDate",
         [](WorkflowStaging&) {
             StoryFile story;
             // A date of "0" raises no step: per the case name, a cold story is exempt from the
             // date check.
             story.extraMetadata = QStringLiteral("<PublicationDate>0</PublicationDate>");
             return story;
         },
         true,
         {}},
        {"UnknownTypeStillHasItsDateChecked",
         [](WorkflowStaging&) {
             StoryFile story;
             story.form = QStringLiteral("Obituary");
             story.extraMetadata = DatedMetadata(-3);
             return story;
         },
         true,
         {expired}},
        {"UnknownTypeHasNoPhotoOrPartLimits",
         [](WorkflowStaging& t) {
             // Raising the photo minimum and giving the title 5000 chars still raise no step,
             // because the Obituary type is not configured.
             lstMinImages[0] = QStringLiteral("3");
             StoryFile story;
             story.form = QStringLiteral("Obituary");
             story.charCounts[0] = QStringLiteral("5000");
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10)};
             return story;
         },
         true,
         {}},
        {"TitleAtItsMaximum", title("80"), true, {}},
        {"TitleOneOver", title("81"), true,
         {QStringLiteral("AskEdit|") + q +
          QStringLiteral("|Story|1|Story: Budget.xml\r\nType: Brief\r\nInvalid number of chars for Title: 81\r\n"
                         "   must be in interval 10 - 80") +
          kEdit}},
        {"TitleWithoutControl", title("81"), false, {}},
        {"TextAtTheLowerBoundLessThePhoto", text("-50"), true, {}},
        {"TextOneOverTheUpperBoundLessThePhoto", text("251"), true,
         {QStringLiteral("AskEdit|") + q +
          QStringLiteral("|Story|1|Story: Budget.xml\r\nType: Brief\r\nInvalid number of chars for Text: 251\r\n"
                         "   must be in interval -50 - 250\r\n   [Total number of chars for photos = 150]") +
          kEdit}},
        {"PhotoNotAllowed",
         [](WorkflowStaging& t) {
             // With no photos allowed, the single photo is reported. Text's count is erased, so
             // the Text bound does not stop the plan first.
             lstMaxImages[0] = QStringLiteral("0");
             StoryFile story;
             story.charCounts.erase(6);
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10)};
             return story;
         },
         true,
         {QStringLiteral("AskEdit|") + q + QStringLiteral("|Images|0|Story: Budget.xml\r\nType: Brief\r\nPhoto not allowed") +
          kEdit}},
        {"NoPhotoWhereNoneIsAllowed",
         [](WorkflowStaging&) {
             lstMaxImages[0] = QStringLiteral("0");
             StoryFile story;
             story.images = QStringList{};
             return story;
         },
         true,
         {}},
        {"PhotosOfTheTransmission",
         [](WorkflowStaging& t) {
             // 8 on the list + 3 here = 11 > 10, so staging is refused outright, with no icon and
             // no view.
             gMaxImages = 10;  // 8 already on the send list
             StoryFile story;
             story.charCounts.erase(6);
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10), t.Attachment(QStringLiteral("b.jpg"), 10),
                                        t.Attachment(QStringLiteral("c.jpg"), 10)};
             return story;
         },
         true,
         {QStringLiteral("Refuse|0||0|Max photos by transmission: 10")}},
        {"TwoPhotosFitTheTransmission",
         [](WorkflowStaging& t) {
             // 8 + 2 = 10 stays within the maximum.
             gMaxImages = 10;
             StoryFile story;
             story.charCounts.erase(6);
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 10), t.Attachment(QStringLiteral("b.jpg"), 10)};
             return story;
         },
         true,
         {}},
        {"PhotoExactlyTheMinimumSize",
         [](WorkflowStaging& t) {
             // A 1024-byte photo against a minimum of 1 is accepted, at the bound the case name
             // gives.
             gMinSizeImage = 1;
             StoryFile story;
             story.images = QStringList{t.Attachment(QStringLiteral("a.jpg"), 1024)};
             story.charCounts.erase(6);
             return story;
         },
         true,
         {}},
        {"MissingPhotoWithoutControl",
         [](WorkflowStaging& t) {
             StoryFile story;
             // Without control, the path shown is the full one, and only the missing photo stops;
             // with control, the 500-char title would stop first.
             story.charCounts[0] = QStringLiteral("500");  // not checked without control
             story.images = QStringList{FileHref(t.InStories(QStringLiteral("gone.jpg")))};
             return story;
         },
         false,
         {QStringLiteral("AskEdit|") + q + QStringLiteral("|Images|1|Story: {stories}/Budget.xml\r\nUnknown photo: {stories}/gone.jpg") +
          kEdit}},
        {"MissingFileWithoutControl",
         [](WorkflowStaging& t) {
             StoryFile story;
             story.files = QStringList{FileHref(t.InStories(QStringLiteral("gone.pdf")))};
             return story;
         },
         false,
         {QStringLiteral("AskEdit|") + q + QStringLiteral("|Images|1|Story: {stories}/Budget.xml\r\nUnknown file: {stories}/gone.pdf") +
          kEdit}},
        {"StatusFirstThenTheDateStops",
         [](WorkflowStaging& t) {
             // The status step does not stop the plan. The expired date does, so the long title
             // and the missing photo are never reported.
             gStatusChoices.names = {QStringLiteral("Draft")};
             StoryFile story;
             story.status = std::pair{QStringLiteral("Draft"), QStringLiteral("Draft")};
             story.extraMetadata = DatedMetadata(-1);
             story.charCounts[0] = QStringLiteral("500");
             story.images = QStringList{FileHref(t.InStories(QStringLiteral("gone.jpg")))};
             return story;
         },
         true,
         {QStringLiteral("Ask|%1||0|Story status: Draft\r\nConfirm sending").arg(static_cast<int>(MessageIcon::Exclamation)),
          expired}},
        {"PartsBeforePhotos",
         [](WorkflowStaging& t) {
             // With control, the part check comes before the photo check, so only the title is
             // reported.
             StoryFile story;
             story.charCounts[0] = QStringLiteral("500");
             story.images = QStringList{FileHref(t.InStories(QStringLiteral("gone.jpg")))};
             return story;
         },
         true,
         {QStringLiteral("AskEdit|") + q +
          QStringLiteral("|Story|1|Story: Budget.xml\r\nType: Brief\r\nInvalid number of chars for Title: 500\r\n"
                         "   must be in interval 10 - 80") +
          kEdit}},
    };
}

TEST_P(WorkflowChecks, GoOnOrTheFirstStop) {
    const CheckCase& c = GetParam();
    const StoryFile story = c.setup(*this);
    QStringList expected;
    // Replaces the "{stories}" placeholder with the real stories folder, which is known only at
    // run time.
    for (QString line : c.steps) expected << line.replace(QStringLiteral("{stories}"), Stories());
    EXPECT_EQ(Describe(Checks(story, c.control)), expected);
}

// Each case's name becomes its test name, so names must stay unique and be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Table, WorkflowChecks, ::testing::ValuesIn(CheckCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Staging in the send folder ---------------------------------------------------------------

TEST_F(WorkflowStaging, TheCopyItsReferencesAndItsSourceThenRemoveGivesAllBack) {
    // With initials on, the initials go before the last extension ("report.final (AB).doc"), or
    // are appended when there is none ("notes (AB)").
    gInitials = QStringLiteral("AB");
    gAddInitialsToFilenames = true;
    // Another staged story's photo holds the name already.
    WriteBytes(Staged(QStringLiteral("Flood.jpg")), "another story's photo");
    StoryFile story;
    // The copy must end with a single OriginalPath, the chosen file, as the last Metadata child;
    // both old entries are dropped.
    story.extraMetadata = QStringLiteral("<OriginalPath Name=\"/elsewhere/a.xml\"/><OriginalPath Name=\"/elsewhere/b.xml\"/>");
    story.images = QStringList{Attachment(QStringLiteral("Flood.jpg"), 300)};
    story.files = QStringList{Attachment(QStringLiteral("report.final.doc"), 20), Attachment(QStringLiteral("notes"), 5)};
    const QString chosen = WriteStory(QStringLiteral("Story 12.xml"), story);
    // After staging with optControl[1], the send folder also holds an empty "Story 12.nc" beside
    // the copy.
    Wf().optControl[1]->click();
    AddThroughDialog(chosen);

    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_EQ(SendFolderFiles(), (QStringList{"Flood (2).jpg", "Flood.jpg", "Story 12.nc", "Story 12.xml", "notes (AB)",
                                              "report.final (AB).doc"}));
    EXPECT_EQ(ReadBytes(Staged(QStringLiteral("Story 12.nc"))), QByteArray());
    const QByteArray bytes = ReadBytes(Staged(QStringLiteral("Story 12.xml")));
    // The copy keeps the source's white space between Metadata and Body.
    EXPECT_TRUE(bytes.contains("</Metadata>\n<Body>")) << bytes.toStdString();  // white space kept
    XmlDocument copy;
    ASSERT_TRUE(copy.load(Staged(QStringLiteral("Story 12.xml"))));
    const QList<XmlNode> originals = copy.selectNodes(QStringLiteral("/Story/Metadata/OriginalPath"));
    ASSERT_EQ(originals.size(), 1);
    EXPECT_EQ(originals[0].getAttribute(QStringLiteral("Name")), chosen);
    EXPECT_EQ(copy.selectSingleNode(QStringLiteral("/Story/Metadata/*[last()]")).nodeName(), QStringLiteral("OriginalPath"));
    EXPECT_EQ(copy.selectSingleNode(QStringLiteral("//Image")).getAttribute(QStringLiteral("href")), QStringLiteral("Flood (2).jpg"));
    const QList<XmlNode> files = copy.selectNodes(QStringLiteral("//File"));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].getAttribute(QStringLiteral("href")), QStringLiteral("report.final (AB).doc"));
    EXPECT_EQ(files[1].getAttribute(QStringLiteral("href")), QStringLiteral("notes (AB)"));
    EXPECT_EQ(ReadBytes(Staged(QStringLiteral("Flood (2).jpg"))), QByteArray(300, 'x'));
    // The source is made read-only while it is staged, and becomes writable again once the story
    // is removed.
    EXPECT_TRUE(IsReadOnly(chosen));
    EXPECT_EQ(gDirStories, Stories());
    EXPECT_EQ(gAddStoryFileName, QStringLiteral("Story 12.xml"));

    // The send list shows it, and staging with control is no longer offered.
    ASSERT_EQ(Wf().treeUpload->topLevelItemCount(), 1);
    // Staging with control is offered again only once the send list is empty.
    EXPECT_FALSE(Wf().optControl[0]->isEnabled());
    // Three children: the photo and the two files.
    EXPECT_EQ(Wf().treeUpload->topLevelItem(0)->childCount(), 3);

    SelectStory(0);
    Wf().cmdRemoveStory_Click();
    // Removal deletes the copy, its marker and its own references, but keeps the other story's
    // Flood.jpg.
    EXPECT_EQ(SendFolderFiles(), QStringList{"Flood.jpg"});
    EXPECT_FALSE(IsReadOnly(chosen));
    EXPECT_EQ(Wf().treeUpload->topLevelItemCount(), 0);
    EXPECT_TRUE(Wf().optControl[0]->isEnabled());
}

TEST_F(WorkflowStaging, RemoveAsksForAStoryAndKeepsWhatAnotherStoryUses) {
    // Each staged story references shared.jpg plus one photo of its own.
    const auto staged = [](const char* photo) {
        return QStringLiteral("<Story><Metadata/><Images><ImageBag><Image href=\"shared.jpg\"/></ImageBag>"
                              "<ImageBag><Image href=\"%1\"/></ImageBag></Images></Story>")
            .arg(QLatin1String(photo))
            .toUtf8();
    };
    WriteBytes(Staged(QStringLiteral("A.xml")), staged("own.jpg"));
    WriteBytes(Staged(QStringLiteral("B.xml")), staged("other.jpg"));
    for (const char* photo : {"shared.jpg", "own.jpg", "other.jpg"}) WriteBytes(Staged(QLatin1String(photo)), "jpeg");
    // The window is rebuilt, so its tree lists A.xml and B.xml with their photos.
    ResetWindow();

    // A photo node is no story.
    Wf().treeUpload->setCurrentItem(Wf().treeUpload->topLevelItem(0)->child(0));
    Wf().cmdRemoveStory_Click();
    EXPECT_EQ(Panel(), QStringLiteral("Select story"));
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(SendFolderFiles().size(), 5);

    // Removing A deletes A.xml and own.jpg. shared.jpg stays because B.xml still references it.
    SelectStory(0);
    Wf().cmdRemoveStory_Click();
    EXPECT_EQ(SendFolderFiles(), (QStringList{"B.xml", "other.jpg", "shared.jpg"}));
}

TEST_F(WorkflowStaging, ACopyThatNoLongerParsesLosesItsPhotosAndStays) {
    StoryFile story;
    story.images = QStringList{Attachment(QStringLiteral("a.jpg"), 10)};
    const QString chosen = WriteStory(QStringLiteral("Budget.xml"), story);
    Wf().optControl[1]->click();
    AddThroughDialog(chosen);
    ASSERT_EQ(Wf().treeUpload->topLevelItemCount(), 1);
    // The copy is spoilt after the tree was built, so removal must parse a file it can no longer
    // read.
    WriteBytes(Staged(QStringLiteral("Budget.xml")), "<Story>\n<Body>\n");  // spoilt after the list was read

    SelectStory(0);
    Wf().cmdRemoveStory_Click();
    // Nothing is deleted. The panel reports the parse error with a beep, and the source stays
    // read-only because its path cannot be read from the copy.
    EXPECT_EQ(SendFolderFiles(), (QStringList{"Budget.nc", "Budget.xml"}));
    EXPECT_TRUE(Panel().startsWith(QStringLiteral("Parsing error:") + Staged(QStringLiteral("Budget.xml")) +
                                   QStringLiteral(", line:")))
        << Panel().toStdString();
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_TRUE(IsReadOnly(chosen));  // nothing says which file it was
    EXPECT_EQ(Wf().treeUpload->topLevelItemCount(), 1);  // not rebuilt
}

TEST_F(WorkflowStaging, ACopyThatFailsLeavesNothingHalfStaged) {
    StoryFile story;
    story.charCounts.erase(6);
    // The first photo is copied; the second cannot be read.
    story.images = QStringList{Attachment(QStringLiteral("a.jpg"), 10), QStringLiteral("file:///proc/self/mem")};
    const QString chosen = WriteStory(QStringLiteral("Budget.xml"), story);
    // The OK answers the Critical "Not saved story" box.
    AddThroughDialog(chosen, {PromptAnswer::OK});
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Not saved story: ") + Staged(QStringLiteral("Budget.xml")) +
                                                       QStringLiteral("\r\n/proc/self/mem: ")))
        << prompts_.Messages()[0].text.toStdString();
    EXPECT_TRUE(SendFolderFiles().isEmpty());
    EXPECT_FALSE(IsReadOnly(chosen));

    // A full disk: the same, without control too (no marker behind).
    story.images = QStringList{Attachment(QStringLiteral("a.jpg"), 10)};
    // Only the readable photo is kept, so the full disk is the sole cause of failure.
    WriteStory(QStringLiteral("Budget.xml"), story);
    Wf().optControl[1]->click();
    {
        // The full disk lasts only for this block. The copy fails, a second message is shown, and
        // neither the copy nor a marker is left.
        FullDiskScope fullDisk;
        AddThroughDialog(chosen, {PromptAnswer::OK});
    }
    EXPECT_EQ(prompts_.Messages().size(), 2);
    EXPECT_TRUE(SendFolderFiles().isEmpty());
    EXPECT_FALSE(IsReadOnly(chosen));
}

// ---- Refusals before the story is read -----------------------------------------------------------

TEST_F(WorkflowStaging, Refusals) {
    // Each refusal below writes to the panel and beeps without a box, so three refusals give three
    // beeps and no messages.
    const QString chosen = WriteStory(QStringLiteral("Budget.xml"), {});

    // Open in the editor.
    gStoryFolder = Stories();
    gStoryFileName = QStringLiteral("Budget.xml");
    AddThroughDialog(chosen);
    EXPECT_EQ(Panel(), QStringLiteral("Story opened. Not possible to add it to list"));
    gStoryFolder.clear();
    gStoryFileName.clear();

    // A story of that name staged from another folder.
    WriteBytes(Staged(QStringLiteral("Budget.xml")), StoryFile{}.Xml());
    AddThroughDialog(chosen);
    EXPECT_EQ(Panel(), QStringLiteral("Story already in send list: Budget.xml"));
    QFile::remove(Staged(QStringLiteral("Budget.xml")));

    // Too many stories.
    gMaxStories = 1;
    WriteBytes(Staged(QStringLiteral("Other.xml")), StoryFile{}.Xml());
    // Re-reading the send folder makes the window count Other.xml, reaching the limit of 1.
    Wf().SetTreeUpload();
    AddThroughDialog(chosen);
    EXPECT_EQ(Panel(), QStringLiteral("Max stories by transmission: 1"));
    EXPECT_EQ(prompts_.BeepCount(), 3);
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_EQ(SendFolderFiles(), QStringList{"Other.xml"});
    EXPECT_FALSE(IsReadOnly(chosen));
}

TEST_F(WorkflowStaging, OnlyThePersonalFolderAndItsSubfolders) {
    // With the workflow visible, stories may come only from the personal folder or its subfolders.
    gWorkflowVisible = true;
    gPersonalTextsDirectory = scratch_.Path(QStringLiteral("Texts"));
    QDir().mkpath(gPersonalTextsDirectory + QStringLiteral("/Sport"));
    // TextsOld begins with the same letters as Texts but lies outside it, so it is refused like
    // the stories folder.
    QDir().mkpath(scratch_.Path(QStringLiteral("TextsOld")));
    const QString box = QStringLiteral("Invalid directory\r\nAllowed personal directory is:\r\n") + gPersonalTextsDirectory;
    for (const QString& outside : {InStories(QStringLiteral("Budget.xml")), scratch_.Path(QStringLiteral("TextsOld/Budget.xml"))}) {
        WriteBytes(outside, StoryFile{}.Xml());
        AddThroughDialog(outside, {PromptAnswer::OK});
        ASSERT_EQ(prompts_.Messages().size(), 1) << outside.toStdString();
        EXPECT_EQ(prompts_.Messages()[0].text, box);
        EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
        // After a refusal, gDirStories points back at the personal folder.
        EXPECT_EQ(gDirStories, gPersonalTextsDirectory);
        EXPECT_TRUE(SendFolderFiles().isEmpty());
        prompts_.Clear();
    }
    const QString inside = gPersonalTextsDirectory + QStringLiteral("/Sport/Budget.xml");
    WriteBytes(inside, StoryFile{}.Xml());
    AddThroughDialog(inside);
    EXPECT_EQ(SendFolderFiles(), QStringList{"Budget.xml"});
    // An accepted story leaves gDirStories at the folder it came from.
    EXPECT_EQ(gDirStories, gPersonalTextsDirectory + QStringLiteral("/Sport"));
}

// ---- Open for correction ------------------------------------------------------------------------

class WorkflowCorrection : public WorkflowStaging {
protected:
    // A named story in the editor with a change not yet saved, and an expired story to add.
    void SetUp() override {
        // The editor holds Editing.xml with an unsaved title change, and Expired.xml carries
        // yesterday's date. The window is built last, so it sees the editor's state.
        WorkflowStaging::SetUp();
        gOpenStoryPath = WriteStory(QStringLiteral("Editing.xml"), {});
        LoadStoryXML();
        ASSERT_EQ(gStoryFileName, QStringLiteral("Editing.xml"));
        SetPart(0, QStringLiteral("A changed title"));
        ASSERT_TRUE(gStoryModified);
        StoryFile expired;
        expired.extraMetadata = DatedMetadata(-1);
        added_ = WriteStory(QStringLiteral("Expired.xml"), expired);
        ResetWindow();
    }
    QString added_;
};

TEST_F(WorkflowCorrection, YesAndSavedOpensTheStoryOnTheView) {
    // The first Yes answers the expired-date step by editing the story. The second saves the
    // editor's changed story before Expired.xml is opened on the step's Informations view.
    AddThroughDialog(added_, {PromptAnswer::Yes, PromptAnswer::Yes});  // edit it; save the editor's story
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Expired.xml"));
    EXPECT_EQ(views_, QStringList{"Informations"});
    EXPECT_EQ(workflowClosed_, 1);
    EXPECT_TRUE(ReadBytes(InStories(QStringLiteral("Editing.xml"))).contains("A changed title"));
    EXPECT_TRUE(SendFolderFiles().isEmpty());
}

TEST_F(WorkflowCorrection, CancelOpensNothing) {
    // Cancelling the save keeps the editor's modified story. No view is opened, the window stays
    // open, and nothing is staged.
    AddThroughDialog(added_, {PromptAnswer::Yes, PromptAnswer::Cancel});
    EXPECT_EQ(gStoryFileName, QStringLiteral("Editing.xml"));
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(views_.isEmpty());
    EXPECT_EQ(workflowClosed_, 0);
    EXPECT_TRUE(SendFolderFiles().isEmpty());
}

// ---- The current-story button -----------------------------------------------------------------

TEST_F(WorkflowStaging, TheCurrentStoryIsStagedFromItsSavedFile) {
    // The current-story button stages the editor's saved file, clears the editor's file name and
    // makes the source read-only.
    gOpenStoryPath = WriteStory(QStringLiteral("Open.xml"), {});
    LoadStoryXML();
    ResetWindow();
    ASSERT_TRUE(Wf().cmdAddCurrent->isEnabled());
    Wf().cmdAddCurrent->click();
    EXPECT_TRUE(gStoryFileName.isEmpty());
    EXPECT_EQ(SendFolderFiles(), QStringList{"Open.xml"});
    EXPECT_TRUE(IsReadOnly(InStories(QStringLiteral("Open.xml"))));
    ASSERT_EQ(Wf().treeUpload->topLevelItemCount(), 1);
    EXPECT_EQ(Wf().treeUpload->topLevelItem(0)->text(0), QStringLiteral("Open.xml"));
}

}  // namespace
}  // namespace qb::test
