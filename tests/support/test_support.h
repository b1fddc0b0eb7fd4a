#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

namespace qb::test {

// Full path of a file in tests/fixtures.
QString FixturePath(const QString& name);

// The demonstration program folder (demo/ of the source tree).
QString DemoFolder();

// Copies every file below `from` to the same place below `to`, making the folders.
void CopyFolder(const QString& from, const QString& to);

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// Every program-wide value back to its built-in state, as a freshly started program before its
// configuration is read, with the version the window captions are tested against ("1.0.0").
void ResetWholeProgram();

// A fresh folder removed after the test; Path("a/b.txt") names a file inside it.
class ScratchDir {
public:
    ScratchDir();
    QString Path(const QString& name = QString()) const;

private:
    QTemporaryDir dir_;
};

// The default locale as it was when this was made comes back when it goes, however the test ends:
// a failed assertion must not leave the rest of the test program in another language.
class DefaultLocaleScope {
public:
    DefaultLocaleScope() = default;
    explicit DefaultLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocaleScope() { QLocale::setDefault(before_); }
    DefaultLocaleScope(const DefaultLocaleScope&) = delete;
    DefaultLocaleScope& operator=(const DefaultLocaleScope&) = delete;

private:
    QLocale before_;
};

// Qt's own user settings (its file dialog's last state, say) are read from and written to a fresh
// folder while this lives, then from the user's folder again: the next test must not find the
// settings path on a folder that is gone.
class QtUserSettingsScope {
public:
    QtUserSettingsScope();
    ~QtUserSettingsScope();
    QtUserSettingsScope(const QtUserSettingsScope&) = delete;
    QtUserSettingsScope& operator=(const QtUserSettingsScope&) = delete;

private:
    ScratchDir folder_;
};

// Every atomic file write fails at the flush to the disk, as on a full disk, while this lives.
class FullDiskScope {
public:
    FullDiskScope();
    ~FullDiskScope();
    FullDiskScope(const FullDiskScope&) = delete;
    FullDiskScope& operator=(const FullDiskScope&) = delete;
};

// A real full disk: a 64 KiB memory file system mounted on a fresh folder while this lives. Only
// root may mount one; elsewhere Mounted() is false and a test skips with kCannotMount.
class SmallFileSystem {
public:
    static constexpr const char* kCannotMount =
        "no small file system can be mounted here (the tests do not run as root)";

    SmallFileSystem();
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    QString Path(const QString& name = QString()) const;
    // A file named "filler" takes every block still free: the next write of a byte fails.
    void Fill();

private:
    ScratchDir scratch_;
    bool mounted_ = false;
};

}  // namespace qb::test
