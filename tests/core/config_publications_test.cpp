// Whether the first classification is general: data, worked out without the main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

#include "config_test_fixture.h"
#include "core/config_publications.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/tree_nodes.h"
#include "settings/preferences.h"

namespace qb {
namespace {

using test::ConfigurationParts;

// The flag is data: it is worked out without a main window.
class PublicationsValues : public test::ConfigurationTest {};

TEST_F(PublicationsValues, TheFirstClassificationTellsWhetherItIsGeneral) {
    struct Case {
        const char* publications;
        bool general;
    };
    const Case kCases[] = {
        {"<Publication Name=\"A\"><Classification Type=\"General\"/></Publication>", true},
        {"<Publication Name=\"A\"><Classification Type=\"Local\"/><Classification Type=\"General\"/></Publication>",
         false},
        {"<Publication Name=\"A\"><Classification/></Publication>", false},
        {"<Publication Name=\"A\"/><Publication Name=\"B\"><Classification Type=\"Local\"/></Publication>", true},
        {"<Publication Name=\"A\"><Classification Type=\"Local\" Preferred=\"false\"/>"
         "<Classification Type=\"General\"/></Publication>",
         true},
        {"<Publication Name=\"A\" Preferred=\"false\"/>", true},  // an empty tree
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.publications);
        test::ConfigurationParts parts;
        parts.publications = QString::fromLatin1(c.publications);
        gClassificationIsGeneral = !c.general;
        ASSERT_TRUE(LoadText(parts.Text()));
        EXPECT_EQ(gClassificationIsGeneral, c.general);
    }
}

}  // namespace
}  // namespace qb
