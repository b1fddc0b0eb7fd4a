/*
 * Tests what a configuration load shows on the main window: the message panel text and picture,
 * the publications tree, the caption, and the visibility and enabled state of menu and toolbar
 * commands. Each test gets a fresh frmQuillbox built on top of the ConfigurationTest state. Errors
 * appear in the message panel with a picture and leave the caption unchanged. A successful load
 * clears the panel and rebuilds the caption from the client name and gMsgNewStory.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

#include <memory>

#include "config_test_fixture.h"
#include "platform/widgets/status_bar.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"

namespace qb {
namespace {

using test::ConfigurationText;
using test::kOneServer;

// What the loader shows on the main window: the message panel, the publications tree, the
// caption and the commands the configuration offers.
class ConfigurationOnTheWindow : public test::ConfigurationTest {
protected:
    // The window is built after the base setup and destroyed before the base teardown, so it never
    // outlives the state it reads.
    void SetUp() override {
        ConfigurationTest::SetUp();
        window = std::make_unique<frmQuillbox>();
    }
    void TearDown() override {
        window.reset();
        ConfigurationTest::TearDown();
    }

    // Helpers read the status bar's message panel and look up toolbar buttons by key.
    QString PanelText() const { return window->StatusBarQuillbox->PanelText(kPanelMessage); }
    bool PanelHasPicture() const { return !window->StatusBarQuillbox->PanelPicture(kPanelMessage).isNull(); }
    QAction* Button(const char* key) const { return window->ToolbarTools->Button(QString::fromLatin1(key)); }

    std::unique_ptr<frmQuillbox> window;
};

TEST_F(ConfigurationOnTheWindow, AParseErrorIsShownWithTheErrorPicture) {
    // A stale item, so the test can show the tree is emptied even when parsing then fails.
    new QTreeWidgetItem(window->treePublications, QStringList{QStringLiteral("old")});
    const QString title = window->windowTitle();

    EXPECT_FALSE(LoadText(QStringLiteral("<Quillbox>\n<FTPTransmission>\n</Quillbox>")));
    EXPECT_EQ(PanelText(), LastConfigurationError());
    EXPECT_TRUE(PanelText().contains(QStringLiteral("line:3")));
    EXPECT_TRUE(PanelHasPicture());
    EXPECT_EQ(window->treePublications->topLevelItemCount(), 0);  // emptied before reading
    EXPECT_EQ(window->windowTitle(), title);
}

TEST_F(ConfigurationOnTheWindow, AMissingSectionIsShownAndTheCaptionKept) {
    const QString title = window->windowTitle();
    // Only the FTP server and Metadata are given, so the first required part missing is Story.
    EXPECT_FALSE(LoadText(QStringLiteral("<Quillbox>%1<Metadata/></Quillbox>").arg(kOneServer)));
    EXPECT_EQ(PanelText(), QStringLiteral("Error: ") + gConfigurationPath + QStringLiteral(" - missing section 'Story'"));
    EXPECT_TRUE(PanelHasPicture());
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_EQ(window->windowTitle(), title);
}

TEST_F(ConfigurationOnTheWindow, ASuccessfulLoadClearsThePanelAndSetsTheCaption) {
    ASSERT_FALSE(Load(QStringLiteral("no_such_file.xml")));
    // Set after the failed load so the next caption picks it up.
    gMsgNewStory = QStringLiteral("Untitled");

    ASSERT_TRUE(LoadText(ConfigurationText(QStringLiteral("Client=\"Harbour Daily\""), kOneServer)));
    EXPECT_TRUE(PanelText().isEmpty());
    EXPECT_FALSE(PanelHasPicture());
    // The caption is "Quillbox <version> - <client> - <new-story text>".
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillbox ") + gAppVersion + QStringLiteral(" - Harbour Daily - Untitled"));

    ASSERT_TRUE(LoadText(ConfigurationText(QStringLiteral("Client=\"\""), kOneServer)));
    // An empty client drops its part and its separator from the caption.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillbox ") + gAppVersion + QStringLiteral(" - Untitled"));
}

TEST_F(ConfigurationOnTheWindow, NoServerShowsTheMissingTagYetTheLoadSucceeds) {
    // A missing FTPServer is shown and beeped, yet the load still returns true.
    EXPECT_TRUE(Load(QStringLiteral("transmission_no_server.xml")));
    EXPECT_EQ(PanelText(), QStringLiteral("Error: ") + gConfigurationPath + QStringLiteral(" - missing tag 'FTPServer'"));
    EXPECT_TRUE(PanelHasPicture());
    EXPECT_EQ(prompts.BeepCount(), 1);
}

TEST_F(ConfigurationOnTheWindow, TransmissionCommandsFollowTheirSettings) {
    // FTP and logs hide only on the exact "false", and mail shows only on the exact "true".
    ASSERT_TRUE(Load(QStringLiteral("transmission_first.xml")));  // FTP "false", logs "false", mail "true"
    EXPECT_FALSE(window->mnuToolsFTP->isVisible());
    EXPECT_FALSE(Button("SendFTP")->isVisible());
    EXPECT_FALSE(window->mnuToolsCheckLogs->isVisible());
    EXPECT_TRUE(window->mnuToolsSMTP->isVisible());
    EXPECT_TRUE(Button("SendMail")->isVisible());

    ASSERT_TRUE(Load(QStringLiteral("transmission_second.xml")));  // FTP "FALSE", mail not "true"
    EXPECT_TRUE(window->mnuToolsFTP->isVisible());
    EXPECT_TRUE(Button("SendFTP")->isVisible());
    EXPECT_TRUE(window->mnuToolsCheckLogs->isVisible());
    EXPECT_FALSE(window->mnuToolsSMTP->isVisible());
    EXPECT_FALSE(Button("SendMail")->isVisible());

    ASSERT_TRUE(Load(QStringLiteral("transmission_first.xml")));
    ASSERT_TRUE(Load(QStringLiteral("minimal.xml")));  // no mail section: mail hidden
    EXPECT_FALSE(window->mnuToolsSMTP->isVisible());
    EXPECT_FALSE(Button("SendMail")->isVisible());
}

TEST_F(ConfigurationOnTheWindow, WorkflowCommandsFollowTheirSettings) {
    ASSERT_TRUE(Load(QStringLiteral("workflow_first.xml")));
    // Each setting drives both its menu entry and its toolbar button.
    for (QAction* item : {window->mnuToolsSendWorkflow, Button("SendWorkflow")}) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_TRUE(item->isEnabled());
    }
    for (QAction* item : {window->mnuToolsReceiveWorkflow, Button("ReceiveWorkflow")}) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(item->isEnabled());  // until stories wait
    }
    EXPECT_TRUE(window->mnuToolsInterceptWorkflow->isVisible());
    EXPECT_TRUE(Button("InterceptWorkflow")->isVisible());

    ASSERT_TRUE(Load(QStringLiteral("workflow_second.xml")));  // workflow off, interception without Visible
    // Interception is hidden too, although the second file has an interception list.
    for (QAction* item : {window->mnuToolsSendWorkflow, Button("SendWorkflow"), window->mnuToolsReceiveWorkflow,
                          Button("ReceiveWorkflow"), window->mnuToolsInterceptWorkflow, Button("InterceptWorkflow")}) {
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    }
}

}  // namespace
}  // namespace qb
