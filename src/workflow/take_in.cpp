/*
 * Takes one story in from a workflow folder by building a TakeIn object for each call and running
 * it once. Run checks the name, asks before replacing a personal story of that name, claims the
 * file and parses it. It then copies each referenced photo and file into the personal images
 * folder, rewrites the hrefs, stamps history and LastSaveAuthor, and publishes the story. Every
 * copy goes through a PublishBatch, and sources (the claimed story among them) are handed to
 * RemoveAfterSync only after the story is placed. The counters, passed by reference, gather totals
 * and left-behind names across every take-in of one command for the summary functions at the end.
 */
#include "workflow/take_in.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "core/config_metadata_fields.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "core/status_messages.h"
#include "platform/dates/date_formats.h"
#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/files/recycle.h"
#include "platform/prompts/prompts.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_document.h"
#include "story/history_appender.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFilePrefix = QStringLiteral("file:///");
constexpr int kMostCounted = 32767;  // the counters were 16-bit: they stop there rather than wrap

// Saturates rather than overflows: a counter already at 32767 stays at 32767 however many more are
// counted.
void CountOne(int& counter) {
    counter = std::min(counter + 1, kMostCounted);
}

// The file a photo or file reference names, as a bare name: the "file:///" prefix and "%20"
// blanks of the sending workstation undone, then the folder part, with either separator, dropped.
// Empty when that leaves no name a workflow folder may hold.
QString ReferencedName(QString reference) {
    if (reference.startsWith(kFilePrefix))
        reference.remove(0, kFilePrefix.size());
    // Only "%20" is decoded; any other percent sequence stays in the name as written.
    reference.replace(QStringLiteral("%20"), QStringLiteral(" "));
    const QString name = FileNameOf(reference);
    if (!IsPlainName(name) || IsHiddenName(name))
        return QString();  // nothing, or a name another workstation's claim could have
    return name;
}

// Sizes are compared before any read, so files of different lengths differ at once; a file that
// cannot be opened also counts as different.
bool SameBytes(const QString& first, const QString& second) {
    QFile a(first);
    QFile b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    return a.readAll() == b.readAll();
}

// One photo or other file of the story on its way to the personal images folder.
struct AttachedFile {
    // Full path of the source, handed to RemoveAfterSync only once the story is placed.
    QString source;  // beside the story
    // Chooses which counter, photos or files, this copy adds to.
    bool photo = true;
};

// Run is called once per object; the helpers fill taken_, left_ and rewritten_, and Run reads them
// at the end.
class TakeIn {
public:
    // sourceFolder_ is normalised once here, so every JoinPath below starts from the native form.
    TakeIn(const QString& name, const QString& path, const QString& sourceFolder, TakeInVariant variant,
           WorkflowTakeInCounters& counters, const QString& caption, PublishBatch& batch)
        : name_(name), path_(path), sourceFolder_(NativePath(sourceFolder)), variant_(variant),
          counters_(counters), caption_(caption), batch_(batch) {}

    TakeInResult Run();

private:
    bool AskToReplace(const QString& personalPath);
    void ReportUnreadable(const XmlParseError& error);
    void ReportUnfinished(const QString& reason);
    void TakeAttachedFiles(const XmlNode& root, const QString& parent, const QString& bag, bool photos);
    bool CopyAttachedFile(const QString& fileName, bool photo);
    bool PlaceStory(XmlDocument& document, bool changed, QString& reason);
    void Leave(const QString& fileName);

    QString name_;
    QString path_;
    QString sourceFolder_;
    TakeInVariant variant_;
    WorkflowTakeInCounters& counters_;
    QString caption_;
    PublishBatch& batch_;
    // Set by Run from ClaimFile; everything after the claim reads claimPath from it, so it must
    // hold a value by then.
    std::optional<ClaimedFile> claim_;
    // Copies made so far; their sources are removed and counted only when the story is placed.
    QList<AttachedFile> taken_;
    // Entries of the form "name (folder)"; they reach the shared counters only on success, and are
    // dropped when the take-in ends any other way.
    QStringList left_;
    // Set when any href was rewritten, making the document differ from the claimed file.
    bool rewritten_ = false;
};

