/*
 * Looks up a named character reference in libxml2's HTML entity table and gives its character, or
 * an empty string for an unknown name.
 */
#include "platform/text/html_entities.h"

#include <libxml/HTMLparser.h>

namespace qb {

QString HtmlEntityText(const QString& name) {
    if (name.isEmpty() || name.size() > 16)
        return QString();
    const QByteArray bytes = name.toUtf8();
    const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(bytes.constData()));
    if (entity == nullptr)
        return QString();
    // The table value is a code point, so one character above U+FFFF becomes a surrogate pair.
    const char32_t code = entity->value;
    return QString::fromUcs4(&code, 1);
}

}  // namespace qb
