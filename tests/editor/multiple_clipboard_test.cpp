/*
 * Tests the multiple-clipboard text file and the tree that shows it. The first group drives the
 * file functions alone in a scratch directory: appending a line, reading lines back, turning the
 * stored escape back into a line break, and deleting only a regular file. The second group uses a
 * notes window fixture whose SetUp points the global clipboard path into a scratch directory.
 * Those tests load the file into the tree's first top-level node, then drive the key,
 * double-click, drag and removal handlers through the global current node, with scripted answers
 * to the prompts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/shared_helpers.h"
#include "attachments/attachments_services.h"
#include "editor/clipboard_file.h"
#include "editor/editor_services.h"
#include "editor/multiple_clipboard.h"
#include "editor/notes_fixture.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// ---- The file alone -----------------------------------------------------------------------------

struct LineCase {
    // Passed through QString::fromUtf8 before ClipboardLine builds the entry, so the non-ASCII
    // cases are written here as UTF-8 byte escapes.
    const char* text;      // as the part's selection gives it (UTF-8 here)
    // The exact file contents expected, including the trailing CR LF, with each line break inside
    // the text stored as a backslash-n escape.
    QByteArray fileBytes;  // what one append leaves in an empty file
};

// Parameterised over LineCase so every entry shape goes through the same append, read and
// round-trip check.
class ClipboardFileBytes : public ::testing::TestWithParam<LineCase> {};

// An append into an empty file must leave exactly fileBytes, and reading back must give one line
// whose ClipboardText equals the original text trimmed. For example, "first\r\nsecond" is stored
// as "first\\nsecond" and comes back with its CR LF.
TEST_P(ClipboardFileBytes, OneEntryIsOneWindows1252LineEndedByCrLf) {
    test::ScratchDir dir;
    const QString path = dir.Path(QStringLiteral("clipboard.txt"));
    const QString text = QString::fromUtf8(GetParam().text);
    // ASSERT, because a failed append leaves nothing to compare.
    ASSERT_TRUE(AppendClipboardLine(path, ClipboardLine(text)));
    EXPECT_EQ(ReadBytes(path), GetParam().fileBytes);
    const QStringList lines = ReadClipboardLines(path);
    ASSERT_EQ(lines.size(), 1);
    // Compared with text.trimmed() because reading trims blanks from each line.
    EXPECT_EQ(ClipboardText(lines.at(0)), text.trimmed());
}

// The cases cover plain ASCII, one CR LF, two CR LF in a row (each becomes its own escape),
// non-ASCII characters stored as single bytes, and a tab that is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Entries, ClipboardFileBytes,
    ::testing::Values(LineCase{"plain", QByteArray("plain\r\n")},
                      LineCase{"first\r\nsecond", QByteArray("first\\nsecond\r\n")},
                      LineCase{"caf\xC3\xA9 \xE2\x82\xAC \xC5\x93", QByteArray("caf\xE9 \x80 \x9C\r\n")},
                      LineCase{"a\r\n\r\nb", QByteArray("a\\n\\nb\r\n")},
                      LineCase{"tab\there", QByteArray("tab\there\r\n")}));

// The last line "three" has no CR LF and is still read. A line of only spaces and an empty line
// are both dropped. The escape stays literal in what ReadClipboardLines returns; only
// ClipboardText turns it into CR LF.
TEST(ClipboardFile, ReadingTrimsBlanksAndSkipsEmptyLines) {
    test::ScratchDir dir;
    const QString path = dir.Path(QStringLiteral("clipboard.txt"));
    WriteBytes(path, QByteArray("  one  \r\n   \r\n\r\ntwo\\nlines\r\nthree"));
    EXPECT_EQ(ReadClipboardLines(path),
              (QStringList{QStringLiteral("one"), QStringLiteral("two\\nlines"), QStringLiteral("three")}));
    // Each escape in hand-typed text becomes CR LF in place, and the spaces around it stay.
    EXPECT_EQ(ClipboardText(QStringLiteral("typed \\n by hand")), QStringLiteral("typed \r\n by hand"));
    // A missing file reads as an empty list, not as an error.
    EXPECT_TRUE(ReadClipboardLines(dir.Path(QStringLiteral("missing.txt"))).isEmpty());
}

// DeleteClipboardFile returns false for a symbolic link and for a directory and leaves both in
// place, along with the link's target. Only the plain file is removed and reported true.
TEST(ClipboardFile, OnlyARegularFileIsDeleted) {
    test::ScratchDir dir;
    const QString file = dir.Path(QStringLiteral("clipboard.txt"));
    const QString target = dir.Path(QStringLiteral("other.txt"));
    const QString link = dir.Path(QStringLiteral("link.txt"));
    WriteBytes(file, "x\r\n");
    WriteBytes(target, "keep\r\n");
    // ASSERT, because the link checks below depend on the link existing.
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("folder")));

    EXPECT_FALSE(DeleteClipboardFile(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(target), QByteArray("keep\r\n"));
    EXPECT_FALSE(DeleteClipboardFile(dir.Path(QStringLiteral("folder"))));
    EXPECT_TRUE(QFileInfo(dir.Path(QStringLiteral("folder"))).isDir());
    EXPECT_TRUE(DeleteClipboardFile(file));
    EXPECT_FALSE(QFileInfo::exists(file));
}

// ---- The tree and its commands --------------------------------------------------------------------

class MultipleClipboard : public test::NotesWindow {
protected:
    // Setting the global path after the base SetUp points every clipboard function at this test's
    // scratch file.
    void SetUp() override {
        NotesWindow::SetUp();
        path_ = dir_.Path(QStringLiteral("clipboard.txt"));
        gEditionMultipleClipboardFile = path_;
    }

    QTreeWidgetItem* ClipRoot() { return W().treeClipboard->topLevelItem(0); }
    // Writes raw bytes and then reloads, so the tree always reflects exactly those bytes.
    void WriteEntries(const QByteArray& bytes) {
        WriteBytes(path_, bytes);
        LoadMultipleClipboard();
    }

    test::ScratchDir dir_;
    QString path_;
};

// The blank third line is skipped, so seven entries remain and the root counts 7. Entries keep
// file order, and the tag holds the stored text. The label is ShortenForDisplay(text, 50) plus a
// shortcut suffix, which only entries 1 to 6 get.
TEST_F(MultipleClipboard, SevenEntriesTheFirstSixWithTheirShortcut) {
    WriteEntries("one\r\ntwo\r\n   \r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\n");
    QTreeWidgetItem* root = ClipRoot();
    EXPECT_EQ(NodeKey(root), QStringLiteral("T"));
    EXPECT_EQ(root->text(0), QStringLiteral("Multiple clipboard [7]"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->foreground(0).color(), QColor(128, 128, 128));
    // Loading leaves the global current node on the root.
    EXPECT_EQ(gNode, root);
    const QStringList names{"one", "two", "three", "four", "five", "six", "seven"};
    for (int k = 1; k <= 7; ++k) {
        QTreeWidgetItem* entry = ClipboardEntryNode(k);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(root->child(k - 1), entry);
        EXPECT_EQ(NodeTag(entry), names.at(k - 1));
        const QString shortcut = k <= 6 ? QStringLiteral(" [Ctrl+F%1]").arg(k) : QString();
        EXPECT_EQ(entry->text(0), ShortenForDisplay(names.at(k - 1), 50) + shortcut);
    }
}

// Removing entry 3 of a to e with Yes rewrites the file without c. The root is marked sorted first
// to show that the file still keeps its own order and that the sorted flag survives the rewrite.
TEST_F(MultipleClipboard, RemovingTheThirdOfFiveRewritesTheFileInOrder) {
    WriteEntries("a\r\nb\r\nc\r\nd\r\ne\r\n");
    SetNodeSorted(ClipRoot(), true);  // shown sorted: the file keeps its order
    gNode = ClipboardEntryNode(3);
    prompts_.Answer(PromptAnswer::Yes);
    // The key code handed to the key handler as the Delete key.
    int del = 46;
    treeClipboard_KeyDown(del, 0);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages().at(0).title, QStringLiteral("Multiple clipboard"));
    EXPECT_TRUE(prompts_.Messages().at(0).text.startsWith(QStringLiteral("Remove text\r\n")));
    EXPECT_EQ(ReadBytes(path_), QByteArray("a\r\nb\r\nd\r\ne\r\n"));
    // After the rewrite the numbering shifts: d becomes entry 3 and takes the Ctrl+F3 shortcut.
    EXPECT_EQ(NodeTag(ClipboardEntryNode(3)), QStringLiteral("d"));
    EXPECT_TRUE(ClipboardEntryNode(3)->text(0).endsWith(QStringLiteral(" [Ctrl+F3]")));
    EXPECT_TRUE(NodeSorted(ClipRoot()));
}

// On the root, removal asks "Remove all text". No and Enter keep the file; Yes deletes it, and the
// root then shows a count of 0.
TEST_F(MultipleClipboard, RemoveAllAsksAndDeletesTheFile) {
    WriteEntries("a\r\nb\r\n");
    gNode = ClipRoot();
    prompts_.Answer(PromptAnswer::No);
    RemoveMultipleClipboardEntry();
    EXPECT_TRUE(QFileInfo::exists(path_));
    EXPECT_EQ(prompts_.Messages().at(0).text, QStringLiteral("Remove all text"));

    // Enter keeps the file, asked about one entry or about all.
    for (QTreeWidgetItem* node : {ClipboardEntryNode(1), ClipRoot()}) {
        gNode = node;
        prompts_.PressEnter();
        RemoveMultipleClipboardEntry();
        // The bytes are checked on each pass, so a partial rewrite would fail too, not only a
        // deletion.
        EXPECT_EQ(ReadBytes(path_), QByteArray("a\r\nb\r\n"));
    }

    gNode = ClipRoot();
    prompts_.Answer(PromptAnswer::Yes);
    RemoveMultipleClipboardEntry();
    EXPECT_FALSE(QFileInfo::exists(path_));
    EXPECT_EQ(ClipRoot()->text(0), QStringLiteral("Multiple clipboard [0]"));
}

// A configuration loaded since the tree was filled may name another file: it is left alone.
TEST_F(MultipleClipboard, RemovalsTouchOnlyTheFileTheTreeShows) {
    WriteEntries("a\r\nb\r\n");
    const QString other = dir_.Path(QStringLiteral("story.xml"));
    WriteBytes(other, "<Story/>\r\n");
    gEditionMultipleClipboardFile = other;

    gNode = ClipRoot();
    prompts_.Answer(PromptAnswer::Yes);
    RemoveMultipleClipboardEntry();
    EXPECT_EQ(ReadBytes(other), QByteArray("<Story/>\r\n"));
    // With the path changed since loading, Yes on the root leaves both files byte for byte as they
    // were.
    EXPECT_EQ(ReadBytes(path_), QByteArray("a\r\nb\r\n"));

    // The tree now shows the other file; a link in its place is still not deleted.
    const QString link = dir_.Path(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(other, link));
    gEditionMultipleClipboardFile = link;
    // Reloading makes the link the file the tree shows, so the next removal is aimed at the link,
    // which DeleteClipboardFile refuses.
    LoadMultipleClipboard();
    gNode = ClipRoot();
    prompts_.Answer(PromptAnswer::Yes);
    RemoveMultipleClipboardEntry();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(other), QByteArray("<Story/>\r\n"));
}

// Copying turns the selection's CR LF into the escape in the file. Double-clicking the entry then
// inserts the text at another part's caret with the CR LF restored.
TEST_F(MultipleClipboard, ASelectionOverTwoParagraphsGoesOutAndComesBackWhole) {
    Part(6).SetText(QStringLiteral("First paragraph\r\nSecond one"));
    gCurrentTextBox = 6;
    // The selection starts at offset 6, just after "First ", and runs to the end of the text.
    Part(6).SetSelStart(6);
    Part(6).SetSelLength(Part(6).TextLength() - 6);
    bool restore = false;
    CopyToMultipleClipboard(restore);
    // Reloaded so that entry 1 reflects the file the copy wrote.
    LoadMultipleClipboard();
    EXPECT_EQ(ReadBytes(path_), QByteArray("paragraph\\nSecond one\r\n"));
    EXPECT_EQ(NodeTag(ClipboardEntryNode(1)), QStringLiteral("paragraph\\nSecond one"));

    Part(2).SetText(QStringLiteral("x"));
    gCurrentTextBox = 2;
    // The caret is placed after "x", so the insertion lands at the end.
    Part(2).SetSelStart(1);
    gNode = ClipboardEntryNode(1);
    treeClipboard_DblClick();
    EXPECT_EQ(Part(2).Text(), QStringLiteral("xparagraph\r\nSecond one"));
}

// The note run is inserted at offset 1, so caret offset 4 lies inside it. Double-clicking an entry
// there beeps once and leaves the text unchanged. With the caret at 0 and the root as current
// node, nothing is inserted either.
TEST_F(MultipleClipboard, InsertingInsideANoteBeepsAndRootInsertsNothing) {
    WriteEntries("snippet\r\n");
    const QString stamp = QStringLiteral("JD 05/01/2026 09:07:03");
    Part(0).SetText(QStringLiteral("ab"));
    Part(0).SetSelStart(1);
    // SetSelRTF places the note run built from stamp between "a" and "b".
    Part(0).SetSelRTF(NoteRunRtf(stamp));
    Part(0).SetSelStart(4);
    gCurrentTextBox = 0;
    gNode = ClipboardEntryNode(1);
    treeClipboard_DblClick();
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(Part(0).Text(), QStringLiteral("a") + stamp + QStringLiteral("b"));

    Part(0).SetSelStart(0);
    gNode = ClipRoot();
    treeClipboard_DblClick();
    EXPECT_EQ(Part(0).Text(), QStringLiteral("a") + stamp + QStringLiteral("b"));
}

// A drag from the root returns false. A drag from an entry returns true, gives the text with the
// escape turned into CR LF and clears gNoteEditing. With part 6 locked, the drag still returns
// true but gives empty text.
TEST_F(MultipleClipboard, DragsCarryAnEntrysTextButNotTheRootsNorALockedStorys) {
    WriteEntries("one\\ntwo\r\n");
    QString text;
    gNode = ClipRoot();
    EXPECT_FALSE(treeClipboard_OLEStartDrag(text));
    gNode = ClipboardEntryNode(1);
    // Set beforehand so the test can see the drag clear it.
    gNoteEditing = true;
    EXPECT_TRUE(treeClipboard_OLEStartDrag(text));
    EXPECT_EQ(text, QStringLiteral("one\r\ntwo"));
    EXPECT_FALSE(gNoteEditing);
    Part(6).SetLocked(true);
    EXPECT_TRUE(treeClipboard_OLEStartDrag(text));
    EXPECT_TRUE(text.isEmpty());
}

// Enter on the tree opens the note window with its remove button hidden. Text typed there is
// appended as one escaped line and the root count rises to 2; a window closed empty adds nothing.
TEST_F(MultipleClipboard, TheNoteWindowInClipboardModeAppendsOneLine) {
    WriteEntries("first\r\n");
    // The callback runs from a zero-delay timer once the modal note window is active, and it must
    // close that window.
    WhenNoteWindowOpens([](frmNote& window) {
        EXPECT_TRUE(window.cmdRemove->isHidden());
        window.txtNote->setPlainText(QStringLiteral("two\nlines"));
        window.close();
    });
    int enter = 13;
    treeClipboard_KeyPress(enter);
    // gEditingNote is false again once the window has closed.
    EXPECT_FALSE(gEditingNote);
    EXPECT_EQ(ReadBytes(path_), QByteArray("first\r\ntwo\\nlines\r\n"));
    EXPECT_EQ(ClipRoot()->text(0), QStringLiteral("Multiple clipboard [2]"));

    WhenNoteWindowOpens([](frmNote& window) { window.close(); });  // empty: nothing added
    treeClipboard_KeyPress(enter);
    EXPECT_EQ(ReadBytes(path_), QByteArray("first\r\ntwo\\nlines\r\n"));
}

// With the path cleared, copying creates no file, the root shows a count of 0, and removing on the
// root records no prompt at all.
TEST_F(MultipleClipboard, AnEmptyPathSwitchesTheFileOff) {
    gEditionMultipleClipboardFile.clear();
    Part(0).SetText(QStringLiteral("text"));
    gCurrentTextBox = 0;
    Part(0).SetSelStart(0);
    Part(0).SetSelLength(4);
    bool restore = false;
    CopyToMultipleClipboard(restore);
    LoadMultipleClipboard();
    EXPECT_EQ(ClipRoot()->text(0), QStringLiteral("Multiple clipboard [0]"));
    EXPECT_FALSE(QFileInfo::exists(path_));
    gNode = ClipRoot();
    RemoveMultipleClipboardEntry();  // no question
    EXPECT_TRUE(prompts_.Messages().isEmpty());
}

}  // namespace
}  // namespace qb
