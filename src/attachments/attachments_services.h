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

// Removes every photo and attached file from the story: slots above 0 unloaded, slot 0
// emptied, the trees' roots left alone, gImageCount 0.
void ClearImagesAndOtherFiles();

// The text room the first imageCount images take under that story type.
int SumImageSizesForStoryType(const QString& storyType, int imageCount);
// A one-line display form of a text, cut to about `maximum` characters with " [...]".
QString ShortenForDisplay(const QString& text, int maximum);

}  // namespace qb
