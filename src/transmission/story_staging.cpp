/*
 * Decides whether a story may join the send list, then stages it. PlanBeforeReading and
 * PlanStagingTests return StagingStep lists (refusals, questions, offers to edit) for the prompts
 * layer to play, and each test that stops the story ends its plan there. StageStory rewrites the
 * parsed story in memory: it records its OriginalPath, copies each existing photo and file into
 * the send folder under a free name, and points its href there. It then saves the staged copy and
 * makes the source read-only. RemoveStagedCopies and ReleaseStagedSource undo this when a story
 * leaves the list.
 */
#include "transmission/story_staging.h"

#include <QFile>
#include <QDate>
#include <QFileInfo>
#include <QSet>

#include "core/config_forms.h"
#include "core/config_reading.h"
#include "core/config_statuses.h"
#include "core/config_transmission.h"
#include "core/shared_helpers.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_href.h"
#include "platform/dates/date_formats.h"
#include "platform/files/paths.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_document.h"
#include "texts/message_texts.h"
#include "transmission/send_folder.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Number(double value) { return CStr(value); }

// Refusals carry no icon, beep flag or view; RunStagingSteps beeps for every refusal on its own.
StagingStep Refuse(const QString& text) { return StagingStep{StagingStep::Kind::Refuse, text, MessageIcon::None, false, {}}; }

StagingStep Ask(const QString& text, MessageIcon icon) { return StagingStep{StagingStep::Kind::Ask, text, icon, false, {}}; }

StagingStep AskEdit(const QStringList& lines, const QString& view, bool beepFirst) {
    // The lines are joined with CR LF into one message, so an empty entry in the list shows as a
    // blank line in the box.
    return StagingStep{StagingStep::Kind::AskEdit, lines.join(kCrLf), MessageIcon::Question, beepFirst, view};
}

// The story type of the story: its row among the configured types, -1 when it has none.
int StoryTypeIndex(const XmlNode& metadata, QString* name) {
    // Type names match exactly, letter case included; a Form whose name is not configured still
    // fills *name but gives -1.
    const XmlNode form = ChildElement(metadata, QStringLiteral("Form"));
    if (form.isNull()) return -1;
    *name = form.text();
    for (int i = 0; i < gStoryTypes.size(); ++i) {
        if (gStoryTypes[i].name == *name) return i;
    }
    return -1;
}

// A photo limit of the type: its row as a number, `fallback` when the row is not one.
int PhotoLimit(const QStringList& rows, int index, int fallback) {
    const QString row = rows.value(index);
    // The index test also covers -1, and rows.value gives "" past the end. A row "3" gives 3,
    // "2.9" is cut to 2, and "" or a word gives the fallback.
    return index >= 0 && IsNumeric(row) ? static_cast<int>(Val(row)) : fallback;
}

// The local file a story's href names.
QString HrefPath(const XmlNode& element) { return PathFromHref(element.getAttribute(QStringLiteral("href"))); }

}  // namespace

QList<StagingStep> PlanBeforeReading(const StagingRequest& request) {
    // Comparing canonical paths catches the same file reached by two spellings of its path: the
    // story open in the editor is never staged.
    if (!request.openStoryPath.isEmpty() &&
        CanonicalPath(request.chosenPath) == CanonicalPath(request.openStoryPath))
        return {Refuse(gMsgStoryOpened)};
    // A file of the staged name already in the folder means the story is on the list.
    if (QFileInfo::exists(JoinPath(request.sendFolder, request.stagedName)))
        return {Refuse(gMsgStoryAlreadyInList + QStringLiteral(": ") + request.stagedName)};
    // gMaxStories 0 sets no limit; with a limit of 5 and 5 stories listed, 5 + 1 > 5 refuses the
    // sixth.
    if (gMaxStories != 0 && request.sendListStories + 1 > gMaxStories)
        return {Refuse(gMsgMaxStories + QStringLiteral(": ") + QString::number(gMaxStories))};
    return {};
}

StagingStep ParseRefusal(const QString& chosenPath, const XmlDocument& document) {
    return Refuse(SendParseErrorText(chosenPath, document.parseError()));
}

