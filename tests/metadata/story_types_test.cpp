// The story-type decision (limits, parts, questions and their order) and its application to the
// main window: asking before anything is thrown away, and keeping the type in force on refusal.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "metadata/metadata_services.h"
#include "metadata/story_types.h"
#include "metadata_fixture.h"
#include "platform/richtext/rich_text_box.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

using Q = StoryTypeQuestion;

// Each decimal digit of the parts number is a part number counted from 1, so 137 keeps the first,
// third and seventh parts, and a 0 keeps the signature. A maximum of "-1" sets no image limit.
StoryTypeRecord Type(int parts, const QString& maxImages = QStringLiteral("-1")) {
    StoryTypeRecord type;
    type.parts = parts;
    type.maxImages = maxImages;
    return type;
}

// The parts with text are given as indexes from 0, while the labels count from 1, so index 1 shows
// in the questions as "Part 2".
StorySnapshot Story(std::initializer_list<int> partsWithText, bool signature = false, int images = 0,
                    bool otherFiles = false) {
    StorySnapshot story;
    for (int part : partsWithText) story.partHasText[part] = true;
    story.signatureHasText = signature;
    story.imageCount = images;
    story.hasOtherFiles = otherFiles;
    for (int part = 0; part < kStoryPartCount; ++part) story.partLabels[part] = QStringLiteral("Part %1").arg(part + 1);
    story.signatureLabel = QStringLiteral("Signature");
    return story;
}

struct QuestionCase {
    const char* name;
    StoryTypeRecord type;
    StorySnapshot story;
    QList<QPair<Q, int>> questions;  // kind and part, in the order asked
    bool clearsAttachments;
};

// Resetting the interface texts gives each test the default messages that the expected question
// texts are built from.
class StoryTypeDecision : public ::testing::Test {
protected:
    void SetUp() override { ResetInterfaceTexts(); }
};

// The image question comes first, then one question for each dropped part with text, in part
// order, then the signature. Images or other files under a type that allows no photo clear the
// attachments. More images than the maximum bring a question, exactly the maximum does not, and a
// maximum that is not a number allows none.
TEST_F(StoryTypeDecision, QuestionsComeInTheirOrderAndOnlyForWhatWouldBeLost) {
    const QuestionCase cases[] = {
        {"text in a part the type drops", Type(137), Story({1}), {{Q::EraseText, 1}}, false},
        {"text only in kept parts", Type(137), Story({0, 2, 6}), {}, false},
        {"blank parts and no signature", Type(1), Story({}), {}, false},
        {"signature kept by a trailing 0", Type(1230), Story({}, true), {}, false},
        {"a leading 0 is lost", Type(123), Story({}, true), {{Q::EraseSignature, -1}}, false},
        {"images and files, no photo allowed", Type(1, QStringLiteral("0")), Story({}, false, 2, true),
         {{Q::UnlinkImages, -1}}, true},
        {"files alone, no photo allowed", Type(1, QStringLiteral("0")), Story({}, false, 0, true),
         {{Q::UnlinkOtherFiles, -1}}, true},
        {"more images than allowed", Type(1, QStringLiteral("3")), Story({}, false, 4), {{Q::MaxImages, -1}}, false},
        {"as many images as allowed", Type(1, QStringLiteral("3")), Story({}, false, 3), {}, false},
        {"a maximum that is no number allows none", Type(1, QStringLiteral("abc")), Story({}, false, 1),
         {{Q::MaxImages, -1}}, false},
        {"every kind, in order", Type(7, QStringLiteral("0")), Story({0, 3}, true, 1),
         {{Q::UnlinkImages, -1}, {Q::EraseText, 0}, {Q::EraseText, 3}, {Q::EraseSignature, -1}}, true},
        {"parts list 0: every part goes", Type(0), Story({0, 6}, true),
         {{Q::EraseText, 0}, {Q::EraseText, 6}}, false},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StoryTypePlan plan = PlanStoryType(c.type, c.story);
        QList<QPair<Q, int>> asked;
        for (const StoryTypeAsk& ask : plan.questions) asked.append({ask.kind, ask.part});
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(plan.clearsAttachments, c.clearsAttachments);
    }
}

