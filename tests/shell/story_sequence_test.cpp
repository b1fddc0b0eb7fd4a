#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "editor/frm_search.h"
#include "editor/key_script.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_node.h"
#include "story/print_qstring.h"
#include "story/story_test_fixture.h"
#include "workflow/frm_list_logs.h"

namespace qb {
namespace {

// Two stories of the local desk, copied where a save may write them: A, classified local with an
// edition code, cold, with an event date and one history line; B, classified general, with
// neither publication nor event date, and two history lines.
const QString kHistoryOfA = QStringLiteral("F|14/06/2025 17:02 - sent to 127.0.0.1");
const QStringList kHistoryOfB{QStringLiteral("U|15/06/2025 11:25 - sent to tbrezel"),
                              QStringLiteral("L|15/06/2025 11:30 - sent to the layout")};

// A journalist going from story to story on the shown main window, every command through its menu
// item, every question and dialog scripted.
class StoriesInSequence : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gStoryFolder.clear();
        gStoryFileName.clear();
        gStoryModified = false;
        gDirStories = scratch_.Path();
        for (const char* name : {"harbour_local.xml", "market_general.xml"})
            QFile::copy(test::FixturePath(QStringLiteral("stories/in_sequence/") + QLatin1String(name)),
                        scratch_.Path(QLatin1String(name)));
        W().show();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    void TearDown() override {
        delete SearchWindow();
        StoryWindowTest::TearDown();
    }

    QString A() const { return scratch_.Path(QStringLiteral("harbour_local.xml")); }
    QString B() const { return scratch_.Path(QStringLiteral("market_general.xml")); }