QList<StagingStep> PlanStagingTests(const StagingRequest& request, const XmlDocument& story) {
    QList<StagingStep> steps;
    const XmlNode root = story.documentElement();
    // A Logs/Log entry means the story went out before; the resend question is asked only when the
    // request wants it, and No stops staging.
    if (request.askResend && !root.selectNodes(QStringLiteral("Logs/Log")).isEmpty())
        steps << Ask(gMsgStoryAlreadySent + kCrLf + gMsgStoryResend, MessageIcon::Question);

    const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    if (!metadata.isNull() && !gStatusChoices.names.isEmpty()) {
        const XmlNode status = ChildElement(metadata, QStringLiteral("Status"));
        // This question comes only when statuses are configured. The message's "###" becomes the
        // status text, and a literal "\n" in it becomes CR LF.
        if (status.getAttribute(QStringLiteral("FormalItem")) != kDefaultStatusFormalName) {
            QString text = gMsgStatusNotUsable;
            text.replace(QStringLiteral("###"), status.text()).replace(QStringLiteral("\\n"), kCrLf);
            steps << Ask(text, MessageIcon::Exclamation);
        }
    }

    QString typeName;
    const int type = metadata.isNull() ? -1 : StoryTypeIndex(metadata, &typeName);
    // A type that is not configured, or whose maximum is not a number, sets no maximum.
    const int minimum = PhotoLimit(lstMinImages, type, 0);
    const int maximum = PhotoLimit(lstMaxImages, type, -1);
    const XmlNode images = ChildElement(root, QStringLiteral("Images"));
    const QList<XmlNode> photos = images.isNull() ? QList<XmlNode>() : images.selectNodes(QStringLiteral("ImageBag/Image"));
    const int photoCount = static_cast<int>(photos.size());
    // Content rules apply only when the configuration and the request both ask for control; the
    // resend and status questions above do not depend on them.
    const bool rules = gControlStoryBeforeTransmission && request.control;
    const QString head = gMsgStoryLabel + QStringLiteral(": ") + request.stagedName;
    const QString typeLine = request.storyTypesCaption + QStringLiteral(": ") + typeName;

    // Any story with a Form has its date checked, a type the table lacks included. A date that is
    // not one (a cold story's "0") sets no deadline.
    const bool typed = !ChildElement(metadata, QStringLiteral("Form")).isNull();
    if (request.checkPublicationDate && rules && typed) {
        const XmlNode date = ChildElement(metadata, QStringLiteral("PublicationDate"));
        const std::optional<QDate> day = date.isNull() ? std::nullopt : ParseShortDate(date.text());
        // An expired date ends the plan here with an offer to edit Informations. Only an earlier
        // day counts, so yesterday fails and today passes.
        if (day && *day < QDate::currentDate()) {
            steps << AskEdit({head, gMsgExpiredDate, QString(), gMsgStoryModify}, QStringLiteral("Informations"), false);
            return steps;
        }
    }

    const XmlNode body = ChildElement(root, QStringLiteral("Body"));
    if (rules && type != -1 && !body.isNull()) {
        // The allowance depends on the type and the photo count, and only the last part's limits
        // use it.
        const int allowance = SumImageSizesForStoryType(typeName, photoCount);
        for (int i = 0; i < kStoryPartCount; ++i) {
            const XmlNode part = ChildElement(body, QStringLiteral("TextBox") + QString::number(i));
            const CharacterLimits limits = lstNumberOfChars[i].value(type);
            const std::optional<QString> count = part.attribute(QStringLiteral("CharCount"));
            // A part is passed over when absent, when the type gives it no least count, or when it
            // carries no CharCount attribute.
            if (part.isNull() || limits.least.isEmpty() || !count) continue;
            double least = Val(limits.least);
            double most = limits.most;
            // Limits of 1000 to 3000 with an allowance of 400 become 600 to 2600 for the last
            // part.
            if (i == kStoryPartCount - 1) {
                least -= allowance;
                most -= allowance;
            }
            const double chars = Val(*count);
            // Both bounds are inclusive: with 600 to 2600, counts of 600 and 2600 pass and 2601
            // fails.
            if (chars >= least && chars <= most) continue;
            QStringList lines{head, typeLine,
                              gMsgInvalidChars + u' ' + request.partCaptions[i] + QStringLiteral(": ") + Number(chars),
                              QStringLiteral("   ") + gMsgInvalidCharsBetween + u' ' + Number(least) +
                                  QStringLiteral(" - ") + Number(most)};
            if (i == kStoryPartCount - 1)
                lines << QStringLiteral("   [") + gMsgImagesCopyfit + QStringLiteral(" = ") + Number(allowance) + u']';
            lines << QString() << gMsgStoryModify;
            // Only the first part out of range is reported; its box beeps first and offers the
            // Story view.
            steps << AskEdit(lines, QStringLiteral("Story"), true);
            return steps;
        }
    }

    const QString imagesView = QStringLiteral("Images");
    if (!images.isNull()) {
        // A maximum written exactly "0" forbids photos outright, with its own message, before the
        // numeric maximum test.
        if (rules && type != -1 && lstMaxImages.value(type) == QStringLiteral("0") && photoCount > 0) {
            steps << AskEdit({head, typeLine, gMsgImageNotAllowed, QString(), gMsgStoryModify}, imagesView, false);
            return steps;
        }
        if (rules && minimum != 0 && photoCount < minimum) {
            steps << AskEdit({head, typeLine, gMsgMinImagesType + QStringLiteral(": ") + QString::number(minimum),
                              QString(), gMsgStoryModify},
                             imagesView, false);
            return steps;
        }
        if (rules && maximum != -1 && photoCount > maximum) {
            steps << AskEdit({head, typeLine, gMsgMaxImagesType + QStringLiteral(": ") + QString::number(maximum),
                              QString(), gMsgStoryModify},
                             imagesView, false);
            return steps;
        }
        // The photo total includes those already staged. With 8 listed, 3 here and a limit of 10,
        // the story is refused outright, with no offer to edit.
        if (rules && gMaxImages != 0 && request.sendListPhotos + photoCount > gMaxImages) {
            steps << Refuse(gMsgMaxImages + QStringLiteral(": ") + QString::number(gMaxImages));
            return steps;
        }
        for (const XmlNode& photo : photos) {
            // Photos without href are passed over. For a missing file, the box names the chosen
            // path rather than the staged name.
            if (!photo.hasAttribute(QStringLiteral("href"))) continue;
            const QString path = HrefPath(photo);
            const QFileInfo file(path);
            if (!file.isFile()) {
                steps << AskEdit({gMsgStoryLabel + QStringLiteral(": ") + request.chosenPath,
                                  gMsgUnknownImage + QStringLiteral(": ") + path, QString(), gMsgStoryModify},
                                 imagesView, true);
                return steps;
            }
            const auto sizeBox = [&](const QString& label, int limitKB) {
                return AskEdit({head, gMsgImageLabel + QStringLiteral(": ") + path,
                                gMsgImageSizeLabel + QStringLiteral(": ") + FormatFileSize(static_cast<qint32>(file.size())),
                                label + QStringLiteral(": ") + QString::number(limitKB) + QStringLiteral(" KB"), QString(),
                                gMsgStoryModify},
                               imagesView, true);
            };
            // Sizes are in KB of 1024 bytes, widened to 64 bits before multiplying. A minimum of
            // 50 stops files under 51200 bytes; a file of exactly 51200 passes.
            if (rules && gMinSizeImage != 0 && file.size() < qint64(gMinSizeImage) * 1024) {
                steps << sizeBox(gMsgImageSizeMinLabel, gMinSizeImage);
                return steps;
            }
            if (rules && gMaxSizeImage != 0 && file.size() > qint64(gMaxSizeImage) * 1024) {
                steps << sizeBox(gMsgImageSizeMaxLabel, gMaxSizeImage);
                return steps;
            }
        }
    }

    const XmlNode files = ChildElement(root, QStringLiteral("Files"));
    if (!files.isNull()) {
        // Attached files get only an existence test; no size or count limit applies to them.
        for (const XmlNode& attached : files.selectNodes(QStringLiteral("FileBag/File"))) {
            if (!attached.hasAttribute(QStringLiteral("href"))) continue;
            const QString path = HrefPath(attached);
            if (QFileInfo(path).isFile()) continue;
            steps << AskEdit({gMsgStoryLabel + QStringLiteral(": ") + request.chosenPath,
                              gMsgUnknownOtherFile + QStringLiteral(": ") + path, QString(), gMsgStoryModify},
                             imagesView, true);
            return steps;
        }
    }
    return steps;
}

