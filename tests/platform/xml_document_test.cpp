/*
 * Tests for XmlDocument, the XmlNode handles it hands out and the XmlCursor that walks the same
 * tree. The tests cover how a failed load reports its error, how declared encodings are read and
 * written back, save and load round trips, XPath selection, and the difference between text() and
 * xml(). They also cover how long handles outlive removal or the document itself, which tree
 * changes are refused, and the limits on entities, external reads, long texts and XSLT. Most tests
 * feed bytes through a ScratchDir file, or a string through loadXML, then compare parseError(),
 * node text, markup or the saved file's bytes.
 */
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_cursor.h"

#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// Gathers text() of each node in list order, so a selectNodes result can be compared with an
// expected QStringList; an empty list gives an empty list.
QStringList Texts(const QList<XmlNode>& nodes) {
    QStringList texts;
    for (const XmlNode& node : nodes) texts.append(node.text());
    return texts;
}

// ---------------------------------------------------------------- parse errors

struct ParseErrorCase {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* name;
    // Exact file content written to bad.xml before loading.
    QByteArray bytes;
    // Expected 1-based line of the fault.
    int line;
    // Expected 1-based column, counted in characters, not bytes or UTF-16 units.
    int linepos;
    // Expected excerpt of the faulty line, decoded into text.
    QString srcText;
    // Substring the reason must hold, compared without regard to case.
    QString reasonPart;
};

// A root holding 200 times `character`, a wrong end tag and 200 more, on one line after `head`.
QString LongLine(const QString& character, const QString& head) {
    return head + "<a>" + character.repeated(200) + "</b>" + character.repeated(200) + "</a>";
}

// What an error at that wrong end tag shows of LongLine.
QString Around(const QString& character) {
    // The excerpt is 90 characters between the dots: 56 repeats plus "</b>" make the 60 before
    // column 208, and 30 repeats follow it.
    return "..." + character.repeated(56) + "</b>" + character.repeated(30) + "...";
}

// Declares ISO-8859-1 but encodes as Windows-1252, so curly quotes become bytes 0x93 and 0x94; the
// loader reads such files as Windows-1252.
QByteArray DeclaredWindows1252(const QString& text) {
    return "<?xml version='1.0' encoding='ISO-8859-1'?>" + QStringEncoder("windows-1252")(text);
}

// Declaration and encoder agree, so each 日 becomes a two-byte Shift_JIS sequence.
QByteArray ShiftJis(const QString& text) {
    return "<?xml version='1.0' encoding='Shift_JIS'?>" + QStringEncoder("Shift_JIS")(text);
}

// Declaration and encoder agree; characters beyond U+FFFF take four bytes each in GB18030.
QByteArray Gb18030(const QString& text) {
    return "<?xml version='1.0' encoding='GB18030'?>" + QStringEncoder("GB18030")(text);
}

// UTF-16LE with a byte order mark and no XML declaration, so only the mark tells the encoding; 𝄞
// takes two units yet counts as one column.
QByteArray Utf16WithMark(const QString& text) {
    return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(text);
}

TEST(XmlDocumentParseError, ReportsCodeLinePositionSourceLineAndReason) {
    // The undeclared UTF-8 file with byte 0xE9 shows U+FFFD in its excerpt. A line that ends
    // before 30 characters follow the position keeps 90 by taking more before it. Cut short at
    // column 504, it shows 90 'y' and no trailing dots. Ending 6 characters after 208, it shows 80
    // 'y' plus "</b>".
    const ParseErrorCase cases[] = {
        {"mismatched end tag", "<?xml version=\"1.0\"?>\n<a>\n  <b>text</c>\n</a>\n", 3, 14, "  <b>text</c>",
         "mismatch"},
        {"CR LF lines, unclosed attribute", "<a>\r\n<b x=\"1>\r\n</a>\r\n", 3, 1, "</a>", "<"},
        {"empty file", "", 1, 1, "", "empty"},
        {"Windows-1252 byte in a UTF-8 file", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>caf\xe9</a>\n", 2, 7,
         QString::fromUtf8("<a>caf\xef\xbf\xbd</a>"), "UTF-8"},
        {"text after the root", "<a/>\n<b/>\n", 2, 1, "<b/>", "Extra content"},
        {"error in a Windows-1252 file", "<?xml version='1.0' encoding='ISO-8859-1'?>\n<a>\x93x\x94</b>\n", 2, 11,
         QString::fromUtf8("<a>“x”</b>"), "mismatch"},
        {"position counts characters", "<a>“x”</b>", 1, 11, QString::fromUtf8("<a>“x”</b>"), "mismatch"},
        // A line longer than ninety characters, as a file written on one line has, shows the part
        // around the position: at most sixty characters before it, the rest after.
        {"a long line in UTF-8", LongLine("é", "\n").toUtf8(), 2, 208, Around("é"), "mismatch"},
        {"a long line in Windows-1252", DeclaredWindows1252(LongLine("“", "\n")), 2, 208, Around("“"), "mismatch"},
        {"a long line in UTF-16, with characters of two units", Utf16WithMark(LongLine("𝄞", "")), 1, 208,
         Around("𝄞"), "mismatch"},
        {"a long line in Shift_JIS", ShiftJis(LongLine("日", "\n")), 2, 208, Around("日"), "mismatch"},
        // The parser counts a character beyond U+FFFF as one column, whatever the encoding.
        {"a line of 300,000 characters beyond U+FFFF in GB18030",
         Gb18030("\n<a>" + QString::fromUtf8("𠀀").repeated(300000) + "</b>" + QString::fromUtf8("𠀀").repeated(200) +
                 "</a>"),
         2, 300008, Around("𠀀"), "mismatch"},
        {"a long line cut short", "<a>" + QByteArray(500, 'y'), 1, 504, "..." + QString(90, 'y'),
         "Premature end"},
        {"a long line that ends soon after the position", "<a>" + QByteArray(200, 'y') + "</b>yy</a>\n", 1, 208,
         "..." + QString(80, 'y') + "</b>yy</a>", "mismatch"},
        // The reason names the tag: its head and its end are kept.
        {"a tag of 40,000 characters", "<Story><" + QByteArray(40000, 'a') + "></Story>", 1, 40018,
         "..." + QString(81, 'a') + "></Story>", "a..." + QString(33, 'a') + " line 1 and Story"},
    };
    // One scratch folder serves every case; each case overwrites bad.xml.
    ScratchDir dir;
    for (const ParseErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir.Path("bad.xml"), c.bytes);
        XmlDocument doc;
        // A fresh document per case, so no earlier error or tree carries over.
        ASSERT_FALSE(doc.load(dir.Path("bad.xml")));
        const XmlParseError& error = doc.parseError();
        // Any failed parse must set a nonzero code, whatever the reason text.
        EXPECT_NE(error.errorCode, 0);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.linepos, c.linepos);
        EXPECT_EQ(error.srcText, c.srcText) << error.srcText.toStdString();
        EXPECT_TRUE(error.reason.contains(c.reasonPart, Qt::CaseInsensitive)) << error.reason.toStdString();
        // The reason carries no leading or trailing white space, such as a final line break.
        EXPECT_EQ(error.reason, error.reason.trimmed());
        // The 40,000-character tag case shows how this bound holds: the tag name is cut to its
        // head, "...", and its last characters.
        EXPECT_LE(error.reason.size(), 203);
        // A failed load leaves no document element behind.
        EXPECT_TRUE(doc.documentElement().isNull());
    }
}

