// Tools > Spell checker on a hidden main window, with a fixture dictionary and a scripted
// correction dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>

#include <functional>
#include <stdexcept>

#include "core/window_menus.h"
#include "core/status_messages.h"
#include "core/window_toolbars.h"
#include "editor/editor_state.h"
#include "editor/notes_fixture.h"
#include "editor/undo_ring.h"
#include "language/frm_word_statistics.h"
#include "language/language_services.h"
#include "language/spell_check.h"
#include "language/spell_correction.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "shell/display_controls.h"
#include "shell/story_frame_layout.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

// gtest finds this overload by argument lookup, since QString is in the global namespace, so a
// failed comparison prints the text in quotes instead of as raw bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qb {
namespace {

using test::PlaceText;

// Answers from a queue (Ignore once it runs out) and records each question as
// "text|word|suggestions offered".
class ScriptedCorrection : public SpellCorrectionDialog {
public:
    // Answers are taken from the front by takeFirst, one per question; once the list is empty
    // every further question gets Ignore with no replacement.
    QList<SpellAnswer> script;
    // Each entry is the question's text, a bar, then the word cut from start up to the exclusive
    // end; with "Le vol zut." and start 7, end 10 this gives "Le vol zut.|zut".
    QStringList asked;
    // Runs alongside asked: one list of suggestions for each question, in the same order.
    QList<QStringList> suggestions;
    QStringList titles;
    // Checked before anything else in Ask, so a failing question adds nothing to asked or
    // suggestions and whileAsking never runs.
    bool throwAtNext = false;
    std::function<void()> whileAsking;  // looks at the story while the question is on screen

    // One title per check that reaches the dialog, so an empty list proves no check started.
    void Begin(const QString& title) override { titles.append(title); }
    // The order is throw, then look at the story, then record, then answer; whileAsking therefore
    // sees the story exactly as it is while the question is open.
    SpellAnswer Ask(const SpellQuestion& q) override {
        if (throwAtNext)
            throw std::runtime_error("checker failed");
        if (whileAsking)
            whileAsking();
        asked.append(q.text + u'|' + q.text.mid(q.start, q.end - q.start));
        suggestions.append(q.Suggestions());
        return script.isEmpty() ? SpellAnswer{SpellAction::Ignore, {}} : script.takeFirst();
    }
};

// The bytes are read as UTF-8, so a replacement such as "été" keeps its accents.
SpellAnswer Replace(const char* by) { return {SpellAction::Replace, QString::fromUtf8(by)}; }

// Every test starts on checker type 1 with the fixture dictionary, no user dictionary and this
// scripted dialog installed in place of the real one.
class SpellCheck : public test::NotesWindow {
protected:
    void SetUp() override {
        NotesWindow::SetUp();
        gSpellDictionaryFolder = test::FixturePath(QStringLiteral("spell"));
        // With no title the dialog is headed "Spell checker"; the user dictionary test sets a
        // title and expects "Cordial - Spell checker".
        gPreferencesSpellCheckerCordialUserDict.clear();
        gPreferencesSpellCheckerCordialTitle.clear();
        gTxtPreferencesSpellCheckerCordial = QStringLiteral("Cordial");
        // Type 1 hands over one sentence per question and type 0 the whole part; any other value
        // starts nothing.
        gCheckSpellingType = 1;
        gCheckSpellingAlwaysSuggest = 1;
        gCheckSpellingIgnoreUppercase = 0;
        // Both are turned off when type 0 finds no dictionary, so each test must switch them back
        // on.
        gWordAvailable = true;
        MenusUi().mnuToolsSpellChecker->setEnabled(true);
        // The previous dialog is kept so that TearDown can reinstall it before the base window
        // goes away.
        previous_ = InstallSpellCorrectionDialog(&dialog_);
        // Emptied so that UndoEntries counts only the steps of this test.
        ClearUndoRing();
    }
    void TearDown() override {
        InstallSpellCorrectionDialog(previous_);
        gSpellDictionaryFolder.clear();
        NotesWindow::TearDown();
    }
    // A slot holding a part index of zero or more is one undo step; a negative value marks an
    // empty slot.
    static int UndoEntries() {
        int n = 0;
        for (int part : gUndoTextBox)
            n += part >= 0 ? 1 : 0;
        return n;
    }
    QString Panel() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
    // The part counts as marked when its caption is bold or its background differs from the
    // configured one; a finished or failed check must leave neither.
    bool Marked(int k) {
        return StoryUi().lblTextBox[k]->font().bold() || BackColor(&Part(k)) != ColorFromValue(gBackgroundColor);
    }

