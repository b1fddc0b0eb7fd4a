// The ordered copy: the checked items in the news list's order, reordered by dropping one row onto
// another, copied in that order after one note; unchecked rows and unreadable files left alone.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "news/frm_sort_selected_news.h"
#include "news/news_fixture.h"
#include "platform/colors/system_colors.h"

namespace qb {
namespace {

// Each test opens a frmSortSelectedNews over the news window that NewsWindowFixture fills here.
class SortSelectedNewsTest : public test::NewsWindowFixture {
protected:
    // The dates fall one day apart, newest first, so the list shows A, B, C, D in that order. Only
    // A to C are checked, which gives the dialog three rows unless a test checks D.
    void SetUp() override {
        NewsWindowFixture::SetUp();
        // Listed newest first: A, B, C, then D.
        AddItem(QStringLiteral("a.xml"), QStringLiteral("Alpha"), QStringLiteral("20060418T100000+0000"),
                QStringLiteral("Usable"), QStringLiteral("<p>Text A.</p>"));
        AddItem(QStringLiteral("b.xml"), QStringLiteral("Bravo"), QStringLiteral("20060417T100000+0000"),
                QStringLiteral("Usable"), QStringLiteral("<p>Text B.</p>"));
        AddItem(QStringLiteral("c.xml"), QStringLiteral("Charlie"), QStringLiteral("20060416T100000+0000"),
                QStringLiteral("Usable"), QStringLiteral("<p>Text C.</p>"));
        AddItem(QStringLiteral("d.xml"), QStringLiteral("Delta"), QStringLiteral("20060415T100000+0000"),
                QStringLiteral("Usable"), QStringLiteral("<p>Text D.</p>"));
        Listed();
        for (const char* name : {"a.xml", "b.xml", "c.xml"})
            Row(QLatin1String(name))->setCheckState(0, Qt::Checked);
        gNewsWindowIndex = 0;
    }
    // Each row reads "position/headline", where the number is the item's place among the checked
    // rows when the dialog opened.
    static QStringList Texts(const frmSortSelectedNews& dialog) {
        QStringList texts;
        for (int i = 0; i < dialog.lvNewsSelected->topLevelItemCount(); ++i)
            texts << dialog.lvNewsSelected->topLevelItem(i)->text(0);
        return texts;
    }
    static QTreeWidgetItem* Item(const frmSortSelectedNews& dialog, int i) {
        return dialog.lvNewsSelected->topLevelItem(i);
    }
};

// Dropping a row onto another moves it in front of the target, and dropping it onto itself changes
// nothing. OK then copies in the dialog's order, not the list's.
TEST_F(SortSelectedNewsTest, DraggedOrderIsTheCopyOrder) {
    News().mnuCopyHeadlines->setChecked(false);  // each item: a break, its text, an empty line
    frmSortSelectedNews dialog;
    EXPECT_EQ(Texts(dialog), QStringList({"1/Alpha", "2/Bravo", "3/Charlie"}));
    // C dropped onto A goes before it; the numbers stay with their rows.
    dialog.lvNewsSelected_OLEDragDrop(Item(dialog, 2), Item(dialog, 0));
    EXPECT_EQ(Texts(dialog), QStringList({"3/Charlie", "1/Alpha", "2/Bravo"}));
    // Dropped onto itself, a row stays.
    dialog.lvNewsSelected_OLEDragDrop(Item(dialog, 1), Item(dialog, 1));
    EXPECT_EQ(Texts(dialog), QStringList({"3/Charlie", "1/Alpha", "2/Bravo"}));

    // One note is added, whose tag lists the files in the dragged order after "Agency copy". With
    // headlines off, each item adds "\r\n", its text and "\r\n\r\n" after the stamp, and the caret
    // goes back to 0.
    dialog.cmdOK_Click();
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    QTreeWidgetItem* note = NotesRootNode()->child(0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(NotesRootNode()->childCount(), 1);
    EXPECT_EQ(NodeTag(note), QStringLiteral("Agency copy\r\nc.xml\r\na.xml\r\nb.xml"));
    EXPECT_EQ(Part(gTextRecipient).Text(),
              note->text(0) + QStringLiteral("\r\nText C.\r\n\r\n\r\nText A.\r\n\r\n\r\nText B.\r\n\r\n"));
    EXPECT_EQ(Part(gTextRecipient).SelStart(), 0);
    for (const char* name : {"a.xml", "b.xml", "c.xml"}) {
        QTreeWidgetItem* row = Row(QLatin1String(name));
        // A whole-item copy writes no "start length\" prefix, so a backslash in the log would mean
        // a partial copy was logged.
        EXPECT_FALSE(Log(QLatin1String(name)).contains('\\')) << name;
        EXPECT_TRUE(Log(QLatin1String(name)).startsWith("Jane Doe ")) << name;
        EXPECT_EQ(row->checkState(0), Qt::Unchecked) << name;
        EXPECT_TRUE(row->text(kNewsColHeadline).startsWith(QStringLiteral("!!"))) << name;
        EXPECT_EQ(row->foreground(kNewsColHeadline).color(), ColorFromValue(gColorNewsAlreadyCopied)) << name;
    }
    // Every copied row is unchecked, so the count, the "To copy" panel and the sort button all
    // reset. The news window is then minimised.
    EXPECT_EQ(News().mCheckedCount, 0);
    EXPECT_TRUE(News().StatusBarNews->PanelText(4).isEmpty());
    EXPECT_FALSE(News().cmdSortSelectedNews->isEnabled());
    EXPECT_TRUE(News().isMinimized());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// D is checked but its file cannot be parsed, and B is unchecked inside the dialog. Only A and C
// are copied.
TEST_F(SortSelectedNewsTest, AnUncheckedRowAndABrokenFileAreLeftAlone) {
    Row(QStringLiteral("d.xml"))->setCheckState(0, Qt::Checked);
    test::WriteBytes(ItemFile(QStringLiteral("d.xml")), "<NewsML><broken></NewsML>");
    News().mnuCopyHeadlines->setChecked(true);
    frmSortSelectedNews dialog;
    ASSERT_EQ(Texts(dialog), QStringList({"1/Alpha", "2/Bravo", "3/Charlie", "4/Delta"}));
    Item(dialog, 1)->setCheckState(0, Qt::Unchecked);
    dialog.cmdOK_Click();

    // B: unchecked in the ordering window, still checked in the list, no log line.
    EXPECT_EQ(Row(QStringLiteral("b.xml"))->checkState(0), Qt::Checked);
    EXPECT_FALSE(QFile::exists(ItemFile(QStringLiteral("b.xml.log"))));
    // D: no text, no log line, no marks, still checked, and named in the status bar.
    EXPECT_EQ(Row(QStringLiteral("d.xml"))->checkState(0), Qt::Checked);
    EXPECT_FALSE(QFile::exists(ItemFile(QStringLiteral("d.xml.log"))));
    EXPECT_EQ(Row(QStringLiteral("d.xml"))->text(kNewsColHeadline), QStringLiteral("Delta"));
    EXPECT_TRUE(MainStatus().contains(QStringLiteral("d.xml"))) << MainStatus().toStdString();
    // B and D stay checked, which gives a count of 2.
    EXPECT_EQ(News().mCheckedCount, 2);
    EXPECT_EQ(News().StatusBarNews->PanelText(4), QStringLiteral("To copy: 2"));

    // With headlines: each item's headline in bold in the first inter-title colour, then its text.
    RichTextBox& recipient = Part(gTextRecipient);
    const QString stamp = NotesRootNode()->child(0)->text(0);
    const QString expected = stamp + QStringLiteral("Alpha\r\nText A.\r\n\r\nCharlie\r\nText C.\r\n\r\n");
    EXPECT_EQ(recipient.Text(), expected);
    const int alpha = static_cast<int>(stamp.size());
    recipient.SetSelStart(alpha);
    recipient.SetSelLength(5);
    EXPECT_EQ(recipient.SelBold(), true);
    EXPECT_EQ(recipient.SelColor(), gInterColor[0]);
    recipient.SetSelStart(alpha + 7);
    recipient.SetSelLength(7);
    EXPECT_EQ(recipient.SelBold(), false);
    EXPECT_EQ(recipient.SelColor(), gColorText);
}

// OK is enabled only while at least one dialog row is checked.
TEST_F(SortSelectedNewsTest, OkFollowsTheChecksAndANoKeepsTheWindowOpen) {
    frmSortSelectedNews dialog;
    for (int i = 0; i < 3; ++i)
        Item(dialog, i)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    Item(dialog, 2)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());

    // A story that already holds text raises a question. Answering No leaves the story, the logs
    // and the checks untouched, and the dialog is not accepted.
    Part(gTextRecipient).SetText(QStringLiteral("Story."));
    gTxtNewsSort = QStringLiteral("Order");
    prompts_.Answer(PromptAnswer::No);
    dialog.cmdOK_Click();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Story not empty.\r\nGo on?"));
    EXPECT_EQ(Part(gTextRecipient).Text(), QStringLiteral("Story."));
    EXPECT_FALSE(QFile::exists(ItemFile(QStringLiteral("c.xml.log"))));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Row(QStringLiteral("c.xml"))->checkState(0), Qt::Checked);
}

}  // namespace
}  // namespace qb
