// The details of the node clicked in the tracking tree and the order of its history.
#include "tracking/frm_tracking.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTreeWidget>

#include "core/config_workflow.h"
#include "core/globals.h"
#include "platform/colors/system_colors.h"
#include "platform/files/paths.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "tracking/tracked_node_details.h"
#include "tracking/tracked_story_details.h"
#include "workflow/history_entry_look.h"

namespace qb {

namespace {

// Index handed to SystemColor for the history list's background while a story is shown.
constexpr int kSystemWindowColour = 5;

// The history and the two caption labels of the detail lines are offered for a story only.
void EnableStoryParts(frmTracking& w, bool story) {
    w.FrameLogs->setEnabled(story);
    w.TabStripLogs->setEnabled(story);
    w.lvLogs->setEnabled(story);
    w.lblCreation->setEnabled(story);
    w.lblLastSave->setEnabled(story);
    // A disabled history list takes the window's colour, so it reads as empty ground rather than a
    // blank list.
    SetBackColor(w.lvLogs, story ? SystemColor(kSystemWindowColour) : w.palette().color(QPalette::Window));
}

void ShowStory(frmTracking& w, const QString& fileName) {
    w.txtStory->show();
    w.Image1->hide();
    // The search text and the match-case box go with the read so that matches come back as the
    // bold ranges shown in the body.
    const TrackedStoryDetails details = ReadTrackedStoryDetails(gTrackingTextsDirectory, fileName,
                                                                w.lstTxtSearch->currentText(), w.chkMatchCase->isChecked());
    if (details.parsed) {
        // Without a last saver, the send-message entry stays as treeTracking_Click left it,
        // hidden.
        if (!details.lastSaver.isEmpty()) {
            w.lblTxtLastAuthor->setText(details.lastSaver);
            w.mnuPopupSendMessage->setVisible(details.sendEntryVisible);
        }
        ShowTextWithBoldRanges(*w.txtStory, details.bodyText, details.boldRanges);
        // Appends to the stores that treeTracking_Click emptied, so only this story's history is
        // kept.
        for (const TrackedHistoryEntry& entry : details.history) {
            w.lstLogsTypes << entry.type;
            w.lstLogs << entry.text;
        }
        w.lblTxtCreation->setText(details.creationLine);
        w.lblTxtLastSave->setText(details.lastSaveLine);
    }
    // Runs even when the details did not parse, so the history parts are offered with whatever
    // heading came back.
    EnableStoryParts(w, true);
    SetBackColor(w.txtStory, ColorFromValue(gBackgroundColor));
    w.FrameInformations->setTitle(details.heading);
    // Must follow the filling of lstLogs and lstLogsTypes, since the list is rebuilt from them for
    // the tab now selected.
    w.TabStripLogs_Click();
}

void ShowPhoto(frmTracking& w, const QString& fileName) {
    EnableStoryParts(w, false);
    w.FrameInformations->setTitle(QString());
    w.lblTxtLastAuthor->clear();
    // Only a file of the tracking images folder is read; one that does not load leaves no picture.
    QPixmap picture;
    const QString folder = NativePath(gTrackingImagesDirectory);
    if (const std::optional<QString> path = folder.isEmpty() ? std::nullopt : SafeChildPath(folder, fileName))
        picture.load(*path);
    if (!picture.isNull()) {
        w.Image1->setScaledContents(true);
        w.Image1->setPixmap(picture);
        // The label is sized to the photo fitted into the story box's area, and scaled contents
        // stretch the picture to that size.
        w.Image1->resize(FitPhotoInArea(picture.size(), w.txtStory->size()));
    }
    w.Image1->show();
    // Raised above the story box before that box is hidden.
    w.Image1->raise();
    SetBackColor(w.txtStory, w.palette().color(QPalette::Window));
    w.txtStory->hide();
}

void ShowGroup(frmTracking& w, const QTreeWidgetItem& node) {
    EnableStoryParts(w, false);
    SetBackColor(w.txtStory, w.palette().color(QPalette::Window));
    w.txtStory->show();
    w.Image1->hide();
    w.lblTxtLastAuthor->clear();
    w.FrameInformations->setTitle(QString());
    // The group's path and the count found below it make up the text.
    w.txtStory->SetText(TrackingGroupSummary(TrackingNodePath(node), CountBelowTrackingNode(node)));
}

}  // namespace

void frmTracking::treeTracking_Click() {
    // Every click starts from an empty panel in the colour of normal text.
    ShowTextWithBoldRanges(*txtStoryDraft, QString(), {});
    ShowTextWithBoldRanges(*txtStory, QString(), {});
    lstLogs.clear();
    lstLogsTypes.clear();
    lvLogs->clear();
    lblTxtCreation->clear();
    lblTxtLastSave->clear();
    FrameInformations->setTitle(QString());
    // Each click offers both delete entries again; only a story with a last saver can show the
    // send entry.
    mnuPopupDeleteAllStories->setVisible(true);
    mnuPopupDeleteStories->setVisible(true);
    mnuPopupSendMessage->setVisible(false);
    Image1->clear();

    const QTreeWidgetItem* node = treeTracking->currentItem();
    // With no current node, the panel stays empty.
    if (node == nullptr)
        return;
    const QString tag = NodeTag(node);
    switch (KindOfTrackingTag(tag)) {
    // The file name is the tag after its first character; an OtherFile node keeps the panel as
    // cleared above.
    case TrackingNodeKind::Story: ShowStory(*this, tag.mid(1)); break;
    case TrackingNodeKind::Photo: ShowPhoto(*this, tag.mid(1)); break;
    case TrackingNodeKind::OtherFile: break;
    case TrackingNodeKind::Group: ShowGroup(*this, *node); break;
    }
}

void frmTracking::TabStripLogs_Click() {
    lvLogs->clear();
    // Tab indexes start at 0 and HistoryRowsForTab takes them from 1, so the first tab asks for 1.
    for (const HistoryRow& row : HistoryRowsForTab(lstLogs, lstLogsTypes, TabStripLogs->currentIndex() + 1)) {
        auto* item = new QTreeWidgetItem(lvLogs, {row.text});
        // Rows get pictures only once a history image list has been chosen, and a colour only
        // where the row names one.
        if (lvLogsImages != nullptr)
            item->setIcon(0, lvLogsImages->Image(row.icon));
        if (row.colour)
            item->setForeground(0, *row.colour);
    }
    // The selection shows only while the list has the focus.
    QPalette look = lvLogs->palette();
    // In the inactive group, the highlight turns transparent and its text takes the normal text
    // colour.
    look.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    look.setColor(QPalette::Inactive, QPalette::HighlightedText, look.color(QPalette::Inactive, QPalette::Text));
    lvLogs->setPalette(look);
}

}  // namespace qb
