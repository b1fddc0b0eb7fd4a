/*
 * Runs FTP commands and transfers through libcurl's easy interface, keeping one handle per session
 * so the control connection is reused between calls. Every operation goes through Impl, where
 * Prepare resets the handle and sets the URL, credentials, timeouts and reply callback. Paths
 * travel absolute in the URL, so the server never changes folder; the current folder lives only in
 * cwd and is applied by ResolvePath. Reply lines reach OnHeader and are grouped by TakeLine into
 * complete replies, which callers then search for codes such as 211 and 257. Failures become
 * ftp_error numbers in lastError, and until Open succeeds every call fails with kInvalidHandle.
 */
#include "platform/ftp/ftp_session.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

#include "platform/files/atomic_write.h"

namespace qb {

namespace {

void EnsureCurl() {
    // A function-local static makes curl_global_init run once per process, on the first session
    // constructed.
    static const bool ready = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)ready;
}

bool HasControlCharacters(const QString& text) {
    // A CR, LF or NUL inside a command or URL would end that command early and start another one
    // on the control connection.
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// A folder name a server gives back: any control character makes it one no folder bears.
bool HasAnyControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// No listing line of a real folder comes near this: a name is a few hundred bytes at most.
constexpr qsizetype kLongestListingLine = 64 * 1024;

// Holds one server reply: its three-digit code (0 when the line had none) and every line it spans.
struct Reply {
    int code = 0;
    QStringList lines;
};

// Reads the code at the start of a reply line. "211-Features" gives 211 with separator "-", which
// opens a multi-line reply, and a bare "226" counts as ending with a space. A line not starting
// with three digits gives 0 and leaves the separator untouched.
int ReplyCode(const QString& line, QChar* separator) {
    if (line.size() < 3) return 0;
    for (int i = 0; i < 3; ++i) {
        if (!line[i].isDigit()) return 0;
    }
    *separator = line.size() > 3 ? line[3] : QChar(u' ');
    return line.left(3).toInt();
}

// The folder a PWD reply names: the text between its first quote and the quote that closes it,
// a doubled quote standing for one.
std::optional<QString> QuotedPath(const QString& line) {
    // For 257 "/a ""b"" c" is current, the result is /a "b" c; a line with no closing quote gives
    // nothing.
    const qsizetype open = line.indexOf(u'"');
    if (open < 0) return std::nullopt;
    QString path;
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        if (line[i] == u'"') {
            if (i + 1 < line.size() && line[i + 1] == u'"') {
                path += u'"';
                ++i;
                continue;
            }
            return path;
        }
        path += line[i];
    }
    return std::nullopt;
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// libcurl only points at this list, so the returned Slist must stay alive until curl_easy_perform
// returns; it frees the list when it goes out of scope.
Slist CommandList(const QStringList& commands) {
    curl_slist* list = nullptr;
    for (const QString& command : commands) list = curl_slist_append(list, command.toUtf8().constData());
    return Slist(list);
}

// State for ReadUpstream, living on Upload's stack for the length of the transfer.
struct Upstream {
    QFile* file = nullptr;
    qint64 done = 0;
    const std::function<void(qint64)>* progress = nullptr;
};

struct Downstream {
    QByteArray data;
    const std::function<void(qint64)>* progress = nullptr;
};

size_t ReadUpstream(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upstream*>(user);
    const qint64 read = up->file->read(buffer, static_cast<qint64>(size * count));
    // A read error aborts the transfer; Upload then sees the file error and reports kAccessDenied.
    if (read < 0) return CURL_READFUNC_ABORT;
    up->done += read;
    // The progress function may be empty, and it receives the running total rather than the chunk
    // size.
    if (read > 0 && *up->progress) (*up->progress)(up->done);
    return static_cast<size_t>(read);
}

size_t WriteDownstream(char* buffer, size_t size, size_t count, void* user) {
    auto* down = static_cast<Downstream*>(user);
    // The whole file is gathered in memory and written to disk only after the transfer succeeds.
    down->data.append(buffer, static_cast<qsizetype>(size * count));
    if (down->progress && *down->progress) (*down->progress)(down->data.size());
    return size * count;
}

struct Listing {
    QByteArray answer;
    bool lineTooLong = false;
};

// Stops the transfer once a line grows past any real entry's length: a server sending one
// without end would otherwise fill the memory.
size_t CollectListing(char* buffer, size_t size, size_t count, void* user) {
    auto* listing = static_cast<Listing*>(user);
    listing->answer.append(buffer, static_cast<qsizetype>(size * count));
    // Only the text after the last LF is measured, so a long answer made of short lines passes.
    // With 70,000 bytes buffered and the last LF at index 69,999, the open line is 0 bytes long.
    const qsizetype lineStart = listing->answer.lastIndexOf('\n') + 1;
    if (listing->answer.size() - lineStart > kLongestListingLine) {
        listing->lineTooLong = true;
        // Returning less than the byte count makes libcurl stop with a write error; List then
        // reports kInvalidServerResponse from lineTooLong.
        return 0;
    }
    return size * count;
}

}  // namespace

// Gives the text for an ftp_error number, ending in CR LF; an unknown number gives an empty
// string.
QString FtpErrorMessage(int code) {
    using namespace ftp_error;
    const char* text = nullptr;
    switch (code) {
    case kFileNotFound: text = "The system cannot find the file specified."; break;
    case kAccessDenied: text = "Access is denied."; break;
    case kInvalidHandle: text = "The handle is invalid."; break;
    case kTimeout: text = "The operation timed out"; break;
    case kExtendedError: text = "The server returned extended information"; break;
    case kInternalError: text = "An internal error occurred"; break;
    case kInvalidUrl: text = "The URL is invalid"; break;
    case kNameNotResolved: text = "The server name or address could not be resolved"; break;
    case kIncorrectUserName: text = "The request to connect and log on to an FTP server could not be completed because the supplied user name is incorrect"; break;
    case kIncorrectPassword: text = "The request to connect and log on to an FTP server could not be completed because the supplied password is incorrect"; break;
    case kOperationCancelled: text = "The operation was canceled"; break;
    case kCannotConnect: text = "A connection with the server could not be established"; break;
    case kConnectionAborted: text = "The connection with the server was terminated abnormally"; break;
    case kInvalidServerResponse: text = "The server response could not be parsed"; break;
    default: return QString();
    }
    return QString::fromLatin1(text) + QStringLiteral("\r\n");
}

struct FtpSession::Impl {
    // Null while closed; each operation checks it through Connected.
    CURL* curl = nullptr;
    QByteArray baseUrl;  // "ftp://host:port"
    QByteArray user;
    QByteArray password;
    FtpMode mode = FtpMode::Active;
    // The remote current folder is kept here, not on the server. It starts as "/" and Open
    // replaces it with the login folder.
    QString cwd = QStringLiteral("/");
    // Set when FEAT lists MLST or MLSD, so that List asks for MLSD instead of LIST.
    bool mlsd = false;

