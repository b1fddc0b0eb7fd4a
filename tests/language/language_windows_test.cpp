// The word statistics, empty-words and synonyms windows on a hidden main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include "core/window_menus.h"
#include "editor/editor_services.h"
#include "editor/notes_fixture.h"
#include "language/empty_words.h"
#include "language/frm_empty_words_list.h"
#include "language/frm_synonyms.h"
#include "language/frm_word_statistics.h"
#include "language/language_services.h"
#include "language/synonyms.h"
#include "language/synonyms_services.h"
#include "language/word_marking.h"
#include "platform/files/atomic_write.h"
#include "settings/ini_access.h"
#include "support/test_support.h"

// Lets gtest print QString values in failure messages as quoted text rather than as raw bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace qb {
namespace {

using test::PlaceText;

// The part's text with each run of search highlight in brackets (one paragraph).
QString Marked(RichTextBox& part) {
    // Walks the fragments of the first block only; a run with the pure green background is wrapped
    // in brackets. Neighbouring green fragments such as "[Av][ion]" are merged to "[Avion]" by
    // dropping each "][".
    QString shown;
    for (auto it = part.document()->begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QBrush background = fragment.charFormat().background();
        // A brush with no style counts as no highlight, whatever colour it reports.
        const bool green = background.style() != Qt::NoBrush && background.color() == QColor(0, 255, 0);
        shown += green ? u'[' + fragment.text() + u']' : fragment.text();
    }
    return shown.replace(QStringLiteral("]["), QString());
}

class LanguageWindows : public test::NotesWindow {
protected:
    // QUILLBOX_HOME points at the scratch home, so bare file names such as "vides.txt" or
    // "Synonyms.txt" are looked up there. The status text holds a literal \n and ###; the status
    // tests show the label with a newline and the count in their place. The empty-words table
    // starts empty and marked unloaded.
    void SetUp() override {
        NotesWindow::SetUp();
        qputenv("QUILLBOX_HOME", home_.Path().toLocal8Bit());
        gIniPath = home_.Path(QStringLiteral("Quillbox.ini"));
        gTxtToolsWordStatisticsDistinctWords = QStringLiteral("Distinct words:\\n###");
        gEmptyWords = EmptyWordsTable();
        gEmptyWordsLoaded = false;
    }
    // Each window is deleted only if one is open, so tests that never open a window still tear
    // down.
    void TearDown() override {
        if (WordStatisticsWindow())
            delete WordStatisticsWindow();
        if (SynonymsWindow())
            delete SynonymsWindow();
        qunsetenv("QUILLBOX_HOME");
        NotesWindow::TearDown();
    }

    // The menu entry is disabled before showing, so a test can see closing enable it again.
    frmWordStatistics& OpenStatistics() {
        MenusUi().mnuToolsWordStatistics->setEnabled(false);
        ShowWordStatisticsWindow();
        return *WordStatisticsWindow();
    }
    // Each row is rendered as its word column and its count column joined by a blank, for example
    // "Avion 3".
    static QStringList Rows(const QTreeWidget& list) {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows.append(list.topLevelItem(i)->text(0) + u' ' + list.topLevelItem(i)->text(1));
        return rows;
    }
    void WriteFile(const QString& name, const QByteArray& bytes) { test::WriteBytes(home_.Path(name), bytes); }

