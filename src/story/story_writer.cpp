/*
 * Turns the main window's metadata, body, logs, notes and attachments into the bytes of a story
 * file. BuildStoryFile gathers two StoryLines: a head with the XML declaration and file-name
 * comment, and the rest. Each notes the first line whose markup is too long to parse back, and the
 * lines become bytes only when neither holds such a note. Building also stamps the creation and
 * last-save date labels, and leaves gImageIndex and gOtherFileIndex at the slot of the last
 * attachment written. The name helpers give the previous-version and tracking-copy names.
 */
#include "story/story_writer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>

#include "core/globals.h"
#include "core/configuration.h"
#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"
#include "platform/colors/system_colors.h"
#include "platform/dates/date_formats.h"
#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/text/text_codec.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_document.h"
#include "attachments/attachment_controls.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "settings/preferences.h"
#include "attachments/attachment_slots.h"
#include "story/story_reader_controls.h"
#include "story/xml_text_escaping.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// History types a story file knows; anything else is kept as an entry of unknown type.
bool IsKnownLogType(const QString& type) {
    // Exactly one character from the known set is known; an empty or longer type is not.
    return type.size() == 1 && QStringLiteral("FLUGIAW").contains(type[0]);
}

// The UTF-8 bytes a parse reads for these characters of the file, at the most (a reference such as
// &amp; counts as written): in UTF-8 stories each character stands for one byte already.
qsizetype ParsedBytesAtMost(QStringView text) {
    if (StoriesInUtf8())
        return text.size();
    // Each UTF-16 unit takes at most three UTF-8 bytes, so the bound is safe. For example, 100
    // characters give 300, which is used if it is within the limit; past it, the exact UTF-8 size
    // is counted.
    if (text.size() * 3 <= kXmlLongestMarkupValue)
        return text.size() * 3;  // no character takes more: a short text needs no count
    return text.toUtf8().size();
}

// The lines of the file, as text ready for StoryFileBytes. Each line begins with one start tag, a
// comment or an instruction, whose values escape every '>': the first '>' ends it. Text between
// elements may be of any length; one of these longer than a parse takes is noted by the name it
// begins with, so that the save refuses it before writing anything.
class StoryLines {
public:
    // Only the first too-long line is noted; later lines are still appended. Only the head up to
    // and including the first '>' is measured, so content after it never counts. The noted name
    // runs from after '<' to the first blank, or is 40 characters when there is no blank:
    // "<Keyword CategoryName=..." gives "Keyword".
    void Line(const QString& line) {
        if (tooLong_.isEmpty()) {
            const qsizetype end = line.indexOf(QLatin1Char('>'));
            const QStringView head = QStringView(line).left(end < 0 ? line.size() : end + 1);
            if (ParsedBytesAtMost(head) > kXmlLongestMarkupValue) {
                const qsizetype nameEnd = head.indexOf(QLatin1Char(' '));
                tooLong_ = head.mid(1, nameEnd < 0 ? 40 : nameEnd - 1).toString();
            }
        }
        text_ += line;
        text_ += kCrLf;
    }
    // Appends the text as it is, with no line end and no length check.
    void Raw(const QString& text) { text_ += text; }
    const QString& Text() const { return text_; }
    const QString& TooLong() const { return tooLong_; }

private:
    QString text_;
    QString tooLong_;
};

// <Element Name="label">content</Element>
QString NamedElement(const QString& element, const QLabel* label, const QString& content) {
    // The caption and the content are escaped; the element name is not, so it must be a plain XML
    // name.
    return QStringLiteral("<%1 Name=\"%2\">%3</%1>")
        .arg(element, EncodeXMLText(label->text()), EncodeXMLText(content));
}

QString PlainElement(const QString& element, const QString& content) {
    return QStringLiteral("<%1>%2</%1>").arg(element, EncodeXMLText(content));
}

