/*
 * Tests the story-search dialog against a scratch personal folder. They cover listing, filtering
 * by text and options, the highlighted preview, copy, open, restoring a previous version and
 * saving the options and window state to the INI file. SetUp writes a fixed set of files. Open,
 * Search and Click then drive the window, and Names and Row read back its two result lists:
 * lvStories[0] without previous versions and lvStories[1] with them. S() only works after Open,
 * and TearDown destroys the window before the base fixture's teardown runs.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTest>

#include "library/frm_search_stories.h"
#include "library/story_list.h"
#include "library_fixture.h"
#include "platform/files/paths.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips_geometry.h"
#include "platform/xml/xml_document.h"
#include "settings/ini_access.h"
#include "texts/message_texts.h"

namespace qb {
namespace {

using test::FileCommandsTest;

// A story as the program writes it; with a caption, one image (whose file is not there).
QString Story(const QString& body, const QString& form = QStringLiteral("Brief"), const QString& caption = QString()) {
    // QString::arg with three strings fills %1 body, %2 form and %3 the optional images block in
    // one pass. CharCount 42 and WordCount 7 are fixed whatever the body says, so previews always
    // show "=42" and "=7" and column 6 reads "00042".
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Story AppName=\"Quillbox\" AppVersion=\"1.0.0\">\n<Metadata>\n"
               "<Publication Name=\"Publication\">Daily</Publication>\n"
               "<PublicationDate Name=\"Date\">12/03/2026</PublicationDate>\n"
               "<Form Name=\"Form\">%2</Form>\n"
               "<LastSaveAuthor>Lastsaver</LastSaveAuthor><Keywords><Keyword>k</Keyword></Keywords>\n"
               "</Metadata>\n<Body><TextBox6 CharCount=\"42\" WordCount=\"7\">%1</TextBox6></Body>\n"
               "%3</Story>\n")
        .arg(body, form,
             caption.isEmpty() ? QString()
                               : QStringLiteral("<Images><ImageBag><Image href=\"file:///p/x.jpg\"/><Caption>") + caption +
                                     QStringLiteral("</Caption></ImageBag></Images>\n"));
}

// The user's stories: one with a previous version, one deep in sub-folders, a file that is no
// story, a story that does not parse and a folder whose name begins with a dot.
class SearchStoriesTest : public FileCommandsTest {
protected:
    // Of the six files, the walk should count five: Harbour.xml, Harbour.bml, notes.txt,
    // Broken.xml and 2006/06/Match.XML. The dot-folder is skipped, which is where "2/5" in the
    // first test comes from.
    void SetUp() override {
        FileCommandsTest::SetUp();
        Write(QStringLiteral("Harbour.xml"), Story(QStringLiteral("The red car<p/>waits at the harbour.")));
        Write(QStringLiteral("Harbour.bml"), Story(QStringLiteral("An older red car."), QStringLiteral("Old")));
        Write(QStringLiteral("notes.txt"), QStringLiteral("red car"));
        Write(QStringLiteral("Broken.xml"), QStringLiteral("<Story><Body>red car"));
        // The upper-case ".XML" extension and the two sub-folder levels check that the walk
        // matches the extension across case and goes deep.
        Write(QStringLiteral("2006/06/Match.XML"), Story(QStringLiteral("A Match report."), QStringLiteral("Sport")));
        Write(QStringLiteral(".drafts/Hidden.xml"), Story(QStringLiteral("red car")));
        // Points the dialog's starting folder at the scratch personal folder, so no walk ever
        // leaves it.
        WriteIniKey(kSectionConfiguration, QStringLiteral("SearchStoriesInto"), Personal());
        // Clears the flag the base fixture sets, so opening a story does not first save the main
        // window's story; the save-before-open test sets it again itself.
        gStoryModified = false;
    }
    void TearDown() override {
        // The window goes first, while the INI file and scratch folder it writes to on closing
        // still exist.
        window_search_.reset();
        FileCommandsTest::TearDown();
    }

    // Names may carry folders, such as "2006/06/Match.XML", so the folder is made before the bytes
    // are written.
    void Write(const QString& name, const QString& text) {
        const QString path = InPersonal(name);
        QDir().mkpath(FolderOf(path));
        test::WriteBytes(path, text.toUtf8());
    }

    // Replaces any window a test opened before, which destroys the old one.
    frmSearchStories& Open() {
        window_search_ = std::make_unique<frmSearchStories>();
        return *window_search_;
    }
    frmSearchStories& S() { return *window_search_; }

    // Sets the edit text and clicks Search, then WaitForSearch blocks until the walk ends. Without
    // it the expectations would see a half-filled list.
    void Search(const QString& text) {
        S().lstTxtSearch->setEditText(text);
        S().cmdSearch_Click();
        S().WaitForSearch();
    }

    // Column 0 texts in display order, so the comparisons also check sorting.
    static QStringList Names(const StoryList& list) {
        QStringList names;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            names << list.topLevelItem(i)->text(0);
        return names;
    }
    // Only the first exact match in column 0 is returned; in lvStories[1] "Harbour" names two
    // rows, the story and its previous version.
    QTreeWidgetItem* Row(int list, const QString& name) {
        const QList<QTreeWidgetItem*> rows = S().lvStories[list]->findItems(name, Qt::MatchExactly, 0);
        return rows.isEmpty() ? nullptr : rows.first();
    }
    // Does what a user click does: make the row current, then call the click handler, which loads
    // the preview. The ASSERT only leaves this helper, not the test.
    void Click(int list, const QString& name) {
        QTreeWidgetItem* row = Row(list, name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        S().lvStories[list]->setCurrentItem(row);
        S().lvStories_ItemClick(list, row);
    }

    std::unique_ptr<frmSearchStories> window_search_;
};

// A search of only spaces counts as empty: it lists every story and adds nothing to the history.
TEST_F(SearchStoriesTest, AnEmptySearchListsEveryStoryBothListsAndTheirCounts) {
    Open();
    // A history entry placed beforehand lets the count below prove that the empty search added
    // none.
    S().lstTxtSearch->addItem(QStringLiteral("older"));
    Search(QStringLiteral("   "));
    // Names are the relative path without extension, and "2006/06/Match" sorts before "Harbour"
    // because digits come before letters.
    EXPECT_EQ(Names(*S().lvStories[0]), (QStringList{QStringLiteral("2006/06/Match"), QStringLiteral("Harbour")}));
    EXPECT_EQ(Names(*S().lvStories[1]),
              (QStringList{QStringLiteral("2006/06/Match"), QStringLiteral("Harbour"), QStringLiteral("Harbour")}));
    EXPECT_EQ(S().FilesSearched(), 5);  // the dot-folder is not walked; every other file counts
    // Found over searched, for the list on view: 2 stories in lvStories[0] out of 5 files walked.
    EXPECT_EQ(S().lbllblStoriesFound->text(), QStringLiteral("2/5"));
    EXPECT_EQ(S().lblStoriesFound->text(), gMsgStoriesFound + QLatin1Char(':'));
    // The label shows after an empty search and hides once a text filters, as the next test
    // checks.
    EXPECT_FALSE(S().lblAllStoriesSelected->isHidden());
    EXPECT_EQ(S().lstTxtSearch->count(), 1);  // an empty search leaves the history alone

    // Column 2 and the light red of a previous version.
    const QTreeWidgetItem* match = Row(0, QStringLiteral("2006/06/Match"));
    // Column 1 is the extension in lower case even though the file ends ".XML"; column 6 pads the
    // character count 42 to five digits.
    EXPECT_EQ(match->text(1), QStringLiteral("xml"));
    EXPECT_EQ(match->text(4), QStringLiteral("Sport"));
    EXPECT_EQ(match->text(6), QStringLiteral("00042"));
    // The previous version is found by its "bml" extension in column 1, since its name matches the
    // story's.
    QTreeWidgetItem* backup = S().lvStories[1]->findItems(QStringLiteral("bml"), Qt::MatchExactly, 1).value(0);
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(backup->foreground(6).color(), QColor(255, 0, 0));
    // Column 7 holds the sort key and gets no colour, unlike the visible columns 0 to 6.
    EXPECT_EQ(backup->foreground(7).style(), Qt::NoBrush);  // the hidden sort key
    EXPECT_EQ(match->foreground(0).style(), Qt::NoBrush);
    // The counts and dates centred, the rest as the list sets them; what is set later shows.
    EXPECT_EQ(match->textAlignment(5), int(Qt::AlignCenter));
    EXPECT_EQ(match->textAlignment(7), int(Qt::AlignCenter));
    EXPECT_EQ(match->textAlignment(4), 0);
    // A text set on the row after it is built must show, so the row does not recompute its columns
    // from stored data.
    backup->setText(4, QStringLiteral("Renamed"));
    EXPECT_EQ(backup->text(4), QStringLiteral("Renamed"));
    // RowPath gives the file's full path with its real extension, which the shown columns lose.
    EXPECT_TRUE(StoryList::RowPath(backup).endsWith(QStringLiteral("/Harbour.bml"))) << StoryList::RowPath(backup).toStdString();

    // The switch is checked without waiting for a walk: it only swaps to lvStories[1], filled by
    // the same search, and updates the global and the count (3 rows of 5).
    S().chkIncludeBackupStories->click();
    EXPECT_TRUE(gIncludeBackupStories);
    EXPECT_EQ(&S().ShownList(), S().lvStories[1]);
    EXPECT_EQ(S().lbllblStoriesFound->text(), QStringLiteral("3/5"));
    S().chkIncludeBackupStories->click();
    EXPECT_EQ(S().lbllblStoriesFound->text(), QStringLiteral("2/5"));
}

// Match case off, so "match" finds "Match". The text is trimmed before it is searched and stored.
TEST_F(SearchStoriesTest, ASearchFindsByItsOptionsAndKeepsTheTrimmedTextInTheHistory) {
    Open();
    S().chkMatchCase->setChecked(false);
    Search(QStringLiteral("  match "));
    EXPECT_EQ(Names(*S().lvStories[0]), QStringList{QStringLiteral("2006/06/Match")});
    EXPECT_TRUE(S().lblAllStoriesSelected->isHidden());
    EXPECT_EQ(S().lstTxtSearch->currentText(), QStringLiteral("match"));
    // Enter in the search box searches, and the box adds nothing to the history by itself.
    S().show();
    // Emptying the list first means the single row afterwards can only come from the search that
    // Enter starts.
    S().lvStories[0]->Reset();
    S().lstTxtSearch->setEditText(QStringLiteral("match"));
    QTest::keyClick(S().lstTxtSearch->lineEdit(), Qt::Key_Return);
    S().WaitForSearch();
    // The trimmed text is already in the history, and the combo box's own insert-on-Enter adds
    // nothing, so the count stays 1.
    EXPECT_EQ(S().lstTxtSearch->count(), 1);
    EXPECT_EQ(S().lvStories[0]->topLevelItemCount(), 1);

    // With match case on, "match" no longer matches "Match.XML"'s "A Match report.", and nothing
    // else has the word.
    S().chkMatchCase->setChecked(true);
    Search(QStringLiteral("match"));
    EXPECT_TRUE(Names(*S().lvStories[0]).isEmpty());

    S().optOperator[2]->setChecked(true);  // or
    // The double space still gives two words. With "or", "older" finds the previous version and
    // "report" finds Match.
    Search(QStringLiteral("older  report"));
    EXPECT_EQ(Names(*S().lvStories[1]), (QStringList{QStringLiteral("2006/06/Match"), QStringLiteral("Harbour")}));
    EXPECT_EQ(S().lvStories[1]->topLevelItem(1)->text(1), QStringLiteral("bml"));

    // optSearch[1] searches the metadata fields: the last saver's name gives no hit but the form
    // "Sport" does.
    S().optSearch[1]->setChecked(true);  // the metadata never gives the last author away
    Search(QStringLiteral("Lastsaver"));
    EXPECT_EQ(S().lvStories[1]->topLevelItemCount(), 0);
    Search(QStringLiteral("Sport"));
    EXPECT_EQ(Names(*S().lvStories[0]), QStringList{QStringLiteral("2006/06/Match")});
}

TEST_F(SearchStoriesTest, TheWalkNeverReentersAndStopsWhenTheWindowCloses) {
    // 4000 extra stories keep the walk busy long enough for Cancel to land while it runs.
    for (int i = 0; i < 4000; ++i)
        Write(QStringLiteral("many/%1.xml").arg(i), Story(QStringLiteral("red car")));
    Open();
    S().lstTxtSearch->setEditText(QStringLiteral("car"));
    S().cmdSearch_Click();
    // Search and the list stay disabled for the whole walk.
    EXPECT_TRUE(S().Searching());
    EXPECT_FALSE(S().cmdSearch->isEnabled());
    EXPECT_FALSE(S().lvStories[0]->isEnabled());
    S().cmdSearch_Click();  // Enter while the walk runs does nothing
    // Cancel stops the walk and rejects the dialog; fewer than 4000 files walked proves it stopped
    // early.
    S().cmdCancel->click();
    S().WaitForSearch();
    EXPECT_LT(S().FilesSearched(), 4000);
    EXPECT_EQ(S().result(), QDialog::Rejected);
    // The search text reaches the INI history even though the search was cancelled.
    EXPECT_EQ(ReadIniText(kSectionConfiguration, QStringLiteral("Contents1")), QStringLiteral("car"));
}

TEST_F(SearchStoriesTest, ThePreviewShowsTheFieldsInTheirColoursAndEveryHit) {
    // The body has an escaped "<b>" that must show as text and a note element whose text must not
    // show. The caption is "Sea aa".
    Write(QStringLiteral("Echo.xml"), Story(QStringLiteral("aaa &lt;b&gt;<note>hidden</note>"), QStringLiteral("Brief"),
                                            QStringLiteral("Sea aa")));
    Open();
    // The empty search just lists Echo. The options and edit text changed afterwards are what the
    // preview highlights with when the row is clicked; no new search runs.
    Search(QString());
    S().chkMatchCase->setChecked(false);
    S().lstTxtSearch->setEditText(QStringLiteral("AA  daily"));
    S().optOperator[1]->setChecked(true);
    Click(0, QStringLiteral("Echo"));

    RichTextBox& preview = *S().rtfStory;
    // Metadata lines come as "Name:value", then the body with entities decoded and the note
    // dropped, then the image href and the caption twice. Each line ends in CRLF.
    EXPECT_EQ(preview.Text(), QStringLiteral("Publication:Daily\r\nDate:12/03/2026\r\nForm:Brief\r\naaa <b>\r\n"
                                             "file:///p/x.jpg\r\nSea aa\r\nSea aa\r\n"));
    // Both counts come from the TextBox6 attributes the Story helper fixes at 42 and 7.
    EXPECT_EQ(S().lblCount->text(), gTxtTotalChars + QStringLiteral("=42 / ") + gTxtNewsAllWordCount + QStringLiteral("=7"));
    // Loading leaves the caret at the start with nothing selected.
    EXPECT_EQ(preview.SelStart(), 0);
    EXPECT_EQ(preview.SelLength(), 0);

    // Box position -> what is drawn there.
    auto colourAt = [&preview](int position) {
        preview.SetSelStart(position);
        preview.SetSelLength(1);
        return preview.SelQColor().value_or(QColor());
    };
    auto boldAt = [&preview](int position) {
        preview.SetSelStart(position);
        preview.SetSelLength(1);
        return preview.SelBold().value_or(false);
    };
    const QString text = preview.Text();
    // Metadata is grey, body text black and the image reference green.
    EXPECT_EQ(colourAt(text.indexOf(u"Form")), QColor(128, 128, 128));
    EXPECT_EQ(colourAt(text.indexOf(u"<b>")), QColor(0, 0, 0));
    EXPECT_EQ(colourAt(text.indexOf(u"file:")), QColor(0, 128, 0));
    // Overlapping hits of "aa" in "aaa" mark all three letters; "Daily" matches across case.
    const int aaa = text.indexOf(u"aaa");
    for (int p = aaa; p < aaa + 3; ++p) {
        EXPECT_EQ(colourAt(p), QColor(0, 0, 255)) << p;
        EXPECT_TRUE(boldAt(p)) << p;
    }
    EXPECT_FALSE(boldAt(aaa + 3));
    EXPECT_TRUE(boldAt(text.indexOf(u"Daily")));
    // The last "aa" is in the second copy of the caption, so the caption is highlighted too.
    EXPECT_TRUE(boldAt(text.lastIndexOf(u"aa")));
}

// Some systems write "é" as "e" and a combining accent: the accent typed finds it, and the
// preview marks the characters as written; typed decomposed, it finds the composed one too.
TEST_F(SearchStoriesTest, ATypedAccentFindsAStoryThatWroteItDecomposed) {
    Write(QStringLiteral("Decomposed.xml"), Story(QStringLiteral("Le maire de Montre\u0301al parle.")));
    Write(QStringLiteral("Composed.xml"), Story(QStringLiteral("Retour \u00e0 Montr\u00e9al.")));
    Open();
    S().chkMatchCase->setChecked(false);
    // Only the decomposed story has "maire de", so a hit there proves the typed composed "é"
    // matched "e" plus U+0301.
    Search(QStringLiteral("maire de montr\u00e9al"));
    EXPECT_EQ(Names(*S().lvStories[0]), QStringList{QStringLiteral("Decomposed")});

    Click(0, QStringLiteral("Decomposed"));
    RichTextBox& preview = *S().rtfStory;
    // The hit is located in the preview as the story wrote it, accent as a separate character.
    const int hit = static_cast<int>(preview.Text().indexOf(QStringLiteral("maire de Montre\u0301al")));
    ASSERT_GE(hit, 0);
    auto boldAt = [&preview](int position) {
        preview.SetSelStart(position);
        preview.SetSelLength(1);
        return preview.SelBold().value_or(false);
    };
    EXPECT_TRUE(boldAt(hit));
    // The match spans 18 UTF-16 units: 15 letters, 2 spaces and the accent. So hit+17 is the final
    // "l" and hit+18 the space after it.
    EXPECT_TRUE(boldAt(hit + 17));  // the last letter, after the accent
    EXPECT_FALSE(boldAt(hit + 18));

    S().chkMatchCase->setChecked(true);
    // With case on, the decomposed spelling typed finds both spellings in the files.
    Search(QStringLiteral("Montre\u0301al"));
    EXPECT_EQ(Names(*S().lvStories[0]), (QStringList{QStringLiteral("Composed"), QStringLiteral("Decomposed")}));
}

TEST_F(SearchStoriesTest, CopyTakesThePreviewsSelectionAsPlainText) {
    Open();
    Search(QString());
    Click(0, QStringLiteral("Harbour"));
    // No selection, so this button shows no menu.
    S().rtfStory_MouseDown(2);
    EXPECT_FALSE(S().mnuPopup->isVisible());  // nothing selected: no menu
    // "red car" is 7 characters, taken from Harbour's preview.
    const int start = S().rtfStory->Text().indexOf(u"red car");
    S().rtfStory->SetSelStart(start);
    S().rtfStory->SetSelLength(7);
    // With a selection only the other button argument opens the menu.
    S().rtfStory_MouseDown(1);
    EXPECT_FALSE(S().mnuPopup->isVisible());
    S().rtfStory_MouseDown(2);
    EXPECT_TRUE(S().mnuPopup->isVisible());
    // The menu is hidden and the action triggered directly, so no popup has to run a loop.
    S().mnuPopup->hide();
    S().mnuCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("red car"));
}

// Open takes the path from the found row, not from the folder label that Browse changes.
TEST_F(SearchStoriesTest, OpenReadsTheFoundFileEvenAfterAnotherFolderIsChosen) {
    Open();
    Search(QString());
    prompts_.Answer(PromptAnswer::OK);
    // With no current row, Open only shows the one message and opens nothing.
    S().cmdOpen_Click();  // no row selected
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, gMsgSelectStory);

    QDir().mkpath(scratch_.Path(QStringLiteral("Other")));
    // Sets the label as Browse would, after the search, so a path built from the label would miss
    // the file.
    S().lblFolder->setText(scratch_.Path(QStringLiteral("Other/")));  // what Browse does
    S().lvStories[0]->setCurrentItem(Row(0, QStringLiteral("2006/06/Match")));
    S().cmdOpen_Click();
    EXPECT_EQ(S().result(), QDialog::Accepted);
    // The story folder becomes the folder the file was found in, sub-folders included.
    EXPECT_EQ(gStoryFolder, InPersonal(QStringLiteral("2006/06")));
    EXPECT_EQ(MainText(), QStringLiteral("A Match report."));
}

TEST_F(SearchStoriesTest, OpeningAPreviousVersionRestoresItFirst) {
    Open();
    S().chkIncludeBackupStories->click();
    // With the switch on, "older" finds only the previous version, so lvStories[1] holds the
    // single bml row.
    Search(QStringLiteral("older"));
    ASSERT_EQ(S().lvStories[1]->topLevelItemCount(), 1);
    S().lvStories[1]->setCurrentItem(S().lvStories[1]->topLevelItem(0));

    // Answering No leaves the dialog open with the previous version still on disk.
    prompts_.Answer(PromptAnswer::No);
    S().cmdOpen_Click();
    EXPECT_NE(S().result(), QDialog::Accepted);  // refused: the window stays with its results
    EXPECT_TRUE(QFileInfo::exists(InPersonal(QStringLiteral("Harbour.bml"))));

    // Answering Yes restores: the bml file goes, its text opens and Harbour.xml is rewritten with
    // a Log of Type "A".
    prompts_.Answer(PromptAnswer::Yes);
    S().cmdOpen_Click();
    EXPECT_EQ(S().result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(InPersonal(QStringLiteral("Harbour.bml"))));
    EXPECT_EQ(MainText(), QStringLiteral("An older red car."));
    XmlDocument restored;
    ASSERT_TRUE(restored.load(InPersonal(QStringLiteral("Harbour.xml"))));
    EXPECT_EQ(restored.selectSingleNode(QStringLiteral("//Logs/Log")).getAttribute(QStringLiteral("Type")), QStringLiteral("A"));
}

TEST_F(SearchStoriesTest, AModifiedStoryIsSavedBeforeAnotherOpens) {
    // Names the main window's story so that it has a file to be saved to.
    Name(QStringLiteral("Current.xml"));
    gStoryModified = true;
    Open();
    // "report" finds only Match, so row 0 is that story.
    Search(QStringLiteral("report"));
    S().lvStories[0]->setCurrentItem(S().lvStories[0]->topLevelItem(0));
    S().cmdOpen_Click();
    // Current.xml exists only if the modified story was saved before Match replaced it.
    EXPECT_TRUE(QFileInfo::exists(InPersonal(QStringLiteral("Current.xml"))));
    EXPECT_EQ(MainText(), QStringLiteral("A Match report."));
}

TEST_F(SearchStoriesTest, AnEmptyFolderSettingIsRefusedRatherThanTheWholeDisk) {
    // Removes the stored folder and clears the personal folder, so the dialog has no folder at
    // all.
    WriteIniKey(kSectionConfiguration, QStringLiteral("SearchStoriesInto"), std::nullopt);
    gPersonalTextsDirectory.clear();
    Open();
    EXPECT_EQ(S().lblFolder->text(), QString());
    prompts_.Answer(PromptAnswer::OK);
    // The walk is refused with one message rather than run over an empty path; no file is counted.
    Search(QStringLiteral("car"));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, gMsgInvalidDirectory);
    EXPECT_FALSE(S().Searching());
    EXPECT_EQ(S().FilesSearched(), 0);
}

TEST_F(SearchStoriesTest, WorkflowModeReplacesAStoredFolderOutsideThePersonalOne) {
    // In workflow mode a stored folder outside the personal folder is replaced by the personal
    // folder, with a final separator.
    WorkflowWithPersonalFolder();
    WriteIniKey(kSectionConfiguration, QStringLiteral("SearchStoriesInto"), scratch_.Path(QStringLiteral("Elsewhere")));
    Open();
    EXPECT_EQ(S().lblFolder->text(), Personal() + QLatin1Char('/'));
}

TEST_F(SearchStoriesTest, TheOptionsHistoryAndWindowStateMakeTheRoundTrip) {
    const QString c = kSectionConfiguration;
    // The stored path has no final separator; the dialog adds one, both in the label and when it
    // writes the key back.
    WriteIniKey(c, QStringLiteral("SearchStoriesInto"), Personal());  // no final separator
    WriteIniKey(c, QStringLiteral("IncludeBackupStories"), QStringLiteral("1"));
    WriteIniKey(c, QStringLiteral("MatchCase"), QStringLiteral("0"));
    WriteIniKey(c, QStringLiteral("SearchOption"), QStringLiteral("2"));
    // An operator that is not a number falls back to the first option.
    WriteIniKey(c, QStringLiteral("SearchOperator"), QStringLiteral("x"));
    WriteIniKey(c, QStringLiteral("Contents1"), QStringLiteral("one"));
    WriteIniKey(c, QStringLiteral("Contents2"), QStringLiteral("two"));
    // Contents3 and 4 are missing, so "five" becomes the third entry (index 2) and the gaps are
    // skipped.
    WriteIniKey(c, QStringLiteral("Contents5"), QStringLiteral("five"));
    const QString w = kSectionSearchStoriesWindow;
    // A stored minimised state opens normal.
    WriteIniKey(w, QStringLiteral("WindowState"), QStringLiteral("1"));
    WriteIniKey(w, QStringLiteral("SizeBarV"), QStringLiteral("9000"));
    // One stored width applies to the same column of both lists.
    WriteIniKey(w, QStringLiteral("ColumnWidth_3"), QStringLiteral("2000"));

    Open();
    EXPECT_EQ(S().lblFolder->text(), Personal() + QLatin1Char('/'));
    EXPECT_TRUE(S().chkIncludeBackupStories->isChecked());
    EXPECT_TRUE(S().lvStories[0]->isHidden());
    EXPECT_FALSE(S().lvStories[1]->isHidden());
    EXPECT_FALSE(S().chkMatchCase->isChecked());
    EXPECT_TRUE(S().optSearch[2]->isChecked());
    EXPECT_TRUE(S().optOperator[0]->isChecked());
    EXPECT_EQ(S().lstTxtSearch->count(), 3);
    EXPECT_EQ(S().lstTxtSearch->itemText(2), QStringLiteral("five"));
    EXPECT_EQ(S().lstTxtSearch->currentText(), QString());
    EXPECT_FALSE(S().isMinimized());  // a minimised modal window would hold the program unseen
    EXPECT_EQ(S().lvStories[1]->ColumnWidthTwips(3), 2000);
    EXPECT_EQ(S().lvStories[0]->ColumnWidthTwips(3), 2000);
    // The stored bar is kept left of the search-in frame.
    EXPECT_LT(TwipsGeometry(*S().SizeBarV).Left, TwipsGeometry(*S().FrameSearchIn).Left);

    // lvStories[1] is on view because IncludeBackupStories is 1, so its widths are the ones
    // written.
    S().lvStories[1]->SetColumnWidthTwips(2, 1800);
    S().optOperator[2]->setChecked(true);
    // Closing writes the options back; the operator is now the "or" option set just above.
    S().reject();
    EXPECT_EQ(ReadIniText(c, QStringLiteral("SearchStoriesInto")), Personal() + QLatin1Char('/'));
    EXPECT_EQ(ReadIniText(c, QStringLiteral("IncludeBackupStories")), QStringLiteral("1"));
    EXPECT_EQ(ReadIniText(c, QStringLiteral("MatchCase")), QStringLiteral("0"));
    EXPECT_EQ(ReadIniText(c, QStringLiteral("SearchOption")), QStringLiteral("2"));
    EXPECT_EQ(ReadIniText(c, QStringLiteral("SearchOperator")), QStringLiteral("2"));
    // The three history entries are written as Contents1 to Contents3; Contents5 is beyond them
    // and stays as it was.
    EXPECT_EQ(ReadIniText(c, QStringLiteral("Contents3")), QStringLiteral("five"));
    EXPECT_EQ(ReadIniText(c, QStringLiteral("Contents5")), QStringLiteral("five"));  // beyond: left as it was
    EXPECT_EQ(ReadIniText(w, QStringLiteral("WindowState")), QStringLiteral("0"));
    EXPECT_EQ(ReadIniText(w, QStringLiteral("ColumnWidth_2")), QStringLiteral("1800"));  // the list on view
    // The bar's position is written as its left edge after the clamp, not the stored 9000.
    EXPECT_EQ(ReadIniText(w, QStringLiteral("SizeBarV")), QString::number(TwipsGeometry(*S().SizeBarV).Left));
}

TEST_F(SearchStoriesTest, HeadersSortTheirListAndTheDateSortsByItsKey) {
    // Replacing the date with "0" makes a cold story with no date key.
    Write(QStringLiteral("Cold.xml"), Story(QStringLiteral("x")).replace(QStringLiteral("12/03/2026"), QStringLiteral("0")));
    Open();
    Search(QString());
    StoryList& list = *S().lvStories[0];
    // A click on the shown date column sorts by the hidden key column, descending first.
    list.ColumnClick(StoryList::kShownDateColumn);
    EXPECT_EQ(list.SortColumn(), StoryList::kSortDateColumn);
    EXPECT_EQ(list.SortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(list.HeaderIcon(StoryList::kShownDateColumn), 2);
    // With no key, the cold story sorts last in descending order.
    EXPECT_EQ(Names(list).last(), QStringLiteral("Cold"));  // a cold story has no date: last when descending
    // A click on another column sorts it ascending and moves the header icon off the date column.
    list.ColumnClick(0);
    EXPECT_EQ(list.SortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(list.HeaderIcon(0), 1);
    EXPECT_EQ(list.HeaderIcon(StoryList::kShownDateColumn), 0);
    EXPECT_EQ(Names(list).first(), QStringLiteral("2006/06/Match"));
    // Sorting acts only on the list whose header was clicked.
    EXPECT_EQ(S().lvStories[1]->SortOrder(), Qt::AscendingOrder);  // the other list keeps its order
}

}  // namespace
}  // namespace qb
