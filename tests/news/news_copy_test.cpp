// Copying agency text into the story: the recipient and headline parts, the copy log's bytes, the
// row's and the pane's marks, the note and its protected marker, the questions and refusals, and
// the item the pane shows as the one copied.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QRegularExpression>

#include "news/news_fixture.h"
#include "platform/colors/system_colors.h"
#include "support/growth_timing.h"
#include "texts/message_texts.h"

namespace qb {
namespace {

const QString kStorm = QStringLiteral("<p>A STORM warning covers the whole coast.</p><p>Ferries stay in port.</p>");
const QString kStormText = QStringLiteral("A STORM warning covers the whole coast.\r\nFerries stay in port.");
const char* const kWhen = " \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n";

class NewsCopyTest : public test::NewsWindowFixture {
protected:
    void SetUp() override {
        NewsWindowFixture::SetUp();
        AddItem(QStringLiteral("storm.xml"), QStringLiteral("Storm"), QStringLiteral("20060415T103000+0000"),
                QStringLiteral("Usable"), kStorm);
        AddItem(QStringLiteral("calm.xml"), QStringLiteral("Calm"), QStringLiteral("20060414T103000+0000"),
                QStringLiteral("Usable"), QStringLiteral("<p>All calm.</p>"));
        Listed();
    }
    static bool Matches(const QByteArray& bytes, const QString& pattern) {
        return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"))
            .match(QString::fromLatin1(bytes))
            .hasMatch();
    }
    static QColor HeadlineColour(const QTreeWidgetItem* row) { return row->foreground(kNewsColHeadline).color(); }
    std::optional<bool> ProtectedAt(RichTextBox& box, int start, int length) {
        box.SetSelStart(start);
        box.SetSelLength(length);
        return box.SelProtected();
    }
};

TEST_F(NewsCopyTest, EachCopyFillsTheStoryLogsAndMarks) {
    const struct {
        const char* what;
        bool all;           // CopyAll, else CopySelection
        int start, length;  // the pane's selection for CopySelection
        bool headlines;
        QString inserted;   // after the marker in the text recipient
        QString headlinePart;
        QString logPattern;
        qint32 colour;
    } cases[] = {
        {"part", false, 12, 5, true, QStringLiteral("ing c"), QString(), QStringLiteral("12 5\\\\Jane Doe") + kWhen,
         gColorNewsPartiallyCopied},
        {"whole selection", false, 0, 62, false, kStormText, QString(), QStringLiteral("0 62\\\\Jane Doe") + kWhen,
         gColorNewsAlreadyCopied},
        {"all with headline", true, 0, 0, true, kStormText, QStringLiteral("Storm"), QStringLiteral("Jane Doe") + kWhen,
         gColorNewsAlreadyCopied},
        {"all without headline", true, 0, 0, false, kStormText, QString(), QStringLiteral("Jane Doe") + kWhen,
         gColorNewsAlreadyCopied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < kStoryPartCount; ++i)
            Part(i).SetText(QString());
        QFile::remove(ItemFile(QStringLiteral("storm.xml.log")));
        frmNews& news = Listed();
        news.mnuCopyHeadlines->setChecked(c.headlines);
        QTreeWidgetItem* row = Shown(QStringLiteral("storm.xml"));
        news.rtfNewsML->SetSelStart(c.start);
        news.rtfNewsML->SetSelLength(c.length);
        const int notesBefore = NotesRootNode()->childCount();
        if (c.all)
            news.CopyAll();
        else
            news.CopySelection();

        EXPECT_TRUE(prompts_.Messages().isEmpty());
        // The note: first under the root, naming the file; the root counts it.
        QTreeWidgetItem* note = NotesRootNode()->child(0);
        ASSERT_EQ(NotesRootNode()->childCount(), notesBefore + 1);
        EXPECT_EQ(NotesRootNode()->text(0), QStringLiteral("Notes [%1]").arg(notesBefore + 1));
        EXPECT_EQ(NodeTag(note), QStringLiteral("Agency copy\r\nstorm.xml"));
        EXPECT_EQ(note->background(0).color(), ColorFromValue(gBookmarksColor));
        const QString stamp = note->text(0);
        EXPECT_TRUE(stamp.startsWith(QStringLiteral("JD ")));
        // The marker is protected, the news text after it is not.
        RichTextBox& recipient = Part(gTextRecipient);
        EXPECT_EQ(recipient.Text(), stamp + c.inserted);
        EXPECT_EQ(ProtectedAt(recipient, 0, static_cast<int>(stamp.size())), true);
        EXPECT_EQ(ProtectedAt(recipient, static_cast<int>(stamp.size()), static_cast<int>(c.inserted.size())), false);
        EXPECT_EQ(Part(gHeadLineRecipient).Text(), c.headlinePart);
        EXPECT_TRUE(Matches(Log(QStringLiteral("storm.xml")), c.logPattern)) << Log(QStringLiteral("storm.xml")).constData();
        EXPECT_EQ(HeadlineColour(row), ColorFromValue(c.colour));
        EXPECT_EQ(row->text(kNewsColHeadline), QStringLiteral("!!Storm"));
        news.rtfNewsML->SetSelStart(c.start + 1);
        news.rtfNewsML->SetSelLength(1);
        EXPECT_EQ(news.rtfNewsML->SelColor(), c.colour);
        EXPECT_TRUE(news.isMinimized());
        news.showNormal();
    }
    // The headline keeps the row's mark out of the story: copied again, "!!Storm" gives "Storm".
    for (int i = 0; i < kStoryPartCount; ++i)
        Part(i).SetText(QString());
    News().mnuCopyHeadlines->setChecked(true);
    prompts_.Answer(PromptAnswer::Yes);
    News().CopyAll();
    EXPECT_EQ(Part(gHeadLineRecipient).Text(), QStringLiteral("Storm"));
}

TEST_F(NewsCopyTest, QuestionsComeInOrderAndANoWritesNothing) {
    AddItem(QStringLiteral("emb.xml"), QStringLiteral("Emb"), QStringLiteral("20060416T103000+0000"),
            QStringLiteral("Embargoed"), QStringLiteral("<p>Under embargo.</p>"));
    test::WriteBytes(ItemFile(QStringLiteral("emb.xml.log")), "0 3\\Ann 15/04/2006 10:31:00\r\n");
    frmNews& news = Listed();
    Part(gTextRecipient).SetText(QStringLiteral("Already here."));
    for (int noAt = 0; noAt < 3; ++noAt) {
        prompts_.Clear();
        for (int i = 0; i < noAt; ++i)
            prompts_.Answer(PromptAnswer::Yes);
        prompts_.Answer(PromptAnswer::No);
        Shown(QStringLiteral("emb.xml"));
        news.CopyAll();
        QStringList asked;
        for (const RecordedPrompt& prompt : prompts_.Messages())
            asked << prompt.text;
        const QStringList all = {"Embargoed.\r\nGo on?", "Copied before.\r\nGo on?", "Story not empty.\r\nGo on?"};
        EXPECT_EQ(asked, all.mid(0, noAt + 1));
        EXPECT_EQ(Log(QStringLiteral("emb.xml")), QByteArray("0 3\\Ann 15/04/2006 10:31:00\r\n"));
        EXPECT_EQ(Part(gTextRecipient).Text(), QStringLiteral("Already here."));
        EXPECT_EQ(NotesRootNode()->childCount(), 0);
        EXPECT_FALSE(news.isMinimized());
    }
    // Yes to all three: the copy goes after the text already there.
    prompts_.Clear();
    prompts_.Answer(PromptAnswer::Yes).Answer(PromptAnswer::Yes).Answer(PromptAnswer::Yes);
    Shown(QStringLiteral("emb.xml"));
    news.CopyAll();
    EXPECT_TRUE(Part(gTextRecipient).Text().startsWith(QStringLiteral("Already here.JD ")));
    EXPECT_TRUE(Part(gTextRecipient).Text().endsWith(QStringLiteral("Under embargo.")));
}

TEST_F(NewsCopyTest, WithheldOrNothingShownCopiesNothingSilently) {
    AddItem(QStringLiteral("held.xml"), QStringLiteral("Held"), QStringLiteral("20060416T103000+0000"),
            QStringLiteral("Withheld"), QStringLiteral("<p>Held back.</p>"));
    frmNews& news = Listed();
    news.CopyAll();  // nothing shown yet
    Shown(QStringLiteral("held.xml"));
    news.CopyAll();
    news.rtfNewsML->SetSelStart(0);
    news.rtfNewsML->SetSelLength(4);
    news.CopySelection();
    EXPECT_TRUE(prompts_.Asked().isEmpty());
    EXPECT_FALSE(QFile::exists(ItemFile(QStringLiteral("held.xml.log"))));
    EXPECT_TRUE(Part(gTextRecipient).Text().isEmpty());
    EXPECT_EQ(NotesRootNode()->childCount(), 0);
    EXPECT_EQ(Row(QStringLiteral("held.xml"))->text(kNewsColHeadline), QStringLiteral("Held"));
}

TEST_F(NewsCopyTest, ThePaneShowingAnotherItemThanTheSelectedRowCopiesTheShownOne) {
    frmNews& news = News();
    Shown(QStringLiteral("storm.xml"));
    // Hovering moved the selection to another row meanwhile.
    news.lvNewsML->setCurrentItem(Row(QStringLiteral("calm.xml")));
    news.CopyAll();
    EXPECT_TRUE(Matches(Log(QStringLiteral("storm.xml")), QStringLiteral("Jane Doe") + kWhen));
    EXPECT_FALSE(QFile::exists(ItemFile(QStringLiteral("calm.xml.log"))));
    EXPECT_EQ(Row(QStringLiteral("storm.xml"))->text(kNewsColHeadline), QStringLiteral("!!Storm"));
    EXPECT_EQ(Row(QStringLiteral("calm.xml"))->text(kNewsColHeadline), QStringLiteral("Calm"));
    EXPECT_EQ(NodeTag(NotesRootNode()->child(0)), QStringLiteral("Agency copy\r\nstorm.xml"));
    EXPECT_TRUE(Part(gTextRecipient).Text().endsWith(kStormText));
}

TEST_F(NewsCopyTest, AnyStampStaysWholeAndTheNewsTextIsNeverProtected) {
    gInitials = QStringLiteral(" 7\\{odd} ");
    Part(gTextRecipient).SetText(QString());
    Shown(QStringLiteral("calm.xml"));
    News().CopyAll();
    const QString stamp = NotesRootNode()->child(0)->text(0);
    ASSERT_TRUE(stamp.startsWith(QStringLiteral(" 7\\{odd}  ")));
    RichTextBox& recipient = Part(gTextRecipient);
    EXPECT_EQ(recipient.Text(), stamp + QStringLiteral("All calm."));
    EXPECT_EQ(ProtectedAt(recipient, 0, static_cast<int>(stamp.size())), true);
    EXPECT_EQ(ProtectedAt(recipient, static_cast<int>(stamp.size()), 9), false);
}

TEST_F(NewsCopyTest, ALogThatCannotBeWrittenDoesNotStopTheCopy) {
    QDir().mkpath(ItemFile(QStringLiteral("calm.xml.log")));  // no file can be opened there
    Shown(QStringLiteral("calm.xml"));
    News().CopyAll();
    EXPECT_TRUE(Part(gTextRecipient).Text().endsWith(QStringLiteral("All calm.")));
    EXPECT_TRUE(MainStatus().startsWith(QStringLiteral("Copy log not written: "))) << MainStatus().toStdString();
    EXPECT_EQ(Row(QStringLiteral("calm.xml"))->text(kNewsColHeadline), QStringLiteral("!!Calm"));
}

TEST_F(NewsCopyTest, NotesOffLeaveTheNotesAlone) {
    gNewsBookmark = false;
    Shown(QStringLiteral("calm.xml"));
    News().CopyAll();
    EXPECT_EQ(Part(gTextRecipient).Text(), QStringLiteral("All calm."));
    EXPECT_EQ(NotesRootNode()->childCount(), 0);
    EXPECT_EQ(NotesRootNode()->text(0), QStringLiteral("Notes [0]"));
}

// The real path: a word typed in the story, a copy from the news window, a word typed after it,
// then Ctrl+Z twice. What is typed after the copy is plain text (no stamp's highlight, wave or
// protection), and the copy is one step of the undo ring: the first Ctrl+Z takes the typing back,
// the second the copied text, which leaves the copy's note and its stamp, as any note stays.
TEST_F(NewsCopyTest, TypingAfterACopyIsPlainTextAndUndoTakesTheCopyBackInOneStep) {
    W().show();
    QApplication::setActiveWindow(&W());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    RichTextBox& story = Part(gTextRecipient);
    story.setFocus();
    QTest::keyClicks(&story, QStringLiteral("Avant "));

    prompts_.Answer(PromptAnswer::Yes);  // the story is not empty
    frmNews& news = Listed();
    Shown(QStringLiteral("storm.xml"));
    news.rtfNewsML->SetSelStart(2);
    news.rtfNewsML->SetSelLength(7);
    news.cmdCopySelection->setEnabled(true);
    news.cmdCopySelection->click();
    const QString stamp = NotesRootNode()->child(0)->text(0);
    const QString copied = QStringLiteral("Avant ") + stamp + QStringLiteral("STORM w");
    ASSERT_EQ(story.Text(), copied);

    QApplication::setActiveWindow(&W());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    story.setFocus();
    QTest::keyClicks(&story, QStringLiteral("arning"));
    ASSERT_EQ(story.Text(), copied + QStringLiteral("arning"));
    for (int i = 1; i <= 6; ++i) {
        QTextCursor at(story.document());
        at.setPosition(story.document()->characterCount() - 1 - 6 + i);
        SCOPED_TRACE(i);
        EXPECT_EQ(at.charFormat().background().style(), Qt::NoBrush);
        EXPECT_EQ(at.charFormat().underlineStyle(), QTextCharFormat::NoUnderline);
    }
    story.SetSelStart(static_cast<int>(copied.size()));
    story.SetSelLength(6);
    EXPECT_EQ(story.SelProtected(), false);
    EXPECT_EQ(story.SelColor(), gColorText);
    story.SetSelStart(story.TextLength());

    QTest::keyClick(&story, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(story.Text(), copied);
    QTest::keyClick(&story, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(story.Text(), QStringLiteral("Avant ") + stamp);
    EXPECT_EQ(NotesRootNode()->childCount(), 1);
    QTest::keyClick(&story, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(story.Text(), copied);
}

// The real path with the demonstration's choices: the headline copied with the text, the
// typography pass after the copy. Ctrl+Z in the story until it cannot undo leaves the headline
// part and the text part as they were before the copy, save the copy's note, which stays whole:
// a note inserted clears the undo ring, so the note goes in before what the ring must take back.
TEST_F(NewsCopyTest, UndoUntilItCannotTakesAWholeCopyOutOfEveryPartButItsNote) {
    gNewsAutoTypography = true;
    W().show();
    QApplication::setActiveWindow(&W());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    RichTextBox& headline = Part(gHeadLineRecipient);
    RichTextBox& story = Part(gTextRecipient);
    headline.SetText(QStringLiteral("Avis"));
    story.setFocus();
    QTest::keyClicks(&story, QStringLiteral("Avant "));

    prompts_.Answer(PromptAnswer::Yes);  // the story is not empty
    frmNews& news = Listed();
    news.mnuCopyHeadlines->setChecked(true);
    Shown(QStringLiteral("storm.xml"));
    news.CopyAll();
    const QString stamp = NotesRootNode()->child(0)->text(0);
    ASSERT_EQ(headline.Text(), QStringLiteral("AvisStorm"));
    ASSERT_EQ(story.Text(), QStringLiteral("Avant ") + stamp + kStormText);

    QApplication::setActiveWindow(&W());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    story.setFocus();
    // Every press changes something: the first takes the copied text back, the second the
    // headline, the third is refused.
    QTest::keyClick(&story, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(story.Text(), QStringLiteral("Avant ") + stamp);
    EXPECT_EQ(headline.Text(), QStringLiteral("AvisStorm"));
    QTest::keyClick(&story, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(headline.Text(), QStringLiteral("Avis"));
    int presses = 2;
    while (prompts_.BeepCount() == 0 && presses < 20) {
        QTest::keyClick(&story, Qt::Key_Z, Qt::ControlModifier);
        ++presses;
    }
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(MainStatus(), gMsgUndoNotPossible);
    EXPECT_EQ(headline.Text(), QStringLiteral("Avis"));
    EXPECT_EQ(story.Text(), QStringLiteral("Avant ") + stamp);
    EXPECT_EQ(ProtectedAt(story, 6, static_cast<int>(stamp.size())), true);
    EXPECT_EQ(NotesRootNode()->childCount(), 1);
    for (int i = 0; i < kStoryPartCount; ++i) {
        if (i != gHeadLineRecipient && i != gTextRecipient)
            EXPECT_TRUE(Part(i).Text().isEmpty()) << i;
    }
}

// "Tout copier" of an item of one "word" that must be broken across lines, with the typography
// pass that writes every part back after it: the shown part that receives it has it laid out to
// its end in a time that grows with its length, not with its square. The first size is one where
// the layout at word boundaries costs the copy several times its own work, so that what the copy
// costs whatever the length cannot hide the square. An ordinary item after it wraps at words.
TEST_F(NewsCopyTest, AnEnormousWordCopiedIsLaidOutInTimeLinearInItsLength) {
    gNewsAutoTypography = true;
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    RichTextBox& story = Part(gTextRecipient);
    ASSERT_TRUE(story.isVisible());
    frmNews& news = News();
    const QString word = QStringLiteral("word.xml");
    const test::Growth growth = test::MeasureEightfold(
        [&](long long n) {
            AddItem(word, QStringLiteral("Word"), QStringLiteral("20060416T103000+0000"), QStringLiteral("Usable"),
                    QStringLiteral("<p>") + QString(n, u'x') + QStringLiteral("</p>"));
            QFile::remove(ItemFile(word + QStringLiteral(".log")));
            Listed();
            return test::QuickestMilliseconds(
                [&] {
                    for (int i = 0; i < kStoryPartCount; ++i)
                        Part(i).SetText(QString());
                    QFile::remove(ItemFile(word + QStringLiteral(".log")));
                    Row(word)->setData(kNewsColHeadline, Qt::ForegroundRole, QVariant());  // not copied before
                    Shown(word);
                },
                [&] {
                    news.CopyAll();
                    story.document()->documentLayout()->documentSize();
                });
        },
        12500, 10.0);
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_EQ(story.Text(), NotesRootNode()->child(0)->text(0) + QString(8 * growth.n, u'x'));
    EXPECT_GT(story.document()->documentLayout()->documentSize().height(), 100 * story.fontMetrics().height());
    EXPECT_TRUE(test::GrowsLinearly(growth)) << growth;

    for (int i = 0; i < kStoryPartCount; ++i)
        Part(i).SetText(QString());
    Shown(QStringLiteral("storm.xml"));
    news.CopyAll();
    ASSERT_TRUE(story.Text().endsWith(kStormText));
    EXPECT_EQ(story.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// "Tout copier" of an item whose one paragraph is prose with a sign every few words, with the
// typography pass after it: each sign is an edit of that paragraph, and neither the edit nor what
// follows it (the wrapping rule, the layout, the look-ups of the pass) may cost the length of the
// paragraph, or the copy grows with the square of the text. The first size is one where that square
// already outweighs what a copy costs whatever its length.
TEST_F(NewsCopyTest, AParagraphFullOfSignsCopiedWithTheTypographyPassTakesTimeLinearInItsLength) {
    gNewsAutoTypography = true;
    gFrenchQuotationMarks = true;
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    RichTextBox& story = Part(gTextRecipient);
    frmNews& news = News();
    const QString prose = QStringLiteral("Au port, \"la houle est trop forte\" : les ferries attendent; ");
    const QString typeset = QStringLiteral("Au port, «·la houle est trop forte·»·: les ferries attendent·; ");
    const QString item = QStringLiteral("signs.xml");
    const test::Growth growth = test::MeasureEightfold(
        [&](long long n) {
            AddItem(item, QStringLiteral("Signs"), QStringLiteral("20060416T103000+0000"), QStringLiteral("Usable"),
                    QStringLiteral("<p>") + prose.repeated(n / prose.size()) + QStringLiteral("</p>"));
            Listed();
            return test::QuickestMilliseconds(
                [&] {
                    for (int i = 0; i < kStoryPartCount; ++i)
                        Part(i).SetText(QString());
                    QFile::remove(ItemFile(item + QStringLiteral(".log")));
                    Row(item)->setData(kNewsColHeadline, Qt::ForegroundRole, QVariant());  // not copied before
                    Shown(item);
                },
                [&] {
                    news.CopyAll();
                    story.document()->documentLayout()->documentSize();
                },
                3);
        },
        4000);
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_EQ(story.Text(), NotesRootNode()->child(0)->text(0) + typeset.repeated(8 * growth.n / prose.size()).trimmed());
    EXPECT_EQ(story.ParagraphBreakCount(), 0);
    EXPECT_TRUE(test::GrowsLinearly(growth)) << growth;
}

}  // namespace
}  // namespace qb
