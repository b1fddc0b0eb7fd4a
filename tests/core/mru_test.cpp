/*
 * Tests how AddToMRU files a story path into a recent-files menu built over QAction items, and
 * into the ini file. Only paths whose text after the last dot is "xml", in any case, or that have
 * no dot at all, are listed. The newest path goes to place 1, and an older entry moves up when it
 * is added again. Each test gets a fresh fixture: hidden actions and a hidden separator back the
 * menu, and the ini path points into a scratch directory. Tag reads the menu's path for a place,
 * Item its action and Stored the FileMRU key File<n>, so menu, captions and ini can be compared
 * place by place.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include <memory>

#include "core/globals.h"
#include "core/mru.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "support/test_support.h"

namespace qb {
namespace {

class AddToMRUTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program state is reset before the globals are set, so every test starts alike and
        // the ini is written only inside this test's scratch directory.
        ResetProgramState();
        gIniPath = dir_.Path(QStringLiteral("Quillbox.ini"));
        gUseMRU = true;
        // Every place starts hidden and untagged, which is the state the visibility expectations
        // below are measured against.
        for (auto& item : items_) {
            item = new QAction(&owner_);
            item->setVisible(false);
        }
        separator_ = new QAction(&owner_);
        separator_->setSeparator(true);
        separator_->setVisible(false);
        // The menu is built over the same action pointers the fixture keeps, so Item(place) sees
        // every change the menu makes to captions and visibility.
        menu_ = std::make_unique<ActionMruMenu>(items_, separator_);
    }
    // Resetting again keeps the ini path and gUseMRU set here from reaching later tests.
    void TearDown() override { ResetProgramState(); }

    QString Tag(int place) const { return menu_->Tag(place); }
    // Places count from 1 and the array from 0, so Item(1) is items_[0].
    QAction* Item(int place) const { return items_[place - 1]; }
    // An absent key gives an empty optional, which the empty-place test checks with has_value.
    static std::optional<QString> Stored(int place) {
        return ReadIniKey(QStringLiteral("FileMRU"), QStringLiteral("File%1").arg(place));
    }
    // Checks the file itself, so a call that writes nothing leaves no ini behind.
    bool IniExists() const { return QFile::exists(gIniPath); }

    test::ScratchDir dir_;
    QObject owner_;
    std::array<QAction*, MruMenu::kPlaces> items_{};
    QAction* separator_ = nullptr;
    std::unique_ptr<ActionMruMenu> menu_;
};

// The cases run in order on one fixture, so an ignored path must leave place 1 holding whatever
// the last listed case put there.
TEST_F(AddToMRUTest, OnlyStoryFilesAreListed) {
    struct Case {
        const char* path;
        bool listed;
    };
    const Case cases[] = {
        {"/s/a.rtf", false},
        {"/s/a.xml.bak", false},
        {"/s.d/story", false},  // the text after the last "." is "d/story"
        {"/s/b.xml", true},
        {"/s/c.XML", true},
        {"/s/d.Xml", true},
        {"/s/story", true},     // no "." at all
    };
    for (const Case& c : cases) {
        const QString before = Tag(1);
        AddToMRU(QString::fromUtf8(c.path), *menu_);
        EXPECT_EQ(Tag(1), c.listed ? QString::fromUtf8(c.path) : before) << c.path;
    }
}

// An ignored path leaves place 1 untagged, its action hidden and no ini file created.
TEST_F(AddToMRUTest, IgnoredPathTouchesNeitherMenuNorIni) {
    AddToMRU(QStringLiteral("/s/a.rtf"), *menu_);
    EXPECT_TRUE(Tag(1).isEmpty());
    EXPECT_FALSE(Item(1)->isVisible());
    EXPECT_FALSE(IniExists());
}

TEST_F(AddToMRUTest, SwitchedOffDoesNothing) {
    gUseMRU = false;
    AddToMRU(QStringLiteral("/s/a.xml"), *menu_);
    EXPECT_TRUE(Tag(1).isEmpty());
    EXPECT_FALSE(IniExists());
}

// Adding story1 to story5 in turn leaves place p holding story(6 - p): place 1 has story5, place 4
// story2, and story1 has been dropped. Captions hold the file name only, without the folder.
TEST_F(AddToMRUTest, FifthFileDropsTheOldestNewestFirst) {
    for (int n = 1; n <= 5; ++n)
        AddToMRU(QStringLiteral("/s/story%1.xml").arg(n), *menu_);
    for (int place = 1; place <= 4; ++place) {
        const QString expected = QStringLiteral("/s/story%1.xml").arg(6 - place);
        EXPECT_EQ(Tag(place), expected) << place;
        EXPECT_EQ(Stored(place), expected) << place;
        EXPECT_EQ(Item(place)->text(), QStringLiteral("story%1.xml").arg(6 - place));
        EXPECT_TRUE(Item(place)->isVisible());
    }
    EXPECT_TRUE(separator_->isVisible());
}

// Adding b again takes it out of place 3 and puts it first; d and c each shift down one place, and
// a, which was below b, stays in place 4.
TEST_F(AddToMRUTest, ListedFileMovesUpAndTheOthersKeepTheirOrder) {
    for (const char* name : {"/s/a.xml", "/s/b.xml", "/s/c.xml", "/s/d.xml"})
        AddToMRU(QString::fromUtf8(name), *menu_);  // d c b a
    AddToMRU(QStringLiteral("/s/b.xml"), *menu_);
    const QStringList expected{"/s/b.xml", "/s/d.xml", "/s/c.xml", "/s/a.xml"};
    for (int place = 1; place <= 4; ++place) {
        EXPECT_EQ(Tag(place), expected[place - 1]) << place;
        EXPECT_EQ(Stored(place), expected[place - 1]) << place;
    }
}

// The File1 key is changed behind the menu's back; had the second call rewritten the ini, the
// bytes would differ, so equality shows that an already-first path writes nothing.
TEST_F(AddToMRUTest, AlreadyFirstChangesNothingNotEvenTheIni) {
    AddToMRU(QStringLiteral("/s/a.xml"), *menu_);
    WriteIniKey(QStringLiteral("FileMRU"), QStringLiteral("File1"), QStringLiteral("edited elsewhere"));
    const QByteArray before = test::ReadBytes(gIniPath);
    AddToMRU(QStringLiteral("/s/a.xml"), *menu_);
    EXPECT_EQ(test::ReadBytes(gIniPath), before);
}

// A stale File3 key and a visible third action are set up first; after one add, places 2 and 3
// lose their keys while each action keeps the visibility it had before.
TEST_F(AddToMRUTest, EmptyPlacesLoseTheirKeyAndKeepTheirVisibility) {
    WriteIniKey(QStringLiteral("FileMRU"), QStringLiteral("File3"), QStringLiteral("/old/x.xml"));
    Item(3)->setVisible(true);
    AddToMRU(QStringLiteral("/s/a.xml"), *menu_);
    EXPECT_EQ(Stored(1), QStringLiteral("/s/a.xml"));
    EXPECT_FALSE(Stored(2).has_value());
    EXPECT_FALSE(Stored(3).has_value());
    EXPECT_TRUE(Item(3)->isVisible());
    EXPECT_FALSE(Item(2)->isVisible());
}

// Both a backslash and a slash split the caption off the path. An ampersand is doubled because
// QAction treats a single one as a shortcut marker.
TEST_F(AddToMRUTest, CaptionIsTheFileNameWhateverTheSeparator) {
    AddToMRU(QStringLiteral("C:\\Stories\\Monday.xml"), *menu_);
    EXPECT_EQ(Item(1)->text(), QStringLiteral("Monday.xml"));
    AddToMRU(QStringLiteral("/s/R&D.xml"), *menu_);
    EXPECT_EQ(Item(1)->text(), QStringLiteral("R&&D.xml"));  // shown as "R&D.xml"
    EXPECT_EQ(Item(2)->text(), QStringLiteral("Monday.xml"));
}

}  // namespace
}  // namespace qb
