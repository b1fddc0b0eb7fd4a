#pragma once

#include "platform/desktop/scoped_replacement.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace qb {

// Result codes of ShellOpen, in the manner of the Windows shell: above 32 is success.
constexpr int kShellOpened = 42;
constexpr int kShellFileNotFound = 2;
constexpr int kShellRefused = 5;        // an executable, a script, an address we do not open
constexpr int kShellNoAssociation = 31;  // the desktop found nothing to open it with

// Opens a document, a folder or a web address with the desktop's handler, never through a shell.
// - http, https and mailto addresses are opened; any other address is refused.
// - "file:" addresses and paths ("\" taken as "/") must name an existing document or folder.
//   Executables (a regular file with any execute bit, judged on the file a link points to),
//   scripts and launchers by extension (ScriptExtensions()), and special files (devices,
//   pipes, sockets) are refused.
// Callers may ignore the result: nothing is reported to the user.
int ShellOpen(const QString& target);

// The extensions, lower case and without the dot, of files that run something when opened.
const QStringList& ScriptExtensions();

// What actually hands an address to the desktop; tests replace it to see what would be opened.
using UrlOpener = std::function<bool(const QUrl& url)>;

// Installs an opener (an empty one restores QDesktopServices::openUrl); returns the previous.
UrlOpener SetUrlOpener(UrlOpener opener);

using ScopedUrlOpener = ScopedReplacement<UrlOpener, &SetUrlOpener>;

}  // namespace qb
