#include "platform/widgets/tree_nodes.h"

#include <QTreeWidget>

namespace qb {

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSortedRole = Qt::UserRole + 3;

// A node whose key, tag, picture number, icon, colour, font, background and check mark are
// members. QTreeWidgetItem keeps every other role of a column in one list, and each of its writes
// copies that list whole: the thousands of nodes of a configuration tree paid for that list being
// copied four times over. The members also let a node be renewed for the tree's next filling.
class KeyedNode : public QTreeWidgetItem {
public:
    explicit KeyedNode(const QString& key) : QTreeWidgetItem(QTreeWidgetItem::UserType), key_(key) {}

    QVariant data(int column, int role) const override {
        if (const QVariant* member = Member(column, role)) return *member;
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override {
        QVariant* member = Member(column, role);
        if (member == nullptr) {
            if (role != Qt::DisplayRole && role != Qt::EditRole) foreign_ = true;
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        // As the item's own list does: an unchanged value says nothing, a changed one tells the tree.
        if (member->isValid() && *member == value) return;
        *member = value;
        emitDataChanged();
    }

    // A member written without a variant made to compare it with: tens of thousands of writes
    // per reload, most of them of the value already there.
    template <class T>
    void SetMember(int role, const T& value) {
        QVariant& member = *Member(0, role);
        if (member.metaType() == QMetaType::fromType<T>() && *static_cast<const T*>(member.constData()) == value) return;
        member = QVariant::fromValue(value);
        emitDataChanged();
    }

    int Image() const { return image_.typeId() == QMetaType::Int ? *static_cast<const int*>(image_.constData()) : image_.toInt(); }

    // Made again for key and text, when nothing but its text and members was ever written to it:
    // its font, background and check mark are those of a new node; its tag, picture, icon and
    // colour stay for the caller to write again, which costs a comparison when they are the same;
    // its children stay.
    bool Renew(QStringView key, const QString& text) {
        static const Qt::ItemFlags newFlags = QTreeWidgetItem().flags();
        if (foreign_ || flags() != newFlags || childIndicatorPolicy() != QTreeWidgetItem::DontShowIndicatorWhenChildless)
            return false;
        if (key_.typeId() != QMetaType::QString || QStringView(*static_cast<const QString*>(key_.constData())) != key)
            key_ = key.toString();
        bool restyled = false;
        for (QVariant* style : {&font_, &background_, &checkState_}) {
            if (!style->isValid()) continue;
            *style = QVariant();
            restyled = true;
        }
        if (restyled && treeWidget() != nullptr) emitDataChanged();
        setText(0, text);
        return true;
    }

private:
    QVariant* Member(int column, int role) {
        if (column != 0) return nullptr;
        switch (role) {
        case kKeyRole: return &key_;
        case kTagRole: return &tag_;
        case kImageRole: return &image_;
        case Qt::DecorationRole: return &icon_;
        case Qt::ForegroundRole: return &foreground_;
        case Qt::FontRole: return &font_;
        case Qt::BackgroundRole: return &background_;
        // A mark that follows its children's is the item's own business.
        case Qt::CheckStateRole: return flags().testFlag(Qt::ItemIsAutoTristate) ? nullptr : &checkState_;
        default: return nullptr;
        }
    }
    const QVariant* Member(int column, int role) const { return const_cast<KeyedNode*>(this)->Member(column, role); }

    QVariant key_;
    QVariant tag_;
    QVariant image_;
    QVariant icon_;
    QVariant foreground_;
    QVariant font_;
    QVariant background_;
    QVariant checkState_;
    bool foreign_ = false;  // a role outside the members was written
};

QTreeWidgetItem* FindBelow(QTreeWidgetItem* node, const QString& key) {
    if (NodeKey(node) == key) return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QTreeWidgetItem* found = FindBelow(node->child(i), key)) return found;
    }
    return nullptr;
}

// The node as a keyed node, when it is one (no other item of the program has the user type).
KeyedNode* Keyed(QTreeWidgetItem* node) {
    return node != nullptr && node->type() == QTreeWidgetItem::UserType ? static_cast<KeyedNode*>(node) : nullptr;
}
const KeyedNode* Keyed(const QTreeWidgetItem* node) {
    return Keyed(const_cast<QTreeWidgetItem*>(node));
}

// The node made again for key and text; nullptr when it cannot be.
QTreeWidgetItem* Renewed(QTreeWidgetItem* node, QStringView key, const QString& text) {
    KeyedNode* keyed = Keyed(node);
    return keyed != nullptr && keyed->Renew(key, text) ? keyed : nullptr;
}

}  // namespace

