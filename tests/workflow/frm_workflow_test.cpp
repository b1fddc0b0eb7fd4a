/*
 * Tests the workflow send window frmWorkflow. It covers captions taken from interface texts, and a
 * send list built from gSendFolder that shows stories with their photos and files, counts them and
 * reports files that do not parse. It also covers the story or picture preview, the list and
 * message tabs, the destinations tree built from the configured users, and the stored last
 * destination. WorkflowWindowTest supplies Stage to write a file into the send folder, Open to
 * build the window, and queued prompt answers.
 */
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "core/config_transmission.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/vb_keys.h"
#include "platform/widgets/status_bar.h"
#include "settings/ini_access.h"
#include "story/print_qstring.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "workflow/message_file.h"
#include "workflow/workflow_fixture.h"

namespace qb {
namespace {

using test::StagedStory;

class WorkflowSendWindow : public test::WorkflowWindowTest {
protected:
    bool HelpShown() const {
        // All help frames share one visibility: each is checked against the first.
        const bool first = !window_->FrameHelp[0]->isHidden();
        for (const QFrame* frame : window_->FrameHelp) EXPECT_EQ(!frame->isHidden(), first);
        return first;
    }
    // A user, a group and an export destination in the full list; the group and the user, in that
    // order, in the preferred one.
    void ConfigureDestinations() {
        // The lists are 1-based, with index 0 empty. The type "L NewsML" marks the export
        // destination.
        gUserCount = 3;
        gUserNames = {QString(), QStringLiteral("Ann"), QStringLiteral("Sport"), QStringLiteral("Web")};
        gUserTypes = {QString(), QStringLiteral("U"), QStringLiteral("G"), QStringLiteral("L NewsML")};
        gPreferredUserCount = 2;
        gPreferredUserNames = {QString(), QStringLiteral("Sport"), QStringLiteral("Ann")};
        gPreferredUserTypes = {QString(), QStringLiteral("G"), QStringLiteral("U")};
    }
    QString SelectedDestination() const {
        const QTreeWidgetItem* node = window_->treeUsers->currentItem();
        return node ? NodeKey(node) : QStringLiteral("none");
    }
};

TEST_F(WorkflowSendWindow, EmptyInterfaceTextsKeepTheBuiltInCaptions) {
    // With every text cleared, the built-in captions appear. The title keeps only the application
    // name and version because there is no main window command caption.
    for (QString* text : {&gTxtCancel, &gTxtUpload, &gTxtUploadControl, &gTxtUploadNoControl, &gTxtUploadPreferred,
                          &gTxtUploadNotPreferred, &gTxtAddLabel, &gTxtCurrentStoryLabel, &gTxtRemoveLabel,
                          &gTxtStorySendHelp1, &gTxtStorySendHelp3, &gTxtStorySendHelp4, &gTxtToolsSMTPLabelMessage})
        text->clear();
    frmWorkflow& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillbox 1.0.0 - "));  // no main window, no command caption
    const QStringList captions = {w.cmdCancel->text(), w.cmdUpload->text(), w.optControl[0]->text(),
                                  w.optControl[1]->text(), w.optPreferred[0]->text(), w.optPreferred[1]->text(),
                                  w.cmdAddStory->text(), w.cmdAddCurrent->text(), w.cmdRemoveStory->text(),
                                  w.lblHelp[0]->text(), w.lblHelp[1]->text(), w.lblHelp[2]->text()};
    EXPECT_EQ(captions, (QStringList{"Cancel", "Upload", "control story when you add it in list",
                                     "do not control story when you add it in list", "Preferred destinations",
                                     "Other destinations", "Add", "Current story", "Remove", "1 - Add stories in list",
                                     "2 - Select user or group", "3 - Upload stories"}));
    // "&&" shows as a single ampersand in the tab label, and the message tab has no label when its
    // text is empty.
    EXPECT_EQ(w.TabSend->tabText(0), QStringLiteral("Stories && Photos"));
    EXPECT_EQ(w.TabSend->tabText(1), QString());
}

TEST_F(WorkflowSendWindow, ConfiguredTextsReplaceTheCaptions) {
    // gMsgImagesLabel replaces "Photos" in the tab label, and the message tab takes the SMTP
    // message caption. SelectedTab counts from 1.
    gTxtUploadPreferred = QStringLiteral("Favourites");
    gTxtStorySendHelp4 = QStringLiteral("2 - Pick a desk");
    gTxtToolsSMTPLabelMessage = QStringLiteral("Message");
    gMsgImagesLabel = QStringLiteral("Pictures");
    frmWorkflow& w = Open();
    EXPECT_EQ(w.optPreferred[0]->text(), QStringLiteral("Favourites"));
    EXPECT_EQ(w.lblHelp[1]->text(), QStringLiteral("2 - Pick a desk"));
    EXPECT_EQ(w.TabSend->tabText(0), QStringLiteral("Stories && Pictures"));
    EXPECT_EQ(w.TabSend->tabText(1), QStringLiteral("Message"));
    EXPECT_EQ(w.SelectedTab(), 1);
    EXPECT_TRUE(w.optControl[0]->isChecked());
    EXPECT_TRUE(w.optPreferred[0]->isChecked());
    EXPECT_TRUE(w.txtMessage->isHidden());
    EXPECT_EQ(w.StatusBarWorkflow->PanelWidth(1), w.StatusBarWorkflow->PanelWidth(2));
}

TEST_F(WorkflowSendWindow, NamesTextsAndMessagesShowAsPlainText) {
    // Markup in texts, user names, file names and story text must appear literally. The labels use
    // plain text, and the escaped story text shows as "<i>y".
    gTxtStorySendHelp1 = QStringLiteral("<b>1</b> - Add");
    gMsgMaxStories = QStringLiteral("<i>Most</i>");
    gMaxStories = 2;
    gUserCount = 1;
    gUserNames = {QString(), QStringLiteral("<u>Ann</u>")};
    gUserTypes = {QString(), QStringLiteral("U")};
    Stage(QStringLiteral("<b>x.xml"), StagedStory(QStringLiteral("<TextBox6>&lt;i&gt;y</TextBox6>")));
    frmWorkflow& w = Open();
    w.optPreferred[1]->click();
    EXPECT_EQ(w.lblHelp[0]->textFormat(), Qt::PlainText);
    EXPECT_EQ(w.lblControl->textFormat(), Qt::PlainText);
    // The control label joins the message, "=" and gMaxStories.
    EXPECT_EQ(w.lblControl->text(), QStringLiteral("<i>Most</i>=2"));
    EXPECT_EQ(w.treeUsers->topLevelItem(0)->child(0)->text(0), QStringLiteral("<u>Ann</u>"));
    EXPECT_EQ(w.treeUpload->topLevelItem(0)->text(0), QStringLiteral("<b>x.xml"));
    w.treeUpload->setCurrentItem(w.treeUpload->topLevelItem(0));
    w.treeUpload_Click();
    EXPECT_EQ(w.txtStory->Text(), QStringLiteral("<i>y\r\n"));
    // Text() ends lines with CRLF, while the widget's own plain text uses LF.
    EXPECT_EQ(w.txtStory->toPlainText(), QStringLiteral("<i>y\n"));
}

TEST_F(WorkflowSendWindow, TheLimitsLabelAndTheCurrentStoryButtonFollowTheSettings) {
    gMaxStories = 5;
    gMaxImages = 10;
    // Two limits make two lines joined by CRLF. Current story stays disabled until a story folder
    // and file name are set.
    EXPECT_EQ(Open().lblControl->text(), QStringLiteral("Max stories by transmission=5\r\nMax photos by transmission=10"));
    EXPECT_FALSE(W().cmdAddCurrent->isEnabled());
    gStoryFolder = scratch_.Path();
    gStoryFileName = QStringLiteral("Story.xml");
    EXPECT_TRUE(Open().cmdAddCurrent->isEnabled());
}

TEST_F(WorkflowSendWindow, StaleMarkersGoAndTheEmptyListShowsItsBalloonsAsPreferred) {
    for (const bool balloons : {true, false}) {
        // .nc markers with no staged story are deleted on opening, in either case. The empty list
        // then enables and checks the control option and leaves Upload and Remove off.
        Stage(QStringLiteral("one.nc"), QByteArray());
        Stage(QStringLiteral("TWO.NC"), QByteArray());
        gSendHelpBalloons = balloons;
        frmWorkflow& w = Open();
        EXPECT_TRUE(QDir(gSendFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(w.optControl[0]->isEnabled());
        EXPECT_TRUE(w.optControl[0]->isChecked());
        EXPECT_FALSE(w.cmdUpload->isEnabled());
        EXPECT_FALSE(w.cmdRemoveStory->isEnabled());
        EXPECT_EQ(HelpShown(), balloons);
        EXPECT_EQ(w.FrameStories->title(), QStringLiteral("Stories:0 / Photos:0"));
        // A click on tab 1 shows them whatever the preference.
        w.TabSend->tabBarClicked(0);
        EXPECT_TRUE(HelpShown());
    }
}

TEST_F(WorkflowSendWindow, AStoryStagedWithoutControlForcesTheOptionAndHidesExportDestinations) {
    ConfigureDestinations();
    Stage(QStringLiteral("one.xml"), StagedStory(QString()));
    // one.nc marks one.xml as staged without control. The marker is kept because one.xml still
    // waits, and it forces the no-control option and disables the other.
    Stage(QStringLiteral("one.nc"), QByteArray());
    Stage(QStringLiteral("two.xml"), StagedStory(QString()));
    gSendHelpBalloons = true;
    frmWorkflow& w = Open();
    EXPECT_TRUE(w.optControl[1]->isChecked());
    EXPECT_FALSE(w.optControl[0]->isEnabled());
    w.optPreferred[1]->click();
    // Without control, Web (an L export destination) is left out. The root node comes first, then
    // the users keyed by position.
    EXPECT_EQ(Nodes(*w.treeUsers), (QStringList{"R|Send to...||4", "U1|Ann|U|1", "U2|Sport|G|2"}));
    EXPECT_TRUE(QFile::exists(gSendFolder + QStringLiteral("one.nc")));  // a story still waits
    EXPECT_TRUE(w.cmdUpload->isEnabled());
    EXPECT_FALSE(w.cmdRemoveStory->isEnabled());  // nothing chosen yet
    w.treeUpload->setCurrentItem(w.treeUpload->topLevelItem(1));
    EXPECT_TRUE(w.cmdRemoveStory->isEnabled());
    EXPECT_FALSE(HelpShown());
}

TEST_F(WorkflowSendWindow, TheSendListShowsStoriesWithTheirPhotosAndFilesAndCountsThem) {
    // Other files are shown only when gOtherFilesVisible is set. Stories sort without regard to
    // case and are keyed A1, A2, and photo URLs are decoded, so "z%202" becomes "z 2". broken.xml,
    // the dotted claim file and notes.txt are not listed.
    gOtherFilesVisible = true;
    gTxtOtherFiles = QStringLiteral("Files");
    Stage(QStringLiteral("Zebra.xml"),
          StagedStory(QStringLiteral("<TextBox6>z</TextBox6>"), {QStringLiteral("z1.jpg"), QStringLiteral("file:///z%202.jpg")},
                      {QStringLiteral("z.pdf")}));
    Stage(QStringLiteral("broken.xml"), "<Story>\n<Body>\n</Story>\n");
    Stage(QStringLiteral("Alpha.XML"), StagedStory(QString(), {QStringLiteral("a.jpg")}));
    Stage(QStringLiteral(".claimed.xml"), StagedStory(QString()));
    Stage(QStringLiteral("notes.txt"), "x");
    frmWorkflow& w = Open();
    EXPECT_EQ(Nodes(*w.treeUpload), (QStringList{"A1|Alpha.XML|S|1", "|a.jpg|I|2", "A2|Zebra.xml|S|1", "|z1.jpg|I|2",
                                                 "|z 2.jpg|I|2", "|z.pdf|F|3"}));
    EXPECT_TRUE(w.treeUpload->topLevelItem(0)->isExpanded());
    // The counts are 2 stories, 3 photos and 1 file. The unparsable story goes to the status bar
    // with one beep.
    EXPECT_EQ(gSendListStoryCount, 2);
    EXPECT_EQ(gSendListImageCount, 3);
    EXPECT_EQ(gSendListFileCount, 1);
    EXPECT_EQ(w.FrameStories->title(), QStringLiteral("Stories:2 / Photos:3 / Files:1"));
    const QString status = w.StatusBarWorkflow->PanelText(1);
    EXPECT_TRUE(status.startsWith(QStringLiteral("Parsing error: ") + gSendFolder + QStringLiteral("broken.xml, line:3, pos:")))
        << status.toStdString();
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(WorkflowSendWindow, ThePreviewShowsAStoryAsPlainTextAndReportsOneThatNoLongerParses) {
    // The preview puts each text box and each <p/> on its own CRLF-ended line and shows the
    // escaped tag literally.
    Stage(QStringLiteral("a.xml"), StagedStory(QStringLiteral("<TextBox0>&lt;b&gt;Title</TextBox0><TextBox6>x<p/>y</TextBox6>")));
    Stage(QStringLiteral("b.xml"), StagedStory(QString()));
    frmWorkflow& w = Open();
    w.treeUpload->setCurrentItem(w.treeUpload->topLevelItem(0));
    w.treeUpload_Click();
    EXPECT_EQ(w.txtStory->Text(), QStringLiteral("<b>Title\r\nx\r\ny\r\n"));
    EXPECT_FALSE(w.txtStory->isHidden());

    // b.xml is broken after the list was built. The preview then empties and the status bar names
    // the error.
    Stage(QStringLiteral("b.xml"), "<Story>\n  <Body>\n</Story>");
    w.treeUpload->setCurrentItem(w.treeUpload->topLevelItem(1));
    w.treeUpload_Click();
    EXPECT_EQ(w.txtStory->Text(), QString());
    EXPECT_TRUE(w.StatusBarWorkflow->PanelText(1).startsWith(QStringLiteral("Parsing error:") + gSendFolder +
                                                             QStringLiteral("b.xml, line:3, pos:")));
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(WorkflowSendWindow, APictureIsFittedInsideThePreviewAreaKeepingItsProportions) {
    // missing.png does not exist, and "../a.xml" points outside the photo names, so neither can be
    // shown as a picture.
    Stage(QStringLiteral("a.xml"), StagedStory(QString(), {QStringLiteral("wide.png"), QStringLiteral("small.png"),
                                                           QStringLiteral("missing.png"), QStringLiteral("../a.xml")}));
    QImage wide(2000, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    wide.save(gSendFolder + QStringLiteral("wide.png"));
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    small.save(gSendFolder + QStringLiteral("small.png"));
    frmWorkflow& w = Open();
    // The window is shown and exposed first so that txtStory has its laid-out size to fit into.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The 2000 x 100 picture is scaled to the area's width with its 20:1 ratio kept. An area 400
    // wide gives a height of about 20, placed where the hidden story box was.
    const QSize area = w.txtStory->size();
    QTreeWidgetItem* story = w.treeUpload->topLevelItem(0);

    w.treeUpload->setCurrentItem(story->child(0));
    w.treeUpload_Click();
    EXPECT_TRUE(w.txtStory->isHidden());
    EXPECT_FALSE(w.Image1->isHidden());
    EXPECT_EQ(w.Image1->width(), area.width());
    EXPECT_NEAR(w.Image1->height(), area.width() / 20.0, 1.0);
    EXPECT_EQ(w.Image1->pos(), w.txtStory->pos());

    w.treeUpload->setCurrentItem(story->child(1));
    w.treeUpload_Click();
    // A picture smaller than the area keeps its own size and is not enlarged.
    EXPECT_EQ(w.Image1->size(), QSize(20, 10));

    // Unreadable pictures clear the image without a status message or a beep.
    for (const int missing : {2, 3}) {
        w.treeUpload->setCurrentItem(story->child(missing));
        w.treeUpload_Click();
        EXPECT_TRUE(w.Image1->pixmap().isNull());
        EXPECT_TRUE(w.StatusBarWorkflow->PanelText(1).isEmpty());
    }
    EXPECT_EQ(prompts_.BeepCount(), 0);
}

TEST_F(WorkflowSendWindow, DoubleClickExpandsAndDeleteActsOnStoriesOnly) {
    Stage(QStringLiteral("a.xml"), StagedStory(QString(), {QStringLiteral("p.jpg")}));
    frmWorkflow& w = Open();
    QTreeWidgetItem* story = w.treeUpload->topLevelItem(0);
    story->setExpanded(false);
    w.treeUpload->setCurrentItem(story);
    w.treeUpload_DblClick();
    EXPECT_TRUE(story->isExpanded());
    // Delete on a photo does nothing; on a story it removes the story.
    w.treeUpload->setCurrentItem(story->child(0));
    // Delete on a photo leaves the story and does not beep. On a story it deletes the staged file.
    QTest::keyClick(w.treeUpload, Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(gSendFolder + QStringLiteral("a.xml")));
    EXPECT_EQ(prompts_.BeepCount(), 0);
    w.treeUpload->setCurrentItem(story);
    QTest::keyClick(w.treeUpload, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(gSendFolder + QStringLiteral("a.xml")));
    EXPECT_EQ(w.treeUpload->topLevelItemCount(), 0);
}

TEST_F(WorkflowSendWindow, SendFollowsTheListOnTabOneAndTheMessageOnTabTwo) {
    Stage(QStringLiteral("a.xml"), StagedStory(QString()));
    frmWorkflow& w = Open();
    EXPECT_TRUE(w.cmdUpload->isEnabled());
    w.TabSend->setCurrentIndex(1);
    // The message tab hides the list controls and clears the frame title. Upload then depends only
    // on the message being non-empty.
    EXPECT_EQ(w.SelectedTab(), 2);
    EXPECT_FALSE(w.cmdUpload->isEnabled());
    EXPECT_TRUE(w.treeUpload->isHidden());
    EXPECT_FALSE(w.txtMessage->isHidden());
    EXPECT_TRUE(w.cmdAddStory->isHidden());
    EXPECT_TRUE(w.optControl[0]->isHidden());
    EXPECT_TRUE(w.lblControl->isHidden());
    EXPECT_EQ(w.FrameStories->title(), QString());
    EXPECT_FALSE(w.txtStory->isEnabled());
    QTest::keyClicks(w.txtMessage, QStringLiteral("Hi"));
    EXPECT_TRUE(w.cmdUpload->isEnabled());
    QTest::keyClick(w.txtMessage, Qt::Key_Backspace);
    QTest::keyClick(w.txtMessage, Qt::Key_Backspace);
    EXPECT_FALSE(w.cmdUpload->isEnabled());
    w.txtMessage->setText(QStringLiteral("Hi"));

    // With the staged file gone, going back to the list tab rebuilds the list empty, which
    // disables Upload. The message "Hi" still enables Upload on tab 2.
    QFile::remove(gSendFolder + QStringLiteral("a.xml"));
    w.TabSend->setCurrentIndex(0);
    EXPECT_FALSE(w.cmdUpload->isEnabled());  // the list is empty now
    EXPECT_TRUE(w.txtStory->isEnabled());
    EXPECT_EQ(w.FrameStories->title(), QStringLiteral("Stories:0 / Photos:0"));
    w.TabSend->setCurrentIndex(1);
    EXPECT_TRUE(w.cmdUpload->isEnabled());
}

TEST_F(WorkflowSendWindow, TheDestinationsFollowListTabAndControlOption) {
    ConfigureDestinations();
    // The cases cover the full list, where control shows the export destination and the message
    // tab shows only users. They also cover the preferred list, which keeps its own order with
    // keys by position, so Ann stays U2 when Sport is hidden.
    const struct {
        bool preferred;
        int tab;
        bool control;
        QStringList nodes;
    } cases[] = {
        {false, 1, true, {"R|Send to...||4", "U1|Ann|U|1", "U2|Sport|G|2", "U3|Web|L NewsML|3"}},
        {false, 1, false, {"R|Send to...||4", "U1|Ann|U|1", "U2|Sport|G|2"}},
        {false, 2, true, {"R|Send to...||4", "U1|Ann|U|1"}},
        {false, 2, false, {"R|Send to...||4", "U1|Ann|U|1"}},
        {true, 1, true, {"R|Send to...||4", "U1|Sport|G|2", "U2|Ann|U|1"}},
        {true, 1, false, {"R|Send to...||4", "U1|Sport|G|2", "U2|Ann|U|1"}},
        {true, 2, true, {"R|Send to...||4", "U2|Ann|U|1"}},
    };
    frmWorkflow& w = Open();
    for (const auto& c : cases) {
        w.optPreferred[c.preferred ? 0 : 1]->setChecked(true);
        w.optControl[c.control ? 0 : 1]->setChecked(true);
        w.TabSend->setCurrentIndex(c.tab - 1);
        // The tree is rebuilt from the options just set.
        w.SetTreeUsers();
        EXPECT_EQ(Nodes(*w.treeUsers), c.nodes) << c.preferred << c.tab << c.control;
        EXPECT_TRUE(w.treeUsers->topLevelItem(0)->isExpanded());
    }
    // An empty preferred list leaves only the root node.
    gPreferredUserCount = 0;
    gPreferredUserNames.clear();
    gPreferredUserTypes.clear();
    w.optPreferred[0]->click();
    EXPECT_EQ(Nodes(*w.treeUsers), QStringList{"R|Send to...||4"});
}

TEST_F(WorkflowSendWindow, TheStoredLastDestinationIsSelectedAgain) {
    ConfigureDestinations();
    const struct {
        // The stored value is a 1-based position in tree order, with 1 for the root. Halves round
        // to the even number (2.5→U1, 3.5→U3), and a leading space and trailing text are ignored.
        // Zero, out-of-range numbers, non-numbers and a missing key select nothing.
        const char* stored;  // nullptr: no key
        const char* selected;
    } cases[] = {
        {"1", "R"},   {"2", "U1"},   {"3", "U2"},   {"4", "U3"}, {"2.5", "U1"}, {"3.5", "U3"}, {" 3", "U2"},
        {"0", "none"}, {"5", "none"}, {"-2", "none"}, {"junk", "none"}, {"3junk", "U2"}, {nullptr, "none"},
    };
    frmWorkflow& w = Open();
    w.optPreferred[1]->setChecked(true);
    for (const auto& c : cases) {
        WriteIniKey(kSectionConfiguration, QStringLiteral("IndexLastDestinationNotPreferred"),
                    c.stored ? std::optional<QString>(QString::fromLatin1(c.stored)) : std::nullopt);
        w.SetTreeUsers();
        EXPECT_EQ(SelectedDestination(), QString::fromLatin1(c.selected)) << (c.stored ? c.stored : "missing");
    }
    // The preferred list keeps its own key; a click on an option selects the stored node again.
    WriteIniKey(kSectionConfiguration, QStringLiteral("IndexLastDestination"), QStringLiteral("3"));
    w.optPreferred[0]->click();
    EXPECT_EQ(SelectedDestination(), QStringLiteral("U2"));
    w.treeUsers->setCurrentItem(w.treeUsers->topLevelItem(0));
    w.optPreferred[0]->click();
    EXPECT_EQ(SelectedDestination(), QStringLiteral("U2"));
    w.treeUsers->setCurrentItem(w.treeUsers->topLevelItem(0));
    w.optControl[0]->click();
    EXPECT_EQ(SelectedDestination(), QStringLiteral("U2"));
}

// The message box takes no more than a message file holds, and a paste that went past it says so.
TEST_F(WorkflowSendWindow, AMessageLongerThanAMessageFileHoldsIsCutAndTheUserTold) {
    frmWorkflow& w = Open();
    w.TabSend->setCurrentIndex(1);
    prompts_.Answer(PromptAnswer::OK);
    // Inserting 10 characters past the limit keeps exactly kMessageTextLimit and shows one
    // exclamation message.
    w.txtMessage->insert(QString(kMessageTextLimit + 10, u'a'));
    EXPECT_EQ(w.txtMessage->text().size(), kMessageTextLimit);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("A message holds at most %1 characters: the rest was left out")
                                               .arg(kMessageTextLimit));
}

}  // namespace
}  // namespace qb
