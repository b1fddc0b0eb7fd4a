#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <memory>

#include "config_test_fixture.h"
#include "platform/widgets/tree_nodes.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"

namespace qb::test {

// Configuration tests that look at what the loader leaves on the main window.
class ConfigurationWindowTest : public ConfigurationTest {
protected:
    void SetUp() override {
        ConfigurationTest::SetUp();
        window = std::make_unique<frmQuillbox>();
        gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
    }
    void TearDown() override {
        window.reset();
        ConfigurationTest::TearDown();
    }

    std::unique_ptr<frmQuillbox> window;
};

// Everything a node shows or holds, one line per node in the tree's order, with the current node:
// a reloaded tree must read the same as one built into an empty tree.
inline QStringList TreeDump(QTreeWidget& tree) {
    QStringList lines{QStringLiteral("current ") + NodeKey(tree.currentItem())};
    for (QTreeWidgetItem* node : AllNodes(tree)) {
        const QVariant foreground = node->data(0, Qt::ForegroundRole);
        lines << QStringLiteral("%1 < %2 | %3 | %4 | picture %5 icon %6 | colour %7 | bold %8 | background %9 | "
                                "check %10 | open %11 | children %12 | flags %13 | tip %14")
                     .arg(NodeKey(node), NodeKey(node->parent()), node->text(0), NodeTag(node))
                     .arg(NodeImage(node))
                     .arg(node->icon(0).isNull() ? 0 : 1)
                     .arg(foreground.isValid() ? node->foreground(0).color().name() : QStringLiteral("none"))
                     .arg(node->font(0).bold())
                     .arg(node->data(0, Qt::BackgroundRole).isValid())
                     .arg(node->data(0, Qt::CheckStateRole).isValid() ? node->checkState(0) : -1)
                     .arg(node->isExpanded())
                     .arg(node->childCount())
                     .arg(static_cast<int>(node->flags()))
                     .arg(node->toolTip(0));
    }
    return lines;
}

}  // namespace qb::test
