/*
 * Gives the tests paths to fixtures and to the demo folder, copies folders, and reads and writes
 * files, throwing std::runtime_error when a read or write fails. ResetWholeProgram clears every
 * program-wide setting before a test. The scope classes change something while they live and undo
 * it in their destructors. They point Qt's user settings at a scratch folder, make atomic writes
 * fail at the sync step, or mount a 64 KiB tmpfs that Fill can fill up.
 */
#include "support/test_support.h"

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/files/atomic_write.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>
#include <sys/mount.h>

namespace qb::test {

QString FixturePath(const QString& name) {
    return QStringLiteral(QB_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QString DemoFolder() {
    return QDir::cleanPath(QStringLiteral(QB_FIXTURES_DIR "/../../demo"));
}

void CopyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeps each file's path relative to `from`, creating its folders below `to` first.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so a file already at the target is left as it is.
        QFile::copy(source, target);
    }
}

void ResetWholeProgram() {
    ResetProgramState();
    ResetPreferences();
    ResetConfiguration();
    ResetInterfaceTexts();
    ResetMessageTexts();
    // Set after the resets, so the version that the captions are compared with is "1.0.0".
    gAppVersion = QStringLiteral("1.0.0");
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

ScratchDir::ScratchDir() {
    // A QTemporaryDir that could not be created is invalid; throwing stops the test before it uses
    // a folder that does not exist.
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a scratch folder");
}

QString ScratchDir::Path(const QString& name) const {
    // An empty name gives the folder itself.
    return name.isEmpty() ? dir_.path() : dir_.filePath(name);
}

QtUserSettingsScope::QtUserSettingsScope() {
    // folder_ is built before this body runs, so the folder already exists when Qt is pointed at
    // it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.Path());
}

// Qt has no getter for the path; its default for the user scope is the generic configuration folder.
QtUserSettingsScope::~QtUserSettingsScope() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

FullDiskScope::FullDiskScope() {
    FailAtomicWriteStepForTesting(AtomicWriteStep::Sync);
}

FullDiskScope::~FullDiskScope() {
    // nullopt ends the forced failure, so atomic writes work again for the next test.
    FailAtomicWriteStepForTesting(std::nullopt);
}

SmallFileSystem::SmallFileSystem() {
    QDir().mkpath(Path());
    // Mounting needs root; without it mounted_ stays false and the folder is an ordinary one.
    mounted_ = ::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", 0, "size=64k") == 0;
}

SmallFileSystem::~SmallFileSystem() {
    // MNT_DETACH detaches the file system even while a file on it is still open.
    if (mounted_)
        ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
}

QString SmallFileSystem::Path(const QString& name) const {
    const QString root = scratch_.Path(QStringLiteral("small"));
    return name.isEmpty() ? root : root + QLatin1Char('/') + name;
}

void SmallFileSystem::Fill() {
    QFile filler(Path(QStringLiteral("filler")));
    // If the file cannot be opened, nothing is filled.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray block(4096, 'x');
    // Flushing after each 4096-byte block makes the file system refuse the block that no longer
    // fits. Because the file is opened for appending, a second call adds to the filler that is
    // already there.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

}  // namespace qb::test
