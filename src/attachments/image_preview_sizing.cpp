#include "attachments/image_preview_sizing.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "attachments/attachment_controls.h"

namespace qb {

int gImagePreviewMaxWidth = 0;
int gImagePreviewMaxHeight = 0;

namespace {

// The picture's own size in twips; empty when the control holds none.
PictureSize OwnSize(const QLabel& picture) {
    const QPixmap pixmap = picture.pixmap();
    if (pixmap.isNull())
        return {};
    const QSizeF pixels = pixmap.deviceIndependentSize();
    return {PixelsToTwips(qRound(pixels.width()), Qt::Horizontal), PixelsToTwips(qRound(pixels.height()), Qt::Vertical)};
}

// Shows the control's picture at the size it fits the box at, stretched to the control.
void FitPicture(QLabel& picture, PictureSize box) {
    const PictureSize own = OwnSize(picture);
    if (own.Width <= 0 || own.Height <= 0)
        return;  // nothing to fit: the control keeps its size
    const PictureSize shown = FitPictureInBox(own, box);
    TwipsRect rect = TwipsGeometry(picture);
    rect.Width = shown.Width;
    rect.Height = shown.Height;
    SetTwipsGeometry(picture, rect);
    picture.setScaledContents(true);
}

}  // namespace

PictureSize FitPictureInBox(PictureSize picture, PictureSize box) {
    if (picture.Width <= 0 || picture.Height <= 0)
        return picture;
    if (picture.Width <= box.Width && picture.Height <= box.Height)
        return picture;
    const double scale = std::min(double(box.Width) / picture.Width, double(box.Height) / picture.Height);
    return {int(std::lround(picture.Width * scale)), int(std::lround(picture.Height * scale))};
}

void ResizeImagePreview() {
    for (QLabel* slot : AttachmentsUi().Image1)
        FitPicture(*slot, {gImagePreviewMaxWidth, gImagePreviewMaxHeight});
    ResizeImageMetadata();
}

void ResizeImageMetadata() {
    QLabel& picture = *AttachmentsUi().ImageMetadata;
    if (picture.pixmap().isNull())
        return;
    FitPicture(picture, {kImageColumnWidth, kImageColumnHeight});
    picture.show();
}

}  // namespace qb