// Each question joins its message and its subject with "\r\n"; the subject is the part label, the
// signature label, or the maximum.
TEST_F(StoryTypeDecision, QuestionTextsJoinTheMessagesAndTheirSubject) {
    const StoryTypePlan erase = PlanStoryType(Type(7, QStringLiteral("0")), Story({1}, true, 2));
    ASSERT_EQ(erase.questions.size(), 3);
    EXPECT_EQ(erase.questions[0].text, QStringLiteral("Photo not allowed\r\nPhotos will be unlinked"));
    EXPECT_EQ(erase.questions[1].text, QStringLiteral("Following text will be deleted:\r\nPart 2"));
    EXPECT_EQ(erase.questions[2].text, QStringLiteral("Following text will be deleted:\r\nSignature"));

    const StoryTypePlan tooMany = PlanStoryType(Type(1, QStringLiteral("3")), Story({}, false, 4));
    EXPECT_EQ(tooMany.questions.value(0).text, QStringLiteral("Max photos for this type of story: 3\r\nEdit story ?"));
}

// The parts 1230 use the first three parts and the signature. The capitals digits 1 and 7 set only
// index 0, because index 6 is past the six-entry array. A minimum is read from the leading digits,
// so "12abc" gives 12 and "x" gives 0. Entries beyond the four given are 0.
TEST_F(StoryTypeDecision, PartsSignatureCapitalsAndCharacterLimits) {
    StoryTypeRecord type = Type(1230);
    type.allCaps = QStringLiteral("17");
    type.minimumChars = {QStringLiteral("5"), QString(), QStringLiteral("12abc"), QStringLiteral("x")};
    type.maximumChars = {60, 0, 900, 0};
    const StoryTypePlan plan = PlanStoryType(type, Story({}));

    EXPECT_EQ(plan.partUsed, (std::array<bool, 7>{true, true, true, false, false, false, false}));
    EXPECT_TRUE(plan.signatureUsed);
    EXPECT_EQ(plan.allCaps, (std::array<bool, 6>{true, false, false, false, false, false}));  // 7 has no rule
    EXPECT_EQ(plan.minimumChars, (std::array<int, 7>{5, 0, 12, 0, 0, 0, 0}));
    EXPECT_EQ(plan.maximumChars, (std::array<int, 7>{60, 0, 900, 0, 0, 0, 0}));
}

// Empty texts give minimum 0 and no maximum. A maximum of "0" turns the third member false. A
// maximum that is not a number gives 0 but leaves the third member true. With the images view
// hidden, the defaults apply whatever the texts say.
TEST_F(StoryTypeDecision, ImageLimitsFromTheHeldTexts) {
    struct Case {
        const char* min;
        const char* max;
        bool imagesVisible;
        ImageLimits limits;
    } const cases[] = {
        {"0", "-1", true, {0, -1, true}},
        {"", "", true, {0, -1, true}},
        {"2", "3", true, {2, 3, true}},
        {"2.5", "0", true, {2, 0, false}},  // halves to even
        {"abc", "many", true, {0, 0, true}},  // no number: maximum 0, the view stays
        {"2", "0", false, {0, -1, true}},  // no images view: no limits at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " / " + c.max);
        StoryTypeRecord type;
        type.minImages = QString::fromLatin1(c.min);
        type.maxImages = QString::fromLatin1(c.max);
        EXPECT_EQ(ImageLimitsOf(type, c.imagesVisible), c.limits);
    }
}

