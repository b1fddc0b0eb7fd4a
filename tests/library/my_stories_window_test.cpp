// The library window on a temporary library: rows, backups switch, captions, sorting, checks,
// moves, drag, trash, open and restore.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "library/file_commands.h"
#include "library/frm_my_stories.h"
#include "library_fixture.h"
#include "metadata/metadata_controls.h"
#include "platform/desktop/shell_open.h"
#include "platform/files/desktop_trash.h"
#include "platform/richtext/rich_text_box.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Builds a story with a given date, form and character count. The word count is always 2, and the
// text goes in raw, so it may carry entities and markup.
QByteArray Story(const char* date, const char* form, int chars, const char* text = "Kick-off") {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Story AppName=\"Quillbox\" AppVersion=\"1.0.0\"><Metadata><PublicationDate>%1"
                          "</PublicationDate><Form>%2</Form></Metadata><Body><TextBox6 CharCount=\"%3\" "
                          "WordCount=\"2\">%4</TextBox6></Body></Story>")
        .arg(QLatin1String(date), QLatin1String(form))
        .arg(chars)
        .arg(QLatin1String(text))
        .toUtf8();
}

// Per test, a personal folder holds an upper-case Match.XML, its previous version, a cold story in
// a sub-folder and a non-story file, and an archives folder holds one story. Window() opens the
// window lazily and waits for its first walk; opener_ records URLs instead of launching them.
class MyStoriesWindowTest : public test::FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        gPersonalTextsDirectory = Personal();
        gPersonalArchivesDirectory = Archives();
        QDir().mkpath(Archives());
        gTxtMyStoriesDirectoryPersonal = QStringLiteral("Personal");
        gTxtMyStoriesDirectoryArchives = QStringLiteral("Archives");
        gColdStoryName = QStringLiteral("Cold");
        // The desktop trash follows XDG_DATA_HOME, so the remove test's trash lies inside the
        // scratch folder.
        qputenv("XDG_DATA_HOME", scratch_.Path(QStringLiteral("data")).toUtf8());
        Put(Personal(), "Match.XML", Story("3/5/2024", "Brief", 12, "Fans &amp; <b>goals</b>"));
        Put(Personal(), "Match.bml", Story("3/4/2024", "Brief", 10));
        // A date of "0" makes Final a cold story, shown with the "Cold" caption set above.
        Put(Personal(), "2006/Final.xml", Story("0", "Long", 300));
        Put(Personal(), "Photo.jpg", "jpeg");
        Put(Archives(), "Old.xml", Story("12/31/2019", "Brief", 7));
        // opened_ is a member and outlives nothing, but it is cleared so each test starts with no
        // recorded URL.
        opened_.clear();
    }
    void TearDown() override {
        // The window is destroyed before the environment and the base fixture are undone.
        window_.reset();
        qunsetenv("XDG_DATA_HOME");
        FileCommandsTest::TearDown();
    }

    QString Archives() const { return scratch_.Path(QStringLiteral("Archives")); }
    static void Put(const QString& folder, const QString& relative, const QByteArray& bytes) {
        const QString path = folder + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        WriteBytes(path, bytes);
    }

    frmMyStories& Window() {
        // Waiting for the first walk means each test starts with both lists filled.
        if (!window_) {
            window_ = std::make_unique<frmMyStories>();
            window_->WaitForStories();
        }
        return *window_;
    }
    // Starts a new walk after a test adds files, and waits for it to end.
    void Refresh() {
        Window().GetStories();
        Window().WaitForStories();
    }

    QStringList Column(int list, int column) {
        QStringList texts;
        QTreeWidget* view = Window().lvStories[list];
        for (int i = 0; i < view->topLevelItemCount(); ++i) texts << view->topLevelItem(i)->text(column);
        return texts;
    }
    QTreeWidgetItem* Row(int list, const QString& name) {
        QTreeWidget* view = Window().lvStories[list];
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = view->topLevelItem(i);
            // Rows match either "name.ext" or the bare name, so "Match.bml" can be told apart from
            // "Match".
            if (row->text(0) + QLatin1Char('.') + row->text(1) == name || row->text(0) == name) return row;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }
    void Check(int list, const QString& name, bool on = true) {
        // The window reacts to the check state changing, so setting it here enables and disables
        // the buttons as a click would.
        Row(list, name)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    void Click(int list, const QString& name) {
        QTreeWidgetItem* row = Row(list, name);
        Window().lvStories[list]->setCurrentItem(row);
        Window().lvStories_ItemClick(list, row);
    }

    std::unique_ptr<frmMyStories> window_;
    QStringList opened_;
    // Records each opened URL as a local path and reports success, so no external program starts.
    ScopedUrlOpener opener_{[this](const QUrl& url) {
        opened_ << url.toLocalFile();
        return true;
    }};
};

