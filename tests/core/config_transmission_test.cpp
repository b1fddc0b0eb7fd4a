/*
 * Loads fixture files and in-line configurations, then checks what the FTPTransmission and mail
 * sections leave in the program's globals. These are flags, column captions, limits, the parallel
 * per-server lists and the mail recipients. Server lists are indexed from 1, with entry 0 outside
 * the file's servers, so two servers make lists of three. The reload tests show that a second file
 * replaces what the first one set, except entry 0 of the user list.
 */
#include <gtest/gtest.h>

#include "config_test_fixture.h"
#include "core/config_export_exchange.h"
#include "core/config_transmission.h"
#include "settings/ini_access.h"

namespace qb {
namespace {

using test::ConfigurationText;

// There are no helpers of its own, so each test starts from the reset program state and scratch
// preferences of ConfigurationTest.
class TransmissionSettings : public test::ConfigurationTest {};

TEST_F(TransmissionSettings, FTPAttributesAndServersFromTheFile) {
    ASSERT_TRUE(Load(QStringLiteral("transmission_first.xml")));
    EXPECT_FALSE(gFTPVisible);
    EXPECT_TRUE(gAddInitialsToFilenames);
    EXPECT_TRUE(gRemoteVisible);
    EXPECT_EQ(gFTPColumnName, QStringLiteral("Nom"));
    EXPECT_EQ(gFTPColumnSize, QStringLiteral("Taille"));
    EXPECT_EQ(gFTPColumnLastAccessed, QStringLiteral("Last Accessed"));  // empty: the default caption
    EXPECT_EQ(gFTPColumnDirectory, QStringLiteral("Dossier"));
    EXPECT_FALSE(gLogsEnabled);
    EXPECT_EQ(gNumberOfDailyLogsToKeep, 3);
    EXPECT_FALSE(gControlStoryBeforeTransmission);
    EXPECT_EQ(gMaxStories, 20);
    EXPECT_EQ(gMaxImages, 2);      // 2.5 rounds to even
    EXPECT_EQ(gMinSizeImage, 20);
    EXPECT_EQ(gMaxSizeImage, 0);   // beyond 16 bits: the default

    // gFTPServerCount counts the file's servers, while each list also carries entry 0, hence size
    // 3 for two servers.
    ASSERT_EQ(gFTPServerCount, 2);
    for (const QStringList* list : {&gFTPServerIPNumbers, &gFTPServerUsers, &gFTPServerPasswords,
                                    &gFTPServerDirectories, &gFTPServerTextsDirectories,
                                    &gFTPServerImagesDirectories, &gFTPServerLogsDirectories,
                                    &gFTPServerExportFormats}) {
        EXPECT_EQ(list->size(), 3);  // entries 0 to 2
    }
    EXPECT_EQ(gFTPServerIPNumbers[1], QStringLiteral("10.0.0.1"));
    EXPECT_EQ(gFTPServerUsers[1], QStringLiteral("desk"));
    EXPECT_EQ(gFTPServerPasswords[1], QStringLiteral("first-secret"));
    EXPECT_EQ(gFTPServerDirectories[1], QStringLiteral("/in"));
    EXPECT_EQ(gFTPServerTextsDirectories[1], QStringLiteral("texts"));
    EXPECT_EQ(gFTPServerImagesDirectories[1], QStringLiteral("photos"));
    EXPECT_EQ(gFTPServerLogsDirectories[1], QStringLiteral("logs"));
    EXPECT_EQ(gFTPServerExportFormats[1], QStringLiteral("NewsML"));
    // The second server leaves everything out or empty.
    EXPECT_EQ(gFTPServerIPNumbers[2], QStringLiteral("10.0.0.2"));
    EXPECT_EQ(gFTPServerUsers[2], QString());
    EXPECT_EQ(gFTPServerPasswords[2], QString());
    // An absent directory becomes "/" and an absent export format QuillboxML, while the user and
    // password stay empty.
    EXPECT_EQ(gFTPServerDirectories[2], QStringLiteral("/"));
    EXPECT_EQ(gFTPServerExportFormats[2], QStringLiteral("QuillboxML"));
}

// transmission_second.xml has an FTPTransmission without attributes, so the values checked here
// are the loader's defaults.
TEST_F(TransmissionSettings, DefaultsOfAnFTPTransmissionWithoutAttributes) {
    ASSERT_TRUE(Load(QStringLiteral("transmission_second.xml")));
    EXPECT_TRUE(gFTPVisible);  // "FALSE" is not "false"
    EXPECT_FALSE(gAddInitialsToFilenames);
    EXPECT_FALSE(gRemoteVisible);
    EXPECT_EQ(gFTPColumnName, QStringLiteral("Name"));
    EXPECT_EQ(gFTPColumnSize, QStringLiteral("Size"));
    EXPECT_EQ(gFTPColumnLastAccessed, QStringLiteral("Last Accessed"));
    EXPECT_EQ(gFTPColumnDirectory, QStringLiteral("Folder"));
    EXPECT_TRUE(gLogsEnabled);
    EXPECT_EQ(gNumberOfDailyLogsToKeep, 10);
    EXPECT_TRUE(gControlStoryBeforeTransmission);
    EXPECT_EQ(gMaxStories, 0);
    EXPECT_EQ(gMaxSizeImage, 0);
    EXPECT_FALSE(gSMTPVisible);
    EXPECT_FALSE(gSMTPDebug);  // "True" is not "true"
}

// Falls back to 10 on zero, non-numbers, empty text and 40000, which is beyond 16 bits. Otherwise
// it rounds halves to even ("2.5" gives 2, "3.5" gives 4) and accepts a leading space.
TEST_F(TransmissionSettings, NumberOfDailyLogsToKeep) {
    const std::pair<const char*, int> cases[] = {
        {"0", 10}, {"abc", 10}, {"", 10}, {"3", 3}, {"2.5", 2}, {"3.5", 4}, {" 7", 7}, {"40000", 10},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(LoadText(ConfigurationText(
            QString(), QStringLiteral("<FTPTransmission NumberOfDailyLogsToKeep=\"%1\"><FTPServer/></FTPTransmission>")
                           .arg(QString::fromLatin1(text)))));
        EXPECT_EQ(gNumberOfDailyLogsToKeep, expected);
    }
}

// The workstation's SMTPRecipient from the preferences file becomes entry 1, ahead of the file's
// own recipient. gSMTPRecipientCount is 3 while the list holds four entries, the first and the
// last empty.
TEST_F(TransmissionSettings, RecipientsPutTheWorkstationsOwnFirst) {
    WriteIniText(kSectionIdentification, QStringLiteral("SMTPRecipient"), QStringLiteral("me@harbour.example"));
    ASSERT_TRUE(Load(QStringLiteral("transmission_first.xml")));
    EXPECT_TRUE(gSMTPVisible);
    EXPECT_TRUE(gSMTPDebug);
    EXPECT_EQ(gSMTPServerName, QStringLiteral("mail.harbour.example"));
    EXPECT_EQ(gSMTPRecipientCount, 3);
    EXPECT_EQ(gSMTPRecipients, (QStringList{QString(), QStringLiteral("me@harbour.example"),
                                            QStringLiteral("desk@harbour.example"), QString()}));
}

// A new configuration never keeps a server, a password or a recipient of the previous one.
TEST_F(TransmissionSettings, AReloadGivesTheSecondFilesValuesOnly) {
    ASSERT_TRUE(Load(QStringLiteral("transmission_first.xml")));
    gFTPServerUsers[0] = QStringLiteral("ahale");  // the user's own login, set by the metadata reader
    ASSERT_TRUE(Load(QStringLiteral("transmission_second.xml")));

    // Only the second file's single server remains, at index 1. Entry 0 of the user list keeps the
    // value set between the loads, while entry 0 of the other lists is empty.
    EXPECT_EQ(gFTPServerCount, 1);
    EXPECT_EQ(gFTPServerIPNumbers, (QStringList{QString(), QStringLiteral("192.0.2.7")}));
    EXPECT_EQ(gFTPServerPasswords, (QStringList{QString(), QStringLiteral("second-secret")}));
    EXPECT_EQ(gFTPServerUsers, (QStringList{QStringLiteral("ahale"), QStringLiteral("web")}));
    EXPECT_EQ(gFTPServerExportFormats, (QStringList{QString(), QStringLiteral("QuillboxML")}));
    EXPECT_EQ(gFTPColumnName, QStringLiteral("Name"));
    EXPECT_EQ(gMaxStories, 0);

    EXPECT_EQ(gSMTPServerName, QStringLiteral("smtp.second.example"));
    EXPECT_EQ(gSMTPRecipients, (QStringList{QString(), QStringLiteral("web@second.example")}));
}

// export_exchange.xml sets the RSS title checked at the end. The prompts are cleared so that only
// the beep of the serverless load is counted.
TEST_F(TransmissionSettings, NoServerReportsTheMissingTagAndEmptiesTheRecord) {
    ASSERT_TRUE(Load(QStringLiteral("export_exchange.xml")));
    ASSERT_TRUE(Load(QStringLiteral("transmission_first.xml")));
    prompts.Clear();

    EXPECT_TRUE(Load(QStringLiteral("transmission_no_server.xml")));  // the load itself goes on
    EXPECT_EQ(prompts.BeepCount(), 1);
    EXPECT_EQ(gMaxStories, 5);
    // Without a server the count drops to 0 and each server list shrinks to its entry 0.
    EXPECT_EQ(gFTPServerCount, 0);
    EXPECT_EQ(gFTPServerPasswords, QStringList{QString()});
    // ExportFormats is not read without a server: the previous export settings stay.
    EXPECT_EQ(gRSSChannelTitle, QStringLiteral("Harbour news"));
}

// A file without a mail section turns mail and its debug flag off, but the server name and
// recipient count of the previous load remain.
TEST_F(TransmissionSettings, AnAbsentMailSectionKeepsServerAndRecipientsButHidesMail) {
    ASSERT_TRUE(Load(QStringLiteral("transmission_first.xml")));
    ASSERT_TRUE(Load(QStringLiteral("transmission_no_server.xml")));
    EXPECT_FALSE(gSMTPVisible);
    EXPECT_FALSE(gSMTPDebug);
    EXPECT_EQ(gSMTPServerName, QStringLiteral("mail.harbour.example"));
    EXPECT_EQ(gSMTPRecipientCount, 2);
}

}  // namespace
}  // namespace qb
