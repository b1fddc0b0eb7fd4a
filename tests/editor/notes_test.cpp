/*
 * Drives the notes pane of the editor window through the NotesWindow fixture. The tests cover
 * stamps built from the preferences, protected runs written into story parts, and notes inserted,
 * opened, edited and removed from the tree, the parts and the note window. Most tests set the
 * shared globals, queue the note window's behaviour with WhenNoteWindowOpens and the prompts'
 * answers with prompts_, then call one handler. They then check the tree, the part text and the
 * per-part run counts together. Bookmark notes keep a run in a part, other notes live only in the
 * tree, and the root's caption carries the note count in brackets.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "core/shared_helpers.h"
#include "attachments/attachments_services.h"
#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor/notes_fixture.h"
#include "editor/story_parts.h"
#include "editor/undo_ring.h"
#include "platform/screen/window_on_screen.h"
#include "settings/preferences.h"

namespace qb {
namespace {

using test::NotesWindow;

// ---- Stamps ---------------------------------------------------------------------------------

struct StampCase {
    // When true the stamp begins with the initials, otherwise with the full name, as the first two
    // cases show.
    bool initials;
    const char* datePattern;
    const char* timePattern;
    // The whole expected stamp for the fixed moment the test builds it from.
    const char* stamp;
};

class NoteStamps : public NotesWindow, public ::testing::WithParamInterface<StampCase> {};

TEST_P(NoteStamps, NameDateAndTimeFollowThePreferences) {
    const StampCase& c = GetParam();
    gBookmarksInitials = c.initials;
    gBookmarksDate = QString::fromLatin1(c.datePattern);
    gBookmarksTime = QString::fromLatin1(c.timePattern);
    // Single-digit fields show whether a pattern pads. With 5 January 2026 at 09:07:03, "D/M/YY"
    // gives "5/1/26" and "H:M" gives "9:7", while the doubled letters give "05/01/2026" and
    // "09:07:03".
    const QDateTime when(QDate(2026, 1, 5), QTime(9, 7, 3));
    EXPECT_EQ(NewNoteStamp(when), QString::fromLatin1(c.stamp));
}

// In the time patterns "MM" and "nn" are both minutes, so "HH:MM:SS" reads 09:07:03 and "hh.nn"
// reads "09.07"; lower-case date letters give the same fields as upper-case ones.
INSTANTIATE_TEST_SUITE_P(Patterns, NoteStamps,
                         ::testing::Values(StampCase{true, "DD/MM/YYYY", "HH:MM:SS", "JD 05/01/2026 09:07:03"},
                                           StampCase{false, "DD/MM/YYYY", "HH:MM:SS", "Jane Doe 05/01/2026 09:07:03"},
                                           StampCase{true, "D/M/YY", "H:M", "JD 5/1/26 9:7"},
                                           StampCase{true, "yyyy-mm-dd", "hh.nn", "JD 2026-01-05 09.07"}));

// ---- Note runs ------------------------------------------------------------------------------

class NoteRuns : public NotesWindow, public ::testing::WithParamInterface<const char*> {};

// Every character of the stamp reaches the run, whatever it starts with or holds.
TEST_P(NoteRuns, TheRunReadsExactlyAsItsStampAndIsProtected) {
    // fromUtf8 keeps the accented letter of the last stamp whole, so the check reaches characters
    // outside Latin-1.
    const QString stamp = QString::fromUtf8(GetParam());
    RichTextBox& part = Part(6);
    part.SetText(QStringLiteral("Before after"));
    // Offset 7 is just past "Before ", so the run lands between the two words.
    part.SetSelStart(7);
    part.SetSelRTF(NoteRunRtf(stamp));
    EXPECT_EQ(part.Text(), QStringLiteral("Before ") + stamp + QStringLiteral("after"));
    // Over exactly the stamp's length from 7 the selection reads protected, and over the five
    // characters after it it reads unprotected, so protection ends where the run does.
    part.SetSelStart(7);
    part.SetSelLength(static_cast<int>(stamp.size()));
    EXPECT_EQ(part.SelProtected(), std::optional<bool>(true));
    part.SetSelStart(7 + static_cast<int>(stamp.size()));
    part.SetSelLength(5);
    EXPECT_EQ(part.SelProtected(), std::optional<bool>(false));
    // Once the run is in, the RTF the part writes back holds a colour entry of 255, 255, 0.
    EXPECT_TRUE(part.TextRTF().contains("\\red255\\green255\\blue0"));
}

// The stamps try a leading space, a leading number, RTF's brace and backslash characters, a
// backslash followed by a word RTF reads as a control, and a non-ASCII letter.
INSTANTIATE_TEST_SUITE_P(Stamps, NoteRuns,
                         ::testing::Values("JD 05/01/2026 09:07:03", " JD 05/01/2026 09:07:03",
                                           "2026 05/01/2026 09:07:03", "{J}\\D 05/01 09:07", "J\\tab 05/01 09:07",
                                           "Zoé 05/01/2026 09:07:03"));

// ---- Bookmarks across the parts ---------------------------------------------------------------

// One story through insert, jump and remove: the runs, the per-part counts and the tree move
// together, and ordinary text that reads like a stamp is never taken.
TEST_F(NotesWindow, BookmarksAcrossPartsKeepRunsAndCountsTogether) {
    gBookmarksInitials = true;
    gUndoTextBox[1] = 2;  // an undo slot in use: inserting a run empties the ring

    // Insert a bookmark at "the mayor" in part 2.
    Part(2).SetText(QStringLiteral("Call the mayor tomorrow."));
    gCurrentTextBox = 2;
    // From 5 for 9 characters the selection is "the mayor", which also becomes gNoteText.
    Part(2).SetSelStart(5);
    Part(2).SetSelLength(9);
    gNoteText = Part(2).SelText();
    gNoteEditing = true;
    gEditingNote = true;  // as the part's popup entry sets it
    TypeInNoteWindow(QStringLiteral("Ask about the budget"));
    bool fromDrop = false;
    InsertNote(fromDrop);

    ASSERT_EQ(Root()->childCount(), 1);
    QTreeWidgetItem* first = Root()->child(0);
    const QString stamp1 = first->text(0);
    EXPECT_TRUE(stamp1.startsWith(QStringLiteral("JD ")));
    EXPECT_EQ(NodeTag(first), QStringLiteral("Ask about the budget"));
    EXPECT_TRUE(IsBookmarkNode(first));
    // The caption counts one note.
    EXPECT_EQ(Root()->text(0), QStringLiteral("Notes [1]"));
    // The run goes in front of the selection rather than over it, and part 2's count grows by
    // exactly the stamp's length.
    EXPECT_EQ(Part(2).Text(), QStringLiteral("Call ") + stamp1 + QStringLiteral("the mayor tomorrow."));
    EXPECT_EQ(gTextBoxNoteChars[2], stamp1.size());
    // The slot that held 2 now reads -1, and the story is marked changed.
    EXPECT_EQ(gUndoTextBox[1], -1);
    EXPECT_TRUE(gStoryModified);

    // A second bookmark, by name, at the start of part 4; the newest note goes on top.
    gBookmarksInitials = false;
    // The name preference now gives a stamp starting with the full name, and the bare caret at 0
    // puts the run at the very start of part 4.
    Part(4).SetText(QStringLiteral("Second part"));
    gCurrentTextBox = 4;
    Part(4).SetSelStart(0);
    gNoteText.clear();
    TypeInNoteWindow(QStringLiteral("Check the name"));
    InsertNote(fromDrop);
    ASSERT_EQ(Root()->childCount(), 2);
    QTreeWidgetItem* second = Root()->child(0);
    const QString stamp2 = second->text(0);
    EXPECT_TRUE(stamp2.startsWith(QStringLiteral("Jane Doe ")));
    EXPECT_EQ(Root()->child(1), first);
    EXPECT_EQ(Part(4).Text(), stamp2 + QStringLiteral("Second part"));
    EXPECT_EQ(gTextBoxNoteChars[4], stamp2.size());

    // Text in part 5 that only reads like the first stamp.
    Part(5).SetText(QStringLiteral("quoted ") + stamp1);

    // A click on a bookmark selects its run in its part.
    treeNotes_NodeClick(first);
    // A click selects the node's run by its place: part 2's run starts at 5, where the selection
    // was, and part 4's at 0.
    EXPECT_EQ(Part(2).SelStart(), 5);
    EXPECT_EQ(Part(2).SelLength(), stamp1.size());
    treeNotes_NodeClick(second);
    EXPECT_EQ(Part(4).SelStart(), 0);
    EXPECT_EQ(Part(4).SelLength(), stamp2.size());

    // Removing the first bookmark takes its run out of part 2 alone.
    W().treeNotes->setCurrentItem(first);
    // The queued Yes answers the single confirmation, whose text ends with the stamp being
    // removed.
    prompts_.Answer(PromptAnswer::Yes);
    RemoveNote();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages().at(0).text, QStringLiteral("Remove note ") + stamp1);
    EXPECT_EQ(Root()->childCount(), 1);
    // The caption drops back to one note.
    EXPECT_EQ(Root()->text(0), QStringLiteral("Notes [1]"));
    EXPECT_EQ(Part(2).Text(), QStringLiteral("Call the mayor tomorrow."));
    EXPECT_EQ(gTextBoxNoteChars[2], 0);
    // Part 5 holds the same characters as the removed stamp, but as plain text, so they stay.
    EXPECT_EQ(Part(5).Text(), QStringLiteral("quoted ") + stamp1);
    EXPECT_EQ(Part(4).Text(), stamp2 + QStringLiteral("Second part"));
    EXPECT_EQ(gTextBoxNoteChars[4], stamp2.size());
}

TEST_F(NotesWindow, ANoteLeftEmptyDisappearsWithoutARun) {
    Part(0).SetText(QStringLiteral("Headline"));
    gCurrentTextBox = 0;
    Part(0).SetSelStart(0);
    gNoteText.clear();
    gEditingNote = true;
    gUndoTextBox[1] = 0;
    gStoryModified = false;
    // Only blanks are typed, so the note is dropped: no node, no run, no count, and the undo slot
    // set to 0 is left alone. The story still goes from unchanged to changed.
    TypeInNoteWindow(QStringLiteral("   "));
    bool fromDrop = false;
    InsertNote(fromDrop);
    EXPECT_EQ(Root()->childCount(), 0);
    EXPECT_EQ(Root()->text(0), QStringLiteral("Notes [0]"));
    EXPECT_EQ(Part(0).Text(), QStringLiteral("Headline"));
    EXPECT_EQ(gTextBoxNoteChars[0], 0);
    EXPECT_EQ(gUndoTextBox[1], 0);
    EXPECT_TRUE(gStoryModified);
}

// The note window opens beside the notes tree: a main window low on the screen, or above and left
// of it, would put it partly out of sight. It opens whole, title bar included, inside the screen.
TEST_F(NotesWindow, TheNoteWindowOpensWholeInsideTheScreen) {
    // availableGeometry leaves out the screen areas the desktop reserves, so the frame must fit
    // inside what windows may use.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Part(0).SetText(QStringLiteral("Headline"));
    gCurrentTextBox = 0;
    // One placement puts the main window 120 by 40 inside the area's bottom right corner; the
    // other puts it far above and left of the screen.
    for (const QPoint place : {QPoint(area.right() - 120, area.bottom() - 40), QPoint(-900, -700)}) {
        SCOPED_TRACE(testing::Message() << place.x() << "," << place.y());
        W().move(place);
        QRect frame;
        WhenNoteWindowOpens([&frame](frmNote& window) {
            // The frame is the window's position with its size grown by the frame margins, so the
            // title bar counts in the check. The text is then blanked and Cancel clicked so no
            // note stays.
            frame = QRect(window.pos(), window.size().grownBy(WindowFrameMargins(window)));
            window.txtNote->setPlainText(QStringLiteral("   "));
            window.cmdCancel->click();
        });
        gEditingNote = true;
        bool fromDrop = false;
        InsertNote(fromDrop);
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

TEST_F(NotesWindow, TextDroppedFromAPartFollowsTheRunOnce) {
    Part(1).SetText(QStringLiteral("drag me here"));
    gCurrentTextBox = 1;
    Part(1).SetSelStart(0);
    Part(1).SetSelLength(7);
    gNoteEditing = true;
    TypeInNoteWindow(QStringLiteral("dropped"));
    // The dropped text equals part 1's selection "drag me" while gNoteEditing is raised, and the
    // drop yields a bookmark. Its run lands before the selection, the dragged words appear only
    // once, and the selection still covers the same 7 characters.
    treeNotes_OLEDragDrop(QStringLiteral("drag me"));
    ASSERT_EQ(Root()->childCount(), 1);
    const QString stamp = Root()->child(0)->text(0);
    EXPECT_EQ(Part(1).Text(), stamp + QStringLiteral("drag me here"));
    EXPECT_EQ(Part(1).SelText(), QStringLiteral("drag me"));
}

TEST_F(NotesWindow, TextDroppedFromTheClipboardTreeGivesANoteWithoutRun) {
    Part(1).SetText(QStringLiteral("text"));
    gCurrentTextBox = 1;
    gNoteEditing = false;
    WhenNoteWindowOpens([](frmNote& window) {
        EXPECT_EQ(window.txtNote->toPlainText(), QStringLiteral("snippet\nline"));
        window.cmdCancel->click();
    });
    // The dropped text breaks with CR LF, which the window shows as a bare LF while the node's tag
    // keeps CR LF. Even after Cancel a note without a run remains, and part 1 is untouched.
    treeNotes_OLEDragDrop(QStringLiteral("snippet\r\nline"));
    ASSERT_EQ(Root()->childCount(), 1);
    EXPECT_FALSE(IsBookmarkNode(Root()->child(0)));
    EXPECT_EQ(NodeTag(Root()->child(0)), QStringLiteral("snippet\r\nline"));
    EXPECT_EQ(Part(1).Text(), QStringLiteral("text"));
}

// ---- Opening a note from its run --------------------------------------------------------------

TEST_F(NotesWindow, ADoubleClickInARunOpensItsNote) {
    const QString stamp = QStringLiteral("JD 05/01/2026 09:07:03");
    QTreeWidgetItem* node = AddReadNote(stamp, QStringLiteral("old text"), true);
    Part(3).SetText(QStringLiteral("ab  cd"));
    Part(3).SetSelStart(3);
    Part(3).SetSelRTF(NoteRunRtf(stamp));

    // The 22-character stamp sits from 3 to 25 between the two spaces of "ab  cd". Caret 1 is in
    // "ab" and finds no node, while caret 6 falls inside the run.
    Part(3).SetSelStart(1);
    EXPECT_EQ(NoteNodeAtCaret(3), nullptr);
    Part(3).SetSelStart(6);
    EXPECT_EQ(NoteNodeAtCaret(3), node);

    // The window is titled with the stamp, shows the stored text and offers Remove for the user's
    // own bookmark.
    WhenNoteWindowOpens([&stamp](frmNote& window) {
        EXPECT_EQ(window.windowTitle(), stamp);
        EXPECT_EQ(window.txtNote->toPlainText(), QStringLiteral("old text"));
        EXPECT_TRUE(window.cmdRemove->isEnabled());
        window.txtNote->setPlainText(QStringLiteral("  new text\nsecond line  "));
        window.reject();  // Esc stores the text too
    });
    // On return the tag is trimmed of its outer blanks and its LF becomes CR LF. gNoteStored is
    // raised and gNoteEditing lowered, so closing with Esc keeps the edit.
    TextBox_DblClick(3);
    EXPECT_EQ(NodeTag(node), QStringLiteral("new text\r\nsecond line"));
    EXPECT_TRUE(gNoteStored);
    EXPECT_FALSE(gNoteEditing);
}

// ---- Removing -----------------------------------------------------------------------------------

TEST_F(NotesWindow, RemoveRefusesTheRootAndOtherAuthorsNotesAndAsksForTheRest) {
    QTreeWidgetItem* other = AddReadNote(QStringLiteral("PM 05/01/2026 09:07:03"), QStringLiteral("x"), false);
    MarkNoteOwnership(other);
    QTreeWidgetItem* own = AddReadNote(QStringLiteral("JD 05/01/2026 09:07:03"), QStringLiteral("y"), false);
    MarkNoteOwnership(own);
    ASSERT_TRUE(IsOtherAuthorsNote(other));
    ASSERT_FALSE(IsOtherAuthorsNote(own));

    // The root's removal and Delete on the other author's note are both refused. Between them one
    // beep is counted and no message is shown, so neither asks.
    W().treeNotes->setCurrentItem(Root());
    RemoveNote();
    W().treeNotes->setCurrentItem(other);
    int del = 46;
    treeNotes_KeyDown(del, 0);
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_TRUE(prompts_.Messages().isEmpty());

    W().treeNotes->setCurrentItem(own);
    // No to the prompt keeps the user's own note, leaving two.
    prompts_.Answer(PromptAnswer::No);
    RemoveNote();
    EXPECT_EQ(Root()->childCount(), 2);

    // With gManageAllNotes the other author's note can be removed too after a Yes, and the prompt
    // helper reports nothing it was not prepared for.
    gManageAllNotes = true;
    W().treeNotes->setCurrentItem(other);
    prompts_.Answer(PromptAnswer::Yes);
    RemoveNote();
    EXPECT_EQ(Root()->childCount(), 1);
    EXPECT_EQ(Root()->text(0), QStringLiteral("Notes [1]"));
    EXPECT_FALSE(prompts_.HasUnexpected());
}

// owned is the expected answer for the stamp, given the name and initials of the case.
struct OwnerCase {
    const char* author;
    const char* initials;
    const char* stamp;
    bool owned;
};

class NoteOwnership : public NotesWindow, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(NoteOwnership, TheStampsAuthorMustBeTheUsersNameOrInitialsExactly) {
    const OwnerCase& c = GetParam();
    gAuthor = QString::fromUtf8(c.author);
    gInitials = QString::fromUtf8(c.initials);
    EXPECT_EQ(UserOwnsNote(QString::fromUtf8(c.stamp)), c.owned);
    // The same stamp on a tree node must give the opposite through IsOtherAuthorsNote, so the
    // stored flag agrees with the direct check.
    QTreeWidgetItem* node = AddReadNote(QString::fromUtf8(c.stamp), QString(), false);
    MarkNoteOwnership(node);
    EXPECT_EQ(IsOtherAuthorsNote(node), !c.owned);
}

// The text before the date must equal the full name or the initials exactly and in case, so longer
// initials, a partial name or lower-case initials fail. With empty name and initials, neither an
// empty author nor any other matches.
INSTANTIATE_TEST_SUITE_P(
    Stamps, NoteOwnership,
    ::testing::Values(OwnerCase{"Jane Doe", "JD", "JD 05/01/2026 09:07:03", true},
                      OwnerCase{"Jane Doe", "JD", "Jane Doe 05/01/2026 09:07:03", true},
                      OwnerCase{"Jane Doe", "JD", "JDX 05/01/2026 09:07:03", false},
                      OwnerCase{"Jane Doe", "JD", "Jane 05/01/2026 09:07:03", false},
                      OwnerCase{"Jane Doe", "JD", "jd 05/01/2026 09:07:03", false},
                      OwnerCase{"", "", " 05/01/2026 09:07:03", false},
                      OwnerCase{"", "", "PM 05/01/2026 09:07:03", false}));

// ---- The note window ------------------------------------------------------------------------------

TEST_F(NotesWindow, AnotherAuthorsNoteOpensLockedWithoutRemove) {
    QTreeWidgetItem* other = AddReadNote(QStringLiteral("PM 05/01/2026 09:07:03"), QStringLiteral("theirs"), false);
    MarkNoteOwnership(other);
    W().treeNotes->setCurrentItem(other);
    WhenNoteWindowOpens([](frmNote& window) {
        EXPECT_TRUE(window.txtNote->isReadOnly());
        EXPECT_FALSE(window.cmdRemove->isEnabled());
        window.close();
    });
    // Another author's note opens read-only and without Remove, and closing leaves its text as it
    // was.
    treeNotes_DblClick();
    EXPECT_EQ(NodeTag(other), QStringLiteral("theirs"));
}

TEST_F(NotesWindow, RemoveInTheWindowAsksAndTakesTheBookmarksRunsOut) {
    const QString stamp = QStringLiteral("JD 05/01/2026 09:07:03");
    QTreeWidgetItem* node = AddReadNote(stamp, QStringLiteral("text"), true);
    Part(6).SetText(QStringLiteral("x"));
    Part(6).SetSelStart(1);
    Part(6).SetSelRTF(NoteRunRtf(stamp));
    // The run follows "x", and the count and tooltip are set by hand so that the removal has both
    // to clear.
    gTextBoxNoteChars[6] = static_cast<int>(stamp.size());
    Part(6).SetToolTipText(QStringLiteral("text"));
    W().treeNotes->setCurrentItem(node);
    gEditingNote = true;
    // The answers are used in order: the first Remove click gets No, the second Yes.
    prompts_.Answer(PromptAnswer::No).Answer(PromptAnswer::Yes);
    WhenNoteWindowOpens([](frmNote& window) {
        window.cmdRemove->click();  // No: the window stays open with its text
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.txtNote->toPlainText(), QStringLiteral("text"));
        window.cmdRemove->click();  // Yes
    });
    ModifyNote();
    // The node and the run are gone, part 6's count is 0, its tooltip is cleared and gNoteStored
    // is false.
    EXPECT_EQ(Root()->childCount(), 0);
    EXPECT_FALSE(gNoteStored);
    EXPECT_EQ(Part(6).Text(), QStringLiteral("x"));
    EXPECT_EQ(gTextBoxNoteChars[6], 0);
    EXPECT_TRUE(Part(6).ToolTipText().isEmpty());
}

TEST_F(NotesWindow, ModifyOnTheRootOnlyExpandsIt) {
    Root()->setExpanded(false);
    W().treeNotes->setCurrentItem(Root());
    ModifyNote();  // no window opens
    EXPECT_TRUE(Root()->isExpanded());
}

// ---- Tree handlers ----------------------------------------------------------------------------------

TEST_F(NotesWindow, PopupEntriesFollowTheNodeUnderTheMouse) {
    QTreeWidgetItem* other = AddReadNote(QStringLiteral("PM 05/01/2026 09:07:03"), QString(), false);
    MarkNoteOwnership(other);
    QTreeWidgetItem* own = AddReadNote(QStringLiteral("JD 05/01/2026 09:07:03"), QStringLiteral("mine"), false);
    QTreeWidget& tree = *W().treeNotes;
    // Taken out of its frame and shown at 400 by 300, the tree lays its items out, so
    // visualItemRect gives real points to press on. The tree goes back into FrameStory at the end.
    tree.setParent(nullptr);
    tree.setGeometry(0, 0, 400, 300);
    tree.show();
    const auto at = [&tree](QTreeWidgetItem* node) { return tree.visualItemRect(node).center(); };
    struct Expect {
        QTreeWidgetItem* node;
        bool enabled;
    };
    // Modify and Remove are enabled only on the user's own note, not on the root or the other
    // author's note. The sort entry stays hidden and each press raises gEditingNote.
    for (const Expect& e : {Expect{Root(), false}, Expect{other, false}, Expect{own, true}}) {
        treeNotes_MouseDown(2, 0, at(e.node));
        EXPECT_TRUE(gEditingNote);
        EXPECT_EQ(W().mnuPopupNoteModify->isEnabled(), e.enabled) << e.node->text(0).toStdString();
        EXPECT_EQ(W().mnuPopupNoteRemove->isEnabled(), e.enabled);
        EXPECT_FALSE(W().mnuPopupNoteSorted->isVisible());
        W().mnuPopupNote->hide();
    }

    // Over the root the tooltip is the key hint, and over a note with text it is that text passed
    // through ShortenForDisplay at 120.
    treeNotes_MouseMove(0, 0, at(Root()));
    EXPECT_EQ(tree.toolTip(), QStringLiteral("Enter key to add / Del key to delete"));
    treeNotes_MouseMove(0, 0, at(other));  // no text: the tooltip stays
    EXPECT_EQ(tree.toolTip(), QStringLiteral("Enter key to add / Del key to delete"));
    treeNotes_MouseMove(0, 0, at(own));
    EXPECT_EQ(tree.toolTip(), ShortenForDisplay(QStringLiteral("mine"), 120));
    tree.setParent(W().FrameStory);
}

// The tree's own keys reach the handlers: Delete on another author's note only beeps.
TEST_F(NotesWindow, TheDeleteKeyOfTheTreeRemovesThroughTheHandler) {
    QTreeWidgetItem* other = AddReadNote(QStringLiteral("PM 05/01/2026 09:07:03"), QStringLiteral("x"), false);
    MarkNoteOwnership(other);
    W().treeNotes->setCurrentItem(other);
    // QTest sends a real key press to the tree widget, and the count still at 1 shows the note was
    // kept.
    QTest::keyClick(W().treeNotes, Qt::Key_Delete);
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(Root()->childCount(), 1);
}

TEST_F(NotesWindow, EnterAddsAnEmptyNoteOnTop) {
    AddReadNote(QStringLiteral("JD 05/01/2026 09:07:03"), QStringLiteral("older"), false);
    // Left-over gNoteText must not reach the new note: the window opens empty and without Remove.
    gNoteText = QStringLiteral("left over");
    gNoteEditing = false;
    WhenNoteWindowOpens([](frmNote& window) {
        EXPECT_TRUE(window.txtNote->toPlainText().isEmpty());
        EXPECT_FALSE(window.cmdRemove->isEnabled());
        window.txtNote->setPlainText(QStringLiteral("newer"));
        window.close();
    });
    int enter = 13;
    // Closing the window with text stores it as a plain note above the older one, and the caption
    // becomes 2.
    treeNotes_KeyPress(enter);
    ASSERT_EQ(Root()->childCount(), 2);
    EXPECT_EQ(NodeTag(Root()->child(0)), QStringLiteral("newer"));
    EXPECT_FALSE(IsBookmarkNode(Root()->child(0)));
    EXPECT_EQ(Root()->text(0), QStringLiteral("Notes [2]"));
}

}  // namespace
}  // namespace qb
