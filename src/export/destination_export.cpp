/*
 * Chooses the writer for a destination's export format and gives every writer the same helpers:
 * labels read from the metadata and story controls, a replaceable clock, destination paths,
 * loading of the staged story XML, the workflow folder tree, line building and file writing.
 * ExportForDestination resets the lost characters, sets gExportSourceStory from the send folder
 * and the staged name of gNode, then hands over to one writer. Writers call BeginStagedExport,
 * which sets gExportDestination and gExportFile and loads that source story.
 */
#include "export/destination_export.h"

#include <QDir>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <array>

#include "core/config_metadata_fields.h"
#include "core/config_reading.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "editor/story_controls.h"
#include "export/editworks_export.h"
#include "export/indesign_export.h"
#include "export/lost_characters.h"
#include "export/milenium_export.h"
#include "export/newsml_export.h"
#include "export/nitf_export.h"
#include "export/quillboxml_export.h"
#include "export/rss_export.h"
#include "export/xpress_export.h"
#include "metadata/metadata_controls.h"
#include "platform/files/atomic_write.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/xml/xml_document.h"

namespace qb {

namespace {

// Pairs an export format name with its writer; only kWriterNames uses it.
struct WriterName {
    QLatin1String format;
    DestinationWriter writer;
};

// In the order the senders compare them; the first equal name wins.
constexpr std::array<WriterName, 7> kWriterNames{{
    {QLatin1String("NewsML"), DestinationWriter::NewsML},
    {QLatin1String("NITF"), DestinationWriter::NITF},
    {QLatin1String("InDesign"), DestinationWriter::InDesign},
    {QLatin1String("XPress"), DestinationWriter::XPress},
    {QLatin1String("RSS"), DestinationWriter::RSS},
    {QLatin1String("EditWorksQTrans"), DestinationWriter::EditWorksQTrans},
    {QLatin1String("MileniumInsert"), DestinationWriter::MileniumInsert},
}};

// Function-local static, empty until SetExportClock stores a function; ExportNow then falls back
// to the current date and time.
std::function<QDateTime()>& ClockFunction() {
    static std::function<QDateTime()> clock;
    return clock;
}

// A missing label yields an empty caption, not a failure.
QString Caption(const QLabel* label) { return label ? label->text() : QString(); }

// Text of the first top-level keyword item, column 0; empty when the tree is absent or has no
// items.
QString KeywordsRootText() {
    const QTreeWidget* tree = MetadataUi().treeKeywords;
    if (!tree || tree->topLevelItemCount() == 0)
        return QString();
    return tree->topLevelItem(0)->text(0);
}

// The metadata elements that make the levels of the workflow folder tree, in their order.
constexpr std::array<QLatin1String, 7> kFolderLevels{{
    QLatin1String("Publication"),
    QLatin1String("PublicationDate"),
    QLatin1String("Classification"),
    QLatin1String("SectionGeneral"),
    QLatin1String("SubSectionGeneral"),
    QLatin1String("SectionLocal"),
    QLatin1String("SubSectionLocal"),
}};

QString ElementText(const XmlNode& parent, const QString& name) { return ChildElement(parent, name).text(); }

}  // namespace

// Linear, case-sensitive search in kWriterNames order; any unmatched name, the empty one included,
// gives QuillboxML.
DestinationWriter DestinationWriterFor(const QString& exportFormat) {
    for (const WriterName& entry : kWriterNames) {
        if (exportFormat == entry.format)
            return entry.writer;
    }
    return DestinationWriter::QuillboxML;
}

bool ExportForDestination(const QString& exportFormat, QString& logType, int& mode) {
    gExportLostCharacters = LostCharacters();
    const DestinationWriter writer = DestinationWriterFor(exportFormat);
    // QuillboxML returns before gExportSourceStory is set and is the only writer that also takes
    // logType.
    if (writer == DestinationWriter::QuillboxML)
        return ExportQuillboxML(logType, mode);
    // Every writer below reads this path through BeginStagedExport, so it must be set before the
    // switch.
    gExportSourceStory = gSendFolder + StagedFileName(gNode);
    switch (writer) {
    case DestinationWriter::NewsML:
        return ExportNewsML(mode);
    case DestinationWriter::NITF:
        return ExportNITF(mode);
    case DestinationWriter::InDesign:
        return ExportInDesign(mode);
    case DestinationWriter::XPress:
        return ExportXPress(mode);
    case DestinationWriter::RSS:
        return ExportRSS(mode);
    case DestinationWriter::EditWorksQTrans:
        return ExportEditWorksQTrans(mode);
    case DestinationWriter::MileniumInsert:
        return ExportMileniumInsert(mode);
    case DestinationWriter::QuillboxML:
        break;
    }
    return false;
}

namespace {

// With no story controls registered, every caption stays empty.
std::array<QString, kStoryPartCount> PartCaptions() {
    std::array<QString, kStoryPartCount> captions;
    if (!ControlRegistry<StoryControls>::Has())
        return captions;
    for (int part = 0; part < kStoryPartCount; ++part)
        captions[part] = Caption(StoryUi().lblTextBox[part]);
    return captions;
}

}  // namespace

// Without metadata controls only the part captions are filled; the other fields keep their
// defaults.
ExportLabels CurrentExportLabels() {
    if (!ControlRegistry<MetadataControls>::Has()) {
        ExportLabels labels;
        labels.parts = PartCaptions();
        return labels;
    }
    const MetadataControls& ui = MetadataUi();
    return ExportLabels{
        .lastSaveDate = Caption(ui.lblLastSaveDate),
        .publication = Caption(ui.lblPublication),
        .classification = Caption(ui.lblClassification),
        .sectionGeneral = Caption(ui.lblSectionGeneral),
        .subSectionGeneral = Caption(ui.lblSubSectionGeneral),
        .sectionLocal = Caption(ui.lblSectionLocal),
        .subSectionLocal = Caption(ui.lblSubSectionLocal),
        .codeLocal1 = Caption(ui.lblCodeLocal1),
        .codeLocal2 = Caption(ui.lblCodeLocal2),
        .publicationDate = Caption(ui.lblPublicationDate),
        .publicationNumber = Caption(ui.lblPublicationNumber),
        .storyTypes = Caption(ui.lblStoryTypes),
        .keywordsRoot = KeywordsRootText(),
        .parts = PartCaptions(),
    };
}

QDateTime ExportNow() {
    const auto& clock = ClockFunction();
    return clock ? clock() : QDateTime::currentDateTime();
}

void SetExportClock(std::function<QDateTime()> clock) { ClockFunction() = std::move(clock); }

// A null node gives an empty name.
QString StagedFileName(const QTreeWidgetItem* node) { return node ? FileNameOf(node->text(0)) : QString(); }

// Cuts at the last dot: "story.v2.xml" gives "story.v2"; a name with no dot gives an empty string,
// not the whole name.
QString StagedBaseName(const QString& stagedFileName) {
    const qsizetype dot = stagedFileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : stagedFileName.left(dot);
}

// Removes every occurrence of " (initials)": with initials "JD", "Fire (JD).xml" becomes
// "Fire.xml".
QString WithoutInitialsSuffix(const QString& name, const QString& initials) {
    QString result = name;
    return result.remove(QStringLiteral(" (") + initials + QLatin1Char(')'));
}

QString ExportTextsFolder() { return NativePath(gExportTextsDirectory); }

// FTP mode takes the texts folder of the current server, joined with a forward slash; an empty
// entry or an index with no entry leaves the bare name. Other modes ignore dropInitials and join
// with the local texts folder.
QString DestinationPath(const QString& outputName, int mode, bool dropInitials) {
    if (mode == kExportModeFTP) {
        const QString folder = gFTPServerTextsDirectories.value(gFTPServerIndex);
        if (folder.isEmpty())
            return outputName;
        return folder + QLatin1Char('/') + (dropInitials ? WithoutInitialsSuffix(outputName, gInitials) : outputName);
    }
    const QString folder = ExportTextsFolder();
    return folder.isEmpty() ? outputName : JoinPath(folder, outputName);
}

// The message reads "Parsing error:" directly followed by the path, then the line, position,
// offending text and reason.
void ReportParseError(const QString& path, const XmlDocument& document) {
    const XmlParseError& error = document.parseError();
    AppPrompts().Message(QStringLiteral("Parsing error:") + path + QStringLiteral(", line:") +
                             QString::number(error.line) + QStringLiteral(", pos:") +
                             QString::number(error.linepos) + QLatin1Char(' ') + error.srcText.trimmed() +
                             QLatin1Char(' ') + error.reason,
                         MessageIcon::Critical, MessageButtons::OK);
    AppPrompts().Beep();
}

// The destination and export file are set before loading, so they hold the new values even when
// the load fails.
bool BeginStagedExport(XmlDocument& document, const QString& outputName, int mode, bool dropInitials) {
    gExportDestination = DestinationPath(outputName, mode, dropInitials);
    gExportFile = gSendFolder + outputName;
    return LoadStagedStory(document, gExportSourceStory);
}

bool LoadStagedStory(XmlDocument& document, const QString& path) {
    // Whitespace is kept before loading so the story's spacing reaches the writer unchanged.
    document.setPreserveWhiteSpace(true);
    if (document.load(path))
        return true;
    ReportParseError(path, document);
    return false;
}

void ReadLogStoryFile(const XmlNode& metadata) {
    gLogStoryFile = AttributeText(ChildElement(metadata, QStringLiteral("OriginalPath")), QStringLiteral("Name"));
}

// Four levels: publication, classification, then section and subsection, each general value
// falling back to its local one when empty.
void ReadPublicationLevels(const XmlNode& metadata) {
    const auto either = [&](const char* first, const char* second) {
        const QString text = ElementText(metadata, QLatin1String(first));
        return text.isEmpty() ? ElementText(metadata, QLatin1String(second)) : text;
    };
    gPublicationLevels = {
        ElementText(metadata, QStringLiteral("Publication")),
        ElementText(metadata, QStringLiteral("Classification")),
        either("SectionGeneral", "SectionLocal"),
        either("SubSectionGeneral", "SubSectionLocal"),
    };
}

// Date "0" stands for gColdStoryName; slashes and backslashes become dashes, so "A/B" gives "A-B"
// and a value cannot add levels. "." and "..", or a name holding NUL, return empty, which the
// caller skips.
QString FolderLevelName(const QString& value, bool isPublicationDate) {
    QString name = value;
    if (isPublicationDate && name == QLatin1String("0"))
        name = gColdStoryName;
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0)))
        return QString();
    return name;
}

