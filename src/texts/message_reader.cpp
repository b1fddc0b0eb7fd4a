#include "texts/message_texts.h"
#include "texts/text_catalogue.h"
#include "texts/texts_services.h"

#include "core/config_reading.h"
#include "platform/xml/xml_node.h"

namespace qb {

void ParseMessages(const XmlNode& root) {
    const XmlNode messages = root.isNull() ? XmlNode() : ChildElement(root, QStringLiteral("Messages"));
    // Without the section every message keeps its text: the built-in default until a
    // configuration gives another, so no message is ever an empty box.
    if (messages.isNull()) return;
    // A key the section leaves out (one newer than the configuration) says nothing of its language.
    int worded = 0;
    int blank = 0;
    for (const MessageRow& row : MessageCatalogue()) {
        const XmlNode element = ChildElement(messages, row.key);
        const QString text = element.isNull() ? QString() : element.text();
        *row.target = text.isEmpty() ? row.defaultText : text;
        if (!element.isNull())
            ++(text.isEmpty() ? blank : worded);
    }
    gMessagesLanguage = worded > blank ? AttributeText(root, QStringLiteral("Language")) : BuiltInTextsLanguage();
}

}  // namespace qb
