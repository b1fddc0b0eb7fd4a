#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

enum class PublishResult {
    Published,  // the file is in place under its name
    Taken,      // a file of that name was there first (or arrived meanwhile): it stays, nothing changed
    Failed,     // nothing was published; the reason is in *error
};
// PublishFile that never replaces: of two workstations publishing the same name, one gets it.
PublishResult PublishNewFile(const QString& folder, const QString& name, const QByteArray& bytes,
                             QString* error = nullptr);

enum class MoveResult {
    Moved,       // the copy is in place and the source is gone
    SourceKept,  // the copy is in place, but the source could not be deleted
    Failed,      // nothing was published; the source is untouched
};
// Moves a file into a folder under `name` as a publish of its bytes; the published copy is checked
// against the source before the source is deleted, so a failure never loses the file.
MoveResult MoveFileInto(const QString& source, const QString& folder, const QString& name,
                        QString* error = nullptr);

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

}  // namespace qb
