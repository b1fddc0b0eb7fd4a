#include "platform/xml/xml_library.h"

#include "platform/xml/xml_parse.h"

#include <QFile>
#include <QUrl>
#include <cstdarg>
#include <cstdio>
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

}  // namespace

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

QStringList XmlErrorCapture::Messages() const {
    QStringList all = messages_;
    if (!pending_.trimmed().isEmpty()) all.append(pending_.trimmed());
    return all;
}

void XmlErrorCapture::OnStructured(void* self, xmlErrorPtr error) {
    auto* capture = static_cast<XmlErrorCapture*>(self);
    if (error == nullptr) return;
    const QString message = Trimmed(error->message ? error->message : "");
    capture->messages_.append(message);
    if (error->level >= XML_ERR_ERROR && !capture->first_) {
        capture->first_ = CapturedXmlError{error->code, error->line, error->int2, message};
    }
}

void XmlErrorCapture::OnText(void* self, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    static_cast<XmlErrorCapture*>(self)->Append(buffer);
}

void XmlErrorCapture::OnXsltText(void*, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (tXsltCapture != nullptr)
        tXsltCapture->Append(buffer);
    else
        std::fputs(buffer, stderr);  // what libxslt does without a handler
}

void XmlErrorCapture::Append(const char* text) {
    pending_ += QString::fromUtf8(text);
    qsizetype end;
    while ((end = pending_.indexOf(QLatin1Char('\n'))) >= 0) {
        const QString line = pending_.left(end).trimmed();
        if (!line.isEmpty()) messages_.append(line);
        pending_.remove(0, end + 1);
    }
}

}  // namespace qb::detail