// The excerpt keeps the line's leading spaces; only trimming leaves the bare tag.
TEST(XmlDocumentParseError, FixtureFileGivesTheLineOfTheFault) {
    XmlDocument doc;
    ASSERT_FALSE(doc.load(FixturePath("xml/malformed.xml")));
    EXPECT_EQ(doc.parseError().line, 5);
    EXPECT_EQ(doc.parseError().srcText, "  </Storx>");
    EXPECT_EQ(doc.parseError().srcText.trimmed(), "</Storx>");
}

// Both failures happen before any parsing, so line stays 0 and the reason tells which of the two
// it was.
TEST(XmlDocumentParseError, MissingFileOrFolderFailsWithAReason) {
    ScratchDir dir;
    for (const auto& [path, reason] : {std::pair{dir.Path("absent.xml"), "The file does not exist"},
                                       std::pair{dir.Path(), "The path is a folder"}}) {
        XmlDocument doc;
        EXPECT_FALSE(doc.load(path));
        EXPECT_NE(doc.parseError().errorCode, 0);
        EXPECT_EQ(doc.parseError().line, 0);
        EXPECT_EQ(doc.parseError().reason, QString::fromUtf8(reason));
    }
}

// The failed loadXML must not leave its code or reason behind once a later load succeeds.
TEST(XmlDocumentParseError, SuccessfulLoadClearsThePreviousError) {
    XmlDocument doc;
    ASSERT_FALSE(doc.loadXML("<a>"));
    ASSERT_TRUE(doc.loadXML("<a/>"));
    EXPECT_EQ(doc.parseError().errorCode, 0);
    EXPECT_TRUE(doc.parseError().reason.isEmpty());
}

// ---------------------------------------------------------------- encodings

TEST(XmlDocumentEncoding, Iso88591FileIsReadAsWindows1252) {
    // The fixture declares ISO-8859-1 yet holds Windows-1252 bytes such as curly quotes and the
    // euro sign.
    XmlDocument doc;
    ASSERT_TRUE(doc.load(FixturePath("xml/windows1252.xml"))) << doc.parseError().reason.toStdString();
    EXPECT_EQ(doc.documentElement().getAttribute("Title"), QString::fromUtf8("“Café”"));
    EXPECT_EQ(doc.selectSingleNode("/Story/Body").text(), QString::fromUtf8("“Quoted” costs 5 € – naïve"));
}

// Each case writes one file with the given declaration and body bytes and expects the decoded
// text.
TEST(XmlDocumentEncoding, EveryNameOfIso88591MeansWindows1252AndUtf8StaysUtf8) {
    const QString quotes = QString::fromUtf8("“€”");
    const struct {
        QByteArray declared;
        QByteArray body;
        QString text;
    } cases[] = {
        {"ISO-8859-1", "\x93\x80\x94", quotes},
        {"iso-8859-1", "\x93\x80\x94", quotes},
        {"latin1", "\x93\x80\x94", quotes},
        {"ISO_8859-1", "\x93\x80\x94", quotes},
        {"Latin-1", "\x93\x80\x94", quotes},
        {"windows-1252", "\x93\x80\x94", quotes},
        // Bytes Windows-1252 leaves unassigned read as their C1 code points instead of failing the file.
        {"ISO-8859-1", "\x81\x8d\x8f\x90\x9d", QString::fromUtf8("\u0081\u008d\u008f\u0090\u009d")},
        {"UTF-8", "\xe2\x80\x9c\xe2\x82\xac\xe2\x80\x9d", quotes},
        // Other single- and double-byte encodings go through their converter.
        {"ISO-8859-2", "\xb9\xe6", QString::fromUtf8("šć")},
        {"Shift_JIS", "\x95\x5c\x8e\xa6", QString::fromUtf8("表示")},
    };
    // A new scratch folder per case keeps each file apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared.constData());
        ScratchDir dir;
        // The declared name goes into the declaration unchanged, so each spelling is tested as
        // written.
        WriteBytes(dir.Path("a.xml"), "<?xml version='1.0' encoding='" + c.declared + "'?><a>" + c.body + "</a>");
        XmlDocument doc;
        ASSERT_TRUE(doc.load(dir.Path("a.xml"))) << doc.parseError().reason.toStdString();
        EXPECT_EQ(doc.documentElement().text(), c.text);
    }
}

