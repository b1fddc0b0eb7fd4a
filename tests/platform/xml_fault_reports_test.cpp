// What the faults libxml2 and libxslt report cost a load and a transformation: a document whose
// faults are reported by the hundred thousand costs what the same document without them costs, and
// reads as it always did; a transformation's error says why the run ended, then counts the
// messages written before.

#include "platform/xml/xml_document.h"
#include "platform/xml/xml_library.h"

#include "support/message_floods.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

TEST(XmlFaultReports, ALoadCostsWhatTheSameDocumentWithoutItsFaultsCosts) {
    ScratchDir scratch;
    const struct {
        const char* what;
        test::FaultyAndSound files;
        bool loads;
        int errorLine;
        const char* reason;  // the first error, as a load has always reported it
    } cases[] = {
        {"references to an undeclared entity",
         test::UndeclaredEntities("Story", test::kStoryOpen, test::kStoryClose, 300000), false, 3,
         "Entity 'u' not defined"},
        {"elements with an undeclared prefix", test::UndeclaredPrefixes(test::kStoryOpen, test::kStoryClose, 500000),
         true, 0, ""},
        {"entities that refer to themselves",
         test::SelfReferringEntities(ReadBytes(FixturePath("xml/self_referring_entities.xml"))), false, 13,
         "Entity 'zz' not defined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString faulty = scratch.Path("faulty.xml");
        const QString sound = scratch.Path("sound.xml");
        WriteBytes(faulty, c.files.faulty);
        WriteBytes(sound, c.files.sound);

        XmlDocument document;
        EXPECT_EQ(document.load(faulty), c.loads);
        if (c.loads) {
            const QList<XmlNode> prefixed = document.selectNodes("/Story/Body/TextBox6/*");
            EXPECT_EQ(prefixed.size(), 500000);
            EXPECT_EQ(prefixed.value(0).nodeName(), "a:x");
        } else {
            EXPECT_EQ(document.parseError().line, c.errorLine);
            EXPECT_EQ(document.parseError().reason, c.reason);
        }
        EXPECT_TRUE(XmlDocument().load(sound));

        const test::Cost faultyCost = test::CostOf([&] { XmlDocument().load(faulty); }, !c.loads);
        const test::Cost soundCost = test::CostOf([&] { XmlDocument().load(sound); }, !c.loads);
        if (!c.loads)
            EXPECT_TRUE(test::TakesAboutTheTimeOf(faultyCost, soundCost)) << faultyCost << " against " << soundCost;
        EXPECT_TRUE(test::HoldsAboutTheMemoryOf(faultyCost, soundCost)) << faultyCost << " against " << soundCost;
    }
}

// A style sheet writes a message for each of many nodes, then fails: the error says first why the
// run stopped, whole, then where when the library says, the style sheet named by its file name
// alone, then how many progress messages came before, however many and however long, counted in
// the caller's words.
TEST(XmlFaultReports, ATransformationErrorSaysWhyItStoppedThenCountsTheProgressMessages) {
    const QString progress =
        "<xsl:for-each select='a/i'><xsl:message>item <xsl:value-of select='position()'/></xsl:message></xsl:for-each>";
    const QString megabyte = QString("x").repeated(1 << 20);
    const XsltCounts english;
    const XsltCounts french{"(### autres messages)", "(1 autre message)", "(### messages d\u2019avancement)",
                            "(1 message d\u2019avancement)"};
    ScratchDir scratch;
    const struct {
        const char* what;
        int items;
        QString end;     // what the template does after the progress messages, on the sheet's second line
        bool inFile;     // the style sheet is loaded from a file, which its places name
        XsltCounts counts;
        QString reason;  // what the error starts with
        QString count;   // what it ends with
    } cases[] = {
        {"20,000 messages then a stop", 20000, "<xsl:message terminate='yes'>stop</xsl:message>", false, english,
         "stop\n", "\n(20000 progress messages)"},
        {"30 messages then a stop that says why", 30,
         "<xsl:message terminate='yes'>Missing slug: cannot export</xsl:message>", false, english,
         "Missing slug: cannot export\n", "\n(30 progress messages)"},
        {"one message then a stop over indented lines", 1,
         "<xsl:message terminate='yes'>\n    Missing slug:\n    cannot export\n  </xsl:message>", false, english,
         "Missing slug:\ncannot export\n", "\n(1 progress message)"},
        {"30 messages then a stop counted in French", 30, "<xsl:message terminate='yes'>stop</xsl:message>", false,
         french, "stop\n", "\n(30 messages d\u2019avancement)"},
        {"one message then a stop counted in French", 1, "<xsl:message terminate='yes'>stop</xsl:message>", true,
         french, "stop\n", "\n(1 message d\u2019avancement)"},
        {"30 messages then an undeclared variable", 30, "<xsl:value-of select='$nope'/>", false, english,
         "Variable 'nope' has not been declared.\nruntime error: element value-of\n", "\n(30 progress messages)"},
        {"an undeclared variable in a style sheet file", 30, "<xsl:value-of select='$nope'/>", true, english,
         "Variable 'nope' has not been declared.\nruntime error: file sheet.xsl line 2 element value-of\n"
         "Undefined variable\nXPath evaluation returned no result.\n",
         "\n(30 progress messages)"},
        {"an instruction without its select at its line in a style sheet file", 0, "<xsl:value-of/>", true, english,
         "xsl:value-of : select is missing\ncompilation error: file sheet.xsl line 2 element value-of",
         "\ncompilation error: file sheet.xsl line 2 element value-of"},
        {"16 such faults on one line", 0, QString("<xsl:value-of/>").repeated(16), true, english,
         "xsl:value-of : select is missing\ncompilation error: file sheet.xsl line 2 element value-of\n"
         "xsl:value-of : select is missing\nxsl:value-of : select is missing\n",
         "\nxsl:value-of : select is missing\n(1 more message)"},
        {"20 such faults on one line, counted in French", 0, QString("<xsl:value-of/>").repeated(20), true, french,
         "xsl:value-of : select is missing\ncompilation error: file sheet.xsl line 2 element value-of\n",
         "\nxsl:value-of : select is missing\n(5 autres messages)"},
        {"30 messages then a stop a megabyte long", 30,
         "<xsl:message terminate='yes'>Missing slug " + megabyte + "</xsl:message>", false, english,
         "Missing slug " + megabyte.left(detail::XmlErrorCapture::kLongestMessage - 13) + "...\n",
         "\n(30 progress messages)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument source;
        ASSERT_TRUE(source.loadXML("<a>" + QString("<i/>").repeated(c.items) + "</a>"));
        const QString sheet = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                              "<xsl:template match='/'>" +
                              progress + "\n" + c.end + "</xsl:template></xsl:stylesheet>";
        XmlDocument style;
        if (c.inFile) {
            WriteBytes(scratch.Path("sheet.xsl"), sheet.toUtf8());
            ASSERT_TRUE(style.load(scratch.Path("sheet.xsl")));
        } else {
            ASSERT_TRUE(style.loadXML(sheet));
        }
        QString error;
        EXPECT_FALSE(source.transformNode(style, &error, c.counts));
        EXPECT_TRUE(error.startsWith(c.reason)) << error.left(300).toStdString();
        EXPECT_TRUE(error.endsWith(c.count)) << error.right(300).toStdString();
        EXPECT_FALSE(error.contains(scratch.Path())) << error.left(300).toStdString();
        EXPECT_LT(error.size(), 3000) << error.left(300).toStdString();
    }
}

}  // namespace
}  // namespace qb
