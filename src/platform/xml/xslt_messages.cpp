#include "platform/xml/xslt_messages.h"

#include "platform/xml/xml_library.h"

#include <QStringList>
#include <cstdarg>
#include <cstring>
#include <libxslt/xsltutils.h>

namespace qb::detail {

namespace {

bool IsMessageInstruction(xmlNodePtr node) {
    return IS_XSLT_ELEM(node) && IS_XSLT_NAME(node, "message");
}

// As libxslt itself decides it: the attribute reads "yes".
bool Terminates(xmlNodePtr message) {
    xmlChar* terminate = xmlGetNsProp(message, BAD_CAST "terminate", nullptr);
    const bool yes = xmlStrEqual(terminate, BAD_CAST "yes") != 0;
    xmlFree(terminate);
    return yes;
}

// A message laid out over indented lines in the style sheet reads as those lines.
QString TrimmedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.join(u'\n');
}

}  // namespace

StyleSheetMessages::StyleSheetMessages(xsltTransformContextPtr context, XmlErrorCapture& capture)
    : context_(context), capture_(capture) {
    xsltSetTransformErrorFunc(context, this, &StyleSheetMessages::OnText);
}

// libxslt reports through a transformation's own function in two shapes. xsl:message hands its
// text whole in one "%s", then one "\n" unless the text ends with one; a runtime error first hands
// the line that places it, in a format of its own, then its text in one "%s". A message's text is
// taken as it is handed, however long: only what is kept of it is copied.
void StyleSheetMessages::OnText(void* self, const char* format, ...) {
    auto* messages = static_cast<StyleSheetMessages*>(self);
    va_list args;
    va_start(args, format);
    if (std::strcmp(format, "%s") == 0) {
        const char* text = va_arg(args, const char*);
        messages->Text(text != nullptr ? text : "");
    } else if (std::strcmp(format, "\n") == 0) {
        messages->LineBreak();
    } else if (const XsltReport report = FormatXsltReport(format, args); report.place) {
        messages->ErrorPlace(report.text);
    } else {
        messages->capture_.AddText(report.text.constData());
    }
    va_end(args);
}

void StyleSheetMessages::Text(const char* text) {
    if (!errorTextNext_ && IsMessageInstruction(context_->inst)) {
        Message(text);
        afterMessage_ = true;
        return;
    }
    errorTextNext_ = false;
    afterMessage_ = false;
    capture_.AddText(text);
}

void StyleSheetMessages::LineBreak() {
    if (!afterMessage_)
        capture_.AddText("\n");
    afterMessage_ = false;
}

void StyleSheetMessages::ErrorPlace(const QByteArray& line) {
    errorTextNext_ = true;
    afterMessage_ = false;
    capture_.AddPlace(line);
}

void StyleSheetMessages::Message(const char* text) {
    if (!Terminates(context_->inst)) {
        ++progress_;
        return;
    }
    // Measured no further than it is kept.
    const qsizetype length = qsizetype(strnlen(text, XmlErrorCapture::kLongestMessage + 1));
    if (QString message = TrimmedLines(XmlErrorCapture::Kept(text, length)); !message.isEmpty())
        terminating_ = std::move(message);
}

}  // namespace qb::detail
