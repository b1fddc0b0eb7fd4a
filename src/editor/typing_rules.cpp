// The newsroom's typing rules, carried out by the key handlers of the story parts. The rules
// change the text only through the part's selection, so that each change passes through the
// part's change event; they never change protected text (notes).
#include <QAction>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <utility>

#include "core/globals.h"
#include "core/window_display.h"
#include "core/window_menus.h"
#include "editor/editor_state.h"
#include "editor/markers.h"
#include "editor/multiple_clipboard.h"
#include "editor/paragraph_marks.h"
#include "editor/questions_answers.h"
#include "editor/story_controls.h"
#include "editor/story_parts.h"
#include "editor/typing_keys.h"
#include "editor/undo_ring.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/vb_keys.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "settings/qa_layout.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

constexpr int kMainText = kStoryPartCount - 1;
constexpr int kIgnoredKey = 1;  // a key code the part does not act on: the key is swallowed
const QString kLineBreak = QStringLiteral("\r\n");

// Characters that AltGr turns into a capital or a ligature; any other stays as typed.
constexpr std::array<std::pair<int, int>, 9> kAltGrCharacters{{
    {65, 198},   // A → Æ
    {79, 140},   // O → Œ
    {97, 230},   // a → æ
    {111, 156},  // o → œ
    {224, 192},  // à → À
    {231, 199},  // ç → Ç
    {232, 200},  // è → È
    {233, 201},  // é → É
    {249, 217},  // ù → Ù
}};

// Punctuation that takes a non-breaking space before it.
constexpr std::array kHighPunctuation{63, 37, 33, 58, 59};  // ? % ! : ;

RichTextBox& Part(int index) {
    return *StoryUi().TextBox[index];
}

bool Unprotected(const RichTextBox& part) {
    return part.SelProtected() == false;
}

// Selects the character at `position` and returns it ("" for half of a paragraph break).
QString CharacterAt(RichTextBox& part, int position) {
    part.SetSelStart(position);
    part.SetSelLength(1);
    return part.SelText();
}

// ---- Key down ---------------------------------------------------------------------------------

// Ctrl+F1 to Ctrl+F6 type the first six entries of the multiple clipboard, in file order.
void TypeClipboardEntry(RichTextBox& part, int keyCode) {
    const QTreeWidgetItem* entry = ClipboardEntryNode(keyCode - kKeyF1 + 1);
    if (entry == nullptr)
        return;
    // A selection reaching into a note would take the note's text with it.
    if (!Unprotected(part)) {
        AppPrompts().Beep();
        return;
    }
    if (Part(kMainText).Locked())
        return;
    part.SetSelText(NodeTag(entry).replace(QStringLiteral("\\n"), kLineBreak));
}

// A second blank in a row is refused, and so is every further one until another key comes.
void RefuseDuplicateBlank(int& keyCode) {
    if (keyCode == kKeySpace && gLastKeyCode == kKeySpace) {
        ShowStatusMessage(gMsgDuplicateSpace, true);
        AppPrompts().Beep();
        keyCode = 0;
        return;
    }
    gLastKeyCode = keyCode;
}

// Typing on from a grey marker continues in the colour of the character before the selection.
void TakeColourFromText(RichTextBox& part) {
    if (part.SelColor() != gColorMarkers || part.SelStart() < 1)
        return;
    const int start = part.SelStart();
    const int length = part.SelLength();
    part.SetSelStart(start - 1);
    part.SetSelLength(1);
    const std::optional<qint32> colour = part.SelColor();
    part.SetSelStart(start);
    part.SetSelLength(length);
    if (colour)
        part.SetSelColor(*colour);
}

