#include "story/text_recovery.h"
#include "core/shared_helpers.h"

#include <QFile>
#include <QTextDocument>
#include <functional>
#include <optional>
#include <vector>

#include "core/configuration.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "editor/length_status.h"
#include "platform/colors/system_colors.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/char_props.h"
#include "platform/richtext/edit_scope.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/xml/xml_encoding.h"
#include "editor/story_controls.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "story/draft_runs.h"
#include "story/new_story.h"
#include "story/story_body_markup.h"
#include "story/story_reader_controls.h"
#include "story/xml_text_escaping.h"
#include "texts/message_texts.h"

namespace qb {

namespace {

struct Rewrite {
    QLatin1String from;
    QLatin1String to;
};

// The inline markup that becomes RTF control words, in this order.
const Rewrite kMarkupToRtf[] = {
    {QLatin1String("<p/>"), QLatin1String("\\par ")}, {QLatin1String("<b>"), QLatin1String("\\b ")},
    {QLatin1String("</b>"), QLatin1String("\\b0 ")},  {QLatin1String("<i>"), QLatin1String("\\i ")},
    {QLatin1String("</i>"), QLatin1String("\\i0 ")},  {QLatin1String("<u>"), QLatin1String("\\ul ")},
    {QLatin1String("</u>"), QLatin1String("\\ulnone ")},
};

// The file as text, in the encoding its parse would read it in, or Windows-1252 where its bytes are
// not valid in that one.
std::optional<QString> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return detail::DecodeXmlDocumentText(file.readAll());
}

// The text between the first "<Body>" and the first "</Body>" after it. A file cut inside its
// body gives what it holds up to the cut: a tag cut in half is dropped and the part the cut fell
// in is closed, so that its text comes back in its own part.
std::optional<QString> BodyOf(const QString& text) {
    const qsizetype start = text.indexOf(QLatin1String("<Body>"));
    if (start < 0)
        return std::nullopt;
    QString body = text.mid(start + 6);
    const qsizetype end = body.indexOf(QLatin1String("</Body>"));
    if (end >= 0)
        return body.left(end);
    const qsizetype lastTag = body.lastIndexOf(QLatin1Char('<'));
    if (lastTag >= 0 && body.indexOf(QLatin1Char('>'), lastTag) < 0)
        body.truncate(lastTag);
    const qsizetype lastPart = body.lastIndexOf(QLatin1String("<TextBox"));
    if (lastPart >= 0) {
        const QString close = QStringLiteral("</TextBox") + body.mid(lastPart + 8, 1) + QLatin1Char('>');
        if (body.indexOf(close, lastPart) < 0)
            body += close;
    }
    return body;
}

// Removes every count attribute that begins with `marker`, up to the end of its start tag. A tag
// cut off by the damage loses the marker and what follows up to the next ">" (or the end), so
// that the loop always ends.
QString StripCountAttributes(QString body, QLatin1String marker) {
    for (qsizetype at = body.indexOf(marker); at >= 0; at = body.indexOf(marker)) {
        const qsizetype end = body.indexOf(QLatin1String("\">"), at + 1);
        if (end >= 0) {
            body = TrimBlanks(body.left(at)) + TrimBlanks(body.mid(end + 1));
            continue;
        }
        const qsizetype close = body.indexOf(QLatin1Char('>'), at + 1);
        body = body.left(at) + (close >= 0 ? body.mid(close) : QString());
    }
    return body;
}

QString EscapeRtfSpecials(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

void DeleteRange(RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
    box.SetSelText(QString());
}

// Where each opening tag and its closing tag stand in the text, in the order they are converted.
struct TagPair {
    int open;
    int close;
};

// Every occurrence of `tag` in the text, letter case ignored, as the box's Find would meet them.
std::vector<int> Occurrences(const QString& text, const QString& tag) {
    std::vector<int> found;
    for (qsizetype at = text.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(tag, at + tag.size(), Qt::CaseInsensitive))
        found.push_back(static_cast<int>(at));
    return found;
}

// The n-th opening tag goes with the n-th closing tag, as long as it comes first: the first
// closing tag before its opening one ends the conversion, as it did when each pair was looked
// for again from the start of the text.
std::vector<TagPair> PairTags(const QString& text, const QString& open, const QString& close) {
    const std::vector<int> opens = Occurrences(text, open);
    const std::vector<int> closes = Occurrences(text, close);
    std::vector<TagPair> pairs;
    for (size_t i = 0; i < opens.size() && i < closes.size() && opens[i] < closes[i]; ++i)
        pairs.push_back({opens[i], closes[i]});
    return pairs;
}

// True when a pair opens before the one ahead of it closes.
bool AnyNested(const std::vector<TagPair>& pairs) {
    for (size_t i = 1; i < pairs.size(); ++i) {
        if (pairs[i].open < pairs[i - 1].close)
            return true;
    }
    return false;
}

// The draft's text while it is recovered: held as runs, or (for nested pairs, rare enough to be
// edited pair by pair) in the draft box itself. `text` is the box text either way.
struct Draft {
    RichTextBox& box;
    DraftRuns runs;
    QString text;
    bool inBox = true;  // the box holds the text as it stands, and `runs` may be behind
};

void PutInBox(Draft& draft) {
    if (draft.inBox)
        return;
    WriteDraftRuns(draft.box, draft.runs, 0, draft.runs.size() - 1);
    draft.inBox = true;
}

void TakeFromBox(Draft& draft) {
    if (!draft.inBox)
        return;
    draft.runs = ReadDraftRuns(*draft.box.document());
    draft.inBox = false;
}

// Formats each pair's text in turn and removes its tags (the closing one first, so the
// opening's position holds) before the next pair: a pair's place in the text as it is then
// follows from the tags removed before it. Nested pairs need this order: the text an outer pair
// formats has lost the tags of the pairs before it.
void ConvertPairsInTurn(RichTextBox& box, const std::vector<TagPair>& pairs, int openLength, int closeLength,
                        const std::function<void(RichTextBox&)>& format) {
    GroupedEdit group(box);
    size_t closesBefore = 0;  // closing tags removed before the current opening tag
    for (size_t i = 0; i < pairs.size(); ++i) {
        while (closesBefore < i && pairs[closesBefore].close < pairs[i].open)
            ++closesBefore;
        const int removedOpens = static_cast<int>(i) * openLength;
        const int start = pairs[i].open - removedOpens - static_cast<int>(closesBefore) * closeLength;
        const int end = pairs[i].close - removedOpens - static_cast<int>(i) * closeLength;
        box.SetSelStart(start);
        box.SetSelLength(end - start);
        format(box);
        DeleteRange(box, end, closeLength);
        DeleteRange(box, start, openLength);
    }
}

// How a kind of tag pair formats its text: `modifiers` gives, for the pairs side by side, the
// format merged into each pair's text (from `skip` characters after the opening tag on; nothing
// for a pair that leaves its text as it is); `inTurn` formats the selection in the box.
struct PairConversion {
    QString open;
    QString close;
    int skip = 0;
    std::function<std::vector<std::optional<QTextCharFormat>>(const Draft&, const std::vector<DraftCut>&)> modifiers;
    std::function<void(RichTextBox&)> inTurn;
};

// Pairs side by side: each pair's text holds no other tag, so all are formatted where they stand
// and every tag then goes, in one pass over the runs.
void ConvertPairsSideBySide(Draft& draft, const std::vector<TagPair>& pairs, const PairConversion& kind) {
    TakeFromBox(draft);
    const int openLength = static_cast<int>(kind.open.size());
    const int closeLength = static_cast<int>(kind.close.size());
    const DraftPositions positions(draft.runs);
    std::vector<DraftCut> ranges;
    std::vector<DraftCut> cuts;
    ranges.reserve(pairs.size());
    cuts.reserve(pairs.size() * 2);
    for (const TagPair& pair : pairs) {
        const int open = positions.DocumentPosition(pair.open);
        const int close = positions.DocumentPosition(pair.close);
        ranges.push_back({positions.DocumentPosition(pair.open + kind.skip), close});
        cuts.push_back({open, open + openLength});
        cuts.push_back({close, close + closeLength});
    }
    const std::vector<std::optional<QTextCharFormat>> modifiers = kind.modifiers(draft, ranges);
    std::vector<DraftFormatChange> changes;
    changes.reserve(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (modifiers[i] && ranges[i].from < ranges[i].to)
            changes.push_back({ranges[i].from, ranges[i].to, *modifiers[i]});
    }
    draft.runs = ChangeDraftRuns(draft.runs, changes, cuts);
    QString text;
    text.reserve(draft.text.size());
    int from = 0;
    for (const TagPair& pair : pairs) {
        text += QStringView(draft.text).mid(from, pair.open - from);
        text += QStringView(draft.text).mid(pair.open + openLength, pair.close - pair.open - openLength);
        from = pair.close + closeLength;
    }
    text += QStringView(draft.text).mid(from);
    draft.text = text;
}

// While an opening tag comes before its closing one: formats the text between them (from the
// opening tag on) and removes both tags. The pairs are found in one pass over the text.
void ConvertTagPairs(Draft& draft, const PairConversion& kind) {
    const std::vector<TagPair> pairs = PairTags(draft.text, kind.open, kind.close);
    if (pairs.empty())
        return;
    if (!AnyNested(pairs)) {
        ConvertPairsSideBySide(draft, pairs, kind);
        return;
    }
    PutInBox(draft);
    ConvertPairsInTurn(draft.box, pairs, static_cast<int>(kind.open.size()), static_cast<int>(kind.close.size()),
                       kind.inTurn);
    draft.text = draft.box.Text();
}

QTextCharFormat InterModifier() {
    QTextCharFormat modifier;
    modifier.setForeground(ColorFromValue(gInterColor[0]));
    modifier.setFontWeight(QFont::Bold);
    return modifier;
}

const PairConversion& InterPairs() {
    static const PairConversion kind{
        QStringLiteral("<inter1>"), QStringLiteral("</inter1>"), 0,
        [](const Draft&, const std::vector<DraftCut>& ranges) {
            return std::vector<std::optional<QTextCharFormat>>(ranges.size(), InterModifier());
        },
        [](RichTextBox& box) {
            box.SetSelColor(gInterColor[0]);
            box.SetSelBold(true);
        }};
    return kind;
}

constexpr int kRaisedTwips = 100;

// The text raised and made 3 points smaller than it is (than the main text when its sizes
// differ). Only what RTF carries matters: the parts are filled from the RTF of the draft.
QTextCharFormat RaiseModifier(std::optional<double> size) {
    QTextCharFormat modifier;
    modifier.setProperty(kCharOffsetProperty, kRaisedTwips);
    modifier.setFontPointSize(size.value_or(gFontSize[6]) - 3);
    return modifier;
}

void RaiseSelection(RichTextBox& box) {
    const int start = box.SelStart();
    const int length = box.SelLength();
    box.SetSelStart(start + 5);
    box.SetSelLength(length - 5);
    box.SetSelCharOffset(kRaisedTwips);
    box.SetSelFontSize(box.SelFontSize().value_or(gFontSize[6]) - 3);
}

const PairConversion& SupPairs() {
    static const PairConversion kind{
        QStringLiteral("<sup>"), QStringLiteral("</sup>"), 5,
        [](const Draft& draft, const std::vector<DraftCut>& ranges) {
            const std::vector<std::optional<double>> sizes =
                UniformFontSizes(draft.runs, ranges, draft.box.document()->defaultFont());
            std::vector<std::optional<QTextCharFormat>> modifiers;
            modifiers.reserve(ranges.size());
            for (size_t i = 0; i < sizes.size(); ++i) {
                // Pairs of the same size share one format.
                const bool same = i > 0 && sizes[i] == sizes[i - 1];
                modifiers.push_back(same ? modifiers.back() : RaiseModifier(sizes[i]));
            }
            return modifiers;
        },
        RaiseSelection};
    return kind;
}

// Takes box positions [from, to) of the text out.
void RemoveText(Draft& draft, int from, int to) {
    const DraftPositions positions(draft.runs);
    RemoveDraftRange(draft.runs, positions.DocumentPosition(from), positions.DocumentPosition(to));
    draft.text.remove(from, to - from);
}

// The RTF of box positions [from, to) of the text, as the draft box's SelRTF gives it: the
// paragraphs the range touches go into the box whole, so that each is written as it stands.
QString RtfBetween(Draft& draft, int from, int to) {
    const DraftPositions positions(draft.runs);
    const size_t first = positions.ParagraphAt(positions.DocumentPosition(from));
    const size_t last = positions.ParagraphAt(positions.DocumentPosition(to));
    WriteDraftRuns(draft.box, draft.runs, first, last);
    draft.box.SetSelStart(from - positions.BoxStart(first));
    draft.box.SetSelLength(to - from);
    return draft.box.SelRTF();
}

// Parts 0 to 5 take the rich text between their tags; the tags and what they hold leave the draft.
void SplitIntoParts(StoryControls& w, Draft& draft) {
    TakeFromBox(draft);
    for (int part = 0; part < kStoryPartCount - 1; ++part) {
        const QString open = QStringLiteral("<TextBox%1>").arg(part);
        const QString close = QStringLiteral("</TextBox%1>").arg(part);
        const int start = static_cast<int>(draft.text.indexOf(open, 0, Qt::CaseInsensitive));
        const int end = static_cast<int>(draft.text.indexOf(close, 0, Qt::CaseInsensitive));
        if (start < 0 || end < 0 || start >= end)
            continue;
        const int from = start + static_cast<int>(open.size());
        w.TextBox[part]->SetTextRTF(RtfBetween(draft, from, end));
        RemoveText(draft, start, end + static_cast<int>(close.size()));
    }
    if (draft.text.startsWith(QLatin1String("<TextBox6>")))
        RemoveText(draft, 0, 10);
    if (draft.text.endsWith(QLatin1String("</TextBox6>")))
        RemoveText(draft, static_cast<int>(draft.text.size()) - 11, static_cast<int>(draft.text.size()));
    // The main text, the longest by far, goes in without its RTF being written and read again.
    RichTextBox& main = *w.TextBox[6];
    TakeFromBox(draft);
    const std::optional<RtfContent> content =
        ContentAsRtfReads(draft.runs, draft.box.document()->defaultFont(), main.document()->defaultFont());
    if (content) {
        main.SetTextContent(*content);
        return;
    }
    PutInBox(draft);
    main.SetTextRTF(draft.box.TextRTF());
}

void ShowRecoveredName() {
    if (gOpenStoryPath.contains(QLatin1Char('/')) || gOpenStoryPath.contains(QLatin1Char('\\'))) {
        gStoryFolder = FolderOf(gOpenStoryPath);
        gStoryFileName = FileNameOf(gOpenStoryPath);
    }
    ShowStoryCaption();
}

}  // namespace

void RecoverStoryText() {
    StoryControls& w = StoryUi();
    ClearStatusMessage();
    ShowRecoveredName();
    const std::optional<QString> text = ReadWholeFile(gOpenStoryPath);
    const std::optional<QString> found = text ? BodyOf(*text) : std::nullopt;
    if (!found) {
        AppPrompts().Beep();
        AppPrompts().Message(gMsgInvalidStory, MessageIcon::Critical, MessageButtons::OK);
        InitializeStory();
        return;
    }
    QString body = EscapeRtfSpecials(*found);
    for (const Rewrite& rewrite : kMarkupToRtf)
        body.replace(rewrite.from, rewrite.to);
    body = StripCountAttributes(body, QLatin1String(" CharCount=\""));
    body = StripCountAttributes(body, QLatin1String(" WordCount=\""));
    body.replace(QLatin1String("<euro/>"), QStringLiteral("\u20AC"));
    body = DecodeXMLText(body);
    RichTextBox& box = *w.rtfDraft;
    box.SetTextRTF(QStringLiteral("{\\rtf1") + body + QLatin1Char('}'));
    Draft draft{box, {}, box.Text()};
    ConvertTagPairs(draft, InterPairs());
    ConvertTagPairs(draft, SupPairs());
    SplitIntoParts(w, draft);
    // A part the file does not fill has no change to show its status by: left alone, it would keep
    // what the view or the story before left on screen.
    UpdateEveryLengthStatus();
}

}  // namespace qb
