#pragma once

#include <QMainWindow>

#include "attachments/attachment_controls.h"
#include "shell/display_controls.h"
#include "shell/menu_controls.h"
#include "metadata/metadata_controls.h"
#include "editor/story_controls.h"
#include "shell/toolbar_controls.h"

namespace qb {

// The main window, the program's composition root: it builds every control under the name the
// rest of the program uses (TextBox[i], mnuFileSave, treeKeywords…), grouped by area in the
// *Controls bases, registers each group with the part of the program that owns it (StoryUi(),
// MetadataUi(), AttachmentsUi(), MenusUi(), ToolbarsUi(), DisplayUi()) and wires the parts
// together. Nothing outside shell/ knows this class.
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

// The program's one main window, for the shell's own files. Only valid while it exists (from its
// construction to its destruction); HasMainWindow() tells whether it does.
frmQuillbox& MainWindow();
bool HasMainWindow();

}  // namespace qb
