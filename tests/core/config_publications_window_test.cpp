// The publications tree as the main window shows it: which entries are kept, the keys, tags,
// pictures and colours of the nodes, and the preferred and full display commands.

#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

#include "config_window_fixture.h"
#include "core/config_publications.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"

namespace qb {
namespace {

using test::ConfigurationParts;

class PublicationsSettings : public test::ConfigurationWindowTest {
protected:
    QTreeWidgetItem* Node(const char* key) const { return FindNode(window->treePublications, QString::fromLatin1(key)); }
};

TEST_F(PublicationsSettings, EveryKeptNodeHasItsKeyTagPictureAndColour) {
    gClassificationColorGeneral = RGB(0, 0, 128);
    gClassificationColorLocal = RGB(200, 0, 0);
    ASSERT_TRUE(Load(QStringLiteral("publications.xml")));

    struct Expected {
        const char* key;
        const char* parent;  // "" for a root
        const char* text;
        const char* tag;
        int picture;
        bool local;
    };
    const Expected kNodes[] = {
        {"P1", "", "Daily", "P", 1, false},
        {"C1", "P1", "Main", "CG", 2, false},
        {"S1", "C1", "News", "S", 3, false},
        {"T1", "S1", "Both codes", "T12/B", 4, false},
        {"T2", "S1", "First code", "T12", 4, false},
        {"T3", "S1", "Second code", "T/B", 4, false},
        {"S2", "C1", "Sports", "S", 3, false},  // the left-out section takes no number
        {"C2", "P1", "Lower case", "C", 2, false},  // "local" is not "Local"
        {"S3", "C2", "Misc", "S", 3, false},
        {"P2", "", "Weekly", "P", 1, false},
        {"C3", "P2", "Towns", "CL", 2, true},
        {"S4", "C3", "Harbour", "S", 3, true},
        {"T4", "S4", "Quay", "T21", 4, true},
        {"C4", "P2", "", "C", 2, false},  // "FALSE" is not "false"; no Name, no Type
    };
    int nodes = 0;
    for (const Expected& expected : kNodes) {
        SCOPED_TRACE(expected.key);
        QTreeWidgetItem* node = Node(expected.key);
        ASSERT_NE(node, nullptr);
        ++nodes;
        EXPECT_EQ(NodeKey(node->parent()), QString::fromLatin1(expected.parent));
        EXPECT_EQ(node->text(0), QString::fromLatin1(expected.text));
        EXPECT_EQ(NodeTag(node), QString::fromLatin1(expected.tag));
        EXPECT_EQ(NodeImage(node), expected.picture);
        if (expected.picture > 1) {
            EXPECT_EQ(node->foreground(0).color(),
                      ColorFromValue(expected.local ? gClassificationColorLocal : gClassificationColorGeneral));
        }
    }
    QList<QTreeWidgetItem*> all;
    for (QTreeWidgetItemIterator it(window->treePublications); *it; ++it) all << *it;
    EXPECT_EQ(all.size(), nodes);  // nothing that was marked not preferred, nor what it held
    EXPECT_TRUE(Node("P1")->isExpanded());
    EXPECT_TRUE(Node("P2")->isExpanded());
    EXPECT_FALSE(Node("C1")->isExpanded());

    // Something was left out: the user may switch between the preferred and the full lists.
    EXPECT_TRUE(window->mnuDisplayMetadataPreferred->isVisible());
    EXPECT_TRUE(window->mnuDisplayMetadataFull->isVisible());
    EXPECT_TRUE(gClassificationIsGeneral);
}

TEST_F(PublicationsSettings, NothingLeftOutHidesTheDisplayCommandsAndAReloadRenumbers) {
    ASSERT_TRUE(Load(QStringLiteral("publications.xml")));
    ConfigurationParts parts;
    parts.publications = QStringLiteral(
        "<Publication Name=\"A\"><Classification Name=\"A1\"/><Classification Name=\"A2\"/></Publication>"
        "<Publication Name=\"B\" Preferred=\"False\"><Classification Name=\"B1\"/><Classification Name=\"B2\"/>"
        "</Publication>");
    ASSERT_TRUE(LoadText(parts.Text()));

    EXPECT_FALSE(window->mnuDisplayMetadataPreferred->isVisible());
    EXPECT_FALSE(window->mnuDisplayMetadataFull->isVisible());
    EXPECT_EQ(window->treePublications->topLevelItemCount(), 2);
    EXPECT_EQ(NodeKey(Node("C3")->parent()), QStringLiteral("P2"));  // keys run on across parents
    EXPECT_EQ(NodeTag(Node("C1")), QStringLiteral("C"));
    EXPECT_EQ(Node("C1")->foreground(0).color(), ColorFromValue(gClassificationColorGeneral));
}

// A reload takes the nodes of the last build back: whatever a story or the user did to them, the
// tree must read as if it had been built into an empty tree, for a larger configuration and for
// a smaller one.
TEST_F(PublicationsSettings, AReloadOverAMarkedTreeReadsAsABuildIntoAnEmptyOne) {
    ASSERT_TRUE(Load(QStringLiteral("publications.xml")));
    QTreeWidget& tree = *window->treePublications;
    const QString kLarger = QStringLiteral(
        "<Publication Name=\"Daily\"><Classification Name=\"Main\" Type=\"Local\">"
        "<Section Name=\"World\"><SubSection Name=\"Far\" Code1=\"9\"/></Section></Classification></Publication>"
        "<Publication Name=\"Weekly\"><Classification Name=\"Towns\" Type=\"General\">"
        "<Section Name=\"Harbour\"/><Section Name=\"Hills\"><SubSection Name=\"Top\"/></Section>"
        "</Classification><Classification Name=\"More\"/></Publication>"
        "<Publication Name=\"Monthly\"><Classification Name=\"All\"/></Publication>");
    const QString kSmaller = QStringLiteral("<Publication Name=\"Only\"><Classification Name=\"One\"/></Publication>");
    for (const QString& publications : {kLarger, kSmaller}) {
        SCOPED_TRACE(publications.left(40).toStdString());
        SetNodeBold(Node("P1"), true);
        Node("P1")->setBackground(0, QColor(255, 255, 0));
        Node("P1")->setForeground(0, QColor(255, 0, 0));  // as a search marks what it found
        Node("C1")->setExpanded(true);
        Node("C1")->setCheckState(0, Qt::Checked);
        Node("C2")->setToolTip(0, QStringLiteral("not a member: the node is made again"));
        Node("S1")->setFlags(Node("S1")->flags() | Qt::ItemIsEditable);
        Node("P1")->setExpanded(false);
        tree.setCurrentItem(Node("S1"));

        ConfigurationParts parts;
        parts.publications = publications;
        ASSERT_TRUE(LoadText(parts.Text()));
        const QStringList reloaded = test::TreeDump(tree);
        tree.clear();
        ASSERT_TRUE(LoadText(parts.Text()));
        EXPECT_EQ(reloaded, test::TreeDump(tree));
    }
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(Node("P1")->childCount(), 1);
    EXPECT_EQ(Node("S1"), nullptr);
}

}  // namespace
}  // namespace qb
