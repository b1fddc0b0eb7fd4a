#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdarg>
#include <libxml/xmlerror.h>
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

// One report of libxslt's, formatted. libxslt names the place of an error, on a line of its own
// before the error's text, by the whole path of the document that holds the faulty element; the
// place here names it by its file name alone: "runtime error: file sheet.xsl line 3 element
// value-of".
struct XsltReport {
    QByteArray text;
    bool place = false;
};
XsltReport FormatXsltReport(const char* format, va_list args);

// While alive, collects what libxml2 and libxslt report on its thread instead of letting them print
// it on stderr. The previous handlers come back when it goes. libxml2 keeps its handlers per thread;
// libxslt has one for the whole program, which hands each message to the capture of the thread
// that reports it, so that captures on two threads never see, or restore, each other.
// A hostile document makes libxml2 report millions of faults: the capture keeps the first error and
// the first few messages, a few thousand characters in all, and only counts the others; a message
// is kept to a bounded length. A parse it watches stops at its first fatal error, whose answer is a
// refusal whatever follows, instead of reading on and reporting the rest.
class XmlErrorCapture {
public:
    // Enough to show the user what went wrong; what follows a fault of that number is its echo.
    static constexpr qsizetype kKeptMessages = 16;
    // The bytes kept of one message, the rest of it left out; once the kept messages hold that
    // many, the next ones are only counted.
    static constexpr qsizetype kLongestMessage = 2000;

    XmlErrorCapture();
    ~XmlErrorCapture();
    XmlErrorCapture(const XmlErrorCapture&) = delete;
    XmlErrorCapture& operator=(const XmlErrorCapture&) = delete;

    // The first error reported (warnings do not count), if any.
    const std::optional<CapturedXmlError>& FirstError() const { return first_; }
    // The first messages, warnings included, each trimmed, in the order reported.
    QStringList Messages() const;
    // How many messages came after those and were only counted.
    qsizetype DroppedMessages() const;

    // Text as the libraries' text channels report it, in pieces: a line break ends a message.
    void AddText(const char* text);
    // The line that places the error whose text comes next. It is kept after that text, so that
    // what went wrong reads before where, and not again when it repeats the last place kept.
    void AddPlace(const QByteArray& line);
    // One message of `length` bytes as it is kept: at most kLongestMessage bytes of it, ending on
    // a whole character, trimmed, with "..." where it was cut.
    static QString Kept(const char* text, qsizetype length);

private:
    static void OnStructured(void* self, xmlErrorPtr error);
    static void OnText(void* self, const char* format, ...);
    static void OnXsltText(void* unused, const char* format, ...);
    void EndLine();
    QStringList Unfinished() const;
    void Keep(const char* text, qsizetype length);
    bool Full() const { return messages_.size() >= kKeptMessages || keptBytes_ >= kLongestMessage; }

    std::optional<CapturedXmlError> first_;
    QStringList messages_;
    qsizetype keptBytes_ = 0;
    qsizetype dropped_ = 0;
    QByteArray pending_;  // text channels deliver one message in pieces up to its line break
    QByteArray heldPlace_;  // the place of the error whose text is still to come
    QByteArray lastPlace_;

    xmlStructuredErrorFunc previousStructured_;
    void* previousStructuredContext_;
    xmlGenericErrorFunc previousGeneric_;
    void* previousGenericContext_;
    XmlErrorCapture* previousXsltCapture_;
};

}  // namespace qb::detail