// The date and time labels of a save: item 1 holds the date and, in its tag, the time; item 0
// shows both.
void StampDateLabels(const std::array<QLabel*, 2>& labels, const QDateTime& now) {
    const QString date = FormatShortDate(now.date());
    const QString time = FormatTime(now.time());
    // The time is kept in item 1's tag so that DateLine can write it as its own element.
    labels[1]->setText(date);
    SetTag(labels[1], time);
    labels[0]->setText(date + QLatin1Char(' ') + time);
}

// The time element's name is the date element's name with its last four characters replaced:
// CreationDate gives CreationTime, and LastSaveDate gives LastSaveTime.
QString DateLine(const QString& element, const QLabel* caption, const std::array<QLabel*, 2>& labels) {
    return NamedElement(element, caption, labels[1]->text()) +
           PlainElement(element.left(element.size() - 4) + QStringLiteral("Time"), Tag(labels[1]));
}

// A typed date followed, when the text reads as a date, by its long form on its own line.
void TypedDateLines(StoryLines& lines, const QString& element, const QLabel* caption, const QString& typed) {
    lines.Line(NamedElement(element, caption, typed));
    // A text that does not parse as a short date is still written as typed, only without the Full
    // line.
    if (const std::optional<QDate> date = ParseShortDate(typed))
        lines.Line(PlainElement(element + QStringLiteral("Full"), FormatLongDate(*date)));
}