// Saved in the declared ISO-8859-1, the file reads alike in every XML parser: Latin-1 letters are
// bytes, Windows-1252's 0x80-0x9F characters (and what it lacks) references; comments keep the
// bytes they always had, a reference meaning nothing there.
TEST(XmlDocumentEncoding, SaveKeepsTheDeclaredEncodingInTheFormEveryParserReads) {
    // The fixture is changed, saved and then read three ways: as raw bytes, by plain libxml2 and
    // by XmlDocument again.
    ScratchDir dir;
    XmlDocument doc;
    ASSERT_TRUE(doc.load(FixturePath("xml/windows1252.xml")));
    // € lies only in Windows-1252 and ő in neither single-byte set, so both must come out as
    // references.
    doc.documentElement().setAttribute("Extra", QString::fromUtf8("€ ő"));
    // A comment cannot hold references, so ’ is written as byte 0x92 and é as 0xE9.
    doc.documentElement().appendChild(doc.createComment(QString::fromUtf8(" l’été ")));
    ASSERT_TRUE(doc.save(dir.Path("out.xml")));

    const QByteArray bytes = ReadBytes(dir.Path("out.xml"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")) << bytes.constData();
    // ï stays the Latin-1 byte 0xEF while the quotes, the euro sign and the dash become
    // references.
    EXPECT_TRUE(bytes.contains("<Body>&#8220;Quoted&#8221; costs 5 &#8364; &#8211; na\xefve</Body>")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("Extra=\"&#8364; &#337;\""));
    EXPECT_TRUE(bytes.contains("<!-- l\x92\xe9t\xe9 -->"));

    // Plain libxml2 reads ISO-8859-1 strictly, and XML_PARSE_NONET keeps it off the network;
    // agreement with it shows the bytes mean the same to any parser.
    xmlDocPtr plain = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(plain, nullptr);
    // Takes the root's second child, whose content must equal the Body text; xmlNodeGetContent
    // returns a new string.
    xmlChar* body = xmlNodeGetContent(xmlDocGetRootElement(plain)->children->next);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(body)), QString::fromUtf8("“Quoted” costs 5 € – naïve"));
    // The content string and the document are libxml2 allocations and are freed with its own
    // functions.
    xmlFree(body);
    xmlFreeDoc(plain);

    XmlDocument again;
    ASSERT_TRUE(again.load(dir.Path("out.xml")));
    EXPECT_EQ(again.documentElement().getAttribute("Extra"), QString::fromUtf8("€ ő"));
    // Reloading the saved file gives the same markup as the document held in memory.
    EXPECT_EQ(again.xml(), doc.xml());
}

// loadXML takes text that is already decoded, so the declared ISO-8859-1 plays no part in reading.
TEST(XmlDocumentEncoding, LoadXmlIgnoresTheDeclaredEncodingForReadingButSavesInIt) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é€</a>")));
    EXPECT_EQ(doc.documentElement().text(), QString::fromUtf8("é€"));
    // xml() writes the declaration without the encoding.
    EXPECT_EQ(doc.xml(), QString::fromUtf8("<?xml version=\"1.0\"?>\n<a>é€</a>\n"));
    ScratchDir dir;
    ASSERT_TRUE(doc.save(dir.Path("a.xml")));
    // save still uses the declared encoding: é becomes byte 0xE9 and € the reference &#8364;.
    EXPECT_EQ(ReadBytes(dir.Path("a.xml")), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xe9&#8364;</a>\n");
}

// ---------------------------------------------------------------- building, saving, loading

TEST(XmlDocumentRoundTrip, BuiltDocumentSavesAndLoadsBackUnchanged) {
    // Covers both quote kinds, markup characters, an ampersand, non-Latin letters and a character
    // beyond U+FFFF.
    const QString awkward = QString::fromUtf8("a\"b' <c> & “d” é 𝄞");
    XmlDocument doc;
    // appendChild returns a handle to the added node; a null handle here would mean the root was
    // refused.
    XmlNode root = doc.appendChild(doc.createElement("Story"));
    ASSERT_FALSE(root.isNull());
    root.setAttribute("Title", awkward);
    root.setAttribute("Empty", "");
    // createNode with XmlNodeType::Element builds the same kind of node as createElement.
    XmlNode body = root.appendChild(doc.createNode(XmlNodeType::Element, "Body"));
    // A line break and trailing spaces must survive saving and loading.
    body.setText(awkward + "\n  second line ");
    XmlNode history = root.appendChild(doc.createElement("History"));
    for (const char* type : {"C", "M"}) {
        XmlNode log = history.appendChild(doc.createElement("Log"));
        log.setAttribute("Type", type);
    }
    // Inserted before Body, the comment becomes the root's first child, which is checked below.
    root.insertBefore(doc.createComment(" made by a test "), body);

    ScratchDir dir;
    ASSERT_TRUE(doc.save(dir.Path("story.xml")));
    XmlDocument loaded;
    ASSERT_TRUE(loaded.load(dir.Path("story.xml"))) << loaded.parseError().reason.toStdString();

    // Comparing the root's markup checks every attribute, text and child at once.
    EXPECT_EQ(loaded.documentElement().xml(), doc.documentElement().xml());
    const XmlNode story = loaded.documentElement();
    EXPECT_EQ(story.getAttribute("Title"), awkward);
    // attribute() tells an empty value (an empty string) from a missing one (nullopt).
    EXPECT_EQ(story.attribute("Empty"), QString(""));
    EXPECT_EQ(story.attribute("Missing"), std::nullopt);
    EXPECT_EQ(loaded.selectSingleNode("Story/Body").text(), awkward + "\n  second line ");
    // XPath can select attribute nodes; both Log elements carry Type.
    EXPECT_EQ(loaded.selectNodes("Story/History/Log/@Type").size(), 2);
    EXPECT_EQ(story.firstChild().nodeType(), XmlNodeType::Comment);
    // Characters are written as themselves, not as character references.
    EXPECT_TRUE(ReadBytes(dir.Path("story.xml")).contains(awkward.toHtmlEscaped().replace("&#39;", "'").toUtf8()));
}

