#include "attachments/picture_file.h"

#include <QBuffer>
#include <QImageReader>

namespace qb {

namespace {

QImage Decode(QImageReader& reader, QString* error) {
    reader.setAllocationLimit(kPictureAllocationLimitMB);
    QImage image = reader.read();
    if (image.isNull() && error != nullptr)
        *error = reader.errorString();
    return image;
}

}  // namespace

QImage LoadPictureFile(const QString& path, QString* error) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return Decode(reader, error);
}

QImage LoadPictureData(const QByteArray& data, QString* error) {
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Decode(reader, error);
}

}  // namespace qb