    ScriptedCorrection dialog_;
    SpellCorrectionDialog* previous_ = nullptr;
};

// Sentences end at a stop, an exclamation mark, a line break or the end of the text; a note
// between sentences is skipped whole, a note inside a sentence loses its brackets but its words
// are never asked, and a part holding only a note asks nothing.
TEST_F(SpellCheck, SentenceWalkHandsEachSentenceOverWithoutNotes) {
    struct Case {
        const char* part;
        QStringList asked;
    };
    const Case cases[] = {
        {"Le vol zut. Il zat.", {"Le vol zut.|zut", "Il zat.|zat"}},
        {"Le vol zut. Il zat", {"Le vol zut.|zut", "Il zat|zat"}},
        {"Le zut.\r\nIl zat!", {"Le zut.|zut", "Il zat!|zat"}},
        {"Le zut. <JD zot.> Il zat.", {"Le zut.|zut", "Il zat.|zat"}},
        {"Le <JD zot> vol zut.", {"Le JD zot vol zut.|zut"}},
        {"Le zut. <JD zot>", {"Le zut.|zut"}},
        {"<JD zot.>", {}},
    };
    for (const Case& c : cases) {
        PlaceText(Part(0), QString::fromUtf8(c.part));
        dialog_.asked.clear();
        RunSpellChecker();
        EXPECT_EQ(dialog_.asked, c.asked) << c.part;
        EXPECT_FALSE(Marked(0)) << c.part;
        // The selection stays hidden after the check, so the walk leaves no visible selection in
        // the part.
        EXPECT_TRUE(Part(0).HideSelection());
    }
}

// Type 1 adds one undo step per sentence with at least one replacement: two replacements in one
// sentence give 1, one in each of two sentences gives 2, and an Ignore followed by one replacement
// gives 1; type 0 adds none.
TEST_F(SpellCheck, EditsLandWhereTheWordsWereWithAnUndoStepPerCorrectedSentence) {
    struct Case {
        int type;
        const char* part;
        QList<SpellAnswer> answers;
        const char* after;
        int undoEntries;
    };
    const Case cases[] = {
        {1, "zut vol zat. Le vol.", {Replace("avion"), Replace("été")}, "avion vol été. Le vol.", 1},
        {1, "Le zut. Il zat.", {Replace("vol"), Replace("midi")}, "Le vol. Il midi.", 2},
        {1, "le\xc2\xb7zut vol.", {Replace("avion")}, "le\xc2\xb7" "avion vol.", 1},
        {1, "Le zut. Il zat.", {{SpellAction::Ignore, {}}, Replace("midi")}, "Le zut. Il midi.", 1},
        {0, "Le zut. Il zat.", {Replace("vol"), Replace("midi")}, "Le vol. Il midi.", 0},
        {0, "zut\xc2\xb7zat <JD zot> vol", {Replace("le"), Replace("beau")}, "le\xc2\xb7" "beau JD zot vol", 0},
    };
    for (const Case& c : cases) {
        gCheckSpellingType = c.type;
        // The ring is emptied for each case, so undoEntries is the count of that case alone.
        ClearUndoRing();
        PlaceText(Part(0), QString::fromUtf8(c.part));
        dialog_.script = c.answers;
        RunSpellChecker();
        EXPECT_EQ(Part(0).Text(), QString::fromUtf8(c.after)) << c.part;
        EXPECT_EQ(UndoEntries(), c.undoEntries) << c.part;
    }
    // The note of the last case is still a note, and the corrections kept their formatting.
    Part(0).SetSelStart(8);
    Part(0).SetSelLength(6);
    EXPECT_EQ(Part(0).SelText(), QStringLiteral("JD zot"));
    // The note is still protected after replacements on both sides of it.
    EXPECT_EQ(Part(0).SelProtected(), std::optional<bool>(true));
    EXPECT_EQ(Panel(), QStringLiteral("Spell checking terminated"));
}

// The first answer is Stop: the part stays as it was, the second part is never asked and neither
// part stays marked, for both checker types.
TEST_F(SpellCheck, StopEndsTheWholeCheck) {
    for (int type : {1, 0}) {
        gCheckSpellingType = type;
        PlaceText(Part(0), QStringLiteral("Le zut. Il zat."));
        Part(1).SetText(QStringLiteral("zit."));
        dialog_.asked.clear();
        dialog_.script = {{SpellAction::Stop, {}}};
        RunSpellChecker();
        // Type 1 shows only the first sentence, type 0 the whole part.
        EXPECT_EQ(dialog_.asked, QStringList{type == 1 ? "Le zut.|zut" : "Le zut. Il zat.|zut"});
        EXPECT_EQ(Part(0).Text(), QStringLiteral("Le zut. Il zat."));
        EXPECT_FALSE(Marked(0));
        EXPECT_FALSE(Marked(1));
    }
}

// With capitals ignored "ZUT" is skipped; IgnoreAll on the first "avoin" also skips the second one
// and the one in part 3, and the hidden part 5 is never asked.
TEST_F(SpellCheck, WholePartsHonourIgnoreUppercaseAlwaysSuggestAndIgnoreAll) {
    gCheckSpellingType = 0;
    Part(0).SetText(QStringLiteral("ZUT avoin zut avoin"));
    Part(3).SetText(QStringLiteral("avoin"));
    Part(5).SetText(QStringLiteral("zut"));
    Part(5).hide();  // a hidden part takes no part
    gCheckSpellingIgnoreUppercase = 1;
    dialog_.script = {{SpellAction::IgnoreAll, {}}};
    // Cleared beforehand to show that the check itself sets it, even though no word was replaced.
    gStoryModified = false;
    RunSpellChecker();
    EXPECT_EQ(dialog_.asked, (QStringList{"ZUT avoin zut avoin|avoin", "ZUT avoin zut avoin|zut"}));
    // With Always suggest on, the dictionary's proposals for "avoin" include "avion".
    EXPECT_TRUE(dialog_.suggestions.first().contains(QStringLiteral("avion")));
    EXPECT_TRUE(gStoryModified);

    gCheckSpellingIgnoreUppercase = 0;
    gCheckSpellingAlwaysSuggest = 0;
    dialog_.asked.clear();
    dialog_.suggestions.clear();
    Part(0).SetText(QStringLiteral("ZUT"));
    Part(3).SetText(QString());
    // Capitals now count and Always suggest is off, so "ZUT" is asked with an empty suggestion
    // list.
    RunSpellChecker();
    EXPECT_EQ(dialog_.asked, QStringList{"ZUT|ZUT"});
    EXPECT_TRUE(dialog_.suggestions.first().isEmpty());
    EXPECT_EQ(dialog_.titles.last(), QStringLiteral("Spell checker"));
}

// Add writes the word and a CRLF to the user dictionary file, so the second run finds it known and
// asks nothing.
TEST_F(SpellCheck, AWordAddedToTheUserDictionaryIsNotAskedAgain) {
    test::ScratchDir home;
    gPreferencesSpellCheckerCordialUserDict = home.Path(QStringLiteral("Perso.dic"));
    gPreferencesSpellCheckerCordialTitle = QStringLiteral("Cordial");
    Part(0).SetText(QStringLiteral("Quillbox vol."));
    dialog_.script = {{SpellAction::Add, {}}};
    RunSpellChecker();
    RunSpellChecker();
    EXPECT_EQ(dialog_.asked, QStringList{"Quillbox vol.|Quillbox"});
    EXPECT_EQ(test::ReadBytes(home.Path(QStringLiteral("Perso.dic"))), QByteArray("Quillbox\r\n"));
    EXPECT_EQ(dialog_.titles.last(), QStringLiteral("Cordial - Spell checker"));
}

// An empty story beeps, shows "Empty story:" and opens no dialog.
TEST_F(SpellCheck, EmptyStoryAndOtherCheckersStartNothing) {
    RunSpellChecker();
    EXPECT_EQ(Panel(), QStringLiteral("Empty story:"));
    ASSERT_FALSE(prompts_.Asked().isEmpty());
    EXPECT_EQ(prompts_.Asked().last().kind, PromptKind::Beep);
    EXPECT_TRUE(dialog_.titles.isEmpty());

    Part(0).SetText(QStringLiteral("zut"));
    // Written first so the next assertion proves that checker type 2 leaves the panel alone.
    ShowStatusMessage(QStringLiteral("before"));
    gCheckSpellingType = 2;
    RunSpellChecker();
    EXPECT_EQ(Panel(), QStringLiteral("before"));
    EXPECT_TRUE(dialog_.titles.isEmpty());
}

// Type 1 reports a missing dictionary in one critical message with the checker's name; type 0
// reports Word as missing and turns the command off.
TEST_F(SpellCheck, AMissingDictionaryGivesEachCheckersTexts) {
    Part(0).SetText(QStringLiteral("zut"));
    gSpellDictionaryFolder = test::FixturePath(QStringLiteral("no-such-folder"));
    RunSpellChecker();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Cordial\r\nUnable to open dll"));
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(prompts_.Messages()[0].title, QStringLiteral("Quillbox - ") + gAppVersion);

    gCheckSpellingType = 0;
    RunSpellChecker();
    EXPECT_EQ(Panel(), QStringLiteral("Word not installed"));
    EXPECT_FALSE(gWordAvailable);
    // Both the menu entry and the toolbar button are disabled.
    EXPECT_FALSE(MenusUi().mnuToolsSpellChecker->isEnabled());
    EXPECT_FALSE(ToolbarsUi().ToolbarEdition->Button(QStringLiteral("SpellChecker"))->isEnabled());
    EXPECT_TRUE(dialog_.titles.isEmpty());
    // Emptied so that the silence of the next run shows in the panel.
    ShowStatusMessage(QString());
    RunSpellChecker();  // off until the next start: nothing at all
    EXPECT_EQ(Panel(), QString());
}

// The marked caption is bold, so wider: it grows leftwards from the splitter and the capitals
// picture moves along, neither cut nor covered; unmarked, both are back where they were.
TEST_F(SpellCheck, TheMarkedCaptionStaysWholeBesideTheCapitalsPicture) {
    QLabel& caption = *StoryUi().lblTextBox[0];
    QLabel& capitals = *StoryUi().ImageAllCaps[0];
    caption.setText(QStringLiteral("Surtitre"));
    // The capitals picture is shown so that it sits left of the caption and the test can check the
    // gap between them.
    gAllCaps[0] = true;
    capitals.show();
    ResizeStoryFrame(kStoryUnderMetadata);
    const QRect captionBefore = caption.geometry();
    const QRect capitalsBefore = capitals.geometry();
    ASSERT_LT(capitalsBefore.right(), captionBefore.left());

    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        gCheckSpellingType = type;
        Part(0).SetText(QStringLiteral("Le zut."));
        int looks = 0;
        // Runs during the single question: the caption is bold, wide enough for its text, keeps
        // its right edge and top, and the picture keeps the same gap to its left edge.
        dialog_.whileAsking = [&] {
            ++looks;
            EXPECT_TRUE(caption.font().bold());
            EXPECT_GE(caption.width(), QFontMetrics(caption.font()).horizontalAdvance(caption.text()));
            EXPECT_GT(caption.width(), captionBefore.width());
            EXPECT_EQ(caption.geometry().right(), captionBefore.right());
            EXPECT_EQ(caption.y(), captionBefore.y());
            EXPECT_LT(capitals.geometry().right(), caption.geometry().left());
            EXPECT_EQ(caption.geometry().left() - capitals.geometry().right(),
                      captionBefore.left() - capitalsBefore.right());
        };
        RunSpellChecker();
        // "Le zut." has one unknown word, so exactly one question is asked.
        EXPECT_EQ(looks, 1);
        EXPECT_FALSE(caption.font().bold());
        EXPECT_EQ(caption.geometry(), captionBefore);
        EXPECT_EQ(capitals.geometry(), capitalsBefore);
    }
}

