// The keywords tree: adding through the placeholder, naming, the duplicate and placeholder
// checks, removing, dropping text on a category, and the keywords by category as the story file
// takes them; then the tree and the date fields on a shown window, driven by keys and clicks:
// the label editor's Return and Escape, the leave checks that must not fight over the focus, and
// the status messages that go when their value is put right.

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "metadata/keywords.h"
#include "metadata/story_dates.h"
#include "metadata/metadata_services.h"
#include "metadata_fixture.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "core/window_menus.h"
#include "editor/editor_hooks.h"
#include "platform/prompts/scripted_prompts.h"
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
    EXPECT_EQ(added->background(0).color(), ColorFromValue(gColorInformations));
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

// Counts the program's focus events. Past a bound it swallows them: controls that fight over the
// focus then stop, and the test fails instead of hanging.
class FocusEvents : public QObject {
public:
    static constexpr int kBound = 400;
    int count = 0;
    bool RanAway() const { return count > kBound; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        return ++count > kBound;
    }
};

// The window shown and active, so that focus, keys and clicks go where a user's would.
class KeywordsTreeLive : public KeywordsTree {
protected:
    void SetUp() override {
        KeywordsTree::SetUp();
        window->resize(1200, 800);
        ShowDisplayView(QStringLiteral("Informations"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        qApp->installEventFilter(&focusEvents);
    }
    void TearDown() override {
        qApp->removeEventFilter(&focusEvents);
        KeywordsTree::TearDown();
    }

    // Runs what is pending until the focus rests; false when it never does.
    bool Settle(int passes = 100) {
        for (int i = 0; i < passes && !focusEvents.RanAway(); ++i) {
            const int before = focusEvents.count;
            QApplication::processEvents();
            if (i >= 10 && focusEvents.count == before) return true;
        }
        return false;
    }

    // The label editor that holds the focus, if any.
    QLineEdit* LabelEditor() const {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor != nullptr && Tree()->isAncestorOf(editor) ? editor : nullptr;
    }

    // Enter on the node, then the new keyword's name typed in its label editor.
    QLineEdit* TypeNewKeyword(QTreeWidgetItem* at, const QString& text) {
        Tree()->setFocus();
        Tree()->setCurrentItem(at);
        QTest::keyClick(Tree(), Qt::Key_Return);
        EXPECT_TRUE(Settle());
        return TypeInLabelEditor(text);
    }

    // The text typed over the label editor that holds the focus; nullptr without one.
    QLineEdit* TypeInLabelEditor(const QString& text) {
        QLineEdit* editor = LabelEditor();
        if (editor == nullptr) return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }

    // A right click on the node, then the entry of the keywords' popup menu.
    void PopupEntry(QTreeWidgetItem* node, QAction* entry) {
        QWidget* viewport = Tree()->viewport();
        const QPoint at = Tree()->visualItemRect(node).center();
        QTest::mousePress(viewport, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        QMenu* menu = MenusUi().mnuPopupKeyword;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    FocusEvents focusEvents;
};

TEST_F(KeywordsTreeLive, ARefusedDateAndANewKeywordDoNotFightOverTheFocus) {
    QLineEdit* date = window->txtPublicationDate;
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("31/02/2025"));
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(QApplication::focusWidget(), date);  // the refusal keeps the focus, once
    EXPECT_EQ(Status(), QStringLiteral("Invalid date"));

    // The user's next click wins: the tree takes the focus, the new keyword's editor takes it
    // from the tree, and the date field, told once, lets both go.
    focusEvents.count = 0;
    PopupEntry(Category(0), MenusUi().mnuPopupKeywordAdd);
    ASSERT_TRUE(Settle());
    EXPECT_LE(focusEvents.count, 20);  // a handful of moves, each an out and an in
    ASSERT_NE(LabelEditor(), nullptr);
    EXPECT_EQ(LabelEditor()->text(), QStringLiteral("New keyword"));
    EXPECT_EQ(date->text(), QStringLiteral("31/02/2025"));
    EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
    EXPECT_EQ(prompts.BeepCount(), 1);

    // The same from the other side: an unnamed keyword left for the date field is refused
    // once; left again, it goes and the date field keeps the focus.
    date->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), QStringLiteral("Invalid keyword: New keyword"));
    ASSERT_NE(LabelEditor(), nullptr);
    date->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(Category(0)->childCount(), 0);
    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(prompts.BeepCount(), 2);
}

TEST_F(KeywordsTreeLive, ReturnKeepsTheTypedKeywordAndEscapeCancelsTheEdit) {
    gStoryModified = false;
    QLineEdit* editor = TypeNewKeyword(Category(0), QStringLiteral("Dupont"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(KeywordsByCategory(), (QStringList{"People [*]|1|Dupont"}));
    EXPECT_EQ(LabelEditor(), nullptr);
    EXPECT_TRUE(gStoryModified);
    EXPECT_EQ(prompts.BeepCount(), 0);

    // Escape: the new keyword goes, and the tree can be left.
    editor = TypeNewKeyword(Category(1), QStringLiteral("Paris"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(KeywordsByCategory(), (QStringList{"People [*]|1|Dupont"}));
    EXPECT_EQ(QApplication::focusWidget(), Tree());
    window->txtEventDate->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(QApplication::focusWidget(), window->txtEventDate);

    // Escape while renaming: the keyword keeps its name.
    PopupEntry(Category(0)->child(0), MenusUi().mnuPopupKeywordModify);
    ASSERT_TRUE(Settle());
    editor = TypeInLabelEditor(QStringLiteral("Durand"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(KeywordsByCategory(), (QStringList{"People [*]|1|Dupont"}));
    EXPECT_EQ(prompts.BeepCount(), 0);
}

TEST_F(KeywordsTreeLive, AKeywordPutRightClearsItsMessageAndOnlyItsOwn) {
    // Return on a duplicate: refused, said, the editor open again with the typed text gone.
    QLineEdit* editor = TypeNewKeyword(Category(0), QStringLiteral("Dupont"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    editor = TypeNewKeyword(Category(0), QStringLiteral("Dupont"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), QStringLiteral("Keyword already present in list: People [*]"));
    editor = TypeInLabelEditor(QStringLiteral("Martin"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(KeywordsByCategory(), (QStringList{"People [*]|1|Dupont", "People [*]|1|Martin"}));

    // Another control's refusal stays when a keyword is named.
    window->txtEventDate->setText(QStringLiteral("someday"));
    txtEventDate_LostFocus();
    EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
    editor = TypeNewKeyword(Category(1), QStringLiteral("Paris"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), QStringLiteral("Invalid date"));
}

}  // namespace
}  // namespace qb
