/*
 * Finds the unknown words of a text and puts each one to a correction dialog, gathering the user's
 * replacements as edits. The dialog is an interface: by default a static window, or a dialog
 * installed in its place. The session carries the checker, the dialog and the words ignored for
 * good from one CorrectText call to the next.
 */
#include "language/spell_correction.h"

#include "language/frm_spell_correction.h"
#include "platform/spell/spell_checker.h"

namespace qb {

namespace {

// Not owned here; nullptr selects the built-in window.
SpellCorrectionDialog* installed = nullptr;

// True only when no character is lowercase and at least one is a letter: "ABC" and "A1" give true,
// "12" and "Abc" give false.
bool AllCapitals(const QString& word) {
    bool letter = false;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

}  // namespace

SpellCorrectionDialog& CorrectionDialog() {
    // Built on the first call and kept for the rest of the program, even while another dialog is
    // installed.
    static SpellCorrectionWindow window;
    return installed != nullptr ? *installed : static_cast<SpellCorrectionDialog&>(window);
}

SpellCorrectionDialog* InstallSpellCorrectionDialog(SpellCorrectionDialog* dialog) {
    SpellCorrectionDialog* previous = installed;
    installed = dialog;
    return previous;
}

SpellCorrection CorrectText(SpellSession& session, const QString& text, const QList<bool>& skip) {
    SpellCorrection result;
    for (const WordSpan& span : WordsOf(text, skip)) {
        const QString word = text.mid(span.start, span.end - span.start);
        if (session.ignored.contains(word) || (session.ignoreUppercase && AllCapitals(word)) ||
            session.checker.IsKnown(word))
            continue;
        SpellQuestion question{text, span.start, span.end, !session.checker.UserDictionary().isEmpty(), {}};
        // The lambda holds a copy of the word and a reference to the session's checker, so it is
        // valid only while the session lives. It searches only when the dialog asks for
        // suggestions.
        if (session.alwaysSuggest)
            question.suggest = [&checker = session.checker, word] { return checker.Suggestions(word); };
        const SpellAnswer answer = session.dialog.Ask(question);
        switch (answer.action) {
        case SpellAction::Replace:
            // A replacement equal to the word makes no edit.
            if (answer.replacement != word)
                result.edits.append({span.start, span.end, answer.replacement});
            break;
        case SpellAction::Ignore: break;
        case SpellAction::IgnoreAll: session.ignored.insert(word); break;
        case SpellAction::Add:
            session.checker.Add(word);
            break;
        case SpellAction::Stop: result.status = kSpellStatusStop; return result;
        }
    }
    // Ignored or added words leave no edit, so a pass in which the user replaced nothing ends with
    // status 0.
    result.status = result.edits.isEmpty() ? 0 : kSpellStatusApply;
    return result;
}

}  // namespace qb
