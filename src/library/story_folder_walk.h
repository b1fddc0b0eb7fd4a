#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "library/story_summary.h"
#include "platform/files/folder_walk.h"
#include "platform/xml/xml_document.h"

namespace qb {

// The walk through story folders shared by the library and the story search: FolderWalk with
// its rows delivered as signals (see platform/files/folder_walk.h for the order and the rules),
// the files read by a few threads side by side.

using StoryFolderFile = FolderWalkFile;

// What a reader makes of one file.
struct StoryFolderRow {
    StoryFolderFile file;
    StorySummary summary;                     // name and extension always; the rest as read
    std::optional<XmlParseError> parseError;  // the file is a story that does not parse
};

// Reads one file, on one of the walk's reader threads, with that thread's document; nothing when
// the file gives no row. Several files are read at once by the same reader: it must not touch
// widgets, prompts, program-wide state that the user interface changes, or state of its own that
// is not safe to share between threads.
using StoryFileReader = std::function<std::optional<StoryFolderRow>(const StoryFolderFile&, XmlDocument&)>;

// The row of a file for the library: every file gets one (a previous version ".bml" only when
// backups are included); stories and previous versions are read for their summary, and one
// that does not parse keeps only its name and extension and carries the parse error.
std::optional<StoryFolderRow> ReadLibraryRow(const StoryFolderFile& file, XmlDocument& document, bool includeBackups);

class StoryFolderWalk : public QObject {
    Q_OBJECT

public:
    // `readers` threads read the files; 0 takes as many as suit this machine (at most four).
    explicit StoryFolderWalk(QObject* parent = nullptr, int readers = 0);
    // A running walk is cancelled and its threads waited for; what it found is dropped.
    ~StoryFolderWalk() override;

    // Walks the folders one after the other (an empty entry is skipped). False, and nothing
    // started, while a walk of this object runs.
    bool Start(const QStringList& folders, StoryFileReader reader);
    // The walk stops once the files being read are read; Finished(true) follows, after every
    // reader thread has ended.
    void Cancel();
    // From Start until Finished has been delivered.
    bool IsRunning() const { return walk_.IsRunning(); }
    // Runs the event loop until the walk has ended, so that every signal has been delivered.
    void WaitForEnd();
    // How many threads read the files.
    int ReaderCount() const { return readerCount_; }

signals:
    // Delivered on the thread the object lives in, in walk order.
    void RowsFound(const QList<qb::StoryFolderRow>& rows);
    // Every file met counts, whatever its kind; both counts only grow, and they count the files
    // and rows delivered so far.
    void Progress(int filesMet, int rowsFound);
    void Finished(bool cancelled);

private:
    int readerCount_;
    FolderWalk<StoryFolderRow> walk_;
};

}  // namespace qb