QString NodeKey(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kKeyRole).toString() : QString();
}

QString NodeTag(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kTagRole).toString() : QString();
}

void SetNodeTag(QTreeWidgetItem* node, const QString& tag) {
    if (KeyedNode* keyed = Keyed(node)) keyed->SetMember(kTagRole, tag);
    else if (node != nullptr) node->setData(0, kTagRole, tag);
}

int NodeImage(const QTreeWidgetItem* node) {
    if (const KeyedNode* keyed = Keyed(node)) return keyed->Image();
    return node != nullptr ? node->data(0, kImageRole).toInt() : 0;
}

void SetNodeImage(QTreeWidgetItem* node, int image) {
    if (KeyedNode* keyed = Keyed(node)) keyed->SetMember(kImageRole, image);
    else if (node != nullptr) node->setData(0, kImageRole, image);
}

void SetNodeForeground(QTreeWidgetItem* node, const QBrush& brush) {
    if (KeyedNode* keyed = Keyed(node)) keyed->SetMember(Qt::ForegroundRole, brush);
    else if (node != nullptr) node->setForeground(0, brush);
}

bool NodeSorted(const QTreeWidgetItem* node) {
    return node != nullptr && node->data(0, kSortedRole).toBool();
}

void SetNodeSorted(QTreeWidgetItem* node, bool sorted) {
    if (node == nullptr) return;
    node->setData(0, kSortedRole, sorted);
    if (sorted) node->sortChildren(0, Qt::AscendingOrder);
}

QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text) {
    QTreeWidgetItem* node = NewNode(key, text);
    AttachNode(tree, parent, node);
    return node;
}

QTreeWidgetItem* NewNode(const QString& key, const QString& text) {
    auto* node = new KeyedNode(key);
    node->setText(0, text);
    return node;
}

void AttachNode(QTreeWidget* tree, QTreeWidgetItem* parent, QTreeWidgetItem* node) {
    if (parent != nullptr) {
        parent->addChild(node);
    } else {
        tree->addTopLevelItem(node);
    }
}

QTreeWidgetItem* RenewedChild(QTreeWidgetItem* parent, int index, QStringView key, const QString& text) {
    if (index < parent->childCount()) {
        if (QTreeWidgetItem* renewed = Renewed(parent->child(index), key, text)) return renewed;
        delete parent->takeChild(index);
    }
    return NewNode(key.toString(), text);
}

void PlaceChild(QTreeWidgetItem* parent, int index, QTreeWidgetItem* node) {
    if (index < parent->childCount() && parent->child(index) == node) return;
    parent->insertChild(index, node);
}

void ForgetViewState(QTreeWidget& tree) {
    tree.reset();
}

void TrimChildren(QTreeWidgetItem* parent, int count) {
    while (parent->childCount() > count) delete parent->takeChild(parent->childCount() - 1);
}

QTreeWidgetItem* FindNode(const QTreeWidget* tree, const QString& key) {
    if (tree == nullptr) return nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = FindBelow(tree->topLevelItem(i), key)) return found;
    }
    return nullptr;
}

void SetNodeBold(QTreeWidgetItem* node, bool bold) {
    QFont font = node->font(0);
    if (font.bold() == bold) return;
    font.setBold(bold);
    node->setFont(0, font);
}

namespace {

void CollectNodesBelow(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& nodes) {
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectNodesBelow(node->child(i), nodes);
}

}  // namespace

QList<QTreeWidgetItem*> AllNodes(const QTreeWidget& tree) {
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        CollectNodesBelow(tree.topLevelItem(i), nodes);
    return nodes;
}

void RemoveUnkeyedNodes(QTreeWidget& tree) {
    const QList<QTreeWidgetItem*> nodes = AllNodes(tree);
    for (qsizetype i = nodes.size() - 1; i >= 0; --i)
        if (NodeKey(nodes.at(i)).isEmpty())
            delete nodes.at(i);
}

}  // namespace qb
