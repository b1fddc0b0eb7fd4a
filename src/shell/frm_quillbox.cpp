#include "shell/frm_quillbox.h"

#include "core/globals.h"
#include "editor/story_parts.h"

namespace qb {

namespace {
frmQuillbox* theMainWindow = nullptr;
}  // namespace

frmQuillbox::frmQuillbox() {
    theMainWindow = this;
    setObjectName(QStringLiteral("frmQuillbox"));
    setWindowTitle(kProductName + QLatin1Char(' ') + gAppVersion);

    // Areas first, then what refers to them: the tabs and status bar hold the frames, the
    // toolbars and menus dispatch to commands that act on all of them.
    BuildStoryControls(*this);
    BuildMetadataControls(*this);
    BuildAttachmentControls(*this);
    BuildDisplayControls(*this);
    BuildToolbars(*this);
    BuildMenus(*this);
    ConnectStoryPartEvents(*this);
}

frmQuillbox::~frmQuillbox() {
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

frmQuillbox& MainWindow() {
    Q_ASSERT(theMainWindow);
    return *theMainWindow;
}

bool HasMainWindow() {
    return theMainWindow != nullptr;
}

}  // namespace qb