// The file first holds other bytes, so a plain append or a partial write would show.
TEST(XmlDocumentRoundTrip, SaveReplacesTheFileAtomicallyAndReportsFailure) {
    ScratchDir dir;
    WriteBytes(dir.Path("a.xml"), "old");
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<a>new</a>"));
    ASSERT_TRUE(doc.save(dir.Path("a.xml")));
    EXPECT_EQ(ReadBytes(dir.Path("a.xml")), "<?xml version=\"1.0\"?>\n<a>new</a>\n");
    // Hidden files are listed too, so no temporary file may be left next to a.xml.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.xml"});

    QString error;
    // An unwritable path returns false and fills the error text.
    EXPECT_FALSE(doc.save(dir.Path("no/such/folder/a.xml"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A document with no root is not saved, and no file is created for it.
    EXPECT_FALSE(XmlDocument().save(dir.Path("empty.xml"), &error));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("empty.xml")));
}

// ---------------------------------------------------------------- XPath, text and xml

const char* const kConfiguration =
    "<Configuration Version='3'>"
    "<Publications>"
    "<Publication Name='Daily' Code='D'><Edition>Morning</Edition><Edition>Evening</Edition></Publication>"
    "<Publication Name='Weekly' Code=''><Edition>Sunday</Edition></Publication>"
    "</Publications>"
    "<Metadata><Status>Draft</Status></Metadata>"
    "</Configuration>";

// Each case runs the same expression through selectNodes and selectSingleNode from the given
// context.
TEST(XmlDocumentXPath, SelectsFromTheDocumentOrFromANode) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(kConfiguration));
    const XmlNode root = doc.documentElement();
    const XmlNode publications = root.selectSingleNode("Publications");
    const struct {
        const char* name;
        XmlNode context;
        const char* xpath;
        QStringList texts;
    } cases[] = {
        {"absolute from the document", doc.node(), "/Configuration/Metadata/Status", {"Draft"}},
        {"relative to the document", doc.node(), "Configuration/@Version", {"3"}},
        {"relative to the root", root, "Publications/Publication/Edition", {"Morning", "Evening", "Sunday"}},
        {"attribute predicate", publications, "Publication[@Name='Weekly']/Edition", {"Sunday"}},
        {"empty attribute is present", publications, "Publication[@Code='']/@Name", {"Weekly"}},
        {"descendants in document order", root, ".//Edition[position() = 1]", {"Morning", "Sunday"}},
        {"parent axis", publications, "../Metadata/Status", {"Draft"}},
        {"nothing found", root, "Missing/Element", {}},
        {"not a node set", root, "count(//Edition)", {}},
        {"malformed expression", root, "Publications[[", {}},
    };
    // selectSingleNode must give the first of what selectNodes gives, or null when that is empty.
    // A count() result or a malformed expression yields nothing rather than failing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.context.selectNodes(c.xpath)), c.texts);
        const XmlNode first = c.context.selectSingleNode(c.xpath);
        EXPECT_EQ(first.isNull(), c.texts.isEmpty());
        if (!first.isNull()) EXPECT_EQ(first.text(), c.texts.first());
    }
    // A null handle selects nothing.
    EXPECT_TRUE(XmlNode().selectSingleNode("a").isNull());
}

// The document mixes a predefined reference, a character reference, an internal entity, CDATA and
// a comment, so text() and xml() show how each is treated.
TEST(XmlDocumentText, TextIsTheCharactersAndXmlTheMarkup) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QString::fromUtf8("<!DOCTYPE p [<!ENTITY who 'the “editor”'>]>"
                                              "<p class='a&amp;b &#233;'>x &lt; y <b>bold</b>\n"
                                              "  <![CDATA[<raw>]]> &who; &#x20AC;<!-- note --></p>")));
    const XmlNode p = doc.documentElement();
    // text() joins the decoded text, the CDATA content and the expanded entity, and leaves the
    // comment out.
    EXPECT_EQ(p.text(), QString::fromUtf8("x < y bold\n  <raw> the “editor” €"));
    // xml() writes characters as themselves, expands &who;, keeps &amp; and &lt; escaped, and
    // writes CDATA and the comment as markup.
    EXPECT_EQ(p.xml(), QString::fromUtf8("<p class=\"a&amp;b é\">x &lt; y <b>bold</b>\n"
                                         "  <![CDATA[<raw>]]> the “editor” €<!-- note --></p>"));
    // An attribute's xml() is name="value", escaped as in its element.
    EXPECT_EQ(p.attributes().first().xml(), QString::fromUtf8("class=\"a&amp;b é\""));
    EXPECT_EQ(p.attributes().first().nodeName(), "class");
    // A comment's text is its content, spaces included.
    EXPECT_EQ(p.selectSingleNode("comment()").text(), " note ");
    // Comment and text nodes take the DOM's fixed names.
    EXPECT_EQ(p.selectSingleNode("comment()").nodeName(), "#comment");
    EXPECT_EQ(p.firstChild().nodeName(), "#text");
}

// The same markup is loaded twice, once with white space kept and once without.
TEST(XmlDocumentText, WhiteSpaceIsKeptUnlessAskedOtherwise) {
    const QString text = "<a>\n  <b> x </b>\n</a>";
    XmlDocument kept;
    ASSERT_TRUE(kept.loadXML(text));
    // Kept: a white-space text, the b element and another white-space text.
    EXPECT_EQ(kept.documentElement().childNodes().size(), 3);
    // Worked text: "\n  " + " x " + "\n" gives "\n   x \n".
    EXPECT_EQ(kept.documentElement().text(), "\n   x \n");

    XmlDocument dropped;
    // The setting is changed before loadXML, as here, so it applies to that load.
    dropped.setPreserveWhiteSpace(false);
    ASSERT_TRUE(dropped.loadXML(text));
    EXPECT_EQ(dropped.documentElement().childNodes().size(), 1);
    // Only white-space-only texts are dropped; the spaces inside b stay.
    EXPECT_EQ(dropped.documentElement().text(), " x ");
}

// ---------------------------------------------------------------- node handles and tree changes

TEST(XmlNodeHandle, NodesStayValidAfterRemovalReplacementAndTheDocumentItself) {
    // The handles are declared outside the block so they are used after the document is destroyed.
    XmlNode removed;
    XmlNode oldText;
    XmlNode first;
    XmlNode second;
    {
        XmlDocument doc;
        ASSERT_TRUE(doc.loadXML("<a><b>one</b><c>two</c></a>"));
        XmlNode root = doc.documentElement();
        // removeChild returns the detached node, which then has no parent.
        removed = root.removeChild(root.selectSingleNode("b"));
        ASSERT_FALSE(removed.isNull());
        EXPECT_TRUE(removed.parentNode().isNull());
        EXPECT_EQ(doc.xml(), "<a><c>two</c></a>\n");

        XmlNode c = root.selectSingleNode("c");
        // Holds the old text node; setText replaces it, yet this handle still reads "two" below.
        oldText = c.firstChild();
        c.setText("three");
        EXPECT_EQ(c.text(), "three");

        // Adjacent text nodes are not merged (libxml2 would free one of them).
        first = c.appendChild(doc.createTextNode(" four"));
        // Each appendChild returns its own node, so both handles stay usable and stay siblings.
        second = c.appendChild(doc.createTextNode(" five"));
        EXPECT_EQ(c.text(), "three four five");

        // The returned handle compares equal to the one passed in.
        EXPECT_EQ(root.appendChild(removed), removed);  // a removed node can come back
        EXPECT_EQ(doc.xml(), "<a><c>three four five</c><b>one</b></a>\n");
        root.removeChild(removed);
        // Loading again replaces the tree, but nodes still reached through handles stay readable.
        ASSERT_TRUE(doc.loadXML("<other/>"));  // the old tree lives on for its handles
        EXPECT_EQ(removed.xml(), "<b>one</b>");
    }
    // The document is gone; every handle still reads its node.
    EXPECT_EQ(removed.text(), "one");
    EXPECT_EQ(oldText.text(), "two");
    EXPECT_EQ(first.text() + second.text(), " four five");
    EXPECT_EQ(first.nextSibling(), second);
}

