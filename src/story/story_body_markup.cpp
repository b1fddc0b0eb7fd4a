/*
 * Turns the story parts' rich text into the body markup of the story file and stores it in
 * gBodyXML. BuildBodyXML reads each non-empty part's text and formatting runs, and PartWalk turns
 * them into inline markup inside a TextBox element. The walk writes a tag only when an element's
 * open state changes, so its end tags follow the order of the format tests rather than nesting
 * order. The fixed rewrites, then RepairNesting, then RemoveEmptyStyles bring the tags back into
 * nesting order and drop what that leaves empty. Blank folding and the UTF-8 byte form come after,
 * and the signature is appended last.
 */
#include "story/story_body_markup.h"
#include "core/shared_helpers.h"

#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "editor/paragraph_marks.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "settings/preferences.h"
#include "story/xml_text_escaping.h"

namespace qb {

namespace {

// Only runs of this part can open inter-title elements, whatever their colour.
constexpr int kMainTextPart = 6;

// Inline elements in the order the walk tests them.
enum Inline { kInter1, kInter2, kInter3, kSup, kBold, kNote, kItalic, kUnderline, kInlineCount };

// Indexed by Inline: Set, RepairNesting and InlineOf read names by enum value, so the two orders
// must stay equal.
const std::array<QLatin1String, kInlineCount> kInlineNames = {
    QLatin1String("inter1"), QLatin1String("inter2"), QLatin1String("inter3"), QLatin1String("sup"),
    QLatin1String("b"),      QLatin1String("note"),   QLatin1String("i"),      QLatin1String("u")};

// The walk over one part: which inline elements are open, and whether one half of a paragraph
// break has been seen.
class PartWalk {
public:
    // Keeps references to the colours and the output string, so both must outlive the walk;
    // PartMarkup owns both for the walk's whole life.
    PartWalk(int part, const std::array<qint32, 3>& interColors, QString& out)
        : part_(part), interColors_(interColors), out_(out) {}

    // The order of the Set calls is the order the tags are written when several change at one
    // place. In part 6, a run coloured interColors[1] opens <inter2>. A run with any inter colour,
    // in any part, leaves bold as it was, because the inter-title's own bold is no <b>. A note's
    // underline is its wave, so a protected run leaves underline as it was.
    void TestFormat(const FormatRun& run) {
        const bool interColor = IsInterColor(run.color);
        for (int level = 0; level < 3; ++level)
            Set(Inline(kInter1 + level), part_ == kMainTextPart && run.color == interColors_[level]);
        Set(kSup, run.charOffset > 0);
        if (!interColor)
            Set(kBold, run.bold);
        Set(kNote, run.isProtected);
        Set(kItalic, run.italic);
        if (!run.isProtected)
            Set(kUnderline, run.underline);
    }

    // A paragraph break: its first half only marks itself, the second closes the character
    // formatting and ends the paragraph.
    void BreakHalf() {
        // PartMarkup calls this twice for each break run, so every break writes exactly one <p/>.
        // Any character written in between resets the first half.
        if (!halfBreak_) {
            halfBreak_ = true;
            return;
        }
        // Only character formatting ends with the paragraph; notes and inter-titles stay open
        // across it.
        for (Inline element : {kBold, kItalic, kUnderline, kSup})
            Set(element, false);
        out_ += QLatin1String("<p/>");
        halfBreak_ = false;
    }

    void Character(QChar c) {
        halfBreak_ = false;
        // Characters with an XML escape are handled before the special cases below.
        const QLatin1String escape = XmlEscapeOf(c);
        if (!escape.isEmpty()) {
            out_ += escape;
            return;
        }
        switch (c.unicode()) {
        // The body reader turns &#160; back into this marker character, with the marker colour.
        case 0x00B7:  // the editor's non-breaking space
            out_ += QLatin1String("&#160;");
            return;
        case '\t':
            out_ += QLatin1String("<tab/>");
            return;
        case 0x0152:
            out_ += QLatin1String("<OE/>");
            return;
        case 0x0153:
            out_ += QLatin1String("<oe/>");
            return;
        case 0x20AC:
            out_ += QLatin1String("<euro/>");
            return;
        case 0x000B:
            // A line break inside a paragraph has no markup, and the character itself may not
            // stand in XML: a blank keeps the words on either side apart.
            out_ += QLatin1Char(' ');
            return;
        default:
            out_ += c;
        }
    }

