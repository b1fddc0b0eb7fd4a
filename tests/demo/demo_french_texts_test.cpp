// The demonstration newsroom is French: every text the program reads from the Interface and
// Messages sections of a configuration has a French text in demo/Quillbox.xml, so that no built-in
// English caption or message shows through.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <vector>

#include "platform/xml/xml_document.h"
#include "support/test_support.h"

namespace qb {
namespace {

struct ReadText {
    const char* key;
    const char* attribute;  // "" for the element's own text
    const char* builtIn;    // the built-in English text, "" where it is composed elsewhere
};

// Attributes that name a file, an address, a program or another program's window: not texts.
const QSet<QString> kNotTexts = {"File", "URL", "Link", "UserDict", "Title", "ManagingImagesTool"};

std::vector<ReadText> InterfaceTexts() {
    std::vector<ReadText> texts = {
#define QB_TEXT(Key, Default, Captions, Copies) {#Key, "", Default},
#define QB_TEXT_KEEP(Key, Captions) {#Key, "", ""},
#define QB_TEXT_PRESET(Key, Default) {#Key, "", Default},
#define QB_CAPTION(Key, Captions, Copies) {#Key, "", ""},
#define QB_INTO(Key, Attribute, Policy, Target, Default, Captions) {#Key, #Attribute, Default},
#include "texts/interface_catalogue.inc"
        // Read by the steps of the catalogue.
        {"ToolsConfiguration", "", ""},
    };
    for (ReadText& text : texts) {
        if (QLatin1String(text.attribute) == QLatin1String("None"))
            text.attribute = "";
    }
    std::erase_if(texts, [](const ReadText& text) { return kNotTexts.contains(QString::fromLatin1(text.attribute)); });
    return texts;
}

std::vector<ReadText> MessageTexts() {
    return {
#define QB_MESSAGE(Key, Default) {#Key, "", Default},
#define QB_MESSAGE_BUILT(Key, Function) {#Key, "", ""},
#include "texts/message_catalogue.inc"
    };
}

// Words that French writes as English does.
const QSet<QString> kSameInFrench = {
    "Format", "Photo", "Photos", "Message", "Contact", "Source", "Article", "Extension", "Min.", "Max.",
    "Connexion", "Description", "Notes", "Options",
};

// What is wrong with the demonstration's text for one key: "" when it is there and French.
QString Fault(const XmlNode& section, const ReadText& text) {
    const XmlNode element = section.selectSingleNode(QString::fromLatin1(text.key));
    if (element.isNull())
        return QStringLiteral("missing");
    const QString attribute = QString::fromLatin1(text.attribute);
    const QString value = (attribute.isEmpty() ? element.text() : element.getAttribute(attribute)).trimmed();
    if (value.isEmpty())
        return QStringLiteral("empty");
    if (value == QString::fromUtf8(text.builtIn) && !kSameInFrench.contains(value))
        return QStringLiteral("the English built-in text");
    return {};
}

QStringList Faults(const QString& section, const std::vector<ReadText>& texts) {
    XmlDocument demo;
    if (!demo.load(test::DemoFolder() + QStringLiteral("/Quillbox.xml")))
        return {QStringLiteral("demo/Quillbox.xml does not load")};
    const XmlNode node = demo.selectSingleNode(QStringLiteral("/Quillbox/") + section);
    if (node.isNull())
        return {section + QStringLiteral(" missing")};
    QStringList faults;
    for (const ReadText& text : texts) {
        const QString fault = Fault(node, text);
        if (!fault.isEmpty())
            faults << QString::fromLatin1(text.key) + (*text.attribute ? QStringLiteral("/@") : QString()) +
                          QString::fromLatin1(text.attribute) + QStringLiteral(": ") + fault;
    }
    return faults;
}

TEST(DemoFrenchTexts, EveryInterfaceTextIsFrench) {
    const QStringList faults = Faults(QStringLiteral("Interface"), InterfaceTexts());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " keys:\n" << faults.join(u'\n').toStdString();
}

TEST(DemoFrenchTexts, EveryMessageIsFrench) {
    const QStringList faults = Faults(QStringLiteral("Messages"), MessageTexts());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " keys:\n" << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qb
