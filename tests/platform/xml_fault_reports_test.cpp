// What the faults libxml2 and libxslt report cost a load and a transformation: a document whose
// faults are reported by the hundred thousand costs what the same document without them costs, and
// reads as it always did; a transformation's error says the first messages, counts the rest and
// says why the run ended.

#include "platform/xml/xml_document.h"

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

// A style sheet writes a message for each of many nodes, then fails: the error names the first
// messages, how many followed, and the message that ended the run, however many came before it.
TEST(XmlFaultReports, ATransformationErrorSaysTheFirstMessagesAndCountsTheRest) {
    const QString progress =
        "<xsl:for-each select='a/i'><xsl:message>item <xsl:value-of select='position()'/></xsl:message></xsl:for-each>";
    const struct {
        const char* what;
        int items;
        QString end;       // what the template does after the progress messages
        QString reason;    // what the error must say, near its end
    } cases[] = {
        {"20,000 messages then a stop", 20000, "<xsl:message terminate='yes'>stop</xsl:message>", "stop"},
        {"30 messages then a stop that says why", 30,
         "<xsl:message terminate='yes'>Missing slug: cannot export</xsl:message>", "Missing slug: cannot export"},
        {"30 messages then an undeclared variable", 30, "<xsl:value-of select='$nope'/>",
         "Variable 'nope' has not been declared"},
        {"30 messages then a stop a megabyte long", 30,
         "<xsl:message terminate='yes'>Missing slug " + QString("x").repeated(1 << 20) + "</xsl:message>",
         "Missing slug xxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XmlDocument source;
        ASSERT_TRUE(source.loadXML("<a>" + QString("<i/>").repeated(c.items) + "</a>"));
        XmlDocument style;
        ASSERT_TRUE(style.loadXML("<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                  "<xsl:template match='/'>" +
                                  progress + c.end + "</xsl:template></xsl:stylesheet>"));
        QString error;
        EXPECT_FALSE(source.transformNode(style, &error));
        EXPECT_TRUE(error.startsWith("item 1 item 2 item 3")) << error.left(200).toStdString();
        EXPECT_TRUE(error.contains(" more messages)")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.right(300).toStdString();
        EXPECT_LT(error.size(), 5000) << error.left(200).toStdString();
    }
}

}  // namespace
}  // namespace qb
