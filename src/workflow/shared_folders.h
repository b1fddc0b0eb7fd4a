#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qb {

// The workflow's shared folders: one flat folder per login and per group under the workflow root,
// read and written at the same time by several workstations, with no server and no lock. Every
// reader and writer of those folders (and of the send folder) goes through these functions, which
// keep two promises:
// - a reader never meets half a file: a file appears under its name only complete, because it is
//   written under a hidden name ("." first, never listed) and renamed into place;
// - of two workstations that want the same file, one gets it: a file is claimed by renaming it to
//   a hidden name of this workstation, and a rename succeeds only once.

// Called with the folder and the name before each file is written into a shared folder, until
// called with an empty function. For tests of what a send does when a folder goes away midway.
void SetBeforePublishWriteForTesting(std::function<void(const QString& folder, const QString& name)> hook);

// ---- Names ----------------------------------------------------------------------------------

// A name that can stand as one path component: not empty, not "." or "..", no "/" or "\" and no
// control character. Names of users, groups and destinations come from configurations and files
// of other workstations: anything else names no folder.
bool IsPlainName(const QString& name);

// The folder of a login, group, destination or intercepted name: root + "/" + name, the name's
// case kept. std::nullopt when the root is empty or the name is not plain. Whether the folder
// exists is the caller's question.
std::optional<QString> FolderOfName(const QString& root, const QString& name);
// The same under gWorkflowDirectory.
std::optional<QString> WorkflowFolderOf(const QString& name);
// The same, only when that folder exists.
std::optional<QString> ExistingWorkflowFolderOf(const QString& name);

// True for a name the folder readers must not see: one beginning with "." (files being written,
// files claimed by a workstation).
bool IsHiddenName(const QString& name);

// Whether a file name matches a pattern of the folder readers ("*.xml", "*.nc", "{msg}.txt"):
// "*" any run of characters, "?" one character, every other character itself, in any letter
// case. A hidden name never matches.
bool MatchesPattern(const QString& name, const QString& pattern);

// The regular files directly in the folder whose names match the pattern, hidden names and
// symbolic links left out, in name order (letter case ignored). Empty for a missing folder.
QStringList ListFiles(const QString& folder, const QString& pattern);
// The name of the first such file, std::nullopt when there is none.
std::optional<QString> FirstFile(const QString& folder, const QString& pattern);

// Existence tests cheap enough to run every few seconds on a file server: nothing is opened and
// nothing is sorted.
// Whether a regular file of exactly this name lies in the folder (hidden names never do).
bool HoldsFile(const QString& folder, const QString& name);
// Whether at least one regular file matching "*.xml" (hidden names and links left out) lies
// directly in the folder; the folder is read only up to the first one.
bool HoldsStoryFile(const QString& folder);

// ---- Writing and taking files -----------------------------------------------------------------

// Puts bytes into the folder under `name` so that no reader ever sees them incomplete: they are
// written under a hidden temporary name, read back and compared, and only then renamed into
// place, replacing a file of that name. On failure the name is left as it was (no new file, no
// half file), the temporary file is gone, and false comes back with the reason in *error.
bool PublishFile(const QString& folder, const QString& name, const QByteArray& bytes, QString* error = nullptr);

// The files of one story, which a reader must find together or not at all. Each is first written
// under a hidden temporary name in its folder, read back and compared (Stage); only when every one
// is there does Commit give them their names, in the order they were staged (the story last, so
// that readers looking for stories find its photos already there). When a name cannot be given,
// the files of the group already named where no file had the name are taken out again, and the
// staged rest removed: no reader keeps part of the group. A file that replaced another stays, since
// taking it out would lose both. What was staged and not committed is removed when the group goes.
class PublishGroup {
public:
    enum class Mode {
        Replace,    // over a file of that name
        New,        // only where no file has the name
        NewOrSame,  // the same, but a file of that name with the same bytes counts as this one
    };

    PublishGroup() = default;
    ~PublishGroup();
    PublishGroup(const PublishGroup&) = delete;
    PublishGroup& operator=(const PublishGroup&) = delete;

    // False, with the reason in *error, when the file could not be written whole: nothing of it
    // is left then.
    bool Stage(const QString& folder, const QString& name, const QByteArray& bytes, Mode mode, QString* error = nullptr);
    // False, with the reason in *error, when a file could not take its name: the group is then
    // taken out as described above.
    bool Commit(QString* error = nullptr);

private:
    struct Entry {
        QString temporary;  // empty once named
        QString target;
        Mode mode;
        bool named = false;  // named where no file had the name: this group's to take out again
    };
    void Discard();

    QList<Entry> entries_;
};

// Copies a file into a folder under `name` as a publish of its bytes (replacing a file of that
// name); the source is left where it is. False, with the reason in *error, when the source cannot
// be read or nothing was published.
bool CopyFileInto(const QString& source, const QString& folder, const QString& name, QString* error = nullptr);

enum class MoveResult {
    Moved,       // the copy is in place and the source is gone
    SourceKept,  // the copy is in place, but the source could not be deleted
    Failed,      // nothing was published; the source is untouched
};
// Moves a file into a folder under `name` as a publish of its bytes; the published copy is checked
// against the source before the source is deleted, so a failure never loses the file.
MoveResult MoveFileInto(const QString& source, const QString& folder, const QString& name,
                        QString* error = nullptr);

// Many files taken over by one command (the take-in): each copy is published as PublishFile
// publishes it (hidden temporary name, read back, renamed into place), but the batch does not wait
// for each to reach the disk. Commit syncs the file systems written to once, and only then deletes
// the sources handed to RemoveAfterSync: an interruption before that leaves copies and sources
// both, and nothing is lost. A batch commits when it ends.
class PublishBatch {
public:
    PublishBatch() = default;
    ~PublishBatch();
    PublishBatch(const PublishBatch&) = delete;
    PublishBatch& operator=(const PublishBatch&) = delete;

    bool Publish(const QString& folder, const QString& name, const QByteArray& bytes, QString* error = nullptr);
    bool CopyInto(const QString& source, const QString& folder, const QString& name, QString* error = nullptr);
    void RemoveAfterSync(const QString& path);
    // False when the copies could not be synced: the sources then stay where they are.
    bool Commit();
    qsizetype PendingRemovals() const { return removals_.size(); }

private:
    QStringList folders_;
    QStringList removals_;
};

// This workstation's part of a claim name: host name and process, so that two programs never
// share one.
QString WorkstationClaimTag();

// A file taken away from the other workstations: it now lies under a hidden name of this one.
struct ClaimedFile {
    QString folder;
    QString name;       // the name it had, and takes back when released
    QString claimPath;  // where it lies while claimed
};
// Renames folder/name to its hidden claim name. std::nullopt when the file is not there (another
// workstation claimed it first, or it was never there) or the name is not plain.
std::optional<ClaimedFile> ClaimFile(const QString& folder, const QString& name);
// Gives the file its name back. A file that arrived under that name meanwhile is not replaced:
// the claim then stays and false comes back.
bool ReleaseClaim(const ClaimedFile& claim);
// Gives back their names to the files of the folder that a program of this workstation claimed
// and can no longer finish with: its process has ended (a take-in that was interrupted), or it is
// this program, which holds no claim between two of its commands. Claims of other workstations,
// and of programs of this one that still run, are left alone. The number of files given back.
int PutBackStaleClaims(const QString& folder);

}  // namespace qb
