/*
 * Tests the questions-and-answers layout in three layers. ClickQALevel keeps at most one level
 * ticked in a group and disables the format boxes while one is ticked. The section codec names the
 * QA keys, reads flags by their first character, and stores the blanks of lead texts as ¤. The
 * frmQuestionsAnswers dialog loads its boxes from the preferences file, writes the whole section
 * on OK, and on Cancel writes nothing and releases the toolbar button and the menu check. Dialog
 * tests start from LanguageWindow's absent preferences file and reset the layout record before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>

#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "language/frm_questions_answers.h"
#include "language/qa_level_rule.h"
#include "language/qa_section.h"
#include "language_fixture.h"
#include "settings/ini_access.h"
#include "settings/qa_layout.h"

namespace qb {
namespace {

// ---- The level click rule ----------------------------------------------------------------------

struct ClickCase {
    const char* name;
    QALevelGroup before;  // with the clicked box already in its new state
    // The index, 0 to 2, of the level box just clicked.
    int clicked;
    QALevelGroup after;
};

// A group is {levels[3], formats[3], formatsEnabled}. In the first case level 1 is ticked, so the
// formats are cleared and disabled. In the fourth, clearing box 2 while box 0 stays ticked keeps
// the formats disabled.
TEST(QALevelRule, AtMostOneLevelAndALevelExcludesTheFormats) {
    const ClickCase cases[] = {
        {"a level ticked clears and disables the formats", {{false, true, false}, {true, true, true}, true}, 1,
         {{false, true, false}, {false, false, false}, false}},
        {"a second level clears the first", {{true, false, true}, {false, false, false}, false}, 2,
         {{false, false, true}, {false, false, false}, false}},
        {"clearing the last level enables the formats, cleared", {{false, false, false}, {false, false, false}, false},
         0, {{false, false, false}, {false, false, false}, true}},
        {"a cleared box beside a ticked one keeps them disabled", {{true, false, false}, {false, false, false}, false},
         2, {{true, false, false}, {false, false, false}, false}},
        {"with no level the formats keep their ticks", {{false, false, false}, {true, false, true}, true}, 1,
         {{false, false, false}, {true, false, true}, true}},
    };
    for (const ClickCase& c : cases) {
        const QALevelGroup got = ClickQALevel(c.before, c.clicked);
        EXPECT_EQ(got.levels, c.after.levels) << c.name;
        EXPECT_EQ(got.formats, c.after.formats) << c.name;
        EXPECT_EQ(got.formatsEnabled, c.after.formatsEnabled) << c.name;
    }
}

// ---- The section codec ---------------------------------------------------------------------------

TEST(QASection, TheKeysAndTheFirstCharacterRule) {
    // Keys come entry by entry, kQAFieldCount fields each, with the entry's number plus one as
    // suffix. The level keys put the entry digit before the level digit: index 18 is entry 1,
    // field 4, giving "QAInter21".
    QStringList keys;
    for (int entry = 0; entry < kQAEntries; ++entry)
        for (int field = 0; field < kQAFieldCount; ++field)
            keys << QAKey(entry, field);
    EXPECT_EQ(keys.size(), kQAKeyCount);
    EXPECT_EQ(keys.mid(0, 14).join(u','),
              u"QAText1,QABold1,QAItalic1,QAUnderline1,QAInter11,QAInter12,QAInter13,QANewline1,QAFollowingBold1,"
              "QAFollowingItalic1,QAFollowingUnderline1,QAFollowingInter11,QAFollowingInter12,QAFollowingInter13"_qs);
    EXPECT_EQ(keys.at(18), u"QAInter21"_qs);
    EXPECT_EQ(keys.at(27), u"QAFollowingInter23"_qs);

    // An absent flag takes its default, which is true only for Bold. Otherwise the first character
    // decides: for Bold anything but a leading 0 is true ("x", "10"), while the other flags are
    // true only with a leading 1, so "yes" and "01" read false.
    const struct {
        int field;
        std::optional<QString> stored;
        bool value;
    } flags[] = {
        {kQAFieldBold, std::nullopt, true},   {kQAFieldBold, u"0abc"_qs, false}, {kQAFieldBold, u"x"_qs, true},
        {kQAFieldBold, u"10"_qs, true},       {kQAFieldItalic, std::nullopt, false},
        {kQAFieldItalic, u"1xyz"_qs, true},   {kQAFieldItalic, u"yes"_qs, false},
        {kQAFieldFollowingInter3, u"1"_qs, true}, {kQAFieldNewline, u"01"_qs, false},
    };
    for (const auto& f : flags)
        EXPECT_EQ(DecodeQAFlag(f.field, f.stored), f.value) << QAKey(0, f.field).toStdString();

    // Blanks become ¤ so that leading and trailing blanks survive in the file; an absent text
    // decodes to empty.
    EXPECT_EQ(EncodeQAText(u" Q. "_qs), u"¤Q.¤"_qs);
    EXPECT_EQ(DecodeQAText(u"¤Q.¤"_qs), u" Q. "_qs);
    EXPECT_EQ(DecodeQAText(std::nullopt), QString());
}

// ---- The dialog ----------------------------------------------------------------------------------

class QuestionsAnswersDialog : public test::LanguageWindow {
protected:
    void SetUp() override {
        LanguageWindow::SetUp();
        // The layout record is held in globals, so it is reset on both sides of each test to keep
        // one test's values out of the next.
        ResetQALayout();
    }
    void TearDown() override {
        ResetQALayout();
        LanguageWindow::TearDown();
    }

    // The section OK writes when every key has its default but those given.
    static QString Section(const std::map<QString, QString>& changed) {
        // Builds every key in codec order, with text empty, Bold "1" and the other flags "0"
        // unless the map gives another value. Each line ends with CRLF, the last one too.
        QString text = u"[QA]\r\n"_qs;
        for (int entry = 0; entry < kQAEntries; ++entry) {
            for (int field = 0; field < kQAFieldCount; ++field) {
                const QString key = QAKey(entry, field);
                const QString standard = field == kQAFieldText ? QString() : field == kQAFieldBold ? u"1"_qs : u"0"_qs;
                const auto found = changed.find(key);
                text += key + u'=' + (found != changed.end() ? found->second : standard) + u"\r\n"_qs;
            }
        }
        return text;
    }

    // Comparing sorted lines ignores order, since keys already in the file keep their place.
    static QStringList SortedLines(const QString& text) {
        QStringList lines = text.split(u"\r\n"_qs);
        lines.sort();
        return lines;
    }

    // The ticked and disabled boxes of the dialog, as "chkBold(0)" names.
    static QStringList Boxes(const frmQuestionsAnswers& d, bool disabled) {
        // Fields start at kQAFieldBold, so only check boxes are visited, and names come out in
        // entry order and then field order.
        QStringList names;
        for (int entry = 0; entry < kQAEntries; ++entry)
            for (int field = kQAFieldBold; field < kQAFieldCount; ++field) {
                const QCheckBox* box = d.Box(entry, field);
                if (disabled ? !box->isEnabled() : box->isChecked())
                    names << box->objectName();
            }
        return names;
    }
};

// In "bold with a level", QAInter12 ticks level 2, which clears and disables Bold, so OK writes
// QABold1=0. In "first character", QABold2=no still reads true and is written as the default 1, so
// it does not appear among the written keys.
TEST_F(QuestionsAnswersDialog, StoredSectionsGiveTheBoxesAndTheKeysOKWrites) {
    const struct {
        const char* name;
        QString stored;  // the section's lines
        QStringList ticked;
        QStringList disabled;
        std::array<QString, 2> texts;
        std::map<QString, QString> written;  // keys OK writes other than the defaults
    } cases[] = {
        {"no section", QString(), {u"chkBold(0)"_qs, u"chkBold(1)"_qs}, {}, {}, {}},
        {"bold with a level", u"QABold1=1\r\nQAInter12=1\r\n"_qs,
         {u"chkInter2(0)"_qs, u"chkBold(1)"_qs},
         {u"chkBold(0)"_qs, u"chkItalic(0)"_qs, u"chkUnderline(0)"_qs}, {},
         {{u"QABold1"_qs, u"0"_qs}, {u"QAInter12"_qs, u"1"_qs}}},
        {"two levels in one group: the later stays", u"QAInter11=1\r\nQAInter13=1\r\nQAFollowingInter21=1\r\n"_qs,
         {u"chkInter3(0)"_qs, u"chkBold(1)"_qs, u"chkFollowingInter1(1)"_qs},
         {u"chkBold(0)"_qs, u"chkItalic(0)"_qs, u"chkUnderline(0)"_qs, u"chkFollowingBold(1)"_qs,
          u"chkFollowingItalic(1)"_qs, u"chkFollowingUnderline(1)"_qs},
         {},
         {{u"QABold1"_qs, u"0"_qs}, {u"QAInter13"_qs, u"1"_qs}, {u"QAFollowingInter21"_qs, u"1"_qs}}},
        {"blanks and a stored blank inside a lead text", u"QAText1=¤Q.¤\r\nQAText2=R¤:¤¤x\r\n"_qs,
         {u"chkBold(0)"_qs, u"chkBold(1)"_qs}, {}, {u" Q. "_qs, u"R :  x"_qs},
         {{u"QAText1"_qs, u"¤Q.¤"_qs}, {u"QAText2"_qs, u"R¤:¤¤x"_qs}}},
        {"values judged by their first character",
         u"QABold1=0ui\r\nQAItalic1=1es\r\nQAUnderline1=yes\r\nQABold2=no\r\nQANewline2=10\r\n"_qs,
         {u"chkItalic(0)"_qs, u"chkBold(1)"_qs, u"chkNewline(1)"_qs}, {}, {},
         {{u"QABold1"_qs, u"0"_qs}, {u"QAItalic1"_qs, u"1"_qs}, {u"QANewline2"_qs, u"1"_qs}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetIniText(c.stored.isEmpty() ? QString() : u"[QA]\r\n"_qs + c.stored);
        frmQuestionsAnswers dialog(&W());
        EXPECT_EQ(Boxes(dialog, false), c.ticked);
        EXPECT_EQ(Boxes(dialog, true), c.disabled);
        EXPECT_EQ(dialog.txtQA[0]->text(), c.texts[0]);
        EXPECT_EQ(dialog.txtQA[1]->text(), c.texts[1]);
        // Cleared first so that OK's setting of it is what the check sees.
        gQAActive = false;
        dialog.cmdOK->click();
        EXPECT_TRUE(gQAActive);
        // Keys already in the file keep their lines; the others follow in key order.
        EXPECT_EQ(SortedLines(IniText()), SortedLines(Section(c.written)));
        // With no section before, the file is exactly the section in key order.
        if (c.stored.isEmpty())
            EXPECT_EQ(IniText(), Section({}));
        EXPECT_EQ(gQAText[0], c.texts[0]);
    }
}

TEST_F(QuestionsAnswersDialog, AStoredLeadTextComesBackWholeAndATypedCurrencySignAsABlank) {
    frmQuestionsAnswers first(&W());
    // After OK and a fresh dialog, all 300 x come back; the typed ¤ reads back as a blank, which
    // leaves three blanks before "end".
    const QString longText = QString(300, u'x') + u" ¤ end"_qs;
    first.txtQA[1]->setText(longText);
    first.cmdOK->click();
    frmQuestionsAnswers second(&W());
    EXPECT_EQ(second.txtQA[1]->text(), QString(300, u'x') + u"   end"_qs);
}

TEST_F(QuestionsAnswersDialog, CancelWritesNothingAndReleasesTheButtonAndTheMenuCheck) {
    // Cancel must undo the UI state of a started layout. The italic tick made in the dialog never
    // reaches the file or the record, which keep what was read.
    SetIniText(u"[QA]\r\nQAText1=Q\r\n"_qs);
    QAction* button = W().ToolbarEdition->Button(u"QA"_qs);
    button->setChecked(true);
    W().mnuFormatQA->setCheckable(true);
    W().mnuFormatQA->setChecked(true);
    gQAActive = true;
    frmQuestionsAnswers dialog(&W());
    dialog.chkItalic[0]->setChecked(true);
    dialog.cmdCancel->click();
    EXPECT_FALSE(gQAActive);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(W().mnuFormatQA->isChecked());
    EXPECT_EQ(IniText(), u"[QA]\r\nQAText1=Q\r\n"_qs);
    EXPECT_FALSE(gQAItalic[0]);  // the record keeps what was read
    EXPECT_EQ(gQAText[0], u"Q"_qs);
}

// Escape inside a field presses Cancel, which hides the dialog and releases the button.
TEST_F(QuestionsAnswersDialog, EscapePressesCancelAndTheCloseBoxDoesNothing) {
    QAction* button = W().ToolbarEdition->Button(u"QA"_qs);
    button->setChecked(true);
    {
        frmQuestionsAnswers dialog(&W());
        dialog.show();
        QTest::keyClick(dialog.txtQA[0], Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(button->isChecked());
    }
    button->setChecked(true);
    // The close box only hides the dialog: the button stays checked, the layout is inactive and
    // nothing is written.
    frmQuestionsAnswers dialog(&W());
    dialog.show();
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(gQAActive);
    EXPECT_TRUE(button->isChecked());  // untouched
    EXPECT_EQ(IniText(), QString());
}

// The editor's switch with the real dialog: closed by its close box, nothing starts.
TEST_F(QuestionsAnswersDialog, TheEditorsSwitchStartsOnlyAfterOK) {
    // The single shot runs on the next turn of the event loop, while ApplyQuestionsAnswersLayout
    // waits in the modal dialog, and answers the dialog it finds there. A failed ASSERT_NE returns
    // only from the lambda.
    const auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto& qa = static_cast<frmQuestionsAnswers&>(*dialog);
            if (ok) {
                qa.txtQA[0]->setText(u"Q. "_qs);
                qa.cmdOK->click();
            } else {
                qa.close();
            }
        });
    };
    // A dialog closed by its box starts nothing: no lead text is placed and the menu stays
    // unchecked.
    answer(false);
    ApplyQuestionsAnswersLayout();
    EXPECT_FALSE(gQAActive);
    EXPECT_EQ(Part(6).Text(), QString());
    EXPECT_FALSE(W().mnuFormatQA->isChecked());

    // After OK the layout starts and inserts the lead text into part 6, bold by the Bold default
    // that OK stored.
    answer(true);
    ApplyQuestionsAnswersLayout();
    EXPECT_TRUE(gQAActive);
    EXPECT_TRUE(W().mnuFormatQA->isChecked());
    EXPECT_EQ(Part(6).Text(), u"Q. "_qs);
    Part(6).SetSelStart(0);
    Part(6).SetSelLength(3);
    EXPECT_EQ(Part(6).SelBold(), std::optional<bool>(true));  // the lead text's bold, stored by OK
}

// Frame 0's title and the newline caption come from the configuration texts, and frame 1 keeps
// "Answers". The format boxes copy the menu texts, & included.
TEST_F(QuestionsAnswersDialog, CaptionsComeFromTheConfigurationAndTheFormatMenu) {
    gTxtFormatQuestions = u"Questions posées"_qs;
    gTxtFormatNewline = u"À la ligne"_qs;
    W().mnuFormatBold->setText(u"&Gras"_qs);
    W().mnuFormatInter[1]->setText(u"Inter &2"_qs);
    // Hiding the level-3 menu entry disables both level-3 boxes in each group, yet a stored tick
    // still shows on them.
    W().mnuFormatInter[2]->setVisible(false);
    SetIniText(u"[QA]\r\nQAFollowingInter13=1\r\n"_qs);
    frmQuestionsAnswers dialog(&W());
    EXPECT_EQ(dialog.FrameQA[0]->title(), u"Questions posées"_qs);
    EXPECT_EQ(dialog.FrameQA[1]->title(), u"Answers"_qs);
    EXPECT_EQ(dialog.chkNewline[1]->text(), u"À la ligne"_qs);
    EXPECT_EQ(dialog.lblFollowingText[0]->text(), u"Following text:"_qs);
    EXPECT_EQ(dialog.chkFollowingBold[1]->text(), u"&Gras"_qs);
    EXPECT_EQ(dialog.chkInter2[0]->text(), u"Inter &2"_qs);
    // A hidden level's four boxes are disabled; a stored tick still shows there.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(dialog.chkInter3[i]->isEnabled());
        EXPECT_FALSE(dialog.chkFollowingInter3[i]->isEnabled());
        EXPECT_TRUE(dialog.chkInter2[i]->isEnabled());
    }
    EXPECT_TRUE(dialog.chkFollowingInter3[0]->isChecked());
}

// With no-break spaces on, typing ":" or "?" before "Q" moves it to the end behind the no-break
// marker "·". A letter is inserted where it was typed, and with the preference off the punctuation
// is too.
TEST_F(QuestionsAnswersDialog, ThePunctuationOfALeadTextTakesTheNoBreakMarkerAtItsEnd) {
    const struct {
        bool preference;
        QString typed;
        QString result;
    } cases[] = {
        {true, u":"_qs, u"Q·:"_qs},
        {true, u"?"_qs, u"Q·?"_qs},
        {true, u"x"_qs, u"xQ"_qs},
        {false, u":"_qs, u":Q"_qs},
    };
    for (const auto& c : cases) {
        gNonBreakingSpaces = c.preference;
        frmQuestionsAnswers dialog(&W());
        QLineEdit& field = *dialog.txtQA[0];
        field.setText(u"Q"_qs);
        field.setCursorPosition(0);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text(), c.result) << c.typed.toStdString();
    }
}

}  // namespace
}  // namespace qb