// A size appears only when it is not 0. A maximum of -1 reads "Not defined". With the third member
// false, the frame caption shows the minimum alone and the rules caption says that the form takes
// no photo.
TEST_F(StoryTypeDecision, ImageCaptions) {
    EXPECT_EQ(ImagesFrameCaption({1, 3, true}, 50, 0), QStringLiteral("Photos: Min.=1; Max.=3; Min Size=50 KB"));
    EXPECT_EQ(ImagesFrameCaption({0, -1, true}, 0, 900), QStringLiteral("Photos: Min.=0; Max. Not defined; Max Size=900 KB"));
    EXPECT_EQ(ImagesFrameCaption({0, 0, false}, 0, 0), QStringLiteral("Photos: Min.=0"));
    EXPECT_EQ(ImageRulesCaption({1, 3, true}), QStringLiteral("\r\nNumber of required photos:\r\nMin.=1\r\nMax.=3"));
    EXPECT_EQ(ImageRulesCaption({0, -1, true}),
              QStringLiteral("\r\nNumber of required photos:\r\nMin.=0\r\nMax. Not defined"));
    EXPECT_EQ(ImageRulesCaption({0, 0, false}), QStringLiteral("\r\nNo photo for this form"));
}

// ---- On the main window -------------------------------------------------------------------------

class StoryTypeOnWindow : public test::MetadataWindowTest {
protected:
    // Changing the combo index starts the type change through the window's connection, just as a
    // choice by the user does.
    void Select(int index) { window->lstStoryTypes->setCurrentIndex(index); }
    int Top(int part) const { return window->TextBox[part]->geometry().top(); }
    int Bottom(int part) const { return Top(part) + window->TextBox[part]->geometry().height(); }
};

// The first type is applied when the window opens, so the limits come from the fixture's first
// story type.
TEST_F(StoryTypeOnWindow, TheDefaultTypeIsAppliedToTheEmptyStory) {
    frmQuillbox& w = *window;
    EXPECT_EQ(gStoryTypeIndex, 0);
    for (int part = 0; part < kStoryPartCount; ++part) EXPECT_TRUE(w.TextBox[part]->Enabled()) << part;
    EXPECT_EQ(gTextBoxLength[0][kLengthMinimum], 5);
    EXPECT_EQ(gTextBoxLength[0][kLengthMaximum], 60);
    EXPECT_EQ(gTextBoxLength[2][kLengthMaximum], 0);  // "300" has no "-": no limits
    EXPECT_EQ(gTextBoxLength[6][kLengthMinimum], 800);
    EXPECT_EQ(gStoryTypeMinImages, 1);
    EXPECT_EQ(gStoryTypeMaxImages, 3);
    EXPECT_TRUE(gAllCaps[0]);
    EXPECT_FALSE(w.cmdSignature[0]->isHidden());
}

// The Yes and the No are queued in order. The second question refuses, and even part 2, which was
// answered Yes, keeps its text. This shows that every question is asked before anything changes,
// and that the old type and its image limits stay in force.
TEST_F(StoryTypeOnWindow, ANoRefusesBeforeAnyTextIsLostAndKeepsTheLimitsInForce) {
    frmQuillbox& w = *window;
    w.TextBox[1]->SetText(QStringLiteral("second"));
    w.TextBox[3]->SetText(QStringLiteral("fourth"));
    prompts.Answer(PromptAnswer::Yes).Answer(PromptAnswer::No);
    Select(1);  // "Short": parts 1, 3 and 7

    ASSERT_EQ(prompts.Messages().size(), 2);
    EXPECT_EQ(prompts.Messages()[0].text, QStringLiteral("Following text will be deleted:\r\n") + w.lblTextBox[1]->text());
    EXPECT_EQ(prompts.Messages()[1].icon, MessageIcon::Question);
    EXPECT_EQ(w.TextBox[1]->Text(), QStringLiteral("second"));  // the Yes alone threw nothing away
    EXPECT_EQ(w.TextBox[3]->Text(), QStringLiteral("fourth"));
    EXPECT_EQ(w.lstStoryTypes->currentIndex(), 0);
    EXPECT_EQ(gStoryTypeIndex, 0);
    EXPECT_EQ(gStoryTypeMinImages, 1);  // the type in force keeps its image limits
    EXPECT_EQ(gStoryTypeMaxImages, 3);
    EXPECT_TRUE(w.TextBox[1]->Enabled());
}

