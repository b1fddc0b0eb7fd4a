#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "library/story_summary.h"
#include "platform/xml/xml_document.h"

namespace qb {

// The walk through story folders shared by the library and the story search.
//
// Each folder is walked depth first: a folder's files, in the order the file system lists them,
// before its sub-folders, each sub-folder whole before the next. Sub-folders whose name begins
// with "." are skipped; a folder met twice (a link back up the tree) is walked once. Only regular
// files are met: a pipe or a device named like a story is never opened. The walk runs on a thread
// of its own with an XML document of its own, reports its progress, can be cancelled, and a second
// walk cannot start on the same object while one runs.

// One file the walk met.
struct StoryFolderFile {
    int root = 0;       // the index of its folder in the list the walk was started with
    QString path;       // the folder as given, then the sub-folders and the name as the file system spells them
    QString relative;   // the path without the folder and the separator after it ("2006/Match.XML")
};

// What a reader makes of one file.
struct StoryFolderRow {
    StoryFolderFile file;
    StorySummary summary;                     // name and extension always; the rest as read
    std::optional<XmlParseError> parseError;  // the file is a story that does not parse
};

// Reads one file, on the walk's thread, with the walk's document; nothing when the file gives no
// row. It must not touch widgets, prompts or program-wide state that the user interface changes.
using StoryFileReader = std::function<std::optional<StoryFolderRow>(const StoryFolderFile&, XmlDocument&)>;

// The row of a file for the library: every file gets one (a previous version ".bml" only when
// backups are included); stories and previous versions are read for their summary, and one
// that does not parse keeps only its name and extension and carries the parse error.
std::optional<StoryFolderRow> ReadLibraryRow(const StoryFolderFile& file, XmlDocument& document, bool includeBackups);

// A folder as the walk takes it: the configuration's separators made native, a trailing
// separator dropped (the root folder "/" stays); "" for an empty setting, which is never walked.
QString WalkFolderPath(const QString& folder);

class StoryFolderWalk : public QObject {
    Q_OBJECT

public:
    explicit StoryFolderWalk(QObject* parent = nullptr);
    // A running walk is cancelled and its thread waited for; what it found is dropped.
    ~StoryFolderWalk() override;

    // Walks the folders one after the other (an empty entry is skipped). False, and nothing
    // started, while a walk of this object runs.
    bool Start(const QStringList& folders, StoryFileReader reader);
    // The walk stops after the file it is reading; Finished(true) follows.
    void Cancel();
    // From Start until Finished has been delivered.
    bool IsRunning() const { return running_; }
    // Runs the event loop until the walk has ended, so that every signal has been delivered.
    void WaitForEnd();

signals:
    // Delivered on the thread the object lives in, in walk order.
    void RowsFound(const QList<qb::StoryFolderRow>& rows);
    void Progress(int filesMet, int rowsFound);  // every file met counts, whatever its kind
    void Finished(bool cancelled);

private:
    void Run(QStringList folders, StoryFileReader reader);
    void Deliver(QList<StoryFolderRow> rows, int filesMet, int rowsFound);
    void Join();

    std::thread thread_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
};

}  // namespace qb
