#include "story/story_body_reader.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <cmath>
#include <deque>
#include <string_view>
#include <vector>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/notes.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_char_props.h"
#include "platform/rtf/rtf_parser.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/xml/xml_cursor.h"
#include "platform/xml/xml_node.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "settings/preferences.h"
#include "story/story_reader_controls.h"

namespace qb {

namespace {

constexpr int kMainTextPart = 6;
constexpr QChar kNonBreakingSpace(0x00A0);
constexpr QChar kNonBreakingMarker(0x00B7);
constexpr int kRaisedHalfPoints = 10;  // 100 twips
constexpr double kRaisedSmaller = 3.0;

// Colour table entries of the part's RTF.
enum ColorEntry { kBookmarkEntry = 1, kMarkerEntry = 2, kFirstInterEntry = 3 };

struct RunFormat {
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int raised = 0;
    int note = 0;
    int inter = 0;  // innermost inter-title level 1 to 3, 0 outside
    bool marker = false;

    bool operator==(const RunFormat&) const = default;
};

struct Segment {
    QString text;
    RunFormat format;
    bool paragraphBreak = false;
};

// The part's content as runs of equal formatting and paragraph breaks, in the order of the nodes.
// A long story has millions of nodes: they are walked where the parser left them, names told
// and texts read without a handle or a copy for each.
class PartWalk {
public:
    explicit PartWalk(int part) : part_(part) {}

    void Children(XmlCursor element) {
        for (XmlCursor child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            switch (child.nodeType()) {
            case XmlNodeType::Text:
            case XmlNodeType::CData:
                Text(child.content());
                break;
            case XmlNodeType::Element:
                Element(child);
                break;
            default:
                break;  // comments and processing instructions are no text
            }
        }
    }

    std::vector<Segment>& Segments() { return segments_; }

private:
    void Element(XmlCursor element) {
        const QByteArrayView utf8 = element.localName();
        const std::string_view name(utf8.data(), static_cast<size_t>(utf8.size()));
        if (element.hasPrefix()) {
            Children(element);  // another vocabulary's markup: its text stays
        } else if (name == "p") {
            Break();
            Children(element);
        } else if (name == "tab") {
            Append(u"\t");
        } else if (name == "euro") {
            Append(u"\u20AC");
        } else if (name == "oe") {
            Append(u"\u0153");
        } else if (name == "OE") {
            Append(u"\u0152");
        } else if (name == "b") {
            Nested(element, format_.bold);
        } else if (name == "i") {
            Nested(element, format_.italic);
        } else if (name == "u") {
            Nested(element, format_.underline);
        } else if (name == "sup") {
            Nested(element, format_.raised);
        } else if (name == "note") {
            Nested(element, format_.note);
        } else if (const int level = InterLevel(name); level > 0) {
            InterTitle(element, level);
        } else {
            Children(element);  // markup this system does not write: its text stays
        }
    }

    static int InterLevel(std::string_view name) {
        if (name.size() == 6 && name.starts_with("inter") && name[5] >= '1' && name[5] <= '3')
            return name[5] - '0';
        return 0;
    }

    // Inter-titles belong to the main text; elsewhere their tags stay visible, as written.
    void InterTitle(XmlCursor element, int level) {
        if (part_ != kMainTextPart) {
            Append(QStringLiteral("<inter%1>").arg(level));
            Children(element);
            Append(QStringLiteral("</inter%1>").arg(level));
            return;
        }
        const int outer = format_.inter;
        format_.inter = level;
        Children(element);
        format_.inter = outer;
    }

    void Nested(XmlCursor element, int& depth) {
        ++depth;
        Children(element);
        --depth;
    }

    // Line ends, tabs and paragraph separators in the file are layout, not text.
    void Text(QByteArrayView utf8) {
        QString text = QString::fromUtf8(utf8);
        QChar* const chars = text.data();
        qsizetype kept = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            switch (chars[i].unicode()) {
            case '\r':
            case '\n':
            case '\t':
            case 0x2029:
                break;
            default:
                chars[kept++] = chars[i];
            }
        }
        text.truncate(kept);
        Append(text);
    }

    void Append(QStringView text) {
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != kNonBreakingSpace)
                continue;
            Add(text.mid(from, i - from), false);
            Add(QStringView(&kNonBreakingMarker, 1), true);
            from = i + 1;
        }
        Add(text.mid(from), false);
    }

    void Add(QStringView text, bool marker) {
        if (text.isEmpty())
            return;
        RunFormat format = format_;
        format.marker = marker;
        if (!segments_.empty() && !segments_.back().paragraphBreak && segments_.back().format == format) {
            segments_.back().text += text;
            return;
        }
        segments_.push_back({text.toString(), format, false});
    }

    void Break() { segments_.push_back({QString(), format_, true}); }

    int part_;
    RunFormat format_;
    std::vector<Segment> segments_;
};