// x is a handle to the attribute node, taken before its value changes.
TEST(XmlNodeHandle, AttributesCanBeSetReadAndRemoved) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<a x='1' xml:lang='fr'/>"));
    XmlNode a = doc.documentElement();
    XmlNode x = a.selectSingleNode("@x");
    // The handle taken earlier sees the new value, so setAttribute updates the existing attribute.
    a.setAttribute("x", "2 & <3>");
    a.setAttribute("y", "");
    EXPECT_EQ(x.text(), "2 & <3>");
    EXPECT_EQ(a.getAttribute("xml:lang"), "fr");
    EXPECT_TRUE(a.hasAttribute("y"));
    // removeAttribute reports whether anything was removed, so a second call gives false.
    EXPECT_TRUE(a.removeAttribute("x"));
    EXPECT_FALSE(a.removeAttribute("x"));
    EXPECT_EQ(x.text(), "2 & <3>");  // the removed attribute is still readable
    EXPECT_EQ(a.xml(), "<a xml:lang=\"fr\" y=\"\"/>");
    // A name that is not a valid XML name is ignored, without an error.
    a.setAttribute("not a name", "v");
    EXPECT_FALSE(a.hasAttribute("not a name"));
}

// Names are matched whole, with their prefix, whatever characters they hold.
TEST(XmlNodeHandle, NamesMatchWholeWithTheirPrefix) {
    // The element uses a prefix, a prefixed attribute, a non-ASCII name, and the names n and nn
    // that share a start.
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML(QString::fromUtf8("<p:a xmlns:p='u' p:n='1' \xc3\xa9t\xc3\xa9='2' n='3' nn='4'/>")));
    const XmlNode a = doc.documentElement();
    EXPECT_EQ(a.getAttribute("p:n"), "1");
    EXPECT_EQ(a.getAttribute(QString::fromUtf8("\xc3\xa9t\xc3\xa9")), "2");
    EXPECT_EQ(a.getAttribute("n"), "3");
    EXPECT_EQ(a.getAttribute("nn"), "4");
    // Parts of names, a prefix alone, another case, the empty name and a start of été all count as
    // absent.
    for (const char* absent : {"p:", "p", ":n", "p:nn", "N", "", "\xc3\xa9t"})
        EXPECT_FALSE(a.hasAttribute(QString::fromUtf8(absent))) << absent;
    // isElementNamed compares the full qualified name.
    EXPECT_TRUE(a.isElementNamed(u"p:a"));
    EXPECT_FALSE(a.isElementNamed(u"a"));
    EXPECT_FALSE(a.isElementNamed(u"p:ab"));
    // An attribute node is never reported as an element, even with the right name.
    EXPECT_FALSE(a.selectSingleNode("@n").isElementNamed(u"n"));
}

// Namespace URIs come from declarations, including a default one.
TEST(XmlNodeHandle, NamespaceIsTheDeclaredOneDefaultIncluded) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<r xmlns:p='urn:p' p:n='1' n='2'><a xmlns='urn:d'><b/></a><c/>text</r>"));
    const XmlNode r = doc.documentElement();
    EXPECT_EQ(r.namespaceURI(), "");
    // Index 0 is p:n, because the xmlns:p declaration is not listed as an attribute.
    EXPECT_EQ(r.attributes()[0].namespaceURI(), "urn:p");  // p:n: a declaration is no attribute
    EXPECT_EQ(r.selectSingleNode("@n").namespaceURI(), "");
    const XmlNode a = r.firstChild();
    EXPECT_EQ(a.namespaceURI(), "urn:d");
    EXPECT_EQ(a.firstChild().namespaceURI(), "urn:d");  // inherited
    EXPECT_EQ(a.nextSibling().namespaceURI(), "");
    EXPECT_EQ(r.lastChild().namespaceURI(), "");  // a text
    // The default namespace hides a from the unprefixed XPath step.
    EXPECT_TRUE(r.selectSingleNode("a").isNull());  // XPath sees "a" only outside any namespace
}

// A second document provides a node that belongs elsewhere; the attribute k provides an attribute
// node.
TEST(XmlNodeHandle, ForbiddenTreeChangesAreRefused) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<a><b><c/></b></a>"));
    XmlDocument other;
    ASSERT_TRUE(other.loadXML("<z/>"));
    XmlNode a = doc.documentElement();
    XmlNode b = a.firstChild();
    XmlNode c = b.firstChild();
    a.setAttribute("k", "v");
    const struct {
        const char* name;
        XmlNode parent;
        XmlNode child;
        XmlNode before;
    } cases[] = {
        {"second root element", doc.node(), doc.createElement("second"), XmlNode()},
        {"text at the top level", doc.node(), doc.createTextNode("t"), XmlNode()},
        {"node into its own descendant", c, b, XmlNode()},
        {"node into itself", b, b, XmlNode()},
        {"node of another document", a, other.documentElement(), XmlNode()},
        {"attribute as a child", b, a.selectSingleNode("@k"), XmlNode()},
        {"reference that is not a child", a, doc.createElement("d"), c},
        {"child of a text node", doc.createTextNode("t"), doc.createElement("d"), XmlNode()},
    };
    // Inside the loop c names the case, not the element c above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.child.isNull());
        // The case table is const, so the parent is copied to call insertBefore on it.
        XmlNode parent = c.parent;
        EXPECT_TRUE(parent.insertBefore(c.child, c.before).isNull());
    }
    // No refused insertion changed the tree.
    EXPECT_EQ(doc.xml(), "<a k=\"v\"><b><c/></b></a>\n");
    // A name starting with a digit is invalid, so createElement gives a null handle.
    EXPECT_TRUE(doc.createElement("1bad").isNull());
}

