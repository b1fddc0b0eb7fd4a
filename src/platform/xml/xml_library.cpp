#include "platform/xml/xml_library.h"

#include "platform/text/text_codec.h"
#include "platform/xml/xml_parse.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <libexslt/exslt.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxslt/documents.h>
#include <libxslt/extra.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>
#include <mutex>
#include <utility>

namespace qb::detail {

namespace {

// No document of ours ever needs an external entity or DTD; refusing them here covers every path
// inside libxml2 that might try, whatever options a caller passes.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

// libxslt's own loader parses with entity substitution and DTD loading (XSLT_PARSE_OPTIONS). Every
// document a style sheet reaches (xsl:import, xsl:include, document()) comes through here instead:
// a local file, read by our safe parse; anything else is refused. The security preferences have
// already refused network addresses before we are called; the scheme test repeats it for safety.
xmlDocPtr LoadStyleSheetDocument(const xmlChar* uri, xmlDictPtr dict, int, void*, xsltLoadType) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(uri));
    const QUrl url(text);
    QString path;
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
        path = url.toLocalFile();
    } else if (url.scheme().size() <= 1) {  // none, or a drive letter
        path = QFile::exists(text) ? text : QUrl::fromPercentEncoding(text.toUtf8());
    } else {
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    XmlParseOutcome outcome = ParseXmlBytes(file.readAll(), QByteArray(reinterpret_cast<const char*>(uri)),
                                            /*preserveWhiteSpace=*/true, XmlSource::DeclaredEncoding, dict);
    return outcome.doc;
}

// Reading local files stays allowed: a style sheet may import its parts and look values up in a
// local table with document(), which only reads what the user's own account can read and sends
// nothing anywhere. Writing files, making folders and any network access are refused.
void InstallSecurityPreferences() {
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, xsltSecurityAllow);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    // The default preferences are the ones libxslt consults while compiling (xsl:import) and for
    // every transformation context that has none of its own; they live as long as the program.
    xsltSetDefaultSecurityPrefs(prefs);
}

void InitialiseOnce() {
    xmlInitParser();
    xmlSetExternalEntityLoader(RefuseExternalEntity);
    xsltInit();
    xsltSetLoaderFunc(LoadStyleSheetDocument);
    InstallSecurityPreferences();
    exsltRegisterAll();
    // Style sheets written for MSXML turn result-tree fragments into node sets with msxsl:node-set.
    xsltRegisterExtModuleFunction(BAD_CAST "node-set", BAD_CAST "urn:schemas-microsoft-com:xslt",
                                  xsltFunctionNodeSet);
}

// The capture that libxslt's messages go to, per thread.
thread_local XmlErrorCapture* tXsltCapture = nullptr;

QString Trimmed(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

// How much of a message of `length` bytes is kept: at most kLongestMessage bytes, ending on a whole
// UTF-8 character.
qsizetype KeptLength(const char* text, qsizetype length) {
    if (length <= XmlErrorCapture::kLongestMessage)
        return length;
    qsizetype kept = XmlErrorCapture::kLongestMessage;
    while (kept > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[kept])))
        --kept;
    return kept;
}