// Text the ends of a part may lose: not a paragraph break, and not a note's anchor, whose blanks
// belong to the stamp its note is found by (the stamp of a user without initials begins with one).
bool TrimmableAtEnd(const Segment& segment) {
    return !segment.paragraphBreak && segment.format.note == 0;
}

// Blanks around the whole text, then the paragraph ends at its end, are not part of the story.
void TrimEnds(std::vector<Segment>& segments) {
    if (!segments.empty() && TrimmableAtEnd(segments.front())) {
        QString& text = segments.front().text;
        qsizetype blanks = 0;
        while (blanks < text.size() && text[blanks] == QLatin1Char(' '))
            ++blanks;
        text.remove(0, blanks);
    }
    if (!segments.empty() && TrimmableAtEnd(segments.back())) {
        QString& text = segments.back().text;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    }
    while (!segments.empty() && (segments.back().paragraphBreak || segments.back().text.isEmpty()))
        segments.pop_back();
}

QString ColorTableEntry(qint32 value) {
    const QColor color = ColorFromValue(value);
    return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString ColorTable() {
    QString table = QStringLiteral("{\\colortbl ;");
    table += ColorTableEntry(gBookmarksColor);
    table += ColorTableEntry(gColorMarkers);
    for (const qint32 inter : gInterColor)
        table += ColorTableEntry(inter);
    table += QLatin1Char('}');
    return table;
}

// The part's content as the RTF reader makes it of PartRtf's text, built without that text:
// the same formats, the same runs and paragraphs, the same characters kept or dropped.
class PartContentBuilder {
public:
    PartContentBuilder(const QFont& defaultFont, int raisedSize) : raisedSize_(raisedSize) {
        RtfCharProps base;
        base.family = defaultFont.family();
        base.points = PointSizeOf(defaultFont);
        colors_.push_back(std::nullopt);  // the table's first entry names no colour
        colors_.push_back(Rgb(gBookmarksColor));
        colors_.push_back(Rgb(gColorMarkers));
        for (const qint32 inter : gInterColor)
            colors_.push_back(Rgb(inter));
        base_ = &StyleOf(base);
        content_.paragraphs.emplace_back();
    }

    // The segment's text is taken, not copied, where it makes a run of its own.
    void Add(Segment& segment) {
        if (segment.paragraphBreak) {
            Break(*base_);
            return;
        }
        const Style& style = StyleOf(segment.format);
        qsizetype from = 0;
        const qsizetype size = segment.text.size();
        const QChar* const chars = segment.text.constData();
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = chars[i].unicode();
            const bool breaks = IsBreak(c);
            if (!breaks && !IsDropped(c))
                continue;
            Append(QStringView(chars + from, i - from), style);
            if (breaks)
                Break(style);
            from = i + 1;
        }
        if (from == 0)
            Append(std::move(segment.text), style);
        else
            Append(QStringView(chars + from, size - from), style);
    }

    RtfContent Finish() {
        if (!pendingBreak_)
            Close(*base_);
        return std::move(content_);
    }

private:
    // One set of character properties and its format; equal properties share one.
    struct Style {
        RtfCharProps props;
        QTextCharFormat format;
    };

    static std::optional<QRgb> Rgb(qint32 value) {
        const QColor color = ColorFromValue(value);
        return qRgb(color.red(), color.green(), color.blue());
    }

    std::optional<QRgb> ColorAt(int entry) const {
        return entry < static_cast<int>(colors_.size()) ? colors_[entry] : std::nullopt;
    }

    // What RunControls asks for, as the reader understands it.
    RtfCharProps PropsOf(const RunFormat& format) const {
        RtfCharProps props = base_->props;
        props.bold = format.bold > 0 || format.inter > 0;
        props.italic = format.italic > 0;
        if (format.underline > 0)
            props.underline = RtfUnderline::Single;
        if (format.raised > 0) {
            props.offsetTwips = kRaisedHalfPoints * 10;
            props.points = raisedSize_ / 2.0;
        }
        if (format.inter > 0)
            props.color = ColorAt(kFirstInterEntry + format.inter - 1);
        else if (format.marker)
            props.color = ColorAt(kMarkerEntry);
        if (format.note > 0) {
            props.protect = true;
            props.highlight = ColorAt(kBookmarkEntry);
            props.underline = RtfUnderline::Wave;
        }
        return props;
    }

    // A part uses a handful of formats over and over: each is made once.
    const Style& StyleOf(const RtfCharProps& props) {
        for (const Style& style : styles_) {
            if (style.props == props)
                return style;
        }
        return styles_.emplace_back(Style{props, ToCharFormat(props)});
    }

    const Style& StyleOf(const RunFormat& format) {
        for (const auto& [known, style] : byFormat_) {
            if (known == format)
                return *style;
        }
        const Style& style = StyleOf(PropsOf(format));
        byFormat_.emplace_back(format, &style);
        return style;
    }

    // The characters the reader turns into a paragraph break, and those it leaves out.
    static bool IsBreak(char16_t c) { return c == 0x0B || c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }
    static bool IsDropped(char16_t c) { return (c < 0x20 && c != u'\t') || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1; }

    static QString Owned(QString&& text) { return std::move(text); }
    static QString Owned(QStringView text) { return text.toString(); }

    // Text joins the paragraph's last run when that run has the same properties.
    template <class Text>
    void Append(Text&& text, const Style& style) {
        if (text.isEmpty())
            return;
        if (pendingBreak_)
            StartParagraph();
        RtfParagraph& paragraph = content_.paragraphs.back();
        if (paragraph.runs.empty() || runStyle_ != &style) {
            paragraph.runs.push_back({Owned(std::forward<Text>(text)), style.format});
            runStyle_ = &style;
            return;
        }
        paragraph.runs.back().text.append(text);
    }

    // A break waits for text after it, so a part never ends on an empty paragraph of its own.
    void Break(const Style& style) {
        if (pendingBreak_)
            StartParagraph();
        Close(style);
        pendingBreak_ = true;
    }

    void StartParagraph() {
        content_.paragraphs.emplace_back();
        pendingBreak_ = false;
    }

    void Close(const Style& style) { content_.paragraphs.back().markFormat = style.format; }

    const int raisedSize_;
    std::vector<std::optional<QRgb>> colors_;
    std::deque<Style> styles_;  // a deque: the styles stay where they are as more are made
    std::vector<std::pair<RunFormat, const Style*>> byFormat_;
    const Style* base_ = nullptr;
    const Style* runStyle_ = nullptr;
    RtfContent content_;
    bool pendingBreak_ = false;
};

