/*
 * Checks how loading a configuration fills the global export settings for EditWorks, Milenium,
 * NewsML, NITF, the program's own XML and RSS. Load reads a named file, and LoadFormats builds a
 * configuration with one server and the given ExportFormats content. The tests cover values read
 * from a file, defaults, number and caption parsing, and what a second load clears or keeps.
 */
#include <gtest/gtest.h>

#include "config_test_fixture.h"
#include "core/config_export_exchange.h"

namespace qb {
namespace {

using test::ConfigurationText;
using test::kOneServer;

class ExchangeExportSettings : public test::ConfigurationTest {
protected:
    // Loads a configuration whose ExportFormats holds the given formats.
    bool LoadFormats(const QString& formats) {
        // The formats are placed inside an ExportFormats element that follows the single-server
        // text.
        return LoadText(ConfigurationText(QString(), kOneServer + QStringLiteral("<ExportFormats>%1</ExportFormats>").arg(formats)));
    }
};

TEST_F(ExchangeExportSettings, EditWorksFromTheFile) {
    ASSERT_TRUE(Load(QStringLiteral("export_exchange.xml")));
    EXPECT_EQ(gEditWorksRootDB, QStringLiteral("/db/root"));
    EXPECT_FALSE(gEditWorksIncludePublication);
    EXPECT_TRUE(gEditWorksIncludeSubSection);  // "FALSE" is not "false"
    EXPECT_TRUE(gEditWorksSubSectionInComment);
    EXPECT_TRUE(gEditWorksSubSectionInComment2);
    EXPECT_FALSE(gEditWorksAccentsInPath);
    EXPECT_EQ(gEditWorksSuffixClassification, QStringLiteral("-cls"));
    EXPECT_EQ(gEditWorksPrefixSection, QStringLiteral("sec-"));
    EXPECT_EQ(gEditWorksComment, QStringLiteral("; made by"));
    EXPECT_EQ(gEditWorksSubSectionAsTextBox, QStringLiteral("@SUB:"));
    EXPECT_EQ(gEditWorksTaxonomy, QStringLiteral("12"));
    // Keyword entries missing from the file stay empty in place, so the array keeps four slots.
    EXPECT_EQ(gEditWorksKeywords, (std::array<QString, 4>{"21", "", "", "24"}));
    EXPECT_EQ(gEditWorksTextBox[0], QStringLiteral("@T1:"));
    EXPECT_EQ(gEditWorksTextBox[6], QStringLiteral("@T7:"));
    EXPECT_TRUE(gEditWorksTextBox[1].isEmpty());
    // The part between "/" and ":" belongs to neither half; without ":" there is no parent.
    EXPECT_EQ(gEditWorksCaptionElement, QStringLiteral("@Cap/"));
    EXPECT_EQ(gEditWorksCaptionParent, QStringLiteral(":parent"));
    EXPECT_EQ(gEditWorksCreditElement, QStringLiteral("@Credit"));
    EXPECT_TRUE(gEditWorksCreditParent.isEmpty());
    EXPECT_EQ(gEditWorksStyleText, QStringLiteral("@Text:"));
    EXPECT_EQ(gEditWorksStyleInter2, QStringLiteral("@I2:"));
    EXPECT_TRUE(gEditWorksStyleInter1.isEmpty());
    EXPECT_EQ(gEditWorksStyleSignature, QStringLiteral("@Sig:"));
}

TEST_F(ExchangeExportSettings, CaptionElementSplit) {
    // The element part runs up to and including the first "/", and the parent part starts at the
    // first ":"; "a/b/c:d:e" gives "a/" and ":d:e".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"@Cap:parent", "@Cap:parent", ":parent"},  // ":" without "/": the element part stays whole
        {"a/b/c:d:e", "a/", ":d:e"},
        {"a:b/c", "a:b/", ":b/c"},                  // both searches look at the text as read
        {"", "", ""},
    };
    for (const auto& [text, element, parent] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(LoadFormats(QStringLiteral("<EditWorksQTrans><CaptionElement>%1</CaptionElement></EditWorksQTrans>")
                                    .arg(QString::fromLatin1(text))));
        EXPECT_EQ(gEditWorksCaptionElement, QString::fromLatin1(element));
        EXPECT_EQ(gEditWorksCaptionParent, QString::fromLatin1(parent));
    }
}

TEST_F(ExchangeExportSettings, EditWorksDefaults) {
    // "True" is not "true", so SubSectionInComment stays false; the other flags take their true
    // defaults when their attributes are absent.
    ASSERT_TRUE(LoadFormats(QStringLiteral("<EditWorksQTrans><RootDB SubSectionInComment=\"True\"/></EditWorksQTrans>")));
    EXPECT_TRUE(gEditWorksIncludePublication);
    EXPECT_TRUE(gEditWorksIncludeSubSection);
    EXPECT_FALSE(gEditWorksSubSectionInComment);
    EXPECT_FALSE(gEditWorksSubSectionInComment2);
    EXPECT_TRUE(gEditWorksAccentsInPath);
}

TEST_F(ExchangeExportSettings, MileniumFromTheFile) {
    ASSERT_TRUE(Load(QStringLiteral("export_exchange.xml")));
    EXPECT_EQ(gMileniumPublication, QStringLiteral("pub"));
    EXPECT_EQ(gMileniumSection, QStringLiteral("sec"));
    EXPECT_EQ(gMileniumSectionLevel, 3);
    EXPECT_EQ(gMileniumExpirationDate, QStringLiteral("expires"));
    EXPECT_EQ(gMileniumAddToPublicationDate, 0);  // 0 is accepted
    EXPECT_EQ(gMileniumTextBox[1], QStringLiteral("title"));
    EXPECT_EQ(gMileniumCaptionElement, QStringLiteral("caption"));
    EXPECT_TRUE(gMileniumStory.isEmpty());
}

TEST_F(ExchangeExportSettings, MileniumNumbersKeepTheirDefaultUnlessWhollyNumeric) {
    // Empty, non-numeric, partly numeric and too-large levels keep the default 2, and " 3 " gives
    // 3, so spaces around the number are accepted; "2.5" gives 2 and "3.5" gives 4.
    const std::pair<const char*, int> cases[] = {
        {"3", 3}, {"1", 1}, {"4", 4}, {"", 2}, {"abc", 2}, {"3x", 2}, {"40000", 2}, {"2.5", 2}, {"3.5", 4}, {" 3 ", 3},
    };
    for (const auto& [level, expected] : cases) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(LoadFormats(QStringLiteral("<MileniumInsert><Section Level=\"%1\"/><ExpirationDate/></MileniumInsert>")
                                    .arg(QString::fromLatin1(level))));
        EXPECT_EQ(gMileniumSectionLevel, expected);
        // An empty ExpirationDate element leaves the add-to-date value at 15, while the file's
        // explicit 0 was kept as 0.
        EXPECT_EQ(gMileniumAddToPublicationDate, 15);
    }
}

