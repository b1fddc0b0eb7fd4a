// What the faults libxml2 and libxslt report cost a load and a transformation: a document whose
// faults are reported by the hundred thousand costs what the same document without them costs, and
// reads as it always did; a transformation's error says the first messages and counts the rest.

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

// xsl:message for each of 20,000 nodes, then a stop: the error names the first messages and how
// many followed, not every one of them.
TEST(XmlFaultReports, ATransformationErrorSaysTheFirstMessagesAndCountsTheRest) {
    XmlDocument source;
    ASSERT_TRUE(source.loadXML("<a>" + QString("<i/>").repeated(20000) + "</a>"));
    XmlDocument style;
    ASSERT_TRUE(style.loadXML(
        "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
        "<xsl:template match='/'><xsl:for-each select='a/i'><xsl:message>item <xsl:value-of select='position()'/>"
        "</xsl:message></xsl:for-each><xsl:message terminate='yes'>stop</xsl:message></xsl:template>"
        "</xsl:stylesheet>"));
    QString error;
    EXPECT_FALSE(source.transformNode(style, &error));
    EXPECT_TRUE(error.startsWith("item 1 item 2 item 3")) << error.left(200).toStdString();
    EXPECT_LT(error.size(), 1000) << error.left(200).toStdString();
    EXPECT_TRUE(error.contains(" more messages)")) << error.right(200).toStdString();
}

}  // namespace
}  // namespace qb