// Once the type is applied, the dropped part is emptied, disabled and hidden with its label. Part
// 3 moves up to within a pixel of the bottom of part 1.
TEST_F(StoryTypeOnWindow, EveryYesAppliesTheTypeAndTheNextPartTakesTheFreedPlace) {
    frmQuillbox& w = *window;
    w.TextBox[1]->SetText(QStringLiteral("second"));
    prompts.Answer(PromptAnswer::Yes);
    Select(1);

    EXPECT_EQ(prompts.Messages().size(), 1);
    EXPECT_EQ(gStoryTypeIndex, 1);
    EXPECT_TRUE(w.TextBox[1]->Text().isEmpty());
    EXPECT_FALSE(w.TextBox[1]->Enabled());
    EXPECT_TRUE(w.TextBox[1]->isHidden());
    EXPECT_TRUE(w.lblTextBox[1]->isHidden());
    EXPECT_NEAR(Top(2), Bottom(0), 1);  // part 3 right under part 1
    EXPECT_EQ(gStoryTypeMaxImages, 0);
    EXPECT_TRUE(w.cmdSignature[0]->isHidden());
    EXPECT_TRUE(w.txtSignature->isHidden());
    EXPECT_FALSE(gAllCaps[0]);
}

// With four images, the switch to "Unsigned" asks nothing, since it has no maximum. The way back
// to the first type asks once, and the No keeps "Unsigned" both in the combo and in force.
TEST_F(StoryTypeOnWindow, TooManyImagesRefuseWhateverTheAnswer) {
    gImageCount = 4;  // the Full type allows 3
    Select(2);        // "Unsigned" has no maximum: nothing asked
    EXPECT_EQ(gStoryTypeIndex, 2);
    prompts.Answer(PromptAnswer::No);
    Select(0);
    EXPECT_EQ(prompts.Messages().size(), 1);
    EXPECT_EQ(gStoryTypeIndex, 2);
    EXPECT_EQ(window->lstStoryTypes->currentIndex(), 2);
    EXPECT_EQ(gStoryTypeMaxImages, -1);
}

// Applying the type already in force finds nothing to lose, so it asks nothing and keeps the image
// limits.
TEST_F(StoryTypeOnWindow, ReselectingTheTypeInForceAsksNothingAndKeepsItsLimits) {
    window->TextBox[0]->SetText(QStringLiteral("kept"));
    ApplyStoryType();
    EXPECT_TRUE(prompts.Messages().isEmpty());
    EXPECT_EQ(gStoryTypeMinImages, 1);
    EXPECT_EQ(gStoryTypeMaxImages, 3);
}

// A Yes to the capitals question converts the existing text, accented letters included.
TEST_F(StoryTypeOnWindow, CapitalsQuestionConvertsExistingText) {
    frmQuillbox& w = *window;
    Select(2);
    w.TextBox[0]->SetText(QStringLiteral("un été"));
    prompts.Answer(PromptAnswer::Yes);
    Select(0);
    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_EQ(prompts.Messages()[0].text, QStringLiteral("Following text will be uppercased:\r\n") + w.lblTextBox[0]->text());
    EXPECT_EQ(w.TextBox[0]->Text(), QStringLiteral("UN ÉTÉ"));
}

// For a story with a file name, choosing another type marks it modified even when the change is
// refused. A change of genre marks it as well.
TEST_F(StoryTypeOnWindow, ANamedStoryIsModifiedByAnyNewTypeAndStatusOrGenreChanges) {
    gStoryFileName = QStringLiteral("a.xml");
    gStoryModified = false;
    window->TextBox[4]->SetText(QStringLiteral("fifth"));
    prompts.Answer(PromptAnswer::No);
    Select(1);
    EXPECT_TRUE(gStoryModified);  // stays set though refused

    gStoryModified = false;
    window->lstGenre->setCurrentIndex(1);
    EXPECT_TRUE(gStoryModified);
}

}  // namespace
}  // namespace qb