    test::ScratchDir home_;
};

// The note "<JD secret>" is not counted. "Avion", "avion" and "l'avion" count as one word, shown
// as "Avion" with 3. The number "12" is not a word, which leaves five distinct words. The rows
// open sorted by count, highest first.
TEST_F(LanguageWindows, CountsTheStoryWithoutItsNotesAndSortsCountsAsNumbers) {
    PlaceText(Part(0), QStringLiteral("Avion avion <JD secret> l'avion"));
    Part(6).SetText(QStringLiteral("Le vol du 12 mai, le vol"));
    frmWordStatistics& w = OpenStatistics();
    EXPECT_EQ(Rows(*w.lvWords[0]), (QStringList{"Avion 3", "Le 2", "vol 2", "du 1", "mai 1"}));
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Distinct words:\n5"));
    EXPECT_TRUE(w.lblUnknownWords->isEnabled());
    EXPECT_FALSE(w.chkDisplayUnknownOnly->isEnabled());
    EXPECT_TRUE(gWordStatisticsOpen);

    // The list was descending by count, so the first click on the count column turns it ascending.
    w.lvWords_ColumnClick(0, 1);  // ascending by count
    EXPECT_EQ(Rows(*w.lvWords[0]).first(), QStringLiteral("du 1"));
    w.lvWords_ColumnClick(0, 1);
    // Sorting by word ignores case: "du" comes before "Le".
    w.lvWords_ColumnClick(0, 0);  // by word, ascending
    EXPECT_EQ(Rows(*w.lvWords[0]), (QStringList{"Avion 3", "du 1", "Le 2", "mai 1", "vol 2"}));

    // A thousand occurrences sort above 999.
    QString many = QStringLiteral("mille ").repeated(1000) + QStringLiteral("neuf ").repeated(999);
    // OK counts again the story now on screen, which adds 1000 "mille" and 999 "neuf" in part 3.
    Part(3).SetText(many);
    w.cmdOK->click();
    w.lvWords_ColumnClick(0, 1);  // descending again
    // Compared as text, "999" would sort above "1000"; the counts must compare as numbers.
    EXPECT_EQ(Rows(*w.lvWords[0]).mid(0, 2), (QStringList{"mille 1000", "neuf 999"}));
    EXPECT_EQ(w.lvWords[0]->topLevelItem(0)->text(2), QStringLiteral("1000"));
    // The third column holds the count padded to three digits: "003" for Avion's 3, while 1000
    // keeps all four.
    EXPECT_EQ(w.lvWords[0]->topLevelItem(2)->text(2), QStringLiteral("003"));
}

// "zoo" plus 32005 numbered words overflow the table: one critical message with the program's
// title appears, and the list keeps 32001 rows.
TEST_F(LanguageWindows, TheFullTableGivesItsMessageAndTheWordsCountedSoFar) {
    QStringList words;
    for (int i = 0; i < 32005; ++i)
        words.append(QStringLiteral("b") + QString::number(i));
    Part(0).SetText(QStringLiteral("zoo ") + words.join(u' '));
    // The queued answer closes the message box without a person.
    prompts_.Answer(PromptAnswer::OK);
    frmWordStatistics& w = OpenStatistics();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages().at(0).text, QStringLiteral("Too much results. Only first 32000 are displayed"));
    EXPECT_EQ(prompts_.Messages().at(0).icon, MessageIcon::Critical);
    EXPECT_EQ(prompts_.Messages().at(0).title, QStringLiteral("Quillbox - ") + gAppVersion);
    EXPECT_EQ(w.lvWords[0]->topLevelItemCount(), 32001);
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Distinct words:\n32001"));
}

// Part 2's "2CV" is made bold before the window opens, to check later that highlighting keeps the
// formatting.
TEST_F(LanguageWindows, ADoubleClickMarksTheWordAndItsElidedFormsOutsideNotes) {
    PlaceText(Part(0), QStringLiteral("Avion, l'avion et l'avionneur <avion> 2CV"));
    Part(2).SetText(QStringLiteral("Un 2CV rouge"));
    Part(2).SetSelStart(3);
    Part(2).SetSelLength(3);
    Part(2).SetSelBold(true);
    gStoryModified = false;
    frmWordStatistics& w = OpenStatistics();
    // Makes current the row whose word column matches exactly; nothing happens if no row does.
    const auto select = [&w](const QString& word) {
        for (int i = 0; i < w.lvWords[0]->topLevelItemCount(); ++i)
            if (w.lvWords[0]->topLevelItem(i)->text(0) == word)
                w.lvWords[0]->setCurrentItem(w.lvWords[0]->topLevelItem(i));
    };
    select(QStringLiteral("Avion"));
    w.lvWords_DblClick(0);
    // The word and its elided forms are marked, "avion" even inside "l'avionneur", but not the one
    // in the note. Highlighting flags the part, sets the search box and position, and does not
    // count as an edit.
    EXPECT_EQ(Marked(Part(0)), QStringLiteral("[Avion], l'[avion] et l'[avion]neur avion 2CV"));
    EXPECT_TRUE(gTextBoxHighlighted[0]);
    EXPECT_EQ(gSearchTextBox, 7);
    EXPECT_EQ(gSearchPosition, -1);
    EXPECT_FALSE(gStoryModified);

    select(QStringLiteral("2CV"));
    w.lvWords_DblClick(0);
    // A second double click removes the first highlight before marking "2CV" in both parts that
    // hold it.
    EXPECT_EQ(Marked(Part(0)), QStringLiteral("Avion, l'avion et l'avionneur avion [2CV]"));
    EXPECT_EQ(Marked(Part(2)), QStringLiteral("Un [2CV] rouge"));
    Part(2).SetSelStart(3);
    Part(2).SetSelLength(3);
    EXPECT_EQ(Part(2).SelBold(), std::optional<bool>(true));  // the text keeps its formatting
    RemoveHighlight();
    EXPECT_EQ(Marked(Part(2)), QStringLiteral("Un 2CV rouge"));

    w.lvWords[0]->clearSelection();
    w.lvWords[0]->setCurrentItem(nullptr);
    w.lvWords_DblClick(0);  // no selected row: nothing
    // With no current row the double click does nothing: part 2 stays unflagged after
    // RemoveHighlight cleared it.
    EXPECT_FALSE(gTextBoxHighlighted[2]);
}

