// The keywords tree: adding through the placeholder, naming, the duplicate and placeholder
// checks, removing, dropping text on a category, and the keywords by category as the story file
// takes them.

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QTreeWidget>

#include "metadata/keywords.h"
#include "metadata/metadata_services.h"
#include "metadata_fixture.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/display_controls.h"
#include "settings/preferences.h"

namespace qb {
namespace {

class KeywordsTree : public test::MetadataWindowTest {
protected:
    QTreeWidget* Tree() const { return window->treeKeywords; }
    QTreeWidgetItem* Category(int n) const { return FindNode(Tree(), QStringLiteral("K%1").arg(n)); }
    QString Status() const { return window->StatusBarQuillbox->PanelText(kPanelMessage); }

    // A keyword named through the placeholder, as the user does it.
    QTreeWidgetItem* Name(QTreeWidgetItem* selected, const QString& text) {
        Tree()->setCurrentItem(selected);
        AddKeyword();
        QTreeWidgetItem* added = Tree()->currentItem();
        bool cancel = false;
        treeKeywords_AfterLabelEdit(cancel, text);
        EXPECT_FALSE(cancel) << text.toStdString();
        return added;
    }

    // Every keyword under its category, as the story file lists them.
    QStringList KeywordsByCategory() const {
        QStringList lines;
        const QTreeWidgetItem* root = FindNode(Tree(), QStringLiteral("K"));
        for (int c = 0; c < root->childCount(); ++c) {
            const QTreeWidgetItem* category = root->child(c);
            for (int k = 0; k < category->childCount(); ++k) {
                const QTreeWidgetItem* keyword = category->child(k);
                lines << QStringLiteral("%1|%2|%3").arg(category->text(0)).arg(NodeTag(keyword).toInt() + 1).arg(keyword->text(0));
            }
        }
        return lines;
    }
};

TEST_F(KeywordsTree, EnterOnACategoryOpensABoldColouredPlaceholder) {
    Tree()->setCurrentItem(Category(0));
    gStoryModified = false;
    AddKeyword();
    QTreeWidgetItem* added = Tree()->currentItem();
    ASSERT_EQ(Category(0)->childCount(), 1);
    EXPECT_EQ(added, Category(0)->child(0));
    EXPECT_EQ(added->text(0), QStringLiteral("New keyword"));
    EXPECT_EQ(NodeKey(added), QString());
    EXPECT_EQ(NodeImage(added), kPictureKeyword);
    EXPECT_TRUE(added->font(0).bold());
    EXPECT_EQ(added->foreground(0).color(), ColorFromValue(gColorInformations));
    EXPECT_FALSE(gStoryModified);  // not before it is named

    bool cancel = false;
    treeKeywords_AfterLabelEdit(cancel, QStringLiteral("Dupont"));
    EXPECT_FALSE(cancel);
    EXPECT_EQ(added->text(0), QStringLiteral("Dupont"));
    EXPECT_EQ(NodeTag(added), QStringLiteral("0"));
    EXPECT_TRUE(gStoryModified);
}

TEST_F(KeywordsTree, APlaceholderLeftUnnamedIsReportedAndHoldsTheFocus) {
    Tree()->setCurrentItem(Category(1));
    AddKeyword();
    QTreeWidgetItem* placeholder = Tree()->currentItem();
    bool cancel = false;
    treeKeywords_AfterLabelEdit(cancel, QStringLiteral("New keyword"));
    EXPECT_TRUE(cancel);
    EXPECT_EQ(Status(), QStringLiteral("Invalid keyword: New keyword"));

    cancel = false;
    treeKeywords_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(Tree()->currentItem(), placeholder);

    // Add on the placeholder only reopens it.
    AddKeyword();
    EXPECT_EQ(Category(1)->childCount(), 1);
    EXPECT_EQ(prompts.BeepCount(), 3);
}

TEST_F(KeywordsTree, DuplicatesAreRefusedWithinACategoryOnly) {
    Name(Category(0), QStringLiteral("Dupont"));
    Tree()->setCurrentItem(Category(0));
    AddKeyword();
    QTreeWidgetItem* second = Tree()->currentItem();
    bool cancel = false;
    treeKeywords_AfterLabelEdit(cancel, QStringLiteral("Dupont"));
    EXPECT_TRUE(cancel);
    EXPECT_EQ(Status(), QStringLiteral("Keyword already present in list: People [*]"));
    EXPECT_EQ(second->text(0), QStringLiteral("New keyword"));

    cancel = false;
    treeKeywords_AfterLabelEdit(cancel, QStringLiteral("dupont"));  // case counts
    EXPECT_FALSE(cancel);
    Name(Category(1), QStringLiteral("Dupont"));  // another category

    // A label confirmed unchanged is no duplicate of itself.
    Tree()->setCurrentItem(second);
    cancel = false;
    treeKeywords_AfterLabelEdit(cancel, QStringLiteral("dupont"));
    EXPECT_FALSE(cancel);
}

TEST_F(KeywordsTree, AnEmptyNameIsRefusedAndACancelledEditChangesNothing) {
    QTreeWidgetItem* keyword = Name(Category(0), QStringLiteral("Dupont"));
    Tree()->setCurrentItem(keyword);
    gStoryModified = false;
    bool cancel = false;
    treeKeywords_AfterLabelEdit(cancel, QStringLiteral("  "));
    EXPECT_TRUE(cancel);
    EXPECT_EQ(keyword->text(0), QStringLiteral("Dupont"));
    EXPECT_FALSE(gStoryModified);

    // The tree's own label editor hands its text to the handler for the node it edited, even
    // when a click on another node ended the edit.
    QLineEdit editor;
    editor.setText(QStringLiteral("Martin"));
    Tree()->setCurrentItem(Category(1));
    Tree()->itemDelegate()->setModelData(&editor, Tree()->model(), Tree()->indexFromItem(keyword));
    EXPECT_EQ(keyword->text(0), QStringLiteral("Martin"));
    EXPECT_EQ(Category(1)->text(0), QStringLiteral("Places"));
    EXPECT_TRUE(gStoryModified);
}

TEST_F(KeywordsTree, RemoveTakesExactlyTheSelectedKeyword) {
    Name(Category(0), QStringLiteral("Same"));
    Name(Category(0), QStringLiteral("Other"));
    Name(Category(1), QStringLiteral("Same"));

    Tree()->setCurrentItem(Category(0));
    RemoveKeyword();
    Tree()->setCurrentItem(FindNode(Tree(), QStringLiteral("K")));
    RemoveKeyword();
    EXPECT_EQ(KeywordsByCategory().size(), 3);

    Tree()->setCurrentItem(Category(1)->child(0));
    gStoryModified = false;
    RemoveKeyword();
    EXPECT_EQ(KeywordsByCategory(), (QStringList{"People [*]|1|Same", "People [*]|1|Other"}));
    EXPECT_TRUE(gStoryModified);
}

TEST_F(KeywordsTree, DroppedTextJoinsTheCategoryUnderThePoint) {
    window->resize(1200, 800);
    window->show();
    Name(Category(1), QStringLiteral("Paris"));
    const QPoint onKeyword = Tree()->visualItemRect(Category(1)->child(0)).center();
    const QPoint onRoot = Tree()->visualItemRect(FindNode(Tree(), QStringLiteral("K"))).center();

    treeKeywords_OLEDragDrop(QStringLiteral("Lyon "), onKeyword);
    EXPECT_EQ(KeywordsByCategory(), (QStringList{"Places|2|Paris", "Places|2|Lyon "}));
    EXPECT_TRUE(Category(1)->child(1)->font(0).bold());

    treeKeywords_OLEDragDrop(QStringLiteral("Lyon "), onKeyword);
    EXPECT_EQ(Status(), QStringLiteral("Keyword already present in list: Lyon "));
    treeKeywords_OLEDragDrop(QStringLiteral("Nice"), onRoot);
    EXPECT_EQ(Status(), QStringLiteral("Invalid keyword"));
    EXPECT_EQ(KeywordsByCategory().size(), 2);
}

TEST_F(KeywordsTree, KeywordsByCategoryAsTheStoryFileListsThem) {
    Name(Category(1), QStringLiteral("Paris"));
    Name(Category(0), QStringLiteral("Dupont"));
    Name(Category(0)->child(0), QStringLiteral("Martin"));  // Enter on a keyword adds to its category
    EXPECT_EQ(KeywordsByCategory(),
              (QStringList{"People [*]|1|Dupont", "People [*]|1|Martin", "Places|2|Paris"}));
}

}  // namespace
}  // namespace qb
