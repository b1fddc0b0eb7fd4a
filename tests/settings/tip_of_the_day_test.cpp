// The tip of the day over a tips file in a temporary program folder: which tip shows for a stored
// number, what every close stores, the root's captions, and files that cannot give a tip.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/globals.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/scripted_prompts.h"
#include "settings/frm_tip_of_the_day.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "settings/tips_file.h"
#include "support/test_support.h"

namespace qb {
namespace {

// The window is opened with this caption; when a tip shows, the tests expect it followed by "
// n/count".
constexpr char kCaption[] = "Tip of the Day";

// Builds a UTF-8 tips file whose tips read "Tip number 1" to "Tip number count"; rootAttributes
// are placed verbatim after "<Tips", so they must begin with a space.
QByteArray TipsXml(int count, const QByteArray& rootAttributes = QByteArray()) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tips" + rootAttributes + ">\n";
    for (int i = 1; i <= count; ++i)
        xml += "  <Tip>Tip number " + QByteArray::number(i) + "</Tip>\n";
    return xml + "</Tips>\n";
}

class TipOfTheDay : public ::testing::Test {
protected:
    // Program state and preferences are reset before each test, and the home variable points at
    // the scratch folder before both file paths are taken from ProgramFile.
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        qputenv("QUILLBOX_HOME", home_.Path().toUtf8());
        gIniPath = ProgramFile(QStringLiteral("Quillbox.ini"));
        gTipOfTheDayPath = ProgramFile(QStringLiteral("TipOfTheDay.xml"));
    }
    // Undoes SetUp in the reverse order, so no later test inherits this one's home folder or
    // globals.
    void TearDown() override {
        qunsetenv("QUILLBOX_HOME");
        ResetPreferences();
        ResetProgramState();
    }
    void WriteTips(const QByteArray& xml) { test::WriteBytes(gTipOfTheDayPath, xml); }
    static QString Stored(const char* key) {
        return ReadIniKey(QStringLiteral("TipOfTheDay"), QLatin1String(key)).value_or(QStringLiteral("<none>"));
    }
    // Opens the window, lets `act` use it and closes it with OK; gives the caption it had last.
    template <class Act>
    QString OpenAndClose(Act act) {
        frmTipOfTheDay window{QLatin1String(kCaption)};
        act(window);
        // The caption is taken before OK is clicked, because the click closes the window.
        const QString caption = window.windowTitle();
        window.cmdOK->click();
        return caption;
    }
    QString OpenAndClose() {
        return OpenAndClose([](frmTipOfTheDay&) {});
    }

    test::ScratchDir home_;
    ScriptedPrompts prompts_;
    // scoped_ is built from prompts_ and declared after it, so prompts_ is constructed first and
    // destroyed last.
    ScopedAppPrompts scoped_{prompts_};
};

TEST_F(TipOfTheDay, TheStoredNumberIsBroughtIntoRangeAndMovedOnByEveryClose) {
    WriteTips(TipsXml(12));
    struct Case {
        int stored;
        const char* caption;
        const char* storedAfter;
    };
    // The stored number is the index of the tip shown, counted from zero: 0 shows 1/12, and 11
    // shows 12/12. Values of 12 and above fall back to the first tip and negative ones to the
    // last. Each close then stores the shown tip's number counted from one, which is the next
    // index.
    for (const Case& c : {Case{0, "1/12", "1"}, Case{11, "12/12", "12"}, Case{12, "1/12", "1"},
                          Case{40, "1/12", "1"}, Case{-1, "12/12", "12"}, Case{-7, "12/12", "12"}}) {
        SCOPED_TRACE(c.stored);
        gLastTipOfTheDay = c.stored;
        EXPECT_EQ(OpenAndClose(), QStringLiteral("Tip of the Day ") + QLatin1String(c.caption));
        EXPECT_EQ(Stored("LastTipOfTheDay"), QLatin1String(c.storedAfter));
    }
    // After the last tip the next opening starts again with the first.
    gLastTipOfTheDay = 11;
    // This close shows 12/12 and stores 12, one past the last index, so the next opening falls
    // back to the first tip.
    OpenAndClose();
    EXPECT_EQ(OpenAndClose(), QStringLiteral("Tip of the Day 1/12"));
    EXPECT_EQ(Stored("LastTipOfTheDay"), QStringLiteral("1"));
}

