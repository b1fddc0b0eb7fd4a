#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "editor/editor_services.h"
#include "editor/frm_note.h"
#include "editor/notes.h"
#include "platform/ini/ini_file.h"
#include "platform/files/paths.h"
#include "platform/xml/xml_node.h"
#include "platform/widgets/tree_nodes.h"
#include "story/print_qstring.h"
#include "story/story_test_fixture.h"
#include "texts/interface_steps.h"

namespace qb {
namespace {

// A journalist's session on the shown main window: every command through its menu item, every
// question and dialog scripted.
class FileCommandsEndToEnd : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gIniPath = scratch_.Path(QStringLiteral("Quillbox.ini"));
        gUseMRU = true;
        gNotesVisible = true;
        gNotesName = QStringLiteral("Notes");
        gInitials = QStringLiteral("JD");
        gStoryFolder.clear();
        gStoryFileName.clear();
        gStoryModified = false;
        AddNode(W().treeNotes, nullptr, QStringLiteral("N1"), QStringLiteral("Notes [0]"));
        QDir().mkpath(Folder());
        gDirStories = Folder();
        W().show();
        // The window's first activation (its start-up tasks) is over before the session begins.
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }

    QString Folder() const { return scratch_.Path(QStringLiteral("Dossiers été 2026/Le port")); }
    QString File() const { return Folder() + QStringLiteral("/Réouverture du port.xml"); }

    void Type(const QString& text) {
        Part(6).setFocus();
        gCurrentTextBox = 6;
        Part(6).SetSelStart(Part(6).TextLength());
        QTest::keyClicks(&Part(6), text);
    }

    // A note over the selection of the main part, through the part's popup item.
    void AddNote(const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* window = dynamic_cast<frmNote*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            window->txtNote->setPlainText(text);
            window->cmdCancel->click();  // the note window's OK
        });
        W().mnuPopupAddNote->trigger();
    }

    struct Snapshot {
        QString text;
        QString rtf;
        QStringList notes;
        QString signature;
    };
    Snapshot Take() {
        Snapshot s{Part(6).Text(), Part(6).TextRTF(), {}, W().txtSignature->text()};
        const QTreeWidgetItem* root = W().treeNotes->topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i)
            s.notes << root->child(i)->text(0) + QLatin1Char('|') + NodeTag(root->child(i));
        return s;
    }
    void ExpectSame(const Snapshot& a, const Snapshot& b) {
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.rtf, b.rtf);
        EXPECT_EQ(a.notes, b.notes);
        EXPECT_EQ(a.signature, b.signature);
    }
    int Questions() const { return static_cast<int>(prompts_.Messages().size()); }
};

