/*
 * Exercises the main window's menu command handlers against a real frmQuillbox, its story parts
 * and the program's globals. Prompts are scripted, the ini file lives in a scratch folder, and
 * process starting, URL opening and story saving are replaced by scoped recorders. The fixture
 * resets the program state, preferences and interface texts, points gIniPath at the scratch
 * folder, and only then builds the window, so each test starts from the same globals. Tests call
 * the handlers directly and then read the parts' text, selection and character formats, the status
 * bar, the ini file and the global news window slots. The word finder, the news window setup and
 * the run font pass are also tested on their own, without a window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>

#include <memory>

#include "core/globals.h"
#include "platform/ini/ini_file.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/run_fonts.h"
#include "platform/desktop/outside_program.h"
#include "platform/desktop/shell_open.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/status_bar.h"
#include "news/frm_news.h"
#include <QRadioButton>
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "shell/menu_command_logic.h"
#include "settings/preferences.h"
#include "shell/story_saving.h"
#include "shell/word_at_caret.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

// Members are built in declaration order and destroyed in reverse, so the scripted prompts exist
// before ScopedAppPrompts takes them and outlive it.
class MenuLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetPreferences();
        ResetInterfaceTexts();
        // The ini path is set before the window is built, so whatever the window and the toggle
        // commands write goes into the scratch folder.
        gIniPath = folder.Path("Quillbox.ini");
        window = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        // The window is destroyed first and the globals are reset after it, so nothing the window
        // leaves in them on destruction carries into the next test.
        window.reset();
        ResetProgramState();
    }

    // Story part by index into the window's TextBox array; the index is not checked here.
    RichTextBox& Part(int index) { return *window->TextBox[index]; }
    // Makes a part current and collapses its selection at position, as a plain click would, which
    // is the state the next-occurrence tests start from.
    void Caret(int part, int position) {
        gCurrentTextBox = part;
        Part(part).SetSelStart(position);
        Part(part).SetSelLength(0);
    }

    test::ScratchDir folder;
    ScriptedPrompts prompts;
    // Routes the program's prompts to the scripted ones for the fixture's lifetime, which lets
    // tests count beeps and read the messages shown.
    ScopedAppPrompts scopedPrompts{prompts};
    std::unique_ptr<frmQuillbox> window;
};

// ---- The word at the caret ----------------------------------------------------------------------

TEST(WordAtCaret, ApostrophesHyphensAndWhiteSpace) {
    // caret serves as both ends of an empty selection; apostropheLeft chooses whether an
    // apostrophe to the left of the caret ends the word, while apostrophes to its right stay
    // inside it.
    struct Case {
        const char16_t* text;
        int caret;
        bool apostropheLeft;
        const char16_t* word;
    };
    // Tracing "c'est aujourd'hui" with apostropheLeft set: from caret 8 nothing stops the scan
    // leftward before the space at 5, and rightward the apostrophe at 13 is crossed, giving 6 to
    // 17. From caret 15 the apostrophe at 13 stops the leftward scan, giving "hui". Hyphens, tabs,
    // no-break spaces, CR LF and U+2028 separate words in either mode.
    for (const Case& c : {
             Case{u"c'est aujourd'hui", 8, true, u"aujourd'hui"},   // synonyms, caret in "aujourd"
             Case{u"c'est aujourd'hui", 15, true, u"hui"},          // synonyms, caret in "hui"
             Case{u"voir l'homme", 9, true, u"homme"},              // synonyms leave the article out
             Case{u"voir l'homme", 9, false, u"l'homme"},           // next occurrence keeps it
             Case{u"un week-end", 4, false, u"week"},
             Case{u"un week-end", 9, false, u"end"},
             Case{u"a\tmot\u00A0b", 3, false, u"mot"},             // tab and no-break space separate
             Case{u"fin\r\ndebut", 6, false, u"debut"},             // a paragraph break separates
             Case{u"x\u2028ligne", 3, false, u"ligne"},
             Case{u"mots  ", 5, false, u""},
         }) {
        const QString text = QString::fromUtf16(c.text);
        // The span is half open, with end the first position after the word, so its length is end
        // - start; an empty span yields an empty string, as for the caret between the two trailing
        // spaces of "mots  ".
        const WordSpan span = WordAround(text, c.caret, c.caret, c.apostropheLeft);
        EXPECT_EQ(text.mid(span.start, span.end - span.start), QString::fromUtf16(c.word)) << text.toStdString();
    }
}

TEST_F(MenuLogicTest, TheNextOccurrenceFollowsThePartsInTurnAndEndsBackInItsOwn) {
    // The caret at 4 in part 6 lies inside "port" (3 to 7). The search then finds "port" at 10 in
    // part 0, skips hidden part 2 although it holds the word, and reaches part 3 at position 3.
    // Parts 1, 4 and 5 are empty.
    Part(6).SetText(QStringLiteral("Le port ouvre."));
    Part(0).SetText(QStringLiteral("Visite du port"));
    Part(2).SetText(QStringLiteral("port"));
    Part(2).hide();  // a part the story type leaves out is passed over
    Part(3).SetText(QStringLiteral("Le port, encore"));
    Caret(6, 4);
    mnuSearchNextOccurrence_Click();
    EXPECT_EQ(gCurrentTextBox, 0);
    EXPECT_EQ(Part(0).SelStart(), 10);
    EXPECT_EQ(Part(0).SelLength(), 4);

    mnuSearchNextOccurrence_Click();
    EXPECT_EQ(gCurrentTextBox, 3);
    EXPECT_EQ(Part(3).SelStart(), 3);

    // A word found once only ends up selected again in its own part.
    Caret(6, 9);
    // The caret at 9 lies inside "ouvre" (8 to 13), a word no other part holds, so the walk comes
    // back to part 6 and selects the word there.
    mnuSearchNextOccurrence_Click();
    EXPECT_EQ(gCurrentTextBox, 6);
    EXPECT_EQ(Part(6).SelText(), QStringLiteral("ouvre"));
}

TEST_F(MenuLogicTest, TheNextOccurrenceWalkEndsEvenWhenTheWordIsFoundNowhere) {
    // A whole-word search does not match inside "l'homme"'s neighbours: the walk still ends.
    Part(6).SetText(QStringLiteral("voir l'homme"));
    Part(1).SetText(QStringLiteral("homme"));
    // Caret 8 is inside "homme". The search keeps the article, as the l'homme case of WordAround
    // shows, so it looks for "l'homme", which part 1's "homme" does not match as a whole word.
    Caret(6, 8);
    mnuSearchNextOccurrence_Click();
    // Only the end of the walk is checked here: the current part must still be a valid index, from
    // 0 to kStoryPartCount - 1.
    EXPECT_GE(gCurrentTextBox, 0);
    EXPECT_LT(gCurrentTextBox, kStoryPartCount);
}

TEST_F(MenuLogicTest, NothingIsSearchedWithoutAPartOrInAnEmptyStory) {
    // The first call runs with every part empty after SetUp. The second runs with text but no
    // current part, and the -1 must come back unchanged.
    mnuSearchNextOccurrence_Click();
    Part(6).SetText(QStringLiteral("texte"));
    gCurrentTextBox = -1;
    mnuSearchNextOccurrence_Click();
    EXPECT_EQ(gCurrentTextBox, -1);
}

// ---- Case change ----------------------------------------------------------------------------------

TEST_F(MenuLogicTest, UpperCaseKeepsTheBoldAndPlainRunsAndTheSelection) {
    RichTextBox& part = Part(6);
    part.SetText(QStringLiteral("x Été y"));
    part.SetSelStart(2);
    part.SetSelLength(1);
    part.SetSelBold(true);  // "É" bold, "té" plain
    // The selection is then widened to "Été" (2 to 5), so the change runs over one bold character
    // and two plain ones.
    part.SetSelStart(2);
    part.SetSelLength(3);
    gCurrentTextBox = 6;

    mnuFormatToUpperCase_Click();
    EXPECT_EQ(part.Text(), QStringLiteral("x ÉTÉ y"));
    // The case is changed in place, character by character. The selection comes back as 2 and 3, É
    // keeps its bold, and "TÉ" stays plain.
    EXPECT_EQ(part.SelStart(), 2);
    EXPECT_EQ(part.SelLength(), 3);
    part.SetSelStart(2);
    part.SetSelLength(1);
    EXPECT_EQ(part.SelBold(), true);
    part.SetSelStart(3);
    part.SetSelLength(2);
    EXPECT_EQ(part.SelBold(), false);

    part.SetSelStart(0);
    part.SetSelLength(part.TextLength());
    // Lower-casing the whole text, letters already in lower case included, turns ÉTÉ back into
    // été.
    mnuFormatToLowerCase_Click();
    EXPECT_EQ(part.Text(), QStringLiteral("x été y"));
}

TEST_F(MenuLogicTest, CaseChangeKeepsTheLengthAndLeavesNotesAlone) {
    RichTextBox& part = Part(6);
    part.SetText(QStringLiteral("straße note ÿ fin"));
    part.SetSelStart(7);
    part.SetSelLength(4);
    part.SetSelProtected(true);  // "note"
    // The selection 0 to 15 covers "straße note ÿ f" and leaves "in" out.
    part.SetSelStart(0);
    part.SetSelLength(15);
    gCurrentTextBox = 6;

    mnuFormatToUpperCase_Click();
    // ß would become two letters in upper case, so it stays as it is and the text keeps its length
    // of 15. The protected "note" is untouched, ÿ becomes Ÿ and f becomes F, while "in", outside
    // the selection, stays lower case.
    EXPECT_EQ(part.Text(), QStringLiteral("STRAßE note Ÿ Fin"));
    EXPECT_EQ(part.SelStart(), 0);
    EXPECT_EQ(part.SelLength(), 15);
    part.SetSelStart(7);
    part.SetSelLength(4);
    EXPECT_EQ(part.SelProtected(), true);
}

// ---- Empty-story guard and toggles ------------------------------------------------------------------

TEST_F(MenuLogicTest, AnEmptyStoryIsRefusedInTheMessagePanel) {
    // An old message is set first, so the test can see the panel being replaced and then, at the
    // second click, emptied.
    window->StatusBarQuillbox->SetPanelText(kPanelMessage, QStringLiteral("old"));
    mnuToolsWordStatistics_Click();
    EXPECT_EQ(window->StatusBarQuillbox->PanelText(kPanelMessage), QStringLiteral("Empty story:"));
    EXPECT_FALSE(window->StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    // The refusal beeps once through the scripted prompts and leaves the item enabled, since no
    // statistics window was opened.
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_TRUE(window->mnuToolsWordStatistics->isEnabled());

    // Text in any single part, here part 3 alone, is enough to make the story non-empty.
    Part(3).SetText(QStringLiteral("du texte"));
    mnuToolsWordStatistics_Click();
    EXPECT_EQ(window->StatusBarQuillbox->PanelText(kPanelMessage), QString());
    EXPECT_FALSE(window->mnuToolsWordStatistics->isEnabled());  // until the statistics window closes
}

TEST_F(MenuLogicTest, ParagraphMarksLeaveTheModifiedFlagAsItWas) {
    Part(6).SetText(QStringLiteral("texte"));
    // The flag is cleared after the text is set, so only the toggle's own effect on it is
    // measured.
    gStoryModified = false;
    mnuDisplayParagraphs_Click();
    EXPECT_FALSE(gStoryModified);
}

TEST_F(MenuLogicTest, TheToggleCommandsWriteTheirPreferenceAtOnce) {
    // The test expects this one IniFile to read each value as the toggle writes it: "1" when the
    // lock is set and "0" when it is cleared.
    const IniFile ini(gIniPath);
    mnuDisplayLockMetadata_Click();
    EXPECT_TRUE(gLockMetadata);
    EXPECT_TRUE(window->mnuDisplayLockMetadata->isChecked());
    EXPECT_EQ(ini.Read(QStringLiteral("Preferences"), QStringLiteral("LockMetadata")), QStringLiteral("1"));
    mnuDisplayLockMetadata_Click();
    EXPECT_EQ(ini.Read(QStringLiteral("Preferences"), QStringLiteral("LockMetadata")), QStringLiteral("0"));

    gMultipleClipboardVisible = true;
    // setChecked has no effect on an action that is not checkable, hence the call before it. With
    // the clipboard shown and its item ticked, one click hides it and writes "0".
    window->mnuEditionMultipleClipboard->setCheckable(true);
    window->mnuEditionMultipleClipboard->setChecked(true);
    mnuEditionMultipleClipboard_Click();
    EXPECT_FALSE(gMultipleClipboardVisible);
    EXPECT_EQ(ini.Read(QStringLiteral("Preferences"), QStringLiteral("MultipleClipboardVisible")), QStringLiteral("0"));
}

TEST_F(MenuLogicTest, AutomaticTypographyAsksFirst) {
    // Distinct texts let the message be identified. Answering No stops the command after its
    // single prompt, which must use the Yes and No buttons.
    gTxtFormatAutoTypographyConfirm = QStringLiteral("Apply the typography rules?");
    gTxtFormatAutoTypography = QStringLiteral("Typography");
    prompts.Answer(PromptAnswer::No);
    mnuAutoTypography_Click();
    // ASSERT stops the test before an empty message list is indexed.
    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_EQ(prompts.Messages()[0].title, QStringLiteral("Typography"));
    EXPECT_EQ(prompts.Messages()[0].buttons, MessageButtons::YesNo);
}

// ---- Recent files ---------------------------------------------------------------------------------

TEST_F(MenuLogicTest, ARecentFileIsNotOpenedWhenTheModifiedStoryWasNotSaved) {
    // saves counts calls to the save hook, which clears gStoryModified only when saved is true.
    // The handler goes by the flag after the save: while it is still set, no file is opened.
    int saves = 0;
    bool saved = false;
    ScopedStorySaving saving{{{}, [&] {
                                  ++saves;
                                  if (saved)
                                      gStoryModified = false;
                              }}};
    // The item's text is only the file name; the path that gets opened comes from the item's data.
    window->mnuFileMRU[1]->setText(QStringLiteral("harbour.RTF"));
    window->mnuFileMRU[1]->setData(QStringLiteral("/stories/harbour.RTF"));
    gStoryModified = true;
    mnuFileMRU_Click(1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(gOpenStoryPath.isEmpty());

    saved = true;
    mnuFileMRU_Click(1);
    EXPECT_EQ(gOpenStoryPath, QStringLiteral("/stories/harbour.RTF"));
    // The file type is taken from the extension of the path, RTF here.
    EXPECT_EQ(gStoryFileType, QStringLiteral("RTF"));
}

// ---- Outside programs, links and news services --------------------------------------------------------

TEST_F(MenuLogicTest, OutsideProgramsStartWithoutAShell) {
    QStringList started;
    // Records each start as the program and its arguments joined by '|', so the test can see
    // exactly how the command line was split.
    ScopedProcessStarter starter{[&](const QString& program, const QStringList& arguments) {
        started << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
        return false;  // not found: nothing is reported
    }};
    // The command line is split at white space and no shell is involved. The semicolon stays
    // inside the argument "--new-instance;", and "rm", "-rf" and "/" reach the program as plain
    // arguments.
    window->mnuToolsApplication[1]->setData(QStringLiteral("gimp --new-instance; rm -rf /"));
    mnuToolsApplication_Click(1);
    mnuToolsApplication_Click(2);  // no command line
    // Only item 1 started anything; item 2 had no command line to run.
    EXPECT_EQ(started, QStringList{QStringLiteral("gimp|--new-instance;|rm|-rf|/")});
}

TEST_F(MenuLogicTest, AnInternetLinkLooksUpTheUnprotectedSelectionEncoded) {
    QStringList opened;
    // Records each address fully encoded, so the expected string shows every escape.
    ScopedUrlOpener opener{[&](const QUrl& url) {
        opened << url.toString(QUrl::FullyEncoded);
        return true;
    }};
    gToolsInternetURLs[0] = QStringLiteral("https://search.example/?q=");
    gToolsInternetURLs[1] = QStringLiteral("javascript:alert(");
    // The selection 4 to 17 is "  l'été & co ", with two spaces before it and one after.
    Part(6).SetText(QStringLiteral("voir  l'été & co "));
    gCurrentTextBox = 6;
    Part(6).SetSelStart(4);
    Part(6).SetSelLength(13);
    mnuPopupInternet_Click(0);
    mnuPopupInternet_Click(1);
    Part(6).SetSelProtected(true);
    mnuPopupInternet_Click(0);
    // One address only: the spaces at both ends are trimmed and the rest is percent-encoded (' as
    // %27, é as %C3%A9, space as %20, & as %26). The javascript: address opened nothing, and
    // neither did the same selection once it was protected.
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://search.example/?q=l%27%C3%A9t%C3%A9%20%26%20co")});
}

TEST(NewsServiceSetup, TheTagGivesTheRepositoryAndTheArchives) {
    // The tag is cut at its first '|'. The repository is what comes before it, and everything
    // after it, further bars included, becomes the archives repository, which turns the archives
    // on.
    const NewsWindowSetup both = NewsWindowSetupFor(2, QStringLiteral("Wire"), QStringLiteral("/news/in|/news/old|x"));
    EXPECT_EQ(both.repository, QStringLiteral("/news/in"));
    EXPECT_EQ(both.archivesRepository, QStringLiteral("/news/old|x"));
    EXPECT_TRUE(both.archivesEnabled);
    EXPECT_EQ(both.index, 2);
    EXPECT_EQ(both.caption, QStringLiteral("Wire"));

    // With no bar in the tag, the archives repository stays empty and disabled.
    const NewsWindowSetup one = NewsWindowSetupFor(0, QStringLiteral("Wire"), QStringLiteral("/news/in"));
    EXPECT_EQ(one.repository, QStringLiteral("/news/in"));
    EXPECT_TRUE(one.archivesRepository.isEmpty());
    EXPECT_FALSE(one.archivesEnabled);
}

TEST_F(MenuLogicTest, AnOpenNewsWindowIsRestoredNotOpenedTwice) {
    // A minimised plain widget sits in slot 1. The handler must un-minimise that widget and keep
    // it in the slot rather than open a new news window.
    auto news = std::make_unique<QWidget>();
    news->showMinimized();
    gNewsWindows[1] = news.get();
    mnuNewsService_Click(1);
    EXPECT_EQ(gNewsWindows[1].data(), news.get());
    EXPECT_FALSE(news->windowState() & Qt::WindowMinimized);
}

TEST_F(MenuLogicTest, ASecondUseOfAServiceRestoresItsNewsWindowAndOpensNoOther) {
    QAction* entry = window->mnuNewsService[0];
    entry->setText(QStringLiteral("Wire"));
    // The two folders are joined by a backslash and a bar, and the repository keeps that
    // backslash, as CurrentFolder shows below.
    SetTag(entry, folder.Path(QStringLiteral("in")) + QStringLiteral("\\|") + folder.Path(QStringLiteral("old")));
    // Counts the visible top-level windows named frmNews, to show that the second click opened no
    // other one.
    auto newsWindows = [] {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            count += top->objectName() == u"frmNews" && top->isVisible() ? 1 : 0;
        return count;
    };
    mnuNewsService_Click(0);
    QPointer<QWidget> opened = gNewsWindows[0];
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Wire"));
    // The folders come from the entry's tag, as the configuration put them there.
    const auto* news = qobject_cast<frmNews*>(opened.data());
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->CurrentFolder(), folder.Path(QStringLiteral("in")) + QStringLiteral("\\"));
    // The second repository option is enabled because the tag named an archives folder.
    EXPECT_TRUE(news->optRepository[1]->isEnabled());
    opened->showMinimized();
    mnuNewsService_Click(0);
    EXPECT_EQ(gNewsWindows[0].data(), opened.data());
    EXPECT_FALSE(opened->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(newsWindows(), 1);
    opened->close();  // its slot empties as it goes
    // Running the posted deferred deletions lets the closed window be destroyed before its slot is
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gNewsWindows[0]);
}

// With the news on top the news window is a tool window of the main window, which keeps it above
// the story however the story is clicked; without, it is a window of its own. Out of sight after a
// copy (hidden when owned, minimised when not, the main window left as it is), the service's entry
// brings it back to the front.
TEST_F(MenuLogicTest, TheNewsOnTopOwnsTheNewsWindowAndTheMenuBringsItBack) {
    QAction* entry = window->mnuNewsService[0];
    entry->setText(QStringLiteral("Wire"));
    SetTag(entry, folder.Path(QStringLiteral("in")));
    gShowTipsAtStartup = false;  // the tip of the day would wait for a click at the first activation
    window->show();
    for (const bool onTop : {true, false}) {
        // SCOPED_TRACE adds the value of onTop to every failure in this pass.
        SCOPED_TRACE(onTop);
        gNewsTopMost = onTop;
        mnuNewsService_Click(0);
        // A QPointer is cleared by Qt when the window is destroyed, so the close at the end of
        // each pass can be checked and the next pass opens a fresh window.
        QPointer<frmNews> news = qobject_cast<frmNews*>(gNewsWindows[0].data());
        ASSERT_TRUE(news);
        EXPECT_EQ(news->parentWidget(), onTop ? window.get() : nullptr);
        EXPECT_EQ(news->windowType(), onTop ? Qt::Tool : Qt::Window);
        EXPECT_TRUE(news->windowFlags() & Qt::WindowCloseButtonHint);

        // Back from behind the story.
        window->activateWindow();
        // The main window must really be active first, or the activation awaited next would prove
        // nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        mnuNewsService_Click(0);
        EXPECT_TRUE(QTest::qWaitForWindowActive(news.data()));

        // Back from where a copy left it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Called with the main window active, which matches the state after a copy from the story.
        news->StepAsideAfterCopy();
        EXPECT_EQ(news->isHidden(), onTop);
        EXPECT_EQ(news->isMinimized(), !onTop);
        EXPECT_FALSE(window->isMinimized());
        EXPECT_FALSE(window->isHidden());
        mnuNewsService_Click(0);
        EXPECT_EQ(gNewsWindows[0].data(), news.data());
        EXPECT_TRUE(news->isVisible());
        EXPECT_FALSE(news->isMinimized());
        EXPECT_TRUE(QTest::qWaitForWindowActive(news.data()));
        news->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(news);
    }
}

// ---- Back to the metadata view ------------------------------------------------------------------

TEST(RunFonts, RaisedRunsKeepTheirReducedSize) {
    // "1er juin" is set to size 20, then "er" (1 to 3) is raised with offset 100 and made 17.
    RichTextBox box;
    box.SetText(QStringLiteral("1er juin"));
    box.SetSelStart(0);
    box.SetSelLength(box.TextLength());
    box.SetSelFontSize(20);
    box.SetSelStart(1);
    box.SetSelLength(2);
    box.SetSelCharOffset(100);
    box.SetSelFontSize(17);

    // The pass sets plain runs to Serif at 12 points. The raised run comes out at 9 with its
    // offset of 100 kept, and " juin" (3 to 8) gets 12 and Serif.
    SetRunFonts(*box.document(), QStringLiteral("Serif"), 12);
    box.SetSelStart(1);
    box.SetSelLength(2);
    EXPECT_EQ(box.SelFontSize(), 9.0);
    EXPECT_EQ(box.SelCharOffset(), 100);
    box.SetSelStart(3);
    box.SetSelLength(5);
    EXPECT_EQ(box.SelFontSize(), 12.0);
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Serif"));
}

TEST_F(MenuLogicTest, ReturningToTheMetadataTabKeepsTheSuperscriptSmaller) {
    RichTextBox& text = Part(6);
    // The part's own size is 12, while the text carries 30 and its raised run 27.
    gFontSize[6] = 12;
    text.SetText(QStringLiteral("1er"));
    text.SetSelStart(0);
    text.SetSelLength(3);
    text.SetSelFontSize(30);  // the zoom font
    text.SetSelStart(1);
    text.SetSelLength(2);
    text.SetSelCharOffset(100);
    text.SetSelFontSize(27);
    // Going to the story tab and back to the informations tab resets the runs to the part's size:
    // the raised "er" gets 9, as in RunFonts, and the plain "1" gets 12.
    SelectDisplayTab(kTabStory);
    SelectDisplayTab(kTabInformations);
    text.SetSelStart(1);
    text.SetSelLength(2);
    EXPECT_EQ(text.SelFontSize(), 9.0);
    text.SetSelStart(0);
    text.SetSelLength(1);
    EXPECT_EQ(text.SelFontSize(), 12.0);
}

}  // namespace
}  // namespace qb
