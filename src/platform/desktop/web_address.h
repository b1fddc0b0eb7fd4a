#pragma once

#include <QString>

namespace qb {

// True for the web addresses the program opens: http and https addresses with a host, and
// mailto addresses with a recipient. Anything else (javascript:, file:, data:, ftp:, …) is not.
bool IsOpenableWebAddress(const QString& address);

// A web address ending in text taken from a story: base + the text percent-encoded as UTF-8, so
// the text can only ever be the value of the query ("l'été & co" → "l%27%C3%A9t%C3%A9%20%26%20co").
QString WebAddressWithQuery(const QString& base, const QString& storyText);

}  // namespace qb
