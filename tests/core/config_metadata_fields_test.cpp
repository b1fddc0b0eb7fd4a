// The metadata fields: captions, shown and hidden fields with their marks, mandatory marks,
// identity values with the preferences-file override, and what a later load leaves in place.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config_window_fixture.h"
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

class MetadataFieldSettings : public test::ConfigurationWindowTest {
protected:
    bool Shown(const QWidget* control) const { return !control->isHidden(); }
};

TEST_F(MetadataFieldSettings, FieldsTakeTheirCaptionsMarksAndIdentityValues) {
    // The user's own name wins; an empty entry falls back to the newsroom's default.
    WriteBytes(gIniPath, "[Identification]\r\nAuthor=Jane Doe\r\nEmail=\r\n");
    gClassificationColorGeneral = RGB(0, 0, 128);
    gClassificationColorLocal = RGB(200, 0, 0);
    ASSERT_TRUE(Load(QStringLiteral("metadata_fields.xml")));
    frmQuillbox& w = *window;

    EXPECT_EQ(w.lblCreationDate->text(), QStringLiteral("Created on"));
    EXPECT_TRUE(gCreationDateVisible);
    EXPECT_FALSE(Shown(w.lblLastSaveDate));
    EXPECT_FALSE(Shown(w.lblTxtLastSaveDate[0]));
    EXPECT_FALSE(gLastSaveDateVisible);

    EXPECT_EQ(w.lblAuthor->text(), QStringLiteral("By"));
    EXPECT_EQ(Tag(w.lblAuthor), QStringLiteral("mandatory"));
    EXPECT_EQ(gAuthor, QStringLiteral("Jane Doe"));
    EXPECT_EQ(w.lblTxtAuthor->text(), QStringLiteral("Jane Doe"));
    EXPECT_EQ(gFTPServerUsers.value(0), QStringLiteral("Jane Doe"));  // the user's own login
    EXPECT_EQ(gFTPServerUsers.value(1), QStringLiteral("server-login"));

    // Hidden, with the mark joined to the value label's tag; "yes" is not "true".
    EXPECT_FALSE(Shown(w.lblEmail));
    EXPECT_FALSE(Shown(w.lblTxtEmail));
    EXPECT_EQ(Tag(w.lblTxtEmail), QStringLiteral("invisible"));
    EXPECT_EQ(Tag(w.lblEmail), QString());
    EXPECT_EQ(gEmail, QStringLiteral("desk@example.org"));
    EXPECT_EQ(w.lblTxtEmail->text(), gEmail);

    EXPECT_TRUE(Shown(w.lblGroup));  // "False" is not "false"
    EXPECT_TRUE(Shown(w.lblTxtGroup));
    EXPECT_EQ(gGroup, QStringLiteral("Local desk"));

    EXPECT_EQ(w.lblInitials->text(), QStringLiteral("Init"));
    EXPECT_EQ(w.cmdSignature[1]->text(), QStringLiteral("Init"));
    EXPECT_EQ(Tag(w.lblInitials), QStringLiteral("mandatory"));
    EXPECT_EQ(gInitials, QStringLiteral(" NR "));  // the element's text, untrimmed

    // Dates and numbers carry the mandatory mark on their boxes.
    EXPECT_EQ(Tag(w.txtPublicationDate), QStringLiteral("mandatory"));
    EXPECT_EQ(Tag(w.lblPublicationDate), QString());
    EXPECT_EQ(w.cmdDate->toolTip(), QStringLiteral("Pick a date"));
    EXPECT_EQ(w.cmdEventDate->toolTip(), QStringLiteral("Pick a date"));
    EXPECT_EQ(w.lblPublicationNumber->text(), QString());  // present without Name
    for (QWidget* control : {static_cast<QWidget*>(w.lblPublicationNumber), static_cast<QWidget*>(w.txtPublicationNumber),
                             static_cast<QWidget*>(w.udNumber)})
        EXPECT_FALSE(Shown(control)) << control->objectName().toStdString();
    EXPECT_EQ(Tag(w.lblPublicationNumber), QStringLiteral("invisible"));
    EXPECT_EQ(Tag(w.txtEventDate), QStringLiteral("mandatory"));

    EXPECT_EQ(gColdStoryName, QString());
    EXPECT_EQ(w.chkColdStory->text(), QStringLiteral("Cold Story"));  // an empty Name keeps the caption
    EXPECT_TRUE(Shown(w.chkColdStory));

    EXPECT_FALSE(w.txtPublication->isEnabled());
    EXPECT_EQ(Tag(w.lblPublication), QStringLiteral("mandatory"));
    EXPECT_TRUE(w.txtClassification->isEnabled());
    EXPECT_FALSE(w.txtSectionGeneral->isEnabled());
    EXPECT_EQ(w.lblSubSectionGeneral->text(), QStringLiteral("Sub-section"));  // absent: untouched

    // Captions of sections and codes take the classification colours, present or not.
    EXPECT_EQ(ForeColor(w.lblSectionGeneral), ColorFromValue(gClassificationColorGeneral));
    EXPECT_EQ(ForeColor(w.lblSubSectionGeneral), ColorFromValue(gClassificationColorGeneral));
    for (QLabel* local : {w.lblSectionLocal, w.lblSubSectionLocal, w.lblCodeLocal1, w.lblCodeLocal2})
        EXPECT_EQ(ForeColor(local), ColorFromValue(gClassificationColorLocal)) << local->objectName().toStdString();
}

