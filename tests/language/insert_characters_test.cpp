/*
 * Tests the window that inserts one character from a configured set into the current story part.
 * Each test gives its sets through an Interface section of configuration XML, may seed the
 * preferences file, opens the window, then drives its two lists and OK. The checks cover the
 * characters shown and their codes, the part's text and caret, the undo slots and the modified
 * flag, and the preferences written at opening, on change and at close. TearDown deletes the
 * window and resets the configuration, so each test starts with a new window and no sets.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/configuration.h"
#include "editor/editor_state.h"
#include "editor/story_parts.h"
#include "language/frm_insert_characters.h"
#include "language/language_services.h"
#include "language_fixture.h"
#include "platform/xml/xml_document.h"
#include "texts/texts_services.h"

namespace qb {
namespace {

class InsertCharacters : public test::LanguageWindow {
protected:
    // Closing only hides the window; deleting it here is what makes the next test's Open build a
    // fresh one.
    void TearDown() override {
        delete InsertCharactersWindow();
        ResetConfiguration();
        LanguageWindow::TearDown();
    }

    // The sets as the configuration's Interface section gives them: name and Set attribute.
    void Configure(std::initializer_list<std::pair<const char*, const char*>> sets) {
        QString body;
        // The name becomes the element text and the set the Set attribute: {"Ligatures", "\\oe"}
        // gives <InsertSetOfCharacters Set="\oe">Ligatures</InsertSetOfCharacters>.
        for (const auto& [name, set] : sets)
            body += QStringLiteral("<InsertSetOfCharacters Set=\"%1\">%2</InsertSetOfCharacters>")
                        .arg(QString::fromUtf8(set), QString::fromUtf8(name));
        XmlDocument document;
        ASSERT_TRUE(document.loadXML(u"<Quillbox><Interface>"_qs + body + u"</Interface></Quillbox>"_qs));
        ParseInterface(document.documentElement());
    }

    // The reference stays valid until TearDown deletes the window.
    frmInsertCharacters& Open() {
        ShowInsertCharactersWindow();
        return *InsertCharactersWindow();
    }

    QStringList Rows(const QListWidget& list) {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.item(i)->text();
        return rows;
    }

    // How many undo slots hold a recording.
    static int Recorded() {
        // Slots run from 1 to kUndoSlots; a slot whose part number is -1 holds no recording.
        int n = 0;
        for (int slot = 1; slot <= kUndoSlots; ++slot)
            n += gUndoTextBox[slot] != -1 ? 1 : 0;
        return n;
    }
};

// The escapes \oe, \Oe and \euro expand to œ, Œ and €, each row shown after a blank, and
// lblDecimal gives each one's Windows code. IndexCharSet=1 opens the second set. OK stays disabled
// until a character row is current.
TEST_F(InsertCharacters, TheThreeEscapesListTheirCharactersWithTheirWindowsCodes) {
    Configure({{"Lettres", "àé"}, {"Ligatures", "\\oe\\Oe\\euro"}});
    SetIniText(u"[Configuration]\r\nIndexCharSet=1\r\n"_qs);
    frmInsertCharacters& w = Open();
    EXPECT_EQ(Rows(*w.lstCharactersName), (QStringList{u"Lettres"_qs, u"Ligatures"_qs}));
    EXPECT_EQ(Rows(*w.lstCharactersSet), (QStringList{u" œ"_qs, u" Œ"_qs, u" €"_qs}));
    EXPECT_FALSE(w.cmdOK->isEnabled());
    const QStringList codes{u"156"_qs, u"140"_qs, u"128"_qs};
    for (int row = 0; row < 3; ++row) {
        w.lstCharactersSet->setCurrentRow(row);
        EXPECT_EQ(w.lblDecimal->text(), codes[row]);
        EXPECT_TRUE(w.cmdOK->isEnabled());
    }
    // Another set: no character chosen until one is clicked.
    w.lstCharactersName->setCurrentRow(0);
    // Choosing another set refills the character list and clears the chosen character, so the code
    // label empties and OK is disabled again.
    EXPECT_EQ(Rows(*w.lstCharactersSet), (QStringList{u" à"_qs, u" é"_qs}));
    EXPECT_EQ(w.lblDecimal->text(), QString());
    EXPECT_FALSE(w.cmdOK->isEnabled());
    w.close();
    // Close stores the set row that was current last, here 0.
    EXPECT_TRUE(IniText().contains(u"IndexCharSet=0\r\n"_qs));
}

// IndexCharSet=5 with only three sets selects no set (row -1) and lists no characters; close then
// stores 0, not the out-of-range 5.
TEST_F(InsertCharacters, AStoredIndexBeyondTheSetsOpensWithNoSetAndWritesNought) {
    Configure({{"Un", "a"}, {"Deux", "b"}, {"Trois", "c"}});
    SetIniText(u"[Configuration]\r\nIndexCharSet=5\r\n"_qs);
    frmInsertCharacters& w = Open();
    EXPECT_EQ(w.lstCharactersName->currentRow(), -1);
    EXPECT_EQ(w.lstCharactersSet->count(), 0);
    w.close();
    EXPECT_TRUE(IniText().contains(u"IndexCharSet=0\r\n"_qs));
}

// With no current part (-1), opening picks part 6 and shows its selection. Inserting œ at caret 1
// of "cur" gives "cœur" with the caret moved after the new character, to 2.
TEST_F(InsertCharacters, EachInsertionGoesToThePartCurrentThenAsOneUndoStep) {
    Configure({{"Ligatures", "\\oe"}});
    Part(6).SetText(u"cur"_qs);
    Part(2).SetText(u"sur"_qs);
    gCurrentTextBox = -1;
    frmInsertCharacters& w = Open();
    EXPECT_EQ(gCurrentTextBox, 6);
    EXPECT_FALSE(Part(6).HideSelection());
    w.lstCharactersSet->setCurrentRow(0);
    Part(6).SetSelStart(1);
    w.cmdOK->click();
    EXPECT_EQ(Part(6).Text(), u"cœur"_qs);
    EXPECT_EQ(Part(6).SelStart(), 2);

    // The user moves to part 2 and selects "u".
    TextBox_GotFocus(2);
    // Selecting "u" at 1 in "sur" means the insertion replaces it: "sœr", and part 6 is left
    // alone.
    Part(2).SetSelStart(1);
    Part(2).SetSelLength(1);
    gStoryModified = false;
    const int before = Recorded();
    w.cmdOK->click();
    EXPECT_EQ(Part(2).Text(), u"sœr"_qs);
    EXPECT_EQ(Part(6).Text(), u"cœur"_qs);
    // The replacement is recorded as exactly one undo step, and the newest slot names part 2.
    EXPECT_EQ(Recorded(), before + 1);
    EXPECT_EQ(gUndoTextBox[gUndoPosition], 2);
    EXPECT_TRUE(gStoryModified);
    // Closing hides again the selection of the part it showed.
    Part(2).SetHideSelection(false);
    w.close();
    // Only part 6, whose selection the window showed at opening, gets HideSelection back on close.
    EXPECT_TRUE(Part(6).HideSelection());
}

// A selection that reaches into a note is refused as a caret inside one: replacing it would cut
// the note.
TEST_F(InsertCharacters, TheCaretInANoteOrASelectionIntoOneInsertsNothing) {
    Configure({{"Ligatures", "\\oe"}});
    gCurrentTextBox = 6;
    frmInsertCharacters& w = Open();
    w.lstCharactersSet->setCurrentRow(0);
    // PlaceText strips its markers: | is the caret, [ ] a selection and < > a note, so both cases
    // leave the text "abnotecd".
    for (const QString& marked : {u"ab<no|te>cd"_qs, u"a[b<no]te>cd"_qs}) {
        test::PlaceText(Part(6), marked);
        gStoryModified = false;
        const int before = Recorded();
        // InsertCharacter is called directly: a refused insertion must change no text, leave the
        // story unmodified and record no undo step.
        w.InsertCharacter();
        EXPECT_EQ(Part(6).Text(), u"abnotecd"_qs) << marked.toStdString();
        EXPECT_FALSE(gStoryModified);
        EXPECT_EQ(Recorded(), before);
    }
}

// A set beginning with a blank lists the blank as a member; its code shows as 32 and it is
// inserted at caret 1 of "ab", giving "a b".
TEST_F(InsertCharacters, ABlankMemberInsertsABlankAndShows32) {
    Configure({{"Espaces", " x"}});
    gCurrentTextBox = 6;
    Part(6).SetText(u"ab"_qs);
    Part(6).SetSelStart(1);
    frmInsertCharacters& w = Open();
    w.lstCharactersSet->setCurrentRow(0);
    EXPECT_EQ(w.lblDecimal->text(), u"32"_qs);
    w.cmdOK->click();
    EXPECT_EQ(Part(6).Text(), u"a b"_qs);
}

// With the preference on in both the global and the file, the box opens ticked and writes its
// value as 1 while opening, before any change.
TEST_F(InsertCharacters, TheAltGrBoxWritesThePreferenceAtOpeningAndAtEachChange) {
    gUseAltGrForCaps = true;
    SetIniText(u"[Preferences]\r\nUseAltGrForCaps=on\r\n"_qs);
    frmInsertCharacters& w = Open();
    EXPECT_TRUE(w.chkUseAltGrForCaps->isChecked());
    EXPECT_EQ(w.chkUseAltGrForCaps->text(), u"Use AltGR key for caps with accents and ligatures"_qs);
    EXPECT_TRUE(IniText().contains(u"UseAltGrForCaps=1\r\n"_qs));  // written at opening
    // Unticking updates the global and the file at once, without waiting for close.
    w.chkUseAltGrForCaps->setChecked(false);
    EXPECT_FALSE(gUseAltGrForCaps);
    EXPECT_TRUE(IniText().contains(u"UseAltGrForCaps=0\r\n"_qs));
}

}  // namespace
}  // namespace qb
