// The publications tree: which entries are kept, the keys, tags, pictures and colours of the
// nodes, the preferred and full display commands, and whether the first classification is general.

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

TEST_F(PublicationsSettings, TheFirstClassificationTellsWhetherItIsGeneral) {
    struct Case {
        const char* publications;
        bool general;
    };
    const Case kCases[] = {
        {"<Publication Name=\"A\"><Classification Type=\"General\"/></Publication>", true},
        {"<Publication Name=\"A\"><Classification Type=\"Local\"/><Classification Type=\"General\"/></Publication>",
         false},
        {"<Publication Name=\"A\"><Classification/></Publication>", false},
        {"<Publication Name=\"A\"/><Publication Name=\"B\"><Classification Type=\"Local\"/></Publication>", true},
        {"<Publication Name=\"A\"><Classification Type=\"Local\" Preferred=\"false\"/>"
         "<Classification Type=\"General\"/></Publication>",
         true},
        {"<Publication Name=\"A\" Preferred=\"false\"/>", true},  // an empty tree
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.publications);
        ConfigurationParts parts;
        parts.publications = QString::fromLatin1(c.publications);
        gClassificationIsGeneral = !c.general;
        ASSERT_TRUE(LoadText(parts.Text()));
        EXPECT_EQ(gClassificationIsGeneral, c.general);
    }
}

}  // namespace
}  // namespace qb