// Backspace at the start of a paragraph whose break follows a mark: the break goes first, so
// that the key itself then takes the mark.
void BackspaceOverMark(RichTextBox& part, int index) {
    const int caret = part.SelStart();
    if (caret < 3)
        return;
    if (CharacterAt(part, caret - 3) == kParagraphMark) {
        part.SetSelStart(caret - 2);
        part.SetSelLength(2);
        if (part.SelText() == kLineBreak && Unprotected(part)) {
            part.SetSelText(QString());
            --gParagraphMarkCount[index];
            return;
        }
    }
    part.SetSelStart(caret);
}

// Enter puts a mark before the break it types.
void MarkBeforeBreak(RichTextBox& part, int index) {
    if (!Unprotected(part))
        return;
    ++gParagraphMarkCount[index];
    part.SetSelText(QString(kParagraphMark));
    part.SetSelLength(0);
}

// Left just after a mark: the caret goes two places before the mark, and the key then moves it
// once more.
void LeftOverMark(RichTextBox& part) {
    const int caret = part.SelStart();
    if (caret < 1)
        return;
    if (CharacterAt(part, caret - 1) == kParagraphMark && caret >= 3)
        part.SetSelStart(caret - 3);
    else
        part.SetSelStart(caret);
}

// Right in front of a mark: the caret steps over it, and the key then crosses the break.
void RightOverMark(RichTextBox& part) {
    const int caret = part.SelStart();
    if (CharacterAt(part, caret) == kParagraphMark)
        part.SetSelStart(caret + 1);
    else
        part.SetSelStart(caret);
}

bool MarkEndsParagraphAt(RichTextBox& part, int position) {
    if (CharacterAt(part, position) != kParagraphMark)
        return false;
    part.SetSelStart(position + 1);
    part.SetSelLength(2);
    return part.SelText() == kLineBreak;
}

// Delete in front of a mark that ends its paragraph: the mark goes, and the key then takes the
// break.
void DeleteOverMark(RichTextBox& part, int index) {
    const int caret = part.SelStart();
    const bool endsParagraph = MarkEndsParagraphAt(part, caret);
    part.SetSelStart(caret);
    if (!endsParagraph)
        return;
    part.SetSelLength(1);
    if (Unprotected(part)) {
        part.SetSelText(QString());
        --gParagraphMarkCount[index];
    } else {
        part.SetSelStart(caret);
    }
}

// While the marks are shown the editing keys keep them in front of the breaks. The keys that
// only move or delete act at a caret; a selection is left to the key's own effect.
void ParagraphMarkKeys(RichTextBox& part, int index, int keyCode) {
    if (keyCode == kKeyEnter) {
        MarkBeforeBreak(part, index);
        return;
    }
    if (part.SelLength() != 0)
        return;
    switch (keyCode) {
    case kKeyBackspace:
        BackspaceOverMark(part, index);
        break;
    case kKeyLeft:
        LeftOverMark(part);
        break;
    case kKeyRight:
        RightOverMark(part);
        break;
    case kKeyDelete:
        DeleteOverMark(part, index);
        break;
    default:
        break;
    }
}

// The quotation-mark key types guillemets in turn, each with its non-breaking space inside;
// with Ctrl it types the straight quotation mark.
void FrenchQuotationMark(RichTextBox& part, int& keyCode, int shift) {
    if (!Unprotected(part))
        return;
    if (shift & kVbCtrlMask) {
        part.SetSelText(QStringLiteral("\""));
        keyCode = 0;
        return;
    }
    if (shift != 0)
        return;
    if (!gFrenchQuoteOpen) {
        part.SetSelText(QStringLiteral("«"));
        if (gNonBreakingSpaces)
            InsertMarker(part);
    } else {
        if (gNonBreakingSpaces)
            InsertMarker(part);
        part.SetSelText(QStringLiteral("»"));
    }
    keyCode = 0;
    gFrenchQuoteOpen = !gFrenchQuoteOpen;
}

