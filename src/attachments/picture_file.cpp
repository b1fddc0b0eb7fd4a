/*
 * Decodes pictures from a path or from bytes through QImageReader, with the format told by the
 * content and a cap on the decoded size. On failure the null image comes back with a reason taken
 * from the program's own messages, chosen by the reader's error.
 */
#include "attachments/picture_file.h"

#include <QBuffer>
#include <QImageReader>

#include "texts/message_texts.h"

namespace qb {

namespace {

// The reader's own reasons are English whatever the interface's language: the user reads ours.
QString Refusal(QImageReader::ImageReaderError error) {
    switch (error) {
    case QImageReader::UnsupportedFormatError: return gMsgImageFormatUnsupported;
    case QImageReader::InvalidDataError: return gMsgImageDamaged;
    default: return gMsgImageUnreadable;
    }
}

QImage Decode(QImageReader& reader, QString* error) {
    reader.setAllocationLimit(kPictureAllocationLimitMB);
    QImage image = reader.read();
    if (image.isNull() && error != nullptr)
        *error = Refusal(reader.error());
    return image;
}

}  // namespace

QImage LoadPictureFile(const QString& path, QString* error) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return Decode(reader, error);
}

QImage LoadPictureData(const QByteArray& data, QString* error) {
    // QBuffer needs a non-const QByteArray, hence the local copy, which outlives the read.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return Decode(reader, error);
}

}  // namespace qb