// The XML declaration is not a node, so the walk starts at the first comment.
TEST(XmlNodeHandle, DocumentLevelNodesWalkLikeTheDom) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<?xml version='1.0'?><!-- extension=txt --><?pi data?><root/><!-- after -->"));
    QStringList walk;
    for (XmlNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        walk << QString::number(int(n.nodeType())) + ":" + n.nodeName() + ":" + n.text();
    }
    // Types 8, 7 and 1 are comment, processing instruction and element; a processing instruction's
    // text is its data, and the empty root's is empty.
    EXPECT_EQ(walk, (QStringList{"8:#comment: extension=txt ", "7:pi:data", "1:root:", "8:#comment: after "}));
    // The root's parent is the document node, which itself has no parent.
    EXPECT_EQ(doc.documentElement().parentNode().nodeType(), XmlNodeType::Document);
    EXPECT_TRUE(doc.node().parentNode().isNull());
}

// A cursor walks what the handles walk, and tells names and texts as the handles do.
TEST(XmlCursorWalk, SeesWhatTheHandlesSee) {
    // The root holds a text with a reference, a prefixed element, CDATA, a comment, a processing
    // instruction, an entity reference and an element.
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<!DOCTYPE r [<!ENTITY e 'ent'>]><r xmlns:x='urn:x'>t&amp;\xc3\xa9<x:b>p</x:b>"
                            "<![CDATA[<c>]]><!--k--><?pi d?>&e;<e/></r>"));
    QStringList byHandles;
    QStringList texts;  // what a handle gives of a text, CDATA section or comment
    // For each child of the root, records its type and its first child's name, and its text if it
    // holds text.
    for (XmlNode n = doc.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        byHandles << QString::number(int(n.nodeType())) + ":" + n.firstChild().nodeName();
        const bool holdsText = n.nodeType() == XmlNodeType::Text || n.nodeType() == XmlNodeType::CData ||
                               n.nodeType() == XmlNodeType::Comment;
        texts << (holdsText ? n.text() : QString());
    }
    QStringList byCursor;
    QStringList names;
    QStringList contents;
    // The same walk through a cursor; firstChild and nextSibling return new cursors, null at the
    // end.
    for (XmlCursor c = XmlCursor(doc.documentElement()).firstChild(); !c.isNull(); c = c.nextSibling()) {
        const XmlCursor child = c.firstChild();
        // The cursor gives no node names, so a text first child maps to "#text", none to empty,
        // any other to "?". Matching byHandles shows every first child is a text or absent.
        byCursor << QString::number(int(c.nodeType())) + ":" +
                        (child.isNull() ? QString() : child.nodeType() == XmlNodeType::Text ? "#text" : "?");
        // localName() drops the prefix and hasPrefix() tells that there was one, so x:b gives
        // "b+".
        names << QString::fromUtf8(c.localName()) + (c.hasPrefix() ? "+" : "");
        // content() is UTF-8 bytes; it must match handle text for text, CDATA and comment, and be
        // empty elsewhere.
        contents << QString::fromUtf8(c.content());
    }
    EXPECT_EQ(byCursor, byHandles);
    EXPECT_EQ(names, (QStringList{"", "b+", "", "", "", "", "e"}));
    EXPECT_EQ(contents, texts);
    // The first text's &amp; comes back decoded, as the handle gives it.
    EXPECT_EQ(contents.mid(0, 4), (QStringList{QString::fromUtf8("t&\xc3\xa9"), "", "<c>", "k"}));
    // A null cursor has no children and no type.
    EXPECT_TRUE(XmlCursor().firstChild().isNull());
    EXPECT_EQ(XmlCursor().nodeType(), XmlNodeType::None);
}

// Attributes read through a cursor are those read through a handle, plain or not.
TEST(XmlCursorWalk, AttributesReadAsTheHandlesReadThem) {
    // Attributes cover plain text, a predefined reference, an entity reference, an empty value and
    // a prefixed name.
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXML("<!DOCTYPE r [<!ENTITY e 'ent'>]><r xmlns:x='urn:x' plain='v\xc3\xa9' ref='a&amp;b' "
                            "ent='1&e;2' empty='' x:p='q'/>"));
    const XmlNode root = doc.documentElement();
    const XmlCursor cursor(root);
    // "p" alone is absent because names match with their prefix; "missing" is absent everywhere.
    for (const char* name : {"plain", "ref", "ent", "empty", "x:p", "p", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cursor.attribute(QString::fromLatin1(name)), root.attribute(QString::fromLatin1(name)));
    }
    // Values come back decoded to QString.
    EXPECT_EQ(cursor.attribute(u"plain"), std::optional(QString::fromUtf8("v\xc3\xa9")));
    EXPECT_EQ(cursor.attribute(u"ref"), std::optional(QStringLiteral("a&b")));
    // An empty attribute gives an optional holding an empty string, not nullopt.
    EXPECT_EQ(cursor.attribute(u"empty"), std::optional(QString()));
    EXPECT_TRUE(cursor.isElementNamed(u"r"));
    // Names compare with case.
    EXPECT_FALSE(cursor.isElementNamed(u"R"));
    EXPECT_FALSE(XmlCursor().attribute(u"plain").has_value());

    // Several in one pass, in any order, give what each read alone gives.
    const std::array<QStringView, 7> names = {u"missing", u"x:p", u"ent", u"plain", u"p", u"empty", u"ref"};
    std::array<std::optional<QString>, 7> values;
    // Every slot starts as "stale", so each one must be overwritten, an absent name with nullopt.
    values.fill(QStringLiteral("stale"));
    cursor.attributes(names, values);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toString().toStdString());
        EXPECT_EQ(values[i], cursor.attribute(names[i]));
    }
    // A null cursor clears all values to nullopt.
    XmlCursor().attributes(names, values);
    EXPECT_TRUE(std::none_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); }));

    // Left where they lie, the values compare and decode as read.
    std::array<XmlAttributeText, 7> texts;
    cursor.attributeTexts(names, texts);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toString().toStdString());
        const QString read = cursor.attribute(names[i]).value_or(QString());
        // isPresent tells an empty value from a missing one.
        EXPECT_EQ(texts[i].isPresent(), cursor.attribute(names[i]).has_value());
        EXPECT_EQ(texts[i].toString(), read);
        // equals must match the read value and refuse it with one more character.
        EXPECT_TRUE(texts[i].equals(read));
        EXPECT_FALSE(texts[i].equals(read + u'x'));
        QString target = QStringLiteral("stale");
        // assignTo replaces the target's earlier content.
        texts[i].assignTo(target);
        EXPECT_EQ(target, read);
        // appendTo writes the characters into a character buffer such as QVarLengthArray.
        QVarLengthArray<QChar, 4> appended;
        texts[i].appendTo(appended);
        EXPECT_EQ(QStringView(appended.constData(), appended.size()), read);
    }
}

