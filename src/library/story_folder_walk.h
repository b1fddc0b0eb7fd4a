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
// its rows delivered as signals (see platform/files/folder_walk.h for the order and the rules).

using StoryFolderFile = FolderWalkFile;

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
    bool IsRunning() const { return walk_.IsRunning(); }
    // Runs the event loop until the walk has ended, so that every signal has been delivered.
    void WaitForEnd();

signals:
    // Delivered on the thread the object lives in, in walk order.
    void RowsFound(const QList<qb::StoryFolderRow>& rows);
    void Progress(int filesMet, int rowsFound);  // every file met counts, whatever its kind
    void Finished(bool cancelled);

private:
    FolderWalk<StoryFolderRow> walk_;
};

}  // namespace qb
