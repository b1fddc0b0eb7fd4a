#pragma once

#include <QMainWindow>

#include "shell/attachment_controls.h"
#include "shell/display_controls.h"
#include "shell/menu_controls.h"
#include "shell/metadata_controls.h"
#include "shell/story_controls.h"
#include "shell/toolbar_controls.h"

namespace qb {

// The main window: the hub through which every subsystem reaches the story being edited. Its
// controls keep the names the rest of the program uses (TextBox[i], mnuFileSave, treeKeywords…);
// they are grouped by area in the *Controls bases, each built by the file of that area, so that
// MainWindow().mnuFileSave and MainWindow().TextBox[6] read as they do everywhere else.
class frmQuillbox : public QMainWindow,
                   public StoryControls,
                   public MetadataControls,
                   public AttachmentControls,
                   public DisplayControls,
                   public ToolbarControls,
                   public MenuControls {
    Q_OBJECT

public:
    frmQuillbox();
    ~frmQuillbox() override;

protected:
    // The window's own events reach their handlers (main_window_events.h).
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// The program's one main window. Only valid while it exists (from its construction to its
// destruction); HasMainWindow() tells whether it does.
frmQuillbox& MainWindow();
bool HasMainWindow();

}  // namespace qb
