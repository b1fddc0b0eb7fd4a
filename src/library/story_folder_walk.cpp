/*
 * Builds library rows from story files and wraps the generic FolderWalk in a QObject. The
 * constructor forwards the walk's row, progress and finish callbacks as signals. Start, Cancel and
 * WaitForEnd pass straight through, with the reader count fixed at construction.
 */
#include "library/story_folder_walk.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace qb {

std::optional<StoryFolderRow> ReadLibraryRow(const StoryFolderFile& file, XmlDocument& document, bool includeBackups) {
    StoryFolderRow row;
    row.file = file;
    SetStoryFileColumns(file.relative, row.summary);
    const QString& extension = row.summary[kSummaryExtension];
    // When backups are excluded, a previous version is dropped before any parsing; files with
    // other extensions keep a name-only row.
    if (extension == u"bml" && !includeBackups)
        return std::nullopt;
    if (extension == u"xml" || extension == u"bml") {
        // On a parse failure the row keeps its name columns and carries the error rather than
        // being dropped.
        if (document.load(file.path))
            ReadStorySummary(document, row.summary);
        else
            row.parseError = document.parseError();
    }
    return row;
}

namespace {

// Reading is parsing, which scales with the cores; past four, the user interface taking the rows
// is the slower side.
constexpr int kMostReaders = 4;

int DefaultReaderCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown; the clamp then gives one
    // reader, and 8 cores give 4.
    return std::clamp(cores, 1, kMostReaders);
}

}  // namespace

StoryFolderWalk::StoryFolderWalk(QObject* parent, int readers)
    : QObject(parent), readerCount_(readers > 0 ? readers : DefaultReaderCount()) {
    walk_.OnRows([this](const QList<StoryFolderRow>& rows) { emit RowsFound(rows); });
    walk_.OnProgress([this](int filesMet, int rowsFound) { emit Progress(filesMet, rowsFound); });
    walk_.OnFinished([this](bool cancelled) { emit Finished(cancelled); });
}

StoryFolderWalk::~StoryFolderWalk() = default;

bool StoryFolderWalk::Start(const QStringList& folders, StoryFileReader reader) {
    FolderWalkOptions options;
    options.readers = readerCount_;
    return walk_.Start(folders, std::move(reader), std::move(options));
}

void StoryFolderWalk::Cancel() {
    walk_.Cancel();
}

void StoryFolderWalk::WaitForEnd() {
    walk_.WaitForEnd();
}

}  // namespace qb