TEST_F(MyStoriesWindowTest, RowsCaptionsAndTheBackupsSwitch) {
    frmMyStories& w = Window();
    // Rows are sorted by name ascending, and the non-story Photo.jpg is listed too.
    EXPECT_EQ(Column(0, 0), QStringList({QStringLiteral("2006/Final"), QStringLiteral("Match"), QStringLiteral("Photo")}));
    QTreeWidgetItem* match = Row(0, QStringLiteral("Match"));
    EXPECT_EQ(match->text(1), QStringLiteral("xml"));
    EXPECT_EQ(match->text(3), QStringLiteral("3/5/2024"));
    EXPECT_EQ(match->text(6), QStringLiteral("00012"));
    // Column 7 is the sort key "yyyymmdd": 3/5/2024 gives 20240305.
    EXPECT_EQ(match->text(7), QStringLiteral("20240305"));
    // The row path keeps the file's real upper-case extension.
    EXPECT_EQ(frmMyStories::RowPath(match), InPersonal(QStringLiteral("Match.XML")));  // the real name
    EXPECT_EQ(Row(0, QStringLiteral("2006/Final"))->text(3), QStringLiteral("Cold"));
    QTreeWidgetItem* photo = Row(0, QStringLiteral("Photo"));
    // A file that is no story shows red with an empty form column.
    EXPECT_EQ(photo->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(photo->text(2), QString());
    EXPECT_NE(match->foreground(0).color(), QColor(255, 0, 0));
    // The count includes Photo, so three rows give 3.
    EXPECT_EQ(w.lblPersonal[0]->text(), QStringLiteral("Personal [#Stories=3]"));
    EXPECT_EQ(w.lblArchives[0]->text(), QStringLiteral("Archives [#Stories=1]"));
    EXPECT_EQ(w.lblPersonal[1]->text(), Personal());
    EXPECT_TRUE(w.lvStories[0]->isEnabled());

    // Switching backups on starts a new walk: the list and the switch are disabled until it ends.
    w.chkIncludeBackupStories->click();
    EXPECT_FALSE(w.lvStories[0]->isEnabled());  // the walk runs
    EXPECT_FALSE(w.chkIncludeBackupStories->isEnabled());
    w.WaitForStories();
    EXPECT_TRUE(w.chkIncludeBackupStories->isEnabled());
    // The previous version then appears red, with its own date.
    QTreeWidgetItem* backup = Row(0, QStringLiteral("Match.bml"));
    EXPECT_EQ(backup->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(backup->text(3), QStringLiteral("3/4/2024"));
    EXPECT_EQ(w.lblPersonal[0]->text(), QStringLiteral("Personal [#Stories=4]"));
}

TEST_F(MyStoriesWindowTest, EmptyFolderSettingListsNothingAndTakesNothing) {
    // With no archives folder the archives list stays empty and the move button stays off even
    // with a row checked.
    gPersonalArchivesDirectory.clear();
    frmMyStories& w = Window();
    EXPECT_EQ(w.lvStories[1]->topLevelItemCount(), 0);
    Check(0, QStringLiteral("Match"));
    EXPECT_FALSE(w.cmdArchives[0]->isEnabled());
    // Calling the handler anyway moves nothing.
    w.cmdArchives_Click(0);
    EXPECT_TRUE(QFile::exists(InPersonal(QStringLiteral("Match.XML"))));
}

TEST_F(MyStoriesWindowTest, SortingByEachColumnReversesAndDatesUseTheHiddenKey) {
    Put(Personal(), "Zeta.xml", Story("1/15/2025", "Analysis", 5));
    // Zeta is added after the first walk, so a refresh is needed to list it.
    Refresh();
    frmMyStories& w = Window();
    // Ascending by name after a refresh; the first click on a column sorts it descending.
    w.lvStories_ColumnClick(0, 0);
    EXPECT_EQ(Column(0, 0).first(), QStringLiteral("Zeta"));
    w.lvStories_ColumnClick(0, 0);
    EXPECT_EQ(Column(0, 0).first(), QStringLiteral("2006/Final"));
    // By date: the key "yyyymmdd", not the shown text ("3/5/2024" sorts after "1/15/2025" as text).
    // A cold story and a file that is no story have no key: they come last in descending order.
    w.lvStories_ColumnClick(0, 3);
    EXPECT_EQ(Column(0, 0).mid(0, 2), QStringList({"Zeta", "Match"}));
    w.lvStories_ColumnClick(0, 3);
    EXPECT_EQ(Column(0, 0).mid(2), QStringList({"Match", "Zeta"}));
    // The remaining columns sort as text without case, in either direction.
    for (int column : {1, 2, 4, 5, 6}) {
        w.lvStories_ColumnClick(0, column);
        const QStringList texts = Column(0, column);
        QStringList sorted = texts;
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QStringList reversed = sorted;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_TRUE(texts == sorted || texts == reversed) << column;
    }
    // The header icon shows only on the last clicked column.
    EXPECT_FALSE(w.lvStories[0]->headerItem()->icon(6).isNull());
    EXPECT_TRUE(w.lvStories[0]->headerItem()->icon(0).isNull());
}

TEST_F(MyStoriesWindowTest, ChecksCountAndChangeTheMovePicture) {
    frmMyStories& w = Window();
    // The picture the move button shows while only stories are checked.
    const QIcon one = w.ImageList1.Image(1);
    EXPECT_FALSE(w.cmdArchives[0]->isEnabled());
    Check(0, QStringLiteral("Match"));
    EXPECT_TRUE(w.cmdArchives[0]->isEnabled());
    EXPECT_TRUE(w.cmdRemove->isEnabled());
    EXPECT_EQ(w.cmdArchives[0]->icon().cacheKey(), one.cacheKey());
    // Checking a file that is no story switches the picture; unchecking it brings the first one
    // back.
    Check(0, QStringLiteral("Photo"));
    EXPECT_EQ(w.cmdArchives[0]->icon().cacheKey(), w.ImageList1.Image(2).cacheKey());
    Check(0, QStringLiteral("Photo"), false);
    EXPECT_EQ(w.cmdArchives[0]->icon().cacheKey(), one.cacheKey());
    Check(0, QStringLiteral("Match"), false);
    // With nothing checked both the move and remove buttons are off.
    EXPECT_FALSE(w.cmdArchives[0]->isEnabled());
    EXPECT_FALSE(w.cmdRemove->isEnabled());
}

TEST_F(MyStoriesWindowTest, MoveFromSubFolderWithAndWithoutCollision) {
    // An archived Match.XML already exists, so moving Match asks first.
    Put(Archives(), "Match.XML", Story("1/1/2020", "Older", 1));
    frmMyStories& w = Window();
    Check(0, QStringLiteral("2006/Final"));
    Check(0, QStringLiteral("Match"));
    // Enter takes the default answer, which keeps the archived copy and leaves the personal one in
    // place.
    prompts_.PressEnter();  // Enter keeps the archived Match
    w.cmdArchives_Click(0);
    w.WaitForStories();
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_EQ(MessageTexts()[0], gMsgStoryAlreadyPresent + "\r\n" + Archives() + "/Match.XML\r\n" + gMsgStoryBackupReplace);
    // The sub-folder story lands directly in the archives folder, without its "2006" folder.
    EXPECT_TRUE(QFile::exists(Archives() + QStringLiteral("/Final.xml")));  // lands directly in the archives
    EXPECT_FALSE(QFile::exists(InPersonal(QStringLiteral("2006/Final.xml"))));
    EXPECT_TRUE(ReadBytes(Archives() + QStringLiteral("/Match.XML")).contains("Older"));
    EXPECT_TRUE(QFile::exists(InPersonal(QStringLiteral("Match.XML"))));
    EXPECT_EQ(Column(1, 0), QStringList({"Final", "Match", "Old"}));

    Check(0, QStringLiteral("Match"));
    // Answering Yes replaces the archived copy with the personal bytes and removes the personal
    // file.
    prompts_.Answer(PromptAnswer::Yes);
    const QByteArray story = ReadBytes(InPersonal(QStringLiteral("Match.XML")));
    w.cmdArchives_Click(0);
    w.WaitForStories();
    EXPECT_EQ(ReadBytes(Archives() + QStringLiteral("/Match.XML")), story);
    EXPECT_FALSE(QFile::exists(InPersonal(QStringLiteral("Match.XML"))));
    // No scripted answer is left over, so exactly one question was asked.
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

TEST_F(MyStoriesWindowTest, DropOnTheOtherListMovesTheRowOnlyThere) {
    frmMyStories& w = Window();
    w.lvStories[1]->setCurrentItem(Row(1, QStringLiteral("Old")));
    auto drop = [&](int target) {
        QMimeData data;
        // The drag data uses the window's own MIME type; the move itself uses the current row of
        // the other list.
        data.setData(QStringLiteral("application/x-quillbox-story-list"), "1");
        QWidget* viewport = w.lvStories[target]->viewport();
        // An enter event goes before the drop, as in a real drag.
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropped);
        w.WaitForStories();
    };
    // Dropping on the list the row came from moves nothing.
    drop(1);  // back onto its own list: nothing moves
    EXPECT_TRUE(QFile::exists(Archives() + QStringLiteral("/Old.xml")));
    // Dropping on the personal list moves Old out of the archives, and the rows follow after the
    // walk.
    drop(0);
    EXPECT_FALSE(QFile::exists(Archives() + QStringLiteral("/Old.xml")));
    EXPECT_TRUE(QFile::exists(InPersonal(QStringLiteral("Old.xml"))));
    EXPECT_EQ(w.lvStories[1]->topLevelItemCount(), 0);
    EXPECT_TRUE(Column(0, 0).contains(QStringLiteral("Old")));
}

TEST_F(MyStoriesWindowTest, TrashAfterOneQuestionFromBothLists) {
    frmMyStories& w = Window();
    // One row is checked in each list, so one question covers both.
    Check(0, QStringLiteral("Photo"));
    Check(1, QStringLiteral("Old"));
    // Enter takes the default answer, which keeps both files.
    prompts_.PressEnter();  // Enter keeps the files
    w.cmdRemove_Click();
    EXPECT_TRUE(QFile::exists(InPersonal(QStringLiteral("Photo.jpg"))));
    EXPECT_TRUE(QFile::exists(Archives() + QStringLiteral("/Old.xml")));

    prompts_.Answer(PromptAnswer::Yes);
    // The Delete key on either list acts on the checked rows of both lists.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(w.lvStories[0], &del);  // the key acts on the checked rows of both lists
    w.WaitForStories();
    EXPECT_EQ(MessageTexts().last(), QStringLiteral("Move these 2 files to the trash?"));
    EXPECT_FALSE(QFile::exists(InPersonal(QStringLiteral("Photo.jpg"))));
    EXPECT_FALSE(QFile::exists(Archives() + QStringLiteral("/Old.xml")));
    // Trashed files go to the desktop trash's files folder under XDG_DATA_HOME.
    EXPECT_TRUE(QFile::exists(DesktopTrashFolder() + QStringLiteral("/files/Photo.jpg")));
    EXPECT_TRUE(QFile::exists(DesktopTrashFolder() + QStringLiteral("/files/Old.xml")));
    EXPECT_EQ(w.lvStories[1]->topLevelItemCount(), 0);
}

TEST_F(MyStoriesWindowTest, PreviewThenOpenReadsTheRealFileAndClosesTheWindow) {
    gStoryModified = false;
    frmMyStories& w = Window();
    Click(0, QStringLiteral("Match"));
    // The entity is decoded and the bold tag dropped, keeping its text.
    EXPECT_EQ(w.rtfStory->Text(), QStringLiteral("Fans & goals\r\n"));  // each part ends its line
    // In this window the two counts are separated by a CRLF.
    EXPECT_EQ(w.lblCount->text(), gTxtTotalChars + QStringLiteral("=12\r\n") + gTxtNewsAllWordCount + QStringLiteral("=2"));
    EXPECT_TRUE(w.cmdOpen->isEnabled());
    EXPECT_TRUE(w.cmdXML->isEnabled());
    // An archives story previews and offers XML, never Open.
    Click(1, QStringLiteral("Old"));
    EXPECT_FALSE(w.cmdOpen->isEnabled());
    w.cmdXML_Click();
    EXPECT_EQ(opened_, QStringList{Archives() + QStringLiteral("/Old.xml")});
    // Calling Open anyway on an archives row neither accepts nor loads the story.
    w.cmdOpen_Click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_NE(MainText(), QStringLiteral("Kick-off"));

    Click(0, QStringLiteral("Match"));
    w.cmdOpen_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(MainText(), QStringLiteral("Fans & goals"));
    // The story keeps its file name's real case.
    EXPECT_EQ(gStoryFileName, QStringLiteral("Match.XML"));
}

// Without a configured help text, the help says what a double click does, and it does that: on
// the personal list it opens the story, on the archives list it only shows it.
TEST_F(MyStoriesWindowTest, TheBuiltInHelpSaysWhatTheDoubleClicksDo) {
    // Clearing the configured help makes the window show its own text.
    gTxtMyStoriesHelp.clear();
    gStoryModified = false;
    frmMyStories& w = Window();
    EXPECT_EQ(w.lblHelp->text(), QStringLiteral("Click to display story. Double click on left list to open story. "
                                                "Check stories and use the arrow buttons to archive them or put "
                                                "them back in personal folder"));
    // Real mouse events need the window shown and exposed.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A single click first makes the row current, then the double click lands on the centre of its
    // column 1 cell.
    const auto doubleClick = [&](int list, const QString& name) {
        QTreeWidget* view = w.lvStories[list];
        QTreeWidgetItem* row = Row(list, name);
        view->scrollToItem(row);
        const QPoint at = view->visualRect(view->model()->index(view->indexOfTopLevelItem(row), 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    };
    // On the archives list a double click only previews: the window stays open and the file stays
    // put.
    doubleClick(1, QStringLiteral("Old"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.rtfStory->Text(), QStringLiteral("Kick-off\r\n"));
    EXPECT_TRUE(QFileInfo::exists(Archives() + QStringLiteral("/Old.xml")));
    EXPECT_NE(MainText(), QStringLiteral("Kick-off"));

    // On the personal list a double click opens the story and closes the window; the file stays.
    doubleClick(0, QStringLiteral("Match"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(MainText(), QStringLiteral("Fans & goals"));
    EXPECT_TRUE(QFileInfo::exists(InPersonal(QStringLiteral("Match.XML"))));

    // A configured text takes the label's place, line breaks included.
    window_.reset();
    // The backslash-n typed in the setting becomes a CRLF in the label.
    gTxtMyStoriesHelp = QStringLiteral("Double click: open\\nArrows: move");
    EXPECT_EQ(Window().lblHelp->text(), QStringLiteral("Double click: open\r\nArrows: move"));
}

// Another user's story is on screen when the previous version is restored: the restore's history
// line names the user who restored it.
TEST_F(MyStoriesWindowTest, OpenOfAPreviousVersionRestoresIt) {
    // A story by another author is opened first, so the main window shows that author when the
    // restore happens.
    Put(Personal(), "Derby.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Story AppName=\"Quillbox\" AppVersion=\"1.0.0\"><Metadata>"
        "<Author>tbrezel</Author></Metadata><Body><TextBox6>Derby</TextBox6></Body></Story>");
    gStoryModified = false;
    ASSERT_TRUE(OpenChosenStoryFile(InPersonal(QStringLiteral("Derby.xml")), {}));
    ASSERT_EQ(MetadataUi().lblTxtAuthor->text(), QStringLiteral("tbrezel"));
    frmMyStories& w = Window();
    w.chkIncludeBackupStories->click();
    w.WaitForStories();
    // The story is now Match.xml in lower case, so the restore writes to that name.
    Put(Personal(), "Match.xml", Story("3/5/2024", "Brief", 12));
    QFile::remove(InPersonal(QStringLiteral("Match.XML")));
    Click(0, QStringLiteral("Match.bml"));
    // No leaves the window open and the previous version on disk.
    prompts_.Answer(PromptAnswer::No);
    w.cmdOpen_Click();
    EXPECT_NE(w.result(), QDialog::Accepted);  // still open
    EXPECT_TRUE(QFile::exists(InPersonal(QStringLiteral("Match.bml"))));

    prompts_.Answer(PromptAnswer::Yes);
    w.cmdOpen_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(InPersonal(QStringLiteral("Match.bml"))));
    const QString restored = QString::fromUtf8(ReadBytes(InPersonal(QStringLiteral("Match.xml"))));
    // The restored file's log names the user who restored it, not the story's author.
    EXPECT_TRUE(restored.contains(gMsgStoryBackupLabel + QStringLiteral(" -&gt; ") + gMsgStoryLabel +
                                  QStringLiteral(" [Jane Doe]</Log>")))
        << restored.toStdString();
    // The restored text is the previous version's body.
    EXPECT_EQ(MainText(), QStringLiteral("Kick-off"));
}

TEST_F(MyStoriesWindowTest, BrokenStoriesAreReportedWhenTheWalkEnds) {
    // The body is never closed, so this file does not parse.
    Put(Personal(), "Broken.xml", "<Story><Body></Story>");
    // One OK is scripted for the single report shown once the walk ends.
    prompts_.Answer(PromptAnswer::OK);
    frmMyStories& w = Window();
    ASSERT_EQ(MessageTexts().size(), 1);
    // The report names the path without its extension, then a CRLF.
    EXPECT_TRUE(MessageTexts()[0].startsWith(QStringLiteral("Parsing error:") + InPersonal(QStringLiteral("Broken")) + "\r\n"));
    // The broken story is still listed, and the list is usable afterwards.
    EXPECT_EQ(Row(0, QStringLiteral("Broken"))->text(1), QStringLiteral("xml"));
    EXPECT_TRUE(w.lvStories[0]->isEnabled());
}

}  // namespace
}  // namespace qb
