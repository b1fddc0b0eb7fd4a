/*
 * Builds the modal search dialog for the publications tree. Opening it picks the preferred or full
 * view from the display menu's check, rebuilds the tree in that view and shows its node count
 * beside the chosen option; clicking the other option rebuilds the tree again. OK reads the typed
 * word through SearchWord, takes the checked find option, and hands SearchTree a per-node test
 * built on PublicationNodeMatches before closing.
 */
#include "metadata/frm_search_publications.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "metadata/metadata_services.h"
#include "metadata/tree_search.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/tree_nodes.h"
#include "core/window_menus.h"
#include "metadata/metadata_controls.h"
#include "texts/interface_texts.h"

namespace qb {

// Option 0 tests the node's caption, 1 its tag, and any other value the tag for the word preceded
// by a slash. Text and tag are uppercased but searchWord is not, so it matches only if it is
// already upper case. For the tag ABC/DEF, the word DEF passes options 1 and 2, while ABC passes
// only option 1.
bool PublicationNodeMatches(const QString& text, const QString& tag, int findOption, const QString& searchWord) {
    switch (findOption) {
    case 0:
        return text.toUpper().contains(searchWord);
    case 1:
        return tag.toUpper().contains(searchWord);
    default:
        return tag.toUpper().contains(u'/' + searchWord);
    }
}

namespace {

// Builds any control constructible from (caption, parent) and sets its object name; the caption
// defaults to empty.
template <typename T>
T* Named(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* control = new T(caption, parent);
    control->setObjectName(name);
    return control;
}

}  // namespace

frmSearchPublications::frmSearchPublications(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchPublications"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblSearchPublications = Named<QLabel>(this, QStringLiteral("lblSearchPublications"));
    txtSearchPublications = new QLineEdit(this);
    txtSearchPublications->setObjectName(QStringLiteral("txtSearchPublications"));
    layout->addWidget(lblSearchPublications);
    layout->addWidget(txtSearchPublications);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::StyledPanel);
    auto* views = new QVBoxLayout(Frame1);
    // The group gives the two view options ids 0 and 1, so idClicked passes the view index
    // straight to optSearchPublications_Click.
    auto* viewGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optSearchPublications[i] =
            Named<QRadioButton>(Frame1, QStringLiteral("optSearchPublications(%1)").arg(i));
        views->addWidget(optSearchPublications[i]);
        viewGroup->addButton(optSearchPublications[i], i);
    }
    layout->addWidget(Frame1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameStyle(QFrame::StyledPanel);
    auto* finds = new QVBoxLayout(Frame2);
    // The find options share Frame2 as parent, so Qt's auto-exclusive radio buttons let only one
    // be checked without a button group.
    for (int i = 0; i < 3; ++i) {
        optFind[i] = Named<QRadioButton>(Frame2, QStringLiteral("optFind(%1)").arg(i));
        finds->addWidget(optFind[i]);
    }
    layout->addWidget(Frame2);

    auto* buttons = new QHBoxLayout;
    cmdOK = Named<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = Named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(viewGroup, &QButtonGroup::idClicked, this, [this](int index) { optSearchPublications_Click(index); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmSearchPublications::Form_Load() {
    MenuControls& menus = MenusUi();
    MetadataControls& metadata = MetadataUi();
    setWindowTitle(Caption(menus.mnuSearchPublications));
    if (!gTxtCancel.isEmpty()) cmdCancel->setText(gTxtCancel);
    optSearchPublications[0]->setText(Caption(menus.mnuDisplayMetadataPreferred));
    optSearchPublications[1]->setText(Caption(menus.mnuDisplayMetadataFull));
    // The first find option's caption names the five classification and section fields, joined by
    // slashes.
    optFind[0]->setText(QStringList{metadata.lblClassification->text(), metadata.lblSectionGeneral->text(),
                                    metadata.lblSubSectionGeneral->text(), metadata.lblSectionLocal->text(),
                                    metadata.lblSubSectionLocal->text()}
                            .join(u'/'));
    optFind[1]->setText(metadata.lblCodeLocal1->text());
    optFind[2]->setText(metadata.lblCodeLocal2->text());
    lblSearchPublications->setText(Caption(menus.mnuSearchText));
    const int view = menus.mnuDisplayMetadataPreferred->isChecked() ? 0 : 1;
    optSearchPublications[view]->setChecked(true);
    // Checking a button from code emits no click, so the handler is called directly to build the
    // tree and show its count.
    optSearchPublications_Click(view);
    optFind[0]->setChecked(true);
}

void frmSearchPublications::optSearchPublications_Click(int index) {
    MetadataControls& metadata = MetadataUi();
    MenuControls& menus = MenusUi();
    if (index == 0) {
        ShowPreferredPublications();
    } else {
        ShowAllPublications();
    }
    // The tree is rebuilt first so the count reflects the chosen view; with 42 nodes the chosen
    // option reads its caption plus " [42 items]", and the other option is reset to its bare
    // caption.
    const QString counted = QStringLiteral(" [") + QString::number(TreeNodeCount(metadata.treePublications)) +
                            QStringLiteral(" items]");
    QAction* items[] = {menus.mnuDisplayMetadataPreferred, menus.mnuDisplayMetadataFull};
    for (int i = 0; i < 2; ++i)
        optSearchPublications[i]->setText(Caption(items[i]) + (i == index ? counted : QString()));
}

void frmSearchPublications::cmdOK_Click() {
    const QString word = SearchWord(txtSearchPublications->text());
    // Starts at 0 so the first find option applies if none is checked.
    int option = 0;
    for (int i = 0; i < 3; ++i) {
        if (optFind[i]->isChecked()) option = i;
    }
    SearchTree(
        MetadataUi().treePublications, word,
        [&word, option](const QTreeWidgetItem* node) {
            return PublicationNodeMatches(node->text(0), NodeTag(node), option, word);
        },
        /*colour*/ true);
    accept();
}

void frmSearchPublications::cmdCancel_Click() {
    reject();
}

void ShowSearchPublicationsWindow() {
    // Stack-allocated and parented to the main window; exec returns once OK or Cancel closes it.
    frmSearchPublications window(MetadataUi().FrameMetadata->window());
    window.exec();
}

}  // namespace qb
