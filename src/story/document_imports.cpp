#include "story/document_imports.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "core/globals.h"
#include "editor/editor_services.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/text/text_codec.h"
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

std::optional<QByteArray> ConvertToRtf(const QString& converter, const QString& document, int timeoutMs) {
    QTemporaryDir work;
    if (!work.isValid())
        return std::nullopt;
    // A profile of its own: the converter neither reads the user's settings nor waits on a
    // running office suite.
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    const QString output = work.filePath(QStringLiteral("out"));
    QDir().mkpath(output);
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(converter, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                              QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                              QStringLiteral("--outdir"), output, QFileInfo(document).absoluteFilePath()});
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    QFile rtf(QDir(output).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".rtf")));
    if (!rtf.open(QIODevice::ReadOnly))
        return std::nullopt;
    return rtf.readAll();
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
    StoryWindow()->setCursor(Qt::WaitCursor);
    InitializeStory();
    const std::optional<QByteArray> rtf = ConvertToRtf(*converter, gOpenStoryPath, kConversionTimeoutMs);
    if (rtf) {
        w.rtfDraft->SetTextRTF(DecodeWindows1252(*rtf));
        PutDraftIntoMainText(w);
        w.TextBox[kMainTextPart]->setFocus();
    } else {
        ShowStatusMessage(gMsgUnknownStory + QStringLiteral(": ") + gOpenStoryPath, true);
    }
    StoryWindow()->unsetCursor();
}

}  // namespace qb
