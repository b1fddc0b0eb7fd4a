/*
 * Validates, installs, copies and restores configuration files, and derives a user's update path.
 * A file that cannot be read or written gives an error of "Error: ", the path, " - " and the
 * reason. InstallConfigurationFile reads the candidate's bytes, checks the candidate, then writes
 * those bytes over gConfigurationPath, either atomically or while keeping a " BAK" copy.
 * RestoreConfigurationBak copies that backup back with CopyWholeFile.
 */
#include "core/configuration_install.h"

#include "core/config_required.h"
#include "core/globals.h"
#include "platform/files/atomic_write.h"
#include "platform/files/paths.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QFileInfo>

namespace qb {

namespace {

ConfigurationFileResult Failure(const QString& path, const QString& why) {
    return {false, QStringLiteral("Error: ") + path + QStringLiteral(" - ") + why};
}

ConfigurationFileResult ReadWhole(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Failure(path, file.errorString());
    bytes = file.readAll();
    // readAll can stop short on a read error, so the device's error state is checked after it
    // rather than trusting the bytes.
    if (file.error() != QFileDevice::NoError) return Failure(path, file.errorString());
    return {true, QString()};
}

// The old file stays whole until the new one is complete.
ConfigurationFileResult WriteWhole(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!WriteFileAtomically(path, bytes, &error)) return Failure(path, error);
    return {true, QString()};
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    // Both files must exist: canonicalFilePath is empty for a missing file, so two missing paths
    // would otherwise compare equal.
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

}  // namespace

ConfigurationFileResult CheckConfigurationFile(const QString& path) {
    XmlDocument document;
    if (!document.load(path)) return {false, ParseErrorText(path, document.parseError())};
    if (const auto missing = FirstMissingRequiredPart(document.documentElement())) {
        return {false, MissingPartText(path, *missing)};
    }
    return {true, QString()};
}

QString ConfigurationBakPath() {
    return gConfigurationPath + QStringLiteral(" BAK");
}

ConfigurationFileResult InstallConfigurationFile(const QString& candidate, bool keepBakCopy) {
    QByteArray bytes;
    // Reading first makes a candidate that cannot be opened fail with its file error before any
    // parsing.
    const ConfigurationFileResult read = ReadWhole(candidate, bytes);
    if (!read.ok) return read;
    const ConfigurationFileResult check = CheckConfigurationFile(candidate);
    // When the candidate is the installed file itself, the check result is returned and nothing is
    // written, so the " BAK" copy is left as it was.
    if (!check.ok || SameFile(candidate, gConfigurationPath)) return check;

    if (!keepBakCopy) return WriteWhole(gConfigurationPath, bytes);
    // The " BAK" copy changes only with a configuration that is in place.
    QString error;
    if (!ReplaceFileKeepingPrevious(gConfigurationPath, bytes, ConfigurationBakPath(), &error)) {
        return Failure(gConfigurationPath, error);
    }
    return {true, QString()};
}

ConfigurationFileResult CopyWholeFile(const QString& from, const QString& to) {
    QByteArray bytes;
    const ConfigurationFileResult read = ReadWhole(from, bytes);
    return read.ok ? WriteWhole(to, bytes) : read;
}

ConfigurationFileResult RestoreConfigurationBak() {
    return CopyWholeFile(ConfigurationBakPath(), gConfigurationPath);
}

bool IsPlainUserName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (const QChar c : name) {
        // Both separators are refused on every platform, as are control characters, so a name
        // cannot add a folder level.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

QString ConfigurationUpdatePathFor(const QString& updatesFolder, const QString& userName) {
    if (updatesFolder.isEmpty() || !IsPlainUserName(userName)) return QString();
    const QString root = NativePath(updatesFolder);
    // On a system using "/", folder /srv/updates and user "émile" give /srv/updates/É/émile.xml;
    // toUpper changes the first letter's case but keeps its accent.
    const QString path = JoinPath(JoinPath(root, userName.left(1).toUpper()), userName + QStringLiteral(".xml"));
    return IsInsideFolder(path, root) ? path : QString();
}

}  // namespace qb
