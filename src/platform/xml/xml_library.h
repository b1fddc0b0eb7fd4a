#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <libxml/xmlerror.h>
#include <array>
#include <optional>

namespace qb::detail {

// Sets libxml2 and libxslt up once for the whole program, safely: the parser initialised, no external
// entity or DTD ever fetched by anyone, style sheets loading further documents only through our own
// safe parse, and the XSLT security preferences that forbid the network and writing files.
void EnsureXmlLibraries();

// One error reported by libxml2 while a capture was active.
struct CapturedXmlError {
    int code = 0;
    int line = 0;
    int column = 0;
    QString message;
};

// While alive, collects what libxml2 and libxslt report on its thread instead of letting them print
// it on stderr. The previous handlers come back when it goes. libxml2 keeps its handlers per thread;
// libxslt has one for the whole program, which hands each message to the capture of the thread
// that reports it, so that captures on two threads never see, or restore, each other.
// A hostile document makes libxml2 report millions of faults: the capture keeps the first error, the
// first few messages and the last few, and only counts the others; a message is kept to a bounded
// length. A parse it watches stops at its first fatal error, whose answer is a refusal whatever
// follows, instead of reading on and reporting the rest.
class XmlErrorCapture {
public:
    // Enough to show the user what went wrong; what follows a fault of that number is its echo.
    static constexpr qsizetype kKeptMessages = 16;
    // A run that fails says why at its end (a terminating xsl:message, a runtime error and the
    // lines that place it), after whatever a style sheet wrote before.
    static constexpr qsizetype kLastMessages = 4;
    // The bytes kept of one message; the rest of it is left out.
    static constexpr qsizetype kLongestMessage = 2000;

    XmlErrorCapture();
    ~XmlErrorCapture();
    XmlErrorCapture(const XmlErrorCapture&) = delete;
    XmlErrorCapture& operator=(const XmlErrorCapture&) = delete;

    // The first error reported (warnings do not count), if any.
    const std::optional<CapturedXmlError>& FirstError() const { return first_; }
    // The first kKeptMessages messages, warnings included, each trimmed, in the order reported.
    QStringList Messages() const;
    // The last messages after those, at most kLastMessages, trimmed, in the order reported.
    QStringList LastMessages() const;
    // How many messages came between those and were only counted.
    qsizetype DroppedMessages() const;

private:
    static void OnStructured(void* self, xmlErrorPtr error);
    static void OnText(void* self, const char* format, ...);
    static void OnXsltText(void* unused, const char* format, ...);
    void Append(const char* text);
    void EndLine();
    void Keep(const char* text, qsizetype length);
    bool Full() const { return messages_.size() >= kKeptMessages; }

    std::optional<CapturedXmlError> first_;
    QStringList messages_;
    // The messages after the first ones, as reported, in a ring that the latest overwrites; how many
    // have come.
    std::array<QByteArray, kLastMessages> last_;
    qsizetype later_ = 0;
    QByteArray pending_;  // text channels deliver one message in pieces up to its line break

    xmlStructuredErrorFunc previousStructured_;
    void* previousStructuredContext_;
    xmlGenericErrorFunc previousGeneric_;
    void* previousGenericContext_;
    XmlErrorCapture* previousXsltCapture_;
};

}  // namespace qb::detail