TEST_F(FileCommandsEndToEnd, WriteSaveCloseOpenReopenAndQuit) {
    // New, type and format.
    W().mnuFileNew->trigger();
    Type(QStringLiteral("The harbour reopens today."));
    EXPECT_TRUE(gStoryModified);
    Part(6).SetSelStart(4);
    Part(6).SetSelLength(7);
    W().mnuFormatBold->trigger();
    Part(6).SetSelStart(12);
    Part(6).SetSelLength(7);
    AddNote(QStringLiteral("Check the date with the mayor"));
    W().txtSignature->setText(QStringLiteral("Jane Doe"));
    const Snapshot written = Take();
    ASSERT_EQ(written.notes.size(), 1);

    // Save: the question, then the name.
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(File());
    W().mnuFileSave->trigger();
    EXPECT_EQ(Questions(), 1);
    ASSERT_TRUE(QFileInfo::exists(File()));
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Réouverture du port.xml"));
    EXPECT_EQ(IniFile(gIniPath).Read(QStringLiteral("Configuration"), QStringLiteral("DirStories")), Folder());

    // Close, then Open it.
    W().mnuFileClose->trigger();
    EXPECT_TRUE(Part(6).Text().isEmpty());
    prompts_.AnswerPath(File());
    W().mnuFileOpen->trigger();
    ExpectSame(Take(), written);
    EXPECT_EQ(gStoryFileName, QStringLiteral("Réouverture du port.xml"));

    // New, then reopen it from the recent files.
    W().mnuFileNew->trigger();
    ASSERT_EQ(W().mnuFileMRU[1]->data().toString(), File());
    W().mnuFileMRU[1]->trigger();
    ExpectSame(Take(), written);
    EXPECT_EQ(Questions(), 1);

    // With changes pending, a recent file asks once and Yes saves and goes on.
    Type(QStringLiteral(" Ferries first."));
    prompts_.Answer(PromptAnswer::Yes);
    W().mnuFileMRU[1]->trigger();
    EXPECT_EQ(Questions(), 2);
    EXPECT_TRUE(Part(6).Text().endsWith(QStringLiteral("Ferries first.")));
    EXPECT_FALSE(gStoryModified);

    // A new story with changes pending: Quit asks once, Yes names it in the dialog and the program
    // ends.
    W().mnuFileNew->trigger();
    Type(QStringLiteral("Late news."));
    const QString late = Folder() + QStringLiteral("/Late.xml");
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(late);
    W().mnuFileExit->trigger();
    EXPECT_EQ(Questions(), 3);
    EXPECT_TRUE(QFileInfo::exists(late));
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

TEST_F(FileCommandsEndToEnd, ARecentFileKeepsANewStoryOnCancelAndDiscardsItOnNo) {
    Type(QStringLiteral("Saved story."));
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(File());
    W().mnuFileSave->trigger();
    W().mnuFileNew->trigger();
    Type(QStringLiteral("Draft."));

    prompts_.Answer(PromptAnswer::Cancel);
    W().mnuFileMRU[1]->trigger();
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Draft."));
    EXPECT_TRUE(gStoryModified);

    prompts_.Answer(PromptAnswer::No);
    W().mnuFileMRU[1]->trigger();
    EXPECT_EQ(Questions(), 3);
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Saved story."));
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

// ---- The first save of a new story ------------------------------------------------------------

// A new story with a photo and an agenda attached from a photos folder: the photo's dialog leaves
// its path behind, which the save dialog of the story must not take for a story's name.
TEST_F(FileCommandsEndToEnd, TheFirstSaveProposesAStoryNameAndNeverWritesOverAnAttachedFile) {
    AddAttachmentTreeRoots(XmlNode());
    gStoryTypeMaxImages = -1;
    const QString photos = scratch_.Path(QStringLiteral("Photos"));
    QDir().mkpath(photos);
    const QString photo = photos + QStringLiteral("/photo-port.jpg");
    const QString agenda = photos + QStringLiteral("/agenda.xml");
    const QByteArray picture = test::ReadBytes(test::FixturePath(QStringLiteral("jpeg/plain.jpg")));
    const QByteArray agendaBytes = "<?xml version=\"1.0\"?>\n<agenda><item>Council at 9</item></agenda>\n";
    test::WriteBytes(photo, picture);
    test::WriteBytes(agenda, agendaBytes);

    W().mnuFileNew->trigger();
    Type(QStringLiteral("The harbour reopens today."));
    prompts_.AnswerPath(agenda);
    W().mnuPopupOtherFileAdd->trigger();
    prompts_.AnswerPath(photo);
    W().mnuPopupImageAdd->trigger();
    ASSERT_EQ(W().treeImages->topLevelItem(0)->childCount(), 1);
    ASSERT_EQ(W().treeOtherFiles->topLevelItem(0)->childCount(), 1);

    // Ctrl+S: the dialog proposes a story's name in the stories folder.
    prompts_.Answer(PromptAnswer::Yes).CancelDialog();
    W().mnuFileSave->trigger();
    const RecordedPrompt dialog = prompts_.Asked().last();
    ASSERT_EQ(dialog.pathKind, PathDialogKind::SaveFile);
    EXPECT_EQ(dialog.start, Folder() + QStringLiteral("/photo-port.xml"));

    // Pointed at the attached agenda, which reads as XML but is no story: refused, naming the
    // file, and No to a new name leaves the story unsaved.
    prompts_.Clear();
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(agenda).Answer(PromptAnswer::No);
    W().mnuFileSave->trigger();
    ASSERT_EQ(Questions(), 2);
    EXPECT_EQ(prompts_.Messages()[1].text,
              agenda + QStringLiteral("\r\nNot a story file: it is not replaced\r\n\r\nSave with a new name ?"));
    EXPECT_EQ(test::ReadBytes(agenda), agendaBytes);
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(gStoryFileName.isEmpty());

    // The photo's own path, typed: the story goes beside it as a story file, the photo stays.
    prompts_.Clear();
    prompts_.Answer(PromptAnswer::Yes).AnswerPath(photo);
    W().mnuFileSave->trigger();
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(test::ReadBytes(photo), picture);
    EXPECT_EQ(gStoryFileName, QStringLiteral("photo-port.jpg.xml"));
    EXPECT_FALSE(gStoryModified);
    const QByteArray saved = test::ReadBytes(photo + QStringLiteral(".xml"));
    EXPECT_TRUE(saved.contains("photo-port.jpg\"/>")) << saved.constData();

    // Save as, a name typed without an extension: the story file gets one.
    prompts_.Clear();
    prompts_.AnswerPath(Folder() + QStringLiteral("/Harbour"));
    W().mnuFileSaveAs->trigger();
    EXPECT_EQ(gStoryFileName, QStringLiteral("Harbour.xml"));
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("/Harbour.xml")));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/Harbour")));
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

// ---- Save, reopen, save ------------------------------------------------------------------------

// The file as a save leaves it, the last save's date and time (the clock's) left out.
QByteArray WithoutSaveTime(QByteArray file) {
    const qsizetype from = file.indexOf("<LastSaveDate");
    const qsizetype to = file.indexOf("</LastSaveTime>");
    if (from >= 0 && to > from)
        file.remove(from, to - from);
    return file;
}

class SaveReopenSave : public FileCommandsEndToEnd {
protected:
    // Saved (through the dialog when the story has no name), closed, opened again and saved
    // again: the two files.
    std::pair<QByteArray, QByteArray> SaveTwice() {
        if (gStoryFileName.isEmpty())
            prompts_.Answer(PromptAnswer::Yes).AnswerPath(File());
        W().mnuFileSave->trigger();
        const QByteArray first = test::ReadBytes(File());
        W().mnuFileClose->trigger();
        prompts_.AnswerPath(File());
        W().mnuFileOpen->trigger();
        gStoryModified = true;  // a change made and undone
        W().mnuFileSave->trigger();
        EXPECT_FALSE(gStoryModified);
        return {first, test::ReadBytes(File())};
    }
    // Text QTest cannot type (letters beyond ASCII), put in at the end of the main part.
    void Insert(const QString& text) {
        Part(6).SetSelStart(Part(6).TextLength());
        Part(6).SetSelText(text);
    }
    void Select(int start, int length) {
        Part(6).SetSelStart(start);
        Part(6).SetSelLength(length);
    }
};

// A user without initials: the stamp of a note begins with a blank. Made at the start of the
// text, its anchor begins the part.
TEST_F(SaveReopenSave, ABookmarkedNoteKeepsItsBookmarkAndItsAnchor) {
    gInitials.clear();
    W().mnuFileNew->trigger();
    Type(QStringLiteral("The harbour reopens today."));
    Select(0, 0);
    AddNote(QStringLiteral("Check the date with the mayor"));
    const QTreeWidgetItem* note = W().treeNotes->topLevelItem(0)->child(0);
    ASSERT_NE(note, nullptr);
    const QByteArray stamp = note->text(0).toUtf8();
    ASSERT_TRUE(stamp.startsWith(' '));
    const auto [first, second] = SaveTwice();
    const QByteArray bookmark = "<Note Name=\"" + stamp + "\" Bookmark=\"true\">";
    const QByteArray anchor = "<note>" + stamp + "</note>";
    EXPECT_TRUE(first.contains(bookmark) && first.contains(anchor)) << first.constData();
    EXPECT_TRUE(second.contains(bookmark) && second.contains(anchor)) << second.constData();
    EXPECT_EQ(WithoutSaveTime(second), WithoutSaveTime(first));
}

// A note made on the notes list after a click in the text has no run there: it is a note of the
// tree alone, however its window closes, and the file stays the same through a reopen.
struct NoteFromTheList {
    const char* name;
    bool fromPopup;  // the list's popup Add, else Enter on the list
    bool cancel;     // the window closed with Escape, else with its button
};

class NotesFromTheList : public SaveReopenSave, public ::testing::WithParamInterface<NoteFromTheList> {};

TEST_P(NotesFromTheList, AreNoBookmarks) {
    const NoteFromTheList& way = GetParam();
    W().mnuFileNew->trigger();
    Type(QStringLiteral("The harbour reopens today."));
    QTest::mouseClick(Part(6).viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(gNoteEditing);  // the last click went to the text

    QTimer::singleShot(0, [cancel = way.cancel] {
        auto* window = dynamic_cast<frmNote*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->txtNote->setPlainText(QStringLiteral("Ask the harbour master"));
        if (cancel)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->cmdCancel->click();
    });
    QTreeWidget& tree = *W().treeNotes;
    if (way.fromPopup) {
        const QRect root = tree.visualItemRect(tree.topLevelItem(0));
        QTest::mousePress(tree.viewport(), Qt::RightButton, {}, root.center());
        W().mnuPopupNote->close();
        W().mnuPopupNoteAdd->trigger();
    } else {
        tree.setFocus();
        QTest::keyClick(&tree, Qt::Key_Return);
    }
    const QTreeWidgetItem* note = tree.topLevelItem(0)->child(0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(NodeTag(note), QStringLiteral("Ask the harbour master"));
    EXPECT_FALSE(IsBookmarkNode(note));

    const auto [first, second] = SaveTwice();
    EXPECT_TRUE(first.contains("Ask the harbour master</Note>")) << first.constData();
    EXPECT_FALSE(first.contains("Bookmark=")) << first.constData();
    EXPECT_EQ(WithoutSaveTime(second).toStdString(), WithoutSaveTime(first).toStdString());
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, NotesFromTheList,
                         ::testing::Values(NoteFromTheList{"EnterThenOk", false, false},
                                           NoteFromTheList{"EnterThenEscape", false, true},
                                           NoteFromTheList{"PopupAddThenOk", true, false}),
                         [](const ::testing::TestParamInfo<NoteFromTheList>& info) {
                             return std::string(info.param.name);
                         });

// Every kind of run and mark the editor makes, in both encodings of the story file.
class SaveReopenSaveEveryMark : public SaveReopenSave, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveReopenSaveEveryMark, GivesTheSameFile) {
    gStoriesEncoding = QString::fromLatin1(GetParam());
    AddAttachmentTreeRoots(XmlNode());
    gStoryTypeMaxImages = -1;
    const QString photo = scratch_.Path(QStringLiteral("Photos/photo du port.jpg"));
    QDir().mkpath(FolderOf(photo));
    test::WriteBytes(photo, test::ReadBytes(test::FixturePath(QStringLiteral("jpeg/plain.jpg"))));
    W().mnuFileNew->trigger();

    // A bold title and the blank line after it, italic, underlined and raised words, the
    // non-breaking space, the euro sign, the ligature and the typographic apostrophe, a tab.
    Type(QStringLiteral("Le port rouvre"));
    QTest::keyClick(&Part(6), Qt::Key_Return);
    QTest::keyClick(&Part(6), Qt::Key_Return);
    Insert(QStringLiteral("L\u2019\u0153uvre du 1er quai co\u00FBte 5"));
    QTest::keyClick(&Part(6), Qt::Key_Space, Qt::ControlModifier);
    Insert(QStringLiteral("M\u20AC, dit le maire\tavec \"joie\" & <fiert\u00E9>."));
    QTest::keyClick(&Part(6), Qt::Key_Return);
    Type(QStringLiteral("Interview"));
    const QString text = Part(6).Text();
    Select(0, static_cast<int>(text.indexOf(QStringLiteral("L\u2019"))));
    W().mnuFormatBold->trigger();
    Select(static_cast<int>(text.indexOf(QStringLiteral("\u0153uvre"))), 5);
    W().mnuFormatItalic->trigger();
    Select(static_cast<int>(text.indexOf(QStringLiteral("quai"))), 4);
    W().mnuFormatUnderline->trigger();
    Select(static_cast<int>(text.indexOf(QStringLiteral("er quai"))), 2);
    W().mnuFormatSuperscript->trigger();
    Select(static_cast<int>(text.indexOf(QStringLiteral("Interview"))), 9);
    W().mnuFormatInter[0]->trigger();
    // A bookmarked note inside the italic word, a note of the tree alone.
    Select(static_cast<int>(text.indexOf(QStringLiteral("\u0153uvre"))) + 1, 0);
    AddNote(QStringLiteral("Check the figure\r\nwith the port's office"));
    W().txtSignature->setText(QStringLiteral("Jos\u00E9 L\u2019H\u00F4te"));

    prompts_.AnswerPath(photo);
    W().mnuPopupImageAdd->trigger();
    W().txtImageCaption[0]->setText(QStringLiteral("Le quai d\u2019honneur, 5\u00A0\u20AC"));
    W().txtImageCredit[0]->setText(QStringLiteral("\u0152il du port"));
    ASSERT_EQ(W().treeImages->topLevelItem(0)->childCount(), 1);

    const auto [first, second] = SaveTwice();
    for (const char* mark : {"<b>", "<i>", "<u>", "<sup>", "<inter1>", "<note>", "Bookmark=\"true\"", "&#160;",
                             "<euro/>", "<oe/>", "<tab/>", "photo%20du%20port.jpg"})
        EXPECT_TRUE(first.contains(mark)) << mark << "\n" << first.constData();
    EXPECT_EQ(WithoutSaveTime(second), WithoutSaveTime(first)) << first.constData() << "\n----\n" << second.constData();
    EXPECT_EQ(prompts_.PendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, SaveReopenSaveEveryMark, ::testing::Values("ISO-8859-1", "UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == 'U' ? "Utf8" : "SingleByte");
                         });

}  // namespace
}  // namespace qb

