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

// ---- What the story reader uses ----------------------------------------------------------------
// Shows the image slot of the image node held in gNode and hides the other slots.
void ShowSelectedImage();
// A one-line display form of a text, cut to about `maximum` characters with " [...]".
QString ShortenForDisplay(const QString& text, int maximum);

}  // namespace qb
