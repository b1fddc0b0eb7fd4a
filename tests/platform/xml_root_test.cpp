// The root element of an XML file: read from the file's head alone, or kept alone from a parse of
// the whole file.

#include "platform/xml/xml_document.h"
#include "platform/xml/xml_node.h"
#include "platform/xml/xml_root.h"

#include "support/test_support.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace qb {
namespace {

using test::ScratchDir;
using test::WriteBytes;

// Encodes the text as UTF-16 in the given byte order and writes a byte order mark first, so the
// head reader has to find the encoding from the mark, since the declaration inside names none.
QByteArray Utf16(const QString& text, QStringEncoder::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

const QByteArray kStory = "<?xml version=\"1.0\"?>\n<Story AppName=\"Quillbox\"><Body>text</Body></Story>";

TEST(XmlRootElement, TheHeadGivesTheRootWithItsAttributesDecoded) {
    // The Note value mixes literal é, a predefined entity, a decimal character reference and &lt;,
    // so every byte form below must decode it to "été & é<"; the UTF-16 cases encode this same
    // text.
    const QString document = QStringLiteral("<?xml version=\"1.0\"?>\n<Story AppName=\"Quillbox\" "
                                            "Note=\"\u00e9t\u00e9 &amp; &#233;&lt;\"><Body>text</Body></Story>\n");
    // Each case holds the same root start tag in another byte form; the last also uses hexadecimal
    // references in both letter cases and cuts the file off right after the root's start tag, so
    // only the head up to that tag has to be readable.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", document.toUtf8()},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + document.toUtf8()},
        {"ISO-8859-1, read as Windows-1252",
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Story AppName=\"Quillbox\" "
                    "Note=\"\xE9t\xE9 &#38; \xE9&#60;\"><Body>\x93text\x94</Body></Story>")},
        {"UTF-16, little-endian", Utf16(document, QStringEncoder::Utf16LE)},
        {"UTF-16, big-endian", Utf16(document, QStringEncoder::Utf16BE)},
        {"comments and instructions before it, a start tag cut short after it",
         "<?xml version=\"1.0\"?>\n<!-- head --><?pi a?><Story AppName=\"Quillbox\" "
         "Note=\"&#233;t&#xE9; &amp; &#xe9;&lt;\"><Body>"},
    };
    ScratchDir scratch;
    // Every case rewrites the same file, so each reading sees only the bytes of its own case.
    for (const auto& c : cases) {
        WriteBytes(scratch.Path("story.xml"), c.bytes);
        const std::optional<XmlRootElement> root = ReadXmlRootElement(scratch.Path("story.xml"));
        ASSERT_TRUE(root) << c.what;
        EXPECT_EQ(root->name, QStringLiteral("Story")) << c.what;
        EXPECT_EQ(root->attribute(QStringLiteral("AppName")), QStringLiteral("Quillbox")) << c.what;
        EXPECT_EQ(root->attribute(QStringLiteral("Note")), QStringLiteral("\u00e9t\u00e9 & \u00e9<")) << c.what;
        // An attribute the root lacks reads as an empty string through this overload.
        EXPECT_TRUE(root->attribute(QStringLiteral("Other")).isEmpty()) << c.what;
    }
}

