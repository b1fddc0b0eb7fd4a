#pragma once

#include <Qt>

#include <array>

#include "platform/richtext/vb_keys.h"

namespace qb {

// The keys the typing rules act on. The key handlers of the story parts receive Windows key
// codes and the shift bit set of platform/richtext/vb_keys.h; each row below names one code with
// the modifiers the rule asks for, and the Qt key and modifiers that produce it here.
//
// AltGr is a modifier of its own on Linux: the rules arm on the Alt key code with kVbAltGrMask,
// never on Ctrl and Alt held together.
enum TypingKeyCode : int {
    kKeyBackspace = 8,
    kKeyEnter = 13,
    kKeyAlt = 18,
    kKeySpace = 32,
    kKeyLeft = 37,
    kKeyRight = 39,
    kKeyDelete = 46,
    kKeyQuotationMark = 51,  // the key of the French layout that types the straight double quotation mark
    kKeyV = 86,
    kKeyF1 = 112,
    kKeyF6 = 117,
};

struct TypingKey {
    const char* name;
    int keyCode;
    int shift;  // the shift bits the rule looks for
    Qt::Key qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* rule;
};

inline constexpr std::array kTypingKeys{
    TypingKey{"AltGr", kKeyAlt, kVbAltGrMask, Qt::Key_AltGr, Qt::NoModifier,
              "capitals and ligatures for the next typed character"},
    TypingKey{"Ctrl+F1", kKeyF1, kVbCtrlMask, Qt::Key_F1, Qt::ControlModifier, "multiple-clipboard entry 1"},
    TypingKey{"Ctrl+F2", kKeyF1 + 1, kVbCtrlMask, Qt::Key_F2, Qt::ControlModifier, "multiple-clipboard entry 2"},
    TypingKey{"Ctrl+F3", kKeyF1 + 2, kVbCtrlMask, Qt::Key_F3, Qt::ControlModifier, "multiple-clipboard entry 3"},
    TypingKey{"Ctrl+F4", kKeyF1 + 3, kVbCtrlMask, Qt::Key_F4, Qt::ControlModifier, "multiple-clipboard entry 4"},
    TypingKey{"Ctrl+F5", kKeyF1 + 4, kVbCtrlMask, Qt::Key_F5, Qt::ControlModifier, "multiple-clipboard entry 5"},
    TypingKey{"Ctrl+F6", kKeyF6, kVbCtrlMask, Qt::Key_F6, Qt::ControlModifier, "multiple-clipboard entry 6"},
    TypingKey{"Space", kKeySpace, 0, Qt::Key_Space, Qt::NoModifier, "one blank at a time; undo snapshot"},
    TypingKey{"Ctrl+Space", kKeySpace, kVbCtrlMask, Qt::Key_Space, Qt::ControlModifier,
              "non-breaking-space marker"},
    TypingKey{"Backspace", kKeyBackspace, 0, Qt::Key_Backspace, Qt::NoModifier,
              "removes a paragraph mark with its break"},
    TypingKey{"Enter", kKeyEnter, 0, Qt::Key_Return, Qt::NoModifier,
              "paragraph mark; interview prefix; undo snapshot"},
    TypingKey{"Left", kKeyLeft, 0, Qt::Key_Left, Qt::NoModifier, "steps over a paragraph mark"},
    TypingKey{"Right", kKeyRight, 0, Qt::Key_Right, Qt::NoModifier, "steps over a paragraph mark"},
    TypingKey{"Delete", kKeyDelete, 0, Qt::Key_Delete, Qt::NoModifier, "removes a paragraph mark with its break"},
    TypingKey{"QuotationMark", kKeyQuotationMark, 0, Qt::Key_QuoteDbl, Qt::NoModifier, "French guillemets"},
    TypingKey{"Ctrl+QuotationMark", kKeyQuotationMark, kVbCtrlMask, Qt::Key_QuoteDbl, Qt::ControlModifier,
              "straight double quotation mark"},
    TypingKey{"Ctrl+V", kKeyV, kVbCtrlMask, Qt::Key_V, Qt::ControlModifier, "paste; undo snapshot on release"},
};

}  // namespace qb
