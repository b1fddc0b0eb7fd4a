// The keywords tree and the taxonomy tree: category keys and mandatory marks, topic keys, captions
// and pictures, the taxonomy tree's own tag, and the depth limit.

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "config_window_fixture.h"
#include "core/config_keywords.h"
#include "metadata/configuration_apply.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_document.h"
#include "shell/display_controls.h"

namespace qb {
namespace {

using test::ConfigurationParts;

// Each helper looks a node up by its key in one of the two trees; the tests read a null result as
// "no such node". NodeCount walks items at every depth, not only top-level ones.
class KeywordsAndTaxonomy : public test::ConfigurationWindowTest {
protected:
    QTreeWidgetItem* Keyword(const char* key) const { return FindNode(window->treeKeywords, QString::fromLatin1(key)); }
    QTreeWidgetItem* Topic(const char* key) const { return FindNode(window->treeTaxonomy, QString::fromLatin1(key)); }
    int NodeCount(QTreeWidget* tree) const {
        int count = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) ++count;
        return count;
    }
    // The message panel is where a load reports that topics were cut at the depth limit.
    QString PanelText() const { return window->StatusBarQuillbox->PanelText(kPanelMessage); }
};

// The root "K" takes picture 8 and opens expanded. Each category's key is "K" plus its
// CategoryIndex minus one, so CategoryIndex 9 gives K8 in a later test.
TEST_F(KeywordsAndTaxonomy, CategoriesAreKeyedByTheirNumberAndMandatoryUnlessSaidOtherwise) {
    ASSERT_TRUE(Load(QStringLiteral("keywords_taxonomy.xml")));
    QTreeWidgetItem* root = Keyword("K");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Keywords"));
    EXPECT_EQ(NodeImage(root), 8);
    EXPECT_TRUE(root->isExpanded());

    // Caption, key and tag per category; " [*]" on the caption marks a mandatory one, and the tag
    // holds the same number as the key.
    struct Expected {
        const char* key;
        const char* caption;
        const char* tag;
    };
    const Expected kCategories[] = {
        {"K0", "People [*]", "0"},
        {"K1", "Places", "1"},
        {"K-1", "Zero [*]", "-1"},  // only "false" leaves a category optional
        {"K2", "Half [*]", "2"},    // 3.5 - 1 = 2.5, rounded to the even 2
    };
    ASSERT_EQ(root->childCount(), 4);  // hidden, not numbered and numbered-twice categories are left out
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kCategories[i].key);
        QTreeWidgetItem* category = root->child(i);
        EXPECT_EQ(NodeKey(category), QString::fromLatin1(kCategories[i].key));
        EXPECT_EQ(category->text(0), QString::fromLatin1(kCategories[i].caption));
        EXPECT_EQ(NodeTag(category), QString::fromLatin1(kCategories[i].tag));
        EXPECT_EQ(NodeImage(category), 9);
        EXPECT_TRUE(category->isExpanded());
    }
    // At least one category is shown, so keywords are in use.
    EXPECT_TRUE(gKeywordsVisible);
}

