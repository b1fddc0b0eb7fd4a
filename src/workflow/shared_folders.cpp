/*
 * Implements the lock-free file protocol of the shared workflow folders on POSIX calls and Qt.
 * Readers list and test files through a wildcard match that skips every name starting with ".";
 * writers go through StageTemporary, which writes a hidden temporary file and reads it back, after
 * which a rename gives it its name, singly (PublishFile), as a group undone on failure
 * (PublishGroup), or as a batch synced once before sources are deleted (PublishBatch). Claims move
 * a file to a hidden name carrying host and process. The only shared state is the test hook called
 * before each staged write.
 */
#include "workflow/shared_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/config_workflow.h"
#include "platform/files/atomic_write.h"
#include "platform/files/paths.h"

namespace qb {

namespace {

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QChar Folded(QChar c) {
    return c.toCaseFolded();
}

// Wildcard matching with one step of backtracking per "*": linear in practice for the short
// patterns the readers use.
bool Wildcard(const QString& name, const QString& pattern) {
    // Greedy match with a single backtrack point: starP and starN remember the last "*" and where
    // in the name it began; on a mismatch the star swallows one more name character and matching
    // resumes after it. For "a.XML" against "*.xml" the star first takes nothing, 'a' fails
    // against '.', the star takes 'a', then ".XML" matches case-folded.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || Folded(pattern[p]) == Folded(name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the pattern's end match the empty rest of the name, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

std::function<void(const QString&, const QString&)>& BeforePublishWrite() {
    // A function-local static, empty until a test sets it; every StageTemporary call in the
    // process sees the same hook.
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

QString HiddenTemporaryName(const QString& name) {
    // The leading "." keeps the file out of every listing and pattern match, and the random
    // base-36 part lets several writers stage the same name at once: "{msg}.txt" becomes
    // ".{msg}.txt.<random>.part".
    return QLatin1Char('.') + name + QLatin1Char('.') +
           QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".part");
}

bool ReadWhole(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    bytes = file.readAll();
    // Both the open and the read are checked, so a file that opens but fails midway counts as
    // unreadable.
    if (file.error() != QFileDevice::NoError) {
        SetError(error, file.errorString());
        return false;
    }
    return true;
}

bool IsRegularFile(const QByteArray& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a regular file is not counted as one.
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Renames without replacing: the kernel's no-replace rename where the file system has it, else a
// second name made and the first removed (a link fails on an existing name), else a look first.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only the errors saying the flag is unsupported fall through to the fallbacks; any other
    // failure, EEXIST included, is final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
#endif
    // link never overwrites: it fails with EEXIST when the target exists, so the no-replace check
    // and the naming are one step.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());  // left behind, the hidden name is only a second name of the file
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Where links are unsupported too, the target is looked up first and the plain rename
    // attempted only when the name is free.
    struct stat info {};
    if (::lstat(to.constData(), &info) == 0)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

}  // namespace

void SetBeforePublishWriteForTesting(std::function<void(const QString& folder, const QString& name)> hook) {
    BeforePublishWrite() = std::move(hook);
}

bool IsPlainName(const QString& name) {
    // A leading "." alone is allowed here; hidden names are sorted out separately by IsHiddenName.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

std::optional<QString> FolderOfName(const QString& root, const QString& name) {
    if (root.isEmpty() || !IsPlainName(name))
        return std::nullopt;
    return JoinPath(NativePath(root), name);
}

std::optional<QString> WorkflowFolderOf(const QString& name) {
    return FolderOfName(gWorkflowDirectory, name);
}

std::optional<QString> ExistingWorkflowFolderOf(const QString& name) {
    std::optional<QString> folder = WorkflowFolderOf(name);
    // The folder is dropped when the path is not an existing directory, a file of that name
    // included.
    if (folder && !QFileInfo(*folder).isDir())
        folder.reset();
    return folder;
}

bool IsHiddenName(const QString& name) {
    return name.startsWith(QLatin1Char('.'));
}

bool MatchesPattern(const QString& name, const QString& pattern) {
    return !IsHiddenName(name) && Wildcard(name, pattern);
}

QStringList ListFiles(const QString& folder, const QString& pattern) {
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    // Symbolic links and entries other than files are left out by the filter; hidden names and
    // names not matching the pattern are removed next.
    QStringList names = dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    names.removeIf([&pattern](const QString& name) { return !MatchesPattern(name, pattern); });
    return names;
}

std::optional<QString> FirstFile(const QString& folder, const QString& pattern) {
    const QStringList names = ListFiles(folder, pattern);
    if (names.isEmpty())
        return std::nullopt;
    return names.first();
}

bool HoldsFile(const QString& folder, const QString& name) {
    if (folder.isEmpty() || !IsPlainName(name) || IsHiddenName(name))
        return false;
    return IsRegularFile(QFile::encodeName(JoinPath(folder, name)));
}

namespace {

// "*.xml" on the name's bytes, without making a string of every name of a large folder.
bool EndsInXml(const char* name, std::size_t length) {
    constexpr std::size_t kSuffix = 4;
    // A name shorter than four bytes, or one beginning with ".", never counts, so ".xml" itself is
    // rejected.
    if (length < kSuffix || name[0] == '.')
        return false;
    const char* end = name + length - kSuffix;
    // OR-ing 0x20 lowers ASCII capitals, so "X", "M" and "L" match too; the dot must match
    // exactly.
    return end[0] == '.' && (end[1] | 0x20) == 'x' && (end[2] | 0x20) == 'm' && (end[3] | 0x20) == 'l';
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool HoldsStoryFile(const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(folder);
    // DirCloser closes the handle on every return, including the early one at the first match.
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(path.constData()));
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!EndsInXml(entry->d_name, std::strlen(entry->d_name)))
            continue;
        // Links and other entry types are skipped: only a regular file counts.
        if (entry->d_type == DT_REG)
            return true;
        // Some file systems do not say what an entry is: ask this one entry.
        if (entry->d_type == DT_UNKNOWN && IsRegularFile(path + '/' + entry->d_name))
            return true;
    }
    return false;
}

namespace {

// A new file holding the bytes, left to the system to bring to the disk (PublishBatch syncs).
bool WriteNewFile(const QString& path, const QByteArray& bytes, QString* error) {
    // O_EXCL makes the open fail if the temporary name exists already, so two writers never share
    // one temporary file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, SystemError(errno));
        return false;
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Writes may be partial: the loop advances by what was written and retries calls
        // interrupted by a signal.
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write returning 0 makes no progress, so it is reported as a full disk rather than
            // looped on.
            SetError(error, SystemError(written == 0 ? ENOSPC : errno));
            ::close(fd);
            return false;
        }
        data += written;
        left -= written;
    }
    // A failing close counts as a failed write too.
    if (::close(fd) != 0) {
        SetError(error, SystemError(errno));
        return false;
    }
    return true;
}

// SyncEach stores through WriteFileAtomically; SyncLater writes with WriteNewFile and leaves
// syncing to PublishBatch::Commit.
enum class Durability { SyncEach, SyncLater };

enum class PublishResult {
    Published,  // the file is in place under its name
    Taken,      // a file of that name was there first (or arrived meanwhile): it stays, nothing changed
    Failed,     // nothing was published; the reason is in *error
};

// Writes the bytes under a hidden temporary name and reads them back: the temporary path, or
// std::nullopt with nothing left behind.
std::optional<QString> StageTemporary(const QString& folder, const QString& name, const QByteArray& bytes,
                                      Durability durability, QString* error) {
    // The name is checked before any path is built from it, so no separator or ".." reaches
    // JoinPath.
    if (!IsPlainName(name)) {
        SetError(error, QStringLiteral("not a file name: ") + name);
        return std::nullopt;
    }
    const QString temporary = JoinPath(folder, HiddenTemporaryName(name));
    // Every failure after this point goes through fail, which unlinks the temporary name, so a
    // failed stage leaves no file behind.
    const auto fail = [&](const QString& reason) {
        ::unlink(QFile::encodeName(temporary).constData());
        SetError(error, reason);
        return std::nullopt;
    };
    // The hook runs before the write, letting a test remove the folder midway.
    if (BeforePublishWrite())
        BeforePublishWrite()(folder, name);
    QString reason;
    const bool stored = durability == Durability::SyncEach ? WriteFileAtomically(temporary, bytes, &reason)
                                                             : WriteNewFile(temporary, bytes, &reason);
    if (!stored)
        return fail(reason);
    QByteArray written;
    // Reading back and comparing catches a write the file system accepted but did not store as
    // sent.
    if (!ReadWhole(temporary, written, &reason))
        return fail(reason);
    if (written != bytes)
        return fail(QStringLiteral("the file written differs from what was sent"));
    return temporary;
}

// Gives a staged file its name: over a file of that name when replace is set, else only where no
// file has the name. The temporary file stays where it is when the name could not be given.
PublishResult NameTemporary(const QByteArray& temporary, const QByteArray& target, bool replace, QString* error) {
    // With replace, rename puts the file over the old one in one step; otherwise RenameNoReplace
    // refuses an existing name.
    if (replace ? ::rename(temporary.constData(), target.constData()) == 0 : RenameNoReplace(temporary, target))
        return PublishResult::Published;
    // errno is saved before lstat can change it.
    const int code = errno;
    struct stat info {};
    // Only a no-replace naming that failed while the target exists is Taken; every other failure,
    // and any failure with replace, is Failed.
    const bool taken = !replace && ::lstat(target.constData(), &info) == 0;
    SetError(error, taken ? QStringLiteral("a file of that name is there") : SystemError(code));
    return taken ? PublishResult::Taken : PublishResult::Failed;
}

// Writes the bytes under a hidden temporary name, reads them back, then renames them into place
// over a file of that name.
bool Publish(const QString& folder, const QString& name, const QByteArray& bytes, QString* error,
             Durability durability = Durability::SyncEach) {
    const std::optional<QString> temporary = StageTemporary(folder, name, bytes, durability, error);
    if (!temporary)
        return false;
    const QByteArray temporaryName = QFile::encodeName(*temporary);
    // On any naming failure the temporary file is removed, so a failed publish leaves nothing
    // behind.
    if (NameTemporary(temporaryName, QFile::encodeName(JoinPath(folder, name)), true, error) == PublishResult::Published)
        return true;
    ::unlink(temporaryName.constData());
    return false;
}

// Whether the two files hold the same bytes.
bool SameBytes(const QString& one, const QString& other) {
    QByteArray first, second;
    // A file that cannot be read counts as different.
    return ReadWhole(one, first, nullptr) && ReadWhole(other, second, nullptr) && first == second;
}

}  // namespace

PublishGroup::~PublishGroup() {
    // A group destroyed before a successful Commit removes its staged temporaries; after one,
    // entries_ is empty and nothing is touched.
    Discard();
}

bool PublishGroup::Stage(const QString& folder, const QString& name, const QByteArray& bytes, Mode mode, QString* error) {
    const std::optional<QString> temporary = StageTemporary(folder, name, bytes, Durability::SyncEach, error);
    if (!temporary)
        return false;
    entries_.push_back({*temporary, JoinPath(folder, name), mode});
    return true;
}

bool PublishGroup::Commit(QString* error) {
    for (Entry& entry : entries_) {
        const QByteArray temporary = QFile::encodeName(entry.temporary);
        const QByteArray target = QFile::encodeName(entry.target);
        struct stat info {};
        // Whether the target existed is looked up before naming, so only files that took a free
        // name are marked as this group's to remove again.
        const bool occupied = ::lstat(target.constData(), &info) == 0;
        const PublishResult result = NameTemporary(temporary, target, entry.mode == Mode::Replace, error);
        // A NewOrSame entry whose name holds identical bytes counts as done: its temporary is
        // dropped and the existing file left in place.
        if (result == PublishResult::Published) {
            entry.named = !occupied;
        } else if (result == PublishResult::Taken && entry.mode == Mode::NewOrSame && SameBytes(entry.temporary, entry.target)) {
            ::unlink(temporary.constData());
        } else {
            // Discard unlinks the temporaries still unnamed, this failing entry's included, and
            // the targets this group took on free names; Replace entries that overwrote a file
            // stay.
            Discard();
            return false;
        }
        // An emptied temporary marks the entry done, so Discard removes its target only when named
        // is set.
        entry.temporary.clear();
    }
    entries_.clear();
    return true;
}

void PublishGroup::Discard() {
    for (const Entry& entry : std::as_const(entries_)) {
        if (!entry.temporary.isEmpty())
            ::unlink(QFile::encodeName(entry.temporary).constData());
        else if (entry.named)
            ::unlink(QFile::encodeName(entry.target).constData());
    }
    entries_.clear();
}

bool PublishFile(const QString& folder, const QString& name, const QByteArray& bytes, QString* error) {
    return Publish(folder, name, bytes, error);
}

namespace {

bool CopyBytesInto(const QString& source, const QString& folder, const QString& name, QByteArray& bytes,
                   QString* error) {
    // bytes is filled for the caller, so MoveFileInto can compare the copy's size with what was
    // read.
    return ReadWhole(source, bytes, error) && PublishFile(folder, name, bytes, error);
}

}  // namespace

bool CopyFileInto(const QString& source, const QString& folder, const QString& name, QString* error) {
    QByteArray bytes;
    return CopyBytesInto(source, folder, name, bytes, error);
}

MoveResult MoveFileInto(const QString& source, const QString& folder, const QString& name, QString* error) {
    QByteArray bytes;
    if (!CopyBytesInto(source, folder, name, bytes, error))
        return MoveResult::Failed;
    // Another sender may replace the copy at any moment; what must hold is that a whole file of
    // the source's size was there when the source goes.
    const QFileInfo copy(JoinPath(folder, name));
    // With 1000 bytes read, a 1000-byte regular file in place lets the source go; a missing copy
    // or any other size fails with the source untouched.
    if (!copy.isFile() || copy.size() != bytes.size()) {
        SetError(error, QStringLiteral("the copy is not in place"));
        return MoveResult::Failed;
    }
    QFile original(source);
    // The copy is already published here, so a failed delete is SourceKept, not Failed.
    if (!original.remove()) {
        SetError(error, original.errorString());
        return MoveResult::SourceKept;
    }
    return MoveResult::Moved;
}

namespace {

const QString kClaimMark = QStringLiteral(".claim-");

QString ClaimHost() {
    QString host = QSysInfo::machineHostName();
    // Only letters, digits, "-" and "_" are kept, so a host name never brings a "." or "/" into a
    // claim name; an empty result becomes "host".
    host.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != u'-' && c != u'_'; });
    if (host.isEmpty())
        host = QStringLiteral("host");
    return host;
}

