// The upload of the send list: each story in the server's export format, each photo and file as it
// is, one after the other, each transfer on a thread of its own; the history entry and the
// ".bml" rename of every story sent, the day's log, and the end of the connection.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/globals.h"
#include "export/destination_export.h"
#include "export/lost_characters.h"
#include "platform/dates/date_formats.h"
#include "platform/files/atomic_write.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/tree_nodes.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "transmission/c_ftp.h"
#include "transmission/frm_ftp.h"
#include "transmission/ftp_upload_run.h"
#include "transmission/send_tree.h"
#include "transmission/transmission_log.h"

namespace qb {

namespace {

// Used both for a failed item transfer and for a failed upload of the day's log; the beep comes
// before the blocking message.
void TransferFailureBox(const QString& error) {
    AppPrompts().Beep();
    AppPrompts().Message(error, MessageIcon::Critical, MessageButtons::OK, DefaultButton::First,
                         kProductName + QStringLiteral(" - ") + gAppVersion);
}

// A file that cannot be opened gives nullopt, not empty bytes, so a missing staged copy is never
// mistaken for an empty one when FinishItem compares the two reads.
std::optional<QByteArray> FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace

// Each story comes right before its own children. For stories A (a1, a2) and B (b1) the order is A
// a1 a2 B b1. The "MileniumInsert" format reverses all of it, giving b1 B a2 a1 A, so every photo
// and file goes ahead of its story.
QList<QTreeWidgetItem*> UploadOrder(const QTreeWidget& tree, const QString& exportFormat) {
    QList<QTreeWidgetItem*> nodes;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* story = tree.topLevelItem(i);
        nodes << story;
        for (int c = 0; c < story->childCount(); ++c) nodes << story->child(c);
    }
    if (exportFormat == u"MileniumInsert") std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

// An empty folder sends the item to the connection's current remote directory under its bare name.
QString RemoteItemPath(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

// For "x.d/story" the last dot sits before the last separator, so the result is empty. For "/a/.b"
// the dot directly follows it, so it is empty too. For "/a/s.txt" the result is "/a/s.bml". An
// empty result means no rename.
QString BmlPathOf(const QString& path) {
    // The extension is the file's own: a "." of a folder above it does not count.
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return dot <= separator + 1 ? QString() : path.left(dot) + QStringLiteral(".bml");
}

void frmFTP::cmdUpload_Click() {
    if (UploadRunning()) return;
    SetStatus(QString());
    if (treeUpload->topLevelItemCount() == 0) {
        AppPrompts().Beep();
        SetStatus(gMsgAddStory);
        emit UploadFinished();
        return;
    }
    // gFTPServerIndex is the list index plus one, set by Connect. An index of 0 means no entry was
    // ever chosen, so this test fails then.
    if (gFTPServerIndex < 1 || gFTPServerIndex > gFTPServerCount) {
        // No server answered for this list: there is nowhere to send to.
        AppPrompts().Beep();
        AppPrompts().Message(gMsgFTPNotConnected, MessageIcon::Critical);
        emit UploadFinished();
        return;
    }
    // From here on a non-null run_ is what UploadRunning reports, and what makes the other
    // handlers return at once.
    run_ = std::make_unique<FtpUploadRun>();
    FtpUploadRun& run = *run_;
    run.author = gAuthor;  // the sender, whoever wrote the stories sent
    run.host = gFTPServerIPNumbers.value(gFTPServerIndex);
    run.format = gFTPServerExportFormats.value(gFTPServerIndex);
    run.imagesFolder = gFTPServerImagesDirectories.value(gFTPServerIndex);
    run.logsFolder = gFTPServerLogsDirectories.value(gFTPServerIndex);
    run.nodes = UploadOrder(*treeUpload, run.format);

    SetHourglassPointer();
    pb->show();
    lblSentFile->clear();
    lblSentFile->show();
    cmdUpload->setEnabled(false);
    cmdRefresh->setEnabled(false);
    cmdDisconnect->setEnabled(false);
    lstServers->setEnabled(false);

    // run.logs is true only when the log was created and its opening "<ul>" written. Only then are
    // item lines and the closing "</ul><hr>" appended.
    if (gLogsEnabled) {
        const QDate today = QDate::currentDate();
        gHTMLLogFile = gLogsFolder + HTMLLogFileName(today);
        gHTMLLogName = HTMLLogServerName(today, run.author);
        run.logs = CreateHTMLLog() && AppendHTMLLogLines({QStringLiteral("<ul>")});
    }

    StartSendReport(*txtStory);

    StartNextItem();
}

// Each item either finishes at once through FinishItem(false), or starts a thread whose finished
// handler calls FinishItem, which calls back here. The chain therefore advances through the event
// loop, and cancel is checked only between items.
void frmFTP::StartNextItem() {
    FtpUploadRun& run = *run_;
    if (run.cancel || run.next >= run.nodes.size()) {
        EndUpload();
        return;
    }
    // The index moves on before the item is handled, so a failed item is never retried within this
    // run.
    QTreeWidgetItem* node = run.nodes[run.next++];
    run.node = node;
    run.clock.start();
    run.story = NodeTag(node) == kTagStory;
    run.stagedPath.clear();
    run.stagedBytes.reset();
    gNode = node;
    const QString name = node->text(0);
    lblSentFile->setText(name);
    // FinishItem removes and renames what these globals name. Clearing them here keeps a previous
    // story's files from being acted on again.
    gExportSourceStory.clear();
    gLogStoryFile.clear();

    if (!run.story) {
        gExportFile = gSendFolder + name;
        gExportDestination = RemoteItemPath(run.imagesFolder, name);
    } else {
        gLogText = FormatShortDate(QDate::currentDate()) + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm")) +
                   QStringLiteral(" - ") + run.author + QStringLiteral(" -> ftp://") + run.host + u',' +
                   gTxtFormatLabel + u':' + run.format;
        // Writers replace the staged copy with their output: a failed send puts it back.
        run.stagedPath = gSendFolder + name;
        // If the staged copy cannot be read, stagedBytes stays empty and a failed send cannot
        // restore it.
        run.stagedBytes = FileBytes(run.stagedPath);
        if (DestinationWriterFor(run.format) == DestinationWriter::QuillboxML) {
            gExportFile = run.stagedPath;
            gExportDestination = DestinationPath(name, kExportModeFTP);
        }
        QString logType;
        int mode = kExportModeFTP;
        // A failed export ends the whole run, not just this story, because FinishItem(false) goes
        // straight to EndUpload.
        if (!ExportForDestination(run.format, logType, mode)) {
            // The writer has said why; nothing went out for this story.
            FinishItem(false);
            return;
        }
    }

    run.transferred = false;
    FtpUploadRun* state = &run;
    cFTP* ftp = mFTP;
    const QString local = gExportFile;
    const QString remote = gExportDestination;
    // The paths are copied into the thread. transferred is written on the worker and read only
    // after wait() in the finished handler.
    run.transfer = QThread::create([state, ftp, local, remote] { state->transferred = ftp->FTPUploadFile(local, remote); });
    connect(run.transfer, &QThread::finished, this, [this] {
        // wait() makes sure the thread's function has returned before the object is deleted.
        // deleteLater is needed because this handler runs from that thread's own signal.
        run_->transfer->wait();
        run_->transfer->deleteLater();
        run_->transfer = nullptr;
        if (!run_->transferred) TransferFailureBox(mFTP->GetLastErrorMessage());
        FinishItem(run_->transferred);
    });
    run.transfer->start();
}

void frmFTP::FinishItem(bool sent) {
    FtpUploadRun& run = *run_;
    if (!sent) {
        // The item stays as it was staged, to be sent again or removed.
        if (run.story) {
            // The staged copy is rewritten only when its bytes now differ from those read before
            // the export. An unchanged file is left alone.
            if (run.stagedBytes && FileBytes(run.stagedPath) != run.stagedBytes)
                WriteFileAtomically(run.stagedPath, *run.stagedBytes);
            // The writer's separate output is removed only when it lies in the send folder and is
            // not the staged copy itself.
            if (!gExportFile.isEmpty() && gExportFile != run.stagedPath && gExportFile.startsWith(gSendFolder))
                QFile::remove(gExportFile);
        }
        EndUpload();
        return;
    }
    const QString name = run.node->text(0);
    // The clock was started when the item began, so a story's time includes its export. Each call
    // reads the clock anew, so the status, log and report may show slightly different values.
    const auto elapsed = [&run] { return static_cast<double>(run.clock.elapsed()) / 1000.0; };
    // What the story's export could not write goes with it: in the status, the log and the report.
    const QString lost = run.story ? LostCharactersText(gExportLostCharacters) : QString();
    SetStatus(gMsgUploadCompleted + QStringLiteral(": ") + FormatDuration(elapsed()) + QStringLiteral(" s") +
              (lost.isEmpty() ? QString() : QStringLiteral(" - ") + lost));
    // Each story with lost characters overwrites this, so EndUpload shows only the latest one.
    if (!lost.isEmpty())
        run.lostCharacters = name + QStringLiteral(": ") + lost;
    if (!gExportSourceStory.isEmpty()) QFile::remove(gExportSourceStory);
    // For a photo or file, gExportFile is its copy in the send folder, so a sent item leaves that
    // folder.
    if (!gExportFile.isEmpty()) QFile::remove(gExportFile);

    // The source story is touched only when the staged copy names one that is there.
    const bool source = !gLogStoryFile.isEmpty() && QFileInfo(gLogStoryFile).isFile();
    if (source && gDisplayLogsVisible) {
        QString type = QStringLiteral("F");
        AddLogToStoryFile(type);
    }
    // Any existing ".bml" of the same name is removed first, so the rename of "a.txt" to "a.bml"
    // has no target left in its way.
    const QString bml = source ? BmlPathOf(gLogStoryFile) : QString();
    if (!bml.isEmpty()) {
        QFile::remove(bml);
        QFile::rename(gLogStoryFile, bml);
    }

    // A non-story node is a Photo only with the photo tag; every other non-story node counts as a
    // File.
    const LogItem item = run.story ? LogItem::Story : NodeTag(run.node) == kTagPhoto ? LogItem::Photo : LogItem::File;
    if (run.logs)
        AppendHTMLLogLines({FTPLogLine(item, QTime::currentTime(), name, gLogStoryFile, elapsed(), run.host, run.format)});
    if (run.logs && !lost.isEmpty())
        AppendHTMLLogLines({LostCharactersLogLine(gExportLostCharacters)});

    const QString duration = gMsgDurationLabel + QStringLiteral(": ") + FormatDuration(elapsed()) + QStringLiteral(" s");
    // Stories get a bold line in the report, while their photos and files follow indented by a
    // tab.
    if (item == LogItem::Story) {
        txtStory->SetSelBold(true);
        txtStory->SetSelText(name + QStringLiteral(" - ") + duration + QStringLiteral("\r\n"));
        txtStory->SetSelBold(false);
        if (!lost.isEmpty())
            txtStory->SetSelText(u'\t' + lost + QStringLiteral("\r\n"));
    } else {
        const QString label = item == LogItem::Photo ? gMsgImageLabel : gTxtOtherFile;
        txtStory->SetSelText(u'\t' + label + QStringLiteral(": ") + name + QStringLiteral(" - ") + duration +
                             QStringLiteral("\r\n"));
    }
    StartNextItem();
}

// The log upload runs on this thread and blocks until it is done. Every ending (success, failure
// or cancel) closes the connection.
void frmFTP::EndUpload() {
    FtpUploadRun& run = *run_;
    // Copied before run_ is reset, since the run's fields are gone after that.
    const QString lost = run.lostCharacters;
    if (run.logs) {
        AppendHTMLLogLines({QStringLiteral("</ul><hr>")});
        if (!run.logsFolder.isEmpty() && !mFTP->FTPUploadFile(gHTMLLogFile, run.logsFolder + u'/' + gHTMLLogName))
            TransferFailureBox(mFTP->GetLastErrorMessage());
    }
    lblSentFile->clear();
    lblSentFile->hide();
    pb->hide();
    ResetMousePointer();
    SetTreeUpload();
    lblDir->clear();
    Image1->clear();
    mFTP->CloseConnection();
    lv->clear();
    // Once run_ is reset, UploadRunning is false, so the state restored next and the handlers work
    // again.
    run_.reset();
    SetNotConnectedState();
    if (!lost.isEmpty())
        SetStatus(lost);  // the run is over, but not as a clean success
    emit UploadFinished();
    // A close asked for during the run completes only here, after UploadFinished has been emitted.
    if (closePending_) {
        closePending_ = false;
        QDialog::reject();
    }
}

}  // namespace qb
