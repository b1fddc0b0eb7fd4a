#include "export/file_exports.h"

#include <QAction>
#include <QApplication>

#include <algorithm>

#include "core/globals.h"
#include "core/status_messages.h"
#include "core/window_menus.h"
#include "editor/story_controls.h"
#include "export/export_services.h"
#include "export/lost_characters.h"
#include "export/story_pdf_export.h"
#include "platform/desktop/shell_open.h"
#include "platform/files/atomic_write.h"
#include "platform/files/paths.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_text.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_document.h"
#include "settings/preferences.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

const QString kDefaultExtension = QStringLiteral("htm");
const QString kExtensionMark = QStringLiteral("extension=");

// The hourglass while an export works, the default pointer again on every way out.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// Every export starts from a cleared message panel and refuses a story never saved.
bool StartExport() {
    ClearStatusMessage();
    if (!gStoryFileName.isEmpty() && !gStoryFolder.isEmpty())
        return true;
    ShowStatusWarning(gMsgSaveExportedStory);
    return false;
}

// An output that could not hold every character is no clean success: the message says what was
// lost, with the warning picture.
void ReportExported(const QString& path, const LostCharacters& lost = LostCharacters()) {
    const QString text = gMsgExportedStory + QStringLiteral(": ") + path;
    if (lost.Any())
        ShowStatusMessage(text + QStringLiteral(" - ") + LostCharactersText(lost), true);
    else
        ShowStatusMessage(text);
    if (gStartAutoExport)
        ShellOpen(path);
}

void ReportWriteFailure(const QString& path, const QString& error) {
    ShowStatusWarning(path + QStringLiteral(": ") + error);
}

bool AllPartsEmpty() {
    const auto& parts = StoryUi().TextBox;
    return std::all_of(parts.begin(), parts.end(), [](const RichTextBox* part) { return part->TextLength() == 0; });
}

// The style sheet's parse error in the wording the style sheet's messages have always had.
QString StyleSheetParseError(const QString& sheetName, const XmlParseError& e) {
    return QStringLiteral("Parsing error:") + sheetName + QStringLiteral(", Ligne: ") + QString::number(e.line) +
           QStringLiteral(", position: ") + QString::number(e.linepos) + u' ' + Trim(e.srcText) + u' ' + e.reason;
}

QString StoryParseError(const XmlParseError& e) {
    return QStringLiteral("Parsing error:") + gStoryFileName + QStringLiteral(", line:") + QString::number(e.line) +
           QStringLiteral(", pos:") + QString::number(e.linepos) + u' ' + Trim(e.srcText) + u' ' + e.reason;
}

// The place of the parse error, when it has one, follows the description; a document that loaded
// has none, and no empty place is shown.
QString TransformationError(const QString& description, const XmlParseError& e) {
    if (e.line == 0 && e.linepos == 0 && e.srcText.isEmpty())
        return e.reason.isEmpty() ? description : description + u' ' + e.reason;
    return description + u' ' + e.reason + QStringLiteral(", line:") + QString::number(e.line) + QStringLiteral(" col: ") +
           QString::number(e.linepos) + QStringLiteral(" text: ") + e.srcText;
}

// What a failed transformation leaves out, counted in the interface's words.
XsltCounts InterfaceCounts() {
    return {gMsgXSLTMoreMessages, gMsgXSLTOneMoreMessage, gMsgXSLTProgressMessages, gMsgXSLTOneProgressMessage};
}

}  // namespace

QString ExportOutputPath(const QString& extension) {
    const qsizetype dot = gStoryFileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? gStoryFileName : gStoryFileName.left(dot);
    return JoinPath(gStoryFolder, base + u'.' + extension);
}