    void Open(const QString& path) {
        prompts_.AnswerPath(path);
        W().mnuFileOpen->trigger();
        ASSERT_EQ(gStoryFileName, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    }
    void New() {
        W().mnuFileNew->trigger();
        ASSERT_TRUE(gStoryFileName.isEmpty());
    }
    void Type(const QString& script) {
        Part(6).setFocus();
        gCurrentTextBox = 6;
        Part(6).SetSelStart(Part(6).TextLength());
        test::TypeScript(Part(6), script);
    }
    // A new story saved under a name it is asked for; the story in the editor saved over its file.
    void SaveAs(const QString& path) {
        prompts_.Answer(PromptAnswer::Yes).AnswerPath(path);
        W().mnuFileSave->trigger();
        ASSERT_FALSE(gStoryModified);
    }
    void SaveOver() {
        gStoryModified = true;
        W().mnuFileSave->trigger();
        ASSERT_FALSE(gStoryModified);
    }

    // "type|text" of each history line, as the history window lists them in the order of the file.
    QStringList HistoryWindow() {
        QStringList lines;
        QTimer::singleShot(0, [&lines] {
            auto* window = dynamic_cast<frmListLogs*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            window->TabStripLogs->setCurrentIndex(0);
            for (int i = 0; i < window->lvLogs->topLevelItemCount(); ++i)
                lines << window->lvLogs->topLevelItem(i)->text(0);
            window->cmdCancel->click();
        });
        W().mnuDisplayLogs->trigger();
        return lines;
    }
    QStringList EditorHistory() {
        QStringList lines;
        for (qsizetype i = 0; i < W().lstLogs.size(); ++i)
            lines << W().lstLogsTypes.value(i) + QLatin1Char('|') + W().lstLogs[i];
        return lines;
    }
    static QStringList HistoryOfFile(const QString& path) {
        XmlDocument file;
        EXPECT_TRUE(file.load(path));
        QStringList lines;
        for (const XmlNode& log : file.documentElement().selectNodes(QStringLiteral("Logs/Log")))
            lines << log.getAttribute(QStringLiteral("Type")) + QLatin1Char('|') + log.text();
        return lines;
    }
    static QString MetadataOfFile(const QString& path, const QString& element) {
        XmlDocument file;
        EXPECT_TRUE(file.load(path));
        const XmlNode node = file.documentElement().selectSingleNode(QStringLiteral("Metadata/") + element);
        return node.isNull() ? QStringLiteral("(none)") : node.text();
    }
};

// ---- The history -------------------------------------------------------------------------------

TEST_F(StoriesInSequence, EachStoryShowsAndSavesItsOwnHistoryOnly) {
    Open(A());
    EXPECT_EQ(EditorHistory(), QStringList{kHistoryOfA});

    // A new story has none: no history command, and its file no Logs.
    New();
    EXPECT_TRUE(W().lstLogs.isEmpty() && W().lstLogsTypes.isEmpty());
    EXPECT_FALSE(W().mnuDisplayLogs->isEnabled());
    Type(QStringLiteral("A story of its own."));
    const QString fresh = scratch_.Path(QStringLiteral("fresh.xml"));
    SaveAs(fresh);
    EXPECT_FALSE(test::ReadBytes(fresh).contains("<Logs>")) << test::ReadBytes(fresh).constData();

    // However often a story is opened, its history is the file's.
    Open(A());
    Open(A());
    EXPECT_EQ(HistoryWindow(), QStringList{kHistoryOfA.section(u'|', 1)});
    SaveOver();
    EXPECT_EQ(HistoryOfFile(A()), QStringList{kHistoryOfA});

    // The story opened after another shows and saves its own lines only.
    Open(B());
    QStringList textsOfB;
    for (const QString& line : kHistoryOfB)
        textsOfB << line.section(u'|', 1);
    EXPECT_EQ(HistoryWindow(), textsOfB);
    SaveOver();
    EXPECT_EQ(HistoryOfFile(B()), kHistoryOfB);
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

// ---- The classification ------------------------------------------------------------------------

// A story with a local edition code locks the general section while it is in the editor.
TEST_F(StoriesInSequence, TheLockOfALocalCodeAndTheLocalFamilyGoWithTheirStory) {
    Open(A());
    ASSERT_TRUE(W().txtSectionGeneral->isReadOnly());
    ASSERT_FALSE(gClassificationIsGeneral);

    New();
    EXPECT_FALSE(W().txtSectionGeneral->isReadOnly());
    EXPECT_TRUE(gClassificationIsGeneral);

    Open(A());
    Open(B());
    EXPECT_FALSE(W().txtSectionGeneral->isReadOnly());
    EXPECT_TRUE(gClassificationIsGeneral);
    EXPECT_EQ(W().txtSectionGeneral->text(), QStringLiteral("Economy"));

    // Kept for a new story, the local family keeps its code and the lock that goes with it.
    gKeepMetadata = true;
    Open(A());
    New();
    EXPECT_EQ(W().txtCodeLocal1->text(), QStringLiteral("11"));
    EXPECT_TRUE(W().txtSectionGeneral->isReadOnly());
    EXPECT_FALSE(gClassificationIsGeneral);
}

// ---- Keeping the metadata ----------------------------------------------------------------------

// Kept metadata serves a new story; a story opened shows and saves its own.
TEST_F(StoriesInSequence, KeptMetadataIsForANewStoryAndAnOpenedStoryShowsItsOwn) {
    gKeepMetadata = true;
    Open(A());
    ASSERT_TRUE(W().chkColdStory->isChecked());
    ASSERT_EQ(W().txtEventDate->text(), QStringLiteral("6/21/2025"));

    Open(B());
    EXPECT_FALSE(W().chkColdStory->isChecked());
    EXPECT_TRUE(W().txtEventDate->text().isEmpty());
    SaveOver();
    EXPECT_EQ(MetadataOfFile(B(), QStringLiteral("PublicationDate")), QStringLiteral("(none)"));
    EXPECT_EQ(MetadataOfFile(B(), QStringLiteral("EventDate")), QStringLiteral("(none)"));

    Open(A());
    New();
    EXPECT_TRUE(W().chkColdStory->isChecked());
    EXPECT_EQ(W().txtEventDate->text(), QStringLiteral("6/21/2025"));
    EXPECT_EQ(W().txtPublication->text(), QStringLiteral("The Quay Courier"));
}

// ---- Typing and searching ----------------------------------------------------------------------

// The search goes on in the story on screen: the next one starts at its first part, with no part
// left marked by a search made in the story before.
TEST_F(StoriesInSequence, ASearchStartsAfreshInTheStoryOpenedOrBegunAfterAnother) {
    Open(A());
    W().mnuSearchText->trigger();
    frmSearch* search = SearchWindow();
    ASSERT_NE(search, nullptr);
    search->txtSearch->setText(QStringLiteral("quays"));
    search->cmdFollowing_Click();
    ASSERT_EQ(Part(6).SelStart(), 36);
    ASSERT_TRUE(W().lblTextBox[6]->font().bold());

    Open(B());
    EXPECT_FALSE(W().lblTextBox[6]->font().bold());
    search->cmdFollowing_Click();
    EXPECT_EQ(Part(6).SelStart(), 32);
    EXPECT_EQ(Part(6).SelText(), QStringLiteral("quays"));

    search->cmdSearchAll_Click();
    ASSERT_TRUE(search->lblSearchAll->isVisible());
    ASSERT_TRUE(gTextBoxHighlighted[6]);
    New();
    EXPECT_FALSE(search->lblSearchAll->isVisible());
    for (int part = 0; part < kStoryPartCount; ++part)
        EXPECT_FALSE(gTextBoxHighlighted[part]) << part;
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

// The first quotation mark typed in a story opens, whatever the story before left open.
TEST_F(StoriesInSequence, TheFirstQuotationMarkOfANewStoryOpens) {
    gFrenchQuotationMarks = true;
    gNonBreakingSpaces = false;
    New();
    Type(QStringLiteral("\"Port"));
    prompts_.Answer(PromptAnswer::No);  // not saved
    New();
    Type(QStringLiteral("\"Quay\""));
    EXPECT_EQ(Part(6).Text(), QStringLiteral("\u00ABQuay\u00BB"));
}

}  // namespace
}  // namespace qb
