#include <QPrinter>

#include "core/globals.h"
#include "core/status_messages.h"
#include "editor/story_controls.h"
#include "library/library_hooks.h"
#include "library/library_services.h"
#include "platform/prompts/common_dialog.h"
#include "platform/richtext/rich_text_box.h"
#include "texts/message_texts.h"

namespace qb {

// A named story prints as the editor holds it, saved or not; its images are not printed. The
// story is assembled as RTF, put back into the draft box, and the box prints to the printer the
// user chooses.
void PrintStory() {
    ClearStatusMessage();
    if (gStoryFolder.isEmpty() || gStoryFileName.isEmpty()) {
        ShowStatusWarning(gMsgSavePrintedStory);
        return;
    }
    gRTFExportText.clear();
    if (libraryHooks().BuildStoryRTF)
        libraryHooks().BuildStoryRTF();
    if (gRTFExportText.isEmpty()) {
        ShowStatusWarning(gMsgEmptyStory);
        return;
    }
    RichTextBox& draft = *StoryUi().rtfDraft;
    draft.SetText(QString());
    draft.SetSelRTF(gRTFExportText);
    draft.SetSelStart(0);
    draft.SetSelLength(0);
    QPrinter printer;
    if (!CommonDialog1().ShowPrinter(printer))
        return;
    draft.print(&printer);
}

}  // namespace qb
