// Locking the metadata panel: no input, the locked label shown, the chosen tree nodes greyed.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/window_menus.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "metadata/metadata_services.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/up_down.h"
#include "settings/preferences.h"

namespace qb {

namespace {

// Indices handed to SystemColorValue: Unlock paints the editable fields with the first, and Lock
// and Unlock swap the chosen-node colour with the second.
constexpr int kWindowBackground = 5;
constexpr int kButtonFace = 15;

// The chosen nodes of the three trees, by their highlight colour, take the other colour.
void Recolour(MetadataControls& w, const QColor& from, const QColor& to) {
    // Only nodes whose brush is set and whose RGB equals from are repainted, so nodes with no
    // background keep the tree's default look; Lock and Unlock call this with the two colours
    // swapped.
    for (QTreeWidget* tree : {w.treePublications, w.treeTaxonomy, w.treeKeywords})
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QBrush background = (*it)->background(0);
            if (background.style() != Qt::NoBrush && background.color().rgb() == from.rgb())
                (*it)->setBackground(0, to);
        }
}

void SetFieldsBackColor(std::initializer_list<QWidget*> fields, const QColor& colour) {
    for (QWidget* field : fields)
        SetBackColor(field, colour);
}

void Lock(MetadataControls& w, bool recolourNodes) {
    // The locked colour comes from the top-level window's palette, while Unlock takes its colour
    // from SystemColorValue.
    const QColor locked = w.FrameMetadata->window()->palette().color(QPalette::Window);
    // Disabled trees take no clicks, drops or label edits, so no node can be chosen or renamed
    // while locked.
    for (QTreeWidget* tree : {w.treePublications, w.treeTaxonomy, w.treeKeywords})
        tree->setEnabled(false);
    w.FrameMetadata->setEnabled(false);
    // Unlock puts the caption back from the text of the display-metadata menu item.
    w.FrameMetadata->setWindowTitle(QString());  // the frame's caption
    SetBackColor(w.txtPublicationDate, locked);
    w.udDate->setEnabled(false);
    w.cmdDate->setEnabled(false);
    SetBackColor(w.txtPublicationNumber, locked);
    w.udNumber->setEnabled(false);
    w.chkColdStory->setEnabled(false);
    SetBackColor(w.txtEventDate, locked);
    w.udEventDate->setEnabled(false);
    w.cmdEventDate->setEnabled(false);
    w.chkKeepMetadata->setEnabled(false);
    SetFieldsBackColor({w.lstStoryTypes, w.lstStatus, w.lstGenre}, locked);
    w.lblMetadataLocked->show();
    // Nodes are greyed only when the caller asks and highlighting is switched on; otherwise the
    // chosen nodes keep the highlight colour while locked.
    if (recolourNodes && gHighlightInformations)
        Recolour(w, ColorFromValue(gColorInformations), ColorFromValue(SystemColorValue(kButtonFace)));
}

// A cold story keeps its publication date and number fields as its own handler left them.
void Unlock(MetadataControls& w, bool recolourNodes) {
    const QColor window = ColorFromValue(SystemColorValue(kWindowBackground));
    w.FrameMetadata->setWindowTitle(MenusUi().mnuDisplayMetadata->text());
    // Turns the greyed chosen nodes back to the highlight colour, under the same two conditions
    // Lock tested.
    if (recolourNodes && gHighlightInformations)
        Recolour(w, ColorFromValue(SystemColorValue(kButtonFace)), ColorFromValue(gColorInformations));
    for (QTreeWidget* tree : {w.treePublications, w.treeTaxonomy, w.treeKeywords})
        tree->setEnabled(true);
    w.FrameMetadata->setEnabled(true);
    if (!w.chkColdStory->isChecked()) {
        SetBackColor(w.txtPublicationDate, window);
        w.udDate->setEnabled(true);
        w.cmdDate->setEnabled(true);
        SetBackColor(w.txtPublicationNumber, window);
        w.udNumber->setEnabled(true);
    }
    // The event date, the cold-story box and the keep-metadata box are enabled again whether or
    // not the story is cold.
    SetBackColor(w.txtEventDate, window);
    w.chkColdStory->setEnabled(true);
    w.udEventDate->setEnabled(true);
    w.cmdEventDate->setEnabled(true);
    w.chkKeepMetadata->setEnabled(true);
    SetFieldsBackColor({w.lstStoryTypes, w.lstStatus, w.lstGenre}, window);
    w.lblMetadataLocked->hide();
}

}  // namespace

// A read-only story keeps the panel as the story reader left it.
void ApplyMetadataLock(bool& locked, bool& recolourNodes) {
    // The last story part's lock is the test; when it is set, neither Lock nor Unlock runs and
    // nothing is repainted. Both arguments are only read here.
    if (StoryUi().TextBox[kStoryPartCount - 1]->Locked())
        return;
    MetadataControls& w = MetadataUi();
    if (locked)
        Lock(w, recolourNodes);
    else
        Unlock(w, recolourNodes);
    // Schedules a repaint of the frame so the new colours and the locked label show at once.
    w.FrameMetadata->update();
}

}  // namespace qb
