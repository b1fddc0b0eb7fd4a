// The item pane of a news window: a clicked item's text, hits, copied ranges and side panes; the
// check rules of the list and its count; the popup menus; the pane's copy tooltip, focus and
// selection.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "news/news_fixture.h"
#include "support/growth_timing.h"

namespace qb {
namespace {

class NewsItemPaneTest : public test::NewsWindowFixture {
protected:
    // An item of `piece` n times between head and tail, written again under one name before each
    // measure: the listed row stays the item's.
    void WriteGrowing(const char* head, const char* piece, long long n, const char* tail) {
        AddItem(QStringLiteral("growing.xml"), QStringLiteral("Growing"), QStringLiteral("20060415T103000+0000"),
                QStringLiteral("Usable"),
                QLatin1String(head) + QString(QLatin1String(piece)).repeated(n) + QLatin1String(tail));
    }
};

const QString kStorm = QStringLiteral("<p>A STORM warning covers the whole coast.</p><p>Ferries stay in port.</p>");

TEST_F(NewsItemPaneTest, ShowsTextHitsCopiedRangesAndPanes) {
    AddItem(QStringLiteral("storm.xml"), QStringLiteral("Storm"), QStringLiteral("20060415T103000+0000"),
            QStringLiteral("Usable"), kStorm);
    frmNews& news = Listed();
    // Written after the listing: the view itself marks the row.
    test::WriteBytes(ItemFile(QStringLiteral("storm.xml.log")),
                     "0 5\\Ann 15/04/2006 10:31:00\r\n41 7\\Bob 16/04/2006 11:00:00\r\n");
    news.lstTxtSearch->setEditText(QStringLiteral("or"));
    QTreeWidgetItem* row = Shown(QStringLiteral("storm.xml"));
    RichTextBox& pane = *news.rtfNewsML;
    EXPECT_EQ(pane.Text(), QStringLiteral("A STORM warning covers the whole coast.\r\nFerries stay in port."));
    EXPECT_EQ(news.ShownItem(), row);
    EXPECT_FALSE(news.cmdCopySelection->isEnabled());

    const auto bold = [&pane](int start, int length) {
        pane.SetSelStart(start);
        pane.SetSelLength(length);
        return pane.SelBold();
    };
    const auto colour = [&pane](int start, int length) {
        pane.SetSelStart(start);
        pane.SetSelLength(length);
        return pane.SelColor();
    };
    // The caret stands at the first hit, nothing selected.
    EXPECT_EQ(pane.SelStart(), 4);
    EXPECT_EQ(pane.SelLength(), 0);
    EXPECT_EQ(bold(4, 2), true);   // "OR" of STORM, case ignored
    EXPECT_EQ(bold(58, 2), true);  // "or" of port
    EXPECT_EQ(bold(6, 1), false);
    EXPECT_EQ(colour(0, 5), gColorNewsPartiallyCopied);
    EXPECT_EQ(colour(41, 7), gColorNewsPartiallyCopied);
    EXPECT_EQ(colour(5, 30), gColorText);
    EXPECT_EQ(news.lstCopiedStart, QStringList({"0", "41"}));
    EXPECT_EQ(news.lstCopiedEnd, QStringList({"5", "48"}));
    EXPECT_EQ(news.lstCopiedText, QStringList({"Ann 15/04/2006 10:31:00", "Bob 16/04/2006 11:00:00"}));
    EXPECT_EQ(news.rtfLog->Text(), QStringLiteral("Ann 15/04/2006 10:31:00\r\nBob 16/04/2006 11:00:00"));
    EXPECT_EQ(row->text(kNewsColHeadline), QStringLiteral("!!Storm"));
    EXPECT_EQ(news.StatusBarNews->PanelText(3), QStringLiteral("Id=id-storm.xml"));

    // A click in a copied range shows its copy; a click in plain text clears the tooltip.
    pane.SetSelStart(43);
    pane.SetSelLength(0);
    news.rtfNewsML_Click();
    EXPECT_EQ(pane.ToolTipText(), QStringLiteral("Bob 16/04/2006 11:00:00"));
    pane.SetSelStart(20);
    news.rtfNewsML_Click();
    EXPECT_TRUE(pane.ToolTipText().isEmpty());

    // Selecting text enables the copy button; an empty selection disables it.
    pane.SetSelStart(8);
    pane.SetSelLength(7);
    news.rtfNewsML_SelChange();
    EXPECT_TRUE(news.cmdCopySelection->isEnabled());
    pane.SetSelLength(0);
    news.rtfNewsML_SelChange();
    EXPECT_FALSE(news.cmdCopySelection->isEnabled());
}

TEST_F(NewsItemPaneTest, AnUnreadableFileAfterAGoodOneLeavesThePanesAndShowsNothing) {
    AddItem(QStringLiteral("good.xml"), QStringLiteral("Good"), QStringLiteral("20060415T103000+0000"),
            QStringLiteral("Usable"), QStringLiteral("<p>Shares of <org idsrc=\"isin\" value=\"F1\">Acme</org> rose.</p>"));
    AddItem(QStringLiteral("later.xml"), QStringLiteral("Later"), QStringLiteral("20060416T103000+0000"),
            QStringLiteral("Usable"), QStringLiteral("<p>Text</p>"));
    frmNews& news = Listed();
    Shown(QStringLiteral("good.xml"));
    EXPECT_EQ(news.rtfNewsML->Text(), QStringLiteral("Shares of Acme rose."));  // the name stays in the sentence
    EXPECT_EQ(news.rtfOrganization->Text(), QStringLiteral("Acme\r\nisin=F1"));
    test::WriteBytes(ItemFile(QStringLiteral("later.xml")), "<NewsML><broken></NewsML>");
    EXPECT_FALSE(news.ShowNewsItem(Row(QStringLiteral("later.xml"))));
    EXPECT_TRUE(news.rtfNewsML->Text().isEmpty());
    EXPECT_TRUE(news.StatusBarNews->PanelText(1).startsWith(QStringLiteral("Parsing error:later.xml, Line: ")));
    EXPECT_EQ(news.rtfOrganization->Text(), QStringLiteral("Acme\r\nisin=F1"));
    EXPECT_EQ(news.StatusBarNews->PanelText(3), QStringLiteral("Id=id-good.xml"));
    EXPECT_EQ(news.ShownItem(), nullptr);
}

TEST_F(NewsItemPaneTest, AnUnreadableLogShowsTheItemUncoloured) {
    AddItem(QStringLiteral("storm.xml"), QStringLiteral("Storm"), QStringLiteral("20060415T103000+0000"),
            QStringLiteral("Usable"), kStorm);
    frmNews& news = Listed();
    QDir().mkpath(ItemFile(QStringLiteral("storm.xml.log")));  // there, but no file to read
    QTreeWidgetItem* row = Shown(QStringLiteral("storm.xml"));
    news.rtfNewsML->SetSelStart(0);
    news.rtfNewsML->SetSelLength(news.rtfNewsML->TextLength());
    EXPECT_EQ(news.rtfNewsML->SelColor(), gColorText);
    EXPECT_TRUE(news.lstCopiedStart.isEmpty());
    EXPECT_TRUE(news.rtfLog->Text().isEmpty());
    EXPECT_EQ(row->text(kNewsColHeadline), QStringLiteral("!!Storm"));
}

// Character data of bare ampersands, each of which starts no reference: the item is read in a time
// that grows with its length, not with its square.
TEST_F(NewsItemPaneTest, AnItemOfBareAmpersandsShowsInTimeLinearInItsLength) {
    WriteGrowing("<![CDATA[<p>", "&", 1, "</p>]]>");
    frmNews& news = Listed();
    QTreeWidgetItem* row = Row(QStringLiteral("growing.xml"));
    const test::Growth growth = test::MeasureEightfold(
        [&](long long n) {
            WriteGrowing("<![CDATA[<p>", "&", n, "</p>]]>");
            return test::QuickestMilliseconds([&] { ASSERT_TRUE(news.ShowNewsItem(row)); });
        },
        4000);
    EXPECT_EQ(news.rtfNewsML->Text(), QString(8 * growth.n, u'&'));
    EXPECT_TRUE(test::GrowsLinearly(growth)) << growth;
}

// One "word" that must be broken across lines, shown and laid out to its end in a shown pane: in a
// time that grows with its length, not with its square. An ordinary item after it wraps at words.
// The first size is one where the layout at word boundaries costs several times what showing any
// item costs (reading it, the side panes): from a smaller one, some milliseconds of that cost hid
// the square. The small run is held to ten milliseconds: eight times an input of twenty is a block
// of a million characters, whose layout Qt slows beyond its length on a busy machine.
TEST_F(NewsItemPaneTest, AnItemOfOneEnormousWordShowsInTimeLinearInItsLength) {
    WriteGrowing("<p>", "x", 1, "</p>");
    AddItem(QStringLiteral("storm.xml"), QStringLiteral("Storm"), QStringLiteral("20060415T103000+0000"),
            QStringLiteral("Usable"), kStorm);
    frmNews& news = Listed();
    news.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&news));
    QTreeWidgetItem* row = Row(QStringLiteral("growing.xml"));
    RichTextBox& pane = *news.rtfNewsML;
    const test::Growth growth = test::MeasureEightfold(
        [&](long long n) {
            WriteGrowing("<p>", "x", n, "</p>");
            return test::QuickestMilliseconds(
                [&] {
                    ASSERT_TRUE(news.ShowNewsItem(row));
                    pane.document()->documentLayout()->documentSize();
                });
        },
        25000, 10.0);
    EXPECT_EQ(pane.TextLength(), 8 * growth.n);
    EXPECT_GT(pane.document()->documentLayout()->documentSize().height(), 100 * pane.fontMetrics().height());
    EXPECT_TRUE(test::GrowsLinearly(growth)) << growth;

