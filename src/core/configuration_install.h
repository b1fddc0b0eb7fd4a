#pragma once

#include <QString>

namespace qb {

// Putting a new configuration file in place of gConfigurationPath (an update, the command-line
// file, another configuration set) without ever leaving a broken or half-written one there.

struct ConfigurationFileResult {
    bool ok = false;
    QString error;  // why not, in the words of the status bar; "" when ok
};

// The candidate parses and has every required section (FTPTransmission, Metadata, Story,
// Publications with at least one Publication). Nothing is loaded or shown.
ConfigurationFileResult CheckConfigurationFile(const QString& path);

// gConfigurationPath & " BAK": the copy of the previous configuration kept by an update.
QString ConfigurationBakPath();

// Checks the candidate, then, when asked, keeps the installed file as ConfigurationBakPath(),
// then replaces the installed file with the candidate through a temporary file renamed over it.
// A candidate that fails the check, or a copy that cannot be written, leaves the installed file
// as it was. Installing the installed file itself only checks it.
ConfigurationFileResult InstallConfigurationFile(const QString& candidate, bool keepBakCopy);

// Copies a file of the configuration set (a tips file) through a temporary file renamed over the
// target: a copy that fails leaves the target as it was.
ConfigurationFileResult CopyWholeFile(const QString& from, const QString& to);

// Puts the " BAK" copy back in place of the configuration file (after the new one failed to
// load); the copy stays. False when there is no copy or it cannot be written.
ConfigurationFileResult RestoreConfigurationBak();

// A user name names one file: not empty, no "/" or backslash, not "." or "..", no control character.
bool IsPlainUserName(const QString& name);

// A user's own configuration in a folder of per-user files (a file server's updates folder):
// <folder>/<first letter of the name, upper case, accent kept>/<name>.xml. "" when the folder is
// empty, the name is not a plain name, or the path would lie outside the folder (a symbolic link
// inside it pointing elsewhere).
QString ConfigurationUpdatePathFor(const QString& updatesFolder, const QString& userName);

}  // namespace qb
