#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/files/folder_walk.h"
#include "platform/xml/xml_document.h"

namespace qb {

// The tracking scan: every story copy of the shared tracking folder read afresh and put into one
// tree, grouped by publication date (or by author or last saver, then by date), publication,
// classification, section, sub-section and, optionally, form, with the story's photos and other
// files under it. The scan is a function of the folder, the options, the search and today's date;
// it builds a model of the tree (nodes with their keys, texts, tags, pictures and looks) and the
// count summary, and the tracking window shows that model.
//
// The node tags are what the rest of the window relies on: the first letter tells the node's kind
// ("S" story, "I" photo, "F" other file, "R" date group, none for the other group nodes) and the
// rest of a story's, photo's or file's tag is a bare file name in its tracking folder.

// ---- Tags and pictures ---------------------------------------------------------------------------

inline constexpr QChar kTrackingTagStory = u'S';
inline constexpr QChar kTrackingTagPhoto = u'I';
inline constexpr QChar kTrackingTagFile = u'F';
inline constexpr QChar kTrackingTagDateGroup = u'R';

// The pictures of the tree's image list, numbered from 1.
enum TrackingImage {
    kTrackingImageDateGroup = 1,
    kTrackingImagePublication = 2,
    kTrackingImageClassification = 3,
    kTrackingImageSection = 4,
    kTrackingImageSubSection = 5,
    kTrackingImageForm = 6,
    kTrackingImageEditorial = 7,  // a story in editorial status
    kTrackingImageLayout = 8,     // a story in layout status
    kTrackingImagePhoto = 9,
    kTrackingImageDispatch = 10,
    kTrackingImageOtherFile = 11,
};

// ---- Options -------------------------------------------------------------------------------------

enum class TrackingDispatch { ByPublicationDate, ByAuthor, ByLastSaveAuthor };

struct TrackingScanOptions {
    TrackingDispatch dispatch = TrackingDispatch::ByPublicationDate;
    bool classifyByForm = false;
    bool displayEditorial = false;  // stories in layout status are left out
    bool displayLayout = false;     // stories in editorial status are left out
    // What the configuration says, taken on the user-interface thread before the files are read.
    QString coldStoryName;     // gColdStoryName: the date group of a cold story
    int headLineRecipient = 3;  // gHeadLineRecipient: the part (0 to 6) that gives the headline
};

// The options as the program holds them now (the display flags of tracking_state.h, the
// configuration's cold-story name and headline part), with the window's dispatch and form choices.
TrackingScanOptions CurrentTrackingScanOptions(TrackingDispatch dispatch, bool classifyByForm);

// The search of a scan: an empty text means no search.
struct TrackingSearch {
    QString text;
    bool matchCase = false;
};

// ---- One story -----------------------------------------------------------------------------------

enum class TrackingStatus { Editorial, Layout };

// What the scan reads of one story copy. A missing element leaves its value empty.
struct TrackedStoryInfo {
    QString FileName;  // as listed, with extension, without folder
    QString Publication;
    QString Classification;
    QString Section;     // SectionLocal when that element exists, else SectionGeneral
    QString SubSection;  // SubSectionLocal when that element exists, else SubSectionGeneral
    QString DateKey;     // "yyyyMMdd"; the cold-story name for "0"; the text itself when it is no date
    QString DateText;    // the long date; empty for a cold story, no date, or a text that is no date
    std::optional<QDate> Date;  // the publication date, when it is one
    QString Form;
    QString DispatchName;  // author or last saver in those dispatch modes, else empty
    QString Headline;
    TrackingStatus Status = TrackingStatus::Editorial;
    bool Found = false;  // the search text is in the body
    QStringList Photos;  // bare file names of Images/ImageBag/Image, in document order
    QStringList Files;   // bare file names of Files/FileBag/File
};

// Reads a parsed story copy. Safe off the user-interface thread: it reads no program-wide state.
TrackedStoryInfo ReadTrackedStory(const XmlDocument& document, const QString& fileName,
                                  const TrackingScanOptions& options, const TrackingSearch& search);

// Loads and reads one file; std::nullopt when it cannot be loaded or does not parse (a copy being
// written, removed since the listing, or no XML).
std::optional<TrackedStoryInfo> LoadTrackedStory(const QString& path, const QString& fileName, XmlDocument& document,
                                                 const TrackingScanOptions& options, const TrackingSearch& search);

// The bare file name an href gives: the path it names (percent-decoded, "file:///" dropped), then
// what follows the last "/" or "\". Empty for an empty or missing href.
QString TrackedAttachmentName(const QString& href);

// ---- The tree model ------------------------------------------------------------------------------

// How a node is drawn.
enum class TrackingNodeLook {
    Default,     // the tree's own look
    PastDate,    // red (255, 0, 0), bold: a date group before today
    CurrentDate,  // grey (128, 128, 128), not bold: a date group of today or later
    Dispatch,    // bold
    Editorial,   // text in the system highlight colour
    Layout,      // black
    Attachment,  // black, not bold
};

struct TrackingNode {
    QString key;     // unique in the tree; empty for photo and file nodes
    int parent = -1;  // the index of the parent node in TrackingTreeModel::nodes; -1 at the top
    QString text;
    QString tag;
    int image = 0;  // TrackingImage
    bool expanded = false;
    TrackingNodeLook look = TrackingNodeLook::Default;
    bool found = false;  // light yellow background (255, 255, 0)

