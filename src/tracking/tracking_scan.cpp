/*
 * Reads every tracked copy of one folder and builds the tracking tree from them as a flat list of
 * nodes that refer to their parents by index. ScanTrackingFolder walks the folder without
 * subfolders and skips names starting with ".". It hands each file to a pool of readers, which
 * parse it with LoadTrackedStory into a TrackedStoryInfo (metadata, layout or editorial status,
 * attachments, search hit). The walking thread drains the rows already read into
 * TrackingTreeBuilder::Add, which creates group nodes on demand from joined level keys and keeps
 * the totals. After the last row, Take yields the model and TrackingSummaryText the summary.
 */
#include "tracking/tracking_scan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "library/story_summary.h"
#include "platform/dates/date_formats.h"
#include "platform/files/file_href.h"
#include "platform/xml/xml_cursor.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/tracking_state.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Group keys join their levels with a character no XML text holds, each level marked by a letter
// of its own, so that two different groups never share a key (publication "A" and classification
// "BC" against "AB" and "C", a sub-section without section against a section of that name).
// Story keys begin with "S" and no group key does.
constexpr QChar kKeyJoint = QChar(0x1F);

QString Level(QChar letter, const QString& text) {
    QString part;
    // There is room for the joint, the letter and the text: Level('P', "AB") is the joint, then
    // "PAB".
    part.reserve(text.size() + 2);
    part += kKeyJoint;
    part += letter;
    part += text;
    return part;
}

// The Metadata children the scan reads, in one pass over its children.
enum MetadataField {
    kReadPublication,
    kReadClassification,
    kReadSectionGeneral,
    kReadSubSectionGeneral,
    kReadSectionLocal,
    kReadSubSectionLocal,
    kReadPublicationDate,
    kReadForm,
    kReadAuthor,
    kReadLastSaveAuthor,
    kReadMetadataFieldCount
};

// The names are in the enumeration's order, so each kRead value indexes its element in the array
// that FirstChildElements returns.
constexpr std::array<QStringView, kReadMetadataFieldCount> kMetadataFields = {
    u"Publication",   u"Classification",  u"SectionGeneral", u"SubSectionGeneral", u"SectionLocal",
    u"SubSectionLocal", u"PublicationDate", u"Form",          u"Author",             u"LastSaveAuthor"};

// Each element named `name` under each element named `parent` of `root`, in document order.
template <typename Visit>
void ForEachGrandchild(const XmlNode& root, QStringView parent, QStringView bag, QStringView name, Visit visit) {
    // Only direct children are looked at on each of the three levels, for example Images, then
    // ImageBag, then Image. Elements of the same name nested deeper are not visited.
    for (XmlNode outer = root.firstChild(); !outer.isNull(); outer = outer.nextSibling()) {
        if (!outer.isElementNamed(parent))
            continue;
        for (XmlNode middle = outer.firstChild(); !middle.isNull(); middle = middle.nextSibling()) {
            if (!middle.isElementNamed(bag))
                continue;
            for (XmlNode inner = middle.firstChild(); !inner.isNull(); inner = inner.nextSibling()) {
                if (inner.isElementNamed(name))
                    visit(inner);
            }
        }
    }
}

QStringList AttachmentNames(const XmlNode& root, QStringView parent, QStringView bag, QStringView name) {
    QStringList names;
    ForEachGrandchild(root, parent, bag, name, [&names](const XmlNode& element) {
        // Each href is reduced to its last path part. An element without href is still listed,
        // under whatever TrackedAttachmentName makes of the empty attribute.
        names.append(TrackedAttachmentName(element.getAttribute(QStringLiteral("href"))));
    });
    return names;
}