// A throwing dialog under type 0 ends the check with the Word message and unmarks the part; the
// next run works and the clipboard keeps the user's text.
TEST_F(SpellCheck, AFailureUnmarksThePartAndTheClipboardSurvives) {
    QApplication::clipboard()->setText(QStringLiteral("the user's own"));
    gCheckSpellingType = 0;
    Part(0).SetText(QStringLiteral("zut"));
    dialog_.throwAtNext = true;
    RunSpellChecker();
    EXPECT_EQ(Panel(), QStringLiteral("Word spell checker not installed"));
    EXPECT_FALSE(Marked(0));

    dialog_.throwAtNext = false;
    dialog_.script = {Replace("vol")};
    RunSpellChecker();
    EXPECT_EQ(Part(0).Text(), QStringLiteral("vol"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own"));
}

// Both checker types list the unknown words red with their counts, skip the note and count
// "l'avion" as "avion"; running type 1 again after type 0 lists nothing twice.
TEST_F(SpellCheck, UnknownWordsAreMarkedAndListedOnceForBothCheckers) {
    test::ScratchDir home;
    // The home folder and the ini file point into the scratch folder; the variable is removed at
    // the end.
    qputenv("QUILLBOX_HOME", home.Path().toLocal8Bit());
    gIniPath = home.Path(QStringLiteral("Quillbox.ini"));
    PlaceText(Part(0), QStringLiteral("zut vol zut l'avion <JD zot> avoin"));
    MenusUi().mnuToolsWordStatistics->setEnabled(false);
    ShowWordStatisticsWindow();
    frmWordStatistics& w = *WordStatisticsWindow();
    // A row reads "word count", with " red" only when both columns are red and the first has an
    // icon.
    auto rows = [](const QTreeWidget& list) {
        QStringList shown;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list.topLevelItem(i);
            const bool red = item->foreground(0).color() == QColor(255, 0, 0) &&
                             item->foreground(1).color() == QColor(255, 0, 0) && !item->icon(0).isNull();
            shown.append(item->text(0) + u' ' + item->text(1) + (red ? QStringLiteral(" red") : QString()));
        }
        return shown;
    };
    for (int type : {1, 0, 1}) {
        gCheckSpellingType = type;
        w.lblUnknownWords_Click();
        EXPECT_EQ(rows(*w.lvWords[1]), (QStringList{"zut 2 red", "avoin 1 red"})) << type;
        EXPECT_EQ(rows(*w.lvWords[0]), (QStringList{"zut 2 red", "avion 1", "avoin 1 red", "vol 1"})) << type;
        EXPECT_TRUE(w.chkDisplayUnknownOnly->isEnabled());
    }

    gCheckSpellingType = 2;  // another checker: the list is emptied, nothing marked
    w.lblUnknownWords_Click();
    EXPECT_EQ(w.lvWords[1]->topLevelItemCount(), 0);
    EXPECT_TRUE(w.chkDisplayUnknownOnly->isEnabled());

    // Without a dictionary type 1 gives its one message, and type 0 reports Word as missing and
    // leaves the list empty.
    gSpellDictionaryFolder = test::FixturePath(QStringLiteral("no-such-folder"));
    gCheckSpellingType = 1;
    w.lblUnknownWords_Click();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Cordial\r\nUnable to open dll"));
    gCheckSpellingType = 0;
    w.lblUnknownWords_Click();
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Word not installed"));
    EXPECT_FALSE(gWordAvailable);
    EXPECT_EQ(w.lvWords[1]->topLevelItemCount(), 0);
    // The window is deleted before the home variable is removed.
    delete &w;
    qunsetenv("QUILLBOX_HOME");
}

}  // namespace
}  // namespace qb
