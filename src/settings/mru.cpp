/*
 * Keeps the four-place recent-files list in an MruMenu whose item tags hold full paths. AddToMRU
 * and ClearMRUOld first rearrange the tags. ShowAndStore then captions and shows each filled place
 * and writes every place to keys File1 to File4 of section FileMRU, deleting the key of an empty
 * place. ActionMruMenu maps places 1 to 4 onto QAction items, keeping each tag in the action's
 * data().
 */
#include "settings/mru.h"

#include "platform/files/paths.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"

#include <QAction>
#include <QFileInfo>
#include <QVariant>

namespace qb {
namespace {

const QString kMruSection = QStringLiteral("FileMRU");

// Example: "story.XML" and "story" pass, "notes.txt" fails. Only the last "." counts, so
// "dir.v2/story" is tested on "v2/story" and fails.
bool IsStoryFilePath(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 || path.mid(dot + 1).toUpper() == QLatin1String("XML");
}

// The place (1 to kPlaces) whose tag is the path, the last one when several are; 0 when none.
int PlaceOf(const QString& path, const MruMenu& menu) {
    // Searching from the bottom returns the last match when a path sits in several places.
    for (int place = MruMenu::kPlaces; place >= 1; --place) {
        if (menu.Tag(place) == path)
            return place;
    }
    return 0;
}

// Moves the tags of places 1 … last one place down; the tag at last + 1 is overwritten.
void ShiftTagsDown(MruMenu& menu, int last) {
    // The copy runs bottom-up so that no tag is copied twice. Example with last = 3: place 3 goes
    // to 4, then 2 to 3, then 1 to 2. Place 1 keeps its old tag until the caller sets it.
    for (int place = last; place >= 1; --place)
        menu.SetTag(place + 1, menu.Tag(place));
}

void EmptyPlace(MruMenu& menu, int place) {
    menu.SetCaption(place, QString());
    menu.SetTag(place, QString());
    menu.SetVisible(place, false);
}

void ShowAndStore(MruMenu& menu) {
    for (int place = 1; place <= MruMenu::kPlaces; ++place) {
        const QString key = QStringLiteral("File%1").arg(place);
        const QString path = menu.Tag(place);
        // An empty place only loses its key here; its caption and visibility stay as they are, so
        // callers empty places themselves beforehand.
        if (path.isEmpty()) {
            WriteIniKey(kMruSection, key, std::nullopt);
            continue;
        }
        menu.SetCaption(place, FileNameOf(path));
        menu.SetVisible(place, true);
        // The separator is shown as soon as any place holds a path.
        menu.SetSeparatorVisible(true);
        WriteIniKey(kMruSection, key, path);
    }
}

}  // namespace

ActionMruMenu::ActionMruMenu(const std::array<QAction*, kPlaces>& items, QAction* separator)
    : items_(items), separator_(separator) {}

QAction* ActionMruMenu::Item(int place) const {
    // Place 1 maps to index 0. A place outside 1 to 4 makes at() throw std::out_of_range.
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
    // Example: "R&D.xml" is shown through the text "R&&D.xml".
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
    // Already first: nothing is moved or written, not even the keys.
    if (place == 1)
        return;
    // Example: a path found at place 3 shifts places 1 and 2 down, overwriting its own old copy at
    // place 3. A new path shifts places 1 to 3, so the tag at place 4 is dropped.
    ShiftTagsDown(menu, place == 0 ? MruMenu::kPlaces - 1 : place - 1);
    menu.SetTag(1, path);
    ShowAndStore(menu);
}

void ClearMRU(MruMenu& menu) {
    menu.SetSeparatorVisible(false);
    for (int place = 1; place <= MruMenu::kPlaces; ++place) {
        EmptyPlace(menu, place);
        WriteIniKey(kMruSection, QStringLiteral("File%1").arg(place), std::nullopt);
    }
}

void ClearMRUOld(MruMenu& menu) {
    for (int place = 1; place <= MruMenu::kPlaces; ++place) {
        const QString path = menu.Tag(place);
        // Only tags that name an existing regular file survive; places that are already empty are
        // skipped.
        if (!path.isEmpty() && !QFileInfo(path).isFile())
            EmptyPlace(menu, place);
    }
    // One pass from the bottom: an entry climbs one place at most, so a gap above it can stay.
    for (int place = MruMenu::kPlaces; place >= 2; --place) {
        // Example with only place 2 emptied: place 4 is skipped because place 3 is filled. Place 3
        // then moves up to 2, and place 1 is skipped. This leaves 1, old 3, empty, old 4.
        if (menu.Tag(place).isEmpty() || !menu.Tag(place - 1).isEmpty())
            continue;
        menu.SetTag(place - 1, menu.Tag(place));
        menu.SetCaption(place - 1, FileNameOf(menu.Tag(place)));
        menu.SetVisible(place - 1, true);
        EmptyPlace(menu, place);
    }
    // Hidden first; ShowAndStore shows it again if any place is still filled.
    menu.SetSeparatorVisible(false);
    ShowAndStore(menu);
}

}  // namespace qb
