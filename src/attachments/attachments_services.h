#pragma once

#include <QString>

namespace qb {

// What the rest of the program asks of the image and attached-file panes. An empty path makes
// the Add commands ask for the file with the open dialog.

// ---- Images -----------------------------------------------------------------------------------
void AddImage(QString& path);
void ModifyImage();
void RemoveImage();
void cmdIPTCImage_Click();  // the IPTC view of the current image

// Shows the slot of the image node held in gNode (the root changes nothing).
void ShowSelectedImage();

// ---- Other files ------------------------------------------------------------------------------
void AddOtherFile(QString& path);
void ModifyOtherFile();
void RemoveOtherFile();
void ShowSelectedOtherFile();  // the description box and info line of the file node in gNode

// Removes every photo and attached file from the story: both trees back to their bare roots
// (count 0, next slot 0), slot 0 of each kind emptied, every other slot unloaded.
void ClearImagesAndOtherFiles();

// Loads the controls of image slot `slot` (and of every missing slot below it) and connects
// their caption and credit boxes to their change handlers; the same for an other-file slot.
// Whoever fills slots (adding, the story reader) loads them through these.
void LoadImageSlotControls(int slot);
void LoadOtherFileSlotControls(int slot);

// Reads the IPTC data of a file into the IPTC dataset variables (core/globals.h) and the main
// window's keyword list lstIPTCKeywords. See iptc_reader.h for the format.
void ReadIPTC(const QString& path);

}  // namespace qb
