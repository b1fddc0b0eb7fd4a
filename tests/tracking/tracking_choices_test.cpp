// The tracking window's menu choices, the choices it opens with, and its popup menu.

#include <gtest/gtest.h>

#include "tracking/tracking_choices.h"

namespace qb {
namespace {

using Keys = QList<std::pair<QString, bool>>;

// The positional fields of TrackingChoices are, as start shows: dispatch by author, dispatch by
// last saver, display editorial, display layout, classify by form and automatic update. A click
// returns the new choices, the settings keys to write as name and value pairs in order, and
// whether to rescan.
TEST(TrackingChoices, EachEntryWritesItsKeysInOrderAndScansUnlessItIsAutomaticUpdate) {
    const TrackingChoices start{.displayEditorial = true, .classifyByForm = true};
    struct Case {
        TrackingEntry entry;
        TrackingChoices after;
        Keys keys;
        bool scan;
    };
    const QList<Case> cases = {
        {TrackingEntry::DispatchByAuthor, {true, false, true, false, true, false},
         {{"TrackingDispatchByAuthor", true}, {"TrackingDispatchByLastSaveAuthor", false}}, true},
        {TrackingEntry::DispatchByLastSaveAuthor, {false, true, true, false, true, false},
         {{"TrackingDispatchByAuthor", false}, {"TrackingDispatchByLastSaveAuthor", true}}, true},
        {TrackingEntry::DisplayAllStories, {false, false, false, false, true, false},
         {{"TrackingDisplayEditorial", false}, {"TrackingDisplayLayout", false}}, true},
        {TrackingEntry::DisplayLayout, {false, false, false, true, true, false},
         {{"TrackingDisplayEditorial", false}, {"TrackingDisplayLayout", true}}, true},
        {TrackingEntry::ClassifyByForm, {false, false, true, false, false, false}, {{"TrackingClassifyByForm", false}}, true},
        {TrackingEntry::AutomaticUpdate, {false, false, true, false, true, true}, {{"TrackingAutomaticUpdate", true}}, false},
    };
    for (const Case& c : cases) {
        const std::optional<TrackingChoiceStep> step = ClickTrackingEntry(start, c.entry);
        ASSERT_TRUE(step) << int(c.entry);
        EXPECT_EQ(step->after, c.after) << int(c.entry);
        EXPECT_EQ(step->keys, c.keys) << int(c.entry);
        EXPECT_EQ(step->scan, c.scan) << int(c.entry);
    }
    // An exclusive entry already checked does nothing.
    EXPECT_FALSE(ClickTrackingEntry(start, TrackingEntry::DispatchByPublicationDate));
    EXPECT_FALSE(ClickTrackingEntry(start, TrackingEntry::DisplayEditorial));
    EXPECT_FALSE(ClickTrackingEntry({.dispatchByAuthor = true}, TrackingEntry::DispatchByAuthor));
    EXPECT_TRUE(ClickTrackingEntry({.dispatchByAuthor = true}, TrackingEntry::DispatchByPublicationDate));
}

// When the stored settings set both flags of a pair, the last saver and layout are kept, and the
// author and editorial flags are cleared. Classify by form and automatic update come out false
// here, as the stored settings leave them unset.
TEST(TrackingChoices, LastSaverAndLayoutWinWhenTheFileHoldsBoth) {
    TrackingWindowSettings stored;
    stored.dispatchByAuthor = true;
    stored.dispatchByLastSaveAuthor = true;
    stored.displayEditorial = true;
    stored.displayLayout = true;
    EXPECT_EQ(TrackingChoicesFromSettings(stored), (TrackingChoices{false, true, false, true, false, false}));
    stored.dispatchByLastSaveAuthor = false;
    stored.displayLayout = false;
    EXPECT_EQ(TrackingChoicesFromSettings(stored), (TrackingChoices{true, false, true, false, false, false}));
}

// A plan holds four optional entries. Photo and other-file tags always give an empty plan. A story
// also gets an empty plan when messaging is allowed but the send entry is hidden, or when neither
// right is given. An empty tag differs from "R" in the second entry.
TEST(TrackingChoices, ThePopupFollowsTheNodeTheDeleteRightAndTheSendEntry) {
    struct Case {
        QString tag;
        bool clear, message, sendShown;
        TrackingPopupPlan plan;
    };
    const QList<Case> cases = {
        {"R", true, false, false, {true, true, true, false}},
        {"R", false, true, true, {false, std::nullopt, std::nullopt, std::nullopt}},
        {"Ia.jpg", true, true, true, {}},
        {"Fnotes.pdf", true, true, true, {}},
        {"Sa.xml", true, false, true, {true, false, true, std::nullopt}},
        {"Sa.xml", false, true, true, {true, false, false, std::nullopt}},
        {"Sa.xml", false, true, false, {}},
        {"Sa.xml", false, false, true, {}},
        {"", true, false, false, {true, false, true, false}},
        {"", false, true, true, {false, false, std::nullopt, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanTrackingPopup(c.tag, c.clear, c.message, c.sendShown), c.plan)
            << c.tag.toStdString() << c.clear << c.message << c.sendShown;
}

}  // namespace
}  // namespace qb
