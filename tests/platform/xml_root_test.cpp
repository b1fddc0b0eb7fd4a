// The root element of an XML file read from the file's two ends.

#include "platform/xml/xml_root.h"

#include "support/test_support.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace qb {
namespace {

using test::ScratchDir;
using test::WriteBytes;

QByteArray Utf16(const QString& text, QStringEncoder::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

TEST(XmlRootElement, NamesAndAttributesOfAWholeFile) {
    const QString document = QStringLiteral("<?xml version=\"1.0\"?>\n<Story AppName=\"Quillbox\" Note=\"\u00e9t\u00e9\">"
                                            "<Body>text</Body></Story>\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", document.toUtf8()},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + document.toUtf8()},
        {"ISO-8859-1, read as Windows-1252",
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Story AppName=\"Quillbox\" Note=\"\xE9t\xE9\">"
                    "<Body>\x93text\x94</Body></Story>")},
        {"UTF-16, little-endian", Utf16(document, QStringEncoder::Utf16LE)},
        {"UTF-16, big-endian", Utf16(document, QStringEncoder::Utf16BE)},
        {"comments, instructions and a document type around it",
         "<?xml version=\"1.0\"?>\n<!-- head --><!DOCTYPE Story [<!ENTITY e \"x\">]><?pi a?><Story AppName=\"Quillbox\" "
         "Note=\"&#233;t&#xE9;\"><Body>&e;</Body></Story  ><!-- after --> <?pi b?>\r\n<!---->"},
    };
    ScratchDir scratch;
    for (const auto& c : cases) {
        WriteBytes(scratch.Path("story.xml"), c.bytes);
        const std::optional<XmlRootElement> root = ReadXmlRootElement(scratch.Path("story.xml"), XmlRootReading::HeadAndEnd);
        ASSERT_TRUE(root) << c.what;
        EXPECT_EQ(root->name, QStringLiteral("Story")) << c.what;
        EXPECT_EQ(root->attribute(QStringLiteral("AppName")), QStringLiteral("Quillbox")) << c.what;
        EXPECT_EQ(root->attribute(QStringLiteral("Note")), QStringLiteral("\u00e9t\u00e9")) << c.what;
        EXPECT_TRUE(root->attribute(QStringLiteral("Other")).isEmpty()) << c.what;
    }
    // An empty root, and one with a prefix.
    WriteBytes(scratch.Path("empty.xml"), "<a:Story xmlns:a=\"urn:a\" a:AppName='Q'/>\n<!-- c -->");
    const std::optional<XmlRootElement> empty = ReadXmlRootElement(scratch.Path("empty.xml"), XmlRootReading::HeadAndEnd);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->name, QStringLiteral("a:Story"));
    EXPECT_EQ(empty->attribute(QStringLiteral("a:AppName")), QStringLiteral("Q"));
}

TEST(XmlRootElement, NothingForAFileThatIsNoWholeXml) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"an empty file", ""},
        {"plain text", "Story AppName=Quillbox"},
        {"bytes of a picture", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11)},
        {"a prolog without a root", "<?xml version=\"1.0\"?>\n<!-- nothing -->"},
        {"a start tag cut short", "<Story AppName=\"Quillbox\""},
        {"a root left open", "<Story AppName=\"Quillbox\"><Body>text</Body>"},
        {"cut after another element's end tag", "<Story><Body>text</Body>\n"},
        {"cut after an end tag whose name ends as the root's", "<Story><a>text</aStory>"},
        {"text after the root's end", "<Story></Story>trailing"},
        {"an element after an empty root", "<Story/><Story/>"},
        {"a damaged start tag", "<Story AppName=\"a\" AppName=\"b\"></Story>"},
        {"a comment never closed at the end", "<Story></Story><!-- "},
    };
    ScratchDir scratch;
    for (const auto& c : cases) {
        WriteBytes(scratch.Path("file.xml"), c.bytes);
        EXPECT_FALSE(ReadXmlRootElement(scratch.Path("file.xml"), XmlRootReading::HeadAndEnd)) << c.what;
    }
    EXPECT_FALSE(ReadXmlRootElement(scratch.Path("missing.xml"), XmlRootReading::HeadAndEnd));
    EXPECT_FALSE(ReadXmlRootElement(scratch.Path(), XmlRootReading::HeadAndEnd));  // a folder
}

TEST(XmlRootElement, TheHeadAloneGivesTheRootByItsNamespace) {
    ScratchDir scratch;
    // Cut just after the root's start tag: the head tells it, the head and end do not.
    WriteBytes(scratch.Path("cut.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><w:wordDocument "
                                        "xmlns:w=\"urn:w\" w:lang=\"fr\"><w:body>");
    const std::optional<XmlRootElement> root = ReadXmlRootElement(scratch.Path("cut.xml"), XmlRootReading::Head);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->is(u"urn:w", u"wordDocument"));
    EXPECT_EQ(root->attribute(u"urn:w", u"lang"), QStringLiteral("fr"));
    EXPECT_FALSE(root->attribute(u"urn:w", u"other"));
    EXPECT_FALSE(ReadXmlRootElement(scratch.Path("cut.xml"), XmlRootReading::HeadAndEnd));
    // A document type ends the head's reading before any of its declarations is read.
    WriteBytes(scratch.Path("doctype.xml"), "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
    EXPECT_FALSE(ReadXmlRootElement(scratch.Path("doctype.xml"), XmlRootReading::Head));
    EXPECT_TRUE(ReadXmlRootElement(scratch.Path("doctype.xml"), XmlRootReading::HeadAndEnd));
}

}  // namespace
}  // namespace qb
