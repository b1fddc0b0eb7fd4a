#include "story/text_recovery.h"
#include "core/shared_helpers.h"

#include <QFile>
#include <functional>
#include <optional>

#include "core/configuration.h"
#include "core/globals.h"
#include "editor/editor_services.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/text/text_codec.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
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

// The text between the first "<Body>" and the first "</Body>" after it.
std::optional<QString> BodyOf(const QString& text) {
    const qsizetype start = text.indexOf(QLatin1String("<Body>"));
    if (start < 0)
        return std::nullopt;
    const QString body = text.mid(start + 6);
    const qsizetype end = body.indexOf(QLatin1String("</Body>"));
    if (end < 0)
        return std::nullopt;
    return body.left(end);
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

// While an opening tag comes before its closing one: formats the text between them and removes
// both tags (the closing one first, so the opening's position holds).
void ConvertTagPairs(RichTextBox& box, const QString& open, const QString& close,
                     const std::function<void(RichTextBox&)>& format) {
    const int openLength = static_cast<int>(open.size());
    const int closeLength = static_cast<int>(close.size());
    for (;;) {
        const int start = box.Find(open, 0);
        const int end = box.Find(close, 0);
        if (start < 0 || end < 0 || start >= end)
            return;
        box.SetSelStart(start);
        box.SetSelLength(end - start);
        format(box);
        DeleteRange(box, end, closeLength);
        DeleteRange(box, start, openLength);
    }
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
void SplitIntoParts(frmQuillbox& w, RichTextBox& draft) {
    for (int part = 0; part < kStoryPartCount - 1; ++part) {
        const QString open = QStringLiteral("<TextBox%1>").arg(part);
        const QString close = QStringLiteral("</TextBox%1>").arg(part);
        const int start = draft.Find(open, 0);
        const int end = draft.Find(close, 0);
        if (start < 0 || end < 0 || start >= end)
            continue;
        const int from = start + static_cast<int>(open.size());
        draft.SetSelStart(from);
        draft.SetSelLength(end - from);
        w.TextBox[part]->SetTextRTF(draft.SelRTF());
        DeleteRange(draft, start, end + static_cast<int>(close.size()) - start);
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
