// Items as real agencies write them, through the news window: the list leaves out what is no
// NewsML 1 item, the pane shows each item's text, every copy puts that text into the story, and
// the search finds an accent whatever form the item wrote it in.

#include <gtest/gtest.h>

#include <QAction>

#include "news/agency_items.h"
#include "news/news_fixture.h"

namespace qb {
namespace {

class NewsAgencyItemsTest : public test::NewsWindowFixture {
protected:
    void SetUp() override {
        NewsWindowFixture::SetUp();
        for (const char* file : {"indented_utf8_as_latin1.xml", "xhtml_latin1.xml", "greek_cdata_html.xml",
                                 "nitf_block_inline.xml", "g2_item.xml", "nitf_alone.xml"})
            test::WriteBytes(ItemFile(QLatin1String(file)),
                             test::ReadBytes(test::FixturePath(QStringLiteral("news/agency/") + QLatin1String(file))));
    }
    void EmptyStory() {
        for (int i = 0; i < kStoryPartCount; ++i)
            Part(i).SetText(QString());
    }
    // The recipient's text after the note's stamp.
    QString CopiedText() {
        const QString stamp = NotesRootNode()->child(0)->text(0);
        const QString text = Part(gTextRecipient).Text();
        EXPECT_TRUE(text.startsWith(stamp));
        return text.mid(stamp.size());
    }
};

TEST_F(NewsAgencyItemsTest, WhatIsNoNewsMlOneItemIsLeftOutAndCountedAsAnUnreadFile) {
    frmNews& news = Listed();
    EXPECT_EQ(news.lvNewsML->topLevelItemCount(), 4);
    EXPECT_EQ(Row(QStringLiteral("g2_item.xml")), nullptr);
    EXPECT_EQ(Row(QStringLiteral("nitf_alone.xml")), nullptr);
    EXPECT_EQ(news.StatusBarNews->PanelText(1), QStringLiteral("6"));  // files read, every one counted
    EXPECT_EQ(news.StatusBarNews->PanelText(2), QStringLiteral("4"));
    QString tip;  // the panel's tooltip lists every file left out
    for (const QWidget* child : news.StatusBarNews->findChildren<QWidget*>())
        tip += child->toolTip();
    EXPECT_TRUE(news.StatusBarNews->PanelText(3).startsWith(QStringLiteral("Not a NewsML 1 item:")))
        << news.StatusBarNews->PanelText(3).toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("Not a NewsML 1 item:g2_item.xml, root element: newsItem"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("Not a NewsML 1 item:nitf_alone.xml, root element: nitf"))) << tip.toStdString();
}

TEST_F(NewsAgencyItemsTest, ThePaneAndEveryCopyTakeTheItemsText) {
    frmNews& news = Listed();
    news.mnuCopyHeadlines->setChecked(true);
    for (const test::AgencyItem& item : test::kAgencyItems) {
        SCOPED_TRACE(item.file);
        const QString text = QString::fromUtf8(item.text);
        QTreeWidgetItem* row = Shown(QLatin1String(item.file));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(kNewsColHeadline), QString::fromUtf8(item.headline));
        EXPECT_EQ(news.rtfNewsML->Text(), text);

        EmptyStory();
        news.CopyAll();
        EXPECT_EQ(CopiedText(), text);
        EXPECT_EQ(Part(gHeadLineRecipient).Text(), QString::fromUtf8(item.headline));
        news.showNormal();
    }
    // A selection copies the characters it covers: the Greek item's second paragraph.
    EmptyStory();
    Shown(QStringLiteral("greek_cdata_html.xml"));
    const QString greek = QString::fromUtf8(test::kAgencyItems[2].text);
    const int second = static_cast<int>(greek.indexOf(QStringLiteral("\r\n\r\n"))) + 4;
    const int end = static_cast<int>(greek.indexOf(QStringLiteral("\r\n"), second));
    news.rtfNewsML->SetSelStart(second);
    news.rtfNewsML->SetSelLength(end - second);
    prompts_.Answer(PromptAnswer::Yes);  // copied before
    news.CopySelection();
    EXPECT_EQ(CopiedText(), greek.mid(second, end - second));
}

TEST_F(NewsAgencyItemsTest, ATypedAccentFindsTheItemThatWroteItDecomposed) {
    frmNews& news = News();
    // Only the body holds these words, its accent written as "e" and a combining accent.
    news.lstTxtSearch->setEditText(QStringLiteral("montr\u00e9al on tuesday"));
    Listed();
    ASSERT_EQ(news.lvNewsML->topLevelItemCount(), 1);
    QTreeWidgetItem* row = news.lvNewsML->topLevelItem(0);
    EXPECT_EQ(frmNews::FileNameOf(row), QStringLiteral("indented_utf8_as_latin1.xml"));

    // The pane marks the hit over the written characters, one more than typed, and no further.
    Shown(QStringLiteral("indented_utf8_as_latin1.xml"));
    const int hit = static_cast<int>(news.rtfNewsML->Text().indexOf(QStringLiteral("Montre\u0301al on Tuesday")));
    ASSERT_GT(hit, 0);
    EXPECT_EQ(news.rtfNewsML->SelStart(), hit);
    news.rtfNewsML->SetSelStart(hit);
    news.rtfNewsML->SetSelLength(20);
    EXPECT_EQ(news.rtfNewsML->SelBold(), std::optional<bool>(true));
    news.rtfNewsML->SetSelStart(hit + 20);
    news.rtfNewsML->SetSelLength(1);
    EXPECT_EQ(news.rtfNewsML->SelBold(), std::optional<bool>(false));

    // Typed decomposed, it finds the headline written composed.
    news.lstTxtSearch->setEditText(QStringLiteral("closes the road to montre\u0301al"));
    Listed();
    EXPECT_EQ(news.lvNewsML->topLevelItemCount(), 1);
}

}  // namespace
}  // namespace qb