TEST_F(TipOfTheDay, NextAndPreviousMoveThroughTheTipsAndWrapAtBothEnds) {
    WriteTips(TipsXml(12));
    QString text;
    // From the start, the first tip shows; next, next, previous goes 1 → 2 → 3 → 2, so tip 2 is
    // shown and stored.
    EXPECT_EQ(OpenAndClose([&](frmTipOfTheDay& w) {
                  w.cmdNextTip->click();
                  w.cmdNextTip->click();
                  w.cmdPreviousTip->click();
                  text = w.lblText->text();
              }),
              QStringLiteral("Tip of the Day 2/12"));
    EXPECT_EQ(text, QStringLiteral("Tip number 2"));
    EXPECT_EQ(Stored("LastTipOfTheDay"), QStringLiteral("2"));

    gLastTipOfTheDay = 0;
    // From index 0, previous wraps to 12/12 and stores 12; the next opening falls back to tip 1,
    // and next then moves to 2/12.
    EXPECT_EQ(OpenAndClose([](frmTipOfTheDay& w) { w.cmdPreviousTip->click(); }), QStringLiteral("Tip of the Day 12/12"));
    EXPECT_EQ(OpenAndClose([](frmTipOfTheDay& w) { w.cmdNextTip->click(); }), QStringLiteral("Tip of the Day 2/12"));
}

TEST_F(TipOfTheDay, EveryCloseStoresTheStartupChoice) {
    WriteTips(TipsXml(3));
    gShowTipsAtStartup = true;
    // Clearing the box must reach both the global and the ini file at close; the first tip shows
    // and 1 is stored.
    OpenAndClose([](frmTipOfTheDay& w) {
        EXPECT_TRUE(w.chkShowTipsAtStartup->isChecked());
        w.chkShowTipsAtStartup->click();
    });
    EXPECT_FALSE(gShowTipsAtStartup);
    EXPECT_EQ(Stored("ShowTipsAtStartup"), QStringLiteral("0"));
    EXPECT_EQ(Stored("LastTipOfTheDay"), QStringLiteral("1"));

    // The close box stores as OK does.
    {
        // This second opening starts from the stored 1 and shows tip 2. reject() is how the close
        // box ends the window, and the test expects it to store both the box and the tip number.
        frmTipOfTheDay window{QLatin1String(kCaption)};
        EXPECT_FALSE(window.chkShowTipsAtStartup->isChecked());
        window.chkShowTipsAtStartup->click();
        window.reject();
    }
    EXPECT_TRUE(gShowTipsAtStartup);
    EXPECT_EQ(Stored("ShowTipsAtStartup"), QStringLiteral("1"));
    EXPECT_EQ(Stored("LastTipOfTheDay"), QStringLiteral("2"));
}

TEST_F(TipOfTheDay, ATipKeepsItsLinesAndTheRootGivesTheCaptionsWhateverItsName) {
    WriteTips("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Astuces Title=\"Le saviez-vous ?\" NextTip=\"Suivante\" PreviousTip=\"\">\n"
              "  <Note>not a tip</Note>\n"
              "  <Tip>First line\nsecond <b>bold</b> line\nthird line</Tip>\n"
              "</Astuces>\n");
    // The root's name is ignored and only Tip elements count. Markup inside a tip is dropped but
    // its line breaks stay, and an empty PreviousTip or an absent attribute leaves the caption the
    // window was designed with.
    OpenAndClose([](frmTipOfTheDay& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tip of the Day 1/1"));
        EXPECT_EQ(w.lblText->text(), QStringLiteral("First line\nsecond bold line\nthird line"));
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Le saviez-vous ?"));
        EXPECT_EQ(w.cmdNextTip->text(), QStringLiteral("Suivante"));
        EXPECT_EQ(w.cmdPreviousTip->text(), QStringLiteral("Previous Tip"));  // empty: designed caption
        EXPECT_EQ(w.chkShowTipsAtStartup->text(), QStringLiteral("Show tips at startup"));
    });
}