int RaisedSize(double baseSize) {
    return std::max(1, static_cast<int>(std::lround((baseSize - kRaisedSmaller) * 2)));
}

// The control words that give a run its formatting inside its own group.
QString RunControls(const RunFormat& format, int raisedSize) {
    QString controls;
    if (format.bold > 0 || format.inter > 0)
        controls += QLatin1String("\\b");
    if (format.italic > 0)
        controls += QLatin1String("\\i");
    if (format.underline > 0)
        controls += QLatin1String("\\ul");
    if (format.raised > 0)
        controls += QStringLiteral("\\up%1\\fs%2").arg(kRaisedHalfPoints).arg(raisedSize);
    if (format.inter > 0)
        controls += QStringLiteral("\\cf%1").arg(kFirstInterEntry + format.inter - 1);
    else if (format.marker)
        controls += QStringLiteral("\\cf%1").arg(int(kMarkerEntry));
    if (format.note > 0)
        controls += QStringLiteral("\\protect\\highlight%1\\ulwave").arg(int(kBookmarkEntry));
    return controls;
}

void AppendRtfText(QString& rtf, const QString& text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            rtf += QLatin1Char('\\');
            rtf += c;
            break;
        case '\t':
            rtf += QLatin1String("\\tab ");
            break;
        default:
            rtf += c;
        }
    }
}

int NoteLength(const std::vector<Segment>& segments) {
    int length = 0;
    for (const Segment& segment : segments) {
        // A paragraph break inside a note (as files saved before breaks were kept out of notes
        // hold it) is the story's break, which the count leaves out as it does every break.
        if (segment.format.note > 0 && !segment.paragraphBreak)
            length += static_cast<int>(segment.text.size());
    }
    return length;
}

// The size of the part's text where the RTF names none.
double BaseSize(const RichTextBox& box, int part) {
    const double size = box.document()->defaultFont().pointSizeF();
    return size > 0 ? size : gFontSize[part];
}

void ReadPart(StoryControls& w, const XmlNode& body, int part) {
    RichTextBox& box = *w.TextBox[part];
    box.SetText(QString());
    const XmlNode element = body.selectSingleNode(QStringLiteral("TextBox%1").arg(part));
    if (!element.isNull()) {
        int noteChars = 0;
        const RtfContent content =
            PartContent(element, part, BaseSize(box, part), box.document()->defaultFont(), &noteChars);
        // The part's change handling counts its characters with the notes already known.
        gTextBoxNoteChars[part] += noteChars;
        box.SetTextContent(content);
    }
    box.SetSelStart(0);
    box.SetSelLength(0);
    if (Tag(&box) != QLatin1String("invisible")) {
        int index = part;
        UpdateLengthStatus(index);
    }
}

