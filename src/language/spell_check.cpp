// Tools > Spell checker: the story corrected part by part in our own correction window, with
// Hunspell's French dictionary. Type 1 corrects sentence by sentence with an undo step for each
// corrected sentence; type 0 gives each part whole to the window and corrects it in place.
// Neither touches the system clipboard, and notes are never offered or changed.
#include "language/spell_check.h"

#include <QAction>
#include <QApplication>

#include <exception>

#include "core/globals.h"
#include "core/status_messages.h"
#include "core/window_menus.h"
#include "editor/story_controls.h"
#include "editor/story_parts.h"
#include "editor/undo_ring.h"
#include "language/language_services.h"
#include "language/spell_correction.h"
#include "platform/files/paths.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/format_runs.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/spell/spell_checker.h"
#include "settings/preferences.h"
#include "story/document_imports.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

QString gSpellDictionaryFolder;

namespace {

const QString kSentenceEnds = QStringLiteral(".?!:");

QString MenuCaption() {
    QString caption = MenusUi().mnuToolsSpellChecker != nullptr ? MenusUi().mnuToolsSpellChecker->text() : QString();
    return caption.remove(u'&');
}

bool StoryIsEmpty() {
    for (RichTextBox* part : StoryUi().TextBox)
        if (part->TextLength() > 0)
            return false;
    return true;
}

bool TakesPart(int k) {
    RichTextBox& part = *StoryUi().TextBox[k];
    return !part.isHidden() && part.Enabled() && part.TextLength() > 0;
}

// A part's plain text with its notes flagged, read once: the walk reads this, not the box.
struct PartText {
    QString text;
    QList<bool> isNote;
};

PartText ReadPart(const RichTextBox& part) {
    PartText read{part.Text(), {}};
    read.isNote.resize(read.text.size(), false);
    ForEachFormatRun(part, [&](const FormatRun& run) {
        if (run.isProtected)
            for (int i = run.start; i < run.start + run.length && i < read.isNote.size(); ++i)
                read.isNote[i] = true;
    });
    return read;
}

// Writes the edits over the part at `base`, the last first so that each lands where it was
// found; the part's text and notes flags follow. False when an edit's text is no longer what was
// checked or lies in a note (nothing more is written then).
bool ApplyEdits(RichTextBox& part, PartText& read, int base, const QList<SpellEdit>& edits, const QString& checked) {
    for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
        const int from = base + it->start;
        const int length = it->end - it->start;
        if (from < 0 || from + length > read.text.size() ||
            read.text.mid(from, length) != checked.mid(it->start, length) ||
            read.isNote.mid(from, length).contains(true))
            return false;
        part.SetSelStart(from);
        part.SetSelLength(length);
        part.SetSelText(it->replacement);
        read.text.replace(from, length, it->replacement);
        read.isNote.remove(from, length);
        read.isNote.insert(from, it->replacement.size(), false);
    }
    return true;
}

// The protected state the part's box reports at a caret: inside a note, not at its edge.
bool CaretInNote(const PartText& read, int caret) {
    return caret > 0 && caret < read.text.size() && read.isNote[caret - 1] && read.isNote[caret];
}

// The sentences of part k, one after the other, each corrected on its own. True when the user
// stopped the check.
bool WalkSentences(int k, SpellSession& session) {
    RichTextBox& part = *StoryUi().TextBox[k];
    PartText read = ReadPart(part);
    int caret = 0;
    while (caret < read.text.size()) {
        const int length = static_cast<int>(read.text.size());
        qsizetype mark = caret;
        while (mark < length && !kSentenceEnds.contains(read.text[mark]))
            ++mark;
        int end = std::min(static_cast<int>(mark) + 1, length);
        int start = caret;
        if (end - start <= 1) {
            ++caret;
            continue;
        }
        if (!read.isNote.mid(start, end - start).contains(false)) {
            // A sentence that is a note: the caret steps out of it, also when the part ends there.
            caret = start + 1;
            while (CaretInNote(read, caret))
                ++caret;
            continue;
        }
        const QChar first = read.text[start];
        if (first == u'\r' || first == u'\n') {
            caret = start + 2;
            continue;
        }
        if (first == u' ') {
            caret = start + 1;
            continue;
        }
        const QString sentence = read.text.mid(start, end - start);
        const SpellCorrection correction = CorrectText(session, sentence, read.isNote.mid(start, end - start));
        if (correction.status == kSpellStatusStop)
            return true;
        if (correction.status == kSpellStatusApply) {
            SaveUndoState(k);
            const qsizetype before = read.text.size();
            if (!ApplyEdits(part, read, start, correction.edits, sentence))
                return false;
            end += static_cast<int>(read.text.size() - before);
        }
        caret = end;
    }
    return false;
}

