// A mouse button pressed in a story part makes it the current part; the right button opens the
// part's context menu, prepared for the caret and the selection (not for the mouse position).
#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

#include "core/config_story_sections.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "core/window_menus.h"
#include "editor/markers.h"
#include "editor/story_controls.h"
#include "editor/story_parts.h"
#include "platform/richtext/rich_text_box.h"
#include "texts/configured_commands.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kRightButton = 2;

// Where the word under the caret ends: backwards the apostrophe ends it too (an elided article
// stays out), forwards it does not.
const QString kWordEndsForward = QStringLiteral(" ,;:.?!-_/\"()[]") + kNonBreakingSpaceMarker + QChar(u'\n');
const QString kWordEndsBackward = kWordEndsForward + QChar(u'\'');

void EnableSelectionEntries(bool enabled) {
    for (QAction* item : {MenusUi().mnuPopupCut, MenusUi().mnuPopupCopy, MenusUi().mnuPopupCopyToMultipleClipboard})
        item->setEnabled(enabled);
}

// A selection with a blank at either end shrinks to what lies between.
void TrimSelection(RichTextBox& part) {
    if (part.SelText().startsWith(QLatin1Char(' '))) {
        const int length = part.SelLength();
        part.SetSelStart(part.SelStart() + 1);
        part.SetSelLength(length - 1);
    }
    if (part.SelText().endsWith(QLatin1Char(' ')))
        part.SetSelLength(part.SelLength() - 1);
}

QString WordUnderCaret(RichTextBox& part) {
    const int caret = part.SelStart();
    part.Span(kWordEndsBackward, false, true);
    part.Span(kWordEndsForward, true, true);
    const QString word = TrimBlanks(part.SelText());
    part.SetSelStart(caret);
    part.SetSelLength(0);
    return word;
}

void ShowNoteEntry(bool separator) {
    MenusUi().mnuPopupSepAddNote->setVisible(separator);
    MenusUi().mnuPopupAddNote->setVisible(gNotesVisible);
}

void OfferSynonyms() {
    if (gSynonymsWord.isEmpty() || gSynonymsWord.contains(QLatin1Char(' '))) {
        ShowNoteEntry(gNotesVisible);
        MenusUi().mnuPopupSynonyms->setVisible(false);
        return;
    }
    MenusUi().mnuPopupSynonyms->setText(QString(gTxtToolsSynonyms).replace(QStringLiteral("###"), gSynonymsWord));
    ShowNoteEntry(true);
    MenusUi().mnuPopupSynonyms->setVisible(true);
}

void OfferInternetEntries(const RichTextBox& part) {
    OfferInternetLinks(part.SelText());
    bool any = false;
    for (const QAction* item : MenusUi().mnuPopupInternet)
        any = any || (item && item->isVisible());
    MenusUi().mnuPopupSepInternet->setVisible(any);
}

void PrepareForText(RichTextBox& part) {
    const bool selection = part.SelLength() != 0;
    EnableSelectionEntries(selection);
    if (selection && !gToolsSynonymsVisible) {
        ShowNoteEntry(gNotesVisible);
        MenusUi().mnuPopupSynonyms->setVisible(false);
    } else {
        if (selection)
            TrimSelection(part);
        gSynonymsWord = selection ? TrimBlanks(part.SelText()) : WordUnderCaret(part);
        OfferSynonyms();
    }
    OfferInternetEntries(part);
    MenusUi().mnuPopupPaste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

// A read-only story or a note: nothing to edit, nothing to look up.
void PrepareForProtected() {
    EnableSelectionEntries(false);
    MenusUi().mnuPopupPaste->setEnabled(false);
    for (QAction* item : {MenusUi().mnuPopupSepAddNote, MenusUi().mnuPopupAddNote, MenusUi().mnuPopupSepInternet,
                          MenusUi().mnuPopupSynonyms})
        item->setVisible(false);
    for (QAction* item : MenusUi().mnuPopupInternet)
        if (item)
            item->setVisible(false);
}

}  // namespace

void TextBox_MouseDown(int index, int button, int /*shift*/, float /*x*/, float /*y*/) {
    gCurrentTextBox = index;
    if (button != kRightButton)
        return;
    RichTextBox& part = *StoryUi().TextBox[index];
    if (!part.Locked() && part.SelProtected() == false)
        PrepareForText(part);
    else
        PrepareForProtected();
    MenusUi().mnuPopup->popup(QCursor::pos());
}

}  // namespace qb