// Layout when the last history entry has the type "L"; editorial in every other case.
TrackingStatus StatusOf(const XmlNode& root) {
    XmlNode last;
    // The last Log across all Logs elements decides. A copy without any Log is editorial.
    for (XmlNode logs = root.firstChild(); !logs.isNull(); logs = logs.nextSibling()) {
        if (!logs.isElementNamed(u"Logs"))
            continue;
        for (XmlNode log = logs.firstChild(); !log.isNull(); log = log.nextSibling()) {
            if (log.isElementNamed(u"Log"))
                last = log;
        }
    }
    return !last.isNull() && last.getAttribute(QStringLiteral("Type")) == u"L" ? TrackingStatus::Layout
                                                                               : TrackingStatus::Editorial;
}

// The text of a part as the search reads it: every text it holds, notes included, with the empty
// marks that stand for characters (euro, oe, OE) written as those characters and paragraph marks
// and tabs as the breaks and tabs they are.
void AppendPartText(const XmlCursor& parent, QByteArray& text) {
    // Elements other than the marks are entered recursively, so text inside inline markup still
    // counts. Node types other than text, CDATA and elements add nothing.
    for (XmlCursor node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        switch (node.nodeType()) {
        case XmlNodeType::Text:
        case XmlNodeType::CData: text += node.content(); break;
        case XmlNodeType::Element: {
            const QByteArrayView name = node.localName();
            if (name == "p")
                text += "\r\n";
            else if (name == "tab")
                text += '\t';
            else if (name == "euro")
                text += "\u20AC";
            else if (name == "oe")
                text += "\u0153";
            else if (name == "OE")
                text += "\u0152";
            else
                AppendPartText(node, text);
            break;
        }
        default: break;
        }
    }
}

QString SearchedBodyText(const XmlNode& body) {
    QByteArray text;
    // TextBox0 through TextBox6 are read, each followed by CR LF even when it is missing, so the
    // text of two parts never joins into one false hit. A body with only TextBox0 "ab" gives "ab",
    // then seven CR LF pairs in all.
    for (int part = 0; part <= 6; ++part) {
        const XmlNode element = body.firstChildElement(QString(QStringLiteral("TextBox") + QString::number(part)));
        if (!element.isNull())
            AppendPartText(XmlCursor(element), text);
        text += "\r\n";
    }
    return QString::fromUtf8(text);
}

}  // namespace

TrackingScanOptions CurrentTrackingScanOptions(TrackingDispatch dispatch, bool classifyByForm) {
    TrackingScanOptions options;
    options.dispatch = dispatch;
    options.classifyByForm = classifyByForm;
    // The display filters, the cold story name and the headline part are taken from the globals at
    // the time of the call. The readers then keep their own copies.
    options.displayEditorial = gTrackingDisplayEditorial;
    options.displayLayout = gTrackingDisplayLayout;
    options.coldStoryName = gColdStoryName;
    options.headLineRecipient = gHeadLineRecipient;
    return options;
}

