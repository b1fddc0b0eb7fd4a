#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

namespace qb {

// A list of pictures of one size, as toolbars, trees and the status bar use them: pictures are
// numbered from 1 in the order they were added, and a picture may carry a key by which the
// buttons of a toolbar find theirs.
class ImageList {
public:
    explicit ImageList(int side = 16) : size_(side, side) {}

    QSize ImageSize() const { return size_; }

    // Adds a picture at the end and returns its number.
    int Add(const QIcon& picture, const QString& key = QString());

    int Count() const { return static_cast<int>(images_.size()); }

    // Picture number index (1 to Count()); a null icon outside that range.
    QIcon Image(int index) const;
    // The picture drawn at the list's size; a null pixmap outside the range.
    QPixmap Pixmap(int index) const;

    // The number of the first picture whose key is key (exact comparison); 0 when none has it.
    int IndexOf(const QString& key) const;
    QString Key(int index) const;

private:
    struct Entry {
        QIcon picture;
        QString key;
    };
    QSize size_;
    QList<Entry> images_;
};

}  // namespace qb
