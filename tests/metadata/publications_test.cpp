// The publications tree: its rebuild in the two views, the decision table of a click, and the
// search window.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/config_publications.h"
#include "metadata/frm_search_publications.h"
#include "metadata/metadata_services.h"
#include "metadata/publication_choice.h"
#include "metadata/publications_tree.h"
#include "metadata_fixture.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/display_controls.h"
#include "settings/preferences.h"

namespace qb {
namespace {

class PublicationsTree : public test::MetadataWindowTest {
protected:
    // Returns the tree of the main window that the fixture creates, so each helper below reads the
    // live widget that the handlers rebuild.
    QTreeWidget* Tree() const { return window->treePublications; }

    // Searches every level with an exact text match and returns the first hit in tree order;
    // QList::value gives a null pointer when no node has that text.
    QTreeWidgetItem* Node(const QString& text) const {
        const QList<QTreeWidgetItem*> found = Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    // "key text tag" of every node, in tree order.
    QStringList Nodes() const {
        // The iterator visits every item depth first, a parent before its children, so the list
        // also checks where each node sits in the tree.
        QStringList nodes;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            nodes << QStringLiteral("%1 %2 %3").arg(NodeKey(*it), (*it)->text(0), NodeTag(*it));
        return nodes;
    }

    // A bold first column counts as marked, and each marked node must also carry the informations
    // background, so a node that is bold with another background fails right here.
    QStringList Marked() const {
        QStringList marked;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
            if ((*it)->font(0).bold()) {
                EXPECT_EQ((*it)->background(0).color(), ColorFromValue(gColorInformations));
                marked << (*it)->text(0);
            }
        }
        return marked;
    }
};

// The preferred view leaves out the entries that are not preferred, and the full view shows them
// and numbers them again. "Evening" is P2 in the preferred view but P3 in the full view, because
// "Weekly", hidden before, now takes P2.
TEST_F(PublicationsTree, TheViewsLeaveOutOrShowTheEntriesNotPreferredAndRenumber) {
    // Only the preferred menu entry is checked after this, and the test asserts that below.
    ShowPreferredPublications();
    const QStringList preferred = Nodes();
    EXPECT_EQ(preferred.first(), QStringLiteral("P1 Daily P"));
    EXPECT_EQ(preferred.last(), QStringLiteral("P2 Evening P"));  // only "false" leaves an entry out
    EXPECT_TRUE(preferred.contains(QStringLiteral("T1 Football T12/AB")));
    EXPECT_TRUE(preferred.contains(QStringLiteral("T5 Second only T/AB")));
    EXPECT_TRUE(preferred.contains(QStringLiteral("T6 Bare T")));
    EXPECT_TRUE(preferred.contains(QStringLiteral("C3 Odd C")));  // "general" is no type
    EXPECT_TRUE(window->mnuDisplayMetadataPreferred->isChecked());
    EXPECT_FALSE(window->mnuDisplayMetadataFull->isChecked());

    // Showing all sets the global flag and moves the menu check to the full entry.
    ShowAllPublications();
    EXPECT_TRUE(gShowAllPublications);
    EXPECT_TRUE(window->mnuDisplayMetadataFull->isChecked());
    const QStringList all = Nodes();
    EXPECT_TRUE(all.contains(QStringLiteral("P2 Weekly P")));
    EXPECT_TRUE(all.contains(QStringLiteral("C4 Magazine CG")));
    EXPECT_EQ(all.last(), QStringLiteral("P3 Evening P"));
    // The foreground follows the classification, general or local, and not the level of the node.
    EXPECT_EQ(Node(QStringLiteral("Magazine"))->foreground(0).color(), ColorFromValue(gClassificationColorGeneral));
    EXPECT_EQ(Node(QStringLiteral("Harbour"))->foreground(0).color(), ColorFromValue(gClassificationColorLocal));

    // A second rebuild of the same view must give the same nodes and must leave the top
    // publication expanded and the classification below it collapsed.
    ShowAllPublications();
    EXPECT_EQ(Nodes(), all);  // a rebuild gives the same tree
    EXPECT_TRUE(Node(QStringLiteral("Daily"))->isExpanded());
    EXPECT_FALSE(Node(QStringLiteral("Main"))->isExpanded());
}

// Each load reads the configuration file again from disk, so the tree follows the file as it is
// now and not a cached copy.
TEST_F(PublicationsTree, ARebuildReadsTheFileAgainAndReportsWhatIsMissing) {
    test::ConfigurationParts parts = test::MetadataNewsroom();
    // Only the publications part of the newsroom changes, and the single element becomes the one
    // node P1.
    parts.publications = QStringLiteral("<Publication Name=\"New\"/>");
    test::WriteBytes(gConfigurationPath, parts.Text().toUtf8());
    LoadPublications();
    EXPECT_EQ(Nodes(), (QStringList{"P1 New P"}));

    // With the element removed, the tree is emptied. The status panel names the file and the
    // missing tag, and there is one beep.
    test::WriteBytes(gConfigurationPath, parts.Text().replace(QStringLiteral("<Publication Name=\"New\"/>"), QString()).toUtf8());
    LoadPublications();
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(window->StatusBarQuillbox->PanelText(kPanelMessage),
              QStringLiteral("Error: ") + gConfigurationPath + QStringLiteral(" - missing tag 'Publication'"));
    EXPECT_EQ(prompts.BeepCount(), 1);

    // A truncated document shows a message that begins with the parser's prefix, where the
    // previous case gave the missing-tag message.
    test::WriteBytes(gConfigurationPath, QByteArray("<Quillbox><Publications>"));
    LoadPublications();
    EXPECT_TRUE(window->StatusBarQuillbox->PanelText(kPanelMessage).startsWith(QStringLiteral("Parsing error: ")));
}

// Field values of a click: "-" stands for a field the click leaves as it was ("old").
struct ChoiceCase {
    // An empty name makes the loop below set the current item to null, as if no node were
    // selected.
    const char* node;  // "" for no node selected
    // The eight values, in the order of the line edits listed in the test.
    const char* fields[8];
    const char* general;  // "1", "0" or "-"
    // The bold nodes expected; both lists are sorted before the comparison, so their order does
    // not matter.
    QStringList marked;
};

// Every row runs twice: once with the classification flag set to general and once to local. All
// fields are first filled with "old", so a "-" shows a field the click left alone. In the "Misc"
// row only the publication and the classification change, and the six section and code fields keep
// "old".
TEST_F(PublicationsTree, AClickFillsTheFieldsByTheDecisionTable) {
    const ChoiceCase cases[] = {
        {"", {"", "-", "", "", "", "", "", ""}, "-", {}},
        {"Daily", {"Daily", "-", "", "", "", "", "", ""}, "-", {"Daily"}},
        {"Main", {"Daily", "Main", "", "", "", "", "", ""}, "1", {"Daily", "Main"}},
        {"City", {"Daily", "City", "", "", "", "", "", ""}, "0", {"Daily", "City"}},
        {"Odd", {"Daily", "Odd", "", "", "", "", "", ""}, "-", {"Daily", "Odd"}},
        {"Sport", {"Daily", "Main", "Sport", "", "", "", "", ""}, "1", {"Daily", "Main", "Sport"}},
        {"North", {"Daily", "City", "", "", "North", "", "", ""}, "0", {"Daily", "City", "North"}},
        {"Misc", {"Daily", "Odd", "-", "-", "-", "-", "-", "-"}, "-", {"Daily", "Odd", "Misc"}},
        {"Football", {"Daily", "Main", "Sport", "Football", "", "", "", ""}, "1",
         {"Daily", "Main", "Sport", "Football"}},
        {"Harbour", {"Daily", "City", "", "", "North", "Harbour", "12", "AB"}, "0",
         {"Daily", "City", "North", "Harbour"}},
        {"Slashes", {"Daily", "City", "", "", "North", "Slashes", "1", "2/3"}, "0", {"Daily", "City", "North", "Slashes"}},
        {"Second only", {"Daily", "City", "", "", "North", "Second only", "", "AB"}, "0",
         {"Daily", "City", "North", "Second only"}},
        {"Bare", {"Daily", "City", "", "", "North", "Bare", "", ""}, "0", {"Daily", "City", "North", "Bare"}},
        {"Any", {"Daily", "Odd", "-", "-", "-", "-", "-", "-"}, "-", {"Daily", "Odd", "Misc", "Any"}},
    };
    frmQuillbox& w = *window;
    QLineEdit* fields[] = {w.txtPublication, w.txtClassification, w.txtSectionGeneral, w.txtSubSectionGeneral,
                           w.txtSectionLocal, w.txtSubSectionLocal, w.txtCodeLocal1, w.txtCodeLocal2};
    for (const ChoiceCase& c : cases) {
        for (bool general : {true, false}) {
            SCOPED_TRACE(std::string(c.node) + (general ? " after general" : " after local"));
            // The sentinel must be in every field before each click, or a value from the previous
            // row could pass for the expected one.
            for (QLineEdit* field : fields) field->setText(QStringLiteral("old"));
            gClassificationIsGeneral = general;
            const QString name = QString::fromLatin1(c.node);
            Tree()->setCurrentItem(name.isEmpty() ? nullptr : Node(name));
            // The second click must repeat the first, so a click sets the fields and marks and
            // does not toggle them.
            treePublications_Click();
            treePublications_Click();  // twice gives the same
            for (int i = 0; i < 8; ++i) {
                const QString expected = QString::fromLatin1(c.fields[i]);
                EXPECT_EQ(fields[i]->text(), expected == u"-" ? QStringLiteral("old") : expected) << i;
            }
            const QString flag = QString::fromLatin1(c.general);
            // The flag must keep its value before the click where the row has "-", for example for
            // "Odd", which names no type.
            EXPECT_EQ(gClassificationIsGeneral, flag == u"-" ? general : flag == u"1");
            QStringList marked = Marked();
            marked.sort();
            QStringList expectedMarks = c.marked;
            expectedMarks.sort();
            EXPECT_EQ(marked, expectedMarks);
        }
    }
}

// The tooltip joins the node text and its codes as "text - first/second". A node without codes
// clears it, no node under the pointer keeps the last tooltip, and turning the option off gives an
// empty tooltip.
TEST_F(PublicationsTree, TooltipsShowTheCodesOfSubSections) {
    treePublications_MouseMove(Node(QStringLiteral("Harbour")));
    EXPECT_EQ(Tree()->toolTip(), QStringLiteral("Harbour - 12/AB"));
    treePublications_MouseMove(Node(QStringLiteral("Bare")));
    EXPECT_EQ(Tree()->toolTip(), QString());
    treePublications_MouseMove(Node(QStringLiteral("Harbour")));
    treePublications_MouseMove(nullptr);  // nothing under the pointer: unchanged
    EXPECT_EQ(Tree()->toolTip(), QStringLiteral("Harbour - 12/AB"));
    gClassificationTooltips = false;
    treePublications_MouseMove(Node(QStringLiteral("Harbour")));
    EXPECT_EQ(Tree()->toolTip(), QString());
}

// The option picks what the word is matched against. With 1, "12" matches inside "T12/AB" and
// "T5/112". With 2, only "AB" matches in "T12/AB", and "12" matches neither tag. With 0, "SPORT"
// is found in "Motorsport", but "PORT S" does not match across the text and the tag of "Sport".
TEST(PublicationSearch, WhatANodeMustHoldToMatch) {
    struct Case {
        const char* text;
        const char* tag;
        int option;
        const char* word;
        bool matches;
    } const cases[] = {
        {"Harbour", "T12/AB", 1, "12", true},
        {"Market", "T5/112", 1, "12", true},
        {"Harbour", "T12/AB", 2, "12", false},
        {"Market", "T5/112", 2, "12", false},
        {"Harbour", "T12/AB", 2, "AB", true},
        {"Sport", "S", 1, "S", true},
        {"Main", "CG", 1, "G", true},
        {"Motorsport", "T", 0, "SPORT", true},
        {"Sport", "S", 0, "PORT S", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.word);
        EXPECT_EQ(PublicationNodeMatches(QString::fromLatin1(c.text), QString::fromLatin1(c.tag), c.option,
                                         QString::fromLatin1(c.word)),
                  c.matches);
    }
}

// A new window starts on the view in force, whose option alone shows the bracketed count, and
// starts on the first find option.
TEST_F(PublicationsTree, TheSearchWindowCountsMarksAndOpensTheMatches) {
    frmSearchPublications search;
    EXPECT_TRUE(search.optSearchPublications[0]->isChecked());
    EXPECT_TRUE(search.optSearchPublications[0]->text().endsWith(QStringLiteral(" [15 items]")));
    EXPECT_FALSE(search.optSearchPublications[1]->text().contains(u'['));
    EXPECT_TRUE(search.optFind[0]->isChecked());

    // The blanks around the word and its case do not matter: "  har " finds "Harbour" alone.
    search.txtSearchPublications->setText(QStringLiteral("  har "));
    search.cmdOK_Click();
    QTreeWidgetItem* harbour = Node(QStringLiteral("Harbour"));
    EXPECT_EQ(Marked(), (QStringList{"Harbour"}));
    EXPECT_EQ(gNode2, harbour);
    // Every ancestor of the match is expanded. "Main", which is not on that path, stays collapsed
    // and keeps a white background.
    for (QTreeWidgetItem* up = harbour->parent(); up; up = up->parent()) EXPECT_TRUE(up->isExpanded());
    EXPECT_FALSE(Node(QStringLiteral("Main"))->isExpanded());
    EXPECT_EQ(Node(QStringLiteral("Main"))->background(0).color(), QColor(255, 255, 255));

    frmSearchPublications codes;
    codes.txtSearchPublications->setText(QStringLiteral("ab"));
    // The third find option compares the codes, and "ab" marks the three nodes whose tag holds AB
    // as second code.
    codes.optFind[2]->setChecked(true);
    codes.cmdOK_Click();
    EXPECT_EQ(Marked(), (QStringList{"Football", "Harbour", "Second only"}));
}

// Choosing the full view inside the window switches the tree at once, so cancelling does not undo
// it, and the next window opens on that option.
TEST_F(PublicationsTree, AViewChosenInTheWindowStaysAfterCancel) {
    {
        frmSearchPublications search;
        search.optSearchPublications_Click(1);
        EXPECT_TRUE(search.optSearchPublications[1]->text().endsWith(QStringLiteral(" [17 items]")));
        search.cmdCancel_Click();
    }
    EXPECT_TRUE(gShowAllPublications);
    frmSearchPublications again;
    EXPECT_TRUE(again.optSearchPublications[1]->isChecked());
}

}  // namespace
}  // namespace qb
