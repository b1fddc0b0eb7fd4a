/*
 * Checks the about box against the program's globals: its caption, version labels and description
 * come from values such as gAppVersion, gClient and gConfigurationDescription. Its document pane
 * loads a text file from the folder QUILLBOX_HOME names, and an option index picks history or
 * credits. Each test starts from reset program state and configuration, with QUILLBOX_HOME on a
 * fresh scratch folder that TearDown unsets.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/richtext/rich_text_box.h"
#include "shell/frm_about.h"
#include "support/test_support.h"

namespace qb {
namespace {

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetConfiguration();
        // The box reads its documents under this folder, so a test writes files here, or points
        // the variable elsewhere, before it constructs the box.
        qputenv("QUILLBOX_HOME", home.Path().toUtf8());
    }
    void TearDown() override {
        qunsetenv("QUILLBOX_HOME");
        ResetProgramState();
        ResetConfiguration();
    }
    test::ScratchDir home;
};

TEST_F(AboutBox, CaptionAndLabelsTellWhatIsInUse) {
    gAppVersion = QStringLiteral("1.0.0");
    gConfigurationVersion = QStringLiteral("3.2");
    gStoriesEncoding = QStringLiteral("UTF-8");
    struct Case {
        QString client;
        QString description;
        QString caption;
        QString text;
    };
    // Built with no client and no description, the box keeps the text its form gives; the first
    // case expects exactly this.
    const QString builtIn = frmAbout().lblText->text();
    const std::vector<Case> cases = {
        {QString(), QString(), QStringLiteral("Quillbox 1.0.0"), builtIn},
        {QStringLiteral("Le Courrier"), QStringLiteral("Regional daily"), QStringLiteral("Quillbox 1.0.0 - Le Courrier"),
         QStringLiteral("Regional daily")},
    };
    // Example: client "Le Courrier" adds " - Le Courrier" to the caption, and the non-empty
    // description replaces the built-in text.
    for (const Case& c : cases) {
        gClient = c.client;
        gConfigurationDescription = c.description;
        frmAbout box;
        EXPECT_EQ(box.windowTitle(), c.caption);
        EXPECT_EQ(box.lblText->text(), c.text);
        EXPECT_EQ(box.lblQuillbox->text(), QStringLiteral("Quillbox, version 1.0.0"));
        EXPECT_EQ(box.lblConfiguration->text(), QStringLiteral("Quillbox.xml, version 3.2"));
        EXPECT_EQ(box.lblStoriesEncoding->text(), QStringLiteral("XML stories encoding: UTF-8"));
        // The doubled ampersand is how Qt shows one literal "&" in a button caption instead of a
        // mnemonic.
        EXPECT_EQ(box.optDocument[1]->text(), QStringLiteral("Inspiration && Credits"));
    }
}

// The box and the demonstration's history tell what the program does, and exports and sending
// are not built yet.
TEST_F(AboutBox, ClaimsNoExportOrSending) {
    // Overrides the scratch folder from SetUp so the box reads the demonstration's own documents;
    // TearDown still unsets the variable.
    qputenv("QUILLBOX_HOME", test::DemoFolder().toLocal8Bit());
    frmAbout box;
    const QRegularExpression unbuilt(QStringLiteral("\\b(exports?|send|sending|FTP|e?mail|workflow)\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(box.lblText->text().contains(unbuilt)) << box.lblText->text().toStdString();
    ASSERT_TRUE(box.rtfDocument->Text().contains(QStringLiteral("version history")));
    EXPECT_FALSE(box.rtfDocument->Text().contains(unbuilt)) << box.rtfDocument->Text().toStdString();
}

TEST_F(AboutBox, ShowsTheChosenDocumentOrSaysItIsMissing) {
    test::WriteBytes(home.Path(QStringLiteral("History/History.txt")), "1.0.0: first version\r\n");
    frmAbout box;
    // With History.txt present, the history option is checked at construction and the file's
    // bytes, CRLF included, appear unchanged.
    EXPECT_TRUE(box.optDocument[frmAbout::kHistory]->isChecked());
    EXPECT_EQ(box.rtfDocument->Text(), QStringLiteral("1.0.0: first version\r\n"));

    box.optDocument_Click(frmAbout::kInspirationAndCredits);
    EXPECT_EQ(box.rtfDocument->Text(), QStringLiteral("Missing InspirationAndCredits.txt"));

    // Only two choices exist, so index 2 leaves the pane as it was instead of clearing it.
    box.optDocument_Click(2);  // no such choice
    EXPECT_EQ(box.rtfDocument->Text(), QStringLiteral("Missing InspirationAndCredits.txt"));
    box.optDocument_Click(frmAbout::kHistory);
    EXPECT_EQ(box.rtfDocument->Text(), QStringLiteral("1.0.0: first version\r\n"));
}

}  // namespace
}  // namespace qb