// The window left open over another story holds nothing of the one before, so that a double
// click cannot mark the old words in the new story; Analyse counts the story on screen.
TEST_F(LanguageWindows, ANewStoryEmptiesTheCountedWords) {
    Part(6).SetText(QStringLiteral("Avion avion"));
    gStoryModified = false;
    frmWordStatistics& w = OpenStatistics();
    ASSERT_EQ(Rows(*w.lvWords[0]), QStringList{"Avion 2"});

    // A new story empties the counted words and the status, and disables the unknown-words label.
    MenusUi().mnuFileNew->trigger();
    EXPECT_TRUE(Rows(*w.lvWords[0]).isEmpty());
    EXPECT_TRUE(w.lblStatus->text().isEmpty());
    EXPECT_FALSE(w.lblUnknownWords->isEnabled());

    Part(6).SetText(QStringLiteral("Train"));
    // OK counts the new story's text, not the old list.
    w.cmdOK->click();
    EXPECT_EQ(Rows(*w.lvWords[0]), QStringList{"Train 1"});
}

// An empty-words file holding "le", with the stored choice on, opens the box enabled and ticked,
// and "le" is left out of the count.
TEST_F(LanguageWindows, ClosingEnablesTheMenuAndStoresThePlaceAndTheEmptyWordsChoice) {
    WriteFile(QStringLiteral("vides.txt"), "le\r\n");
    gToolsWordStatisticsEmptyWordsListFile = QStringLiteral("vides.txt");
    WriteIniKey(kSectionWordStatistics, QStringLiteral("IgnoreEmptyWords"), QStringLiteral("1"));
    Part(0).SetText(QStringLiteral("le chat le chien"));
    frmWordStatistics& w = OpenStatistics();
    EXPECT_TRUE(w.chkIgnoreEmptyWords->isEnabled());
    EXPECT_TRUE(w.chkIgnoreEmptyWords->isChecked());
    EXPECT_EQ(Rows(*w.lvWords[0]), (QStringList{"chat 1", "chien 1"}));
    w.chkIgnoreEmptyWords->setChecked(false);
    // Cancel still stores the box's last state (0) and the window's place (Left), and it enables
    // the menu again.
    w.cmdCancel->click();
    EXPECT_TRUE(MenusUi().mnuToolsWordStatistics->isEnabled());
    EXPECT_FALSE(gWordStatisticsOpen);
    EXPECT_EQ(ReadIniKey(kSectionWordStatistics, QStringLiteral("IgnoreEmptyWords")), QStringLiteral("0"));
    EXPECT_TRUE(ReadIniKey(kSectionWordStatistics, QStringLiteral("Left")).has_value());

    // Without words in the file, the stored choice is not taken.
    gToolsWordStatisticsEmptyWordsListFile = QStringLiteral("absent.txt");
    WriteIniKey(kSectionWordStatistics, QStringLiteral("IgnoreEmptyWords"), QStringLiteral("1"));
    // The window is opened again without being deleted; TearDown deletes only the window open at
    // its end.
    frmWordStatistics& again = OpenStatistics();
    EXPECT_FALSE(again.chkIgnoreEmptyWords->isEnabled());
    EXPECT_FALSE(again.chkIgnoreEmptyWords->isChecked());
    // With the box off, all three words are counted: le, chat and chien.
    EXPECT_EQ(Rows(*again.lvWords[0]).size(), 3);
}

// ---- Empty words ------------------------------------------------------------------------------