TEST_F(ExchangeExportSettings, OwnXMLNewsMLAndNITF) {
    ASSERT_TRUE(Load(QStringLiteral("export_exchange.xml")));
    EXPECT_TRUE(gQuillboxMLTextML);
    EXPECT_FALSE(gNewsMLTextML);  // "TRUE" is not "true"
    EXPECT_TRUE(gNITFTextML);
    EXPECT_EQ(gNewsMLCatalog, QStringLiteral("https://catalog.example/newsml.xml"));
    // The provider id is not set by the file, so it keeps its default.
    EXPECT_EQ(gNewsMLProviderId, kDefaultNewsMLProviderId);
    EXPECT_EQ(gNewsMLProvider, QStringLiteral("Ardenvale Works"));
    EXPECT_EQ(gNewsMLLanguage, QStringLiteral("en"));  // present but empty
    EXPECT_EQ(gNewsMLImagesDirectory, QStringLiteral("C:\\Photos"));
    EXPECT_EQ(gNewsMLImagesRelativePath, QStringLiteral("../photos"));
    // Only the first and seventh parts have NewsML roles in the file.
    EXPECT_EQ(gNewsMLMappingTextBox,
              (std::array<QString, kStoryPartCount>{"Kicker", "", "", "", "", "", "Body"}));
    EXPECT_EQ(gNITFCopyrightHolder, QStringLiteral("Harbour Daily"));
}