bool TakeIn::AskToReplace(const QString& personalPath) {
    const QString question = gMsgStoryAlreadyPresent + QLatin1Char(':') + kCrLf + personalPath + kCrLf +
                             gMsgStoryBackupReplace;
    // Only Yes replaces; with the second button, No, as default, Enter keeps the existing story.
    return AppPrompts().Message(question, MessageIcon::Exclamation, MessageButtons::YesNo, DefaultButton::Second,
                                caption_) == PromptAnswer::Yes;
}

void TakeIn::ReportUnreadable(const XmlParseError& error) {
    AppPrompts().Beep();
    // The box shows the parser's line, position, trimmed source text and reason after the story's
    // path.
    AppPrompts().Message(QStringLiteral("Parsing error:") + path_ + kCrLf + QStringLiteral("line:") +
                             QString::number(error.line) + QStringLiteral(", pos:") + QString::number(error.linepos) +
                             QLatin1Char(' ') + Trim(error.srcText) + QLatin1Char(' ') + error.reason,
                         MessageIcon::Critical, MessageButtons::OK, DefaultButton::First, PromptTitle());
}

void TakeIn::ReportUnfinished(const QString& reason) {
    AppPrompts().Beep();
    AppPrompts().Message(path_ + kCrLf + kCrLf + reason, MessageIcon::Critical, MessageButtons::OK,
                         DefaultButton::First, PromptTitle());
}

void TakeIn::Leave(const QString& fileName) {
    // The folder is added so that the user can find the file, e.g. "a.jpg (folder)".
    left_ << fileName + QStringLiteral(" (") + sourceFolder_ + QLatin1Char(')');
}

// The name is a plain one (ReferencedName): joined to a folder it names a file directly in it. Only
// a symbolic link could lead elsewhere, and none is read; the copy replaces a link, never follows it.
bool TakeIn::CopyAttachedFile(const QString& fileName, bool photo) {
    const QString source = JoinPath(sourceFolder_, fileName);
    const QFileInfo sourceInfo(source);
    // A missing file, a folder or a symbolic link is not copied, and the caller lists the name as
    // left.
    if (!sourceInfo.isFile() || sourceInfo.isSymLink())
        return false;
    const QString folder = NativePath(gPersonalImagesDirectory);
    if (folder.isEmpty())
        return false;
    const QString target = JoinPath(folder, fileName);
    // Another story's photo of the same name is not destroyed: the trash keeps it.
    const QFileInfo targetInfo(target);
    // A target with the same bytes is simply overwritten. A differing one goes to the trash first,
    // and if that fails the copy is abandoned so the other file survives.
    if ((targetInfo.exists() || targetInfo.isSymLink()) && !SameBytes(source, target) &&
        !RecycleFile(target, AppPrompts()))
        return false;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The bytes are read once and reused for both publishes; a read error or a refused personal
    // publish leaves the file uncounted and its source in place.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || !batch_.Publish(folder, fileName, bytes))
        return false;
    // Only the personal copy decides whether the file counts as taken; the tracking publish's
    // result is not looked at.
    if (gTrackingEnabled && !gTrackingImagesDirectory.isEmpty())
        batch_.Publish(NativePath(gTrackingImagesDirectory), fileName, bytes);
    // Recorded so that Run removes the source and counts it only after the story is placed.
    taken_ << AttachedFile{source, photo};
    return true;
}