    Shown(QStringLiteral("storm.xml"));
    EXPECT_EQ(pane.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST_F(NewsItemPaneTest, CheckRulesAskInOrderAndTheCountFollows) {
    const QString date = QStringLiteral("20060415T103000+0000");
    for (const char* name : {"plain.xml", "other.xml", "copied.xml"})
        AddItem(QLatin1String(name), QLatin1String(name), date, QStringLiteral("Usable"), QStringLiteral("<p>x</p>"));
    AddItem(QStringLiteral("emb.xml"), QStringLiteral("emb"), date, QStringLiteral("Embargoed"), QStringLiteral("<p>x</p>"));
    AddItem(QStringLiteral("embcopied.xml"), QStringLiteral("embcopied"), date, QStringLiteral("Embargoed"),
            QStringLiteral("<p>x</p>"));
    AddItem(QStringLiteral("withheld.xml"), QStringLiteral("w"), date, QStringLiteral("Withheld"), QStringLiteral("<p>x</p>"));
    AddItem(QStringLiteral("canceled.xml"), QStringLiteral("c"), date, QStringLiteral("Canceled"), QStringLiteral("<p>x</p>"));
    test::WriteBytes(ItemFile(QStringLiteral("copied.xml.log")), "0 1\\Ann 15/04/2006 10:31:00\r\n");
    test::WriteBytes(ItemFile(QStringLiteral("embcopied.xml.log")), "Ann 15/04/2006 10:31:00\r\n");
    frmNews& news = Listed();

    const QString embargo = QStringLiteral("Embargoed.\r\nGo on?");
    const QString copied = QStringLiteral("Copied before.\r\nGo on?");
    using A = PromptAnswer;
    const struct {
        const char* name;
        QList<PromptAnswer> answers;
        QStringList asked;
        bool checked;
    } cases[] = {
        {"plain.xml", {}, {}, true},
        {"copied.xml", {A::Yes}, {copied}, true},
        {"copied.xml", {A::No}, {copied}, false},
        {"emb.xml", {A::No}, {embargo}, false},
        {"emb.xml", {A::Yes}, {embargo}, true},
        {"embcopied.xml", {A::Yes, A::No}, {embargo, copied}, false},
        {"embcopied.xml", {A::No}, {embargo}, false},
        {"embcopied.xml", {A::Yes, A::Yes}, {embargo, copied}, true},
        {"withheld.xml", {}, {}, false},
        {"canceled.xml", {}, {}, false},
    };
    QTreeWidgetItem* other = Row(QStringLiteral("other.xml"));
    for (const auto& c : cases) {
        for (int i = 0; i < news.lvNewsML->topLevelItemCount(); ++i)
            news.UncheckRow(news.lvNewsML->topLevelItem(i));
        other->setCheckState(0, Qt::Checked);
        ASSERT_EQ(news.mCheckedCount, 1);
        prompts_.Clear();
        for (const PromptAnswer answer : c.answers)
            prompts_.Answer(answer);
        QTreeWidgetItem* row = Row(QLatin1String(c.name));
        row->setCheckState(0, Qt::Checked);
        QStringList asked;
        for (const RecordedPrompt& prompt : prompts_.Messages()) {
            asked << prompt.text;
            EXPECT_EQ(prompt.title, QStringLiteral("Wire"));
            EXPECT_EQ(prompt.buttons, MessageButtons::YesNo);
        }
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_FALSE(prompts_.HasUnexpected()) << c.name;
        EXPECT_EQ(row->checkState(0) == Qt::Checked, c.checked) << c.name;
        const int count = c.checked ? 2 : 1;
        EXPECT_EQ(news.mCheckedCount, count) << c.name;
        EXPECT_EQ(news.StatusBarNews->PanelText(4), QStringLiteral("To copy: ") + QString::number(count)) << c.name;
    }
    // Unchecking asks nothing; at none checked panel 4 is empty and the ordered copy disabled.
    prompts_.Clear();
    Row(QStringLiteral("embcopied.xml"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(news.mCheckedCount, 1);
    EXPECT_TRUE(news.cmdSortSelectedNews->isEnabled());
    other->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(prompts_.Asked().isEmpty());
    EXPECT_EQ(news.mCheckedCount, 0);
    EXPECT_TRUE(news.StatusBarNews->PanelText(4).isEmpty());
    EXPECT_FALSE(news.cmdSortSelectedNews->isEnabled());
}

TEST_F(NewsItemPaneTest, PopupMenusOfferWhatTheRowAndThePaneAllow) {
    const QString date = QStringLiteral("20060415T103000+0000");
    AddItem(QStringLiteral("plain.xml"), QStringLiteral("plain"), date, QStringLiteral("Usable"), QStringLiteral("<p>x</p>"));
    AddItem(QStringLiteral("canceled.xml"), QStringLiteral("c"), date, QStringLiteral("Canceled"), QStringLiteral("<p>y</p>"));
    frmNews& news = Listed();
    news.show();
    // No selected row: no menu from the list or the pane.
    news.lvNewsML->setCurrentItem(nullptr);
    news.lvNewsML->clearSelection();
    news.lvNewsML_MouseDown(2);
    news.rtfNewsML_MouseDown(2);
    EXPECT_FALSE(news.mnuPopupCopyListView->isVisible());
    EXPECT_FALSE(news.mnuPopupCopy->isVisible());

    // A canceled row: copy all disabled, print enabled, with or without text in the pane.
    news.lvNewsML->setCurrentItem(Row(QStringLiteral("canceled.xml")));
    news.lvNewsML_MouseDown(2);
    EXPECT_TRUE(news.mnuPopupCopyListView->isVisible());
    EXPECT_FALSE(news.mnuCopyAllListView->isEnabled());
    EXPECT_TRUE(news.mnuPrintListView->isEnabled());
    EXPECT_FALSE(news.mnuSortSelectedNews->isVisible());
    news.mnuPopupCopyListView->close();

    // A plain row: both follow the pane's text; "Sort selected news" only for a checked row.
    QTreeWidgetItem* plain = Row(QStringLiteral("plain.xml"));
    news.lvNewsML->setCurrentItem(plain);
    news.lvNewsML_MouseDown(2);
    EXPECT_FALSE(news.mnuCopyAllListView->isEnabled());
    news.mnuPopupCopyListView->close();
    Shown(QStringLiteral("plain.xml"));
    plain->setCheckState(0, Qt::Checked);
    news.lvNewsML_MouseDown(2);
    EXPECT_TRUE(news.mnuCopyAllListView->isEnabled());
    EXPECT_TRUE(news.mnuPrintListView->isEnabled());
    EXPECT_TRUE(news.mnuSortSelectedNews->isVisible());
    news.mnuPopupCopyListView->close();

    // The pane's menu: copy selection only with a selection.
    news.rtfNewsML_MouseDown(2);
    EXPECT_TRUE(news.mnuPopupCopy->isVisible());
    EXPECT_FALSE(news.mnuCopySelection->isEnabled());
    EXPECT_TRUE(news.mnuCopyAll->isEnabled());
    news.mnuPopupCopy->close();
    news.rtfNewsML->SetSelStart(0);
    news.rtfNewsML->SetSelLength(1);
    news.rtfNewsML_MouseDown(2);
    EXPECT_TRUE(news.mnuCopySelection->isEnabled());
    news.mnuPopupCopy->close();
}

TEST_F(NewsItemPaneTest, TheStoryRefusesDropsWhileThePaneHasTheFocus) {
    for (int i = 0; i < kStoryPartCount; ++i)
        Part(i).SetOLEDropMode(RichTextBox::kDropAutomatic);
    News().rtfNewsML_GotFocus();
    for (int i = 0; i < kStoryPartCount; ++i)
        EXPECT_EQ(Part(i).OLEDropMode(), RichTextBox::kDropNone) << i;
}

}  // namespace
}  // namespace qb
