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

// ---- What the story type asks of the panes ------------------------------------------------------
void ClearImagesAndOtherFiles();  // empties both panes and their slots
// The text room the first imageCount images take under that story type.
int SumImageSizesForStoryType(const QString& storyType, int imageCount);

}  // namespace qb
