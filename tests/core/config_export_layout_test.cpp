#include <gtest/gtest.h>

#include "config_test_fixture.h"
#include "core/config_export_layout.h"

namespace qb {
namespace {

using test::ConfigurationText;
using test::kOneServer;

class LayoutExportSettings : public test::ConfigurationTest {};

TEST_F(LayoutExportSettings, RewritingKnowsNoEscape) {
    EXPECT_EQ(RewriteLayoutTag(QStringLiteral("/b\\x/\\b\\")), QStringLiteral("<b>x<>b>"));
    EXPECT_EQ(RewriteLayoutTag(QStringLiteral("a/b")), QStringLiteral("a<b"));
}

TEST_F(LayoutExportSettings, InDesignFormsAndTagEntries) {
    ASSERT_TRUE(Load(QStringLiteral("export_layout.xml")));
    EXPECT_EQ(gInDesignPrologue, QStringLiteral("<ASCII-WIN> a<b>c"));
    // An unnamed form still counts; two forms may share a name. Only "true" is a box break.
    EXPECT_EQ(gInDesignForms, (QStringList{"Page", "", "Page"}));
    EXPECT_EQ(gInDesignBoxBreaks, (QList<bool>{true, false, false}));
    // Tags without a style name give no entry; the first part's key ends in _0.
    EXPECT_EQ(gInDesignKeys, (QStringList{"Page_0", "Page_6", "Page_Inter2", "Page_Caption", "Page_Signature",
                                          "_0", "Page_Credit"}));
    EXPECT_EQ(gInDesignStyleNames, (QStringList{"Kicker", "Body", "Sub", "Cap", "Sig", "Anonymous", "Credit line"}));
    EXPECT_EQ(gInDesignTags, (QStringList{"<pstyle:Kicker>", "<pstyle:Body>", "<pstyle:Sub>", "", "<pstyle:Sig>",
                                          "x", "<pstyle:Credit>"}));
}

TEST_F(LayoutExportSettings, XPressKeepsNoFormsNorBoxBreaks) {
    ASSERT_TRUE(Load(QStringLiteral("export_layout.xml")));
    EXPECT_EQ(gXPressPrologue, QStringLiteral("<v6.50>"));
    EXPECT_EQ(gXPressKeys, (QStringList{"Brief_1", "Brief_Inter1"}));
    EXPECT_EQ(gXPressStyleNames, (QStringList{"Title", "Inter"}));
    EXPECT_EQ(gXPressTags, (QStringList{"@Title:", "@Inter:"}));
}

// A present section is rebuilt from empty: a format element without forms leaves no old form
// or tag behind, and a format the section leaves out is emptied.
TEST_F(LayoutExportSettings, AReloadGivesTheSecondFilesValuesOnly) {
    ASSERT_TRUE(Load(QStringLiteral("export_layout.xml")));
    ASSERT_TRUE(Load(QStringLiteral("export_second.xml")));
    EXPECT_EQ(gInDesignPrologue, QStringLiteral("<only>"));
    EXPECT_TRUE(gInDesignForms.isEmpty());
    EXPECT_TRUE(gInDesignBoxBreaks.isEmpty());
    EXPECT_TRUE(gInDesignKeys.isEmpty());
    EXPECT_TRUE(gInDesignTags.isEmpty());
    EXPECT_TRUE(gXPressPrologue.isEmpty());
    EXPECT_TRUE(gXPressKeys.isEmpty());
}

TEST_F(LayoutExportSettings, WithoutExportFormatsThePreviousValuesStay) {
    ASSERT_TRUE(Load(QStringLiteral("export_layout.xml")));
    ASSERT_TRUE(LoadText(ConfigurationText(QString(), kOneServer)));
    EXPECT_EQ(gInDesignForms.size(), 3);
    EXPECT_EQ(gXPressTags.size(), 2);
}

}  // namespace
}  // namespace qb