    QList<Reply> replies;  // the complete replies of the running call
    QStringList partial;   // the lines of a multi-line reply still open
    // Code of the open multi-line reply; its closing line repeats this code followed by a space.
    int partialCode = 0;
    int lastError = 0;
    QString lastReply;
    // Bytes moved by the last Upload or Download, recorded even when it failed.
    qint64 lastBytes = 0;

    static size_t OnHeader(char* buffer, size_t size, size_t count, void* user) {
        auto* d = static_cast<Impl*>(user);
        QByteArray raw(buffer, static_cast<qsizetype>(size * count));
        while (raw.endsWith('\n') || raw.endsWith('\r')) raw.chop(1);
        d->TakeLine(QString::fromUtf8(raw));
        return size * count;
    }

    void TakeLine(QString line) {
        const QString secret = QString::fromUtf8(password);
        // The password is masked in every stored reply line, so LastReply never shows it;
        // passwords shorter than three characters are left unmasked.
        if (secret.size() >= 3) line.replace(secret, QStringLiteral("****"));
        QChar separator;
        const int code = ReplyCode(line, &separator);
        if (partial.isEmpty()) {
            // A first line such as "211-..." opens a multi-line reply. Any other first line is a
            // reply on its own, with code 0 when it has none.
            if (code && separator == u'-') {
                partial << line;
                partialCode = code;
            } else {
                Finish(Reply{code, {line}});
            }
            return;
        }
        partial << line;
        // Lines in between are kept whatever they hold. Only the same code followed by a space
        // closes the reply, as "211 End" does after "211-Features".
        if (code == partialCode && separator == u' ') {
            Finish(Reply{partialCode, partial});
            partial.clear();
        }
    }

    void Finish(Reply reply) {
        lastReply.clear();
        for (const QString& line : reply.lines) lastReply += line + QStringLiteral("\r\n");
        replies << std::move(reply);
    }

