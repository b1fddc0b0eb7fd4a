#include <gtest/gtest.h>

#include <functional>

#include "editor/editor_services.h"
#include "editor/editor_state.h"
#include "editor/undo_ring.h"
#include "editor_fixture.h"

namespace qb {
namespace {

constexpr int kMain = 6;

class AutoTypography : public test::EditorWindow {
protected:
    RichTextBox& Fill(int part, const QString& marked) {
        RichTextBox& box = Part(part);
        test::PlaceText(box, marked);
        return box;
    }

    std::optional<qint32> ColourAt(RichTextBox& box, int position) {
        box.SetSelStart(position);
        box.SetSelLength(1);
        return box.SelColor();
    }
};

struct Pass {
    const char* name;
    const char16_t* before;
    const char16_t* after;
    std::function<void()> preferences = {};
};

class AutoTypographyPass : public AutoTypography, public ::testing::WithParamInterface<Pass> {};

TEST_P(AutoTypographyPass, GivesItsText) {
    const Pass& c = GetParam();
    if (c.preferences)
        c.preferences();
    RichTextBox& box = Fill(3, QString::fromUtf16(c.before));
    ApplyAutoTypography();
    EXPECT_EQ(box.Text(), QString::fromUtf16(c.after));
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    // A second pass finds nothing more to do.
    ApplyAutoTypography();
    EXPECT_EQ(box.Text(), QString::fromUtf16(c.after));
}

const auto kGuillemets = [] { gFrenchQuotationMarks = true; };
const auto kAllOff = [] {
    gRemoveDuplicateSpaces = false;
    gNonBreakingSpaces = false;
    gFrenchQuotationMarks = false;
};

INSTANTIATE_TEST_SUITE_P(
    Table, AutoTypographyPass,
    ::testing::Values(
        Pass{"threeBlanks", u"un   deux", u"un deux"},
        Pass{"blanksInANote", u"a<x  y>b  c", u"ax  yb c"},
        Pass{"blankBeforeColon", u"mot :", u"mot·:"},
        Pass{"colonAfterWord", u"mot:", u"mot·:"},
        Pass{"colonAtStart", u": mot", u": mot"},
        Pass{"percentBothWays", u"50 % et 20%", u"50·% et 20·%"},
        Pass{"allHighPunctuation", u"a;b!c?d:", u"a·;b·!c·?d·:"},
        Pass{"punctuationAfterANote", u"<note >?", u"note ?"},
        Pass{"threeQuotationMarks", u"\"a\" \"b", u"«·a·» «·b", kGuillemets},
        Pass{"quotationMarkInANote", u"<\">\"a\"", u"\"«·a·»", kGuillemets},
        Pass{"guillemetThenBlank", u"« mot »", u"«·mot·»"},
        Pass{"guillemetAtTheEnd", u"fin «", u"fin «"},
        Pass{"closingAfterAMarker", u"a·»", u"a·»"},
        Pass{"closingAtTheStart", u"» a", u"» a"},
        Pass{"guillemetsOff", u"\"a\"", u"\"a\""},
        Pass{"allOff", u"a  b : \"c\"", u"a  b : \"c\"", kAllOff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoTypography, MarkersAreGreyInTextAndInTheColourOfAnInterTitle) {
    RichTextBox& box = Fill(kMain, u"a : b ?"_qs);
    box.SetSelStart(4);
    box.SetSelLength(3);
    box.SetSelColor(gInterColor[0]);
    ApplyAutoTypography();
    ASSERT_EQ(box.Text(), u"a·: b·?"_qs);
    EXPECT_EQ(ColourAt(box, 1), gColorMarkers);
    EXPECT_EQ(ColourAt(box, 2), gColorText);
    EXPECT_EQ(ColourAt(box, 5), gInterColor[0]);
}

// Each part a rule changes is recorded as it was and as the pass left it: Undo takes the pass
// back part by part, the last part first, and is refused once every part is as it was.
TEST_F(AutoTypography, EveryPartIsDoneAndUndoTakesEachBack) {
    Fill(0, u"titre :"_qs);
    Fill(kMain, u"texte !"_qs);
    gStoryModified = false;
    gUndoPendingTextBox = -1;
    ApplyAutoTypography();
    EXPECT_EQ(Part(0).Text(), u"titre·:"_qs);
    EXPECT_EQ(Part(kMain).Text(), u"texte·!"_qs);
    EXPECT_TRUE(gStoryModified);

    EditUndo();
    EXPECT_EQ(Part(kMain).Text(), u"texte !"_qs);
    EXPECT_EQ(Part(0).Text(), u"titre·:"_qs);
    EditUndo();
    EXPECT_EQ(Part(0).Text(), u"titre :"_qs);
    EXPECT_EQ(prompts_.BeepCount(), 0);
    EditUndo();
    EXPECT_EQ(prompts_.BeepCount(), 1);
}

TEST_F(AutoTypography, AnUnchangedStoryStaysUnmodifiedAndUnrecorded) {
    Fill(kMain, u"rien à faire"_qs);
    gStoryModified = false;
    const int position = gUndoPosition;
    ApplyAutoTypography();
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(gUndoPosition, position);
}

// A command that recorded its part just before (the news copy) is followed by no second record
// of the same text, which Undo would step through without a visible change.
TEST_F(AutoTypography, APartTheRingHoldsAsItIsIsNotRecordedAgain) {
    Fill(2, u"déjà fait"_qs);
    Fill(kMain, u"texte"_qs);
    SaveUndoState(2);
    SaveUndoState(kMain);
    gStoryModified = true;
    const int position = gUndoPosition;
    ApplyAutoTypography();
    EXPECT_EQ(gUndoPosition, position);

    // Changed since: the pass records it as it was and as it left it, and Undo gives back the
    // text the pass found, not the older record.
    Fill(2, u"repris :"_qs);
    gUndoPendingTextBox = -1;
    ApplyAutoTypography();
    EXPECT_EQ(gUndoTextBox[gUndoPosition], 2);
    EditUndo();
    EXPECT_EQ(Part(2).Text(), u"repris :"_qs);
}

TEST_F(AutoTypography, WithEveryRuleOffAModifiedStoryIsStillRecordedPartByPart) {
    kAllOff();
    Fill(2, u"a  b"_qs);
    gStoryModified = true;
    const int position = gUndoPosition;
    ApplyAutoTypography();
    EXPECT_EQ(Part(2).Text(), u"a  b"_qs);
    EXPECT_EQ(gUndoTextBox[gUndoPosition], 2);
    EXPECT_NE(gUndoPosition, position);
    EXPECT_EQ(Part(1).TextLength(), 0);  // an empty part is left alone
}

}  // namespace
}  // namespace qb
