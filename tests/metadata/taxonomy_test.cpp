// The taxonomy tree: the ticked topics become the story's list with their codes, the bold marks
// follow the ticks, and the search marks and opens topics by a word.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "metadata/metadata_services.h"
#include "metadata/taxonomy.h"
#include "metadata_fixture.h"
#include "platform/widgets/list_item_data.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"

namespace qb {
namespace {

// The helpers read the tree and the list of the window that MetadataWindowTest builds, and they
// read them afresh on each call, so an expectation always sees the state after the last click.
class TaxonomyTree : public test::MetadataWindowTest {
protected:
    QTreeWidget* Tree() const { return window->treeTaxonomy; }

    // MatchRecursive searches every level of the tree. value(0) gives the first hit, or a null
    // pointer when no node has the text, so a misspelt name crashes the test rather than failing
    // it.
    QTreeWidgetItem* Node(const QString& text) const {
        return Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }
    // The second node of that text (the topic named like the taxonomy).
    QTreeWidgetItem* SecondNode(const QString& text) const {
        return Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(1);
    }

    // This only changes the check state. Lists and marks stay stale until the test calls
    // treeTaxonomy_Click.
    void Tick(const QString& text, bool ticked = true) { Node(text)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked); }

    // QTreeWidgetItemIterator walks depth-first with each parent before its children. The expected
    // lists are therefore in tree order, not in the order of the ticks.
    QStringList Bold() const {
        QStringList bold;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if ((*it)->font(0).bold()) bold << (*it)->text(0);
        return bold;
    }

    // The story's topics: label and code.
    QStringList Topics() const {
        QStringList topics;
        // Each entry joins the row's label and the code stored in its item data, for example
        // "Rally=15001002".
        for (int i = 0; i < window->lstTaxonomy->count(); ++i)
            topics << QStringLiteral("%1=%2").arg(window->lstTaxonomy->item(i)->text()).arg(ItemData(window->lstTaxonomy, i));
        return topics;
    }
};

// Elections is ticked before Rally, yet Rally comes first, because the list follows the tree. Each
// ancestor of a ticked topic turns bold. gStoryModified is cleared first so the last check proves
// the click set it. Unticking Rally clears the marks of its whole branch.
TEST_F(TaxonomyTree, TickedTopicsInTreeOrderWithTheirCodesAndBoldBranches) {
    Tick(QStringLiteral("Elections"));
    Tick(QStringLiteral("Rally"));
    gStoryModified = false;
    treeTaxonomy_Click();
    EXPECT_EQ(Topics(), (QStringList{"Rally=15001002", "Elections=11002000"}));
    EXPECT_EQ(Bold(), (QStringList{"Sport", "Sports", "Motorsport", "Rally", "Politics", "Elections"}));
    EXPECT_TRUE(gStoryModified);

    Tick(QStringLiteral("Rally"), false);
    treeTaxonomy_Click();
    EXPECT_EQ(Topics(), (QStringList{"Elections=11002000"}));
    EXPECT_EQ(Bold(), (QStringList{"Politics", "Elections"}));
}

// Each case unticks every node first, so the cases do not depend on one another. A top node ticked
// alone gives no topic and no mark.
TEST_F(TaxonomyTree, TopicsByKeyGiveTheStorysListInTreeOrder) {
    struct Case {
        QStringList keys;  // ticked, in this order
        QStringList topics;
        QStringList bold;
    } const cases[] = {
        {{"T0/0/0/0/0"}, {"Rally=15001002"}, {"Sport", "Sports", "Motorsport", "Rally"}},
        {{"T0/1/1", "T0/0"}, {"Sport=15000000", "Elections=11002000"}, {"Sport", "Politics", "Elections"}},
        {{"T0/0/1", "T0/0/0"}, {"Sports=15001000", "SPORT EVENTS=15002000"}, {"Sport", "Sports", "SPORT EVENTS"}},
        {{"T0"}, {}, {}},
        {{"T0/1/0", "T0/1/1"}, {"Elections=11002000"}, {"Politics", "Elections"}},  // the namesake stays out
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(u',').toStdString());
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) (*it)->setCheckState(0, Qt::Unchecked);
        // FindNode takes a path key such as "T0/1/1". The keys are ticked in the listed order, but
        // the topics still come out in tree order.
        for (const QString& key : c.keys) FindNode(Tree(), key)->setCheckState(0, Qt::Checked);
        treeTaxonomy_Click();
        EXPECT_EQ(Topics(), c.topics);
        EXPECT_EQ(Bold(), c.bold);
    }
}

