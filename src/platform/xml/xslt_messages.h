#pragma once

#include <QString>
#include <libxslt/xsltInternals.h>
#include <optional>

namespace qb::detail {

class XmlErrorCapture;

// What a style sheet says with xsl:message during one transformation, told apart from what the
// library reports: a progress message is only counted, the message of an xsl:message
// terminate="yes", the reason the run ended, is kept whole (its lines trimmed, within
// XmlErrorCapture::kLongestMessage bytes), and the library's runtime errors go on to the capture
// with its other messages, in the order reported, each before the place it names. Watches the
// context it is given for as long as the context lives, so it must outlive the run.
class StyleSheetMessages {
public:
    StyleSheetMessages(xsltTransformContextPtr context, XmlErrorCapture& capture);
    StyleSheetMessages(const StyleSheetMessages&) = delete;
    StyleSheetMessages& operator=(const StyleSheetMessages&) = delete;

    // The message of the xsl:message that ended the run, if one did and said something.
    const std::optional<QString>& Terminating() const { return terminating_; }
    // How many messages the style sheet wrote without ending the run.
    qsizetype ProgressMessages() const { return progress_; }

private:
    static void OnText(void* self, const char* format, ...);
    void Text(const char* text);
    void LineBreak();
    void ErrorPlace(const QByteArray& line);
    void Message(const char* text);

    xsltTransformContextPtr context_;
    XmlErrorCapture& capture_;
    bool errorTextNext_ = false;  // a runtime error's place came, its text follows
    bool afterMessage_ = false;   // a line break now ends the message just reported
    std::optional<QString> terminating_;
    qsizetype progress_ = 0;
};

}  // namespace qb::detail
