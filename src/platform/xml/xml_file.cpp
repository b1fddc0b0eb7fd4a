#include "platform/xml/xml_parse.h"

#include "platform/text/text_codec.h"
#include "platform/xml/xml_encoding.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb::detail {

namespace {

// The head that tells a file's encoding, and the pieces a single-byte file is read in.
constexpr qsizetype kHeadLength = 4096;
constexpr qsizetype kPieceLength = 64 * 1024;

// An open file, closed with its scope.
struct OpenFile {
    explicit OpenFile(const QString& path) : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

// Reads into `buffer` as much as it holds or the file has left: the bytes read, -1 on failure.
qsizetype ReadInto(int fd, char* buffer, qsizetype length) {
    qsizetype done = 0;
    while (done < length) {
        const ssize_t got = ::read(fd, buffer + done, size_t(length - done));
        if (got > 0)
            done += got;
        else if (got == 0)
            break;
        else if (errno != EINTR)
            return -1;
    }
    return done;
}

bool IsRegularFile(int fd, qint64* size) {
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    *size = status.st_size;
    return true;
}

// The file's bytes through the single-byte table into UTF-8, in two passes over the file: one that
// measures the UTF-8 form, one that writes it into a buffer of that size. Nothing when the file
// cannot be read.
std::optional<QByteArray> ReadWindows1252AsUtf8(int fd) {
    QByteArray piece(kPieceLength, Qt::Uninitialized);
    qsizetype size = 0;
    for (qsizetype got; (got = ReadInto(fd, piece.data(), kPieceLength)) != 0;) {
        if (got < 0) return std::nullopt;
        size += Windows1252Utf8Size(QByteArrayView(piece.constData(), got));
    }
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return std::nullopt;
    QByteArray utf8(size, Qt::Uninitialized);
    qsizetype done = 0;
    for (qsizetype got; (got = ReadInto(fd, piece.data(), kPieceLength)) != 0;) {
        if (got < 0) return std::nullopt;
        const QByteArrayView bytes(piece.constData(), got);
        // The file changed between the passes: the buffer grows as it must.
        if (const qsizetype needed = done + Windows1252Utf8Size(bytes); needed > utf8.size())
            utf8.resize(std::max(needed, utf8.size() * 2));
        done = WriteWindows1252AsUtf8(bytes, utf8.data() + done) - utf8.constData();
    }
    utf8.truncate(done);
    return utf8;
}

}  // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path) {
    const OpenFile file(path);
    qint64 length = 0;
    if (!IsRegularFile(file.fd, &length))
        return std::nullopt;
    // One byte more than the size, so that the end of the file is met without growing.
    QByteArray bytes(qsizetype(length) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);  // the file grew meanwhile
        const qsizetype got = ReadInto(file.fd, bytes.data() + done, bytes.size() - done);
        if (got < 0) return std::nullopt;
        done += got;
        if (done < bytes.size()) break;
    }
    bytes.truncate(done);
    return bytes;
}

std::optional<XmlHead> ReadXmlHead(const std::function<qsizetype(char* into, qsizetype length)>& read,
                                   qsizetype limit) {
    XmlHead head;
    for (qsizetype asked = kHeadLength;; asked = kPieceLength) {
        const qsizetype had = head.bytes.size();
        head.bytes.resize(had + asked);
        const qsizetype got = read(head.bytes.data() + had, asked);
        if (got < 0)
            return std::nullopt;
        head.bytes.truncate(had + got);
        head.ended = got < asked;
        head.declaration = SniffXmlDeclaration(head.bytes);
        if (!head.declaration.cut || head.ended || head.bytes.size() >= limit)
            return head;
    }
}

std::optional<XmlFile> ReadXmlFile(const QString& path) {
    {
        const OpenFile file(path);
        qint64 length = 0;
        if (!IsRegularFile(file.fd, &length))
            return std::nullopt;
        const std::optional<XmlHead> head = ReadXmlHead(
            [&file](char* into, qsizetype asked) { return ReadInto(file.fd, into, asked); }, kXmlHeadLimit);
        if (!head)
            return std::nullopt;
        // The single-byte encoding is chosen by a declaration that the head holds whole, and no mark.
        if (!head->declaration.cut && ReadingConverter(head->bytes, head->declaration.encoding) == "WINDOWS-1252" &&
            ::lseek(file.fd, 0, SEEK_SET) == 0) {
            std::optional<QByteArray> utf8 = ReadWindows1252AsUtf8(file.fd);
            if (!utf8) return std::nullopt;
            return XmlFile{std::move(*utf8), XmlSource::Windows1252InUtf8};
        }
    }
    std::optional<QByteArray> bytes = ReadRegularFile(path);
    if (!bytes) return std::nullopt;
    return XmlFile{std::move(*bytes), XmlSource::DeclaredEncoding};
}

}  // namespace qb::detail