void IdentityAndDates(StoryLines& lines, MetadataControls& w) {
    const std::pair<QLabel*, QLabel*> identity[] = {
        {w.lblAuthor, w.lblTxtAuthor}, {w.lblEmail, w.lblTxtEmail}, {w.lblGroup, w.lblTxtGroup},
        {w.lblInitials, w.lblTxtInitials}};
    const char* const names[] = {"Author", "Email", "Group", "Initials"};
    // The label and name arrays are matched by index; an empty value writes no element.
    for (int i = 0; i < 4; ++i) {
        if (!identity[i].second->text().isEmpty())
            lines.Line(NamedElement(QLatin1String(names[i]), identity[i].first, identity[i].second->text()));
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The creation date is stamped only while its shown label is empty, that is, once; the
    // last-save date is stamped on every build. Both take the same moment.
    if (w.lblTxtCreationDate[0]->text().isEmpty())
        StampDateLabels(w.lblTxtCreationDate, now);
    lines.Line(DateLine(QStringLiteral("CreationDate"), w.lblCreationDate, w.lblTxtCreationDate));
    StampDateLabels(w.lblTxtLastSaveDate, now);
    lines.Line(DateLine(QStringLiteral("LastSaveDate"), w.lblLastSaveDate, w.lblTxtLastSaveDate));
    lines.Line(PlainElement(QStringLiteral("LastSaveAuthor"), gAuthor));
}

void PublicationFields(StoryLines& lines, MetadataControls& w) {
    const std::pair<QLabel*, QLineEdit*> fields[] = {
        {w.lblPublication, w.txtPublication},         {w.lblClassification, w.txtClassification},
        {w.lblSectionGeneral, w.txtSectionGeneral},   {w.lblSubSectionGeneral, w.txtSubSectionGeneral},
        {w.lblSectionLocal, w.txtSectionLocal},       {w.lblSubSectionLocal, w.txtSubSectionLocal},
        {w.lblCodeLocal1, w.txtCodeLocal1},           {w.lblCodeLocal2, w.txtCodeLocal2}};
    const char* const names[] = {"Publication",     "Classification", "SectionGeneral", "SubSectionGeneral",
                                 "SectionLocal",    "SubSectionLocal", "CodeLocal1",     "CodeLocal2"};
    for (int i = 0; i < 8; ++i) {
        if (!fields[i].second->text().isEmpty())
            lines.Line(NamedElement(QLatin1String(names[i]), fields[i].first, fields[i].second->text()));
    }
    // A cold story writes "0" as its publication date whatever is typed, so no Full line follows.
    if (w.chkColdStory->isChecked())
        lines.Line(NamedElement(QStringLiteral("PublicationDate"), w.lblPublicationDate, QStringLiteral("0")));
    else if (!w.txtPublicationDate->text().isEmpty())
        TypedDateLines(lines, QStringLiteral("PublicationDate"), w.lblPublicationDate, w.txtPublicationDate->text());
    if (!w.txtPublicationNumber->text().isEmpty())
        lines.Line(NamedElement(QStringLiteral("PublicationNumber"), w.lblPublicationNumber,
                                w.txtPublicationNumber->text()));
    if (!w.txtEventDate->text().isEmpty())
        TypedDateLines(lines, QStringLiteral("EventDate"), w.lblEventDate, w.txtEventDate->text());
}

// The root of a tree of the main window: its first node.
QTreeWidgetItem* RootOf(const QTreeWidget* tree) {
    return tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

void Taxonomy(StoryLines& lines, MetadataControls& w) {
    if (!gTaxonomyVisible || w.lstTaxonomy.isEmpty())
        return;
    lines.Line(QStringLiteral("<Taxonomy>"));
    const QVector<QTreeWidgetItem*> nodes = NodeList(w.treeTaxonomy);
    // Index 0 of the node list is the tree's first top-level node and is skipped. Each checked
    // node after it becomes a Topic carrying its tag as the formal item.
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        if (nodes[i]->checkState(0) == Qt::Checked)
            lines.Line(QStringLiteral("<Topic FormalItem=\"%1\">%2</Topic>")
                           .arg(EncodeXMLText(NodeTag(nodes[i])), EncodeXMLText(nodes[i]->text(0))));
    }
    lines.Line(QStringLiteral("</Taxonomy>"));
}

void Keywords(StoryLines& lines, MetadataControls& w) {
    // Once keywords are visible and counted, the Keywords tags are written even when the tree has
    // no root, giving an empty pair.
    if (!gKeywordsVisible || gKeywordCount < 1)
        return;
    lines.Line(QStringLiteral("<Keywords>"));
    if (QTreeWidgetItem* root = RootOf(w.treeKeywords)) {
        for (int c = 0; c < root->childCount(); ++c) {
            const QTreeWidgetItem* category = root->child(c);
            for (int k = 0; k < category->childCount(); ++k) {
                const QTreeWidgetItem* keyword = category->child(k);
                // The index written is one more than the number in the keyword's tag: tag "2"
                // gives CategoryIndex="3", and a tag that is not a number reads as 0 and gives 1.
                lines.Line(QStringLiteral("<Keyword CategoryName=\"%1\" CategoryIndex=\"%2\">%3</Keyword>")
                               .arg(EncodeXMLText(category->text(0)))
                               .arg(NodeTag(keyword).trimmed().toInt() + 1)
                               .arg(EncodeXMLText(keyword->text(0))));
            }
        }
    }
    lines.Line(QStringLiteral("</Keywords>"));
}

// <Element Name="label" FormalItem="code">text</Element> for a selected entry of a list.
void ListElement(StoryLines& lines, const QString& element, const QLabel* caption, const QComboBox* list,
                 const QStringList& formalNames) {
    const int index = list->currentIndex();
    // Nothing is written with no selection. An index beyond the formal names gives an empty
    // FormalItem, because value() returns a default string.
    if (index < 0)
        return;
    lines.Line(QStringLiteral("<%1 Name=\"%2\" FormalItem=\"%3\">%4</%1>")
                   .arg(element, EncodeXMLText(caption->text()), EncodeXMLText(formalNames.value(index)),
                        EncodeXMLText(list->currentText())));
}

void Classification(StoryLines& lines, MetadataControls& w) {
    // The story type is skipped when nothing is selected or the list's tag holds "invisible"; its
    // Index is the zero-based position.
    const int form = w.lstStoryTypes->currentIndex();
    if (form >= 0 && !Tag(w.lstStoryTypes).contains(QLatin1String("invisible")))
        lines.Line(QStringLiteral("<Form Name=\"%1\" Index=\"%2\">%3</Form>")
                       .arg(EncodeXMLText(w.lblStoryTypes->text()))
                       .arg(form)
                       .arg(EncodeXMLText(w.lstStoryTypes->currentText())));
    if (gStatusVisible)
        ListElement(lines, QStringLiteral("Status"), w.lblStatus, w.lstStatus, gStatusFormalNames);
    if (gGenreVisible)
        ListElement(lines, QStringLiteral("Genre"), w.lblGenre, w.lstGenre, gGenreFormalNames);
}

void Logs(StoryLines& lines, StoryControls& w) {
    if (!gDisplayLogsVisible || w.lstLogs.isEmpty())
        return;
    lines.Line(QStringLiteral("<Logs>"));
    for (qsizetype i = 0; i < w.lstLogs.size(); ++i) {
        // A log with no matching type entry gets an empty type from value(). That type is unknown,
        // so it is written as W, like any other unknown type.
        const QString type = w.lstLogsTypes.value(i);
        lines.Line(QStringLiteral("<Log Type=\"%1\">%2</Log>")
                       .arg(IsKnownLogType(type) ? type : QStringLiteral("W"), EncodeXMLText(w.lstLogs[i])));
    }
    lines.Line(QStringLiteral("</Logs>"));
}

void Notes(StoryLines& lines, StoryControls& w) {
    QTreeWidgetItem* root = RootOf(w.treeNotes);
    if (!gNotesVisible || root == nullptr || root->childCount() == 0)
        return;
    // A note is a bookmark when its background brush is set and the brush's RGB equals the
    // bookmarks colour; the note's own text is kept in its tag.
    const QRgb bookmarks = ColorFromValue(gBookmarksColor).rgb();
    lines.Line(QStringLiteral("<Notes>"));
    for (int i = 0; i < root->childCount(); ++i) {
        const QTreeWidgetItem* note = root->child(i);
        const QBrush background = note->background(0);
        const bool bookmark = background.style() != Qt::NoBrush && background.color().rgb() == bookmarks;
        lines.Line(QStringLiteral("<Note Name=\"%1\"%2>%3</Note>")
                       .arg(EncodeXMLText(note->text(0)),
                            bookmark ? QStringLiteral(" Bookmark=\"true\"") : QString(),
                            EncodeXMLText(NodeTag(note))));
    }
    lines.Line(QStringLiteral("</Notes>"));
}

// The href of an attached file: the absolute path with "%", blanks and other characters that
// a URL cannot hold percent-encoded, so that every file name reads back whole.
QString HrefAttribute(const QString& path) {
    return EncodeXMLText(FileHref(NativePath(path)));
}

// Each keyword is escaped and followed by "; ". The trailing blank is trimmed and the last ';'
// dropped, so children a and b give "a; b".
QString IPTCKeywords(const QTreeWidgetItem* image) {
    QString keywords;
    for (int k = 0; k < image->childCount(); ++k)
        keywords += EncodeXMLText(image->child(k)->text(0)) + QStringLiteral("; ");
    keywords = keywords.trimmed();
    if (keywords.endsWith(QLatin1Char(';')))
        keywords.chop(1);
    return keywords;
}

// One bag per node under the tree's root that holds a path, between the group's tags; the slot
// of each bag written is left in *slot.
void AttachmentBags(StoryLines& lines, const QTreeWidget* tree, const QString& group, const QString& bag,
                    const QString& element, int* slot,
                    const std::function<void(const QTreeWidgetItem*, int)>& details,
                    QVector<WrittenAttachment>& written) {
    QTreeWidgetItem* root = RootOf(tree);
    // The group tags are written whenever the root has children, so children that all lack a path
    // still give an empty group pair.
    if (root == nullptr || root->childCount() == 0)
        return;
    lines.Line(QStringLiteral("<%1>").arg(group));
    for (int i = 0; i < root->childCount(); ++i) {
        const QTreeWidgetItem* node = root->child(i);
        const QString path = NodeTag(node);
        if (path.isEmpty())
            continue;
        *slot = SlotOf(node);
        lines.Line(QStringLiteral("<%1>").arg(bag));
        lines.Line(QStringLiteral("<%1 href=\"%2\"/>").arg(element, HrefAttribute(path)));
        details(node, *slot);
        lines.Line(QStringLiteral("</%1>").arg(bag));
        // Each written attachment's path and shown name go back to the caller, which copies the
        // files to the tracking folder.
        written.append({path, node->text(0)});
    }
    lines.Line(QStringLiteral("</%1>").arg(group));
}

void OptionalElement(StoryLines& lines, const QString& element, const QString& content) {
    if (!content.isEmpty())
        lines.Line(PlainElement(element, content));
}

void Images(StoryLines& lines, AttachmentControls& w, QVector<WrittenAttachment>& written) {
    AttachmentBags(lines, w.treeImages, QStringLiteral("Images"), QStringLiteral("ImageBag"), QStringLiteral("Image"),
                   &gImageIndex,
                   [&](const QTreeWidgetItem* image, int slot) {
                       OptionalElement(lines, QStringLiteral("Caption"), SlotText(w.txtImageCaption, slot));
                       OptionalElement(lines, QStringLiteral("Credit"), SlotText(w.txtImageCredit, slot));
                       // The IPTC line appears only for an image with keyword children.
                       if (image->childCount() > 0)
                           lines.Line(QStringLiteral("<IPTCKeywords>%1</IPTCKeywords>").arg(IPTCKeywords(image)));
                   },
                   written);
}

void Files(StoryLines& lines, AttachmentControls& w, QVector<WrittenAttachment>& written) {
    AttachmentBags(lines, w.treeOtherFiles, QStringLiteral("Files"), QStringLiteral("FileBag"), QStringLiteral("File"),
                   &gOtherFileIndex,
                   [&](const QTreeWidgetItem*, int slot) {
                       OptionalElement(lines, QStringLiteral("Description"), SlotText(w.txtOtherFileDescription, slot));
                   },
                   written);
}

// The file name in the comment: no "--" (a comment may not hold one), and in single-byte
// stories no character the code page lacks (a comment takes no character reference).
QString CommentText(const QString& fileName) {
    QString text = EncodeXMLText(fileName);
    if (!StoriesInUtf8()) {
        for (QChar& c : text) {
            if (!IsWindows1252(c))
                c = QLatin1Char('?');
        }
    }
    // Escaping comes first, then each "--" is broken up, so "a--b" becomes "a__b".
    text.replace(QLatin1String("--"), QLatin1String("__"));
    return text;
}

// The characters XML 1.0 allows: tab, line feed, carriage return and everything from blank up,
// except surrogates and the noncharacters FFFE and FFFF.
bool IsXmlCharacter(char32_t c) {
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

// The text as file bytes (see StoryFileBytes). In the single-byte form, the comment line holds
// the Windows-1252 bytes themselves: a comment takes no character reference.
QByteArray StoryBytes(const QString& text, bool commentLine) {
    QByteArray bytes;
    bytes.reserve(text.size() + 64);
    const bool utf8 = StoriesInUtf8();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (utf8 && c.unicode() < 0x100) {
            // A byte of a UTF-8 text; only the single-byte controls XML forbids are left out.
            if (c.unicode() >= 0x20 || IsXmlCharacter(c.unicode()))
                bytes += static_cast<char>(c.unicode());
            continue;
        }
        char32_t code = c.unicode();
        // A valid surrogate pair is joined into one code point and both units are consumed. A lone
        // surrogate stays as it is and becomes U+FFFD below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        }
        // Forbidden controls are dropped outright; other forbidden values become U+FFFD.
        if (!IsXmlCharacter(code)) {
            if (code < 0x20)
                continue;
            code = 0xFFFD;
        }
        if (utf8) {
            bytes += EncodeUtf8(QString::fromUcs4(&code, 1));
            continue;
        }
        // Code points above the BMP have no code-page byte. On the comment line such a character,
        // or any other without a byte, becomes '?'; elsewhere AppendLatin1XmlCharacter writes it.
        const int byte = code < 0x10000 ? Windows1252Byte(QChar(char16_t(code))) : -1;
        if (commentLine)
            bytes += static_cast<char>(byte >= 0 ? byte : '?');
        else
            AppendLatin1XmlCharacter(bytes, code);
    }
    return bytes;
}

}  // namespace

