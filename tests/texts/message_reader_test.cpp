#include "texts_test_fixture.h"

namespace qb {
namespace {

using test::TextsTest;

// Without a Messages section no message is an empty box: at the first load every message has its
// default, and after a load that gave texts they stay.
TEST_F(TextsTest, WithoutAMessagesSectionTheMessagesKeepTheirTexts) {
    Read(QStringLiteral("<Interface/>"));
    EXPECT_EQ(gMsgAskSave, QStringLiteral("Save current story"));
    EXPECT_EQ(gMsgNewStory, QStringLiteral("New story"));

    Read(QStringLiteral("<Messages><AskSave>Enregistrer ?</AskSave></Messages>"));
    Read(QString());
    EXPECT_EQ(gMsgAskSave, QStringLiteral("Enregistrer ?"));
    EXPECT_EQ(gMsgNewStory, QStringLiteral("New story"));
}

TEST_F(TextsTest, OnlyTheFirstMessagesSectionAndTheFirstElementOfAKeyCount) {
    Read(QStringLiteral("<Messages><NewStory>Un</NewStory><NewStory>Deux</NewStory></Messages>"
                        "<Messages><NewStory>Trois</NewStory><SentTo>Envoyé à</SentTo></Messages>"));
    EXPECT_EQ(gMsgNewStory, QStringLiteral("Un"));
    EXPECT_EQ(gMsgSentTo, QStringLiteral("Sent to"));
}

}  // namespace
}  // namespace qb
