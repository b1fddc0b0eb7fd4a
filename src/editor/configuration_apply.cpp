#include "editor/configuration_apply.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

#include "core/config_marks.h"
#include "core/config_story_sections.h"
#include "core/window_controls.h"
#include "editor/story_controls.h"
#include "editor/story_frame_geometry.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"

namespace qb {

namespace {

const char* const kShownHeightProperty = "qbShownHeight";  // a hidden part's height before it was hidden

void HidePart(StoryControls& story, int part) {
    RichTextBox* box = story.TextBox[part];
    if (Tag(box) != kInvisibleMark) box->setProperty(kShownHeightProperty, box->height());
    SetShown(story.lblTextBox[part], false);
    SetShown(story.lblNbTextBox[part], false);
    SetShown(box, false);
    SetHeightPixels(box, 0);
    SetTag(box, kInvisibleMark);
}

// A part that an earlier configuration hid is in use again: which story type shows it is the
// story type's business, but it must no longer be barred.
void RestoreHiddenPart(StoryControls& story, int part) {
    RichTextBox* box = story.TextBox[part];
    if (Tag(box) != kInvisibleMark) return;
    SetTag(box, QString());
    SetShown(story.lblTextBox[part], true);
    SetShown(story.lblNbTextBox[part], true);
    SetHeightPixels(box, box->property(kShownHeightProperty).toInt());
}

// A part's row holds its caption and, under it, its count. A part configured lower than they need
// (a one-line part, in a desktop font larger than the one the heights were chosen with) is made
// that high, so that the next part's caption never lands on this part's count.
int RowHeightTwips(const StoryControls& story, int part) {
    const QLabel& count = *story.lblNbTextBox[part];
    return kCountBelowCaption + PixelsToTwips(qMax(count.height(), count.sizeHint().height()), Qt::Vertical);
}

void ApplyPart(StoryControls& story, int part, const StoryPartEntry& entry) {
    SetCaption(story.lblTextBox[part], entry.name);
    if (!entry.hidden) RestoreHiddenPart(story, part);
    if (entry.heightTwips)
        SetHeightTwips(story.TextBox[part], qMax(*entry.heightTwips, RowHeightTwips(story, part)));
    if (entry.hidden) HidePart(story, part);
}

}  // namespace

void ApplyStoryPartsConfiguration() {
    if (!HasWindowControls()) return;
    for (int part = 0; part < kStoryPartCount; ++part) {
        const StoryPartEntry& entry = gStorySection.parts[part];
        if (entry.present) ApplyPart(StoryUi(), part, entry);
    }
}

void ApplyNotesConfiguration() {
    if (!HasWindowControls()) return;
    QTreeWidget* tree = StoryUi().treeNotes;
    if (gStorySection.notesPresent) {
        SetCaption(MenusUi().mnuPopupAddNote, gStorySection.notesAddHere);
        SetToolTipText(tree, gNotesToolTipText);
        SetShown(tree, gNotesVisible);
        SetEnabledState(tree, gNotesVisible);
    }
    const QString key = QStringLiteral("N1");
    if (FindNode(tree, key) != nullptr) return;
    AddNode(tree, nullptr, key, gNotesName + QStringLiteral(" [0]"))->setExpanded(true);
}

}  // namespace qb
