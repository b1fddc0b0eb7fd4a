#pragma once

#include <QString>

namespace qb {

// What the menus ask of the image and attached-file panes. An empty path makes the Add
// commands ask for the file with the open dialog.

// ---- Images -----------------------------------------------------------------------------------
void AddImage(QString& path);
void ModifyImage();
void RemoveImage();
void cmdIPTCImage_Click();  // the IPTC view of the current image

// ---- Other files ------------------------------------------------------------------------------
void AddOtherFile(QString& path);
void ModifyOtherFile();
void RemoveOtherFile();

// A one-line form of a text for trees and tooltips: line breaks and tabs become blanks; a text
// longer than `maximum` is cut at its last blank within that length and " [...]" is appended.
QString ShortenForDisplay(const QString& text, int maximum);

// Removes every photo and attached file from the story: slots above 0 unloaded, slot 0
// emptied, the trees' roots left alone, gImageCount 0.
void ClearImagesAndOtherFiles();

}  // namespace qb