bool Blank(const char* text, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) {
        if (!QChar::isSpace(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A fatal error has the document refused, yet libxml2 2.9 reads on to its end and reports, with
// its text formatted, every further fault: millions in a hostile file (an undeclared entity
// referred to again and again, nested entities that refer to themselves), each costing more than
// the parse itself. The parser is halted here as a handler halts it, in the state that stops its
// loops and silences its reports, but its input is not freed as xmlStopParser would free it: the
// function that reports the error may still be reading it.
void HaltAtFatalError(const xmlError& error) {
    if (error.level != XML_ERR_FATAL || error.domain != XML_FROM_PARSER || error.ctxt == nullptr)
        return;
    auto* parser = static_cast<xmlParserCtxtPtr>(error.ctxt);
    if (parser->recovery != 0)
        return;  // a parse told to recover takes the document whatever it holds
    parser->instate = XML_PARSER_EOF;
    parser->disableSAX = 1;
}

// The file name at the end of a path or address.
QByteArray FileNameAlone(const char* path) {
    const QByteArray whole(path != nullptr ? path : "");
    return whole.mid(whole.lastIndexOf('/') + 1);
}

}  // namespace

// libxslt places an error in one of the formats "%s: file %s line %d element %s\n", "%s: file %s
// element %s\n", "%s: file %s line %d\n", "%s: file %s\n", "%s: element %s\n" and "%s\n", the
// first argument the kind of error.
XsltReport FormatXsltReport(const char* format, va_list args) {
    static constexpr char kInFile[] = "%s: file %s";
    char rest[2048];
    if (std::strncmp(format, kInFile, sizeof kInFile - 1) == 0) {
        const char* kind = va_arg(args, const char*);
        const char* file = va_arg(args, const char*);
        std::vsnprintf(rest, sizeof rest, format + sizeof kInFile - 1, args);
        return {QByteArray(kind != nullptr ? kind : "") + ": file " + FileNameAlone(file) + rest, true};
    }
    std::vsnprintf(rest, sizeof rest, format, args);
    const bool place = std::strncmp(format, "%s: element %s", 14) == 0 || std::strcmp(format, "%s\n") == 0;
    return {QByteArray(rest), place};
}

void EnsureXmlLibraries() {
    static std::once_flag once;
    std::call_once(once, InitialiseOnce);
}

XmlErrorCapture::XmlErrorCapture()
    : previousStructured_(xmlStructuredError),
      previousStructuredContext_(xmlStructuredErrorContext),
      previousGeneric_(xmlGenericError),
      previousGenericContext_(xmlGenericErrorContext),
      previousXsltCapture_(tXsltCapture) {
    static std::once_flag once;
    std::call_once(once, [] { xsltSetGenericErrorFunc(nullptr, &XmlErrorCapture::OnXsltText); });
    xmlSetStructuredErrorFunc(this, &XmlErrorCapture::OnStructured);
    xmlSetGenericErrorFunc(this, &XmlErrorCapture::OnText);
    tXsltCapture = this;
}

XmlErrorCapture::~XmlErrorCapture() {
    xmlSetStructuredErrorFunc(previousStructuredContext_, previousStructured_);
    xmlSetGenericErrorFunc(previousGenericContext_, previousGeneric_);
    tXsltCapture = previousXsltCapture_;
}

// What came without its line break: a message still pending, a place whose text never came.
QStringList XmlErrorCapture::Unfinished() const {
    QStringList unfinished;
    if (!Blank(pending_.constData(), pending_.size()))
        unfinished.append(QString::fromUtf8(pending_).trimmed());
    if (!heldPlace_.isEmpty() && heldPlace_ != lastPlace_)
        unfinished.append(QString::fromUtf8(heldPlace_));
    return unfinished;
}

QStringList XmlErrorCapture::Messages() const {
    return Full() ? messages_ : messages_ + Unfinished();
}

qsizetype XmlErrorCapture::DroppedMessages() const {
    return dropped_ + (Full() ? Unfinished().size() : 0);
}

void XmlErrorCapture::OnStructured(void* self, xmlErrorPtr error) {
    auto* capture = static_cast<XmlErrorCapture*>(self);
    if (error == nullptr) return;
    HaltAtFatalError(*error);
    const char* const message = error->message ? error->message : "";
    // Measured no further than it is kept: a fault reported a million times costs no text of its own.
    capture->Keep(message, qsizetype(strnlen(message, kLongestMessage + 1)));
    if (error->level >= XML_ERR_ERROR && !capture->first_)
        capture->first_ = CapturedXmlError{error->code, error->line, error->int2, Trimmed(message)};
}

void XmlErrorCapture::OnText(void* self, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    static_cast<XmlErrorCapture*>(self)->AddText(buffer);
}

void XmlErrorCapture::OnXsltText(void*, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const XsltReport report = FormatXsltReport(format, args);
    va_end(args);
    if (tXsltCapture == nullptr)
        std::fputs(report.text.constData(), stderr);  // what libxslt does without a handler
    else if (report.place)
        tXsltCapture->AddPlace(report.text);
    else
        tXsltCapture->AddText(report.text.constData());
}

void XmlErrorCapture::AddText(const char* text) {
    while (*text != '\0') {
        const char* end = std::strchr(text, '\n');
        const qsizetype length = end != nullptr ? end - text : qsizetype(std::strlen(text));
        // One byte past what is kept says that the message went on.
        const qsizetype room = kLongestMessage + 1 - pending_.size();
        if (room > 0)
            pending_.append(text, std::min(length, room));
        if (end == nullptr)
            return;
        EndLine();
        text = end + 1;
    }
}

void XmlErrorCapture::AddPlace(const QByteArray& line) {
    EndLine();  // the previous error is over, with its place if its text never came
    heldPlace_ = line.trimmed();
}

void XmlErrorCapture::EndLine() {
    if (!Blank(pending_.constData(), pending_.size()))
        Keep(pending_.constData(), pending_.size());
    pending_.clear();
    if (heldPlace_.isEmpty())
        return;
    if (heldPlace_ != lastPlace_)
        Keep(heldPlace_.constData(), heldPlace_.size());
    lastPlace_ = std::exchange(heldPlace_, QByteArray());
}

void XmlErrorCapture::Keep(const char* text, qsizetype length) {
    if (Full()) {
        ++dropped_;
        return;
    }
    messages_.append(Kept(text, length));
    keptBytes_ += std::min(length, kLongestMessage);
}

QString XmlErrorCapture::Kept(const char* text, qsizetype length) {
    const qsizetype kept = KeptLength(text, length);
    return QString::fromUtf8(text, kept).trimmed() + QLatin1String(length > kept ? "..." : "");
}

}  // namespace qb::detail