    // A part's markup never leaves an element open past its end.
    void End() {
        for (Inline element : {kInter1, kInter2, kInter3, kBold, kItalic, kUnderline, kSup, kNote})
            Set(element, false);
    }

private:
    bool IsInterColor(qint32 color) const {
        return std::find(interColors_.begin(), interColors_.end(), color) != interColors_.end();
    }

    // A tag is written only on a change of state, so calling this again with the same value writes
    // nothing.
    void Set(Inline element, bool open) {
        if (open_[element] == open)
            return;
        open_[element] = open;
        out_ += open ? QLatin1String("<") : QLatin1String("</");
        out_ += kInlineNames[element];
        out_ += QLatin1Char('>');
    }

    int part_;
    const std::array<qint32, 3>& interColors_;
    QString& out_;
    // Nothing is open when a part's walk starts.
    std::array<bool, kInlineCount> open_{};
    bool halfBreak_ = false;
};

// Colour values as the box reports them: system colours resolved.
std::array<qint32, 3> ResolvedInterColors() {
    // Reading the value back through ColorFromValue makes a system colour compare equal to
    // run.color.
    std::array<qint32, 3> colors{};
    for (int level = 0; level < 3; ++level)
        colors[level] = ValueFromColor(ColorFromValue(gInterColor[level]));
    return colors;
}

// A paragraph break ending on a note takes the note's format (a new paragraph starts with the
// format before it), but it is the story's break, never a character of the note: inside the note
// element it would go wherever the note goes (out of a sent copy, out of a preview).
FormatRun MarkFormat(const FormatRun& run) {
    FormatRun mark = run;
    if (mark.isProtected) {
        mark.isProtected = false;
        mark.underline = false;  // the note's own wave underline
    }
    return mark;
}

// Blanks(3) is "   "; the folds below replace these runs with one blank.
QString Blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

// One literal substring and its replacement. The table below applies each rewrite to every
// occurrence, in table order, so a later rewrite sees the output of the earlier ones (the "<p/>"
// line end is added only after the rewrites that move "<p/>").
struct Rewrite {
    QLatin1String from;
    QLatin1String to;
};

// In this order, each over the whole text once.
const Rewrite kNestingFixUps[] = {
    {QLatin1String("</b></i>"), QLatin1String("</i></b>")},
    {QLatin1String("<p/></i></b>"), QLatin1String("</i></b><p/>")},
    {QLatin1String("</b></u>"), QLatin1String("</u></b>")},
    {QLatin1String("<p/></u></b>"), QLatin1String("</u></b><p/>")},
    {QLatin1String("</sup></i></u>"), QLatin1String("</u></i></sup>")},
    {QLatin1String("</i></u>"), QLatin1String("</u></i>")},
    {QLatin1String("<p/></u></i>"), QLatin1String("</u></i><p/>")},
    {QLatin1String("<inter1></b>"), QLatin1String("</b><inter1>")},
    {QLatin1String("<inter1></i>"), QLatin1String("</i><inter1>")},
    {QLatin1String("<inter1></u>"), QLatin1String("</u><inter1>")},
    {QLatin1String("</inter1></b>"), QLatin1String("</b></inter1>")},
    {QLatin1String("</inter1></i>"), QLatin1String("</i></inter1>")},
    {QLatin1String("</inter1></u>"), QLatin1String("</u></inter1>")},
    {QLatin1String("</inter1></sup>"), QLatin1String("</sup></inter1>")},
    {QLatin1String("<inter2></b>"), QLatin1String("</b><inter2>")},
    {QLatin1String("<inter2></i>"), QLatin1String("</i><inter2>")},
    {QLatin1String("<inter2></u>"), QLatin1String("</u><inter2>")},
    {QLatin1String("</inter2></b>"), QLatin1String("</b></inter2>")},
    {QLatin1String("</inter2></i>"), QLatin1String("</i></inter2>")},
    {QLatin1String("</inter2></u>"), QLatin1String("</u></inter2>")},
    {QLatin1String("</inter2></sup>"), QLatin1String("</sup></inter2>")},
    {QLatin1String("<inter3></b>"), QLatin1String("</b><inter3>")},
    {QLatin1String("<inter3></i>"), QLatin1String("</i><inter3>")},
    {QLatin1String("<inter3></u>"), QLatin1String("</u><inter3>")},
    {QLatin1String("</inter3></b>"), QLatin1String("</b></inter3>")},
    {QLatin1String("</inter3></i>"), QLatin1String("</i></inter3>")},
    {QLatin1String("</inter3></u>"), QLatin1String("</u></inter3>")},
    {QLatin1String("</inter3></sup>"), QLatin1String("</sup></inter3>")},
    {QLatin1String("<inter1></inter2>"), QLatin1String("</inter2><inter1>")},
    {QLatin1String("<inter1></inter3>"), QLatin1String("</inter3><inter1>")},
    {QLatin1String("<inter1></note>"), QLatin1String("</note><inter1>")},
    {QLatin1String("<inter2></inter1>"), QLatin1String("</inter1><inter2>")},
    {QLatin1String("<inter2></inter3>"), QLatin1String("</inter3><inter2>")},
    {QLatin1String("<inter2></note>"), QLatin1String("</note><inter2>")},
    {QLatin1String("<inter3></inter1>"), QLatin1String("</inter1><inter3>")},
    {QLatin1String("<inter3></inter2>"), QLatin1String("</inter2><inter3>")},
    {QLatin1String("<inter3></note>"), QLatin1String("</note><inter3>")},
    {QLatin1String("</sup></i></b>"), QLatin1String("</i></b></sup>")},
    {QLatin1String("</sup></b>"), QLatin1String("</b></sup>")},
    {QLatin1String("</sup></i>"), QLatin1String("</i></sup>")},
    {QLatin1String("</sup></u>"), QLatin1String("</u></sup>")},
    {QLatin1String("<p/></i>"), QLatin1String("</i><p/>")},
    {QLatin1String("<p/></b>"), QLatin1String("</b><p/>")},
    {QLatin1String("<p/></u>"), QLatin1String("</u><p/>")},
    {QLatin1String("<p/></inter1>"), QLatin1String("</inter1><p/>")},
    {QLatin1String("<p/></inter2>"), QLatin1String("</inter2><p/>")},
    {QLatin1String("<p/></inter3>"), QLatin1String("</inter3><p/>")},
    {QLatin1String("<p/>"), QLatin1String("<p/>\r\n")},
    {QLatin1String("\t"), QLatin1String("")},
    {QLatin1String("<note></i>"), QLatin1String("</i><note>")},
    {QLatin1String("<i></note>"), QLatin1String("</note><i>")},
    {QLatin1String("<note></b>"), QLatin1String("</b><note>")},
    {QLatin1String("<b></note>"), QLatin1String("</note><b>")},
    {QLatin1String("<note></u>"), QLatin1String("</u><note>")},
    {QLatin1String("<u></note>"), QLatin1String("</note><u>")},
};

// The inline element a tag name stands for, or -1.
int InlineOf(QStringView name) {
    // A case-sensitive match on the bare name. "p/" or "tab/" from a self-closing tag gives -1.
    for (int element = 0; element < kInlineCount; ++element) {
        if (name == kInlineNames[element])
            return element;
    }
    return -1;
}

// Part 3 becomes "<TextBox3 CharCount=… WordCount=… Name=\"…\">markup</TextBox3>" followed by CR
// LF. The character count is the one stored in gTextBoxLength, not one counted here.
QString PartElement(int part, const PartContent& content, const std::array<qint32, 3>& interColors) {
    const StoryControls& window = StoryUi();
    QString element = QStringLiteral("<TextBox%1 CharCount=\"%2\" WordCount=\"%3\" Name=\"")
                          .arg(part)
                          .arg(gTextBoxLength[part][kLengthCurrent])
                          .arg(PartWordCount(content));
    // The configured name may hold any character; escaped, it keeps the file well-formed.
    element += EscapeXMLText(window.lblTextBox[part]->text());
    element += QLatin1String("\">");
    element += PartMarkup(part, content, interColors);
    element += QStringLiteral("</TextBox%1>\r\n").arg(part);
    return element;
}

// Empty when the signature field is empty. Type="I" is written only when the second signature
// button is checked.
QString SignatureElement() {
    const MetadataControls& window = MetadataUi();
    const QString signature = window.txtSignature->text();
    if (signature.isEmpty())
        return QString();
    const bool initials = window.cmdSignature[1]->isChecked();
    return (initials ? QStringLiteral("<Signature Type=\"I\">") : QStringLiteral("<Signature>")) +
           EncodeXMLText(signature) + QStringLiteral("</Signature>");
}

}  // namespace


// Runs are kept in the order ForEachFormatRun gives them; PartMarkup and PartWordCount both rely
// on them covering the text in order.
PartContent ReadPartContent(const RichTextBox& box) {
    PartContent content;
    content.text = box.Text();
    ForEachFormatRun(box, [&content](const FormatRun& run) { content.runs.push_back(run); });
    return content;
}

int PartWordCount(const PartContent& part) {
    QString text;
    text.reserve(part.text.size());
    for (const FormatRun& run : part.runs) {
        // A paragraph-break run stays even inside a note: its CR LF keeps the words on either side
        // apart.
        if (run.isProtected && !run.paragraphBreak)
            continue;  // notes are not words of the story
        text += QStringView(part.text).mid(run.start, run.length);
    }
    text = WithoutParagraphMarks(text);  // shown or not, they are no words
    if (text.isEmpty())
        return 0;
    for (QChar& c : text) {
        switch (c.unicode()) {
        case '\r':
        case '\n':
        case ',':
        case ';':
        case ':':
        case '.':
        case '?':
        case '!':
        case '\'':
        case '"':
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    // "Hello, world." becomes "Hello  world ", then "Hello world " after the two-blank fold, then
    // "Hello world" after trimming: one blank, so two words.
    for (int run = 8; run >= 2; --run)
        text.replace(Blanks(run), QStringLiteral(" "));
    return static_cast<int>(TrimBlanks(text).count(QLatin1Char(' '))) + 1;
}

QString PartMarkup(int part, const PartContent& content, const std::array<qint32, 3>& interColors) {
    QString out;
    // About a quarter more room than the text, for the tags.
    out.reserve(content.text.size() + content.text.size() / 4);
    PartWalk walk(part, interColors, out);
    const QString& text = content.text;
    for (const FormatRun& run : content.runs) {
        // A break run tests the mark's format with the note taken out, then writes a single <p/>.
        if (run.paragraphBreak) {
            walk.TestFormat(MarkFormat(run));
            walk.BreakHalf();
            walk.BreakHalf();
            continue;
        }
        const qsizetype end = run.start + run.length;
        // The format is tested once per run, at its first written character, so a run of paragraph
        // marks alone opens nothing.
        bool tested = false;
        for (qsizetype i = run.start; i < end; ++i) {
            if (IsParagraphMarkAt(text, i))
                continue;
            // Formatting may split a surrogate pair; a tag between its halves would break the
            // character, so the pair takes the formatting of its first half.
            if (i > 0 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) {
                walk.Character(text[i]);
                continue;
            }
            if (!tested) {
                walk.TestFormat(run);
                tested = true;
            }
            walk.Character(text[i]);
        }
    }
    walk.End();
    // Four is the length of "<p/>". The loop drops every trailing break, however many there are.
    while (out.endsWith(QLatin1String("<p/>")))
        out.chop(4);
    return out;
}

// Works on the whole body at once, so a rewrite can match across two parts' markup.
QString ApplyNestingFixUps(QString body) {
    for (const Rewrite& rewrite : kNestingFixUps)
        body.replace(rewrite.from, rewrite.to);
    return body;
}

// Keeps a stack of open inline elements. An end tag closes the elements opened after its own,
// closes itself, then reopens those inner ones. "<b>x<i>y</b>z</i>" becomes
// "<b>x<i>y</i></b><i>z</i>".
QString RepairNesting(const QString& body) {
    QString out;
    out.reserve(body.size() + 64);
    std::vector<int> open;  // inline elements open, innermost last
    const auto emitTag = [&out](int element, bool closing) {
        out += closing ? QLatin1String("</") : QLatin1String("<");
        out += kInlineNames[element];
        out += QLatin1Char('>');
    };
    qsizetype i = 0;
    while (i < body.size()) {
        const qsizetype lt = body.indexOf(QLatin1Char('<'), i);
        if (lt < 0) {
            out += QStringView(body).mid(i);
            break;
        }
        out += QStringView(body).mid(i, lt - i);
        const qsizetype gt = body.indexOf(QLatin1Char('>'), lt);
        if (gt < 0) {
            out += QStringView(body).mid(lt);
            break;
        }
        const QStringView tag = QStringView(body).mid(lt, gt - lt + 1);
        const bool closing = tag.startsWith(QLatin1String("</"));
        // The name without "<" or "</" and ">": "</sup>" gives mid(2, 3), which is "sup".
        const int element = InlineOf(tag.mid(closing ? 2 : 1, tag.size() - (closing ? 3 : 2)));
        i = gt + 1;
        if (element < 0) {
            // A part's end closes whatever its markup left open.
            if (closing && tag.startsWith(QLatin1String("</TextBox"))) {
                while (!open.empty()) {
                    emitTag(open.back(), true);
                    open.pop_back();
                }
            }
            out += tag;
            continue;
        }
        if (!closing) {
            open.push_back(element);
            emitTag(element, false);
            continue;
        }
        const auto found = std::find(open.begin(), open.end(), element);
        // Stray end tags are dropped, so the output has no unmatched end tag.
        if (found == open.end())
            continue;  // nothing of that kind is open: the end tag has nothing to close
        // The inner elements are closed innermost first, then reopened outermost first, which
        // keeps their stack order.
        const std::vector<int> inner(found + 1, open.end());
        for (auto it = inner.rbegin(); it != inner.rend(); ++it)
            emitTag(*it, true);
        emitTag(element, true);
        open.erase(found, open.end());
        for (int reopened : inner) {
            emitTag(reopened, false);
            open.push_back(reopened);
        }
    }
    return out;
}

// Elements are tested in enum order. For "<b><i></i></b>", the first pass takes out only "<i></i>"
// (i comes after b), the second takes out "<b></b>", and the third changes nothing and ends the
// loop.
QString RemoveEmptyStyles(QString body) {
    // An element emptied by the pass may leave its parent empty: the passes go on until none is.
    qsizetype before = -1;
    while (before != body.size()) {
        before = body.size();
        for (int element = 0; element < kInlineCount; ++element) {
            if (element == kNote)
                continue;
            const QString open = QLatin1Char('<') + kInlineNames[element];
            body.remove(open + QStringLiteral("></") + kInlineNames[element] + QLatin1Char('>'));
            body.remove(open + QStringLiteral("/>"));
        }
    }
    return body;
}

// Seven blanks become two at the six-blank fold, then one at the two-blank fold.
QString CollapseDuplicateBlanks(QString body) {
    for (int run = 6; run >= 2; --run) {
        body.replace(Blanks(run), QStringLiteral(" "));
        body = TrimBlanks(body);
    }
    return body;
}

void BuildBodyXML() {
    StoryControls& window = StoryUi();
    const std::array<qint32, 3> interColors = ResolvedInterColors();
    QString body;
    for (int part = 0; part < kStoryPartCount; ++part) {
        RichTextBox& box = *window.TextBox[part];
        // An empty part writes no TextBox element at all.
        if (box.TextLength() == 0)
            continue;
        box.SetHideSelection(false);
        body += PartElement(part, ReadPartContent(box), interColors);
        box.SetHideSelection(true);
    }
    // The closing and reopening in RepairNesting can leave an element with nothing inside, for
    // example when a reopened element is closed again at once. Removing empty styles must
    // therefore come after it.
    body = RemoveEmptyStyles(RepairNesting(ApplyNestingFixUps(body)));
    if (gRemoveDuplicateSpaces)
        body = CollapseDuplicateBlanks(body);
    // The conversion runs after all escaping and folding, so the rewrites above always see real
    // characters.
    if (StoriesInUtf8())
        body = Utf8ByteCharacters(body);
    body += SignatureElement();
    gBodyXML = body;
}

}  // namespace qb
