// The send command of the workflow window: the staged stories, each with its photos and files, to
// one user, group or export destination; or the typed message to one user.
//
// A story goes as a unit. Its writer runs first; then its photos and files and the story itself
// are written under hidden names and checked, and named only when all are there, the story last:
// a receiving workstation never sees a story without its photos, nor photos without their story.
// Only when every copy is in place does the item count as sent: the copy in the document base,
// the history entry, the tracking copies, the removal of its staged files and the ".bml" rename
// follow. An item that did not go keeps its staged files and stays on the send list.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTime>
#include <QTreeWidget>

#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "export/destination_export.h"
#include "export/lost_characters.h"
#include "export/quillboxml_export.h"
#include "platform/files/atomic_write.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "transmission/send_tree.h"
#include "transmission/transmission_log.h"
#include "workflow/destinations.h"
#include "workflow/frm_workflow.h"
#include "workflow/message_delivery.h"
#include "workflow/shared_folders.h"
#include "workflow/textml_storage.h"
#include "workflow/workflow_send.h"

namespace qb {

namespace {

// What the report and the log add to an item that did not go, and the question before anything
// waiting in a destination folder is replaced.
const QString kNotSent = QStringLiteral("not sent");
const QString kReplaceQuestion =
    QStringLiteral("A file of the same name is waiting in %1:\r\n%2\r\n\r\nReplace it?");

std::optional<QByteArray> FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

LogItem ItemKind(const QTreeWidgetItem* node) {
    const QString tag = NodeTag(node);
    return tag == kTagStory ? LogItem::Story : tag == kTagPhoto ? LogItem::Photo : LogItem::File;
}

// One story with its photos and files, as the send list holds it.
struct SendUnit {
    QTreeWidgetItem* story = nullptr;
    QList<QTreeWidgetItem*> items;  // photos and files
};

QList<SendUnit> SendUnits(const QTreeWidget& tree) {
    QList<SendUnit> units;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        SendUnit unit{tree.topLevelItem(i), {}};
        for (int c = 0; c < unit.story->childCount(); ++c)
            unit.items << unit.story->child(c);
        units << unit;
    }
    return units;
}

// One copy of a unit: the bytes read from the send folder and where they go.
struct Copy {
    QString source;
    QString folder;
    QString name;
};

}  // namespace

void frmWorkflow::cmdUpload_Click() {
    SetPanel(1, QString());
    SetPanel(2, QString());
    const QTreeWidgetItem* destination = treeUsers->currentItem();
    if (!destination || destination == treeUsers->topLevelItem(0)) {
        AppPrompts().Beep();
        SetPanel(1, gMsgMissingDestination);
        return;
    }
    const int index = static_cast<int>(AllNodes(*treeUsers).indexOf(destination)) + 1;
    WriteIniText(kSectionConfiguration, LastDestinationKey(optPreferred[0]->isChecked()), QString::number(index));
    if (SelectedTab() == 2) {
        SendMessage(*destination);
        return;
    }
    SendStories(*destination);
}

void frmWorkflow::SendMessage(const QTreeWidgetItem& destination) {
    DeliverWorkflowMessage({gAuthor, destination.text(0), MessageDateTime(QDateTime::currentDateTime()), QString(),
                            txtMessage->text()});
    accept();
}