// Whether a process of this machine may still be taking the file: it runs (or cannot be asked).
bool ProcessMayRun(qint64 pid) {
    // A pid of 0 or below, or this program's own, never counts as running: this program holds no
    // claim between its commands.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    // Signal 0 only probes; success, or any error but ESRCH (a process of another user, say),
    // means the process may still run.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

PublishBatch::~PublishBatch() {
    // The destructor commits, so a dropped batch still syncs and then deletes its sources.
    Commit();
}

bool PublishBatch::Publish(const QString& folder, const QString& name, const QByteArray& bytes, QString* error) {
    if (!qb::Publish(folder, name, bytes, error, Durability::SyncLater))
        return false;
    // Each folder is recorded once, so Commit syncs it once however many files went in.
    if (!folders_.contains(folder))
        folders_ << folder;
    return true;
}

bool PublishBatch::CopyInto(const QString& source, const QString& folder, const QString& name, QString* error) {
    QByteArray bytes;
    return ReadWhole(source, bytes, error) && Publish(folder, name, bytes, error);
}

void PublishBatch::RemoveAfterSync(const QString& path) {
    removals_ << path;
}

bool PublishBatch::Commit() {
    bool synced = true;
    for (const QString& folder : std::as_const(folders_)) {
        // The folder is opened only to get a descriptor for syncfs, which flushes the file system
        // it lies on.
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // synced is last in the condition so every remaining folder is still synced after one
        // fails, while that failure keeps the result false.
        synced = fd >= 0 && ::syncfs(fd) == 0 && synced;
        if (fd >= 0)
            ::close(fd);
    }
    folders_.clear();
    // Sources are deleted only when every folder synced; both lists are cleared either way, so a
    // failed batch leaves its sources and does not retry.
    if (synced) {
        for (const QString& path : std::as_const(removals_))
            ::unlink(QFile::encodeName(path).constData());
    }
    removals_.clear();
    return synced;
}

QString WorkstationClaimTag() {
    return ClaimHost() + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
}

std::optional<ClaimedFile> ClaimFile(const QString& folder, const QString& name) {
    if (!IsPlainName(name) || IsHiddenName(name))
        return std::nullopt;
    ClaimedFile claim{folder, name,
                      JoinPath(folder, QLatin1Char('.') + name + kClaimMark + WorkstationClaimTag())};
    const QByteArray from = QFile::encodeName(JoinPath(folder, name));
    if (!IsRegularFile(from))
        return std::nullopt;
    // The rename is one step: of two workstations racing for the file, the second finds the name
    // gone and gets std::nullopt.
    if (::rename(from.constData(), QFile::encodeName(claim.claimPath).constData()) != 0)
        return std::nullopt;
    return claim;
}

bool ReleaseClaim(const ClaimedFile& claim) {
    // No-replace, so a file that arrived under the name while it was claimed stays and the claim
    // is kept.
    return RenameNoReplace(QFile::encodeName(claim.claimPath), QFile::encodeName(JoinPath(claim.folder, claim.name)));
}

int PutBackStaleClaims(const QString& folder) {
    if (folder.isEmpty())
        return 0;
    // A claim name is "." + name + ".claim-" + host + "-" + process; host names hold no ".".
    const QString ours = kClaimMark + ClaimHost() + QLatin1Char('-');
    int released = 0;
    const QStringList hidden = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& file : hidden) {
        // The last occurrence of ".claim-", this host and "-" splits the name: for
        // ".a.xml.claim-ws1-42" the mark is at 6, the name is "a.xml" and the process 42.
        const qsizetype mark = file.lastIndexOf(ours);
        // A mark below 2 means it is missing or no name lies between the leading "." and it.
        if (!IsHiddenName(file) || mark <= 1)
            continue;
        bool number = false;
        const qint64 pid = file.mid(mark + ours.size()).toLongLong(&number);
        // A suffix that is not wholly a number, or a process that may still run, leaves the claim
        // alone.
        if (!number || ProcessMayRun(pid))
            continue;
        const ClaimedFile claim{folder, file.mid(1, mark - 1), JoinPath(folder, file)};
        if (IsPlainName(claim.name) && ReleaseClaim(claim))
            ++released;
    }
    return released;
}

}  // namespace qb