void ReadSignature(MetadataControls& w, const XmlNode& body) {
    const XmlNode signature = body.selectSingleNode(QStringLiteral("Signature"));
    if (signature.isNull()) {
        SetSignatureButtonPressed(w.cmdSignature[0], false);
        SetSignatureButtonPressed(w.cmdSignature[1], false);
        w.txtSignature->clear();
        w.txtSignature->setEnabled(false);
        SetBackColor(w.txtSignature, gBackgroundColorMargin);
        return;
    }
    const bool initials = signature.getAttribute(QStringLiteral("Type")) == QLatin1String("I");
    SetSignatureButtonPressed(w.cmdSignature[initials ? 1 : 0], true);
    w.txtSignature->setEnabled(true);
    SetBackColor(w.txtSignature, gBackgroundColor);
    // The parser has already turned references back into characters: decoding once more would
    // change a signature that holds "&amp;" as text.
    w.txtSignature->setText(signature.text());
}

bool AppearsInParts(StoryControls& w, const QString& label) {
    for (int part = 0; part < kStoryPartCount; ++part) {
        if (w.TextBox[part]->Text().contains(label, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void ReadNotes(StoryControls& w, const XmlNode& root) {
    QTreeWidgetItem* notesRoot = StoryTreeRoot(w.treeNotes, QStringLiteral("N1"), gNotesName);
    if (gNotesVisible) {
        const QList<XmlNode> notes = root.selectNodes(QStringLiteral("Notes/Note"));
        for (const XmlNode& note : notes) {
            const QString label = note.getAttribute(QStringLiteral("Name"));
            if (label.isEmpty())
                continue;
            gNode = AddNode(w.treeNotes, notesRoot, QString(), label);
            MarkNoteOwnership(gNode);
            const QString content = note.text();
            if (!content.isEmpty()) {
                QString tag = content;
                tag.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                tag.replace(QLatin1String("\n"), QLatin1String("\r\n"));
                SetNodeTag(gNode, tag);
            }
            if (note.getAttribute(QStringLiteral("Bookmark")) == QLatin1String("true") && AppearsInParts(w, label))
                gNode->setBackground(0, ColorFromValue(gBookmarksColor));
        }
    }
    notesRoot->setText(0, gNotesName + QStringLiteral(" [") + QString::number(notesRoot->childCount()) +
                              QLatin1Char(']'));
}

}  // namespace

QString PartRtf(const XmlNode& element, int part, double baseSize, int* noteChars) {
    PartWalk walk(part);
    walk.Children(XmlCursor(element));
    std::vector<Segment>& segments = walk.Segments();
    TrimEnds(segments);
    if (noteChars != nullptr)
        *noteChars = NoteLength(segments);
    const int raisedSize = RaisedSize(baseSize);
    QString rtf = QStringLiteral("{\\rtf1\\ansi");
    rtf += ColorTable();
    for (const Segment& segment : segments) {
        if (segment.paragraphBreak) {
            rtf += QLatin1String("\\par ");
            continue;
        }
        const QString controls = RunControls(segment.format, raisedSize);
        if (controls.isEmpty()) {
            rtf += QLatin1Char('{');
            AppendRtfText(rtf, segment.text);
            rtf += QLatin1Char('}');
            continue;
        }
        rtf += QLatin1Char('{');
        rtf += controls;
        rtf += QLatin1Char(' ');
        AppendRtfText(rtf, segment.text);
        rtf += QLatin1Char('}');
    }
    rtf += QLatin1Char('}');
    return rtf;
}

RtfContent PartContent(const XmlNode& element, int part, double baseSize, const QFont& defaultFont, int* noteChars) {
    PartWalk walk(part);
    walk.Children(XmlCursor(element));
    std::vector<Segment>& segments = walk.Segments();
    TrimEnds(segments);
    if (noteChars != nullptr)
        *noteChars = NoteLength(segments);
    PartContentBuilder builder(defaultFont, RaisedSize(baseSize));
    for (Segment& segment : segments)
        builder.Add(segment);
    return builder.Finish();
}

void ReadStoryBody(const XmlNode& root) {
    StoryControls& story = StoryUi();
    const XmlNode body = root.selectSingleNode(QStringLiteral("Body"));
    if (!body.isNull()) {
        for (int part = 0; part < kStoryPartCount; ++part)
            ReadPart(story, body, part);
        ReadSignature(MetadataUi(), body);
    }
    ReadNotes(story, root);
}

}  // namespace qb
