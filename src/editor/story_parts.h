#pragma once

namespace qb {

struct StoryControls;

// Handlers of the seven story parts TextBox(0..6), of their caption labels and of the story
// frame's margin. Each part handler receives the part's index first.

// ---- The parts as a whole ---------------------------------------------------------------------
void TextBox_Change(int index);     // recount, length status, total, modified flag
void TextBox_GotFocus(int index);   // recolouring, drop mode, current part, undo snapshot
void TextBox_LostFocus(int index);  // empties the selection panels

// ---- Typing, selection and mouse (the typing rules and the selection state) -------------------
void TextBox_KeyDown(int index, int& keyCode, int shift);
void TextBox_KeyPress(int index, int& keyAscii);
void TextBox_KeyUp(int index, int& keyCode, int shift);
void TextBox_Click(int index);
void TextBox_DblClick(int index);
void TextBox_MouseDown(int index, int button, int shift, float x, float y);
void TextBox_SelChange(int index);

// ---- Caption labels and the story frame's margin ----------------------------------------------
void lblTextBox_DblClick(int index);
void lblTextBox_MouseMove(int index, int button, int shift, float x, float y);
void FrameStory_MouseDown(int button, int shift, float x, float y);
void FrameStory_MouseMove(int button, int shift, float x, float y);
void FrameStory_Click();
void FrameStory_DblClick();

// The part a search or the spell check works in shows it by the tooltip background and a bold
// caption; unmarked, it takes the editor's background again.
void MarkPartAtWork(int index, bool marked);

// The display tab a press in the story frame's margin switches to, from the current tab and
// whether the press was above or level with the main text's caption.
int MarginPressTab(int currentTab, bool aboveMainCaption);

// Connects the handlers above to the signals and events of the window's story controls.
void ConnectStoryPartEvents(StoryControls& story);

}  // namespace qb