TEST(XmlRootElement, TheHeadGivesTheRootByItsNamespaceAndStopsAtADocumentType) {
    ScratchDir scratch;
    // The file ends inside w:body, so the root must come from a head that is not well-formed as a
    // whole, after a byte order mark, a declaration and a comment.
    WriteBytes(scratch.Path("cut.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><w:wordDocument "
                                        "xmlns:w=\"urn:w\" w:lang=\"fr\"><w:body>");
    const std::optional<XmlRootElement> root = ReadXmlRootElement(scratch.Path("cut.xml"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, QStringLiteral("w:wordDocument"));
    // The match goes by namespace URI and local name, resolved through the xmlns:w declaration
    // carried on the root itself, not by the "w" prefix.
    EXPECT_TRUE(root->is(u"urn:w", u"wordDocument"));
    EXPECT_EQ(root->attribute(u"urn:w", u"lang"), QStringLiteral("fr"));
    EXPECT_EQ(root->attribute(QStringLiteral("w:lang")), QStringLiteral("fr"));
    // The namespace-and-local-name overload gives a value that tests false for a missing
    // attribute, where the qualified-name overload gives an empty string.
    EXPECT_FALSE(root->attribute(u"urn:w", u"other"));
    // A document type ends the head's reading before any of its declarations is read.
    WriteBytes(scratch.Path("doctype.xml"), "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
    // This file is well-formed, yet it yields no root, because a document type stops the head
    // before its entity could be read.
    EXPECT_FALSE(ReadXmlRootElement(scratch.Path("doctype.xml")));
    // None of these yields a root: an empty file, text with no markup, a prolog with no element,
    // and a start tag that repeats an attribute.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("Story AppName=Quillbox"),
                                    QByteArray("<?xml version=\"1.0\"?>\n<!-- nothing -->"),
                                    QByteArray("<Story AppName=\"a\" AppName=\"b\"></Story>")}) {
        WriteBytes(scratch.Path("file.xml"), bytes);
        EXPECT_FALSE(ReadXmlRootElement(scratch.Path("file.xml"))) << bytes.constData();
    }
    // A file that does not exist yields no root rather than any other failure.
    EXPECT_FALSE(ReadXmlRootElement(scratch.Path("missing.xml")));
}

// Whatever the question of its encoding (a UTF-8 mark before a declaration of another encoding, which
// only the whole file answers; a declaration longer than the head's first 4 KB), the head gives the
// root as a whole load reads it, or none where the load refuses the file.
TEST(XmlRootElement, TheHeadGivesTheRootAsTheWholeLoadReadsItWhateverItsEncodingQuestion) {
    const QByteArray mark = "\xEF\xBB\xBF";
    // The blanks pad the space before encoding=, so a count of 5,000 or 70,000 pushes the end of
    // the declaration past the head's first 4 KB.
    const auto declared = [](const QByteArray& encoding, qsizetype blanks = 1) {
        return "<?xml version=\"1.0\"" + QByteArray(blanks, ' ') + "encoding=\"" + encoding + "\"?>\n";
    };
    // The 100,000 spaces put the Body's text far beyond the head, so whether the whole file
    // decodes in the encoding it is read in depends on bytes the head never sees.
    const auto document = [](const QByteArray& note, const QByteArray& text) {
        return "<Story AppName=\"Quillbox\" Note=\"" + note + "\"><Body>" + QByteArray(100000, ' ') + text +
               "</Body></Story>\n";
    };
    // In the third case, the Note bytes C3 A9 are valid UTF-8, but the later E9 is not, so the
    // whole load reads Latin-1 and gives "Ã©tÃ©"; the head must agree with it rather than with its
    // own UTF-8 reading.
    const struct {
        const char* what;
        QByteArray bytes;
        QString note;  // null: no root
    } cases[] = {
        {"a mark and a Latin-1 declaration over Latin-1", mark + declared("ISO-8859-1") + document("plain", "caf\xE9"),
         QStringLiteral("plain")},
        {"a mark and a Latin-1 declaration over UTF-8", mark + declared("ISO-8859-1") + document("\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"),
         QStringLiteral("\u00e9t\u00e9")},
        // The two readings of the start tag differ, and the whole file is not UTF-8.
        {"a mark and a Latin-1 declaration over Latin-1 that looks like UTF-8 at its head",
         mark + declared("ISO-8859-1") + document("\xC3\xA9t\xC3\xA9", "caf\xE9"), QStringLiteral("\u00c3\u00a9t\u00c3\u00a9")},
        {"a mark and a Latin-1 declaration over Latin-1 from the start tag on",
         mark + declared("ISO-8859-1") + document("\xE9t\xE9", "caf\xE9"), QStringLiteral("\u00e9t\u00e9")},
        {"a mark and a UTF-16 declaration over UTF-8", mark + declared("UTF-16") + document("\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"),
         QStringLiteral("\u00e9t\u00e9")},
        {"a mark and a UTF-16 declaration over Latin-1", mark + declared("UTF-16") + document("plain", "caf\xE9"), QString()},
        {"a Latin-1 declaration of 5,000 blanks", declared("ISO-8859-1", 5000) + document("\xE9t\xE9", "caf\xE9"),
         QStringLiteral("\u00e9t\u00e9")},
        {"a mark and a Latin-1 declaration of 70,000 blanks", mark + declared("ISO-8859-1", 70000) + document("plain", "caf\xE9"),
         QStringLiteral("plain")},
    };
    ScratchDir scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(scratch.Path("story.xml"), c.bytes);
        XmlDocument whole;
        // The whole load's answer is checked against the case first, so the head reader below is
        // compared with what the load actually did.
        ASSERT_EQ(whole.load(scratch.Path("story.xml")), !c.note.isNull());
        const std::optional<XmlRootElement> root = ReadXmlRootElement(scratch.Path("story.xml"));
        ASSERT_EQ(root.has_value(), !c.note.isNull());
        if (!root)
            continue;
        EXPECT_EQ(whole.documentElement().getAttribute(QStringLiteral("Note")), c.note);
        EXPECT_EQ(root->name, QStringLiteral("Story"));
        EXPECT_EQ(root->attribute(QStringLiteral("Note")), c.note);
        // The whole-file test, with a predicate that takes any root, must accept every file the
        // head reads.
        EXPECT_TRUE(IsXmlFileWithRoot(scratch.Path("story.xml"), [](const XmlRootElement&) { return true; }));
    }
}

