/*
 * Holds pictures in a list with 1-based numbering, so each number is the list position plus one.
 * Out-of-range numbers yield null icons, null pixmaps or empty keys.
 */
#include "platform/widgets/image_list.h"

#include <QPixmap>

namespace qb {

int ImageList::Add(const QIcon& picture, const QString& key) {
    images_.append({picture, key});
    // The count after appending is the new picture's number, so the first picture added is 1.
    return Count();
}

QIcon ImageList::Image(int index) const {
    if (index < 1 || index > Count())
        return QIcon();
    return images_.at(index - 1).picture;
}

QPixmap ImageList::Pixmap(int index) const {
    const QIcon picture = Image(index);
    return picture.isNull() ? QPixmap() : picture.pixmap(size_);
}

int ImageList::IndexOf(const QString& key) const {
    // An empty key never matches, so pictures added without a key cannot be found by key.
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < Count(); ++i)
        if (images_.at(i).key == key)
            return i + 1;
    return 0;
}

QString ImageList::Key(int index) const {
    if (index < 1 || index > Count())
        return QString();
    return images_.at(index - 1).key;
}

}  // namespace qb