// gKeywordCount starts at 5 so the test shows that a load with no shown category resets it to 0.
// The root is still made; the hidden category gets no node under it.
TEST_F(KeywordsAndTaxonomy, KeywordsInUseOnlyWithAShownCategory) {
    gKeywordCount = 5;
    ConfigurationParts parts;
    parts.root = QStringLiteral(
        "<Keywords Name=\"Keywords\"><KeywordsCategory CategoryIndex=\"1\" Name=\"Old\" Visible=\"false\"/></Keywords>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_FALSE(gKeywordsVisible);
    EXPECT_EQ(gKeywordCount, 0);
    ASSERT_NE(Keyword("K"), nullptr);
    EXPECT_EQ(Keyword("K")->childCount(), 0);

    // Without a root no category node can be made, yet a shown category puts keywords in use.
    window->treeKeywords->clear();
    parts.root = QStringLiteral("<Keywords><KeywordsCategory CategoryIndex=\"1\" Name=\"People\"/></Keywords>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_TRUE(gKeywordsVisible);
    EXPECT_EQ(NodeCount(window->treeKeywords), 0);
}

// A reload leaves the root caption and K0's caption as they were ("Other" and "Renamed" are
// ignored) and adds a node only for a CategoryIndex not yet in the tree. Index 9 becomes K8, with
// no " [*]" since its Mandatory is "false".
TEST_F(KeywordsAndTaxonomy, AReloadKeepsTheKeywordsTreeAndAddsOnlyNewCategories) {
    ASSERT_TRUE(Load(QStringLiteral("keywords_taxonomy.xml")));
    // K7 stands for a keyword a story placed under a category; it must survive the reload.
    AddNode(window->treeKeywords, Keyword("K0"), QStringLiteral("K7"), QStringLiteral("chosen keyword"));
    ConfigurationParts parts;
    parts.root = QStringLiteral(
        "<Keywords Name=\"Other\"><KeywordsCategory CategoryIndex=\"1\" Name=\"Renamed\"/>"
        "<KeywordsCategory CategoryIndex=\"9\" Name=\"New\" Mandatory=\"false\"/></Keywords>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_EQ(Keyword("K")->text(0), QStringLiteral("Keywords"));
    EXPECT_EQ(Keyword("K0")->text(0), QStringLiteral("People [*]"));
    EXPECT_NE(Keyword("K7"), nullptr);  // the story's keyword stays
    ASSERT_NE(Keyword("K8"), nullptr);
    EXPECT_EQ(Keyword("K8")->text(0), QStringLiteral("New"));
}

// The taxonomy is mandatory, so the tree's tag reads "mandatory" and the root caption ends in "
// [*]". The root is keyed T0 and takes picture 5.
TEST_F(KeywordsAndTaxonomy, TopicsAreKeyedByTheirPlaceAndCaptionedByTheirFirstLine) {
    ASSERT_TRUE(Load(QStringLiteral("keywords_taxonomy.xml")));
    EXPECT_TRUE(gTaxonomyVisible);
    EXPECT_EQ(Tag(window->treeTaxonomy), QStringLiteral("mandatory"));
    ASSERT_EQ(window->treeTaxonomy->topLevelItemCount(), 1);
    QTreeWidgetItem* root = window->treeTaxonomy->topLevelItem(0);
    EXPECT_EQ(NodeKey(root), QStringLiteral("T0"));
    EXPECT_EQ(root->text(0), QStringLiteral("Subjects [*]"));
    EXPECT_EQ(NodeImage(root), 5);
    EXPECT_TRUE(root->isExpanded());

    struct Expected {
        const char* key;
        const char* caption;
        const char* formalName;
        int picture;
        int children;
    };
    // A topic's key extends its parent's key with "/" and its place among siblings. T0/2/0 is the
    // first sub-topic of the third topic. Picture 6 marks a topic with sub-topics, 7 one without.
    const Expected kTopics[] = {
        {"T0/0", "Culture", "01000000", 6, 2},
        {"T0/0/0", "Cinema", "01001000", 7, 0},
        {"T0/0/1", "Music", "01002000", 7, 0},
        // A branch whose only child is a topic counts as a topic without sub-topics.
        {"T0/1", "Only child", "02000000", 7, 0},
        {"T0/2", "Same lineSub", "03000000", 6, 1},
        {"T0/2/0", "Sub", "03001000", 7, 0},
        {"T0/3", "", "", 7, 0},
    };
    for (const Expected& expected : kTopics) {
        SCOPED_TRACE(expected.key);
        QTreeWidgetItem* topic = Topic(expected.key);
        ASSERT_NE(topic, nullptr);
        EXPECT_EQ(topic->text(0), QString::fromUtf8(expected.caption));
        EXPECT_EQ(NodeTag(topic), QString::fromLatin1(expected.formalName));
        EXPECT_EQ(NodeImage(topic), expected.picture);
        EXPECT_EQ(topic->childCount(), expected.children);
        EXPECT_EQ(topic->checkState(0), Qt::Unchecked);  // every topic can be ticked
    }
    // Eight nodes are the root plus the seven topics above, so no other node is made.
    EXPECT_EQ(NodeCount(window->treeTaxonomy), 8);
}

// Only the exact text "false" hides the taxonomy, which also gives the tag "invisible" and takes
// it out of use. Only the exact text "true" makes it mandatory, adding the tag and the caption's "
// [*]". A taxonomy without Name is still in use but gets no root.
TEST_F(KeywordsAndTaxonomy, TheTaxonomyTreeTagSaysHowItIsConfigured) {
    struct Case {
        const char* taxonomy;
        const char* tag;
        bool inUse;
        const char* rootCaption;  // nullptr: no root
    };
    const Case kCases[] = {
        {"", "invisible", false, nullptr},
        {"<Taxonomy Visible=\"false\" Mandatory=\"true\" Name=\"T\"><Topic>A</Topic></Taxonomy>", "invisible", false,
         nullptr},
        {"<Taxonomy Visible=\"False\" Name=\"T\"><Topic>A</Topic></Taxonomy>", "", true, "T"},
        {"<Taxonomy Mandatory=\"True\" Name=\"T\"/>", "", true, "T"},
        {"<Taxonomy Mandatory=\"true\" Name=\"T\"/>", "mandatory", true, "T [*]"},
        {"<Taxonomy Mandatory=\"true\"><Topic>A</Topic></Taxonomy>", "mandatory", true, nullptr},  // no Name: no tree
    };
    // Cases run in order, each loading over the tree the case before left. The last case expecting
    // no root therefore also shows that the earlier "T [*]" root is removed.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.taxonomy);
        ConfigurationParts parts;
        parts.root = QString::fromLatin1(c.taxonomy);
        ASSERT_TRUE(LoadText(parts.Text()));
        EXPECT_EQ(Tag(window->treeTaxonomy), QString::fromLatin1(c.tag));
        EXPECT_EQ(gTaxonomyVisible, c.inUse);
        if (c.rootCaption == nullptr) {
            EXPECT_EQ(window->treeTaxonomy->topLevelItemCount(), 0);
        } else {
            ASSERT_EQ(window->treeTaxonomy->topLevelItemCount(), 1);
            EXPECT_EQ(window->treeTaxonomy->topLevelItem(0)->text(0), QString::fromLatin1(c.rootCaption));
        }
    }
}

// A reload takes the topics of the last load back: ticked, bold or opened by a story, they must
// read as topics loaded into an empty tree, whether the new taxonomy has more topics or fewer.
TEST_F(KeywordsAndTaxonomy, AReloadOverTickedTopicsReadsAsALoadIntoAnEmptyTree) {
    // The first taxonomy holds more topics than the fixture, the second fewer, so both growing and
    // shrinking reloads are covered. In the second pass, T0/0 and T0/1 are nodes built by the
    // first pass.
    ASSERT_TRUE(Load(QStringLiteral("keywords_taxonomy.xml")));
    QTreeWidget& tree = *window->treeTaxonomy;
    const char* kTaxonomies[] = {
        "<Taxonomy Name=\"Again\"><Topic FormalName=\"1\">One\n<Topic>Two</Topic><Topic>Three\n<Topic>Four</Topic>"
        "</Topic></Topic><Topic>Five</Topic><Topic>Six\n<Topic>Seven</Topic></Topic><Topic>Eight</Topic></Taxonomy>",
        "<Taxonomy Name=\"Less\" Mandatory=\"true\"><Topic>Only</Topic></Taxonomy>",
    };
    for (const char* taxonomy : kTaxonomies) {
        SCOPED_TRACE(taxonomy);
        Topic("T0/0")->setCheckState(0, Qt::Checked);
        SetNodeBold(Topic("T0/0"), true);
        Topic("T0/0")->setBackground(0, QColor(255, 255, 0));
        Topic("T0/0")->setExpanded(true);
        Topic("T0/1")->setToolTip(0, QStringLiteral("not a member: the node is made again"));
        tree.setCurrentItem(Topic("T0/0"));

        ConfigurationParts parts;
        parts.root = QString::fromUtf8(taxonomy);
        ASSERT_TRUE(LoadText(parts.Text()));
        // The dump is taken before clearing. Clearing and loading again then gives the reference
        // of a load into an empty tree.
        const QStringList reloaded = test::TreeDump(tree);
        tree.clear();
        ASSERT_TRUE(LoadText(parts.Text()));
        EXPECT_EQ(reloaded, test::TreeDump(tree));
    }
    // Two nodes, the root "Less [*]" and its one topic, show that the larger taxonomy's surplus
    // nodes are gone.
    EXPECT_EQ(NodeCount(&tree), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Less [*]"));
}

// Topics nest kTaxonomyDepthLimit + 8 levels deep, L1 inside the root down to the last level. A
// sibling "Next" follows so the test can check that the cut ends that branch only.
TEST_F(KeywordsAndTaxonomy, TopicsBeyondTheDepthLimitAreCutAndTheStatusBarSaysSo) {
    QString topics;
    for (int level = 1; level <= kTaxonomyDepthLimit + 8; ++level) topics += QStringLiteral("<Topic>L%1\n").arg(level);
    for (int level = 1; level <= kTaxonomyDepthLimit + 8; ++level) topics += QStringLiteral("</Topic>");
    ConfigurationParts parts;
    parts.root = QStringLiteral("<Taxonomy Name=\"Deep\">%1<Topic>Next</Topic></Taxonomy>").arg(topics);
    ASSERT_TRUE(LoadText(parts.Text()));

    // The deepest kept path is T0 followed by one "/0" per allowed level. Its node holds L at the
    // limit and has no children.
    QString deepest = QStringLiteral("T0");
    for (int level = 1; level <= kTaxonomyDepthLimit; ++level) deepest += QStringLiteral("/0");
    ASSERT_NE(FindNode(window->treeTaxonomy, deepest), nullptr);
    EXPECT_EQ(FindNode(window->treeTaxonomy, deepest)->text(0), QStringLiteral("L%1").arg(kTaxonomyDepthLimit));
    EXPECT_EQ(FindNode(window->treeTaxonomy, deepest)->childCount(), 0);
    EXPECT_NE(Topic("T0/1"), nullptr);  // the cut ends that branch only
    EXPECT_TRUE(PanelText().contains(QStringLiteral("32 levels"))) << PanelText().toStdString();

    // A load with nothing to cut leaves the message panel empty, so the earlier warning does not
    // linger.
    ConfigurationParts shallow;
    shallow.root = QStringLiteral("<Taxonomy Name=\"Flat\"><Topic>A</Topic></Taxonomy>");
    ASSERT_TRUE(LoadText(shallow.Text()));
    EXPECT_TRUE(PanelText().isEmpty());
}

// The element's own text "A" makes no node here; only its child topics are loaded, below the
// existing node T0/0. B therefore becomes T0/0/0, tagged with its FormalName.
TEST_F(KeywordsAndTaxonomy, TopicsCanBeLoadedBelowANamedNode) {
    ConfigurationParts parts;
    parts.root = QStringLiteral("<Taxonomy Name=\"T\"><Topic>A</Topic></Taxonomy>");
    ASSERT_TRUE(LoadText(parts.Text()));
    XmlDocument extra;
    ASSERT_TRUE(extra.loadXML(QStringLiteral("<Topic>A\n<Topic FormalName=\"9\">B</Topic></Topic>")));
    LoadTaxonomyTopics(extra.documentElement(), QStringLiteral("T0/0"));
    ASSERT_NE(Topic("T0/0/0"), nullptr);
    EXPECT_EQ(Topic("T0/0/0")->text(0), QStringLiteral("B"));
    EXPECT_EQ(NodeTag(Topic("T0/0/0")), QStringLiteral("9"));
}

}  // namespace
}  // namespace qb
