/*
 * Tests the frame of a configuration load. It covers missing and malformed files, required
 * sections checked in a fixed order, root attributes, the error text and beep count, and what a
 * load cut short leaves behind. A failed load returns false, beeps once and stores its message for
 * LastConfigurationError; ReportConfigurationError shows that message. The root attributes are
 * read before any section, and the load stops at the first missing required part.
 */
#include <gtest/gtest.h>

#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/configuration.h"
#include "config_test_fixture.h"

namespace qb {
namespace {

using test::ConfigurationText;
using test::kOneServer;

class ConfigurationFrame : public test::ConfigurationTest {};

TEST_F(ConfigurationFrame, MissingFileIsReportedNotSilent) {
    // A missing file is reported under "Parsing error: ", the same prefix as malformed XML.
    EXPECT_FALSE(Load(QStringLiteral("no_such_file.xml")));
    EXPECT_EQ(LastConfigurationError(),
              QStringLiteral("Parsing error: ") + gConfigurationPath + QStringLiteral(" The file does not exist"));
    EXPECT_EQ(prompts.BeepCount(), 1);
}

TEST_F(ConfigurationFrame, MalformedFileGivesReasonLineAndPosition) {
    EXPECT_FALSE(LoadText(QStringLiteral("<Quillbox>\n  <FTPTransmission>\n  <Metadata></Oops>\n</Quillbox>\n")));
    const QString error = LastConfigurationError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Parsing error: ") + gConfigurationPath + QStringLiteral(", line:3, pos:")))
        << error.toStdString();
    // The error quotes the text of the offending line.
    EXPECT_TRUE(error.contains(QStringLiteral(" <Metadata></Oops> "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Metadata"))) << error.toStdString();
    EXPECT_EQ(prompts.BeepCount(), 1);
}

TEST_F(ConfigurationFrame, ReportConfigurationErrorShowsTheTextInACriticalBox) {
    // With no stored error, nothing is shown.
    ReportConfigurationError();  // nothing to report yet
    EXPECT_TRUE(prompts.Messages().isEmpty());

    Load(QStringLiteral("no_such_file.xml"));
    // Gives the prompt stub a reply for the box before it opens.
    prompts.Answer(PromptAnswer::OK);
    ReportConfigurationError();
    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_EQ(prompts.Messages()[0].text, LastConfigurationError());
    EXPECT_EQ(prompts.Messages()[0].icon, MessageIcon::Critical);
}

// Each required part missing in turn: its exact text, one beep, False, and nothing read after it.
struct MissingCase {
    const char* name;
    const char* body;
    const char* suffix;
};

TEST_F(ConfigurationFrame, EachMissingRequiredPartStopsTheLoadWithItsText) {
    // The parts are tested in the order they are checked; each body holds every part checked
    // before the missing one.
    const MissingCase cases[] = {
        {"FTPTransmission", "<SMTPTransmission SMTPServerName=\"late\"/><Metadata/><Story/><Publications><Publication/></Publications>",
         "- missing section 'FTPTransmission'"},
        {"Metadata", "<FTPTransmission><FTPServer/></FTPTransmission><Story/><Publications><Publication/></Publications>",
         " - missing section 'Metadata'"},
        {"Story", "<FTPTransmission><FTPServer/></FTPTransmission><Metadata/><Publications><Publication/></Publications>",
         " - missing section 'Story'"},
        {"Publications", "<FTPTransmission><FTPServer/></FTPTransmission><Metadata/><Story/>",
         " - missing section 'Publications'"},
        {"Publication", "<FTPTransmission><FTPServer/></FTPTransmission><Metadata/><Story/><Publications><Other/></Publications>",
         " - missing tag 'Publication'"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the beep count belongs to that case alone.
        prompts.Clear();
        EXPECT_FALSE(LoadText(QStringLiteral("<Quillbox Version=\"7\">%1</Quillbox>").arg(QString::fromLatin1(c.body))));
        EXPECT_EQ(LastConfigurationError(), QStringLiteral("Error: ") + gConfigurationPath + QString::fromLatin1(c.suffix));
        EXPECT_EQ(prompts.BeepCount(), 1);
        EXPECT_EQ(gConfigurationVersion, QStringLiteral("7"));  // the root attributes come first
    }
    // Without FTPTransmission the mail section after it was never read.
    EXPECT_TRUE(gSMTPServerName.isEmpty());
}

TEST_F(ConfigurationFrame, ASuccessfulLoadClearsThePreviousError) {
    EXPECT_FALSE(Load(QStringLiteral("no_such_file.xml")));
    // The successful load adds no beep, so the earlier failure's single beep is all that remains.
    EXPECT_TRUE(Load(QStringLiteral("minimal.xml")));
    EXPECT_TRUE(LastConfigurationError().isEmpty());
    EXPECT_EQ(prompts.BeepCount(), 1);
}

// attributes is the root attribute text; version and encoding are the expected resulting globals.
struct RootCase {
    const char* attributes;
    const char* version;
    const char* encoding;
};

TEST_F(ConfigurationFrame, RootAttributes) {
    const RootCase cases[] = {
        {"", "???", "ISO-8859-1"},
        {"Version=\"\" StoriesEncoding=\"utf-8\"", "???", "ISO-8859-1"},
        {"Version=\"3.2 beta\" StoriesEncoding=\"UTF-8\"", "3.2 beta", "UTF-8"},
        {"Version=\" 4 \" StoriesEncoding=\"UTF-8 \"", " 4 ", "ISO-8859-1"},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(LoadText(ConfigurationText(QString::fromLatin1(c.attributes), kOneServer)));
        EXPECT_EQ(gConfigurationVersion, QString::fromLatin1(c.version));
        EXPECT_EQ(gStoriesEncoding, QString::fromLatin1(c.encoding));
    }
    ASSERT_TRUE(LoadText(ConfigurationText(
        QStringLiteral("Description=\"Demo set\" Language=\"English\" Client=\"Harbour Daily\""), kOneServer)));
    EXPECT_EQ(gConfigurationDescription, QStringLiteral("Demo set"));
    EXPECT_EQ(gConfigurationLanguage, QStringLiteral("English"));
    EXPECT_EQ(gClient, QStringLiteral("Harbour Daily"));
    // A load without these attributes empties them instead of keeping the previous values.
    ASSERT_TRUE(LoadText(ConfigurationText(QString(), kOneServer)));
    EXPECT_TRUE(gClient.isEmpty());
    EXPECT_TRUE(gConfigurationDescription.isEmpty());
}

TEST_F(ConfigurationFrame, ALoadInterruptedByAMissingSectionKeepsTheLaterSectionsOfThePreviousLoad) {
    ASSERT_TRUE(Load(QStringLiteral("workflow_first.xml")));
    // FTPTransmission is missing, so neither the workflow nor TextML is read again.
    EXPECT_FALSE(LoadText(QStringLiteral("<Quillbox><Workflow/><TextML/><Metadata/></Quillbox>")));
    // The earlier workflow values are still in place, because the interrupted load never reached
    // them.
    EXPECT_TRUE(gWorkflowVisible);
    EXPECT_EQ(gTextMLServerName, QStringLiteral("docs.harbour.example"));
}

}  // namespace
}  // namespace qb
