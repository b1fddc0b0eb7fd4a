/*
 * Tests that only web and mail addresses are accepted for opening: http or https with a host, and
 * mailto. Other schemes, a bare host name and an empty string are refused. WebAddressWithQuery
 * percent-encodes story text as the query value appended to a fixed base, so the text cannot add a
 * path, a fragment or extra parameters.
 */
#include "platform/desktop/web_address.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(WebAddressTest, OnlyWebAndMailAddressesAreOpenable) {
    struct Case {
        const char* address;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/a?q=%C3%A9", true},
        {"mailto:desk@example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,x", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsOpenableWebAddress(QString::fromUtf8(c.address)), c.openable);
    }
}

TEST(WebAddressTest, StoryTextCanOnlyBeTheQueryValue) {
    const QString base = QStringLiteral("https://dictionary.example/search?q=");
    // An apostrophe becomes %27 and a space becomes %20 rather than '+', and é is encoded as its
    // two UTF-8 bytes.
    EXPECT_EQ(WebAddressWithQuery(base, QStringLiteral("l'été & co")),
              base + QStringLiteral("l%27%C3%A9t%C3%A9%20%26%20co"));
    // Every character that could end or split the query is encoded, including '%' itself.
    EXPECT_EQ(WebAddressWithQuery(base, QStringLiteral("a#b/c?d=e+f%")), base + QStringLiteral("a%23b%2Fc%3Fd%3De%2Bf%25"));
    // An empty text leaves the base unchanged.
    EXPECT_EQ(WebAddressWithQuery(base, QString()), base);
}

}  // namespace
}  // namespace qb