// ---------------------------------------------------------------- safety

TEST(XmlDocumentSafety, ExternalEntitiesAndIncludesNeverReadAnything) {
    // The file holds a marker that must never show up in a loaded document.
    ScratchDir dir;
    WriteBytes(dir.Path("secret.txt"), "TOPSECRET");
    // Both the file URL and the plain path are tried as entity sources.
    const QString secretUrl = "file://" + dir.Path("secret.txt");
    const QString cases[] = {
        "<!DOCTYPE a [<!ENTITY x SYSTEM '" + secretUrl + "'>]><a>&x;</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM '" + dir.Path("secret.txt") + "'>]><a>&x;</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM '" + secretUrl + "'> %p;]><a>text</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM '" + secretUrl + "'>]><a b='c'><![CDATA[&x;]]>&x;</a>",
        "<a xmlns:xi='http://www.w3.org/2001/XInclude'><xi:include href='" + secretUrl + "' parse='text'/></a>",
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        WriteBytes(dir.Path("attack.xml"), text.toUtf8());
        XmlDocument doc;
        // A refused load counts as a pass; only a loaded document is searched for the marker.
        if (!doc.load(dir.Path("attack.xml"))) continue;  // refusing is as good as not reading
        EXPECT_FALSE(doc.xml().contains("TOPSECRET"));
        EXPECT_FALSE(doc.documentElement().text().contains("TOPSECRET"));
        // XPath over every element catches the marker anywhere in the tree.
        EXPECT_TRUE(doc.selectNodes("//*[contains(., 'TOPSECRET')]").isEmpty());
    }
}

// Three documents: two that must be refused quickly and one with small nested entities that must
// load.
TEST(XmlDocumentSafety, EntityExpansionIsBounded) {
    QByteArray billionLaughs = "<!DOCTYPE l [<!ENTITY l0 'lol'>";
    // Each level holds ten references to the one below, so l9 would expand to 10^9 "lol", three
    // billion characters.
    for (int i = 1; i <= 9; ++i) {
        billionLaughs += "<!ENTITY l" + QByteArray::number(i) + " '" +
                         QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "'>";
    }
    billionLaughs += "]><l>&l9;</l>";
    // Linear: each reference is legal and small, their sum is not.
    const QByteArray flood = "<!DOCTYPE a [<!ENTITY e '" + QByteArray(10000, 'x') + "'>]><a>" +
                             QByteArray("&e;").repeated(20000) + "</a>";
    const QByteArray harmless =
        "<!DOCTYPE a [<!ENTITY e 'ok'><!ENTITY f '[&e;]'><!ENTITY z ''>]><a>&f;&z;&e;<b c='&f;&z;'/></a>";

    // The timer covers both refusals, so the bound applies to their sum.
    QElapsedTimer timer;
    timer.start();
    XmlDocument doc;
    EXPECT_FALSE(doc.loadXML(QString::fromLatin1(billionLaughs)));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.loadXML(QString::fromLatin1(flood)));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.parseError().reason.isEmpty());
    EXPECT_LT(timer.elapsed(), 5000);

    // The same document object loads fine after the refused ones.
    ASSERT_TRUE(doc.loadXML(QString::fromLatin1(harmless)));
    EXPECT_EQ(doc.documentElement().text(), "[ok]ok");
    EXPECT_EQ(doc.selectSingleNode("//@c").text(), "[ok]");
    // Entities expand in text and attribute values alike, and the markup keeps no references.
    EXPECT_EQ(doc.documentElement().xml(), "<a>[ok]ok<b c=\"[ok]\"/></a>");
}

// libxml2's tree builder stops a text node at 10,000,000 bytes: the file was refused, or its text cut
// without a word where references split the text. A text comes back whole, whatever its length and
// whatever splits it on the way, in either encoding.
TEST(XmlDocumentSafety, ALongTextComesBackWhole) {
    // Each case exceeds the 10,000,000-byte limit in its own way.
    const QByteArray declared = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        // Each line break written CR LF ends a run that the parser hands over on its own.
        {"11,000,000 bytes of letters in lines ending CR LF", "<a>" + (QByteArray(98, 'a') + "\r\n").repeated(110000) + "</a>",
         (QString(98, QLatin1Char('a')) + QLatin1Char('\n')).repeated(110000)},
        {"6,000,000 \u00e9 in the single-byte form", declared + "<a>" + QByteArray(6000000, '\xE9') + "</a>",
         QString(6000000, QChar(0xE9))},
        {"&amp; through 10.19 million characters", "<a>" + QByteArray("abcdefghi&amp;").repeated(1019000) + "</a>",
         QStringLiteral("abcdefghi&").repeated(1019000)},
        {"CDATA sections in a row", "<a>" + QByteArray("<![CDATA[" + QByteArray(4000000, 'c') + "]]>").repeated(3) + "</a>",
         QString(12000000, QLatin1Char('c'))},
    };
    // Each case overwrites long.xml in the same folder.
    ScratchDir dir;
    for (const auto& c : cases) {
        // The CR LF case is 110,000 lines of 100 bytes; CR LF reads as one line break, so its text
        // is 99 × 110,000 characters.
        WriteBytes(dir.Path("long.xml"), c.bytes);
        XmlDocument doc;
        // The é case is 6,000,000 bytes in the file but 12,000,000 bytes once in UTF-8. The &amp;
        // case expands to 10 × 1,019,000 characters, and the CDATA case joins 3 × 4,000,000.
        ASSERT_TRUE(doc.load(dir.Path("long.xml"))) << c.what << ": " << doc.parseError().reason.toStdString();
        const QString text = doc.documentElement().text();
        EXPECT_EQ(text.size(), c.text.size()) << c.what;
        // EXPECT_TRUE with == keeps a failure from printing two multi-million-character strings.
        EXPECT_TRUE(text == c.text) << c.what;
    }
}