    friend bool operator==(const TrackingNode&, const TrackingNode&) = default;
};

struct TrackingScanTotals {
    int StoriesRead = 0;       // files read, whatever the display filter
    int EditorialShown = 0;    // story nodes in editorial status
    int LayoutShown = 0;       // story nodes in layout status
    int AttachmentsShown = 0;  // photo and other-file nodes
    int StoriesFound = 0;      // files whose body holds the search text, before the display filter

    friend bool operator==(const TrackingScanTotals&, const TrackingScanTotals&) = default;
};

// The nodes in the order they are added: a node's parent always comes before it.
struct TrackingTreeModel {
    QList<TrackingNode> nodes;
    TrackingScanTotals totals;
};

// Puts the stories into the tree, one after the other, as the scan reads them.
class TrackingTreeBuilder {
public:
    TrackingTreeBuilder(const TrackingScanOptions& options, const QDate& today);

    // Counts the story, and places it unless the display filter leaves it out.
    void Add(const TrackedStoryInfo& story);

    const TrackingTreeModel& Model() const { return model_; }
    TrackingTreeModel Take() { return std::move(model_); }

private:
    int Group(const QString& key, int parent, const QString& text, int image, bool* created = nullptr);

    TrackingScanOptions options_;
    QDate today_;
    TrackingTreeModel model_;
    QHash<QString, int> groups_;  // key -> index of a group node
    int storyNumber_ = 0;
};

// The count summary of the details panel: four lines, and the stories found after an empty line
// when there are some; CR LF between lines, none at the end. Reads the message texts.
QString TrackingSummaryText(const TrackingScanTotals& totals);

// ---- The scan ------------------------------------------------------------------------------------

struct TrackingScanResult {
    TrackingTreeModel model;
    QString summary;
};

// Whether the scan reads a listed name: names beginning with "." are copies another workstation
// is still writing (or has claimed).
bool IsTrackedCopyName(const QString& name);

// How a scan walks the tracking folder: its own files only, by `readers` threads (0: as many as
// suit the machine), each file read into a story by LoadTrackedStory.
FolderWalkOptions TrackingWalkOptions(int readers = 0);
FolderWalk<TrackedStoryInfo>::Reader TrackedStoryReader(const TrackingScanOptions& options, const TrackingSearch& search);

// The scan of a folder, from start to end: every regular file, in the order the file system
// lists them, read by `readers` threads (0: as many as suit the machine). A missing or unreadable
// folder gives an empty tree.
TrackingScanResult ScanTrackingFolder(const QString& folder, const TrackingScanOptions& options,
                                      const TrackingSearch& search, const QDate& today, int readers = 0);

// The number of reader threads a scan uses when not told.
int DefaultTrackingReaders();

}  // namespace qb