    QByteArray Url(const QString& absolutePath, bool directory) const {
        // "%2F" makes the path absolute, and the method below sends it whole with each command:
        // no CWD is ever made on the server's side.
        QByteArray url = baseUrl + "/%2F";
        // Each segment is percent-encoded, so "/my docs/a#b" gives base/%2Fmy%20docs/a%23b. The
        // trailing "/" marks a folder, which libcurl then lists.
        const QStringList segments = absolutePath.split(u'/', Qt::SkipEmptyParts);
        QList<QByteArray> encoded;
        for (const QString& segment : segments) encoded << QUrl::toPercentEncoding(segment);
        url += encoded.join('/');
        if (directory && !segments.isEmpty()) url += '/';
        return url;
    }

    void Prepare(const QByteArray& url) {
        // The reset clears every option, so each call must set all of them again; replies from the
        // previous call are dropped too.
        curl_easy_reset(curl);  // keeps the live connection
        replies.clear();
        partial.clear();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        // Time limits: 30 s to connect and 60 s for any reply, and a transfer that runs below 1
        // byte per second for 60 s is aborted.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, 30000L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // Passive mode takes the data address from the control connection, never from the
        // server's reply (libcurl's default, stated here because it matters).
        curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        // In active mode, "-" lets libcurl use the control connection's local address for PORT.
        if (mode == FtpMode::Active) curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    }

    // Network-level failures are mapped first. Otherwise, when the last server reply was 4xx or
    // 5xx, kExtendedError tells the caller to read LastReply, and only then are the remaining
    // libcurl codes mapped.
    int ErrorNumber(CURLcode result) const {
        using namespace ftp_error;
        switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST: return kNameNotResolved;
        case CURLE_COULDNT_CONNECT: return kCannotConnect;
        case CURLE_OPERATION_TIMEDOUT: return kTimeout;
        case CURLE_ABORTED_BY_CALLBACK: return kOperationCancelled;
        case CURLE_URL_MALFORMAT: return kInvalidUrl;
        default: break;
        }
        if (!replies.isEmpty() && replies.last().code >= 400) return kExtendedError;
        switch (result) {
        case CURLE_LOGIN_DENIED: return kIncorrectPassword;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING: return kConnectionAborted;
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_ACCEPT_TIMEOUT:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
        case CURLE_FTP_PORT_FAILED: return kCannotConnect;
        default: return kInternalError;
        }
    }

    bool Perform() {
        const CURLcode result = curl_easy_perform(curl);
        if (result == CURLE_OK) return true;
        lastError = ErrorNumber(result);
        return false;
    }

    bool Fail(int error) {
        lastError = error;
        return false;
    }

    bool Connected() {
        if (curl) return true;
        return Fail(ftp_error::kInvalidHandle);
    }

    // Commands sent one after the other on the control connection, nothing transferred.
    bool Commands(const QStringList& commands) {
        if (!Connected()) return false;
        for (const QString& command : commands) {
            // Every command is checked before anything is sent; one bad command fails the whole
            // batch.
            if (HasControlCharacters(command)) return Fail(ftp_error::kInvalidUrl);
        }
        // The URL names only the root and NOBODY stops any transfer. libcurl logs in if needed and
        // runs the quoted commands in order, failing on the first one the server refuses unless it
        // starts with "*".
        Prepare(Url(QStringLiteral("/"), true));
        const Slist list = CommandList(commands);
        curl_easy_setopt(curl, CURLOPT_QUOTE, list.get());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        return Perform();
    }

    // Searches from the newest reply, so the latest FEAT or PWD answer wins.
    const Reply* LastReplyWithCode(int code) const {
        for (qsizetype i = replies.size() - 1; i >= 0; --i) {
            if (replies[i].code == code) return &replies[i];
        }
        return nullptr;
    }
};

FtpSession::FtpSession() : d_(std::make_unique<Impl>()) { EnsureCurl(); }

FtpSession::~FtpSession() { Close(); }