TEST(XmlDocumentSafety, NetworkDtdIsNeverFetched) {
    ScratchDir dir;
    WriteBytes(dir.Path("net.xml"),
               "<?xml version='1.0'?>\n<!DOCTYPE a SYSTEM 'http://192.0.2.1/evil.dtd'>\n<a attr='x'>&amp;</a>\n");
    QElapsedTimer timer;
    timer.start();
    XmlDocument doc;
    // The load succeeds without the DTD.
    EXPECT_TRUE(doc.load(dir.Path("net.xml"))) << doc.parseError().reason.toStdString();
    EXPECT_LT(timer.elapsed(), 2000);  // a fetch attempt would wait on the unreachable address
    // Predefined references still decode without any DTD.
    EXPECT_EQ(doc.documentElement().text(), "&");
}

// ---------------------------------------------------------------- XSLT

TEST(XmlDocumentTransform, TransformsToTextAndToAFileInTheOutputEncoding) {
    // The fixture's Title and Body show up in the HTML.
    XmlDocument story;
    ASSERT_TRUE(story.load(FixturePath("xml/windows1252.xml")));
    XmlDocument style;
    ASSERT_TRUE(style.load(FixturePath("xml/to_html.xsl")));
    // Kept to show below that the transformation leaves the source tree as it was.
    const QString before = story.xml();

    QString error;
    // transformNode returns the output as text, or nullopt with the error filled.
    const std::optional<QString> html = story.transformNode(style, &error);
    ASSERT_TRUE(html.has_value()) << error.toStdString();
    EXPECT_TRUE(html->contains(QString::fromUtf8("<h1>“Café”</h1>"))) << html->toStdString();
    EXPECT_TRUE(html->contains(QString::fromUtf8("<p>“Quoted” costs 5 € – naïve</p>")));
    EXPECT_EQ(story.xml(), before);  // xsl:strip-space worked on a copy

    ScratchDir dir;
    // The file is written in the stylesheet's output encoding, ISO-8859-1 here.
    ASSERT_TRUE(story.transformNodeToFile(style, dir.Path("out.htm"), &error)) << error.toStdString();
    const QByteArray bytes = ReadBytes(dir.Path("out.htm"));
    // Declared ISO-8859-1: Latin-1 bytes, the curly quotes as references, as every parser reads them.
    EXPECT_TRUE(bytes.contains("<h1>&#8220;Caf\xe9&#8221;</h1>")) << bytes.constData();
    // The HTML meta charset names the same encoding.
    EXPECT_TRUE(bytes.contains("charset=ISO-8859-1"));
}

// Each case wraps its body in a template that writes text, with exsl declared as an extension
// prefix.
TEST(XmlDocumentTransform, StyleSheetsCannotWriteFilesOrUseTheNetwork) {
    ScratchDir dir;
    WriteBytes(dir.Path("table.xml"), "<t><v>looked up</v></t>");
    const QString head =
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
        "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
        "<xsl:output method='text'/><xsl:template match='/'>";
    const QString tail = "</xsl:template></xsl:stylesheet>";
    const struct {
        const char* name;
        QString body;
        bool succeeds;
        QString result;
    } cases[] = {
        {"exsl:document writes a file",
         "<exsl:document href='" + dir.Path("written.txt") + "' method='text'>x</exsl:document>done", false, ""},
        {"document() over the network", "<xsl:value-of select=\"document('http://192.0.2.1/t.xml')/t/v\"/>",
         false, ""},
        {"document() of a local file", "<xsl:value-of select=\"document('" + dir.Path("table.xml") + "')/t/v\"/>",
         true, "looked up"},
        {"msxsl:node-set", "<xsl:variable name='f'><i>n</i></xsl:variable>"
                           "<xsl:value-of select=\"msxsl:node-set($f)/i\" "
                           "xmlns:msxsl='urn:schemas-microsoft-com:xslt'/>",
         true, "n"},
    };
    XmlDocument source;
    ASSERT_TRUE(source.loadXML("<a/>"));
    // Each stylesheet runs on a minimal source, so the result comes only from the body.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument style;
        ASSERT_TRUE(style.loadXML(head + c.body + tail)) << style.parseError().reason.toStdString();
        QString error;
        const std::optional<QString> result = source.transformNode(style, &error);
        EXPECT_EQ(result.has_value(), c.succeeds) << error.toStdString();
        // The result is trimmed, since text output may carry white space around the value.
        if (c.succeeds) EXPECT_EQ(result->trimmed(), c.result);
        // Every refused case must explain itself in the error text.
        if (!c.succeeds) EXPECT_FALSE(error.isEmpty());
    }
    // Even with the transformation failed, the exsl:document file must not exist.
    EXPECT_FALSE(QFileInfo::exists(dir.Path("written.txt")));
}

// The target holds "previous", so any write or truncation would show.
TEST(XmlDocumentTransform, FailedTransformationLeavesTheTargetFileAlone) {
    ScratchDir dir;
    WriteBytes(dir.Path("out.htm"), "previous");
    XmlDocument source;
    ASSERT_TRUE(source.loadXML("<a/>"));
    XmlDocument notXslt;
    ASSERT_TRUE(notXslt.loadXML("<plain/>"));
    XmlDocument terminates;
    ASSERT_TRUE(terminates.loadXML("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                   "<xsl:template match='/'><xsl:message terminate='yes'>stop</xsl:message>"
                                   "</xsl:template></xsl:stylesheet>"));
    const XmlDocument empty;
    // The three styles fail differently: not a stylesheet, a stylesheet that stops on xsl:message,
    // and a document with no root.
    for (const XmlDocument* style : std::initializer_list<const XmlDocument*>{&notXslt, &terminates, &empty}) {
        QString error;
        EXPECT_FALSE(source.transformNodeToFile(*style, dir.Path("out.htm"), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // None of the failures touched the existing file.
    EXPECT_EQ(ReadBytes(dir.Path("out.htm")), "previous");
}

}  // namespace
}  // namespace qb
