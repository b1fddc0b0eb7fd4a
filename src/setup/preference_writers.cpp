/*
 * Stores colour and font preferences the moment they are confirmed, pushes them to the main
 * window's controls, and applies the rest of the preferences when OK is pressed. Each Store
 * function sets the global first, then writes the preference, then touches only controls whose
 * registry reports them built. Background slots go through one table that ties each slot to its
 * global and key. Fonts re-font story parts through a scratch rich-text box. ApplyPreferencesAtOk
 * reads globals already stored and ends with the main window's hooks.
 */
#include "setup/preference_writers.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/globals.h"
#include "core/shared_helpers.h"
#include "core/window_display.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "metadata/metadata_services.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "settings/preferences.h"
#include "setup/setup_hooks.h"

namespace qb {

// One hooks object for the whole program, built on the first call: the main window fills it and
// the setup windows read it through this same reference.
SetupHooks& setupHooks() {
    static SetupHooks hooks;
    return hooks;
}

namespace {

constexpr int kZoomFontSlot = 7;
constexpr int kNormalMainTextFontSlot = 6;

struct BackgroundSlot {
    qint32* variable;
    const char* key;
};

// Row n is background slot n. Background sends any slot outside 0 to 2 to the last row, the
// margin, so slots -1 and 9 both store BackgroundColorMargin.
const BackgroundSlot kBackgrounds[] = {
    {&gBackgroundColor, "BackgroundColor"},
    {&gBackgroundColorTeleprompter, "BackgroundColorTeleprompter"},
    {&gBackgroundColorLogs, "BackgroundColorLogs"},
    {&gBackgroundColorMargin, "BackgroundColorMargin"},
};

const BackgroundSlot& Background(int slot) {
    return kBackgrounds[slot >= 0 && slot < 3 ? slot : 3];
}

void ShowBackground(QWidget* control, qint32 colour) {
    if (!control)
        return;
    SetBackColor(control, ColorFromValue(colour));
    control->setAutoFillBackground(true);
}

// Only nodes with a painted background of the old colour change. A node never given a background
// has a default brush, black with no style, so without the NoBrush test a move away from black
// would colour every plain node.
void RecolourNodes(QTreeWidget* tree, const QColor& from, const QColor& to) {
    if (!tree)
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->background(0).color() == from && (*it)->background(0).style() != Qt::NoBrush)
            (*it)->setBackground(0, to);
    }
}

// False when the toolbars are not built or have no Zoom button, so font changes then count as the
// normal view.
bool ZoomPressed() {
    if (!ControlRegistry<ToolbarControls>::Has() || !ToolbarsUi().ToolbarTools)
        return false;
    const QAction* zoom = ToolbarsUi().ToolbarTools->Button(QStringLiteral("Zoom"));
    return zoom && zoom->isChecked();
}

// The part's whole text takes the slot's font through the scratch box; colours, underline and
// protected runs stay.
void Refont(int part, int slot) {
    if (!ControlRegistry<StoryControls>::Has())
        return;
    RichTextBox& draft = *StoryUi().rtfDraft;
    RichTextBox& box = *StoryUi().TextBox[part];
    draft.SetTextRTF(box.TextRTF());
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    draft.SetSelFontName(gFontName[slot]);
    draft.SetSelFontSize(gFontSize[slot]);
    draft.SetSelBold(gFontBold[slot]);
    draft.SetSelItalic(gFontItalic[slot]);
    box.SetTextRTF(draft.TextRTF());
}

}  // namespace

// ColorFromValue resolves a stored value, a system colour included, to the colour shown now.
// Confirming that same colour returns the stored value, not its current RGB.
qint32 ChosenColorValue(qint32 start, const QColor& chosen) {
    return ColorFromValue(start) == chosen ? start : ValueFromColor(chosen);
}

qint32 BackgroundColorOf(int slot) {
    return *Background(slot).variable;
}

void StoreBackgroundColor(int slot, qint32 colour) {
    const BackgroundSlot& row = Background(slot);
    *row.variable = colour;
    WritePreferenceColor(QLatin1String(row.key), colour);
    // Slot 0 repaints every story part, and the signature field only while a signature button is
    // checked. The margin slot repaints the story frame. Slots 1 and 2 are only stored.
    if (row.variable == &gBackgroundColor && ControlRegistry<StoryControls>::Has()) {
        for (RichTextBox* part : StoryUi().TextBox)
            ShowBackground(part, colour);
        if (ControlRegistry<MetadataControls>::Has()) {
            const MetadataControls& m = MetadataUi();
            if ((m.cmdSignature[0] && m.cmdSignature[0]->isChecked()) ||
                (m.cmdSignature[1] && m.cmdSignature[1]->isChecked()))
                ShowBackground(m.txtSignature, colour);
        }
    } else if (row.variable == &gBackgroundColorMargin && ControlRegistry<StoryControls>::Has()) {
        ShowBackground(StoryUi().FrameStory, colour);
    }
}

