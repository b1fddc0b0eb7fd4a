/*
 * Shares small widget helpers between the story readers and the writer: a control's background
 * from a colour value, a signature button shown pressed or not, a tree root found by key or made,
 * a tree flattened into its nodes, and the main window caption built from gAppVersion, gClient and
 * gStoryFileName.
 */
#include "story/story_reader_controls.h"

#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>

#include "core/configuration.h"
#include "core/globals.h"
#include "editor/story_controls.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/tree_nodes.h"

namespace qb {

namespace {
constexpr qint32 kInfoBackground = SystemColorValue(kSystemTooltipBackground);
}  // namespace

// Sets the Base, Button and Window roles to the same colour, so an edit box, a button and a plain
// widget all take it, whichever role their style paints.
void SetBackColor(QWidget* control, qint32 colorValue) {
    QPalette palette = control->palette();
    const QColor color = ColorFromValue(colorValue);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
}

void SetSignatureButtonPressed(QPushButton* button, bool pressed) {
    button->setCheckable(true);
    button->setChecked(pressed);
    SetBackColor(button, pressed ? RGB(255, 255, 255) : kInfoBackground);
}

QTreeWidgetItem* StoryTreeRoot(QTreeWidget* tree, const QString& key, const QString& text) {
    // Searches top-level nodes only; the first whose key matches is returned, so a second node
    // with the same key is never reached.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (NodeKey(tree->topLevelItem(i)) == key)
            return tree->topLevelItem(i);
    }
    return AddNode(tree, nullptr, key, text);
}

}  // namespace qb

namespace qb {

namespace {
void CollectNodes(QTreeWidgetItem* node, QVector<QTreeWidgetItem*>& nodes) {
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectNodes(node->child(i), nodes);
}
}  // namespace

QVector<QTreeWidgetItem*> NodeList(const QTreeWidget* tree) {
    QVector<QTreeWidgetItem*> nodes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        CollectNodes(tree->topLevelItem(i), nodes);
    return nodes;
}

void ShowStoryCaption() {
    QString caption = kProductName + QLatin1Char(' ') + gAppVersion;
    if (!gClient.isEmpty())
        caption += QStringLiteral(" - ") + gClient;
    StoryWindow()->setWindowTitle(caption + QStringLiteral(" - ") + gStoryFileName);
}


}  // namespace qb
