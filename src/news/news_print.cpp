#include "news/news_print.h"

#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include "core/globals.h"
#include "news/frm_news.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/box_positions.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/status_bar.h"
#include "texts/message_texts.h"

namespace qb {

std::unique_ptr<QTextDocument> ComposeNewsPrint(const QString& caption, const QString& rowText, const QString& headline,
                                                const QString& text, const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    QTextCharFormat regular;
    regular.setFontWeight(QFont::Normal);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(DocumentTextOf(caption + QStringLiteral(" - ") + rowText + QStringLiteral("\r\n")), regular);
    cursor.insertText(DocumentTextOf(headline + QStringLiteral("\r\n")), bold);
    cursor.insertText(DocumentTextOf(text), regular);
    return document;
}

// The row the page describes is the one whose item the pane shows: the list's selection may have
// moved on since (hovering moves it), and a page should not put one item's text under another's
// headline.
void frmNews::PrintCurrentStory() {
    if (rtfNewsML->TextLength() == 0) {
        AppPrompts().Beep();
        StatusBarNews->SetPanelText(1, gMsgEmptyStory);
        return;
    }
    mCurrentItem = lvNewsML->currentItem();
    QTreeWidgetItem* row = shown_;
    if (row == nullptr)
        return;
    const std::unique_ptr<QTextDocument> page = ComposeNewsPrint(
        windowTitle(), row->text(kNewsColDate), row->text(kNewsColHeadline), rtfNewsML->Text(), rtfNewsML->font());
    QPrinter printer;
    if (!AppPrompts().ChoosePrinter(printer))
        return;
    page->print(&printer);
}

}  // namespace qb