TEST_F(LanguageWindows, TheEmptyWordsFileIsReadTrimmedAndWrittenBackInListOrder) {
    // The file holds a blank line, a padded "   Un  " and "été" in Windows-1252 bytes. Lines are
    // trimmed and the blank one skipped, which gives four words, and Holds matches them in upper
    // case.
    WriteFile(QStringLiteral("vides.txt"), QByteArray("le\r\n\r\n   Un  \r\n\xe9t\xe9\r\nde\r\n"));
    gToolsWordStatisticsEmptyWordsListFile = QStringLiteral("vides.txt");  // beside the program
    ASSERT_TRUE(LoadEmptyWords());
    EXPECT_TRUE(gEmptyWords.Holds(QStringLiteral("UN")));
    EXPECT_TRUE(gEmptyWords.Holds(QString::fromUtf8("ÉTÉ")));

    frmEmptyWordsList window(nullptr);
    EXPECT_EQ(window.lblNbEmptyWords->text(), QStringLiteral("4"));
    ASSERT_EQ(window.lstEmptyWords->count(), 4);
    // The list is sorted, so "de" comes first.
    EXPECT_EQ(window.lstEmptyWords->item(0)->text(), QStringLiteral("de"));
    // The added word is trimmed before it goes in, and it is written back as "zèbre".
    window.rtfEmptyWord->SetText(QString::fromUtf8(" zèbre "));
    window.cmdAddEmptyWord->click();
    window.rtfEmptyWord->SetText(QStringLiteral("LE"));
    // "LE" matches "le" without regard to case, so it is refused with a status text and a single
    // beep.
    window.cmdAddEmptyWord->click();
    EXPECT_EQ(window.lblStatus->text(), QStringLiteral("already in list"));
    EXPECT_EQ(prompts_.BeepCount(), 1);
    // Clicking a row copies its word into the edit box, which Replace then swaps for "du".
    window.lstEmptyWords->setCurrentRow(0);
    window.lstEmptyWords_Click();
    EXPECT_EQ(window.rtfEmptyWord->Text(), QStringLiteral("de"));
    window.rtfEmptyWord->SetText(QStringLiteral("du"));
    window.cmdReplaceEmptyWord->click();
    // OK writes the list in its order as Windows-1252 lines with CRLF and renews the table: ZÈBRE
    // is now held and DE is gone.
    window.cmdOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(test::ReadBytes(home_.Path(QStringLiteral("vides.txt"))),
              QByteArray("du\r\n\xe9t\xe9\r\nle\r\nUn\r\nz\xe8" "bre\r\n"));
    EXPECT_TRUE(gEmptyWords.Holds(QString::fromUtf8("ZÈBRE")));
    EXPECT_FALSE(gEmptyWords.Holds(QStringLiteral("DE")));
}

TEST_F(LanguageWindows, AListThatCannotBeSavedStaysOpenAndTheTableStays) {
    // The cases are an empty name, a folder, and a real file written while the disk is full.
    const QList<QString> paths = {QString(), QStringLiteral("dossier"), QStringLiteral("plein.txt")};
    QDir(home_.Path()).mkdir(QStringLiteral("dossier"));
    WriteFile(QStringLiteral("plein.txt"), "le\r\n");
    for (const QString& path : paths) {
        gToolsWordStatisticsEmptyWordsListFile = path;
        LoadEmptyWords();
        const bool loaded = gEmptyWordsLoaded;
        frmEmptyWordsList window(nullptr);
        window.rtfEmptyWord->SetText(QStringLiteral("nouveau"));
        window.cmdAddEmptyWord->click();
        {
            // Writes fail only while the scope lives; it ends before the checks.
            test::FullDiskScope fullDisk;
            window.cmdOK->click();
        }
        // A failed save keeps the dialog open with a status text. The list keeps the added word,
        // with 2 rows where "le" was loaded and 1 where it was not, while the table and the loaded
        // flag stay as they were.
        EXPECT_NE(window.result(), QDialog::Accepted) << path.toStdString();
        EXPECT_FALSE(window.lblStatus->text().isEmpty()) << path.toStdString();
        EXPECT_EQ(window.lstEmptyWords->count(), loaded ? 2 : 1);
        EXPECT_FALSE(gEmptyWords.Holds(QStringLiteral("NOUVEAU")));
        EXPECT_EQ(gEmptyWordsLoaded, loaded);
    }
    // The failed save leaves plein.txt's bytes as they were.
    EXPECT_EQ(test::ReadBytes(home_.Path(QStringLiteral("plein.txt"))), QByteArray("le\r\n"));
}

// ---- Synonyms ---------------------------------------------------------------------------------

