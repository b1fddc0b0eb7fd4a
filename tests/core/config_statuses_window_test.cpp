// Statuses and genres: both lists with their formal names, the default entries, and the fields'
// captions, visibility and widths.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "config_window_fixture.h"
#include "core/config_statuses.h"
#include "platform/screen/twips.h"

namespace qb {
namespace {

using test::ConfigurationParts;

class StatusAndGenreSettings : public test::ConfigurationWindowTest {
protected:
    QStringList Texts(const QComboBox* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    }
};

TEST_F(StatusAndGenreSettings, BothListsAreFilledAndTheirDefaultsSelected) {
    frmQuillbox& w = *window;
    const int designWidth = w.lstStatus->width();
    ASSERT_TRUE(Load(QStringLiteral("forms_statuses.xml")));

    EXPECT_EQ(Texts(w.lstStatus), (QStringList{"In progress", "Ready", "Ready too"}));
    EXPECT_EQ(gStatusFormalNames, (QStringList{"Withheld", "Usable", "Usable"}));
    EXPECT_EQ(w.lstStatus->currentIndex(), 1);  // the first "Usable"
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("State"));
    EXPECT_TRUE(gStatusVisible);
    EXPECT_FALSE(w.lstStatus->isHidden());
    EXPECT_EQ(w.lstStatus->width(), designWidth);  // 100 is not wider than 100

    // A hidden genre field is still filled and its default chosen.
    EXPECT_EQ(Texts(w.lstGenre), (QStringList{"Analysis", "News", ""}));
    EXPECT_EQ(gGenreFormalNames, (QStringList{"Analysis", "Current", ""}));
    EXPECT_EQ(w.lstGenre->currentIndex(), 1);
    EXPECT_FALSE(gGenreVisible);
    EXPECT_TRUE(w.lstGenre->isHidden());
    EXPECT_TRUE(w.lblGenre->isHidden());
    EXPECT_EQ(w.lstGenre->width(), TwipsToPixels(101, Qt::Horizontal));
}

TEST_F(StatusAndGenreSettings, WithoutAnExactDefaultNothingIsSelected) {
    ConfigurationParts parts;
    parts.metadata = QStringLiteral(
        "<Status><StatusItem Name=\"A\" FormalName=\"usable\"/><StatusItem Name=\"B\"/></Status>"
        "<Genre Name=\"Kind\"/>");
    ASSERT_TRUE(LoadText(parts.Text()));
    EXPECT_EQ(window->lstStatus->count(), 2);
    EXPECT_EQ(window->lstStatus->currentIndex(), -1);
    EXPECT_EQ(gStatusFormalNames, (QStringList{"usable", ""}));
    // Present without items: caption and visibility applied, the list empty.
    EXPECT_EQ(window->lblGenre->text(), QStringLiteral("Kind"));
    EXPECT_TRUE(gGenreVisible);
    EXPECT_EQ(window->lstGenre->count(), 0);
    EXPECT_TRUE(gGenreFormalNames.isEmpty());
}

TEST_F(StatusAndGenreSettings, AnAbsentElementEmptiesTheListAndKeepsTheField) {
    ASSERT_TRUE(Load(QStringLiteral("forms_statuses.xml")));
    ASSERT_TRUE(LoadText(ConfigurationParts{}.Text()));
    EXPECT_EQ(window->lstStatus->count(), 0);
    EXPECT_TRUE(gStatusFormalNames.isEmpty());
    EXPECT_TRUE(gStatusVisible);  // as the earlier load left it
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("State"));
    EXPECT_FALSE(gGenreVisible);
}

}  // namespace
}  // namespace qb
