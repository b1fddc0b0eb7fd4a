#pragma once

class QMimeData;
class QTreeWidgetItem;

namespace qb {

struct AttachmentControls;

// The handlers of the image and other-file panes and of the image column of the metadata panel.
// Mouse positions are in twips within the control; buttons 1 left, 2 right; shift 1 Shift,
// 2 Ctrl, 4 Alt. Keys are Windows key codes and typed-character codes.

// Connects every handler below to its control's events. The main window calls it once.
void ConnectAttachmentEvents(AttachmentControls& attachments);

// ---- Image column of the metadata panel --------------------------------------------------------
void ImageMetadata_Click();
void ImageMetadata_DblClick();
void ImageMetadata_MouseDown(int button, int shift, float x, float y);
void ImagePhoto_Click();
void ImagePhoto_DblClick();
void ImagePhoto_MouseDown(int button, int shift, float x, float y);
void lblImageMetadata_Click();
void lblImageMetadata_DblClick();
void lblImageMetadata_MouseDown(int button, int shift, float x, float y);

// ---- Images view ---------------------------------------------------------------------------------
void Image1_DblClick(int slot);
// Files dropped on the images frame, a picture or the images tree: a list of file URLs (what a
// file manager gives), else plain text with one path per CR LF-separated line.
void DropFilesOnImages(const QMimeData& data);
void treeImages_NodeClick(QTreeWidgetItem* node);
void treeImages_DblClick();
void treeImages_KeyDown(int& keyCode, int shift);
void treeImages_KeyPress(int& keyAscii);
void treeImages_MouseDown(int button, int shift, float x, float y);
void treeImages_MouseMove(int button, int shift, float x, float y);

// ---- Other files ---------------------------------------------------------------------------------
void treeOtherFiles_NodeClick(QTreeWidgetItem* node);
void treeOtherFiles_DblClick();
void treeOtherFiles_KeyDown(int& keyCode, int shift);
void treeOtherFiles_KeyPress(int& keyAscii);
void treeOtherFiles_MouseDown(int button, int shift, float x, float y);
void treeOtherFiles_MouseMove(int button, int shift, float x, float y);
void txtOtherFileDescription_Change(int slot);

// ---- Length warnings beside the story parts ------------------------------------------------------
void ImageWarningLess_MouseMove(int part, int button, int shift, float x, float y);
void ImageWarningMore_MouseMove(int part, int button, int shift, float x, float y);

}  // namespace qb