TEST_F(TipOfTheDay, AFileDeclaredIso88591IsReadAsWindows1252) {
    // The bytes 0x92, 0x9C and 0x80 are control characters in ISO-8859-1 but ’, œ and € in
    // Windows-1252, so the expected text shows which table was used.
    WriteTips("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<T Title=\"\xC9t\xE9\"><Tip>l\x92\x9cuvre \x80</Tip></T>");
    const TipsFile file = ReadTipsFile(gTipOfTheDayPath);
    ASSERT_TRUE(file.loaded);
    EXPECT_EQ(file.title, QStringLiteral(u"Été"));
    EXPECT_EQ(file.tips, QStringList{QStringLiteral(u"l’œuvre €")});
}

TEST_F(TipOfTheDay, AFileThatCannotBeReadShowsWhereAndWhyAndStillMovesOn) {
    WriteTips("<?xml version=\"1.0\"?>\n<Tips>\n   <Tip>unclosed\n</Tips>\n");
    gLastTipOfTheDay = 4;
    // The answer is queued before the window opens, because the error box appears while it loads.
    prompts_.Answer(PromptAnswer::OK);
    OpenAndClose([](frmTipOfTheDay& w) {
        EXPECT_FALSE(w.cmdNextTip->isEnabled());
        EXPECT_FALSE(w.cmdPreviousTip->isEnabled());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tip of the Day"));
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Did you know..."));
    });
    ASSERT_EQ(prompts_.Messages().size(), 1);
    const RecordedPrompt box = prompts_.Messages().front();
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_EQ(box.title, PromptTitle());
    // The box text is four lines joined by CR LF: the file's path, the place, the offending source
    // line, and a reason that is not empty.
    const QStringList lines = box.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << box.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Parsing error: ") + gTipOfTheDayPath);
    EXPECT_EQ(lines[1], QStringLiteral("line:4, pos:8"));
    EXPECT_EQ(lines[2], QStringLiteral("</Tips>"));
    EXPECT_FALSE(lines[3].isEmpty());
    // The stored 4 still moves to 5 although no tip could be shown.
    EXPECT_EQ(Stored("LastTipOfTheDay"), QStringLiteral("5"));

    // A missing file is told the same way.
    QFile::remove(gTipOfTheDayPath);
    // Clear drops the recorded messages, so the count below covers only the missing file.
    prompts_.Clear();
    prompts_.Answer(PromptAnswer::OK);
    OpenAndClose();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages().front().text.startsWith(QStringLiteral("Parsing error: ") + gTipOfTheDayPath));
}

TEST_F(TipOfTheDay, AFileWithoutTipsSaysSoAndOffersNothingToMoveThrough) {
    // A file with no Tip elements still gives its Title from the root.
    WriteTips(TipsXml(0, " Title=\"Astuces\""));
    gLastTipOfTheDay = 3;
    OpenAndClose([](frmTipOfTheDay& w) {
        EXPECT_EQ(w.lblText->text(), QStringLiteral("No tips in file: TipOfTheDay"));
        EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Astuces"));
        EXPECT_FALSE(w.cmdNextTip->isEnabled());
        EXPECT_FALSE(w.cmdPreviousTip->isEnabled());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tip of the Day"));
    });
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    // As with an unreadable file, the stored 3 moves on to 4, and no message box is shown.
    EXPECT_EQ(Stored("LastTipOfTheDay"), QStringLiteral("4"));
}

}  // namespace
}  // namespace qb
