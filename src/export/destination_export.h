#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QTreeWidgetItem;

namespace qb {

class XmlDocument;
class XmlNode;

// What every destination writer shares: the choice of the writer for an export format, the names
// and destination paths a staged story gets, loading the staged copy, the source story path, the
// workflow folder tree, the publication levels, the text write and the tail. The senders (the FTP
// upload and the workflow send) set the program-wide variables of core/globals.h, call
// ExportForDestination and read what it leaves there.
//
// Every writer returns whether it produced its output; one that could not load, save or write
// has told the user why, and the sender sends nothing for that destination.

enum class DestinationWriter { NewsML, NITF, InDesign, XPress, RSS, EditWorksQTrans, MileniumInsert, QuillboxML };

// The writer of an export format: the names are compared exactly (letter case and blanks
// count); any other value, the empty one and "QuillboxML" among them, gives the native writer.
DestinationWriter DestinationWriterFor(const QString& exportFormat);

// Runs the writer of the export format for the staged story in gNode. logType goes to the
// native writer only. False when nothing was produced. gExportLostCharacters (lost_characters.h)
// then holds what the output could not hold.
bool ExportForDestination(const QString& exportFormat, QString& logType, int& mode);

// Export modes: how the destination paths are built.
inline constexpr int kExportModeFTP = 1;       // under the selected server's texts folder
inline constexpr int kExportModeWorkflow = 2;  // under gExportTextsDirectory, with the folder tree
inline constexpr int kExportModeUser = 3;      // the native writer to a workflow user or group

// The field names the writers print beside metadata values, with the keyword list's name:
// captions of the metadata panel, read once per export.
struct ExportLabels {
    QString lastSaveDate;
    QString publication;
    QString classification;
    QString sectionGeneral;
    QString subSectionGeneral;
    QString sectionLocal;
    QString subSectionLocal;
    QString codeLocal1;
    QString codeLocal2;
    QString publicationDate;
    QString publicationNumber;
    QString storyTypes;
    QString keywordsRoot;  // the text of the first node of the keywords tree
    std::array<QString, 7> parts;  // the captions of the seven story parts in the editor
};

// The captions as the metadata panel and the editor show them now; all empty without a main
// window.
ExportLabels CurrentExportLabels();

// The writers' clock: the current local time, or what a test set. An empty function restores
// the system clock.
QDateTime ExportNow();
void SetExportClock(std::function<QDateTime()> clock);

// ---- Shared steps ------------------------------------------------------------------------------

// The staged file name (the text of gNode, reduced to a file name) and its base name (up to the
// last ".", empty when there is none).
QString StagedFileName(const QTreeWidgetItem* node);
QString StagedBaseName(const QString& stagedFileName);

// " (initials)" taken out of a name, as the RSS writer sends a staged name under a texts folder.
QString WithoutInitialsSuffix(const QString& name, const QString& initials);

// Where a writer's output goes. Mode 1: the selected server's texts folder & "/" & name, or the
// bare name without a texts folder (a remote path keeps "/"); with dropInitials the initials
// suffix is taken out under a texts folder. Other modes: the local export texts folder joined
// with the name, or the bare name without one.
QString DestinationPath(const QString& outputName, int mode, bool dropInitials = false);

// The export texts folder as a local path ("" when none is configured).
QString ExportTextsFolder();

// Loads a staged copy. A file that does not parse is reported with the parser's reason, line and
// position (critical box, then a beep) and false is returned; the file stays untouched.
bool LoadStagedStory(XmlDocument& document, const QString& path);
void ReportParseError(const QString& path, const XmlDocument& document);

// The first steps of a writer that reads gExportSourceStory: gExportDestination (DestinationPath),
// gExportFile (the send folder & the output name), then the staged copy loaded (LoadStagedStory).
bool BeginStagedExport(XmlDocument& document, const QString& outputName, int mode, bool dropInitials = false);

// The source story path of the staged copy (Metadata/OriginalPath, attribute Name) into
// gLogStoryFile; empty when missing, so no history entry and no rename follow.
void ReadLogStoryFile(const XmlNode& metadata);

// The publication levels of the story into gPublicationLevels: publication, classification, the
// general section or else the local one, the general sub-section or else the local one.
void ReadPublicationLevels(const XmlNode& metadata);

// One folder name for a metadata value: separators become "-", a date's "/" included; the cold
// story's date "0" (for the PublicationDate level) is gColdStoryName. Empty when the value cannot
// name a folder ("", "." or "..").
QString FolderLevelName(const QString& value, bool isPublicationDate);

// The workflow folder tree under the export texts folder: one level per metadata element present
// (publication, date, classification, sections), then the base name; each folder made when
// missing. Levels that cannot name a folder are left out, and no folder is made outside the
// export texts folder. Returns the deepest folder (the export texts folder when no level
// applies), or "" when no export texts folder is configured: no tree is built from the root.
QString BuildDestinationFolderTree(const XmlNode& metadata, const QString& baseName);

// Collects a text writer's lines: TABs, the text, CR LF.
class ExportLines {
public:
    void Line(int tabs, const QString& text);
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Writes a text writer's output: the bytes followed by one CR LF, replacing the file whole. A
// failure is reported (critical box) and gives false; the old file then stays as it was.
bool WriteExportFile(const QString& path, const QByteArray& bytes);

// The tail of the writers that build the folder tree: gExportDestinationFolder takes
// gExportDestination; in the workflow mode the destination becomes that folder joined with the
// output name (the bare name without an export texts folder).
void FinishFolderDestination(const QString& outputName, int mode);

}  // namespace qb
