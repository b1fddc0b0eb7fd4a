/*
 * Tests the conversion between local paths and file: addresses. FileHref makes a relative path
 * absolute and percent-encodes, as UTF-8, the characters that would break an address. PathFromHref
 * reads back both FileHref's own output and the looser forms found in stored documents.
 */
#include "platform/files/file_href.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(FileHrefTest, EncodesWhatBreaksAnAddressAndRoundTrips) {
    struct Case {
        const char* path;
        const char* href;
    };
    // Characters allowed in a path segment, such as ' ( ) & , = ; : @ ~, stay literal. Blanks, #,
    // ?, % and non-ASCII characters are encoded. A literal "%20" in a name becomes "%2520", so the
    // round trip returns it unchanged.
    const Case cases[] = {
        {"/home/ann/Photos/a.jpg", "file:///home/ann/Photos/a.jpg"},
        {"/home/ann/My Photos/été 100%.jpg", "file:///home/ann/My%20Photos/%C3%A9t%C3%A9%20100%25.jpg"},
        {"/a/b#1?.jpg", "file:///a/b%231%3F.jpg"},
        {"/a/l'été (2) & co,x=y;z:@~.jpg", "file:///a/l'%C3%A9t%C3%A9%20(2)%20&%20co,x=y;z:@~.jpg"},
        {"/a/%20.jpg", "file:///a/%2520.jpg"},
        {"/a/日本.jpg", "file:///a/%E6%97%A5%E6%9C%AC.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(FileHref(path), QString::fromUtf8(c.href));
        EXPECT_EQ(PathFromHref(FileHref(path)), path);
    }
}

TEST(FileHrefTest, RelativePathIsMadeAbsolute) {
    // A relative path is resolved against the current folder before it is encoded.
    EXPECT_EQ(FileHref(QStringLiteral("a b.jpg")), FileHref(QDir::currentPath() + QStringLiteral("/a b.jpg")));
}

TEST(FileHrefTest, ReadsStoredHrefsOfEveryKind) {
    struct Case {
        const char* href;
        const char* path;
    };
    // A %XX byte that is not valid UTF-8, such as %e9 or %80, is read as Windows-1252. A host
    // other than localhost becomes a "//server" path. A drive letter loses its leading slash. A
    // scheme other than file, or an empty text, gives an empty path.
    const Case cases[] = {
        {"file:///a/My%20Photos/%c3%a9t%c3%a9.jpg", "/a/My Photos/été.jpg"},  // lower-case hex
        {"file:///a/%C3%A9.jpg", "/a/é.jpg"},
        {"file:///a/%e9.jpg", "/a/é.jpg"},            // Windows-1252 byte from an older file
        {"file:///a/%80.jpg", "/a/€.jpg"},
        {"FILE:///a/b.jpg", "/a/b.jpg"},
        {"file://localhost/a/b.jpg", "/a/b.jpg"},
        {"file:///C:/Stories/a%20b.jpg", "C:/Stories/a b.jpg"},
        {"file://C:\\Stories\\a.jpg", "C:/Stories/a.jpg"},
        {"file://server/share/a.jpg", "//server/share/a.jpg"},
        {"  file:///a/b.jpg ", "/a/b.jpg"},
        {"/a/My Photos/b%20c.jpg", "/a/My Photos/b%20c.jpg"},  // a plain path is not decoded
        {"C:\\Stories\\a.jpg", "C:/Stories/a.jpg"},
        {"http://example.com/a.jpg", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        EXPECT_EQ(PathFromHref(QString::fromUtf8(c.href)), QString::fromUtf8(c.path));
    }
}

}  // namespace
}  // namespace qb