TEST_F(ExchangeExportSettings, RSSFromTheFile) {
    ASSERT_TRUE(Load(QStringLiteral("export_exchange.xml")));
    EXPECT_EQ(gRSSChannelTitle, QStringLiteral("Harbour news"));
    EXPECT_EQ(gRSSChannelLink, QStringLiteral("https://harbour.example/"));
    EXPECT_EQ(gRSSChannelTTL, QStringLiteral("60"));
    EXPECT_TRUE(gRSSChannelDescription.isEmpty());
}

// minimal.xml has no ExportFormats, so the globals keep their zero values instead of the defaults
// that a present section would give.
TEST_F(ExchangeExportSettings, NothingBeforeTheFirstExportFormats) {
    ASSERT_TRUE(Load(QStringLiteral("minimal.xml")));
    EXPECT_TRUE(gNewsMLLanguage.isEmpty());
    EXPECT_TRUE(gNewsMLCatalog.isEmpty());
    EXPECT_EQ(gMileniumSectionLevel, 0);
    EXPECT_FALSE(gEditWorksIncludePublication);
}

// The formats the second section leaves out are emptied; NewsML takes its defaults.
TEST_F(ExchangeExportSettings, AReloadGivesTheSecondFilesValuesOnly) {
    ASSERT_TRUE(Load(QStringLiteral("export_exchange.xml")));
    ASSERT_TRUE(Load(QStringLiteral("export_second.xml")));
    EXPECT_FALSE(gQuillboxMLTextML);
    EXPECT_FALSE(gNITFTextML);
    EXPECT_TRUE(gNITFCopyrightHolder.isEmpty());
    EXPECT_TRUE(gRSSChannelTitle.isEmpty());
    EXPECT_TRUE(gEditWorksRootDB.isEmpty());
    EXPECT_TRUE(gEditWorksCaptionParent.isEmpty());
    // Keywords are reset to four empty strings, not left as the first file's values.
    EXPECT_EQ(gEditWorksKeywords, (std::array<QString, 4>{}));
    EXPECT_TRUE(gMileniumPublication.isEmpty());
    EXPECT_EQ(gMileniumSectionLevel, 0);
    EXPECT_EQ(gNewsMLCatalog, kDefaultNewsMLCatalog);
    EXPECT_EQ(gNewsMLLanguage, QStringLiteral("en"));
    EXPECT_TRUE(gNewsMLImagesDirectory.isEmpty());
    EXPECT_EQ(gNewsMLMappingTextBox, (std::array<QString, kStoryPartCount>{}));
}

// Without ExportFormats the settings, TextML flags and configured NewsML roles stay; a role that
// a story-part name filled in during the previous load does not.
TEST_F(ExchangeExportSettings, WithoutExportFormatsThePreviousValuesStay) {
    ASSERT_TRUE(Load(QStringLiteral("export_exchange.xml")));
    gNewsMLMappingTextBox[1] = QStringLiteral("Title");  // as the Story section fills an empty role
    // This configuration has no ExportFormats, so the values from the first load are kept.
    ASSERT_TRUE(Load(QStringLiteral("minimal.xml")));
    EXPECT_TRUE(gQuillboxMLTextML);
    EXPECT_TRUE(gNITFTextML);
    EXPECT_EQ(gRSSChannelTitle, QStringLiteral("Harbour news"));
    // The Milenium level 3 read from the first file is kept.
    EXPECT_EQ(gMileniumSectionLevel, 3);
    EXPECT_EQ(gNewsMLMappingTextBox,
              (std::array<QString, kStoryPartCount>{"Kicker", "", "", "", "", "", "Body"}));
}

}  // namespace
}  // namespace qb