TEST_F(MetadataFieldSettings, ALaterLoadShowsFieldsWithAShowBranchOnly) {
    SetTag(window->lblTxtGroup, QStringLiteral("x"));
    ConfigurationParts hidden;
    hidden.metadata = QStringLiteral(
        "<Email Visible=\"false\"/><Group Visible=\"false\"/><Author Visible=\"false\" Mandatory=\"true\"/>"
        "<ColdStory Name=\"Cold\" Visible=\"false\"/>");
    ASSERT_TRUE(LoadText(hidden.Text()));
    ASSERT_TRUE(LoadText(hidden.Text()));
    EXPECT_EQ(Tag(window->lblTxtEmail), QStringLiteral("invisible/invisible"));
    EXPECT_EQ(Tag(window->lblTxtGroup), QStringLiteral("x/invisible/invisible"));
    EXPECT_TRUE(HasInvisibleMark(window->lblTxtGroup));
    EXPECT_EQ(Tag(window->chkColdStory), QStringLiteral("invisible"));
    EXPECT_EQ(gColdStoryName, QStringLiteral("Cold"));

    ConfigurationParts plain;
    plain.metadata = QStringLiteral("<Email/><Group/><Author Mandatory=\"false\"/><ColdStory/>");
    ASSERT_TRUE(LoadText(plain.Text()));
    EXPECT_TRUE(Shown(window->lblEmail));
    EXPECT_TRUE(Shown(window->lblTxtEmail));
    EXPECT_EQ(Tag(window->lblTxtEmail), QString());
    EXPECT_EQ(Tag(window->lblTxtGroup), QString());
    EXPECT_FALSE(HasInvisibleMark(window->lblTxtGroup));
    EXPECT_TRUE(Shown(window->chkColdStory));
    EXPECT_EQ(gColdStoryName, QString());
    EXPECT_EQ(window->chkColdStory->text(), QStringLiteral("Cold"));
    // Without a show branch the author stays hidden, and a mandatory mark stays once written.
    EXPECT_FALSE(Shown(window->lblAuthor));
    EXPECT_FALSE(Shown(window->lblTxtAuthor));
    EXPECT_EQ(Tag(window->lblAuthor), QStringLiteral("mandatory"));
}

TEST_F(MetadataFieldSettings, AnAbsentIdentityElementReadsNothing) {
    WriteBytes(gIniPath, "[Identification]\r\nAuthor=Jane Doe\r\nInitials=JD\r\n");
    gInitials = QStringLiteral("before");
    ConfigurationParts parts;
    parts.metadata = QStringLiteral("<Author>Newsroom</Author>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_EQ(gAuthor, QStringLiteral("Jane Doe"));
    EXPECT_EQ(gInitials, QStringLiteral("before"));
}

// Without a main window the values still load.
class MetadataFieldValues : public test::ConfigurationTest {};

TEST_F(MetadataFieldValues, LoadWithoutTheMainWindow) {
    ASSERT_TRUE(Load(QStringLiteral("metadata_fields.xml")));
    EXPECT_EQ(gAuthor, QStringLiteral("Newsroom"));
    EXPECT_EQ(gEmail, QStringLiteral("desk@example.org"));
    EXPECT_TRUE(gCreationDateVisible);
    EXPECT_FALSE(gLastSaveDateVisible);
}

}  // namespace
}  // namespace qb
