#pragma once

#include <QString>
#include <QStringList>

namespace qb {

class XmlNode;

// How stories leave the workstation: the FTPTransmission and SMTPTransmission sections of the
// configuration. Values at program start (and after ResetTransmissionSettings): empty texts,
// False, 0 and empty records; a load that finds a section gives the defaults named here.

// ---- FTPTransmission: attributes ---------------------------------------------------------------
extern bool gFTPVisible;                      // True: FTP sending is offered (menu item and button)
extern bool gAddInitialsToFilenames;          // False: transmitted file names get the user's initials
extern bool gRemoteVisible;                   // False: the FTP window shows the server's listing
extern QString gFTPColumnName;                // "Name": caption of the FTP window's name column
extern QString gFTPColumnSize;                // "Size"
extern QString gFTPColumnLastAccessed;        // "Last Accessed"
extern QString gFTPColumnDirectory;           // "Folder"
extern bool gLogsEnabled;                     // True: daily transmission logs are written
extern int gNumberOfDailyLogsToKeep;          // 10; a configured 0 also gives 10
extern bool gControlStoryBeforeTransmission;  // True: stories are checked before they join the send list
extern int gMaxStories;                       // 0: most stories in one transmission, 0 = no limit
extern int gMaxImages;                        // 0: most photos in one transmission, 0 = no limit
extern int gMinSizeImage;                     // 0: smallest photo accepted, in KB, 0 = no limit
extern int gMaxSizeImage;                     // 0: largest photo accepted, in KB, 0 = no limit

// ---- The FTPServer record ------------------------------------------------------------------------
// Parallel lists numbered from 1 to gFTPServerCount; every list holds gFTPServerCount + 1 entries.
// Entry 0 is no server: in gFTPServerUsers it holds the user's own login (set by the metadata
// reader later in the same load), in the other lists it is empty.
extern int gFTPServerCount;
extern QStringList gFTPServerIPNumbers;         // ""
extern QStringList gFTPServerUsers;             // ""
// The servers' passwords, held only here as the configuration gives them: never logged, shown
// or copied into messages.
extern QStringList gFTPServerPasswords;         // ""
extern QStringList gFTPServerDirectories;       // "/"
extern QStringList gFTPServerTextsDirectories;  // ""
extern QStringList gFTPServerImagesDirectories; // ""
extern QStringList gFTPServerLogsDirectories;   // ""
extern QStringList gFTPServerExportFormats;     // "QuillboxML": an element name of ExportFormats

// ---- SMTPTransmission ----------------------------------------------------------------------------
extern bool gSMTPVisible;        // False: mail sending is offered (menu item and button)
extern bool gSMTPDebug;          // False: the mail window shows its debug label
extern QString gSMTPServerName;  // "": the mail server
// The recipient record, numbered from 1 to gSMTPRecipientCount (entry 0 unused): the recipient of
// the preferences file first, when it names one, then the configured ones in document order.
extern int gSMTPRecipientCount;
extern QStringList gSMTPRecipients;

// Reads FTPTransmission (found by the loader) and, when it lists at least one server, the
// export formats. The record is rebuilt from empty on every call. Without a server the status bar
// shows the "missing tag 'FTPServer'" error, and the export settings keep their values.
void ParseFTPTransmission(const XmlNode& root, const XmlNode& ftpTransmission);

// Reads SMTPTransmission when present (the recipients then rebuilt from empty); present or not,
// shows mail sending only when the section makes it visible.
void ParseSMTPTransmission(const XmlNode& root);

// The values at program start.
void ResetTransmissionSettings();

}  // namespace qb