// Only an .xml extension, in any case, is swapped for .bml: "story.XML" gives "story.bml",
// "story.txt" gives "story.txt.bml" and "story" gives "story.bml".
QString BackupFileName(const QString& storyFileName) {
    const qsizetype dot = storyFileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && storyFileName.mid(dot + 1).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return storyFileName.left(dot + 1) + QStringLiteral("bml");
    return storyFileName + QStringLiteral(".bml");
}

// The last extension, whatever it is, becomes .xml: "story.bml" gives "story.xml", and a name with
// no dot gets ".xml" added.
QString TrackingCopyName(const QString& storyFileName) {
    const qsizetype dot = storyFileName.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? storyFileName.left(dot) : storyFileName) + QStringLiteral(".xml");
}

QByteArray StoryFileBytes(const QString& text) {
    return StoryBytes(text, false);
}

StoryFile BuildStoryFile() {
    MetadataControls& metadata = MetadataUi();
    StoryControls& story = StoryUi();
    AttachmentControls& attachments = AttachmentsUi();
    StoryFile file;
    StoryLines head;
    // The declared encoding follows the same StoriesInUtf8 setting that StoryBytes uses for the
    // bytes.
    head.Line(StoriesInUtf8() ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>")
                              : QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
    head.Line(QStringLiteral("<!-- %1 -->").arg(CommentText(gStoryFileName)));
    // The head is kept apart from the rest because its comment is encoded as raw code-page bytes,
    // while the rest uses XML character escapes.
    StoryLines lines;
    if (gUseXSLT && !gXSLT.isEmpty())
        lines.Line(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href = \"%1\"?>").arg(EncodeXMLText(gXSLT)));
    lines.Line(QStringLiteral("<Story AppName=\"%1\" AppVersion=\"%2\">").arg(kProductName, EncodeXMLText(gAppVersion)));
    lines.Line(QStringLiteral("<Metadata>"));
    IdentityAndDates(lines, metadata);
    PublicationFields(lines, metadata);
    Taxonomy(lines, metadata);
    Keywords(lines, metadata);
    Classification(lines, metadata);
    lines.Line(QStringLiteral("</Metadata>"));
    Logs(lines, story);
    lines.Line(QStringLiteral("<Body>"));
    // The body goes in raw: it is not escaped, its length is not checked, and no line end is
    // added.
    lines.Raw(gBodyXML);
    lines.Line(QStringLiteral("</Body>"));
    Notes(lines, story);
    Images(lines, attachments, file.attachments);
    Files(lines, attachments, file.attachments);
    lines.Line(QStringLiteral("</Story>"));
    // The head's note takes precedence over the others. With any note the bytes stay empty, so the
    // caller writes nothing.
    file.tooLong = head.TooLong().isEmpty() ? lines.TooLong() : head.TooLong();
    if (file.tooLong.isEmpty())
        file.bytes = StoryBytes(head.Text(), true) + StoryFileBytes(lines.Text());
    return file;
}

}  // namespace qb