QString TrackedAttachmentName(const QString& href) {
    QString path = PathFromHref(href);
    if (path.isEmpty())
        path = href;  // an address of another kind still names its file by its last part
    // Whichever separator comes last cuts the name: "a\b/c.jpg" gives "c.jpg". With neither
    // separator, cut is −1 and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

TrackedStoryInfo ReadTrackedStory(const XmlDocument& document, const QString& fileName,
                                  const TrackingScanOptions& options, const TrackingSearch& search) {
    TrackedStoryInfo story;
    story.FileName = fileName;
    const XmlNode root = document.documentElement();
    const XmlNode metadata = root.firstChildElement(u"Metadata");
    if (!metadata.isNull()) {
        // All the Metadata children are fetched in one pass rather than one lookup each.
        const std::array<XmlNode, kReadMetadataFieldCount> fields = FirstChildElements(metadata, kMetadataFields);
        story.Publication = fields[kReadPublication].text();
        story.Classification = fields[kReadClassification].text();
        // A local element wins as soon as it exists, even when empty; the general one is used only
        // when the local one is missing.
        story.Section = fields[kReadSectionLocal].isNull() ? fields[kReadSectionGeneral].text() : fields[kReadSectionLocal].text();
        story.SubSection =
            fields[kReadSubSectionLocal].isNull() ? fields[kReadSubSectionGeneral].text() : fields[kReadSubSectionLocal].text();
        const QString date = fields[kReadPublicationDate].text();
        // A date of "0" groups under the cold story name and leaves Date and DateText empty. An
        // empty date leaves all three empty.
        if (date == u"0") {
            story.DateKey = options.coldStoryName;
        } else if (!date.isEmpty()) {
            story.Date = PublicationSortDate(date);
            if (story.Date) {
                // A parsed date keys its group by its digits, year first, and shows the long form
                // in the node text.
                story.DateKey = story.Date->toString(QStringLiteral("yyyyMMdd"));
                story.DateText = FormatLongDate(*story.Date);
            } else {
                story.DateKey = date;  // a text that is no date groups under itself
            }
        }
        story.Form = fields[kReadForm].text();
        // A name is read only for the two author dispatches. By publication date, DispatchName
        // stays empty.
        if (options.dispatch == TrackingDispatch::ByAuthor)
            story.DispatchName = fields[kReadAuthor].text();
        else if (options.dispatch == TrackingDispatch::ByLastSaveAuthor)
            story.DispatchName = fields[kReadLastSaveAuthor].text();
    }
    const XmlNode body = root.firstChildElement(u"Body");
    // The headline comes from TextBox<n> only when n is 0 to 6. Any other value leaves it empty.
    if (!body.isNull() && options.headLineRecipient >= 0 && options.headLineRecipient <= 6)
        story.Headline = body.firstChildElement(QString(QStringLiteral("TextBox") + QString::number(options.headLineRecipient))).text();
    story.Status = StatusOf(root);
    story.Photos = AttachmentNames(root, u"Images", u"ImageBag", u"Image");
    story.Files = AttachmentNames(root, u"Files", u"FileBag", u"File");
    // The body is flattened only when there is something to find, and Found stays at its default
    // otherwise.
    if (!search.text.isEmpty() && !body.isNull()) {
        const QString text = SearchedBodyText(body);
        story.Found = text.contains(search.text, search.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }
    return story;
}

std::optional<TrackedStoryInfo> LoadTrackedStory(const QString& path, const QString& fileName, XmlDocument& document,
                                                 const TrackingScanOptions& options, const TrackingSearch& search) {
    // A copy that fails to load gives no story at all, rather than one with empty fields. The
    // caller's document is reused for each load.
    if (!document.load(path))
        return std::nullopt;
    return ReadTrackedStory(document, fileName, options, search);
}

// ---- The tree -------------------------------------------------------------------------------------

TrackingTreeBuilder::TrackingTreeBuilder(const TrackingScanOptions& options, const QDate& today)
    : options_(options), today_(today) {}

int TrackingTreeBuilder::Group(const QString& key, int parent, const QString& text, int image, bool* created) {
    // Existing groups are found by key and returned without any change, so the first story to
    // create a group sets its text, image and look.
    if (const auto found = groups_.constFind(key); found != groups_.cend()) {
        if (created != nullptr)
            *created = false;
        return *found;
    }
    TrackingNode node;
    node.key = key;
    node.parent = parent;
    node.text = text;
    node.image = image;
    node.expanded = true;
    // Nodes are only ever appended, so every index handed out here stays valid as a parent for
    // later nodes.
    model_.nodes.append(std::move(node));
    const int index = static_cast<int>(model_.nodes.size() - 1);
    groups_.insert(key, index);
    if (created != nullptr)
        *created = true;
    return index;
}

void TrackingTreeBuilder::Add(const TrackedStoryInfo& story) {
    TrackingScanTotals& totals = model_.totals;
    // Read and found are counted before the display filter, so hidden stories still count in both.
    if (story.Found)
        ++totals.StoriesFound;
    ++totals.StoriesRead;
    const bool layout = story.Status == TrackingStatus::Layout;
    // Showing editorial only hides layout stories, and showing layout only hides editorial ones.
    if ((options_.displayEditorial && layout) || (options_.displayLayout && !layout))
        return;
    // The number grows only for shown stories and gives each story node a key of its own.
    ++storyNumber_;

    int parent = -1;
    QString key;
    // The dispatch level exists only for the two author dispatches. Otherwise the date groups are
    // roots, with parent −1.
    if (options_.dispatch != TrackingDispatch::ByPublicationDate) {
        // Stories without a name share one node with an empty name.
        key = Level(u'A', story.DispatchName);
        bool created = false;
        parent = Group(key, -1, story.DispatchName, kTrackingImageDispatch, &created);
        if (created)
            model_.nodes[parent].look = TrackingNodeLook::Dispatch;
    }
    key += Level(u'D', story.DateKey);
    bool created = false;
    const int date =
        Group(key, parent, QLatin1Char('[') + story.DateKey + QStringLiteral("] ") + story.DateText,
              kTrackingImageDateGroup, &created);
    if (created) {
        TrackingNode& node = model_.nodes[date];
        node.tag = kTrackingTagDateGroup;
        // Only a parsed date gets a past or current look, compared with the day given to the
        // constructor. The cold name and undated texts keep the default look.
        if (!story.DateText.isEmpty() && story.Date)
            node.look = *story.Date < today_ ? TrackingNodeLook::PastDate : TrackingNodeLook::CurrentDate;
    }
    key += Level(u'P', story.Publication);
    const int publication = Group(key, date, story.Publication, kTrackingImagePublication);
    key += Level(u'C', story.Classification);
    // The classification group is always made, even with an empty name. Section and sub-section
    // groups are made only when named, but their levels are always added to the key.
    int deepest = Group(key, publication, story.Classification, kTrackingImageClassification);
    key += Level(u'S', story.Section);
    if (!story.Section.isEmpty())
        deepest = Group(key, deepest, story.Section, kTrackingImageSection);
    key += Level(u'U', story.SubSection);
    if (!story.SubSection.isEmpty())
        deepest = Group(key, deepest, story.SubSection, kTrackingImageSubSection);
    if (options_.classifyByForm)
        deepest = Group(key + Level(u'F', story.Form), deepest, story.Form, kTrackingImageForm);

    TrackingNode node;
    // The node's key is the story prefix plus the running number, while its tag below carries the
    // file name.
    node.key = kTrackingTagStory + QString::number(storyNumber_);
    node.parent = deepest;
    node.text = QLatin1Char('[') + story.FileName + QLatin1Char(']');
    if (!story.Headline.isEmpty())
        node.text += QLatin1Char(' ') + story.Headline;
    node.tag = kTrackingTagStory + story.FileName;
    node.image = layout ? kTrackingImageLayout : kTrackingImageEditorial;
    node.look = layout ? TrackingNodeLook::Layout : TrackingNodeLook::Editorial;
    node.found = story.Found;
    model_.nodes.append(std::move(node));
    const int storyIndex = static_cast<int>(model_.nodes.size() - 1);
    // Shown layout or editorial stories are counted only after the filter, unlike StoriesRead.
    ++(layout ? totals.LayoutShown : totals.EditorialShown);

    // Each attachment becomes a child of the story node, tagged by its kind's prefix followed by
    // its name. Duplicate names make separate nodes.
    const auto attach = [&](const QStringList& names, QChar tag, int image) {
        for (const QString& name : names) {
            TrackingNode attachment;
            attachment.parent = storyIndex;
            attachment.text = name;
            attachment.tag = tag + name;
            attachment.image = image;
            attachment.look = TrackingNodeLook::Attachment;
            model_.nodes.append(std::move(attachment));
            ++totals.AttachmentsShown;
        }
    };
    attach(story.Photos, kTrackingTagPhoto, kTrackingImagePhoto);
    attach(story.Files, kTrackingTagFile, kTrackingImageOtherFile);
}

QString TrackingSummaryText(const TrackingScanTotals& totals) {
    QString text = gMsgStoriesLabel + QStringLiteral(": ") + QString::number(totals.StoriesRead) + kCrLf +
                   gTxtTrackingEditorialStatus + QStringLiteral(": ") + QString::number(totals.EditorialShown) + kCrLf +
                   gTxtTrackingLayoutStatus + QStringLiteral(": ") + QString::number(totals.LayoutShown) + kCrLf +
                   gMsgImagesLabel + QStringLiteral(": ") + QString::number(totals.AttachmentsShown);
    // The found count, after a blank line, appears only when some story matched.
    if (totals.StoriesFound != 0)
        text += kCrLf + kCrLf + gMsgStoriesFound + QStringLiteral(": ") + QString::number(totals.StoriesFound);
    return text;
}

// ---- The scan -------------------------------------------------------------------------------------

bool IsTrackedCopyName(const QString& name) {
    // Names starting with "." are not taken as tracked copies, and neither is an empty name.
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.'));
}

int DefaultTrackingReaders() {
    // Parsing scales with the cores; past four the tree's side is the slower one.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
}

FolderWalkOptions TrackingWalkOptions(int readers) {
    FolderWalkOptions walk;
    walk.subfolders = false;
    walk.acceptName = IsTrackedCopyName;
    // Zero or a negative count means the default reader count.
    walk.readers = readers > 0 ? readers : DefaultTrackingReaders();
    return walk;
}

FolderWalk<TrackedStoryInfo>::Reader TrackedStoryReader(const TrackingScanOptions& options, const TrackingSearch& search) {
    // The options and search are captured by value, so each reader keeps its own copy for as long
    // as it runs.
    return [options, search](const FolderWalkFile& file, XmlDocument& document) {
        return LoadTrackedStory(file.path, file.relative, document, options, search);
    };
}

TrackingScanResult ScanTrackingFolder(const QString& folder, const TrackingScanOptions& options,
                                      const TrackingSearch& search, const QDate& today, int readers) {
    TrackingTreeBuilder builder(options, today);
    // An empty root skips the walk, leaving an empty model whose summary shows zero counts.
    const QString root = WalkFolderPath(folder);
    if (!root.isEmpty()) {
        const FolderWalkOptions walk = TrackingWalkOptions(readers);
        // Nothing here ever sets this flag, so the walk runs to its end.
        const std::atomic<bool> cancel{false};
        detail::FolderReaders<TrackedStoryInfo> pool(walk.readers, TrackedStoryReader(options, search), cancel);
        QList<TrackedStoryInfo> rows;
        // Moves the rows already read into the builder on this thread only; with wait set, it asks
        // the pool to wait for them.
        const auto take = [&](bool wait) {
            pool.TakeRead(rows, wait);
            for (const TrackedStoryInfo& story : rows)
                builder.Add(story);
            rows.clear();
        };
        // While 1024 files are given out but not yet taken back, the walk stops to drain before
        // adding more.
        constexpr std::size_t kFilesAhead = 1024;
        detail::WalkFolders({root}, walk, cancel, [&](FolderWalkFile file) {
            while (pool.Ahead() >= kFilesAhead)
                take(true);
            pool.Add(std::move(file));
            // Each new file is followed by a drain without waiting, so the tree grows while the
            // walk goes on.
            take(false);
        });
        // After the walk, the drain continues until every file given out has been taken.
        while (pool.Ahead() > 0)
            take(true);
    }
    TrackingScanResult result;
    // Take is called only after every row has been added, and the summary is built from the
    // finished model's totals.
    result.model = builder.Take();
    result.summary = TrackingSummaryText(result.model.totals);
    return result;
}

}  // namespace qb