QString StyleSheetExtension(const XmlDocument& styleSheet) {
    QString extension = kDefaultExtension;
    for (XmlNode node = styleSheet.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeType() != XmlNodeType::Comment)
            continue;
        const QString text = node.text();
        const qsizetype mark = text.indexOf(kExtensionMark);
        if (mark >= 0)
            extension = Trim(text.mid(mark + kExtensionMark.size()));
    }
    return extension;
}

bool ExportExtensionAllowed(const QString& extension) {
    return !extension.isEmpty() && std::all_of(extension.begin(), extension.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

void mnuExportPDF_Click() {
    if (!StartExport())
        return;
    const WaitPointer wait;
    if (AllPartsEmpty()) {
        ShowStatusMessage(gMsgEmptyStory, true);
        return;
    }
    gPDFExportPath = ExportOutputPath(QStringLiteral("pdf"));
    QString error;
    LostCharacters lost;
    if (!ExportStoryPDF(&error, &lost)) {
        ReportWriteFailure(gPDFExportPath, error);
        return;
    }
    ReportExported(gPDFExportPath, lost);
}

// The story RTF as the draft box writes it, the images' paragraphs (when wanted) spliced in
// before the document's closing brace.
void mnuExportRTF_Click() {
    if (!StartExport())
        return;
    const WaitPointer wait;
    BuildStoryRTF();
    if (gRTFExportText.isEmpty()) {
        ShowStatusMessage(gMsgEmptyStory, true);
        return;
    }
    const QString path = ExportOutputPath(QStringLiteral("rtf"));
    RichTextBox& draft = *StoryUi().rtfDraft;
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    draft.SetSelRTF(gRTFExportText);

    QString rtf = draft.TextRTF();
    if (!gRTFExport.isEmpty()) {
        const qsizetype close = rtf.lastIndexOf(u'}');
        if (close >= 0)
            rtf.insert(close, gRTFExport);
        rtf += QStringLiteral("\r\n");
        gRTFExportText = rtf;
    }
    QString error;
    if (!WriteFileAtomically(path, RtfBytesFromString(rtf), &error)) {
        ReportWriteFailure(path, error);
        return;
    }
    ReportExported(path);
}

// The saved story file through a style sheet of the XSLT folder. The output never replaces the
// story file and never leaves the story's folder: the style sheet's extension must be a plain one.
void mnuExportXSL_Click(int index) {
    if (!StartExport())
        return;
    const WaitPointer wait;
    const auto& items = MenusUi().mnuExportXSL;
    if (index < 0 || index >= int(items.size()) || items[index] == nullptr)
        return;
    const QString sheetName = FileNameOf(items[index]->data().toString());

    XmlDocument styleSheet;
    if (!styleSheet.load(gXSLTFolder + sheetName)) {
        ShowStatusWarning(StyleSheetParseError(sheetName, styleSheet.parseError()));
        return;
    }
    const QString extension = StyleSheetExtension(styleSheet);
    if (!ExportExtensionAllowed(extension)) {
        ShowStatusWarning(sheetName + QStringLiteral(": \"") + extension +
                          QStringLiteral("\" is not a file extension of letters and digits"));
        return;
    }
    const QString path = ExportOutputPath(extension);
    const QString storyPath = JoinPath(gStoryFolder, gStoryFileName);
    if (CanonicalPath(path) == CanonicalPath(storyPath)) {
        ShowStatusWarning(sheetName + QStringLiteral(": the result would replace the story file ") + gStoryFileName);
        return;
    }

    XmlDocument story;
    if (!story.load(storyPath)) {
        ShowStatusWarning(StoryParseError(story.parseError()));
        return;
    }
    QString error;
    const std::optional<QByteArray> result = story.transformNodeToBytes(styleSheet, &error, InterfaceCounts());
    if (!result) {
        ShowStatusWarning(TransformationError(error, story.parseError()));
        return;
    }
    if (!WriteFileAtomically(path, *result + "\r\n", &error)) {
        ReportWriteFailure(path, error);
        return;
    }
    ReportExported(path);
}

}  // namespace qb
