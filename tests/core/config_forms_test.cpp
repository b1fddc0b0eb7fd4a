// The story types and the image-size table as data, loaded without the main window.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "config_test_fixture.h"
#include "core/config_forms.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::ConfigurationParts;

// Without a main window the record, the image sizes and the default still load.
class StoryTypeValues : public test::ConfigurationTest {};

TEST_F(StoryTypeValues, LoadWithoutTheMainWindow) {
    ASSERT_TRUE(Load(QStringLiteral("forms_statuses.xml")));
    EXPECT_EQ(gStoryTypeIndex, 0);
    EXPECT_EQ(gImageSize, (QList<int>{0, 400, 250, 120}));
    ASSERT_TRUE(LoadText(ConfigurationParts{}.Text()));
    EXPECT_EQ(gStoryTypeIndex, -1);
}

}  // namespace
}  // namespace qb
