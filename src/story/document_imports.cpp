#include "story/document_imports.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "core/globals.h"
#include "platform/desktop/bounded_process.h"
#include "editor/editor_services.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/text/text_codec.h"
#include "platform/xml/xml_root.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/story_controls.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "story/new_story.h"
#include "story/story_services.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

constexpr int kConversionTimeoutMs = 120000;
constexpr int kMainTextPart = 6;

const QByteArray kCompoundFileSignature = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
const QByteArray kZipEntrySignature = QByteArrayLiteral("PK\x03\x04");
constexpr qsizetype kZipEntryHeader = 30;  // the fixed part of an entry's local header, its name after it
constexpr char kOpenDocumentText[] = "application/vnd.oasis.opendocument.text";

int LittleEndian16(const QByteArray& bytes, qsizetype at) {
    return static_cast<uchar>(bytes[at]) | static_cast<uchar>(bytes[at + 1]) << 8;
}

// A ZIP package of a word processor: an OpenDocument text names its type in its first entry,
// "mimetype", stored as it stands; the parts of a Word package lie under "word/". The entries'
// local headers are looked for where they stand, so a package damaged at its end still goes to
// the converter, which reports it.
bool IsWordProcessorPackage(const QByteArray& bytes) {
    if (bytes.sliced(kZipEntryHeader).startsWith(QByteArray("mimetype") + kOpenDocumentText))
        return true;
    for (qsizetype at = 0; (at = bytes.indexOf(kZipEntrySignature, at)) >= 0; at += kZipEntrySignature.size()) {
        if (at + kZipEntryHeader > bytes.size())
            break;
        const qsizetype nameLength = LittleEndian16(bytes, at + 26);
        if (bytes.mid(at + kZipEntryHeader, nameLength).startsWith("word/"))
            return true;
    }
    return false;
}

// A word processor's document saved as one XML file, and the converter's filter that reads it:
// Word's XML document of 2003, or an OpenDocument text in a single file (the converter reads both,
// whatever their name).
std::optional<WordProcessorDocument> WordProcessorXmlAt(const QString& path) {
    const std::optional<XmlRootElement> root = ReadXmlRootElement(path);
    if (!root)
        return std::nullopt;
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    if (root->is(u"http://schemas.microsoft.com/office/word/2003/wordml", u"wordDocument"))
        return WordProcessorDocument{QStringLiteral("MS Word 2003 XML")};
    if (root->is(office, u"document") &&
        root->attribute(office, u"mimetype").value_or(QString()).startsWith(QLatin1String(kOpenDocumentText)))
        return WordProcessorDocument{QStringLiteral("OpenDocument Text Flat XML")};
    return std::nullopt;
}

QString& ChosenConverter() {
    static QString program;
    return program;
}

// The document's rich text, already in rtfDraft, becomes the main text of the new story.
void PutDraftIntoMainText(StoryControls& w) {
    RichTextBox& draft = *w.rtfDraft;
    draft.SetSelStart(0);
    draft.SetSelLength(draft.TextLength());
    draft.SetSelFontName(gFontName[kMainTextPart]);
    draft.SetSelFontSize(gFontSize[kMainTextPart]);
    draft.SetSelAlignment(RichTextBox::kAlignLeft);
    w.TextBox[kMainTextPart]->SetTextRTF(draft.TextRTF());
    gStoryModified = true;
}

void ImportFile(int fileType) {
    StoryControls& w = StoryUi();
    ClearStatusMessage();
    StoryWindow()->setCursor(Qt::WaitCursor);
    InitializeStory();
    if (w.rtfDraft->LoadFile(gOpenStoryPath, fileType))
        PutDraftIntoMainText(w);
    else
        ShowStatusMessage(gMsgUnknownStory + QStringLiteral(": ") + gOpenStoryPath, true);
    StoryWindow()->unsetCursor();
}

}  // namespace

void SwitchOffWordProcessor() {
    ShowStatusMessage(gMsgWordNotInstalled, true);
    gWordAvailable = false;
    if (QAction* button = ToolbarsUi().ToolbarEdition->Button(QStringLiteral("SpellChecker")))
        button->setEnabled(false);
    MenusUi().mnuToolsSpellChecker->setEnabled(false);
}

