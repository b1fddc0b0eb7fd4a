/*
 * Decides which addresses may be opened, by scheme and by host or recipient, and builds query
 * addresses from percent-encoded text.
 */
#include "platform/desktop/web_address.h"

#include <QUrl>

namespace qb {

bool IsOpenableWebAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        return !url.host().isEmpty();
    if (scheme == QStringLiteral("mailto"))
        return !url.path().isEmpty();
    return false;
}

QString WebAddressWithQuery(const QString& base, const QString& storyText) {
    // toPercentEncoding keeps only unreserved characters, so "&", "=" and "#" cannot open another
    // parameter.
    return base + QString::fromLatin1(QUrl::toPercentEncoding(storyText));
}

}  // namespace qb