// Whatever its length and wherever the damage lies, a file the whole load refuses is refused when
// only its root is kept, and one it takes is taken.
TEST(XmlRootElementOfAWholeFile, RefusedExactlyWhenTheWholeLoadRefusesIt) {
    // The sentence takes 30 bytes, é being two in UTF-8, so the body holds about 90,000 bytes, and
    // damage put at byte 30,000 lies well past the head.
    const QByteArray body = "<Body>" + QByteArray("Le conseil municipal a vot\xC3\xA9. ").repeated(3000) + "</Body>";
    // Its XML declaration plus newline is 22 bytes, so head.mid(22) and whole.mid(22) keep only
    // the root's start tag onward; the cases below use this to add a document type or a second
    // root.
    const QByteArray head = "<?xml version=\"1.0\"?>\n<Story AppName=\"Quillbox\">";
    const QByteArray whole = head + body + "</Story>";
    // Twenty laughs of ten each: a billion characters, far beyond what a load expands.
    QByteArray laughs = "<!DOCTYPE Story [<!ENTITY l0 \"lol\">";
    // l0 is 3 characters and each later entity holds ten references to the one before, so l9
    // expands to 3 × 10^9 characters, and the case below refers to it twice.
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]>";
    // whole.chopped(8) drops the closing Story tag, leaving the CDATA section opened after it
    // unclosed. The 1 MiB entity referred to nine times puts about 9 MiB into one attribute. Each
    // item past the limit is 10,000,001 bytes long, while an 11,000,000-byte text made of 110,000
    // lines of 100 bytes is still taken.
    const struct {
        const char* what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"a whole story", whole, true},
        {"followed by more than 64 KiB of blanks", whole + QByteArray(70 * 1024, ' ') + "\r\n", true},
        {"followed by a long comment", whole + "<!-- " + QByteArray(70 * 1024, 'c') + " -->\n", true},
        {"followed by an instruction holding <?", whole + "<?pi a <? b?>\n<!-- x -->", true},
        {"followed by NUL bytes", whole + "\n" + QByteArray(5000, '\0'), true},
        {"with entities declared and used", "<!DOCTYPE Story [<!ENTITY e \"x\">]>" + head.mid(22) + "<Body>&e;</Body></Story>", true},
        {"a bare & in its middle", head + body.left(30000) + "a & b" + body.mid(30000) + "</Story>", false},
        {"an invalid byte in its middle", head + body.left(30000) + "\x01" + body.mid(30000) + "</Story>", false},
        {"invalid UTF-8 in its middle", head + body.left(30000) + "\xC3(" + body.mid(30000) + "</Story>", false},
        {"two roots in a row", whole + whole.mid(22), false},
        {"ending inside an unclosed CDATA section", whole.chopped(8) + "<![CDATA[</Body></Story>", false},
        {"cut after another element's end tag", head + body, false},
        {"an empty root followed by another", "<Story AppName=\"Quillbox\"/><Story/>", false},
        {"text after the root", whole + "trailing", false},
        {"a comment never closed", whole + "<!-- ", false},
        {"entities expanding past what a load allows", laughs + "<Story>" + QByteArray("&l9;").repeated(2) + "</Story>", false},
        {"an entity of elements referred to again and again",
         "<!DOCTYPE Story [<!ENTITY p \"<b>a</b> &amp; <i x='&#233;'/>\">]>" + head.mid(22) + "<Body>" +
             QByteArray("&p;").repeated(20000) + "</Body></Story>",
         true},
        {"an entity met in an inner attribute, then in content",
         "<!DOCTYPE Story [<!ENTITY e \"x\">]>" + head.mid(22) + "<Body n=\"&e;\">" + QByteArray("&e;").repeated(20000) +
             "</Body></Story>",
         true},
        {"references past what a load allows, in the root's attributes",
         "<!DOCTYPE Story [<!ENTITY big \"" + QByteArray(1 << 20, 'a') + "\">]><Story AppName=\"Quillbox\" n=\"" +
             QByteArray("&big;").repeated(9) + "\"/>",
         false},
        {"references past what a load allows, in an inner element's attributes",
         "<!DOCTYPE Story [<!ENTITY big \"" + QByteArray(1 << 20, 'a') + "\">]>" + head.mid(22) + "<Body n=\"" +
             QByteArray("&big;").repeated(9) + "\"/></Story>",
         false},
        {"an empty file", "", false},
        {"bytes of a picture", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11), false},
        {"a part of 11,000,000 bytes of letters in lines ending CR LF",
         head + "<Body>" + (QByteArray(98, 'a') + "\r\n").repeated(110000) + "</Body></Story>", true},
        {"a part of 6,000,000 \u00e9 in the single-byte form",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Story AppName=\"Quillbox\"><Body>" +
             QByteArray(6000000, '\xE9') + "</Body></Story>",
         true},
        {"a comment past the parser's limit", whole + "<!--" + QByteArray(10000001, 'c') + "-->", false},
        {"an instruction past the parser's limit", whole + "<?pi " + QByteArray(10000001, 'i') + "?>", false},
        {"a CDATA section past the parser's limit", head + "<Body><![CDATA[" + QByteArray(10000001, 'c') + "]]></Body></Story>",
         false},
        {"an attribute past the parser's limit", head + "<Body Name=\"" + QByteArray(10000001, 'n') + "\"/></Story>",
         false},
    };
    ScratchDir scratch;
    for (const auto& c : cases) {
        WriteBytes(scratch.Path("file.xml"), c.bytes);
        XmlDocument full;
        EXPECT_EQ(full.load(scratch.Path("file.xml")), c.whole) << c.what;
        QString tested;
        // The predicate records the root's name and accepts it, so the result reflects only
        // whether the whole file is read without fault.
        EXPECT_EQ(IsXmlFileWithRoot(scratch.Path("file.xml"),
                                    [&](const XmlRootElement& root) {
                                        tested = root.name;
                                        return true;
                                    }),
                  c.whole)
            << c.what;
        // The name seen by the predicate must match the element the whole load calls the root.
        if (c.whole)
            EXPECT_EQ(tested, full.documentElement().nodeName()) << c.what;
    }
}

