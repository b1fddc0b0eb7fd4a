#include "story/text_recovery.h"
#include "core/shared_helpers.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <optional>
#include <vector>

#include "core/configuration.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/box_positions.h"
#include "platform/richtext/edit_scope.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/text/text_codec.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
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

// The file as text: UTF-8 when it says so (or is valid UTF-8 without saying), else Windows-1252.
std::optional<QString> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const QByteArray head = bytes.left(100).toLower();
    if (head.contains("encoding=\"utf-8\"") || head.contains("encoding='utf-8'"))
        return DecodeUtf8(bytes);
    return DecodeWindows1252(bytes);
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

// Pairs side by side: each pair's text holds no other tag, so all are formatted where they stand
// and every tag then goes in one change of the document, the last first so that the places of
// those before it hold.
void ConvertPairsSideBySide(RichTextBox& box, const std::vector<TagPair>& pairs, int openLength, int closeLength,
                            const std::function<void(RichTextBox&)>& format) {
    {
        GroupedEdit group(box);
        for (const TagPair& pair : pairs) {
            box.SetSelStart(pair.open);
            box.SetSelLength(pair.close - pair.open);
            format(box);
        }
    }
    QTextDocument& document = *box.document();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    BlockMemo memo;
    const auto remove = [&](int from, int length) {
        const DocumentRange range = RangesOf(document, from, from + length, &memo).text;
        memo.valid = false;  // the text changes
        CursorOver(document, range).removeSelectedText();
    };
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
        remove(pair->close, closeLength);
        remove(pair->open, openLength);
    }
    cursor.endEditBlock();
}

// While an opening tag comes before its closing one: formats the text between them (from the
// opening tag on) and removes both tags. The pairs are found in one pass over the text and the
// document is laid out once.
void ConvertTagPairs(RichTextBox& box, const QString& open, const QString& close,
                     const std::function<void(RichTextBox&)>& format) {
    const int openLength = static_cast<int>(open.size());
    const int closeLength = static_cast<int>(close.size());
    const std::vector<TagPair> pairs = PairTags(box.Text(), open, close);
    if (pairs.empty())
        return;
    if (AnyNested(pairs))
        ConvertPairsInTurn(box, pairs, openLength, closeLength, format);
    else
        ConvertPairsSideBySide(box, pairs, openLength, closeLength, format);
}

void RaiseSelection(RichTextBox& box) {
    const int start = box.SelStart();
    const int length = box.SelLength();
    box.SetSelStart(start + 5);
    box.SetSelLength(length - 5);
    box.SetSelCharOffset(100);
    box.SetSelFontSize(box.SelFontSize().value_or(gFontSize[6]) - 3);
}

// Parts 0 to 5 take the rich text between their tags; the tags and what they hold leave the draft.
// The draft's text is read once and kept in step with what is removed from the draft.
void SplitIntoParts(frmQuillbox& w, RichTextBox& draft) {
    QString text = draft.Text();
    for (int part = 0; part < kStoryPartCount - 1; ++part) {
        const QString open = QStringLiteral("<TextBox%1>").arg(part);
        const QString close = QStringLiteral("</TextBox%1>").arg(part);
        const int start = static_cast<int>(text.indexOf(open, 0, Qt::CaseInsensitive));
        const int end = static_cast<int>(text.indexOf(close, 0, Qt::CaseInsensitive));
        if (start < 0 || end < 0 || start >= end)
            continue;
        const int from = start + static_cast<int>(open.size());
        draft.SetSelStart(from);
        draft.SetSelLength(end - from);
        w.TextBox[part]->SetTextRTF(draft.SelRTF());
        const int length = end + static_cast<int>(close.size()) - start;
        DeleteRange(draft, start, length);
        text.remove(start, length);
    }
    const QString rest = draft.Text();
    if (rest.startsWith(QLatin1String("<TextBox6>")))
        DeleteRange(draft, 0, 10);
    if (draft.Text().endsWith(QLatin1String("</TextBox6>")))
        DeleteRange(draft, draft.TextLength() - 11, 11);
    w.TextBox[6]->SetTextRTF(draft.TextRTF());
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
    frmQuillbox& w = MainWindow();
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
    RichTextBox& draft = *w.rtfDraft;
    draft.SetTextRTF(QStringLiteral("{\\rtf1") + body + QLatin1Char('}'));
    ConvertTagPairs(draft, QStringLiteral("<inter1>"), QStringLiteral("</inter1>"), [](RichTextBox& box) {
        box.SetSelColor(gInterColor[0]);
        box.SetSelBold(true);
    });
    ConvertTagPairs(draft, QStringLiteral("<sup>"), QStringLiteral("</sup>"), RaiseSelection);
    SplitIntoParts(w, draft);
}

}  // namespace qb
