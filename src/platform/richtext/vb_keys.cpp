/*
 * Translates Qt key events into Windows virtual-key codes, shift masks and KeyPress character
 * codes, and back. One table of ranges serves both directions: VbKeyCode scans it front to back
 * and takes the first row that holds the key and whose keypad flag the event meets, while QtKeyOf
 * takes the first non-keypad row whose code range holds the code. Character codes go through
 * Windows-1252 where the character has a byte there and are the Unicode code point otherwise, and
 * CharacterOfCode reverses that.
 */
#include "platform/richtext/vb_keys.h"

#include "platform/text/text_codec.h"

#include <QKeyEvent>
#include <array>

namespace qb {

namespace {

// One row maps the Qt keys first … last onto the consecutive codes from vbFirst.
struct KeyRange {
    int first;
    int last;
    // A row gives each key vbFirst + (key - first), so consecutive Qt keys map onto consecutive
    // codes: with Key_A to Key_Z from 65, Key_C gives 67.
    int vbFirst;
    bool keypad;  // the row applies to keys of the numeric keypad only
};

// Keypad rows come first: the same Qt keys off the keypad have other codes.
constexpr std::array kKeyTable{
    KeyRange{Qt::Key_0, Qt::Key_9, 96, true},  // vbKeyNumpad0 … vbKeyNumpad9
    KeyRange{Qt::Key_Asterisk, Qt::Key_Asterisk, 106, true},
    KeyRange{Qt::Key_Plus, Qt::Key_Plus, 107, true},
    KeyRange{Qt::Key_Minus, Qt::Key_Minus, 109, true},
    KeyRange{Qt::Key_Period, Qt::Key_Period, 110, true},
    KeyRange{Qt::Key_Slash, Qt::Key_Slash, 111, true},
    KeyRange{Qt::Key_Backspace, Qt::Key_Backspace, 8, false},
    KeyRange{Qt::Key_Tab, Qt::Key_Tab, 9, false},
    KeyRange{Qt::Key_Backtab, Qt::Key_Backtab, 9, false},
    KeyRange{Qt::Key_Clear, Qt::Key_Clear, 12, false},
    KeyRange{Qt::Key_Return, Qt::Key_Return, 13, false},
    KeyRange{Qt::Key_Enter, Qt::Key_Enter, 13, false},
    KeyRange{Qt::Key_Shift, Qt::Key_Shift, 16, false},
    KeyRange{Qt::Key_Control, Qt::Key_Control, 17, false},
    KeyRange{Qt::Key_Alt, Qt::Key_Alt, 18, false},
    KeyRange{Qt::Key_AltGr, Qt::Key_AltGr, 18, false},
    KeyRange{Qt::Key_Pause, Qt::Key_Pause, 19, false},
    KeyRange{Qt::Key_CapsLock, Qt::Key_CapsLock, 20, false},
    KeyRange{Qt::Key_Escape, Qt::Key_Escape, 27, false},
    KeyRange{Qt::Key_Space, Qt::Key_Space, 32, false},
    KeyRange{Qt::Key_PageUp, Qt::Key_PageUp, 33, false},
    KeyRange{Qt::Key_PageDown, Qt::Key_PageDown, 34, false},
    KeyRange{Qt::Key_End, Qt::Key_End, 35, false},
    KeyRange{Qt::Key_Home, Qt::Key_Home, 36, false},
    KeyRange{Qt::Key_Left, Qt::Key_Left, 37, false},
    KeyRange{Qt::Key_Up, Qt::Key_Up, 38, false},
    KeyRange{Qt::Key_Right, Qt::Key_Right, 39, false},
    KeyRange{Qt::Key_Down, Qt::Key_Down, 40, false},
    KeyRange{Qt::Key_Select, Qt::Key_Select, 41, false},
    KeyRange{Qt::Key_Print, Qt::Key_Print, 42, false},
    KeyRange{Qt::Key_Execute, Qt::Key_Execute, 43, false},
    KeyRange{Qt::Key_Insert, Qt::Key_Insert, 45, false},
    KeyRange{Qt::Key_Delete, Qt::Key_Delete, 46, false},
    KeyRange{Qt::Key_Help, Qt::Key_Help, 47, false},
    KeyRange{Qt::Key_0, Qt::Key_9, 48, false},
    // On the French layout the straight double quotation mark is the unshifted key of the
    // digit 3, which Windows reports as 51 whatever the layout types on it.
    KeyRange{Qt::Key_QuoteDbl, Qt::Key_QuoteDbl, 51, false},
    KeyRange{Qt::Key_A, Qt::Key_Z, 65, false},
    KeyRange{Qt::Key_Menu, Qt::Key_Menu, 93, false},
    KeyRange{Qt::Key_F1, Qt::Key_F24, 112, false},
    KeyRange{Qt::Key_NumLock, Qt::Key_NumLock, 144, false},
    KeyRange{Qt::Key_ScrollLock, Qt::Key_ScrollLock, 145, false},
    // The punctuation keys of the US layout (VK_OEM_…).
    KeyRange{Qt::Key_Semicolon, Qt::Key_Semicolon, 186, false},
    KeyRange{Qt::Key_Colon, Qt::Key_Colon, 186, false},
    KeyRange{Qt::Key_Equal, Qt::Key_Equal, 187, false},
    KeyRange{Qt::Key_Plus, Qt::Key_Plus, 187, false},
    KeyRange{Qt::Key_Comma, Qt::Key_Comma, 188, false},
    KeyRange{Qt::Key_Less, Qt::Key_Less, 188, false},
    KeyRange{Qt::Key_Minus, Qt::Key_Minus, 189, false},
    KeyRange{Qt::Key_Underscore, Qt::Key_Underscore, 189, false},
    KeyRange{Qt::Key_Period, Qt::Key_Period, 190, false},
    KeyRange{Qt::Key_Greater, Qt::Key_Greater, 190, false},
    KeyRange{Qt::Key_Slash, Qt::Key_Slash, 191, false},
    KeyRange{Qt::Key_Question, Qt::Key_Question, 191, false},
    KeyRange{Qt::Key_QuoteLeft, Qt::Key_QuoteLeft, 192, false},
    KeyRange{Qt::Key_AsciiTilde, Qt::Key_AsciiTilde, 192, false},
    KeyRange{Qt::Key_BracketLeft, Qt::Key_BracketLeft, 219, false},
    KeyRange{Qt::Key_BraceLeft, Qt::Key_BraceLeft, 219, false},
    KeyRange{Qt::Key_Backslash, Qt::Key_Backslash, 220, false},
    KeyRange{Qt::Key_Bar, Qt::Key_Bar, 220, false},
    KeyRange{Qt::Key_BracketRight, Qt::Key_BracketRight, 221, false},
    KeyRange{Qt::Key_BraceRight, Qt::Key_BraceRight, 221, false},
    KeyRange{Qt::Key_Apostrophe, Qt::Key_Apostrophe, 222, false},
};

constexpr int kVbKeyUnknown = 255;

// Only Ctrl and Alt are masked, so Shift does not matter: Ctrl+Shift+C counts, Ctrl+Alt+C does
// not.
bool IsControlLetter(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return held == Qt::ControlModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
}

}  // namespace

int VbKeyCode(const QKeyEvent& event) {
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    const int key = event.key();
    // The first matching row wins: Key_5 with the keypad modifier gives 101 from the row at 96,
    // while without it that row is skipped and the digit row at 48 gives 53; Key_Plus off the
    // keypad gives 187.
    for (const KeyRange& row : kKeyTable) {
        if (key >= row.first && key <= row.last && (!row.keypad || keypad))
            return row.vbFirst + (key - row.first);
    }
    // A key the table lacks reports its own Qt number only below 256; larger Qt numbers give
    // kVbKeyUnknown.
    if (key > 0 && key < 0x100)
        return key;
    return kVbKeyUnknown;
}

int VbShift(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift |= kVbShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift |= kVbCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        shift |= kVbAltMask;
    // GroupSwitchModifier sets the AltGr bit alone, never Ctrl and Alt.
    if (modifiers.testFlag(Qt::GroupSwitchModifier))
        shift |= kVbAltGrMask;
    return shift;
}

int VbShift(const QKeyEvent& event) {
    // A modifier key being pressed counts itself as held, as Windows reports it.
    const int shift = VbShift(event.modifiers());
    // Only a key press adds the bit of the modifier key itself, so pressing Shift with nothing
    // else held gives 1; releases and other events keep the event's modifiers as they are.
    if (event.type() != QEvent::KeyPress)
        return shift;
    switch (event.key()) {
    case Qt::Key_Shift:
        return shift | kVbShiftMask;
    case Qt::Key_Control:
        return shift | kVbCtrlMask;
    case Qt::Key_Alt:
        return shift | kVbAltMask;
    case Qt::Key_AltGr:
        return shift | kVbAltGrMask;
    default:
        return shift;
    }
}

// Keypad rows are skipped and the first row wins: 51 gives Key_3 because the digit row precedes
// the quote row, 187 gives Key_Equal rather than Key_Plus, and 101 finds no row and gives 0.
int QtKeyOf(int vbKeyCode) {
    for (const KeyRange& row : kKeyTable) {
        const int offset = vbKeyCode - row.vbFirst;
        if (!row.keypad && offset >= 0 && offset <= row.last - row.first)
            return row.first + offset;
    }
    return 0;
}

QList<int> TypedCharacterCodes(const QKeyEvent& event) {
    // These four keys are answered before any modifier is looked at, so Ctrl+Tab still gives 9.
    switch (event.key()) {
    case Qt::Key_Backspace:
        return {kVbKeyBack};
    case Qt::Key_Tab:
        return {kVbKeyTab};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {kVbKeyReturn};
    case Qt::Key_Escape:
        return {kVbKeyEscape};
    default:
        break;
    }
    if (IsControlLetter(event))
        return {event.key() - Qt::Key_A + 1};
    // Ctrl alone types nothing; Ctrl with Alt is AltGr on Windows and types.
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::ControlModifier)
        return {};
    QList<int> codes;
    // Control characters in the event's text are dropped; a text of several characters gives one
    // code each.
    for (const char32_t character : event.text().toUcs4()) {
        if (character < 0x20 || character == 0x7F)
            continue;
        codes.append(CharacterCode(character));
    }
    return codes;
}

int CharacterCode(char32_t character) {
    const QString text = QString::fromUcs4(&character, 1);
    // A character counts as Windows-1252 only when it is a single UTF-16 unit that IsWindows1252
    // accepts; its byte is read unsigned so that codes 128 to 255 stay positive.
    if (text.size() == 1 && IsWindows1252(text.at(0)))
        return static_cast<unsigned char>(EncodeWindows1252(text).at(0));
    return static_cast<int>(character);
}

QString CharacterOfCode(int code) {
    // Codes below 256 are read as Windows-1252 bytes, any other as a code point.
    if (code >= 0 && code < 0x100)
        return DecodeWindows1252(QByteArray(1, static_cast<char>(code)));
    const char32_t character = static_cast<char32_t>(code);
    return QString::fromUcs4(&character, 1);
}

}  // namespace qb