void frmWorkflow::SendStories(const QTreeWidgetItem& destination) {
    if (treeUpload->topLevelItemCount() == 0) {
        AppPrompts().Beep();
        SetPanel(1, gMsgAddStory);
        return;
    }
    const QString destinationName = destination.text(0);
    const QString tag = NodeTag(&destination);
    const bool toExport = tag.startsWith(u'L');
    const QString exportFormat = toExport ? tag.mid(2) : QString();
    const QString historyType = toExport ? QStringLiteral("L") : tag.left(1);
    const QString author = gAuthor;  // the sender, whoever wrote the stories sent

    bool logs = false;
    if (gLogsEnabled) {
        gHTMLLogFile = gLogsFolder + HTMLLogFileName(QDate::currentDate());
        logs = CreateHTMLLog() && AppendHTMLLogLines({QStringLiteral("<ul>")});
    }
    const auto log = [&](LogItem item, const QString& name, bool sent) {
        if (logs)
            AppendHTMLLogLines({WorkflowLogLine(item, QTime::currentTime(), name, author,
                                                sent ? destinationName : destinationName + QStringLiteral(" - ") + kNotSent)});
    };
    const auto report = [&](LogItem item, const QString& name, bool sent) {
        const QString tail = (sent ? QString() : QStringLiteral(" - ") + kNotSent) + QStringLiteral("\r\n");
        txtStory->SetSelStart(txtStory->TextLength());
        // The caret takes the look of the text before it: each line sets its own weight.
        txtStory->SetSelBold(item == LogItem::Story);
        if (item == LogItem::Story) {
            txtStory->SetSelText(name + tail);
            txtStory->SetSelBold(false);
        } else {
            txtStory->SetSelText(u'\t' + (item == LogItem::Photo ? gMsgImageLabel : gTxtOtherFile) +
                                 QStringLiteral(": ") + name + tail);
        }
    };

    setCursor(Qt::WaitCursor);
    StartSendReport(*txtStory);

    for (const SendUnit& unit : SendUnits(*treeUpload)) {
        const QString name = unit.story->text(0);
        gNode = unit.story;
        SetPanel(1, name);
        // The second panel speaks of this item alone.
        SetPanel(2, QString());
        gExportSourceStory.clear();
        gLogStoryFile.clear();
        gLogText = SendHistoryText(author, destinationName);

        QString folder;  // the user's or group's folder
        if (!toExport) {
            const std::optional<QString> existing = ExistingWorkflowFolderOf(destinationName);
            if (!existing) {
                // Nothing more can go there: what went stays sent, the rest stays listed.
                AppPrompts().Beep();
                SetPanel(1, gMsgInvalidDirectory);
                AppPrompts().Message(gMsgInvalidDirectory + QStringLiteral("\r\n") +
                                         JoinPath(NativePath(gWorkflowDirectory), destinationName) +
                                         QStringLiteral("\r\n\r\n") + gMsgWarningAdministrator,
                                     MessageIcon::Exclamation, MessageButtons::OK, DefaultButton::First,
                                     kProductName + u' ' + gAppVersion);
                unsetCursor();
                return;
            }
            folder = *existing;
        }

        // The writers rewrite the staged copy: an item that does not go gets it back as it was.
        const QString staged = gSendFolder + name;
        const std::optional<QByteArray> stagedBytes = FileBytes(staged);
        bool written = false;
        QString type = historyType;
        if (toExport) {
            int mode = kExportModeWorkflow;
            gExportSourceStory = staged;
            gExportFile.clear();
            written = ExportForDestination(exportFormat, type, mode);
            if (DestinationWriterFor(exportFormat) == DestinationWriter::QuillboxML)
                gExportSourceStory.clear();  // its output is the staged copy itself
        } else {
            int mode = kExportModeUser;
            gExportFile = staged;
            gExportDestination = JoinPath(folder, name);
            written = ExportQuillboxML(type, mode);
        }
        written = written && !gExportFile.isEmpty() && QFileInfo(gExportFile).isFile();

        // The copies: photos and files first, the story last.
        QList<Copy> copies;
        for (const QTreeWidgetItem* item : unit.items) {
            const QString itemFolder = toExport ? NativePath(ExportItemFolder(exportFormat)) : folder;
            copies << Copy{gSendFolder + item->text(0), itemFolder, item->text(0)};
        }
        copies << Copy{gExportFile, toExport ? FolderOf(NativePath(gExportDestination)) : folder,
                       toExport ? FileNameOf(gExportDestination) : name};

        bool sent = written;
        bool replace = toExport;  // an export folder takes the newest copy of a name
        if (sent && !toExport) {
            // Nothing waiting in a user's or group's folder is replaced without the user's word.
            bool waiting = false;
            for (const Copy& copy : copies) {
                const QString there = JoinPath(copy.folder, copy.name);
                if (QFileInfo::exists(there) && (copy.source == gExportFile || FileBytes(there) != FileBytes(copy.source)))
                    waiting = true;
            }
            replace = waiting && AppPrompts().Message(kReplaceQuestion.arg(folder, name), MessageIcon::Question,
                                                      MessageButtons::YesNo, DefaultButton::Second,
                                                      kProductName + u' ' + gAppVersion) == PromptAnswer::Yes;
            if (waiting && !replace)
                sent = false;
        }
        // The story's files arrive together or not at all: each is written under a hidden name,
        // and they take their names only when all are there. Another workstation may be sending
        // the same names now: of the two, one wins, and the other's item stays to be sent again;
        // a photo it left with the same bytes serves this story as well.
        PublishGroup group;
        for (int i = 0; sent && i < copies.size(); ++i) {
            const Copy& copy = copies[i];
            const std::optional<QByteArray> bytes = FileBytes(copy.source);
            const PublishGroup::Mode mode = replace ? PublishGroup::Mode::Replace
                                            : copy.source == gExportFile ? PublishGroup::Mode::New
                                                                         : PublishGroup::Mode::NewOrSame;
            sent = bytes && !copy.folder.isEmpty() && group.Stage(copy.folder, copy.name, *bytes, mode);
        }
        sent = sent && group.Commit();

        if (!sent) {
            if (stagedBytes && FileBytes(staged) != stagedBytes)
                WriteFileAtomically(staged, *stagedBytes);
            if (!gExportFile.isEmpty() && gExportFile != staged && gExportFile.startsWith(gSendFolder))
                QFile::remove(gExportFile);
            log(LogItem::Story, name, false);
            report(LogItem::Story, name, false);
            continue;
        }

        // Only a story that went is kept in the document base: one that stays listed would be
        // stored again at its next send.
        const bool storedInTextML = toExport && StoresExportInTextML(exportFormat) && StoreExportInTextML(gSendFolder, name);
        const bool source = !gLogStoryFile.isEmpty() && QFileInfo(gLogStoryFile).isFile();
        if (source && (gDisplayLogsVisible || gTrackingEnabled))
            AddLogToStoryFile(type);
        // Tracking copies are published like every file of a shared folder: a workstation
        // scanning the tracking folder never reads half a copy. Without a folder there is none.
        if (gTrackingEnabled) {
            for (const QTreeWidgetItem* item : unit.items) {
                if (gTrackingImagesDirectory.isEmpty())
                    break;
                if (const std::optional<QByteArray> bytes = FileBytes(gSendFolder + item->text(0)))
                    PublishFile(NativePath(gTrackingImagesDirectory), item->text(0), *bytes);
            }
            if (source && !gTrackingTextsDirectory.isEmpty()) {
                if (const std::optional<QByteArray> bytes = FileBytes(gLogStoryFile))
                    PublishFile(NativePath(gTrackingTextsDirectory), TrackingStoryName(name), *bytes);
            }
        }
        SetPanel(1, gMsgUploadCompleted);
        if (storedInTextML)
            SetPanel(2, gMsgSavedStoryTextML);
        if (!gExportSourceStory.isEmpty())
            QFile::remove(gExportSourceStory);
        if (!gExportFile.isEmpty())
            QFile::remove(gExportFile);
        for (const QTreeWidgetItem* item : unit.items)
            QFile::remove(gSendFolder + item->text(0));
        if (source)
            RenameToBml(gLogStoryFile);

        log(LogItem::Story, name, true);
        report(LogItem::Story, name, true);
        // What the story's export could not write goes with it: in the status, the log and the report.
        if (toExport && gExportLostCharacters.Any()) {
            SetPanel(2, LostCharactersText(gExportLostCharacters));
            if (logs)
                AppendHTMLLogLines({LostCharactersLogLine(gExportLostCharacters)});
            txtStory->SetSelText(u'\t' + LostCharactersText(gExportLostCharacters) + QStringLiteral("\r\n"));
        }
        for (const QTreeWidgetItem* item : unit.items) {
            log(ItemKind(item), item->text(0), true);
            report(ItemKind(item), item->text(0), true);
        }
    }

    if (logs)
        AppendHTMLLogLines({QStringLiteral("</ul><hr>")});
    SetPanel(1, QString());
    unsetCursor();
    SetTreeUpload();
    Image1->clear();
    Image1->hide();
    txtStory->show();
    FrameStories->show();
    cmdAddStory->setEnabled(true);
    cmdUpload->setEnabled(false);
}

}  // namespace qb
