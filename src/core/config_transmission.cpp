/*
 * Reads how stories leave the workstation. FTPTransmission attributes go into globals, its
 * FTPServer children into parallel per-server lists, and then the export formats are read.
 * SMTPTransmission goes into flags and a recipient list. The ServerFields table ties each
 * FTPServer attribute to its list and fallback, so clearing and appending walk the same eight
 * lists and keep their lengths equal. ResetTransmissionSettings restores the program-start values,
 * dropping the user's own login too.
 */
#include "core/config_transmission.h"

#include "core/config_controls.h"
#include "core/config_export.h"
#include "core/config_reading.h"
#include "core/globals.h"
#include "settings/ini_access.h"

#include <array>

namespace qb {

bool gFTPVisible;
bool gAddInitialsToFilenames;
bool gRemoteVisible;
QString gFTPColumnName;
QString gFTPColumnSize;
QString gFTPColumnLastAccessed;
QString gFTPColumnDirectory;
bool gLogsEnabled;
int gNumberOfDailyLogsToKeep;
bool gControlStoryBeforeTransmission;
int gMaxStories;
int gMaxImages;
int gMinSizeImage;
int gMaxSizeImage;

int gFTPServerCount;
QStringList gFTPServerIPNumbers;
QStringList gFTPServerUsers;
QStringList gFTPServerPasswords;
QStringList gFTPServerDirectories;
QStringList gFTPServerTextsDirectories;
QStringList gFTPServerImagesDirectories;
QStringList gFTPServerLogsDirectories;
QStringList gFTPServerExportFormats;

bool gSMTPVisible;
bool gSMTPDebug;
QString gSMTPServerName;
int gSMTPRecipientCount;
QStringList gSMTPRecipients;

namespace {

constexpr int kDefaultDailyLogsToKeep = 10;

// One attribute of FTPServer and the list of the record that receives it.
struct ServerField {
    const char* attribute;
    QStringList* list;
    const char* fallback;  // for an absent or empty attribute
};

// A function-local static built on the first call; it holds the addresses of the eight server
// lists.
const std::array<ServerField, 8>& ServerFields() {
    static const std::array<ServerField, 8> fields = {{
        {"IPNumber", &gFTPServerIPNumbers, ""},
        {"User", &gFTPServerUsers, ""},
        {"Password", &gFTPServerPasswords, ""},
        {"FTPDirectory", &gFTPServerDirectories, "/"},
        {"TextsDirectory", &gFTPServerTextsDirectories, ""},
        {"ImagesDirectory", &gFTPServerImagesDirectories, ""},
        {"LogsDirectory", &gFTPServerLogsDirectories, ""},
        {"ExportFormat", &gFTPServerExportFormats, "QuillboxML"},
    }};
    return fields;
}

// An empty record. Entry 0 of the user list is the user's own login, which is not part of the
// servers: it stays.
void ClearServerRecord(bool keepOwnLogin) {
    // value(0) gives an empty text when the list is still empty, as it is before the first clear.
    const QString ownLogin = keepOwnLogin ? gFTPServerUsers.value(0) : QString();
    // Each list becomes one empty entry, so entry 0 exists before the user list's own login is put
    // back.
    for (const ServerField& field : ServerFields()) *field.list = QStringList{QString()};
    gFTPServerUsers[0] = ownLogin;
    gFTPServerCount = 0;
}

void AppendServer(const XmlNode& server) {
    for (const ServerField& field : ServerFields()) {
        // Each server adds one entry to every list, using the fallback for a missing value. A
        // server giving only IPNumber gets directory "/" and format "QuillboxML".
        field.list->append(AttributeTextOr(server, QString::fromLatin1(field.attribute),
                                           QString::fromLatin1(field.fallback)));
    }
    ++gFTPServerCount;
}

void ReadFTPAttributes(const XmlNode& ftp) {
    // ReadFlag's third argument is the value used when the section does not decide.
    gFTPVisible = ReadFlag(ftp, QStringLiteral("Visible"), true);
    SetFTPCommandsVisible(gFTPVisible);

    gAddInitialsToFilenames = ReadFlag(ftp, QStringLiteral("AddInitialsToFilenames"), false);
    gRemoteVisible = ReadFlag(ftp, QStringLiteral("RemoteVisible"), false);
    gFTPColumnName = AttributeTextOr(ftp, QStringLiteral("Name"), QStringLiteral("Name"));
    gFTPColumnSize = AttributeTextOr(ftp, QStringLiteral("Size"), QStringLiteral("Size"));
    gFTPColumnLastAccessed = AttributeTextOr(ftp, QStringLiteral("LastAccessed"), QStringLiteral("Last Accessed"));
    gFTPColumnDirectory = AttributeTextOr(ftp, QStringLiteral("Directory"), QStringLiteral("Folder"));

    gLogsEnabled = ReadFlag(ftp, QStringLiteral("LogsEnabled"), true);
    SetCheckLogsCommandVisible(gLogsEnabled);
    // Keeping no log at all is not offered: 0, like no number, means the usual ten.
    gNumberOfDailyLogsToKeep = NumberFromText(AttributeText(ftp, QStringLiteral("NumberOfDailyLogsToKeep")), 0);
    if (gNumberOfDailyLogsToKeep == 0) gNumberOfDailyLogsToKeep = kDefaultDailyLogsToKeep;

    gControlStoryBeforeTransmission = ReadFlag(ftp, QStringLiteral("ControlStoryBeforeTransmission"), true);
    // The four limits fall back to 0, which the header treats as no limit.
    gMaxStories = NumberFromText(AttributeText(ftp, QStringLiteral("MaxStories")), 0);
    gMaxImages = NumberFromText(AttributeText(ftp, QStringLiteral("MaxImages")), 0);
    gMinSizeImage = NumberFromText(AttributeText(ftp, QStringLiteral("MinSizeImage")), 0);
    gMaxSizeImage = NumberFromText(AttributeText(ftp, QStringLiteral("MaxSizeImage")), 0);
}

void AppendRecipient(const QString& recipient) {
    gSMTPRecipients.append(recipient);
    ++gSMTPRecipientCount;
}

}  // namespace

void ParseFTPTransmission(const XmlNode& root, const XmlNode& ftpTransmission) {
    ReadFTPAttributes(ftpTransmission);

    // A new configuration never keeps a server (or its password) of the previous one.
    ClearServerRecord(/*keepOwnLogin*/ true);
    const QList<XmlNode> servers = ChildElements(ftpTransmission, QStringLiteral("FTPServer"));
    // Without a server, the lists hold only entry 0, the count is 0, and the export formats are
    // not read.
    if (servers.isEmpty()) {
        ShowConfigurationError(QStringLiteral("Error: ") + gConfigurationPath + QStringLiteral(" - missing tag 'FTPServer'"));
        return;
    }
    for (const XmlNode& server : servers) AppendServer(server);

    const XmlNode exportFormats = ChildElement(root, QStringLiteral("ExportFormats"));
    if (!exportFormats.isNull()) ParseExportFormats(exportFormats);
}

void ParseSMTPTransmission(const XmlNode& root) {
    // Reset on every call, so a missing section hides mail; the server name and recipients keep
    // their earlier values then.
    gSMTPVisible = false;
    gSMTPDebug = false;
    const XmlNode smtp = ChildElement(root, QStringLiteral("SMTPTransmission"));
    if (!smtp.isNull()) {
        gSMTPVisible = ReadFlag(smtp, QStringLiteral("Visible"), false);
        gSMTPDebug = ReadFlag(smtp, QStringLiteral("Debug"), false);
        gSMTPServerName = AttributeText(smtp, QStringLiteral("SMTPServerName"));

        // Entry 0 is a placeholder, so recipients are numbered from 1.
        gSMTPRecipients = QStringList{QString()};
        gSMTPRecipientCount = 0;
        const QString workstationRecipient =
            ReadIniKey(kSectionIdentification, QStringLiteral("SMTPRecipient")).value_or(QString());
        // The preferences file's recipient, when non-empty, becomes recipient 1, ahead of the
        // configured ones.
        if (!workstationRecipient.isEmpty()) AppendRecipient(workstationRecipient);
        for (const XmlNode& recipient : ChildElements(smtp, QStringLiteral("SMTPRecipient"))) {
            // An empty or absent Name still takes a place and is counted.
            AppendRecipient(AttributeText(recipient, QStringLiteral("Name")));
        }
    }
    // Always called, so mail commands follow this load whether or not the section exists.
    SetMailCommandsVisible(gSMTPVisible);
}

void ResetTransmissionSettings() {
    gFTPVisible = false;
    gAddInitialsToFilenames = false;
    gRemoteVisible = false;
    gFTPColumnName.clear();
    gFTPColumnSize.clear();
    gFTPColumnLastAccessed.clear();
    gFTPColumnDirectory.clear();
    gLogsEnabled = false;
    gNumberOfDailyLogsToKeep = 0;
    gControlStoryBeforeTransmission = false;
    gMaxStories = 0;
    gMaxImages = 0;
    gMinSizeImage = 0;
    gMaxSizeImage = 0;
    // False also drops the user's own login kept in entry 0.
    ClearServerRecord(/*keepOwnLogin*/ false);

    gSMTPVisible = false;
    gSMTPDebug = false;
    gSMTPServerName.clear();
    gSMTPRecipients = QStringList{QString()};
    gSMTPRecipientCount = 0;
}

}  // namespace qb