void CheckSentencesOfParts() {
    ClearStatusMessage();
    if (StoryIsEmpty()) {
        ShowStatusWarning(gMsgEmptyStory);
        return;
    }
    SpellChecker checker;
    if (!checker.Open(kSpellLanguageFrench, SpellDictionaryFolder(), SpellUserDictionaryPath())) {
        AppPrompts().Message(gTxtPreferencesSpellCheckerCordial + QStringLiteral("\r\nUnable to open dll"),
                             MessageIcon::Critical, MessageButtons::OK, DefaultButton::First,
                             kProductName + QStringLiteral(" - ") + gAppVersion);
        return;
    }
    SpellCorrectionDialog& dialog = CorrectionDialog();
    dialog.Begin(gPreferencesSpellCheckerCordialTitle.isEmpty()
                     ? MenuCaption()
                     : gPreferencesSpellCheckerCordialTitle + QStringLiteral(" - ") + MenuCaption());
    SpellSession session{checker, dialog, false, true, {}};
    for (int k = 0; k < kStoryPartCount; ++k) {
        if (!TakesPart(k))
            continue;
        RichTextBox& part = *StoryUi().TextBox[k];
        MarkPartAtWork(k, true);
        part.SetHideSelection(false);
        part.SetSelStart(0);
        part.SetSelLength(0);
        bool stopped = true;
        try {
            stopped = WalkSentences(k, session);
        } catch (const std::exception&) {
            // what failed ends the check as a Stop would; the part is unmarked all the same
        }
        MarkPartAtWork(k, false);
        part.SetHideSelection(true);
        if (stopped)
            break;
    }
    dialog.End();
}

void CheckWholeParts() {
    if (!gWordAvailable)
        return;
    ClearStatusMessage();
    if (StoryIsEmpty()) {
        ShowStatusWarning(gMsgEmptyStory);
        return;
    }
    SpellChecker checker;
    if (!checker.Open(kSpellLanguageFrench, SpellDictionaryFolder(), SpellUserDictionaryPath())) {
        SwitchOffWordProcessor();
        return;
    }
    SpellCorrectionDialog& dialog = CorrectionDialog();
    dialog.Begin(MenuCaption());
    SpellSession session{checker, dialog, gCheckSpellingIgnoreUppercase == 1, gCheckSpellingAlwaysSuggest == 1, {}};
    for (int k = 0; k < kStoryPartCount; ++k) {
        if (!TakesPart(k))
            continue;
        MarkPartAtWork(k, true);
        RichTextBox& part = *StoryUi().TextBox[k];
        SpellCorrection correction;
        bool applied = false;
        try {
            PartText read = ReadPart(part);
            const QString checked = read.text;
            correction = CorrectText(session, checked, read.isNote);
            applied = ApplyEdits(part, read, 0, correction.edits, checked);
        } catch (const std::exception&) {
            applied = false;
        }
        MarkPartAtWork(k, false);
        if (!applied) {
            dialog.End();
            ShowStatusMessage(gMsgWordSpellCheckerNotInstalled, true);
            return;
        }
        gStoryModified = true;
        if (correction.status == kSpellStatusStop)
            break;
    }
    dialog.End();
    ShowStatusMessage(gMsgSpellCheckingTerminated);
}

}  // namespace

QString SpellDictionaryFolder() {
    return gSpellDictionaryFolder.isEmpty() ? SystemDictionaryFolder() : gSpellDictionaryFolder;
}

QString SpellUserDictionaryPath() {
    const QString configured = NativePath(gPreferencesSpellCheckerCordialUserDict.trimmed());
    if (configured.isEmpty() || configured.startsWith(u'/'))
        return configured;
    return ProgramFile(configured);
}

void RunSpellChecker() {
    switch (gCheckSpellingType) {
    case 0: CheckWholeParts(); break;
    case 1: CheckSentencesOfParts(); break;
    default: break;
    }
}

}  // namespace qb