TEST_F(LanguageWindows, AMissingDictionaryIsReportedAndTheToolHidden) {
    // A dictionary missing from the home folder gives one exclamation message naming its full
    // path, under the title "Quillbox " plus the version. It also hides the menu entry and clears
    // the visibility flag.
    gToolsSynonymsVisible = true;
    gToolsSynonymsFile = QStringLiteral("Synonyms.txt");
    MenusUi().mnuToolsSynonyms->setVisible(true);
    prompts_.Answer(PromptAnswer::OK);
    LoadSynonymsDictionaries();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages().at(0).text,
              QStringLiteral("Unknown synonyms dictionnary:\r\n") + home_.Path(QStringLiteral("Synonyms.txt")));
    EXPECT_EQ(prompts_.Messages().at(0).icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts_.Messages().at(0).title, QStringLiteral("Quillbox ") + gAppVersion);
    EXPECT_FALSE(MenusUi().mnuToolsSynonyms->isVisible());
    EXPECT_FALSE(gToolsSynonymsVisible);

    // Beside the program, not in the working folder.
    WriteFile(QStringLiteral("Synonyms.txt"), "avion\\N: appareil\\N\\ a\xe9roplane\\N\\\r\n");
    // The failed load cleared the flag, so it is set again before the second load.
    gToolsSynonymsVisible = true;
    LoadSynonymsDictionaries();
    EXPECT_EQ(prompts_.Messages().size(), 1);
    // The second load adds no message, and the plural "avions" finds the entry of "avion", each
    // synonym shown with "(n.)".
    EXPECT_EQ(GetSynonyms(gSynonyms, QStringLiteral("avions")),
              (QStringList{"appareil (n.)", QString::fromUtf8("aéroplane (n.)")}));
}

// Each dictionary line lists a word and its synonyms; "appareil" has its own entry, so a double
// click can follow it.
TEST_F(LanguageWindows, ReplaceTakesTheWordAroundTheCaretOrTheSelection) {
    WriteFile(QStringLiteral("Synonyms.txt"), "avion\\N: appareil\\N\\ jet\\N\\\r\nappareil\\: machine\\\r\n");
    gToolsSynonymsFile = QStringLiteral("Synonyms.txt");
    gToolsSynonymsVisible = true;
    gTxtToolsSynonyms = QStringLiteral("Synonyms for: ###");
    LoadSynonymsDictionaries();

    // The caret sits inside "avion", which is wrapped in "l'" and "-cargo.".
    PlaceText(Part(6), QStringLiteral("Un bel l'av|ion-cargo."));
    gCurrentTextBox = 6;
    gSynonymsWord = QStringLiteral("avion");
    ShowSynonymsWindow();
    frmSynonyms& w = *SynonymsWindow();
    // ### in the title text is replaced by the looked-up word.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Synonyms for: avion"));
    ASSERT_EQ(w.lstSynonyms->count(), 2);
    EXPECT_TRUE(w.cmdOK->isEnabled());
    w.lstSynonyms->setCurrentRow(0);
    w.lstSynonyms_Click();
    EXPECT_EQ(w.txtReplaceBy->text(), QStringLiteral("appareil"));
    // A double click looks up the synonyms of the chosen synonym, so the list becomes "appareil"'s
    // single "machine".
    w.lstSynonyms_DblClick();  // the synonyms of the synonym
    EXPECT_EQ(gSynonymsWord, QStringLiteral("appareil"));
    EXPECT_EQ(w.lstSynonyms->count(), 1);
    w.lstSynonyms->setCurrentRow(0);
    w.lstSynonyms_Click();
    w.cmdOK->click();
    // OK replaces only the word around the caret, keeping "l'" and "-cargo.", and then destroys
    // the window.
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Un bel l'machine-cargo."));
    EXPECT_EQ(SynonymsWindow(), nullptr);

    // When there is a selection, OK replaces the selection ("bel") with the typed text instead of
    // the word.
    PlaceText(Part(6), QStringLiteral("Un [bel] avion"));
    gSynonymsWord = QStringLiteral("avion");
    ShowSynonymsWindow();
    SynonymsWindow()->txtReplaceBy->setText(QStringLiteral("jet"));
    SynonymsWindow()->cmdOK->click();
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Un jet avion"));

    gSynonymsWord = QStringLiteral("inconnu");
    ShowSynonymsWindow();
    // A word with no entry lists nothing, and OK stays disabled.
    EXPECT_EQ(SynonymsWindow()->lstSynonyms->count(), 0);
    EXPECT_FALSE(SynonymsWindow()->cmdOK->isEnabled());
}

}  // namespace
}  // namespace qb
