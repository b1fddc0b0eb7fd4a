#pragma once

#include "news/news_services.h"

namespace qb {

// The menu handlers that do more than forward a call: each holds a piece of logic of its own.
// The handlers of an item array receive the element's index.

// ---- File ------------------------------------------------------------------------------------
void mnuFileMRU_Click(int index);  // index 1 to 4: opens the recent file named by the tag
void mnuFileExit_Click();          // saves a modified story, then ends the program at once

// ---- Edition and Display --------------------------------------------------------------------
void mnuEditionMultipleClipboard_Click();  // shows or hides the multiple-clipboard pane
void mnuDisplayTeleprompter_Click();
void mnuDisplayParagraphs_Click();
void mnuDisplayLockMetadata_Click();       // locks or unlocks the metadata fields

// ---- Format and Search ----------------------------------------------------------------------
void mnuFormatToUpperCase_Click();
void mnuFormatToLowerCase_Click();
void mnuAutoTypography_Click();            // asks first
void mnuSearchNextOccurrence_Click();      // the word at the caret, further on in the story

// ---- Tools and News Services ----------------------------------------------------------------
void mnuToolsSynonyms_Click();             // the word at the caret
void mnuToolsWordStatistics_Click();
void mnuToolsApplication_Click(int index);  // index 0 to 4: the command line in the tag
void mnuNewsService_Click(int index);       // index 0 to 4: one news window per service

// ---- Context menus --------------------------------------------------------------------------
void mnuPopupSynonyms_Click();             // the word under the mouse
void mnuPopupAddNote_Click();              // a note over the selection
void mnuPopupInternet_Click(int index);    // index 0 to 2: the selection looked up on the web
void mnuPopupNoteSorted_Click();           // sorts the multiple clipboard or stops sorting it
void mnuPopupImageOpen_Click();            // the selected image with the desktop's viewer

// ---- Pieces of the handlers --------------------------------------------------------------------

// The teleprompter, paragraph marks and word statistics refuse an empty story: the message
// panel says so with the error picture and the computer beeps. True when refused.
bool RefuseEmptyStory();

// What a news service's window is opened with: the item's tag is the repository folder, or the
// repository and the archives folder joined by the first "|".
NewsWindowSetup NewsWindowSetupFor(int index, const QString& caption, const QString& tag);

}  // namespace qb
