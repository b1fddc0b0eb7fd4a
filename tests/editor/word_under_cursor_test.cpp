/*
 * Tests the popup a right-click opens in a story part: which word it offers for synonyms, which
 * entries it shows or enables, and what becomes of the part's selection. The fixture switches on
 * synonyms, notes and two of the four internet searches, and puts text on the clipboard.
 * RightClick then writes marked text into a part and sends the right button through
 * TextBox_MouseDown. Each test changes the settings it needs before that press, then reads
 * gSynonymsWord, the selection and the state of the popup's actions.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include "core/config_story_sections.h"
#include "editor/story_parts.h"
#include "editor_fixture.h"

namespace qb {
namespace {

// Button code for TextBox_MouseDown; the last test shows codes 1 and 4 only make the part current,
// while this one opens the popup.
constexpr int kRight = 2;

class WordUnderCursor : public test::EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // Internet entries 0 and 2 are on and 1 and 3 off, so tests can see a switched-off entry
        // stay hidden; each ### is replaced, e.g. "Chercher ###" becomes "Chercher abc". The
        // clipboard text makes Paste start enabled.
        gToolsSynonymsVisible = true;
        gNotesVisible = true;
        gTxtToolsSynonyms = u"Synonymes de ###"_qs;
        gToolsInternetVisible = {true, false, true, false};
        gToolsInternetCaptions = {u"Chercher ###"_qs, u"Deux ###"_qs, u"Trois ###"_qs, QString()};
        gToolsInternetURLs = {u"https://a.example/?q="_qs, u"https://b.example/?q="_qs,
                              u"https://c.example/?q="_qs, QString()};
        QGuiApplication::clipboard()->setText(u"presse-papiers"_qs);
    }
    void TearDown() override {
        // A right-click leaves the popup open, so it is hidden before the window is torn down.
        W().mnuPopup->hide();
        EditorWindow::TearDown();
    }

    // Placing the marked text sets the part's caret or selection, then the right button is pressed
    // with zero for the remaining arguments; the part is returned so callers can check its
    // selection.
    RichTextBox& RightClick(int part, const QString& marked) {
        RichTextBox& box = Part(part);
        test::PlaceText(box, marked);
        TextBox_MouseDown(part, kRight, 0, 0, 0);
        return box;
    }

    bool Shown(const QAction* item) { return item->isVisible(); }
};

// One table row: the marked text before the click and the word, synonyms entry and selection
// expected after it.
struct Pick {
    const char* name;
    const char16_t* text;   // the caret "|" or the selection "[…]"
    const char16_t* word;   // gSynonymsWord afterwards
    bool synonyms;          // the synonyms entry is offered
    int selectionStart;     // the part's selection afterwards
    int selectionLength;
};

class WordPicks : public WordUnderCursor, public ::testing::WithParamInterface<Pick> {};

TEST_P(WordPicks, OfferTheWordAndLeaveTheSelection) {
    const Pick& c = GetParam();
    RichTextBox& box = RightClick(6, QString::fromUtf16(c.text));
    EXPECT_EQ(gSynonymsWord, QString::fromUtf16(c.word));
    EXPECT_EQ(Shown(W().mnuPopupSynonyms), c.synonyms);
    if (c.synonyms)
        EXPECT_EQ(W().mnuPopupSynonyms->text(), u"Synonymes de "_qs + QString::fromUtf16(c.word));
    // A caret stays where it was, while a selection with blanks around one word shrinks to that
    // word: " maire " at 2 with length 7 becomes 3 and 5.
    EXPECT_EQ(box.SelStart(), c.selectionStart);
    EXPECT_EQ(box.SelLength(), c.selectionLength);
    EXPECT_TRUE(Shown(W().mnuPopupSepAddNote));
    EXPECT_TRUE(Shown(W().mnuPopupAddNote));
}

// A caret after the apostrophe takes only "homme", one before it the whole "l'homme"; the middle
// dot ends a word as a blank does; between blanks the word is empty and no synonyms entry shows;
// two selected words become the word but get no synonyms entry.
INSTANTIATE_TEST_SUITE_P(
    Table, WordPicks,
    ::testing::Values(Pick{"caretInWord", u"le ma|ire vote", u"maire", true, 5, 0},
                      Pick{"afterApostrophe", u"voir l'hom|me", u"homme", true, 10, 0},
                      Pick{"beforeApostrophe", u"voir |l'homme", u"l'homme", true, 5, 0},
                      Pick{"betweenBlanks", u"un | deux", u"", false, 3, 0},
                      Pick{"endOfLine", u"fin|\r\nsuite", u"fin", true, 3, 0},
                      Pick{"afterMarker", u"10·kil|os", u"kilos", true, 6, 0},
                      Pick{"selectedWordWithBlanks", u"le[ maire ]vote", u"maire", true, 3, 5},
                      Pick{"selectedWords", u"[le maire]", u"le maire", false, 0, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// The mouse's right button pressed over the text itself: outside the selection the caret moves
// there first, so the word and the note entry act where the user clicked; inside, the selection
// stays.
TEST_F(WordUnderCursor, ARightClickOutsideTheSelectionPlacesTheCaretWhereClicked) {
    W().show();
    RichTextBox& box = Part(6);
    // Presses one pixel right of the caret rectangle's centre, so the click falls on the character
    // starting at that position: in "le maire vote", 11 is the t of vote and 6 the i of maire.
    const auto pressAt = [&box](int position) {
        QTextCursor at(box.document());
        at.setPosition(position);
        QTest::mousePress(box.viewport(), Qt::RightButton, {}, box.cursorRect(at).center() + QPoint(1, 0));
        QTest::mouseRelease(box.viewport(), Qt::RightButton, {}, box.cursorRect(at).center() + QPoint(1, 0));
    };
    // The first two rows click outside the caret or selection and expect the caret at 11 with
    // nothing selected; the third clicks inside maire (3 to 8) and keeps the selection.
    const struct {
        const char16_t* text;
        int click;  // a position inside the word clicked
        const char16_t* word;
        int selectionStart;
        int selectionLength;
    } cases[] = {
        {u"le ma|ire vote", 11, u"vote", 11, 0},
        {u"le [maire] vote", 11, u"vote", 11, 0},
        {u"le [maire] vote", 6, u"maire", 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        test::PlaceText(box, QString::fromUtf16(c.text));
        // Hidden before each press so the visibility check shows this press opened it.
        W().mnuPopup->hide();
        pressAt(c.click);
        EXPECT_TRUE(W().mnuPopup->isVisible());
        EXPECT_EQ(gSynonymsWord, QString::fromUtf16(c.word));
        EXPECT_EQ(box.SelStart(), c.selectionStart);
        EXPECT_EQ(box.SelLength(), c.selectionLength);
    }
}

// Selections of 3 to 19 characters show the switched-on searches and their separator; 2 or 20
// characters, or a bare caret, show none. Entry 1 stays hidden throughout since SetUp turned it
// off.
TEST_F(WordUnderCursor, InternetEntriesForThreeToNineteenSelectedCharacters) {
    const struct {
        const char16_t* text;
        bool offered;
    } cases[] = {{u"[ab]c", false}, {u"[abc]", true}, {u"[abcdefghijklmnopqrs]t", true},
                 {u"[abcdefghijklmnopqrst]", false}, {u"ab|c", false}};
    for (const auto& c : cases) {
        RightClick(6, QString::fromUtf16(c.text));
        EXPECT_EQ(Shown(W().mnuPopupInternet[0]), c.offered) << QString::fromUtf16(c.text).toStdString();
        EXPECT_FALSE(Shown(W().mnuPopupInternet[1]));  // not switched on
        EXPECT_EQ(Shown(W().mnuPopupInternet[2]), c.offered);
        EXPECT_EQ(Shown(W().mnuPopupSepInternet), c.offered);
    }
    RightClick(6, u"[abc]"_qs);
    EXPECT_EQ(W().mnuPopupInternet[0]->text(), u"Chercher abc"_qs);
}

// A selection loses the synonyms entry when the tool is off, yet a caret inside a word still
// offers it.
TEST_F(WordUnderCursor, WithTheSynonymsToolOffOnlyTheCaretOffersTheWord) {
    gToolsSynonymsVisible = false;
    RightClick(6, u"[mot]"_qs);
    EXPECT_FALSE(Shown(W().mnuPopupSynonyms));
    RightClick(6, u"m|ot"_qs);
    EXPECT_TRUE(Shown(W().mnuPopupSynonyms));
    EXPECT_EQ(gSynonymsWord, u"mot"_qs);
}

// The note entry hides, but its separator stays while the caret's word gets a synonyms entry; with
// no word between blanks the separator hides as well.
TEST_F(WordUnderCursor, NotesOffHideTheNoteEntryButNotItsSeparatorBesideSynonyms) {
    gNotesVisible = false;
    RightClick(6, u"m|ot"_qs);
    EXPECT_FALSE(Shown(W().mnuPopupAddNote));
    EXPECT_TRUE(Shown(W().mnuPopupSepAddNote));
    RightClick(6, u"un | deux"_qs);
    EXPECT_FALSE(Shown(W().mnuPopupSepAddNote));
}

// Cut and both copies need a selection; Paste follows the clipboard, so clearing it disables
// Paste.
TEST_F(WordUnderCursor, SelectionEntriesAndPasteFollowTheSelectionAndTheClipboard) {
    RightClick(6, u"[mot]"_qs);
    for (const QAction* item : {W().mnuPopupCut, W().mnuPopupCopy, W().mnuPopupCopyToMultipleClipboard})
        EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(W().mnuPopupPaste->isEnabled());
    QGuiApplication::clipboard()->clear();
    RightClick(6, u"m|ot"_qs);
    for (const QAction* item : {W().mnuPopupCut, W().mnuPopupCopy, W().mnuPopupCopyToMultipleClipboard})
        EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(W().mnuPopupPaste->isEnabled());
}

TEST_F(WordUnderCursor, InsideANoteOrALockedStoryNothingButTheDisabledEditingEntries) {
    // The lock set in the second pass is never undone, which is why the note case runs first. In
    // both cases every editing entry is disabled despite the clipboard text, and every word, note
    // and internet entry is hidden.
    for (const bool locked : {false, true}) {
        if (locked)
            Part(6).SetLocked(true);
        RightClick(6, locked ? u"[abc]"_qs : u"a <no|te> b"_qs);
        for (const QAction* item : {W().mnuPopupCut, W().mnuPopupCopy, W().mnuPopupCopyToMultipleClipboard,
                                    W().mnuPopupPaste})
            EXPECT_FALSE(item->isEnabled());
        for (const QAction* item : {W().mnuPopupSepAddNote, W().mnuPopupAddNote, W().mnuPopupSepInternet,
                                    W().mnuPopupSynonyms, W().mnuPopupInternet[0], W().mnuPopupInternet[2]})
            EXPECT_FALSE(Shown(item));
    }
}

// Buttons 1 and 4 change gCurrentTextBox but leave gSynonymsWord and the closed popup alone.
TEST_F(WordUnderCursor, EveryButtonMakesThePartCurrentOnlyTheRightOneOpensTheMenu) {
    gSynonymsWord = u"avant"_qs;
    Part(2).SetText(u"mot"_qs);
    TextBox_MouseDown(2, 1, 0, 0, 0);
    EXPECT_EQ(gCurrentTextBox, 2);
    TextBox_MouseDown(4, 4, 0, 0, 0);
    EXPECT_EQ(gCurrentTextBox, 4);
    EXPECT_EQ(gSynonymsWord, u"avant"_qs);
    EXPECT_FALSE(W().mnuPopup->isVisible());
    TextBox_MouseDown(2, kRight, 0, 0, 0);
    EXPECT_TRUE(W().mnuPopup->isVisible());
}

}  // namespace
}  // namespace qb
