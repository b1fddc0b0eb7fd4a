#pragma once

#include <QString>

#include <array>

class QAction;

namespace qb {

// The recent-files entries of the File menu: four items mnuFileMRU(1) to mnuFileMRU(4), each
// tagged with a story's full path and captioned with its file name, under the separator mnuSepMRU.
class MruMenu {
public:
    static constexpr int kPlaces = 4;

    virtual ~MruMenu() = default;

    // place is 1 to kPlaces.
    virtual QString Tag(int place) const = 0;
    virtual void SetTag(int place, const QString& path) = 0;
    virtual void SetCaption(int place, const QString& caption) = 0;
    virtual void SetVisible(int place, bool visible) = 0;
    virtual void SetSeparatorVisible(bool visible) = 0;
};

// The recent-files entries as menu actions: an item's tag is its data(). The actions belong to
// the menu that shows them.
class ActionMruMenu final : public MruMenu {
public:
    ActionMruMenu(const std::array<QAction*, kPlaces>& items, QAction* separator);

    QString Tag(int place) const override;
    void SetTag(int place, const QString& path) override;
    void SetCaption(int place, const QString& caption) override;
    void SetVisible(int place, bool visible) override;
    void SetSeparatorVisible(bool visible) override;

private:
    QAction* Item(int place) const;

    std::array<QAction*, kPlaces> items_;
    QAction* separator_;
};

// Puts a story file first in the recent-files list and stores the list in section "FileMRU" of
// the preferences file (keys "File1" to "File4"). Only story files are listed: the text after the
// path's last "." must be "xml" in any letter case, or the path holds no "." at all. Nothing
// happens when the list is switched off or the file is already first.
void AddToMRU(const QString& path, MruMenu& menu);

// Empties the four entries, hides them and the separator, and deletes keys "File1" to "File4".
void ClearMRU(MruMenu& menu);

// Drops the entries whose file is gone, moves each remaining entry up at most one place into an
// emptied place above it (from the fourth up), and stores the four keys again from the entries.
void ClearMRUOld(MruMenu& menu);

}  // namespace qb