// Levels come from the metadata elements present, in kFolderLevels order, and end with the base
// name; empty levels are skipped.
QString BuildDestinationFolderTree(const XmlNode& metadata, const QString& baseName) {
    const QString root = ExportTextsFolder();
    if (root.isEmpty())
        return QString();
    QStringList levels;
    for (const QLatin1String& element : kFolderLevels) {
        const XmlNode node = ChildElement(metadata, element);
        if (!node.isNull())
            levels << FolderLevelName(node.text(), element == QLatin1String("PublicationDate"));
    }
    levels << FolderLevelName(baseName, false);
    QString folder = root;
    for (const QString& level : levels) {
        if (level.isEmpty())
            continue;
        const QString next = JoinPath(folder, level);
        // The first level whose path would leave the texts folder stops the descent, and the
        // deepest folder reached so far is returned.
        if (!IsInsideFolder(next, root))
            break;
        // The result of mkdir is not checked, so an existing folder does not stop the descent.
        QDir().mkdir(next);  // an existing folder is the usual case
        folder = next;
    }
    return folder;
}

// Each line gets its tab indent and ends in CRLF.
void ExportLines::Line(int tabs, const QString& text) {
    text_ += QString(tabs, QLatin1Char('\t'));
    text_ += text;
    text_ += QLatin1String("\r\n");
}

bool WriteExportFile(const QString& path, const QByteArray& bytes) {
    // The output often replaces the staged copy it was made from: only a complete file may take
    // its place, so a full disk leaves the copy to be sent again later.
    QString error;
    // A final CRLF is appended to the bytes before writing.
    if (WriteFileAtomically(path, bytes + "\r\n", &error))
        return true;
    AppPrompts().Message(path + QStringLiteral(": ") + error, MessageIcon::Critical, MessageButtons::OK);
    return false;
}

// Keeps the computed destination as the folder; in workflow mode the destination then becomes the
// file inside it, or the bare name when no texts folder is set.
void FinishFolderDestination(const QString& outputName, int mode) {
    gExportDestinationFolder = gExportDestination;
    if (mode != kExportModeWorkflow)
        return;
    gExportDestination = ExportTextsFolder().isEmpty() ? outputName : JoinPath(gExportDestinationFolder, outputName);
}

}  // namespace qb
