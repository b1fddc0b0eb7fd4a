#include "editor/editor_state.h"

namespace qb {

int gTotalCharCount;
std::array<int, kStoryPartCount> gParagraphMarkCount;
bool gColorBreakSelected;
int gLastKeyCode;
bool gAltGrPressed;
int gQANextEntry;
float mFramePressY;
std::array<int, kUndoSlots + 1> gUndoTextBox;
std::array<QString, kUndoSlots + 1> gUndoTextRTF;
int gUndoPosition;
int gUndoLastTextBox;
int gUndoPendingTextBox;

void ResetEditorState() {
    gTotalCharCount = 0;
    gParagraphMarkCount.fill(0);
    gColorBreakSelected = false;
    gLastKeyCode = 0;
    gAltGrPressed = false;
    gQANextEntry = 0;
    mFramePressY = 0;
    // The ring starts empty: a slot that named part 0 with no text would let Undo wipe it.
    gUndoTextBox.fill(-1);
    gUndoTextRTF.fill(QString());
    gUndoPosition = 0;
    gUndoLastTextBox = 0;
    gUndoPendingTextBox = 0;
}

namespace {
[[maybe_unused]] const bool kStartValuesApplied = (ResetEditorState(), RegisterStateReset(ResetEditorState), true);
}  // namespace

}  // namespace qb