StagingResult StageStory(XmlDocument& story, const QString& sourcePath, const QString& stagedName,
                         const QString& sendFolder, PhotoNames photoNames) {
    const XmlNode root = story.documentElement();
    XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    // A story without Metadata gets no OriginalPath, so ReleaseStagedSource later finds no source
    // to make writable again.
    if (!metadata.isNull()) {
        // Every OriginalPath goes: the senders read the first one, which must be this one.
        for (const XmlNode& old : ChildElements(metadata, QStringLiteral("OriginalPath"))) metadata.removeChild(old);
        XmlNode original = story.createElement(QStringLiteral("OriginalPath"));
        original.setAttribute(QStringLiteral("Name"), sourcePath);
        metadata.appendChild(original);
    }

    QStringList copied;
    QString error;
    // The lambda stops at the first failure with error set; elements handled before it keep their
    // rewritten href.
    const auto stage = [&](const QString& bags, bool initials) {
        for (XmlNode element : root.selectNodes(bags)) {
            if (!error.isEmpty()) return;
            if (!element.hasAttribute(QStringLiteral("href"))) continue;
            const QString path = HrefPath(element);
            if (!QFileInfo(path).isFile()) {
                // A photo or file whose source is gone keeps its element but loses its href, and
                // nothing is copied for it.
                element.setAttribute(QStringLiteral("href"), QString());
                continue;
            }
            // A name another staged story already uses gets a counter: each story keeps its own copy.
            const QString bare = FileNameOf(path);
            // Files always take the initials suffix; photos take it only with
            // PhotoNames::WithInitials.
            const QString name = FreeNameInFolder(sendFolder, initials ? StagedName(bare) : bare);
            const QString target = JoinPath(sendFolder, name);
            QFile source(path);
            QString reason;
            // Every failure becomes a reason: the source's error text, or the target path when the
            // write fails without saying why, so error is never left empty.
            if (!source.open(QIODevice::ReadOnly)) {
                reason = source.errorString();
            } else {
                const QByteArray bytes = source.readAll();
                if (source.error() != QFileDevice::NoError) reason = source.errorString();
                else if (!WriteFileAtomically(target, bytes, &reason) && reason.isEmpty()) reason = target;
            }
            if (!reason.isEmpty()) {
                error = path + QStringLiteral(": ") + reason;
                return;
            }
            copied << target;
            // The href now holds the bare name in the send folder instead of the source path.
            element.setAttribute(QStringLiteral("href"), name);
        }
    };
    stage(QStringLiteral("Images/ImageBag/Image"), photoNames == PhotoNames::WithInitials);
    stage(QStringLiteral("Files/FileBag/File"), true);

    // Nothing half-staged: without its copy a story leaves none of its photos behind.
    if (error.isEmpty() && !story.save(JoinPath(sendFolder, stagedName), &error) && error.isEmpty())
        error = JoinPath(sendFolder, stagedName);
    // On failure only the copies made in this call are removed; the story in memory keeps its
    // changes and the source stays writable.
    if (!error.isEmpty()) {
        for (const QString& file : copied) QFile::remove(file);
        return StagingResult{false, error};
    }
    // The source turns read-only only once its staged copy is saved; ReleaseStagedSource makes it
    // writable again.
    SetReadOnly(sourcePath, true);
    return StagingResult{true, QString()};
}

