// The story types as the main window shows them: the story-type list, its caption and its marks.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "config_window_fixture.h"
#include "core/config_forms.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using test::ConfigurationParts;

class StoryTypeSettings : public test::ConfigurationWindowTest {
protected:
    QStringList Texts(const QListWidget* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    QStringList Least(const QList<CharacterLimits>& limits) const {
        QStringList least;
        for (const CharacterLimits& entry : limits) least << entry.least;
        return least;
    }
    QList<int> Most(const QList<CharacterLimits>& limits) const {
        QList<int> most;
        for (const CharacterLimits& entry : limits) most << entry.most;
        return most;
    }
};

TEST_F(StoryTypeSettings, EveryFormIsOneEntryOfEveryListOfTheRecord) {
    gImagesVisible = false;
    ASSERT_TRUE(Load(QStringLiteral("forms_statuses.xml")));
    frmQuillbox& w = *window;

    ASSERT_EQ(w.lstStoryTypes->count(), 3);
    EXPECT_EQ(w.lstStoryTypes->itemText(0), QStringLiteral("Article"));
    EXPECT_EQ(w.lstStoryTypes->itemText(1), QStringLiteral("Brief"));
    EXPECT_EQ(w.lstStoryTypes->itemText(2), QString());  // a Form without Name is still a type
    EXPECT_EQ(ItemData(w.lstStoryTypes, 0), 1367);
    EXPECT_EQ(ItemData(w.lstStoryTypes, 1), 0);  // not a number
    EXPECT_EQ(ItemData(w.lstStoryTypes, 2), 12);  // 12.5 rounds to the even 12

    EXPECT_EQ(lstAllCaps, (QStringList{"12", "", ""}));
    EXPECT_EQ(lstMinImages, (QStringList{"1", "0", "0"}));
    EXPECT_EQ(lstMaxImages, (QStringList{"2", "-1", "3"}));

    // "min-max": the minimum as written, the maximum as a number.
    const QStringList kMinimums[] = {{"5", "", ""}, {"300", "", ""}, {"", "", ""}, {"300", "", ""},
                                     {"300", "", ""}, {"", "", ""}, {"", "", ""}};
    const QList<int> kMaximums[] = {{60, 0, 0}, {900, 0, 0}, {900, 0, 0}, {0, 0, 0},
                                    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int part = 0; part < kStoryPartCount; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(Least(lstNumberOfChars[part]), kMinimums[part]);
        EXPECT_EQ(Most(lstNumberOfChars[part]), kMaximums[part]);
    }

    // Up to MaxImages sizes per type, empty ones skipped; entry 0 holds nothing.
    EXPECT_EQ(gImageSizeStoryType, (QStringList{"", "Article", "", ""}));
    EXPECT_EQ(gImageSize, (QList<int>{0, 400, 250, 120}));

    // The first type is the default, selected without running the list's handlers.
    EXPECT_EQ(w.lstStoryTypes->currentIndex(), 0);
    EXPECT_TRUE(gImagesVisible);

    EXPECT_EQ(w.lblStoryTypes->text(), QStringLiteral("Story type"));
    EXPECT_EQ(Tag(w.lblStoryTypes), QStringLiteral("mandatory"));
    EXPECT_EQ(Tag(w.lstStoryTypes), QString());
    EXPECT_EQ(w.lstStoryTypes->width(), TwipsToPixels(2400, Qt::Horizontal));
}

TEST_F(StoryTypeSettings, AStoryWithWorkInItKeepsItsTypeAcrossALoad) {
    // Only an untouched new story takes the default type anew (as a fresh choice, from -1); a
    // modified or named story is left to its own type: the loaded default is merely selected.
    for (auto [fileName, modified] : {std::pair{"", true}, std::pair{"story.xml", false}}) {
        SCOPED_TRACE(fileName);
        gStoryFileName = QString::fromLatin1(fileName);
        gStoryModified = modified;
        ASSERT_TRUE(Load(QStringLiteral("forms_statuses.xml")));
        EXPECT_EQ(gStoryTypeIndex, 0);
        EXPECT_EQ(window->lstStoryTypes->currentIndex(), 0);
    }
}

TEST_F(StoryTypeSettings, ALaterLoadReplacesEveryType) {
    ASSERT_TRUE(Load(QStringLiteral("forms_statuses.xml")));
    ConfigurationParts parts;
    parts.metadata = QStringLiteral("<Forms><Form Name=\"Only\" MaxImages=\"1\" ImageSize1=\"10\"/></Forms>");
    ASSERT_TRUE(LoadText(parts.Text()));
    frmQuillbox& w = *window;
    EXPECT_EQ(w.lstStoryTypes->count(), 1);
    for (const QStringList* list : {&lstAllCaps, &lstMinImages, &lstMaxImages}) EXPECT_EQ(list->size(), 1);
    for (const QList<CharacterLimits>& list : lstNumberOfChars) EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(gImageSizeStoryType, (QStringList{"", "Only"}));
    EXPECT_EQ(gImageSize, (QList<int>{0, 10}));
    EXPECT_EQ(Tag(w.lblStoryTypes), QStringLiteral("mandatory"));  // an earlier mark stays

    // Without Forms there is no type at all, and the field keeps its look.
    parts.metadata.clear();
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_EQ(w.lstStoryTypes->count(), 0);
    EXPECT_EQ(gStoryTypeIndex, -1);
    EXPECT_EQ(gImageSize, QList<int>{0});
    EXPECT_EQ(w.lblStoryTypes->text(), QString());  // from the load before, whose Forms had no Name
}

TEST_F(StoryTypeSettings, TheFieldIsHiddenMarkedAndSizedAsConfigured) {
    frmQuillbox& w = *window;
    SetTag(w.lstStoryTypes, QStringLiteral("x"));
    const int designWidth = w.lstStoryTypes->width();
    ConfigurationParts parts;
    parts.metadata = QStringLiteral("<Forms Name=\"Type\" Visible=\"false\" Width=\"100\" Mandatory=\"yes\"/>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_TRUE(w.lblStoryTypes->isHidden());
    EXPECT_TRUE(w.lstStoryTypes->isHidden());
    EXPECT_EQ(Tag(w.lstStoryTypes), QStringLiteral("x/invisible"));
    EXPECT_EQ(Tag(w.lblStoryTypes), QString());
    EXPECT_EQ(w.lstStoryTypes->width(), designWidth);  // 100 is not wider than 100
    EXPECT_EQ(w.lstStoryTypes->count(), 0);
    EXPECT_EQ(gStoryTypeIndex, -1);

    parts.metadata = QStringLiteral("<Forms Name=\"Type\" Visible=\"False\" Width=\"101\"/>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_FALSE(w.lstStoryTypes->isHidden());
    EXPECT_EQ(Tag(w.lstStoryTypes), QString());
    EXPECT_EQ(w.lstStoryTypes->width(), TwipsToPixels(101, Qt::Horizontal));
}

}  // namespace
}  // namespace qb
