/*
 * Opens targets with the desktop's handler after sorting them. "file:" addresses and plain paths
 * become local paths that must exist. Unless they are folders, they must be regular files with no
 * execute bit and no script extension. Any other address must pass IsOpenableWebAddress. Every
 * permitted open goes through OpenWithDesktop, which calls the installed UrlOpener or, when none
 * is set, QDesktopServices::openUrl.
 */
#include "platform/desktop/shell_open.h"

#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/desktop/web_address.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <sys/stat.h>

namespace qb {

namespace {

UrlOpener& CurrentOpener() {
    static UrlOpener opener;
    return opener;
}

bool OpenWithDesktop(const QUrl& url) {
    const UrlOpener& opener = CurrentOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

bool HasScriptExtension(const QString& path) {
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the text after the last dot counts, with case folded: "notes.tar.SH" gives "sh" and is
    // refused; a name with no dot passes.
    return dot >= 0 && ScriptExtensions().contains(name.mid(dot + 1).toLower());
}

bool IsExecutableFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // stat follows symbolic links, so a link is judged by the file it points to.
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

int OpenLocalPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return kShellFileNotFound;
    // The canonical path resolves links, so the open acts on the real file. The extension is
    // tested on both names, so a link "notes.txt" pointing to "run.sh" is refused.
    const QString target = info.canonicalFilePath();
    if (!info.isDir()) {
        // Anything that exists but is neither a folder nor a regular file (a device, pipe or
        // socket) fails isFile and is refused.
        if (!info.isFile() || IsExecutableFile(target) || HasScriptExtension(path) || HasScriptExtension(target))
            return kShellRefused;
    }
    return OpenWithDesktop(QUrl::fromLocalFile(target)) ? kShellOpened : kShellNoAssociation;
}

}  // namespace

const QStringList& ScriptExtensions() {
    static const QStringList extensions = {
        // shells and interpreters
        QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("csh"),
        QStringLiteral("ksh"), QStringLiteral("fish"), QStringLiteral("command"), QStringLiteral("py"),
        QStringLiteral("pyc"), QStringLiteral("pyw"), QStringLiteral("pl"), QStringLiteral("pm"),
        QStringLiteral("rb"), QStringLiteral("php"), QStringLiteral("lua"), QStringLiteral("tcl"),
        QStringLiteral("js"), QStringLiteral("mjs"), QStringLiteral("jar"),
        // Windows programs and scripts (Wine may run them)
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("msi"), QStringLiteral("cpl"),
        QStringLiteral("hta"), QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("jse"),
        QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("lnk"),
        QStringLiteral("reg"),
        // desktop launchers, self-running images and installers
        QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("flatpakref"),
        QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("deb"), QStringLiteral("rpm"),
        QStringLiteral("snap"),
    };
    return extensions;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

int ShellOpen(const QString& target) {
    const QString text = target.trimmed();
    if (text.isEmpty())
        return kShellFileNotFound;
    // Checked before HasUrlScheme, so local addresses never reach the web check, which refuses
    // "file:".
    if (text.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return OpenLocalPath(PathFromHref(text));
    if (HasUrlScheme(text)) {
        if (!IsOpenableWebAddress(text))
            return kShellRefused;
        return OpenWithDesktop(QUrl(text, QUrl::TolerantMode)) ? kShellOpened : kShellNoAssociation;
    }
    // Without a scheme the text is a path; a relative one is resolved by QFileInfo against the
    // current directory.
    return OpenLocalPath(NativePath(text));
}

}  // namespace qb