// Called with e.g. "Images" and "ImageBag/Image": only elements under the first matching holder
// are visited.
void TakeIn::TakeAttachedFiles(const XmlNode& root, const QString& parent, const QString& bag, bool photos) {
    const XmlNode holder = root.firstChildElement(parent);
    if (holder.isNull())
        return;
    for (XmlNode element : holder.selectNodes(bag)) {
        const std::optional<QString> reference = element.attribute(QStringLiteral("href"));
        // An element without href is skipped silently and is not listed as left.
        if (!reference)
            continue;
        const QString fileName = ReferencedName(*reference);
        // An empty href is skipped silently. A non-empty one that reduces to nothing, such as a
        // bare folder path or a hidden name, is listed under its raw text.
        if (fileName.isEmpty()) {
            if (!reference->isEmpty())
                Leave(*reference);
            continue;
        }
        // Even when the copy fails, the href still points into the personal images folder; the
        // name goes into the left list.
        if (!CopyAttachedFile(fileName, photos))
            Leave(fileName);
        element.setAttribute(QStringLiteral("href"), FileHref(JoinPath(NativePath(gPersonalImagesDirectory), fileName)));
        // Makes PlaceStory serialise the document instead of copying the claimed bytes.
        rewritten_ = true;
    }
}

// The personal copy: the document as changed, or the claimed file as it lies when nothing in it
// changes. Then the tracking copy, made from the personal one.
bool TakeIn::PlaceStory(XmlDocument& document, bool changed, QString& reason) {
    const QString folder = NativePath(gPersonalTextsDirectory);
    // The folder must already exist; the reason carries the message and the folder for Run to
    // show.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        reason = gMsgInvalidDirectory + kCrLf + folder;
        return false;
    }
    std::optional<QByteArray> bytes;
    // An unchanged story is published from the claimed file's own bytes, so it arrives byte for
    // byte as sent.
    if (changed) {
        bytes = document.bytes(&reason);
    } else {
        QFile file(claim_->claimPath);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            reason = file.errorString();
    }
    // A failed serialise or read leaves bytes empty with reason set; that, or a refused personal
    // publish, fails the placement.
    if (!bytes || !batch_.Publish(folder, name_, *bytes, &reason))
        return false;
    // The tracking copy uses the same bytes and does not affect the result.
    if (gTrackingEnabled && !gTrackingTextsDirectory.isEmpty())
        batch_.Publish(NativePath(gTrackingTextsDirectory), name_, *bytes);
    return true;
}

TakeInResult TakeIn::Run() {
    // The name must be plain, visible and equal to the last part of path_, e.g. "a.xml" with a
    // path ending in "a.xml".
    if (!IsPlainName(name_) || IsHiddenName(name_) || FileNameOf(path_) != name_)
        return {TakeInOutcome::Gone, {}};  // no story of the folder listing has such a name
    const QString personalPath = JoinPath(NativePath(gPersonalTextsDirectory), name_);
    // Asked before the claim, so a refusal leaves the workflow folder untouched.
    if (QFileInfo(personalPath).isFile() && !AskToReplace(personalPath))
        return {TakeInOutcome::Refused, {}};

    // Claiming first means two workstations cannot both take the story; a failed claim is reported
    // as Gone, with no message.
    claim_ = ClaimFile(FolderOf(NativePath(path_)), FileNameOf(path_));
    if (!claim_)
        return {TakeInOutcome::Gone, {}};

    XmlDocument document;
    if (!document.load(claim_->claimPath)) {
        // The claim is given back before the box appears, so the story is waiting again while the
        // user reads it.
        ReleaseClaim(*claim_);
        ReportUnreadable(document.parseError());
        return {TakeInOutcome::Unreadable, {}};
    }
    XmlNode root = document.documentElement();
    // Photos first, then other files; both may rewrite hrefs in the same document.
    TakeAttachedFiles(root, QStringLiteral("Images"), QStringLiteral("ImageBag/Image"), true);
    TakeAttachedFiles(root, QStringLiteral("Files"), QStringLiteral("FileBag/File"), false);

    bool changed = rewritten_;
    // An interception always changes the document: an "I" history entry with this user's name and
    // the time.
    if (variant_ == TakeInVariant::Intercept) {
        AppendHistoryEntry(document, root, QStringLiteral("I"), InterceptionText());
        changed = true;
    }
    XmlNode metadata = root.firstChildElement(u"Metadata");
    // A story with Metadata always gets LastSaveAuthor set to this user and is serialised; one
    // without it keeps its bytes when no href changed.
    if (!metadata.isNull()) {
        ReplaceChildAtEnd(document, metadata, QStringLiteral("LastSaveAuthor"), gAuthor);
        changed = true;
    }

    QString reason;
    if (!PlaceStory(document, changed, reason)) {
        // The copies made so far stay; every source is still there, and the story waits again.
        if (!ReleaseClaim(*claim_))
            reason += kCrLf + claim_->claimPath;
        ReportUnfinished(reason);
        return {TakeInOutcome::Unfinished, {}};
    }
    // Only now, with the story placed, are sources queued for removal and counted.
    for (const AttachedFile& file : std::as_const(taken_)) {
        batch_.RemoveAfterSync(file.source);  // a file named twice is copied twice and removed once
        CountOne(file.photo ? counters_.photos : counters_.files);
    }
    // The claimed story itself is removed with the batch, after the copies.
    batch_.RemoveAfterSync(claim_->claimPath);
    CountOne(counters_.stories);
    // Names left behind reach the command's list only for a story that was taken in.
    counters_.left << left_;
    return {TakeInOutcome::TakenIn, personalPath};
}

}  // namespace