std::optional<WordProcessorDocument> WordProcessorDocumentAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : file.read(4096);
    if (bytes.startsWith(kCompoundFileSignature) || bytes.startsWith("{\\rtf"))
        return WordProcessorDocument{};
    if (bytes.startsWith(kZipEntrySignature)) {
        if (bytes.size() > kZipEntryHeader && IsWordProcessorPackage(bytes))
            return WordProcessorDocument{};
        return std::nullopt;
    }
    return WordProcessorXmlAt(path);
}

bool IsWordProcessorDocument(const QString& path) {
    return WordProcessorDocumentAt(path).has_value();
}

std::optional<QString> DocumentConverter() {
    if (!ChosenConverter().isEmpty()) {
        const QString found = QStandardPaths::findExecutable(ChosenConverter());
        if (!found.isEmpty())
            return found;
        if (QFileInfo(ChosenConverter()).isExecutable())
            return ChosenConverter();
        return std::nullopt;
    }
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return std::nullopt;
}

QString SetDocumentConverter(const QString& program) {
    QString previous = ChosenConverter();
    ChosenConverter() = program;
    return previous;
}

std::optional<QByteArray> ConvertDocument(const QString& converter, const QString& document, const QString& format,
                                          int timeoutMs, const QString& inputFilter) {
    QTemporaryDir work;
    if (!work.isValid())
        return std::nullopt;
    // The converter reads a copy under a plain name: whatever the document is called, it cannot
    // be taken for an option, and nothing (a lock file) is written beside the user's file.
    QString suffix = QFileInfo(document).suffix().toLower();
    if (!std::all_of(suffix.cbegin(), suffix.cend(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x80; }))
        suffix.clear();
    const QString input = work.filePath(suffix.isEmpty() ? QStringLiteral("document") : QStringLiteral("document.") + suffix);
    if (!QFile::copy(document, input))
        return std::nullopt;
    const QString output = work.filePath(QStringLiteral("out"));
    const QString temporary = work.filePath(QStringLiteral("tmp"));
    QDir().mkpath(output);
    QDir().mkpath(temporary);
    BoundedRun run;
    run.program = converter;
    // A profile of its own: the converter neither reads the user's settings nor hands the work
    // to an office suite the user has open.
    run.arguments = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
                     QStringLiteral("--outdir"), output};
    if (!inputFilter.isEmpty())
        run.arguments << QStringLiteral("--infilter=") + inputFilter;
    run.arguments << input;
    run.workingDirectory = work.path();
    run.environment = {{QStringLiteral("TMPDIR"), temporary}};
    run.timeoutMs = timeoutMs;
    if (!RunBounded(run).Succeeded())
        return std::nullopt;
    QFile converted(QDir(output).filePath(QStringLiteral("document.") + format.section(QLatin1Char(':'), 0, 0)));
    if (!converted.open(QIODevice::ReadOnly))
        return std::nullopt;
    return converted.readAll();
}

void ImportRTFFile() {
    ImportFile(RichTextBox::kFileRtf);
}

void ImportTextFile() {
    ImportFile(RichTextBox::kFileText);
}

void ImportWordDocument() {
    if (!gWordAvailable)
        return;
    StoryControls& w = StoryUi();
    ClearStatusMessage();
    const std::optional<QString> converter = DocumentConverter();
    if (!converter) {
        SwitchOffWordProcessor();
        return;
    }
    const std::optional<WordProcessorDocument> document = WordProcessorDocumentAt(gOpenStoryPath);
    if (!document) {
        ShowStatusMessage(gMsgNotWordDocument + QStringLiteral(": ") + gOpenStoryPath, true);
        return;
    }
    StoryWindow()->setCursor(Qt::WaitCursor);
    // Converted before the editor is reset: a document the converter cannot read costs the
    // journalist nothing of the story on screen.
    const std::optional<QByteArray> rtf = ConvertDocument(*converter, gOpenStoryPath, QStringLiteral("rtf"), kConversionTimeoutMs,
                                                             document->inputFilter);
    if (rtf) {
        InitializeStory();
        w.rtfDraft->SetTextRTF(DecodeWindows1252(*rtf));
        PutDraftIntoMainText(w);
        w.TextBox[kMainTextPart]->setFocus();
    } else {
        ShowStatusMessage(gMsgUnknownStory + QStringLiteral(": ") + gOpenStoryPath, true);
    }
    StoryWindow()->unsetCursor();
}

}  // namespace qb
