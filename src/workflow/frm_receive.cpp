/*
 * Lists the stories waiting in the user's own workflow folder and in the group's, and takes them
 * in one at a time or all at once. The listing uses TakeInWindow's BeginListing, AddFolderNode,
 * AddStoryNodes and EndListing. SourceFolderOf maps a story node back to its folder by the key of
 * its parent node, looking the folder up again at take-in time. cmdGetAll_Click walks every story
 * node through one PublishBatch and commits it whenever enough source removals are pending, and
 * once at the end.
 */
#include "workflow/frm_receive.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/tree_nodes.h"
#include "texts/interface_texts.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

// Picture numbers for the two folder nodes.
constexpr int kPictureUser = 1;
constexpr int kPictureGroup = 2;

// Folder node keys; SourceFolderOf tells the group's stories from the user's by their parent's
// key.
const QString kUserKey = QStringLiteral("U");
const QString kGroupKey = QStringLiteral("G");

// Sources waiting for their copies to reach the disk: a few hundred stories' worth.
constexpr qsizetype kBatchRemovals = 1000;

}  // namespace

frmReceive::frmReceive(QWidget* parent) : TakeInWindow(QStringLiteral("frmReceive"), TakeInVariant::Receive, parent) {
    cmdGetAll = new QPushButton(QStringLiteral("Get all"));
    cmdGetAll->setObjectName(QStringLiteral("cmdGetAll"));
    cmdGetAll->setAutoDefault(false);
    StatusBarReceive = BuildControls(QStringLiteral("StatusBarReceive"), cmdGetAll);
    connect(cmdGetAll, &QPushButton::clicked, this, [this] { cmdGetAll_Click(); });
    // The menu action is passed only when window controls exist, and nullptr otherwise.
    Form_Load(HasWindowControls() ? MenusUi().mnuToolsReceiveWorkflow : nullptr, gTxtToolsReceiveLabel,
              gTxtToolsReceiveAndOpenLabel);
    SetCaptionWhenNotEmpty(cmdGetAll, gTxtToolsReceiveAllLabel);
    UpdateReceive();
}

void frmReceive::UpdateReceive() {
    BeginListing();
    // Without a workflow directory neither folder is listed, but EndListing still runs, so the
    // count and buttons match the empty tree.
    if (!gWorkflowDirectory.isEmpty()) {
        if (!gAuthor.isEmpty())
            AddStoryNodes(AddFolderNode(kUserKey, gAuthor, kPictureUser), kUserKey, ExistingWorkflowFolderOf(gAuthor));
        if (!gGroup.isEmpty())
            AddStoryNodes(AddFolderNode(kGroupKey, gGroup, kPictureGroup), kGroupKey, ExistingWorkflowFolderOf(gGroup));
    }
    EndListing({cmdGet, cmdGetAndOpen, cmdGetAll});
}

std::optional<QString> frmReceive::SourceFolderOf(const QTreeWidgetItem& story) {
    const QTreeWidgetItem* parent = story.parent();
    // Only a parent keyed "G" selects the group; a story under "U" or with no parent resolves to
    // the user's folder.
    const QString& name = parent && NodeKey(parent) == kGroupKey ? gGroup : gAuthor;
    // Looked up again rather than taken from the listing, because the folder may have gone since;
    // a missing one is reported under the window's prompt title and yields no folder.
    std::optional<QString> folder = ExistingWorkflowFolderOf(name);
    if (!folder)
        ReportMissingFolder(name, PromptTitle());
    return folder;
}

void frmReceive::cmdGetAll_Click() {
    ClearPreview();
    // Counters restart at zero, so the summary covers only this run.
    counters_ = {};
    // The tree stays as it was listed: a story another workstation took meanwhile is simply gone.
    // The copies reach the disk a batch at a time; the sources go after each batch.
    PublishBatch batch;
    for (const QTreeWidgetItem* node : AllNodes(*treeReceive)) {
        // Nodes without a tag are folder nodes and are skipped.
        if (NodeTag(node).isEmpty())
            continue;
        const std::optional<QString> folder = SourceFolderOf(*node);
        if (!folder) {
            // Copies already made are committed before reporting, so their sources still go; the
            // window then stays open rather than accepting.
            batch.Commit();
            ReportFilesLeft(counters_);
            return;
        }
        const TakeInOutcome outcome = TakeIn(*node, *folder, batch).outcome;
        // A refused story or one with no parser ends the loop; the committed batch and the summary
        // still follow and the window closes.
        if (outcome == TakeInOutcome::Refused || outcome == TakeInOutcome::NoParser)
            break;
        // Once 1000 removals are pending, the batch is committed and the loop carries on.
        if (batch.PendingRemovals() >= kBatchRemovals)
            batch.Commit();
    }
    batch.Commit();
    ShowTakeInSummary(counters_);
    accept();
}

void ShowReceiveWindow() {
    frmReceive window;
    window.exec();
}

}  // namespace qb