// The send list is read afresh, and every story but the leaving one, matched by file name, adds
// its photo and file names to a shared set. A copy whose name is in that set stays, so "a.jpg"
// used by two stories survives the removal of one.
void RemoveStagedCopies(const QString& sendFolder, const QString& storyName, const QStringList& copies) {
    QSet<QString> shared;
    for (const SendListStory& other : ReadSendList(sendFolder).stories) {
        if (other.fileName == storyName) continue;
        for (const QString& name : other.photos + other.files) shared.insert(name);
    }
    for (const QString& copy : copies) {
        const QString name = FileNameOf(copy);
        if (name.isEmpty() || shared.contains(name)) continue;
        // Each copy is reduced to its base name and resolved through SafeChildPath; a name it
        // rejects is left alone.
        if (const std::optional<QString> path = SafeChildPath(sendFolder, name)) QFile::remove(*path);
    }
}

bool ReleaseStagedSource(const QString& copyPath, XmlParseError* error) {
    XmlDocument copy;
    // A copy that does not parse releases nothing and reports the parser's complaint.
    if (!copy.load(copyPath)) {
        if (error) *error = copy.parseError();
        return false;
    }
    const QString source = OriginalPathOf(copy.documentElement());
    // A copy without OriginalPath, or whose source is gone, changes nothing but still counts as
    // success.
    if (!source.isEmpty() && QFileInfo(source).isFile()) SetReadOnly(source, false);
    return true;
}

}  // namespace qb
