/*
 * Switches the main window between its four display views, and opens tool windows, by name through
 * ShowView. Each view function selects its tab and presses only its own Tools button. It then sets
 * the Display and Search menu marks and enabled states, shows or hides frames, trees and
 * splitters, and sets editing and the image column. Zoom only changes the tab and button and
 * arranges the text boxes, keeping the menus as the last view left them. The helpers call
 * MainWindow() directly, so ShowView's HasMainWindow check guards them all.
 */
#include "shell/view_switching.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <array>

#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_sections.h"
#include "core/globals.h"
#include "editor/story_tab_layout.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "shell/main_window_layout.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "transmission/transmission_services.h"
#include "workflow/workflow_services.h"

namespace qb {

namespace {

// The four view buttons; PressOnly walks these to release all but one.
const std::array<QString, 4> kViewKeys = {QStringLiteral("Informations"), QStringLiteral("Story"),
                                          QStringLiteral("Zoom"), QStringLiteral("Images")};

struct ToolWindow {
    const char* name;
    void (*open)();
};
// Tool windows that ShowView opens by exact name when the name is none of the four views.
constexpr std::array<ToolWindow, 6> kToolWindows{{
    {"Logs", ShowListLogsWindow},
    {"SendFTP", ShowFTPWindow},
    {"SendWorkflow", ShowWorkflowWindow},
    {"ReceiveWorkflow", ShowReceiveWindow},
    {"InterceptWorkflow", ShowInterceptWindow},
    {"SendMail", ShowSMTPWindow},
}};

// The read-only lock of a story stands on all seven parts; the main text tells it.
bool StoryEditable() {
    return !MainWindow().TextBox[6]->Locked();
}

void PressOnly(const QString& pressed) {
    for (const QString& key : kViewKeys)
        PressViewButton(key, key == pressed);
}

// Selecting the tab runs the tab handler, which shows this same view once more: both runs set
// the same state.
void ShowTab(int tab, const QString& key) {
    MainWindow().SSTabDisplay->setCurrentIndex(tab);
    ShowTabPicture(tab, key);
}

void SetEnabled(std::initializer_list<QAction*> items, bool enabled) {
    for (QAction* item : items)
        item->setEnabled(enabled);
}

void SetVisible(std::initializer_list<QWidget*> controls, bool visible) {
    for (QWidget* control : controls)
        control->setVisible(visible);
}

void SetChecked(std::initializer_list<QAction*> items, bool checked) {
    for (QAction* item : items) {
        // A QAction ignores setChecked until it is checkable, so each item is made checkable
        // first.
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

// The search items that the text views offer and the images view withholds; replacing only in
// an editable story.
void EnableSearchItems(bool enabled, bool publicationSearches) {
    frmQuillbox& w = MainWindow();
    SetEnabled({w.mnuDisplayParagraphs, w.mnuSearchText}, enabled);
    // In a read-only story the replace item keeps whatever state it had.
    if (StoryEditable())
        w.mnuReplaceText->setEnabled(enabled);
    w.mnuSearchNextOccurrence->setEnabled(enabled);
    SetEnabled({w.mnuSearchPublications, w.mnuSearchTaxonomy}, publicationSearches);
}

// The edition toolbar and menus follow the view only in an editable story: a read-only story
// keeps them disabled.
void EnableEditing(bool enabled) {
    // In a read-only story nothing here changes, whatever enabled is.
    if (!StoryEditable())
        return;
    frmQuillbox& w = MainWindow();
    w.ToolbarEdition->setEnabled(enabled);
    // The toolbar itself and every button in it, separators included, take the same state.
    for (QAction* button : w.ToolbarEdition->Buttons())
        button->setEnabled(enabled);
    SetEnabled({w.mnuEdition->menuAction(), w.mnuInsert->menuAction(), w.mnuFormat->menuAction(),
                w.mnuToolsSpellChecker},
               enabled);
}

void HideImageColumn() {
    frmQuillbox& w = MainWindow();
    SetVisible({w.ImageMetadata, w.SliderImagesMetadata, w.lblNbImages}, false);
}

int NodeCount(QTreeWidget* tree) {
    int count = 0;
    // Counts every item at every depth, not only the top-level ones.
    for (QTreeWidgetItemIterator node(tree); *node; ++node)
        ++count;
    return count;
}

void ShowImageColumn() {
    frmQuillbox& w = MainWindow();
    // With gImagesVisible false the column is left untouched, neither shown nor hidden.
    if (!gImagesVisible)
        return;
    w.ImageMetadata->show();
    const bool severalImages = gImageCount > 1;
    w.SliderImagesMetadata->setVisible(severalImages);
    // With gImageCount 3, the slider is shown and the label hidden. With gImageCount 1 and a tree
    // of two items, the slider is hidden and the label shown. A tree of exactly one item hides
    // both.
    w.lblNbImages->setVisible(!severalImages && NodeCount(w.treeImages) != 1);
}

void ShowInformations() {
    frmQuillbox& w = MainWindow();
    ShowTab(kTabInformations, QStringLiteral("Informations"));
    SetEnabled({w.mnuDisplayMetadataPreferred, w.mnuDisplayMetadataFull}, true);
    EnableSearchItems(true, true);
    PressOnly(QStringLiteral("Informations"));
    w.treePublications->show();
    // The taxonomy and keywords trees come back only when their flags are set; otherwise they keep
    // their state.
    if (gTaxonomyVisible)
        SetVisible({w.treeTaxonomy, w.SizeBarH}, true);
    if (gKeywordsVisible)
        SetVisible({w.treeKeywords, w.SizeBar2H}, true);
    SetVisible({w.SizeBarV, w.SizeBarVText}, true);
    w.SizeBarVImage->hide();
    SetChecked({w.mnuDisplayMetadata}, true);
    SetChecked({w.mnuDisplayStory, w.mnuDisplayTextZoom, w.mnuDisplayImages}, false);
    w.FrameImages->hide();
    EnableEditing(true);
    PressViewButton(QStringLiteral("Zoom"), false);
    ResizeStoryFrame(1);
    SetVisible({w.FrameMetadata, w.cmdMetadataTooltip, w.FrameStory}, true);
    ShowImageColumn();
}

void ShowStory() {
    frmQuillbox& w = MainWindow();
    ShowTab(kTabStory, QStringLiteral("Story"));
    SetEnabled({w.mnuDisplayMetadataPreferred, w.mnuDisplayMetadataFull}, false);
    EnableSearchItems(true, false);
    PressOnly(QStringLiteral("Story"));
    SetVisible({w.treePublications, w.treeTaxonomy, w.SizeBarH, w.treeKeywords, w.SizeBar2H, w.FrameMetadata,
                w.SizeBarV},
               false);
    w.SizeBarVText->show();
    w.SizeBarVImage->hide();
    // The Story and Zoom marks follow the zoom arrangement.
    SetChecked({w.mnuDisplayMetadata, w.mnuDisplayImages}, false);
    w.FrameImages->hide();
    EnableEditing(true);
    ResizeStoryFrame(2);
    w.FrameStory->show();
    // In Story the metadata tooltip button follows gMetadataVisible, even though the metadata
    // frame itself is hidden.
    w.cmdMetadataTooltip->setVisible(gMetadataVisible);
    HideImageColumn();
}

void ShowZoom() {
    ShowTab(kTabZoom, QStringLiteral("Zoom"));
    PressOnly(QStringLiteral("Zoom"));
    // Zoom leaves the menus, frames and editing state as the previous view set them.
    ArrangeTextBoxes();
}

void ShowImageSlots() {
    frmQuillbox& w = MainWindow();
    // The loop starts at 1: every slot but the first is hidden with its caption and credit, and
    // slot 0 alone is shown.
    for (int slot = 1; slot < w.Image1.size(); ++slot)
        SetVisible({w.Image1[slot], w.txtImageCaption[slot], w.txtImageCredit[slot]}, false);
    SetVisible({w.Image1[0], w.txtImageCaption[0], w.txtImageCredit[0]}, true);
}

void ShowImages() {
    frmQuillbox& w = MainWindow();
    ShowTab(kTabImages, QStringLiteral("Images"));
    PressOnly(QStringLiteral("Images"));
    SetEnabled({w.mnuDisplayMetadataPreferred, w.mnuDisplayMetadataFull}, false);
    EnableSearchItems(false, false);
    SetVisible({w.treePublications, w.treeTaxonomy, w.SizeBarH, w.treeKeywords, w.SizeBar2H, w.FrameMetadata,
                w.SizeBarV, w.SizeBarVText},
               false);
    w.SizeBarVImage->show();
    w.FrameStory->hide();
    SetChecked({w.mnuDisplayMetadata, w.mnuDisplayStory, w.mnuDisplayTextZoom}, false);
    SetChecked({w.mnuDisplayImages}, true);
    w.FrameImages->show();
    w.cmdMetadataTooltip->hide();
    ShowImageSlots();
    // Images disables editing even in an editable story.
    EnableEditing(false);
    HideImageColumn();
}

bool OpenToolWindow(const QString& name) {
    for (const ToolWindow& window : kToolWindows) {
        // The comparison is exact and case-sensitive; an unknown name opens nothing and returns
        // false.
        if (name == QLatin1String(window.name)) {
            window.open();
            return true;
        }
    }
    return false;
}

}  // namespace

void PressViewButton(const QString& key, bool pressed) {
    // Does nothing before the Tools toolbar exists or when no button has that key.
    if (KeyedToolbar* tools = MainWindow().ToolbarTools) {
        if (QAction* button = tools->Button(key))
            button->setChecked(pressed);
    }
}

void ShowTabPicture(int currentTab, const QString& key) {
    frmQuillbox& window = MainWindow();
    // The same choice of Tools list as ChosenIconSet makes, so the tab picture matches the
    // button's.
    const ImageList& pictures = gClassicButtons ? window.ImageList2_16x16 : window.ImageList2_20x20;
    for (int tab = 0; tab < window.SSTabDisplay->count(); ++tab)
        window.SSTabDisplay->setTabIcon(tab, tab == currentTab ? pictures.Image(pictures.IndexOf(key)) : QIcon());
}

void ShowView(const QString& name) {
    if (!HasMainWindow())
        return;
    // Since names are compared exactly, "story" falls through to OpenToolWindow and changes
    // nothing.
    if (name == u"Informations")
        ShowInformations();
    else if (name == u"Story")
        ShowStory();
    else if (name == u"Zoom")
        ShowZoom();
    else if (name == u"Images")
        ShowImages();
    else
        OpenToolWindow(name);
    // update only schedules a repaint; it runs for tool-window and unknown names as well.
    MainWindow().FrameMetadata->update();
}

}  // namespace qb
