#pragma once

#include <QList>

#include <functional>

#include <QSet>
#include <QString>
#include <QStringList>

namespace qb {

class SpellChecker;

// One unknown word put to the user: the text it stands in, its place there, whether it may go
// into the user dictionary, and what the checker suggests. Suggestions cost a dictionary search
// each, so they are made when the dialog shows them; none when they are not wanted.
struct SpellQuestion {
    QString text;
    int start = 0;
    int end = 0;
    bool canAdd = false;
    std::function<QStringList()> suggest;
    QStringList Suggestions() const { return suggest ? suggest() : QStringList(); }
};

enum class SpellAction { Replace, Ignore, IgnoreAll, Add, Stop };

struct SpellAnswer {
    SpellAction action = SpellAction::Ignore;
    QString replacement;  // for Replace
};

// The correction dialog as the spell check sees it; tests put a scripted one in its place.
class SpellCorrectionDialog {
public:
    virtual ~SpellCorrectionDialog() = default;
    virtual void Begin(const QString& title) { (void)title; }
    virtual SpellAnswer Ask(const SpellQuestion& question) = 0;
    virtual void End() {}
};

// The dialog of the spell check: the installed one, else the program's window.
SpellCorrectionDialog& CorrectionDialog();
// Puts `dialog` in place of the window (nullptr puts the window back); returns the previous one.
SpellCorrectionDialog* InstallSpellCorrectionDialog(SpellCorrectionDialog* dialog);

// One change to a text: [start, end) becomes the replacement.
struct SpellEdit {
    int start = 0;
    int end = 0;
    QString replacement;
    bool operator==(const SpellEdit&) const = default;
};

inline constexpr int kSpellStatusApply = 1;  // apply the edits
inline constexpr int kSpellStatusStop = 4;   // the user ended the whole check

struct SpellCorrection {
    QList<SpellEdit> edits;  // in text order; apply them from the last to the first
    int status = 0;          // 1 apply, 4 stop, 0 nothing to do
};

// What lasts through one spell check: the checker, the dialog, the words ignored for good.
struct SpellSession {
    SpellChecker& checker;
    SpellCorrectionDialog& dialog;
    bool ignoreUppercase = false;  // words in capitals are not checked
    bool alwaysSuggest = true;     // suggestions are offered with each word
    QSet<QString> ignored;
};

// Walks the unknown words of `text` with the user. Characters flagged in `skip` (the notes)
// are never offered. Stop ends with status 4 and the edits chosen so far.
SpellCorrection CorrectText(SpellSession& session, const QString& text, const QList<bool>& skip = {});

}  // namespace qb
