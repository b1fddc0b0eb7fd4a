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

// The language of the messages, which the buttons of their boxes speak: the configuration's where
// it words most of the messages it lists, English (the built-in texts') where it leaves most empty;
// without a Messages section the messages keep their texts and their language.
TEST_F(TextsTest, TheMessagesAreInTheLanguageOfTheSetThatWordedThem) {
    const auto languageAfter = [](const char* configuration) {
        XmlDocument document;
        EXPECT_TRUE(document.loadXML(QString::fromUtf8(configuration))) << configuration;
        ParseMessages(document.documentElement());
        return gMessagesLanguage;
    };
    struct Case {
        const char* configuration;
        const char* language;
    } const cases[] = {
        {"<Quillbox Language=\"Fran\u00e7ais\"><Messages><AskSave>Enregistrer ?</AskSave></Messages></Quillbox>",
         "Fran\u00e7ais"},
        // Without the section: what the last one gave.
        {"<Quillbox Language=\"Deutsch\"/>", "Fran\u00e7ais"},
        {"<Quillbox Language=\"Fran\u00e7ais\"><Messages><AskSave/><NewStory/></Messages></Quillbox>", "English"},
        {"<Quillbox Language=\"Fran\u00e7ais\"><Messages/></Quillbox>", "English"},
        {"<Quillbox Language=\"Fran\u00e7ais\"><Messages><AskSave>Enregistrer ?</AskSave><NewStory/>"
         "<SentTo/></Messages></Quillbox>",
         "English"},
        // Unknown elements and keys left out say nothing; the first element of a key is the one read.
        {"<Quillbox Language=\"it\"><Messages><Unknown/><AskSave>Salvare?</AskSave><AskSave/></Messages></Quillbox>",
         "it"},
        {"<Quillbox><Messages><AskSave>Enregistrer ?</AskSave></Messages></Quillbox>", ""},
    };
    EXPECT_EQ(gMessagesLanguage, QStringLiteral("English"));  // the built-in texts, before any load
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        EXPECT_EQ(languageAfter(c.configuration), QString::fromUtf8(c.language));
    }
    ResetInterfaceTexts();
    EXPECT_EQ(gMessagesLanguage, QStringLiteral("English"));
}

TEST_F(TextsTest, TheDemonstrationsSetsWordTheirMessagesInFrenchButTheOneWithoutTexts) {
    for (const auto& [file, language] : {std::pair{"Quillbox.xml", "Fran\u00e7ais"},
                                         std::pair{"Quillbox-Sport.xml", "Fran\u00e7ais"},
                                         std::pair{"Quillbox-Textes du programme.xml", "English"}}) {
        SCOPED_TRACE(file);
        ResetInterfaceTexts();
        XmlDocument document;
        ASSERT_TRUE(document.load(test::DemoFolder() + QLatin1Char('/') + QString::fromUtf8(file)));
        ParseMessages(document.documentElement());
        EXPECT_EQ(gMessagesLanguage, QString::fromUtf8(language));
    }
}

}  // namespace
}  // namespace qb
