/*
 * Builds the program's single main window and makes it reachable through MainWindow() from its
 * construction to its destruction. The constructor records the instance, hands each of its six
 * *Controls bases to the registry for that type, builds the controls area by area, then connects
 * the events and runs the Wire* steps; the destructor undoes the pointer and the registrations.
 * The window's own Qt events reach the Form_* handlers next to the base class handling.
 */
#include "shell/frm_quillbox.h"

#include <QCloseEvent>

#include "attachments/attachment_events.h"
#include "core/globals.h"
#include "shell/control_builders.h"
#include "metadata/metadata_panel.h"
#include "shell/main_window_events.h"
#include "shell/wire_core.h"
#include "shell/wire_editor.h"
#include "shell/wire_metadata.h"
#include "shell/wire_library.h"
#include "shell/wire_story.h"
#include "shell/wire_setup.h"
#include "shell/wire_texts.h"
#include "shell/wire_transmission.h"
#include "shell/wire_workflow.h"
#include "editor/story_parts.h"

namespace qb {

namespace {
// Set by the constructor and cleared by the destructor; MainWindow() asserts it is set.
frmQuillbox* theMainWindow = nullptr;
}  // namespace

namespace {

template <class Group>
void RegisterGroup(Group* group) {
    ControlRegistry<Group>::Register(group);
}

template <class Group>
void UnregisterGroup(const Group* group) {
    ControlRegistry<Group>::Unregister(group);
}

}  // namespace

frmQuillbox::frmQuillbox() {
    // Set first, so anything the build and wiring steps below reach through MainWindow() already
    // finds this window.
    theMainWindow = this;
    // this converts to the base subobject of the named type, so each registry receives the part of
    // the window it owns.
    RegisterGroup<StoryControls>(this);
    RegisterGroup<MetadataControls>(this);
    RegisterGroup<AttachmentControls>(this);
    RegisterGroup<DisplayControls>(this);
    RegisterGroup<ToolbarControls>(this);
    RegisterGroup<MenuControls>(this);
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
    ConnectMetadataPanel(*this);
    ConnectMainWindowTimers(*this);
    ConnectStoryPartEvents(*this);
    ConnectAttachmentEvents(*this);
    WireMetadata();
    WireEditor();
    WireStory();
    WireCore();
    WireTexts();
    WireLibrary();
    WireTransmission();
    WireWorkflow();
    WireSetup();
}

frmQuillbox::~frmQuillbox() {
    // Cleared only while it still names this window, so destroying another instance does not drop
    // the current one's pointer.
    if (theMainWindow == this)
        theMainWindow = nullptr;
    UnregisterGroup<StoryControls>(this);
    UnregisterGroup<MetadataControls>(this);
    UnregisterGroup<AttachmentControls>(this);
    UnregisterGroup<DisplayControls>(this);
    UnregisterGroup<ToolbarControls>(this);
    UnregisterGroup<MenuControls>(this);
}

bool frmQuillbox::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    else if (event->type() == QEvent::WindowDeactivate)
        Form_Deactivate();
    return QMainWindow::event(event);
}

void frmQuillbox::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    // A handler that sets cancel keeps the window open; Form_Unload runs only once the close is
    // allowed.
    Form_QueryUnload(cancel, 0);
    if (cancel) {
        event->ignore();
        return;
    }
    Form_Unload(cancel);
    event->accept();
}

void frmQuillbox::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmQuillbox::focusInEvent(QFocusEvent* event) {
    QMainWindow::focusInEvent(event);
    Form_GotFocus();
}

frmQuillbox& MainWindow() {
    Q_ASSERT(theMainWindow);
    return *theMainWindow;
}

bool HasMainWindow() {
    return theMainWindow != nullptr;
}

}  // namespace qb