// The test sees the root's attributes as a whole load gives them, a declared entity expanded, and
// its answer is the file's.
TEST(XmlRootElementOfAWholeFile, IsTestedWithItsAttributesDecoded) {
    ScratchDir scratch;
    // The comparison is made on the decoded value, so references and expanded entities have to be
    // resolved before the predicate sees AppName.
    const auto appName = [](const XmlRootElement& root) {
        return root.attribute(QStringLiteral("AppName")) == QStringLiteral("Quillbox");
    };
    // The 2 << 20 = 2 MiB comments put the root, or the end of the document type declaring the
    // entity it uses, far past any short head, and the answer must still come from the decoded
    // attribute.
    const struct {
        const char* what;
        QByteArray bytes;
        bool taken;
    } cases[] = {
        {"references in the value", "<Story AppName=\"Quill&#98;ox\" Note=\"a &amp; b\"><Body>text</Body></Story>", true},
        {"another value", "<Story AppName=\"Other\"><Body>text</Body></Story>", false},
        {"a declared entity", "<!DOCTYPE Story [<!ENTITY app \"Quill\">]><Story AppName=\"&app;box\"><Body>&app;</Body></Story>",
         true},
        {"entities within entities", "<!DOCTYPE Story [<!ENTITY e \"Q&#117;\"><!ENTITY f \"&e;ill\">]>"
                                     "<Story AppName=\"&f;box\"><Body/></Story>", true},
        {"a declared entity giving another value",
         "<!DOCTYPE Story [<!ENTITY app \"Other\">]><Story AppName=\"&app;\"><Body>&app;</Body></Story>", false},
        {"a root past a long prolog", "<!-- " + QByteArray(2 << 20, 'c') + " --><Story AppName=\"Quillbox\"/>", true},
        {"another root past a long prolog", "<!-- " + QByteArray(2 << 20, 'c') + " --><Story AppName=\"x\"/>", false},
        {"a declared entity past a long document type",
         "<!DOCTYPE Story [<!ENTITY app \"Quill\"><!-- " + QByteArray(2 << 20, 'c') +
             " -->]><Story AppName=\"&app;box\"><Body>&app;</Body></Story>",
         true},
        {"a declared entity giving another value past a long document type",
         "<!DOCTYPE Story [<!ENTITY app \"Other\"><!-- " + QByteArray(2 << 20, 'c') +
             " -->]><Story AppName=\"&app;\"><Body>&app;</Body></Story>",
         false},
    };
    for (const auto& c : cases) {
        WriteBytes(scratch.Path("story.xml"), c.bytes);
        // A "false" here must come from the predicate refusing the value, since every file in
        // these cases is well-formed.
        EXPECT_EQ(IsXmlFileWithRoot(scratch.Path("story.xml"), appName), c.taken) << c.what;
    }
}

}  // namespace
}  // namespace qb