bool FtpSession::Open(const QString& host, int port, const QString& user, const QString& password, FtpMode mode) {
    // Opening again first closes any previous connection.
    Close();
    d_->replies.clear();
    if (HasControlCharacters(user)) return d_->Fail(ftp_error::kIncorrectUserName);
    if (HasControlCharacters(password)) return d_->Fail(ftp_error::kIncorrectPassword);
    CURLU* address = curl_url();
    QByteArray hostName = host.trimmed().toUtf8();
    // An IPv6 literal such as ::1 is bracketed as [::1] so its colons are not read as a port.
    if (hostName.contains(':') && !hostName.startsWith('[')) hostName = '[' + hostName + ']';
    char* url = nullptr;
    const bool valid = !hostName.isEmpty() && !HasControlCharacters(host) &&
                       curl_url_set(address, CURLUPART_SCHEME, "ftp", 0) == CURLUE_OK &&
                       curl_url_set(address, CURLUPART_HOST, hostName.constData(), 0) == CURLUE_OK &&
                       curl_url_set(address, CURLUPART_PORT, QByteArray::number(port).constData(), 0) == CURLUE_OK &&
                       curl_url_get(address, CURLUPART_URL, &url, 0) == CURLUE_OK;
    if (valid) {
        d_->baseUrl = QByteArray(url);
        while (d_->baseUrl.endsWith('/')) d_->baseUrl.chop(1);
    }
    curl_free(url);
    curl_url_cleanup(address);
    if (!valid) return d_->Fail(ftp_error::kInvalidUrl);

    d_->curl = curl_easy_init();
    if (!d_->curl) return d_->Fail(ftp_error::kInternalError);
    d_->user = user.toUtf8();
    d_->password = password.toUtf8();
    d_->mode = mode;
    d_->cwd = QStringLiteral("/");
    d_->mlsd = false;
    // Logging in, and asking what the server offers: "*" lets a server without FEAT through.
    if (!d_->Commands({QStringLiteral("*FEAT")})) {
        const int error = d_->lastError;
        Close();
        d_->lastError = error;
        return false;
    }
    char* entry = nullptr;
    // The folder libcurl found after login becomes cwd; without one, cwd stays "/".
    if (curl_easy_getinfo(d_->curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry)
        d_->cwd = QString::fromUtf8(entry);
    // FEAT answers with code 211 and one feature per line. A server that rejects FEAT gives no 211
    // reply, so mlsd stays false.
    if (const Reply* features = d_->LastReplyWithCode(211)) {
        for (const QString& line : features->lines) {
            const QString feature = line.trimmed().toUpper();
            if (feature.startsWith(QStringLiteral("MLST")) || feature.startsWith(QStringLiteral("MLSD"))) d_->mlsd = true;
        }
    }
    return true;
}

void FtpSession::Close() {
    if (!d_->curl) return;
    curl_easy_cleanup(d_->curl);  // says QUIT on the connection it kept
    d_->curl = nullptr;
    // The password bytes are overwritten before the buffer is released.
    d_->password.fill('\0');
    d_->password.clear();
}

bool FtpSession::IsOpen() const { return d_->curl != nullptr; }

QString FtpSession::CurrentDirectory() const { return d_->cwd; }

// Resolves by name alone, with no server call. With cwd "/pub/docs", "../img/./a.png" gives
// "/pub/img/a.png", and ".." at the root stays at "/".
QString FtpSession::ResolvePath(const QString& name) const {
    QStringList parts;
    if (!name.startsWith(u'/')) parts = d_->cwd.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u'.') continue;
        if (part == QStringLiteral("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << part;
    }
    return u'/' + parts.join(u'/');
}

bool FtpSession::ChangeDirectory(const QString& directory) {
    const QString target = ResolvePath(directory);
    // CWD fails when the folder is missing; PWD then asks for the server's own spelling of the
    // folder.
    if (!d_->Commands({QStringLiteral("CWD ") + target, QStringLiteral("PWD")})) return false;
    const Reply* pwd = d_->LastReplyWithCode(257);
    const std::optional<QString> named = pwd ? QuotedPath(pwd->lines.join(u' ')) : std::nullopt;
    // The server's spelling is used only when it is absolute and free of control characters;
    // otherwise the locally resolved target is kept.
    d_->cwd = named && named->startsWith(u'/') && !HasAnyControlCharacter(*named) ? *named : target;
    return true;
}

bool FtpSession::MakeDirectory(const QString& directory) {
    return d_->Commands({QStringLiteral("MKD ") + ResolvePath(directory)});
}

bool FtpSession::RemoveDirectory(const QString& directory) {
    return d_->Commands({QStringLiteral("RMD ") + ResolvePath(directory)});
}

bool FtpSession::DeleteFile(const QString& name) {
    return d_->Commands({QStringLiteral("DELE ") + ResolvePath(name)});
}

bool FtpSession::Rename(const QString& from, const QString& to) {
    // Both commands go in one batch, so the server receives RNTO right after RNFR.
    return d_->Commands({QStringLiteral("RNFR ") + ResolvePath(from), QStringLiteral("RNTO ") + ResolvePath(to)});
}

std::optional<QList<FtpEntry>> FtpSession::List(const QString& directory) {
    if (!d_->Connected()) return std::nullopt;
    if (HasControlCharacters(directory)) {
        d_->Fail(ftp_error::kInvalidUrl);
        return std::nullopt;
    }
    Listing listing;
    d_->Prepare(d_->Url(ResolvePath(directory), true));
    // Without MLSD, libcurl's default LIST is used and its lines are parsed as Unix or DOS text.
    if (d_->mlsd) curl_easy_setopt(d_->curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, &CollectListing);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &listing);
    if (!d_->Perform()) {
        if (listing.lineTooLong) {
            d_->lastError = ftp_error::kInvalidServerResponse;
            return std::nullopt;
        }
        // A folder the server does not have is a search without results (servers answer 450,
        // 501 or 550 to a listing of one).
        const int code = d_->replies.isEmpty() ? 0 : d_->replies.last().code;
        // kNoMoreFiles lets callers treat this as an empty result; other failures keep the error
        // Perform stored.
        if (code == 450 || code == 501 || code == 550) d_->lastError = ftp_error::kNoMoreFiles;
        return std::nullopt;
    }
    // now is taken here, so Unix times without a year are placed relative to this moment.
    return ParseListing(listing.answer, d_->mlsd, QDateTime::currentDateTimeUtc());
}

