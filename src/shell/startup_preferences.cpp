/*
 * Applies the preferences read at start-up to the main window: its placement, the check marks and
 * enabled state of several menu items, the story frame's margin colour, and the tab key, font,
 * border and background of each story part. A few globals follow from the preferences here as
 * well, such as the backup countdown. ApplyStartupBorders is separate and gives the trees, display
 * tabs and single-line fields flat borders and the two signature buttons rounded shapes.
 */
#include "shell/startup_preferences.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "core/globals.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/frm_quillbox.h"
#include "platform/widgets/window_chrome.h"
#include "shell/window_placement.h"

namespace qb {

namespace {

// Both the Window and Base roles take the colour, so plain widgets and text-entry controls show it
// alike; auto-fill makes the widget paint its background.
void SetBackground(QWidget* control, qint32 colourValue) {
    QPalette palette = control->palette();
    const QColor colour = ColorFromValue(colourValue);
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// Only the keys present change the font: a missing name keeps the family, a size of zero or less
// keeps the current size, and bold and italic are only ever set to true here.
void ApplyPartFont(RichTextBox* part, const PartFontKeys& keys) {
    QFont font = part->font();
    if (keys.name)
        font.setFamily(*keys.name);
    if (keys.size && *keys.size > 0)
        font.setPointSizeF(*keys.size);
    if (keys.bold)
        font.setBold(true);
    if (keys.italic)
        font.setItalic(true);
    part->setFont(font);
}

}  // namespace

void ApplyStartupPreferences(frmQuillbox& window, const StartupPreferences& preferences) {
    ApplyMainWindowPlacement(window, preferences.mainWindow);

    window.mnuDisplayLockMetadata->setCheckable(true);
    window.mnuDisplayLockMetadata->setChecked(gLockMetadata);
    window.chkKeepMetadata->setChecked(gKeepMetadata);
    window.mnuEditionMultipleClipboard->setCheckable(true);
    window.mnuEditionMultipleClipboard->setChecked(gMultipleClipboardVisible);
    gFrenchQuoteOpen = false;
    // The automatic typography command is enabled when at least one of its three corrections is
    // switched on.
    window.mnuAutoTypography->setEnabled(gFrenchQuotationMarks || gNonBreakingSpaces || gRemoveDuplicateSpaces);
    SetBackground(window.FrameStory, gBackgroundColorMargin);
    // The automatic backup countdown starts again from the full configured time.
    gBackupAutoCountdown = gBackupAutoTime;

    for (int part = 0; part < kStoryPartCount; ++part) {
        RichTextBox* box = window.TextBox[part];
        // With gTabInText set, the Tab key types into the part; otherwise it moves the focus.
        box->setTabChangesFocus(!gTabInText);
        ApplyPartFont(box, preferences.partFonts[part]);
        SetFlatBorder(box, true);
        SetBackground(box, gBackgroundColor);
    }
}

void ApplyStartupBorders(frmQuillbox& window) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             window.treePublications, window.treeTaxonomy, window.treeKeywords, window.treeNotes, window.treeClipboard,
             window.SSTabDisplay, window.treeImages, window.treeOtherFiles, window.txtSignature,
             window.txtPublicationDate, window.txtPublicationNumber, window.txtEventDate})
        SetFlatBorder(control, true);
    SetRoundedRegion(window.cmdSignature[0]);
    SetRoundedRegion(window.cmdSignature[1]);
}

}  // namespace qb
