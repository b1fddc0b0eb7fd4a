// The metadata fields' values and the user's identity, loaded without the main window.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config_test_fixture.h"
#include "core/config_marks.h"
#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/up_down.h"
#include "settings/preferences.h"

namespace qb {
namespace {

using test::ConfigurationParts;
using test::WriteBytes;

// Without a main window the values still load.
class MetadataFieldValues : public test::ConfigurationTest {};

TEST_F(MetadataFieldValues, AnAbsentIdentityElementReadsNothing) {
    WriteBytes(gIniPath, "[Identification]\r\nAuthor=Jane Doe\r\nInitials=JD\r\n");
    gInitials = QStringLiteral("before");
    ConfigurationParts parts;
    parts.metadata = QStringLiteral("<Author>Newsroom</Author>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_EQ(gAuthor, QStringLiteral("Jane Doe"));
    EXPECT_EQ(gInitials, QStringLiteral("before"));
}

TEST_F(MetadataFieldValues, LoadWithoutTheMainWindow) {
    ASSERT_TRUE(Load(QStringLiteral("metadata_fields.xml")));
    EXPECT_EQ(gAuthor, QStringLiteral("Newsroom"));
    EXPECT_EQ(gEmail, QStringLiteral("desk@example.org"));
    EXPECT_TRUE(gCreationDateVisible);
    EXPECT_FALSE(gLastSaveDateVisible);
}

}  // namespace
}  // namespace qb
