// The preferences window on a main window: states at opening, rules, OK and the immediate buttons.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/editor_fixture.h"
#include "platform/colors/system_colors.h"
#include "settings/ini_access.h"
#include "setup/frm_preferences.h"
#include "support/test_support.h"

namespace qb {
namespace {

// Fixture on top of the editor window fixture that points the INI file into a scratch home, so
// each test reads back only what the preferences window wrote there.
class PreferencesWindow : public test::EditorWindow {
protected:
    void SetUp() override {
        EditorWindow::SetUp();
        // gIniPath is global and is set after the base SetUp, so both the window's writes and the
        // Ini() and Key() reads below use this scratch file.
        gIniPath = home_.Path(QStringLiteral("Quillbox.ini"));
    }
    // Whole file as Latin-1 text; the OK test splits it on CRLF to compare every key line by line
    // and in order.
    QString Ini() const { return QString::fromLatin1(test::ReadBytes(gIniPath)); }
    // Reads one key through the program's own INI access; std::nullopt means the key is absent,
    // which is how deletions are checked. The section defaults to Preferences.
    std::optional<QString> Key(const QString& key, const QString& section = QStringLiteral("Preferences")) {
        return ReadIniKey(section, key);
    }
    test::ScratchDir home_;
};

// Which of the dependent controls are enabled, as "name+" / "name-", and ticked ("*").
QString States(frmPreferences& w, const QStringList& names) {
    QStringList states;
    for (const QString& name : names) {
        QWidget* c = w.Find<QWidget>(name);
        // The enabled flag becomes a trailing + or -, so an enabled, ticked check box reads
        // "chkDate+*".
        QString s = name + (c->isEnabled() ? u'+' : u'-');
        // Only check boxes can get the star; radio buttons and other widgets never do, even when
        // checked.
        if (auto* box = qobject_cast<QCheckBox*>(c); box && box->isChecked())
            s += u'*';
        states << s;
    }
    return states.join(u' ');
}

// Each master starts from a chosen global, and its dependents must show that state before any
// click and follow each click afterwards.
TEST_F(PreferencesWindow, MastersGiveTheirDependentsTheirStateAtOpeningAndOnClicks) {
    gToolBarVisible = false;
    gStatusBarVisible = false;
    gIPTCCredit = true;
    gIPTCByline = true;
    gIPTCKeywords = false;
    gIPTCCollapseKeywords = true;
    gCheckSpellingType = 1;
    gUseXSLT = false;
    gXSLT = QStringLiteral("/x/sheet.xsl");
    frmPreferences w;
    // A hidden tool bar disables the buttons box and both button-style options.
    EXPECT_EQ(States(w, {"chkButtonsVisible", "optButtons_0", "optButtons_1"}),
              QStringLiteral("chkButtonsVisible- optButtons_0- optButtons_1-"));
    // A hidden status bar disables its dependents, but they keep their ticks, so turning the bar
    // back on restores them as they were.
    EXPECT_EQ(States(w, {"chkDate", "chkTime", "chkTooMuchNotEnough", "chkSelected"}),
              QStringLiteral("chkDate-* chkTime-* chkTooMuchNotEnough-* chkSelected-*"));
    EXPECT_EQ(States(w, {"chkIPTCCredit", "chkIPTCByline", "chkCollapseIPTCKeywords"}),
              QStringLiteral("chkIPTCCredit+ chkIPTCByline+* chkCollapseIPTCKeywords-"));
    // Spelling type 1 leaves always-suggest disabled but ticked; option 0 enables it and option 2
    // disables it again, as the clicks below show.
    EXPECT_EQ(States(w, {"chkAlwaysSuggest", "chkIgnoreUppercase"}),
              QStringLiteral("chkAlwaysSuggest-* chkIgnoreUppercase-"));
    // With the style sheet off, the path box and browse button are disabled, but the box still
    // shows the stored path.
    EXPECT_EQ(States(w, {"txtXSLT", "cmdXSLT"}), QStringLiteral("txtXSLT- cmdXSLT-"));
    EXPECT_EQ(w.Find<QLineEdit>("txtXSLT")->text(), QStringLiteral("/x/sheet.xsl"));

    // A master click changes its global at once, before OK; the reject at the end shows the change
    // is not rolled back.
    w.Check("chkToolBarVisible")->click();
    EXPECT_TRUE(gToolBarVisible);
    EXPECT_EQ(States(w, {"chkButtonsVisible", "optButtons_0"}), QStringLiteral("chkButtonsVisible+ optButtons_0+"));
    // Both selection flags are cleared before the status bar is turned on, so chkSelected stays
    // disabled while chkDate is enabled: its state depends on these flags as well as on the bar.
    gSelectedCharsVisible = gSelectedWordsVisible = false;
    w.Check("chkStatusBarVisible")->click();
    EXPECT_EQ(States(w, {"chkDate", "chkSelected"}), QStringLiteral("chkDate+* chkSelected-*"));
    w.Check("chkIPTCCredit")->click();
    EXPECT_EQ(States(w, {"chkIPTCCredit", "chkIPTCByline"}), QStringLiteral("chkIPTCCredit+* chkIPTCByline+"));
    // Ticking keywords enables the collapse box that was disabled at opening.
    w.Check("chkIPTCKeywords")->click();
    EXPECT_EQ(States(w, {"chkCollapseIPTCKeywords"}), QStringLiteral("chkCollapseIPTCKeywords+"));
    w.Option("optSpellChecker_0")->click();
    EXPECT_EQ(States(w, {"chkAlwaysSuggest"}), QStringLiteral("chkAlwaysSuggest+*"));
    w.Option("optSpellChecker_2")->click();
    EXPECT_EQ(States(w, {"chkAlwaysSuggest"}), QStringLiteral("chkAlwaysSuggest-*"));
    // Option 0 of the style-sheet group turns it on and enables the path box and browse button
    // together.
    w.Option("optXSLT_0")->click();
    EXPECT_EQ(States(w, {"txtXSLT", "cmdXSLT"}), QStringLiteral("txtXSLT+ cmdXSLT+"));
    // Cancel leaves the bar flag as the last click set it.
    w.reject();
    EXPECT_TRUE(gToolBarVisible);
}

// OK writes the Preferences section and then FileMRU in a fixed key order, with booleans as 1/0
// and numbers as decimal text.
TEST_F(PreferencesWindow, OkStoresEveryKeyInOrderWithItsStoredForm) {
    gBackgroundColor = SystemColorValue(5);
    gTabInText = false;
    gDailyInterval = 7;
    gCheckSpellingType = 2;
    frmPreferences w;
    // A backup interval typed as 0 is raised to 1 minute; both the interval and the countdown
    // globals are checked below.
    w.Find<QLineEdit>("txtBackupAuto")->setText(QStringLiteral("0"));
    w.cmdOK_Click();
    const QStringList expected = {
        "[Preferences]", "CheckSpellingType=2", "CheckSpellingAlwaysSuggest=1", "CheckSpellingIgnoreUppercase=0",
        "IPTCCaption=1", "IPTCCredit=1", "IPTCByline=0", "IPTCKeywords=1", "IPTCCollapseKeywords=1",
        "NonBreakingSpaces=1", "FrenchQuotationMarks=0", "RemoveDuplicateSpaces=1", "UseAltGrForCaps=1",
        "ImagesTooltips=1", "StartAutoExport=1", "SendHelpBalloons=1", "RTFWithImages=1", "ToolBarVisible=1",
        "ButtonsVisible=0", "ClassicButtons=0", "TabDisplayVisible=1", "StatusBarVisible=1", "StatusDate=1",
        "StatusTime=1", "TooMuchNotEnough=1", "StatusSelected=1", "UseXSLT=1", "BackupStories=0", "BackupAuto=0",
        "BackupAutoTime=1", "HighlightInformations=1", "SimpleClickMargin=0", "ClassificationTooltips=1",
        "TaxonomyTooltips=1", "BookmarksInitials=1", "BookmarksDate=DD/MM/YYYY", "BookmarksTime=HH:MM:SS",
        "SelectInter=1", "TabInText=0", "MonthColumns=1", "MonthRows=1", "ShowToday=0", "ShowWeekNumbers=0",
        "DailyInterval=7", "NewsTopMost=1", "NewsBookmark=1", "NewsAutoTypography=1", "TextMLTracking=0",
        "TextMLExport=0", "[FileMRU]", "UseMRU=1"};
    // Comparing the whole split file proves both the order and that no other keys are written. No
    // BackgroundColor key appears even though gBackgroundColor was set; the colour and font keys
    // are written by their own buttons.
    EXPECT_EQ(Ini().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), expected);
    EXPECT_EQ(gBackupAutoTime, 1);
    // The countdown restarts at the new interval, here the clamped 1.
    EXPECT_EQ(gBackupAutoCountdown, 1);
}

// A style-sheet path naming no file gets one critical box and one beep, and the old path stays in
// both the global and the INI. Other settings on the same OK, such as ShowToday, are still saved.
TEST_F(PreferencesWindow, AnInvalidStyleSheetIsRefusedAndTheRestStored) {
    WriteIniText(QStringLiteral("Preferences"), QStringLiteral("XSLT"), QStringLiteral("/old.xsl"));
    gXSLT = QStringLiteral("/old.xsl");
    gShowToday = false;
    frmPreferences w;
    // The path is padded with blanks and names a file that does not exist.
    w.Find<QLineEdit>("txtXSLT")->setText(QStringLiteral("  /no/such.xsl "));
    w.Check("chkShowToday")->setChecked(true);
    w.cmdOK_Click();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Invalid XSL transformation"));
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_EQ(gXSLT, QStringLiteral("/old.xsl"));
    EXPECT_EQ(Key("XSLT"), QStringLiteral("/old.xsl"));
    EXPECT_EQ(Key("ShowToday"), QStringLiteral("1"));

    // In a second window a path of blanks only counts as no sheet: the XSLT key is deleted and the
    // global is emptied.
    frmPreferences again;
    again.Find<QLineEdit>("txtXSLT")->setText(QStringLiteral("   "));
    again.cmdOK_Click();
    EXPECT_EQ(Key("XSLT"), std::nullopt);
    EXPECT_TRUE(gXSLT.isEmpty());
}

// The recent-files entries as "caption|path" for the shown ones, "-" for hidden.
QString Recent() {
    QStringList entries;
    for (int i = 1; i <= 4; ++i) {
        // Recent-file slots are indexed 1 to 4 in mnuFileMRU.
        QAction* a = MenusUi().mnuFileMRU[i];
        entries << (a->isVisible() ? a->text() + u'|' + a->data().toString() : QStringLiteral("-"));
    }
    // " sep" is added only while the separator is visible, so a cleared menu reads "- - - -".
    return entries.join(u' ') + (MenusUi().mnuSepMRU->isVisible() ? QStringLiteral(" sep") : QString());
}

TEST_F(PreferencesWindow, RecentFilesOffClearsTheMenuAndKeysAtOkAndOldItemsMoveUpOnce) {
    // fill stores each path as the slot's data and its file name as the caption, shows only
    // non-empty slots, and mirrors each slot in the FileMRU FileN keys, deleting the key for an
    // empty path. It also forces the separator visible.
    auto fill = [&](const QStringList& paths) {
        for (int i = 1; i <= 4; ++i) {
            QAction* a = MenusUi().mnuFileMRU[i];
            a->setData(paths[i - 1]);
            // section(u'/', -1) keeps the text after the last slash, so "/h/b.xml" gives "b.xml".
            a->setText(paths[i - 1].section(u'/', -1));
            a->setVisible(!paths[i - 1].isEmpty());
            WriteIniKey(QStringLiteral("FileMRU"), QStringLiteral("File%1").arg(i),
                        paths[i - 1].isEmpty() ? std::nullopt : std::optional<QString>(paths[i - 1]));
        }
        MenusUi().mnuSepMRU->setVisible(true);
    };
    const QString a = home_.Path("a.xml"), b = home_.Path("b.xml"), d = home_.Path("d.xml");
    // Only b and d exist on disk, so clearing old entries drops slots 1 and 3 (a and gone.xml).
    test::WriteBytes(b, "x");
    test::WriteBytes(d, "x");
    fill({a, b, home_.Path("gone.xml"), d});
    {
        // Clearing acts at the click without OK. The window sits in its own block so it is
        // destroyed before the checks.
        frmPreferences w;
        w.Find<QPushButton>("cmdClearMRUOld")->click();
    }
    // Entries 2 and 4 left: 2 moves to 1, 4 to 3, and the gap at 2 stays.
    EXPECT_EQ(Recent(), "b.xml|" + b + " - d.xml|" + d + " - sep");
    EXPECT_EQ(Key("File1", "FileMRU"), b);
    EXPECT_EQ(Key("File2", "FileMRU"), std::nullopt);
    EXPECT_EQ(Key("File3", "FileMRU"), d);

    // Second round with slot 3 empty; unticking recent files does nothing until OK.
    fill({a, b, "", d});
    frmPreferences w;
    w.Check("chkMRU")->setChecked(false);
    w.cmdOK_Click();
    // After OK every slot and the separator are hidden, all four File keys are deleted, and
    // UseMRU=0 is written.
    EXPECT_EQ(Recent(), QStringLiteral("- - - -"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Key(QStringLiteral("File%1").arg(i), "FileMRU"), std::nullopt);
    EXPECT_EQ(Key("UseMRU", "FileMRU"), QStringLiteral("0"));
}

// Font and colour buttons store and apply their choice at the click, so cancelling the window
// afterwards keeps them.
TEST_F(PreferencesWindow, ImmediateButtonsStoreAndApplyEvenWhenCancelled) {
    // With the Zoom button checked, the slot 6 font is stored in the INI but not applied to part
    // 6's text; part 0 does take its new font.
    QAction* zoom = ToolbarsUi().ToolbarTools->Button(QStringLiteral("Zoom"));
    ASSERT_NE(zoom, nullptr);
    zoom->setCheckable(true);
    zoom->setChecked(true);
    Part(6).SetText(QStringLiteral("main"));
    Part(0).SetText(QStringLiteral("head"));
    // Font of part 6's first four characters before any change, compared afterwards to show that
    // slot 6 left the text alone.
    const std::optional<QString> mainFont = [&] {
        Part(6).SetSelStart(0);
        Part(6).SetSelLength(4);
        return Part(6).SelFontName();
    }();
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(14);
    courier.setBold(true);
    // Answers are consumed in call order: one font each for cmdFont_6, _0 and _8, the green for
    // the bookmark colour, then a cancel for the background colour dialog.
    prompts_.AnswerFont(courier).AnswerFont(courier).AnswerFont(courier).AnswerColor(QColor(0, 255, 0)).CancelDialog();
    {
        frmPreferences w;
        w.Find<QPushButton>("cmdFont_6")->click();  // normal view's slot while Zoom is on
        w.Find<QPushButton>("cmdFont_0")->click();
        w.Find<QPushButton>("cmdFont_8")->click();
        // Slot labels read "name; size; Bold", while slot 8 shows the name and size only.
        EXPECT_EQ(w.Find<QLabel>("lblFont_6")->text(), QStringLiteral("Courier New; 14; Bold"));
        EXPECT_EQ(w.Find<QLabel>("lblFont_8")->text(), QStringLiteral("Courier New; 14"));
        w.Find<QPushButton>("cmdBookmarksColor")->click();
        w.Find<QPushButton>("cmdBackgroundColor_0")->click();  // cancelled: the start colour is stored
        w.reject();
    }
    EXPECT_EQ(Key("FontName6"), QStringLiteral("Courier New"));
    EXPECT_EQ(Key("FontSize6"), QStringLiteral("14"));
    EXPECT_EQ(Key("FontBold6"), QStringLiteral("1"));
    Part(6).SetSelStart(0);
    Part(6).SetSelLength(4);
    EXPECT_EQ(Part(6).SelFontName(), mainFont);
    Part(0).SetSelStart(0);
    Part(0).SetSelLength(4);
    EXPECT_EQ(Part(0).SelFontName(), QStringLiteral("Courier New"));
    // The bookmark colour key and its green-component global are written by the click alone, with
    // no OK.
    EXPECT_EQ(Key("BookmarksColor"), QString::number(RGB(255, 255, 0)));
    EXPECT_EQ(gBookmarksColorGreen, QStringLiteral("255"));
    EXPECT_EQ(Key("BackgroundColor"), QStringLiteral("-2147483643"));
}

}  // namespace
}  // namespace qb
