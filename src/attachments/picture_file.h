#pragma once

#include <QImage>
#include <QString>

namespace qb {

// The largest picture decoded for a slot, in megabytes of decoded image: a file that claims
// more (a damaged or hostile header) is refused before anything is allocated.
inline constexpr int kPictureAllocationLimitMB = 256;

// Decodes the picture of an image file. A file that cannot be decoded (damaged, not a picture,
// an archive, too large) gives a null image and the reason in *error, in the interface's
// language: a format not known, a damaged or too large picture, or a file that cannot be read.
QImage LoadPictureFile(const QString& path, QString* error);

// The same from bytes already read (the format is told by the content).
QImage LoadPictureData(const QByteArray& data, QString* error);

}  // namespace qb
