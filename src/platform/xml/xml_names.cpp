/*
 * Checks XML names through libxml2's validator on the UTF-8 text, refusing empty text first.
 */
#include "platform/xml/xml_names.h"

#include <libxml/tree.h>

namespace qb {

bool IsXmlName(const QString& name) {
    if (name.isEmpty())
        return false;
    const QByteArray utf8 = name.toUtf8();
    return xmlValidateName(reinterpret_cast<const xmlChar*>(utf8.constData()), 0) == 0;
}

}  // namespace qb