TakeInResult TakeInWorkflowStory(const QString& name, const QString& path, const QString& sourceFolder,
                                 TakeInVariant variant, WorkflowTakeInCounters& counters,
                                 const QString& windowCaption, PublishBatch& batch) {
    return TakeIn(name, path, sourceFolder, variant, counters, windowCaption, batch).Run();
}

// A batch of its own, for a single take-in outside a command.
TakeInResult TakeInWorkflowStory(const QString& name, const QString& path, const QString& sourceFolder,
                                 TakeInVariant variant, WorkflowTakeInCounters& counters,
                                 const QString& windowCaption) {
    PublishBatch batch;
    return TakeInWorkflowStory(name, path, sourceFolder, variant, counters, windowCaption, batch);
}

// Example shape: "<short date> 14:05 - <gMsgInterceptedBy> <gAuthor>"; the date follows
// FormatShortDate and the time is 24-hour hh:mm.
QString InterceptionText() {
    const QDateTime now = QDateTime::currentDateTime();
    return FormatShortDate(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("hh:mm")) +
           QStringLiteral(" - ") + gMsgInterceptedBy + QLatin1Char(' ') + gAuthor;
}

QString TakeInSummaryText(const WorkflowTakeInCounters& counters) {
    // The time is the moment of the summary, not of any single take-in.
    return QTime::currentTime().toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ") +
           gTxtToolsReceivedStories + QStringLiteral(": ") + QString::number(counters.stories) +
           QStringLiteral(", ") + gTxtToolsReceivedImages + QStringLiteral(": ") + QString::number(counters.photos) +
           QStringLiteral(", ") + gTxtToolsReceivedOtherFiles + QStringLiteral(": ") +
           QString::number(counters.files);
}

void ShowTakeInSummary(const WorkflowTakeInCounters& counters) {
    ShowStatusMessage(TakeInSummaryText(counters));
    ReportFilesLeft(counters);
}

void ReportFilesLeft(const WorkflowTakeInCounters& counters) {
    // Nothing is shown when every file was taken.
    if (counters.left.isEmpty())
        return;
    AppPrompts().Message(QStringLiteral("These photos and files were not taken in:") + kCrLf +
                             counters.left.join(kCrLf),
                         MessageIcon::Exclamation, MessageButtons::OK, DefaultButton::First, PromptTitle());
}

}  // namespace qb
