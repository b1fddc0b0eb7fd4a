/*
 * Shows the intercept window, which lists the workflow folders of intercepted users and groups
 * with their stories. The constructor builds the status bar, loads the form through the shared
 * take-in window and fills the tree with UpdateIntercept. SourceFolderOf maps a story node back to
 * its folder through the node's tag. ShowInterceptWindow runs the window with exec and returns
 * when it closes.
 */
#include "workflow/frm_intercept.h"

#include <QFileInfo>
#include <QPushButton>

#include "core/config_workflow.h"
#include "core/window_controls.h"
#include "platform/files/paths.h"
#include "platform/widgets/tree_nodes.h"
#include "texts/interface_texts.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

constexpr int kPictureUser = 1;
constexpr int kPictureGroup = 2;

}  // namespace

frmIntercept::frmIntercept(QWidget* parent)
    : TakeInWindow(QStringLiteral("frmIntercept"), TakeInVariant::Intercept, parent) {
    StatusBarIntercept = BuildControls(QStringLiteral("StatusBarIntercept"), nullptr);
    Form_Load(HasWindowControls() ? MenusUi().mnuToolsInterceptWorkflow : nullptr, gTxtToolsInterceptLabel,
              gTxtToolsInterceptAndOpenLabel);
    UpdateIntercept();
}

void frmIntercept::UpdateIntercept() {
    BeginListing();
    // The count is limited by both lists, less their unused entry 0: a count of 5 with four names
    // lists only 3.
    const int count = std::min({gInterceptedUserCount, int(gInterceptedUserNames.size()) - 1,
                                int(gInterceptedUserTypes.size()) - 1});
    for (int k = 1; k <= count; ++k) {
        const QString& name = gInterceptedUserNames[k];
        const bool group = gInterceptedUserTypes[k] == u"Group";
        // Keys such as "G2" or "U3" follow the list position, and the keys of the node's stories
        // begin with that key and "/".
        const QString key = QLatin1String(group ? "G" : "U") + QString::number(k);
        const std::optional<QString> folder = ExistingWorkflowFolderOf(name);
        // A user or group without a folder is reported and skipped, and the listing goes on.
        if (!folder) {
            ReportMissingFolder(name, windowTitle());
            continue;
        }
        AddStoryNodes(AddFolderNode(key, name, group ? kPictureGroup : kPictureUser), key + QLatin1Char('/'), folder);
    }
    // The listing ends with the two take-in buttons passed along.
    EndListing({cmdGet, cmdGetAndOpen});
}

std::optional<QString> frmIntercept::SourceFolderOf(const QTreeWidgetItem& story) {
    return FolderOf(NodeTag(&story));
}

void ShowInterceptWindow() {
    frmIntercept window;
    window.exec();
}

}  // namespace qb