// Enter in the main text under the interview layout opens the next question or answer.
void InterviewEnter(RichTextBox& part, int& keyCode) {
    if (!Unprotected(part))
        return;
    const int entry = gQANextEntry;
    ApplyQAPrefixStyle(part, entry);
    part.SetSelText(kLineBreak + gQAText[entry]);
    if (!gQANewline[entry])
        keyCode = kIgnoredKey;
    ApplyQAFollowingStyle(part, entry);
    gQANextEntry = entry == kQAQuestion ? kQAAnswer : kQAQuestion;
}

// ---- Key press ----------------------------------------------------------------------------------

int UpperCaseCode(int code) {
    const QString character = CharacterOfCode(code);
    if (character.size() != 1)
        return code;
    const int upper = CharacterCode(character.at(0).toUpper().unicode());
    // A capital outside the code page (µ) would change the character's nature: it stays.
    return code < 0x100 && upper >= 0x100 ? code : upper;
}

void MarkerBeforePunctuation(RichTextBox& part) {
    const int start = part.SelStart();
    if (start >= 1) {
        const int length = part.SelLength();
        const QString before = CharacterAt(part, start - 1);
        if ((before == kNonBreakingSpaceMarker || before == QLatin1String(" ")) && Unprotected(part)) {
            part.SetSelText(QString());
            part.SetSelLength(length);
        } else {
            part.SetSelStart(start);
            part.SetSelLength(length);
        }
    }
    InsertMarker(part);
}

int AltGrCharacter(int code) {
    for (const auto& [typed, mapped] : kAltGrCharacters)
        if (typed == code)
            return mapped;
    return code;
}

}  // namespace

void TextBox_KeyDown(int index, int& keyCode, int shift) {
    RichTextBox& part = Part(index);
    if ((shift & kVbAltGrMask) && keyCode == kKeyAlt)
        gAltGrPressed = true;
    if (shift == kVbCtrlMask && keyCode >= kKeyF1 && keyCode <= kKeyF6)
        TypeClipboardEntry(part, keyCode);
    if (Unprotected(part)) {
        if (gRemoveDuplicateSpaces)
            RefuseDuplicateBlank(keyCode);
        if (keyCode == kKeySpace && (shift & kVbCtrlMask)) {
            InsertMarker(part);
            keyCode = 0;
        }
        TakeColourFromText(part);
    }
    if (MenusUi().mnuDisplayParagraphs->isChecked())
        ParagraphMarkKeys(part, index, keyCode);
    if (keyCode == kKeyQuotationMark && gFrenchQuotationMarks)
        FrenchQuotationMark(part, keyCode, shift);
    if (index == kMainText && gQAActive && shift == 0 && keyCode == kKeyEnter)
        InterviewEnter(part, keyCode);
    if (keyCode == kKeyV && shift == kVbCtrlMask)
        MenusUi().mnuPaste->setEnabled(false);
    if (keyCode == kKeyEnter || keyCode == kKeySpace)
        SaveUndoState(index);
}

void TextBox_KeyPress(int index, int& keyAscii) {
    RichTextBox& part = Part(index);
    if (index < kAllCapsPartCount && gAllCaps[index])
        keyAscii = UpperCaseCode(keyAscii);
    if (gNonBreakingSpaces && Unprotected(part) &&
        std::find(kHighPunctuation.begin(), kHighPunctuation.end(), keyAscii) != kHighPunctuation.end())
        MarkerBeforePunctuation(part);
    if (gUseAltGrForCaps && gAltGrPressed) {
        keyAscii = AltGrCharacter(keyAscii);
        gAltGrPressed = false;
    }
    if (!DisplayUi().StatusBarQuillbox->PanelText(kPanelMessage).isEmpty())
        ClearStatusMessage();
}

void TextBox_KeyUp(int index, int& keyCode, int shift) {
    if (keyCode != kKeyV || shift != kVbCtrlMask)
        return;
    MenusUi().mnuPaste->setEnabled(true);
    SaveUndoState(index);
}

}  // namespace qb
