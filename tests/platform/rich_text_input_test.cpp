/*
 * Drives a shown RichTextBox with simulated keys, mouse presses and focus events, and checks what
 * text results, which signals fire and what reaches the clipboard. The ShownBox fixture supplies
 * the box and the Select, Key and MakeNote helpers. The protected-run cases expect MakeNote to
 * leave "abNOTEcd" with "NOTE", positions 2 to 5, guarded. Handlers connected to KeyDown and
 * KeyPress receive the code by reference, and the handler tests show the box acting on whatever
 * value a handler leaves there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <functional>

#include "platform/richtext/rich_text_box.h"
#include "rich_text_test_helpers.h"

namespace qb {
namespace {

using test::ShownBox;

// ---- Protected text against the user's keys ----

struct GuardCase {
    const char* name;
    int start;
    int length;
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    // Test 103 expects exactly one EditRefused when this equals the unchanged "abNOTEcd" and none
    // otherwise, so every refused case must list the original text here.
    const char* expected;  // the text after the key; unchanged means refused
};

// Combines the fixture's box and helpers with a GuardCase parameter, so each row of the table
// below runs as its own named test.
class ProtectedAgainstKeys : public ShownBox, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ProtectedAgainstKeys, RefusesEditsThatTouchTheRun) {
    const GuardCase& c = GetParam();
    MakeNote();
    // A known clipboard text lets the paste rows insert "clip", and the check at 104 shows that
    // neither a refused cut nor any other key replaced it.
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    Select(c.start, c.length);
    QSignalSpy refused(&box, &RichTextBox::EditRefused);
    Key(c.key, QString::fromUtf8(c.text), c.modifiers);
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_EQ(box.Text(), expected);
    EXPECT_EQ(refused.count(), expected == QStringLiteral("abNOTEcd") ? 1 : 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clip"));
    // Whatever was typed beside the run is not protected.
    Select(0, box.TextLength());
    box.SetSelProtected(false);
    EXPECT_EQ(box.Text().count(QStringLiteral("NOTE")), 1);
}

// With "abNOTEcd" the run covers 2 to 5, so a caret at 2 sits before it and a caret at 6 after it.
// Backspace at 6 would remove "E" and Delete at 2 would remove "N", so both are refused.
// Selections 1,2 and 0,3 reach into "N", and Ctrl+Backspace from 8 takes a word that runs into the
// run. Typing at 2 or 6 is allowed, and so are Backspace at 2 and Delete at 6, which remove "b"
// and "c".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedAgainstKeys,
    ::testing::Values(
        GuardCase{"typeInside", 4, 0, Qt::Key_X, "x", Qt::NoModifier, "abNOTEcd"},
        GuardCase{"typeOverPart", 1, 2, Qt::Key_X, "x", Qt::NoModifier, "abNOTEcd"},
        GuardCase{"enterInside", 4, 0, Qt::Key_Return, "\r", Qt::NoModifier, "abNOTEcd"},
        GuardCase{"backspaceAfter", 6, 0, Qt::Key_Backspace, "", Qt::NoModifier, "abNOTEcd"},
        GuardCase{"deleteBefore", 2, 0, Qt::Key_Delete, "", Qt::NoModifier, "abNOTEcd"},
        GuardCase{"deleteOverRun", 1, 2, Qt::Key_Delete, "", Qt::NoModifier, "abNOTEcd"},
        GuardCase{"wordBackspace", 8, 0, Qt::Key_Backspace, "", Qt::ControlModifier, "abNOTEcd"},
        GuardCase{"wordDelete", 0, 0, Qt::Key_Delete, "", Qt::ControlModifier, "abNOTEcd"},
        GuardCase{"cut", 2, 4, Qt::Key_X, "", Qt::ControlModifier, "abNOTEcd"},
        GuardCase{"pasteInside", 3, 0, Qt::Key_V, "", Qt::ControlModifier, "abNOTEcd"},
        GuardCase{"pasteOver", 0, 3, Qt::Key_V, "", Qt::ControlModifier, "abNOTEcd"},
        GuardCase{"typeAfter", 6, 0, Qt::Key_X, "x", Qt::NoModifier, "abNOTExcd"},
        GuardCase{"typeBefore", 2, 0, Qt::Key_X, "x", Qt::NoModifier, "abxNOTEcd"},
        GuardCase{"enterAfter", 6, 0, Qt::Key_Return, "\r", Qt::NoModifier, "abNOTE\r\ncd"},
        GuardCase{"backspaceBefore", 2, 0, Qt::Key_Backspace, "", Qt::NoModifier, "aNOTEcd"},
        GuardCase{"deleteAfter", 6, 0, Qt::Key_Delete, "", Qt::NoModifier, "abNOTEd"},
        GuardCase{"pasteAfter", 6, 0, Qt::Key_V, "", Qt::ControlModifier, "abNOTEclipcd"}),
    [](const auto& info) { return std::string(info.param.name); });

// Selecting 3,4 in "one two" takes " two", leading space included, both from the text and into the
// clipboard.
TEST_F(ShownBox, CutTakesUnprotectedText) {
    box.SetText(QStringLiteral("one two"));
    Select(3, 4);
    Key(Qt::Key_X, QString(), Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("one"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(" two"));
}

// The clipboard carries bold red HTML and a plain alternative. The box inserts only the plain
// "bold\nline", with its "\n" written as "\r\n", at caret 1 in "ab". That gives "a" +
// "bold\r\nline" + "b". Selecting 1,9 then checks that neither the HTML's bold nor its colour came
// along.
TEST_F(ShownBox, PasteInsertsPlainTextInTheFormatAtTheCaret) {
    box.SetText(QStringLiteral("ab"));
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b style='color:red'>bold</b><p>line</p>"));
    data->setText(QStringLiteral("bold\nline"));
    QApplication::clipboard()->setMimeData(data);
    Select(1, 0);
    Key(Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("abold\r\nlineb"));
    Select(1, 9);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelColor(), 0);
    Select(box.TextLength() - 1, 0);
    // The caret at length-1 sits before the final "b", so the same plain text lands just before
    // it.
    box.paste();  // the same through the slot a menu calls
    EXPECT_EQ(box.Text(), QStringLiteral("abold\r\nlinebold\r\nlineb"));
}

// Three user keys give four KeyDown signals because Ctrl+V sends Ctrl first. SetSelText still
// edits the locked box, and the lock remains set afterwards.
TEST_F(ShownBox, LockedRefusesTheUserButNotCode) {
    box.SetText(QStringLiteral("ab"));
    box.SetLocked(true);
    QSignalSpy keys(&box, &RichTextBox::KeyDown);
    Select(1, 0);
    Key(Qt::Key_X, QStringLiteral("x"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
    EXPECT_EQ(keys.count(), 4);  // Ctrl is a key of its own
    box.SetSelText(QStringLiteral("-"));
    EXPECT_EQ(box.Text(), QStringLiteral("a-b"));
    EXPECT_TRUE(box.Locked());
}

// ---- Key events ----

struct KeyCase {
    const char* name;
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    // The virtual key code KeyDown reports. Letters report their capital, so "a" gives 65, and a
    // keypad digit differs from a top-row digit, 99 against 51.
    int keyCode;
    // Modifier mask in the table: 1 for Shift, 2 for Ctrl, 4 for Alt, and Ctrl+Alt combine to 6.
    int shift;
    std::vector<int> typed;  // KeyPress codes
};

// Same pattern as ProtectedAgainstKeys, with a KeyCase parameter in place of a GuardCase.
class KeyEvents : public ShownBox, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyEvents, ReportWindowsCodes) {
    const KeyCase& c = GetParam();
    std::vector<std::pair<int, int>> downs;
    std::vector<std::pair<int, int>> ups;
    std::vector<int> presses;
    QObject::connect(&box, &RichTextBox::KeyDown,
                     [&](int& code, int shift) { downs.emplace_back(code, shift); });
    QObject::connect(&box, &RichTextBox::KeyUp,
                     [&](int& code, int shift) { ups.emplace_back(code, shift); });
    QObject::connect(&box, &RichTextBox::KeyPress, [&](int& ascii) { presses.push_back(ascii); });
    Key(c.key, QString::fromUtf8(c.text), c.modifiers);
    // The modifier keys are pressed first and released last, each a key of its own.
    ASSERT_FALSE(downs.empty());
    // Modifiers are pressed before the key, so the key's own KeyDown is the last one. They are
    // released after it, so its KeyUp comes first.
    EXPECT_EQ(downs.back(), std::make_pair(c.keyCode, c.shift));
    ASSERT_FALSE(ups.empty());
    EXPECT_EQ(ups.front().first, c.keyCode);
    // KeyPress fires only for keys that produce a character. Ctrl+V gives 22, that is 86 minus 64,
    // and Ctrl+Space or a function key gives none.
    EXPECT_EQ(presses, c.typed);
}

// Characters outside ASCII report a KeyDown code of 255. Their KeyPress value is the code-page
// byte, 233 for é and 128 for €, or the Unicode value when the code page has no such character,
// 0x15D for ŝ.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyEvents,
    ::testing::Values(
        KeyCase{"letter", Qt::Key_A, "a", Qt::NoModifier, 65, 0, {97}},
        KeyCase{"capital", Qt::Key_A, "A", Qt::ShiftModifier, 65, 1, {65}},
        KeyCase{"ctrlLetter", Qt::Key_V, "v", Qt::ControlModifier, 86, 2, {22}},
        KeyCase{"ctrlF1", Qt::Key_F1, "", Qt::ControlModifier, 112, 2, {}},
        KeyCase{"f6", Qt::Key_F6, "", Qt::NoModifier, 117, 0, {}},
        KeyCase{"altF4", Qt::Key_F4, "", Qt::AltModifier, 115, 4, {}},
        KeyCase{"enter", Qt::Key_Return, "\r", Qt::NoModifier, 13, 0, {13}},
        KeyCase{"keypadEnter", Qt::Key_Enter, "\r", Qt::KeypadModifier, 13, 0, {13}},
        KeyCase{"backspace", Qt::Key_Backspace, "\b", Qt::NoModifier, 8, 0, {8}},
        KeyCase{"delete", Qt::Key_Delete, "", Qt::NoModifier, 46, 0, {}},
        KeyCase{"tab", Qt::Key_Tab, "\t", Qt::NoModifier, 9, 0, {9}},
        KeyCase{"space", Qt::Key_Space, " ", Qt::NoModifier, 32, 0, {32}},
        KeyCase{"ctrlSpace", Qt::Key_Space, " ", Qt::ControlModifier, 32, 2, {}},
        KeyCase{"left", Qt::Key_Left, "", Qt::ShiftModifier, 37, 1, {}},
        KeyCase{"frenchQuote", Qt::Key_QuoteDbl, "\"", Qt::NoModifier, 51, 0, {34}},
        KeyCase{"digit3", Qt::Key_3, "3", Qt::ShiftModifier, 51, 1, {51}},
        KeyCase{"keypad3", Qt::Key_3, "3", Qt::KeypadModifier, 99, 0, {51}},
        KeyCase{"accented", Qt::Key_Eacute, "é", Qt::NoModifier, 201, 0, {233}},
        KeyCase{"euro", Qt::Key_unknown, "€", Qt::NoModifier, 255, 0, {128}},
        KeyCase{"outsideCodePage", Qt::Key_unknown, "ŝ", Qt::NoModifier, 255, 0, {0x15D}},
        KeyCase{"shiftAlone", Qt::Key_Shift, "", Qt::ShiftModifier, 16, 1, {}},
        KeyCase{"altGr", Qt::Key_AltGr, "", Qt::NoModifier, 18, 8, {}},
        KeyCase{"ctrlAlt", Qt::Key_Alt, "", Qt::ControlModifier, 18, 6, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HandlerCase {
    const char* name;
    // Gets the key code by reference with the shift mask. Writing 0 cancels the key, and writing
    // another code makes the box act on that key instead.
    std::function<void(int&, int)> onKeyDown;
    std::function<void(int&)> onKeyPress;
    Qt::Key key;
    const char* text;
    // Every row starts from "ab" with the caret between the letters, so an insertion lands as
    // "a?b".
    const char* expected;  // after the key, typed into "ab" with the caret at 1
};

class KeyHandlers : public ShownBox, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(KeyHandlers, ChangeOrCancelTheKey) {
    const HandlerCase& c = GetParam();
    box.SetText(QStringLiteral("ab"));
    Select(1, 0);
    if (c.onKeyDown)
        QObject::connect(&box, &RichTextBox::KeyDown, c.onKeyDown);
    if (c.onKeyPress)
        QObject::connect(&box, &RichTextBox::KeyPress, c.onKeyPress);
    Key(c.key, QString::fromUtf8(c.text));
    EXPECT_EQ(box.Text(), QString::fromUtf8(c.expected));
}

// Traced from caret 1 in "ab": KeyDown set to 46 turns X into Delete and removes "b", giving "a".
// KeyPress set to 8 turns it into Backspace and removes "a", giving "b". KeyDown set to 1 leaves
// the text as it was, so even the Return is lost. KeyPress 156 types œ and 0x15D types ŝ.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyHandlers,
    ::testing::Values(
        HandlerCase{"none", nullptr, nullptr, Qt::Key_X, "x", "axb"},
        HandlerCase{"keyDownCancels", [](int& k, int) { k = 0; }, nullptr, Qt::Key_X, "x", "ab"},
        HandlerCase{"keyDownCancelsEnter", [](int& k, int) { k = k == 13 ? 0 : k; }, nullptr,
                    Qt::Key_Return, "\r", "ab"},
        HandlerCase{"unknownCodeIgnored", [](int& k, int) { k = 1; }, nullptr, Qt::Key_Return,
                    "\r", "ab"},
        HandlerCase{"keyDownToDelete", [](int& k, int) { k = 46; }, nullptr, Qt::Key_X, "x", "a"},
        HandlerCase{"keyDownToEnter", [](int& k, int) { k = 13; }, nullptr, Qt::Key_X, "x",
                    "a\r\nb"},
        HandlerCase{"keyPressCancels", nullptr, [](int& a) { a = 0; }, Qt::Key_X, "x", "ab"},
        HandlerCase{"keyPressCancelsBackspace", nullptr, [](int& a) { a = 0; },
                    Qt::Key_Backspace, "\b", "ab"},
        HandlerCase{"keyPressReplaces", nullptr, [](int& a) { a = 'y'; }, Qt::Key_X, "x", "ayb"},
        HandlerCase{"keyPressUpperCase", nullptr, [](int& a) { a = a == 233 ? 201 : a; },
                    Qt::Key_Eacute, "é", "aÉb"},
        HandlerCase{"keyPressLigature", nullptr, [](int& a) { a = a == 'o' ? 156 : a; },
                    Qt::Key_O, "o", "aœb"},
        HandlerCase{"keyPressToBreak", nullptr, [](int& a) { a = 13; }, Qt::Key_X, "x",
                    "a\r\nb"},
        HandlerCase{"keyPressToBackspace", nullptr, [](int& a) { a = 8; }, Qt::Key_X, "x", "b"},
        HandlerCase{"keyPressBeyondCodePage", nullptr, [](int& a) { a = 0x15D; }, Qt::Key_X,
                    "x", "aŝb"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starting with the caret at 2 in "ab": x moves it to 3 and Return to 5, past "\r\n". Backspace
// removes the whole break and leaves it at 3, and Left brings it to 2. That is one Change for each
// of the three edits and one SelChange for each of the four keys.
TEST_F(ShownBox, TypingRaisesChangeOncePerKey) {
    box.SetText(QStringLiteral("ab"));
    Select(2, 0);
    QSignalSpy changes(&box, &RichTextBox::Change);
    QSignalSpy moves(&box, &RichTextBox::SelChange);
    Key(Qt::Key_X, QStringLiteral("x"));
    Key(Qt::Key_Return, QStringLiteral("\r"));
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Left);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(moves.count(), 4);
    EXPECT_EQ(box.SelStart(), 2);
}

// ---- Mouse and focus ----

TEST_F(ShownBox, MouseAndFocusEvents) {
    box.SetText(QStringLiteral("one two three"));
    QSignalSpy downs(&box, &RichTextBox::MouseDown);
    QSignalSpy clicks(&box, &RichTextBox::Click);
    QSignalSpy doubles(&box, &RichTextBox::DblClick);
    const QPoint inside = box.cursorRect(box.textCursor()).center() + QPoint(10, 0);
    QTest::mouseClick(box.viewport(), Qt::RightButton, Qt::ShiftModifier, inside);
    ASSERT_EQ(downs.count(), 1);
    // The right button reports 2 and Shift reports 1 in the shift mask. A right click raises no
    // Click.
    EXPECT_EQ(downs[0][0].toInt(), 2);
    EXPECT_EQ(downs[0][1].toInt(), 1);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(doubles.count(), 1);

    QSignalSpy lost(&box, &RichTextBox::LostFocus);
    QSignalSpy got(&box, &RichTextBox::GotFocus);
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus(Qt::OtherFocusReason);
    box.setFocus(Qt::OtherFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&box, &popup);
    // Two FocusOut events are sent, one for Tab and one for a popup, yet only one LostFocus is
    // expected.
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(got.count(), 1);
}

TEST_F(ShownBox, APressOnAProtectedSelectionCannotDragIt) {
    box.SetText(QStringLiteral("abNOTEcd"));
    Select(1, 4);
    // The caret sits at the selection's end, position 5, so 5 pixels to its left falls inside the
    // selection.
    const QPoint onSelection = box.cursorRect(box.textCursor()).center() - QPoint(5, 0);
    // A press on an ordinary selection keeps it, ready to be dragged.
    QTest::mousePress(box.viewport(), Qt::LeftButton, Qt::NoModifier, onSelection);
    EXPECT_EQ(box.SelLength(), 4);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, onSelection);
    MakeNote();
    Select(1, 4);
    QTest::mousePress(box.viewport(), Qt::LeftButton, Qt::NoModifier, onSelection);
    // Once the selection holds protected text, a press collapses it, so there is nothing to drag
    // and the text stays unchanged.
    EXPECT_EQ(box.SelLength(), 0);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, onSelection);
    EXPECT_EQ(box.Text(), QStringLiteral("abNOTEcd"));
}

TEST_F(ShownBox, AHiddenSelectionIsNotDrawnWithoutTheFocus) {
    box.SetText(QStringLiteral("some selected text"));
    box.clearFocus();
    ASSERT_FALSE(box.hasFocus());
    Select(0, 0);
    const QImage plain = box.grab().toImage();
    Select(5, 8);
    EXPECT_TRUE(box.HideSelection());
    // With HideSelection on, which the check shows is the default, an unfocused box draws the same
    // pixels whether or not text is selected.
    EXPECT_EQ(box.grab().toImage(), plain);
    box.SetHideSelection(false);
    EXPECT_NE(box.grab().toImage(), plain);
}

TEST_F(ShownBox, EnabledIsTheBoxsOwnSetting) {
    QWidget parent;
    box.setParent(&parent);
    parent.setEnabled(false);
    // The parent's disabled state does not change what Enabled reports.
    EXPECT_TRUE(box.Enabled());
    box.SetEnabled(false);
    parent.setEnabled(true);
    EXPECT_FALSE(box.Enabled());
    // With the box disabled by its own setting, re-enabling the parent leaves it disabled for Qt
    // as well.
    EXPECT_FALSE(box.isEnabled());
    // A QWidget deletes its children when it is destroyed, so the box must be detached before the
    // local parent goes out of scope.
    box.setParent(nullptr);
}

TEST_F(ShownBox, DropModeDecidesWhetherDropsAreAccepted) {
    EXPECT_EQ(box.OLEDropMode(), RichTextBox::kDropNone);
    EXPECT_FALSE(box.viewport()->acceptDrops());
    box.SetOLEDropMode(RichTextBox::kDropAutomatic);
    EXPECT_TRUE(box.viewport()->acceptDrops());
    box.SetOLEDropMode(RichTextBox::kDropManual);
    EXPECT_EQ(box.OLEDropMode(), RichTextBox::kDropManual);
    // Only the automatic mode makes the viewport accept drops; both none and manual leave it
    // refusing them.
    EXPECT_FALSE(box.viewport()->acceptDrops());
}

}  // namespace
}  // namespace qb
