#include "core/mru.h"

#include "platform/files/paths.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"

#include <QAction>
#include <QVariant>

namespace qb {
namespace {

const QString kMruSection = QStringLiteral("FileMRU");

bool IsStoryFilePath(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 || path.mid(dot + 1).toUpper() == QLatin1String("XML");
}

// The place (1 to kPlaces) whose tag is the path, the last one when several are; 0 when none.
int PlaceOf(const QString& path, const MruMenu& menu) {
    for (int place = MruMenu::kPlaces; place >= 1; --place) {
        if (menu.Tag(place) == path)
            return place;
    }
    return 0;
}

// Moves the tags of places 1 … last one place down; the tag at last + 1 is overwritten.
void ShiftTagsDown(MruMenu& menu, int last) {
    for (int place = last; place >= 1; --place)
        menu.SetTag(place + 1, menu.Tag(place));
}

void ShowAndStore(MruMenu& menu) {
    for (int place = 1; place <= MruMenu::kPlaces; ++place) {
        const QString key = QStringLiteral("File%1").arg(place);
        const QString path = menu.Tag(place);
        if (path.isEmpty()) {
            WriteIniKey(kMruSection, key, std::nullopt);
            continue;
        }
        menu.SetCaption(place, FileNameOf(path));
        menu.SetVisible(place, true);
        menu.SetSeparatorVisible(true);
        WriteIniKey(kMruSection, key, path);
    }
}

}  // namespace

ActionMruMenu::ActionMruMenu(const std::array<QAction*, kPlaces>& items, QAction* separator)
    : items_(items), separator_(separator) {}

QAction* ActionMruMenu::Item(int place) const {
    return items_.at(static_cast<std::size_t>(place - 1));
}

QString ActionMruMenu::Tag(int place) const {
    return Item(place)->data().toString();
}

void ActionMruMenu::SetTag(int place, const QString& path) {
    Item(place)->setData(path);
}

void ActionMruMenu::SetCaption(int place, const QString& caption) {
    // A "&" in a file name is shown, not taken as a keyboard accelerator.
    QString text = caption;
    Item(place)->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void ActionMruMenu::SetVisible(int place, bool visible) {
    Item(place)->setVisible(visible);
}

void ActionMruMenu::SetSeparatorVisible(bool visible) {
    separator_->setVisible(visible);
}

void AddToMRU(const QString& path, MruMenu& menu) {
    if (!gUseMRU || !IsStoryFilePath(path))
        return;
    const int place = PlaceOf(path, menu);
    if (place == 1)
        return;
    ShiftTagsDown(menu, place == 0 ? MruMenu::kPlaces - 1 : place - 1);
    menu.SetTag(1, path);
    ShowAndStore(menu);
}

}  // namespace qb
