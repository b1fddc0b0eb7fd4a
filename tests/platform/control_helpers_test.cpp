// The small layer over Qt controls that the program sets as it would Windows controls: tags,
// captions, visibility, sizes in twips, item data, and keyed tree nodes.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QTreeWidget>

#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "platform/widgets/tree_nodes.h"

namespace qb {
namespace {

TEST(ControlHelpers, TagsCaptionsAndVisibilityOfAnyControl) {
    QLabel label;
    EXPECT_EQ(Tag(&label), QString());
    SetTag(&label, QStringLiteral("mandatory"));
    EXPECT_EQ(Tag(&label), QStringLiteral("mandatory"));
    EXPECT_EQ(Tag(nullptr), QString());

    SetCaption(&label, QStringLiteral("<b>News</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);  // a configured caption is never markup
    EXPECT_EQ(Caption(&label), QStringLiteral("<b>News</b>"));

    QMenu bar;
    QMenu* menu = bar.addMenu(QStringLiteral("News"));
    SetCaption(menu, QStringLiteral("Wires"));
    EXPECT_EQ(menu->title(), QStringLiteral("Wires"));
    SetShown(menu, false);
    EXPECT_FALSE(menu->menuAction()->isVisible());
    SetToolTipText(menu, QStringLiteral("tip"));
    EXPECT_EQ(menu->menuAction()->toolTip(), QStringLiteral("tip"));
    SetShown(nullptr, true);  // nothing to do, nothing fails
}

// A frame's caption is its title, a window's its title bar; a control inside a window keeps it.
TEST(ControlHelpers, CaptionsOfFramesAndWindowsAreTheirTitles) {
    QDialog window;
    window.setWindowTitle(QStringLiteral("frmSortSelectedNews"));
    auto* frame = new QGroupBox(QStringLiteral("FTP connexion"), &window);
    auto* list = new QListWidget(&window);
    SetCaption(&window, QStringLiteral("Trier"));
    SetCaption(frame, QStringLiteral("Connexion"));
    SetCaption(list, QStringLiteral("Liste"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Trier"));
    EXPECT_EQ(frame->title(), QStringLiteral("Connexion"));
    EXPECT_EQ(Caption(&window), QStringLiteral("Trier"));
    EXPECT_EQ(Caption(frame), QStringLiteral("Connexion"));
    EXPECT_EQ(Caption(list), QString());
    EXPECT_EQ(list->windowTitle(), QString());
}

TEST(ControlHelpers, SizesInTwipsGoPastTheBoundsOfTheArrangement) {
    QWidget held;
    held.setFixedHeight(40);
    SetHeightTwips(&held, 1500);
    EXPECT_EQ(held.height(), TwipsToPixels(1500, Qt::Vertical));
    EXPECT_EQ(held.minimumHeight(), held.maximumHeight());  // still held, at the new height
    SetHeightPixels(&held, 0);
    EXPECT_EQ(held.height(), 0);

    QComboBox list;
    list.setMinimumWidth(133);
    SetWidthTwips(&list, 101);
    EXPECT_EQ(list.width(), TwipsToPixels(101, Qt::Horizontal));
    EXPECT_LT(list.minimumWidth(), list.maximumWidth());
}

TEST(ControlHelpers, ItemDataBesideEachItem) {
    QComboBox types;
    types.addItems({QStringLiteral("A"), QStringLiteral("B")});
    SetItemData(&types, 1, 1367);
    EXPECT_EQ(ItemData(&types, 0), 0);
    EXPECT_EQ(ItemData(&types, 1), 1367);
    SetItemData(&types, 5, 1);  // no such item
    EXPECT_EQ(ItemData(&types, 5), 0);

    QListWidget limits;
    limits.addItem(QStringLiteral("300"));
    SetItemData(&limits, 0, 900);
    EXPECT_EQ(ItemData(&limits, 0), 900);
    EXPECT_EQ(ItemData(&limits, 1), 0);
}

TEST(ControlHelpers, TreeNodesAreFoundByKeyWhereverTheyStand) {
    QTreeWidget tree;
    QTreeWidgetItem* root = AddNode(&tree, nullptr, QStringLiteral("T0"), QStringLiteral("Root"));
    // A branch made apart joins the tree whole.
    QTreeWidgetItem* branch = NewNode(QStringLiteral("T0/0"), QStringLiteral("Branch"));
    QTreeWidgetItem* leaf = NewNode(QStringLiteral("T0/0/0"), QStringLiteral("Leaf"));
    SetNodeTag(leaf, QStringLiteral("01001000"));
    SetNodeImage(leaf, 7);
    branch->addChild(leaf);
    EXPECT_EQ(FindNode(&tree, QStringLiteral("T0/0/0")), nullptr);
    AttachNode(&tree, root, branch);

    EXPECT_EQ(FindNode(&tree, QStringLiteral("T0/0/0")), leaf);
    EXPECT_EQ(NodeKey(leaf->parent()), QStringLiteral("T0/0"));
    EXPECT_EQ(NodeTag(leaf), QStringLiteral("01001000"));
    EXPECT_EQ(NodeImage(leaf), 7);
    EXPECT_EQ(NodeImage(root), 0);
    EXPECT_EQ(FindNode(&tree, QStringLiteral("t0")), nullptr);  // keys are compared exactly
    EXPECT_EQ(FindNode(nullptr, QStringLiteral("T0")), nullptr);
}

// What a node holds reads the same through the tree's model as through the node, and the tree
// hears of a change to it as of any other change to the node, and of nothing when nothing changed.
TEST(ControlHelpers, TreeNodeValuesReachTheModelAndTellTheTreeOfChanges) {
    QTreeWidget tree;
    QTreeWidgetItem* node = AddNode(&tree, nullptr, QStringLiteral("P1"), QStringLiteral("Daily"));
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    node->setIcon(0, QIcon(picture));
    node->setForeground(0, QBrush(Qt::blue));
    int changes = 0;
    QObject::connect(&tree, &QTreeWidget::itemChanged, [&](QTreeWidgetItem* changed, int column) {
        EXPECT_EQ(changed, node);
        EXPECT_EQ(column, 0);
        ++changes;
    });

    SetNodeTag(node, QStringLiteral("P"));
    SetNodeImage(node, 1);
    EXPECT_EQ(changes, 2);
    SetNodeTag(node, QStringLiteral("P"));
    SetNodeImage(node, 1);
    EXPECT_EQ(changes, 2);
    node->setText(0, QStringLiteral("Weekly"));
    EXPECT_EQ(changes, 3);

    const QModelIndex index = tree.model()->index(0, 0);
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QStringLiteral("Weekly"));
    EXPECT_EQ(NodeKey(tree.itemFromIndex(index)), QStringLiteral("P1"));
    EXPECT_EQ(NodeTag(node), QStringLiteral("P"));
    EXPECT_EQ(NodeImage(node), 1);
    EXPECT_FALSE(qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).isNull());
    EXPECT_EQ(node->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(qvariant_cast<QBrush>(index.data(Qt::ForegroundRole)).color(), QColor(Qt::blue));
}

}  // namespace
}  // namespace qb