bool FtpSession::Upload(const QString& localPath, const QString& remote, FtpTransferType type,
                        const std::function<void(qint64 done)>& progress) {
    d_->lastBytes = 0;
    if (!d_->Connected()) return false;
    if (HasControlCharacters(remote)) return d_->Fail(ftp_error::kInvalidUrl);
    QFile file(localPath);
    // A missing local file gives kFileNotFound and an unreadable one gives kAccessDenied.
    if (!file.exists()) return d_->Fail(ftp_error::kFileNotFound);
    if (!file.open(QIODevice::ReadOnly)) return d_->Fail(ftp_error::kAccessDenied);
    Upstream up{&file, 0, &progress};
    d_->Prepare(d_->Url(ResolvePath(remote), false));
    curl_easy_setopt(d_->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_READFUNCTION, &ReadUpstream);
    curl_easy_setopt(d_->curl, CURLOPT_READDATA, &up);
    curl_easy_setopt(d_->curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file.size()));
    // ASCII mode lets line endings be converted in transit, while binary mode sends the bytes as
    // they are.
    curl_easy_setopt(d_->curl, CURLOPT_TRANSFERTEXT, type == FtpTransferType::Ascii ? 1L : 0L);
    const bool done = d_->Perform();
    d_->lastBytes = up.done;
    // A failure caused by reading the local file is reported as kAccessDenied rather than as the
    // network error.
    if (!done && file.error() != QFileDevice::NoError) d_->lastError = ftp_error::kAccessDenied;
    return done;
}

bool FtpSession::Download(const QString& remote, const QString& localPath, FtpTransferType type,
                          const std::function<void(qint64 done)>& progress) {
    d_->lastBytes = 0;
    if (!d_->Connected()) return false;
    if (HasControlCharacters(remote)) return d_->Fail(ftp_error::kInvalidUrl);
    Downstream down{QByteArray(), &progress};
    d_->Prepare(d_->Url(ResolvePath(remote), false));
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, &WriteDownstream);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &down);
    curl_easy_setopt(d_->curl, CURLOPT_TRANSFERTEXT, type == FtpTransferType::Ascii ? 1L : 0L);
    const bool done = d_->Perform();
    d_->lastBytes = down.data.size();
    // A failed download writes nothing, so the local file is not touched.
    if (!done) return false;
    // A failure to write the local file is reported as kAccessDenied.
    if (!WriteFileAtomically(localPath, down.data)) return d_->Fail(ftp_error::kAccessDenied);
    return true;
}

qint64 FtpSession::LastTransferBytes() const { return d_->lastBytes; }

int FtpSession::LastError() const { return d_->lastError; }

QString FtpSession::LastReply() const { return d_->lastReply; }

}  // namespace qb