// The click unticks both nodes named "Subjects", the top node and the topic that shares its name,
// so neither adds a topic or a mark.
TEST_F(TaxonomyTree, TheTopNodeAndItsNamesakeCannotStayTicked) {
    Node(QStringLiteral("Subjects"))->setCheckState(0, Qt::Checked);
    SecondNode(QStringLiteral("Subjects"))->setCheckState(0, Qt::Checked);
    treeTaxonomy_Click();
    EXPECT_EQ(Node(QStringLiteral("Subjects"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(SecondNode(QStringLiteral("Subjects"))->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(Topics().isEmpty());
    EXPECT_TRUE(Bold().isEmpty());
}

// The answer carries spaces on both sides, yet "Sport" and "SPORT EVENTS" are marked. The search
// therefore trims the word and ignores case when it looks for the word inside a label.
TEST_F(TaxonomyTree, TheSearchMarksAndOpensEveryTopicThatHoldsTheWord) {
    prompts.AnswerText(QStringLiteral("  sport "));
    mnuSearchTaxonomy_Click();
    // There is exactly one input box. Its title is the application name and version, and its text
    // ends with the node count.
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].kind, PromptKind::InputBox);
    EXPECT_EQ(prompts.Asked()[0].title, QStringLiteral("Quillbox - ") + gAppVersion);
    EXPECT_TRUE(prompts.Asked()[0].text.endsWith(QStringLiteral("\n[9 items]")));

    EXPECT_EQ(Bold(), (QStringList{"Sport", "Sports", "Motorsport", "SPORT EVENTS"}));
    // gNode2 must point to the first match in tree order. The match's branch is opened and
    // unrelated branches stay closed.
    EXPECT_EQ(gNode2, Node(QStringLiteral("Sport")));
    EXPECT_TRUE(Node(QStringLiteral("Motorsport"))->isExpanded());
    EXPECT_FALSE(Node(QStringLiteral("Politics"))->isExpanded());
    EXPECT_TRUE(Topics().isEmpty());  // the search ticks nothing

    // A cancelled prompt closes the branches; only marks of branches are cleared.
    prompts.CancelDialog();
    // A cancel clears only the marks of nodes that have children, so the leaf "SPORT EVENTS" keeps
    // its own. The branches close again, but the top node stays open.
    mnuSearchTaxonomy_Click();
    EXPECT_EQ(Bold(), (QStringList{"SPORT EVENTS"}));
    EXPECT_TRUE(Node(QStringLiteral("Subjects"))->isExpanded());
    EXPECT_FALSE(Node(QStringLiteral("Sport"))->isExpanded());
}

// The tooltip is "label - code" for a topic and empty for the top node. Setting gTaxonomyTooltips
// to false turns the tooltip off even for a topic.
TEST_F(TaxonomyTree, TooltipsShowTheTopicCode) {
    treeTaxonomy_MouseMove(Node(QStringLiteral("Elections")));
    EXPECT_EQ(Tree()->toolTip(), QStringLiteral("Elections - 11002000"));
    treeTaxonomy_MouseMove(Node(QStringLiteral("Subjects")));
    EXPECT_EQ(Tree()->toolTip(), QString());
    gTaxonomyTooltips = false;
    treeTaxonomy_MouseMove(Node(QStringLiteral("Elections")));
    EXPECT_EQ(Tree()->toolTip(), QString());
}

}  // namespace
}  // namespace qb