void StoreBookmarksColor(qint32 colour) {
    // The substituted yellow is what gets stored and split into the red, green and blue globals,
    // not the colour the user picked.
    gBookmarksColor = colour == RGB(0, 255, 0) ? RGB(255, 255, 0) : colour;
    WritePreferenceColor(QStringLiteral("BookmarksColor"), gBookmarksColor);
    SplitColorRGB(gBookmarksColor, gBookmarksColorRed, gBookmarksColorGreen, gBookmarksColorBlue);
}

void StoreInformationsColor(qint32 colour) {
    // Read before the global changes: RecolourNodes looks for nodes still showing this old colour.
    const QColor before = ColorFromValue(gColorInformations);
    gColorInformations = colour;
    WritePreferenceColor(QStringLiteral("ColorInformations"), colour);
    // When the metadata is locked, the colour is still stored and written, and only the trees keep
    // their old highlight.
    if (gLockMetadata || !ControlRegistry<MetadataControls>::Has())
        return;
    const MetadataControls& m = MetadataUi();
    for (QTreeWidget* tree : {m.treePublications, m.treeTaxonomy, m.treeKeywords})
        RecolourNodes(tree, before, ColorFromValue(colour));
}

void StoreInterColor(int level, qint32 colour) {
    gInterColor.at(level) = colour;
    // Keys count from 1: level 0 is stored as InterColor1.
    WritePreferenceColor(QStringLiteral("InterColor%1").arg(level + 1), colour);
}

void StoreClassificationColor(bool general, qint32 colour) {
    (general ? gClassificationColorGeneral : gClassificationColorLocal) = colour;
    WritePreferenceColor(general ? QStringLiteral("ClassificationColorGeneral")
                                 : QStringLiteral("ClassificationColorLocal"),
                         colour);
    if (!ControlRegistry<MetadataControls>::Has())
        return;
    if (gShowAllPublications)
        ShowAllPublications();
    else
        ShowPreferredPublications();
}

void StoreFont(int slot, const QFont& font) {
    gFontName.at(slot) = font.family();
    gFontSize[slot] = font.pointSizeF();
    gFontBold[slot] = font.bold();
    gFontItalic[slot] = font.italic();
    WriteFontPreference(slot);
    // Slots below 6 re-font the story part of the same number. Slot 6 re-fonts the last part only
    // outside the Zoom view and slot 7 only inside it, so that part wears the font of the view it
    // is in. Any other slot is stored with no change on screen.
    if (slot < kNormalMainTextFontSlot)
        Refont(slot, slot);
    else if ((slot == kNormalMainTextFontSlot && !ZoomPressed()) || (slot == kZoomFontSlot && ZoomPressed()))
        Refont(kStoryPartCount - 1, slot);
}

void ApplyPreferencesAtOk() {
    // The countdown restarts from the stored interval, so a changed interval counts from OK rather
    // than from the old remainder.
    gBackupAutoCountdown = gBackupAutoTime;
    if (ControlRegistry<DisplayControls>::Has()) {
        const DisplayControls& d = DisplayUi();
        if (d.TimerBackupAuto) {
            if (gBackupAuto)
                d.TimerBackupAuto->start();
            else
                d.TimerBackupAuto->stop();
        }
        if (StatusBar* bar = d.StatusBarQuillbox) {
            // A panel whose feature is now off loses its text and picture. A panel still on is
            // left for its own updates to fill.
            if (!gTooMuchNotEnough) {
                bar->SetPanelText(kPanelLength, QString());
                bar->SetPanelPicture(kPanelLength, QPixmap());
            }
            if (!gStatusSelected) {
                bar->SetPanelText(kPanelSelection, QString());
                bar->SetPanelPicture(kPanelSelection, QPixmap());
                bar->SetPanelText(kPanelSelectionWords, QString());
            }
        }
    }
    if (ControlRegistry<MenuControls>::Has() && MenusUi().mnuAutoTypography)
        MenusUi().mnuAutoTypography->setEnabled(gFrenchQuotationMarks || gNonBreakingSpaces || gRemoveDuplicateSpaces);
    if (ControlRegistry<StoryControls>::Has()) {
        for (RichTextBox* part : StoryUi().TextBox)
            part->setTabChangesFocus(!gTabInText);
    }
    if (setupHooks().ResizeStatusBarPanels)
        setupHooks().ResizeStatusBarPanels();
    if (setupHooks().RepaintMainWindow)
        setupHooks().RepaintMainWindow();
}

}  // namespace qb
