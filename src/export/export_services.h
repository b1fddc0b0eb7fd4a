#pragma once

namespace qb {

// The export commands of the File menu's Exports submenu. Each exports the saved story and opens
// the result when automatic opening is on; an empty or unsaved story is refused with a message.
void mnuExportRTF_Click();
void mnuExportPDF_Click();
void mnuExportXSL_Click(int index);  // the style sheet named by the tag of element index

// The story in the editor as RTF in gRTFExportText, and its images in gRTFExport, for the RTF
// export and printing (story_rtf_assembly.h).
void BuildStoryRTF();

// The story's parts assembled into the main window's rtfDraft, as the teleprompter shows them.
void BuildTeleprompterText();

}  // namespace qb
