/*
 * Holds the menu logic of the tracking window as plain functions over values, with no widgets.
 * TrackingEntryChecked derives each check mark from the six flags. ClickTrackingEntry turns a
 * click into the new choices, the TrackingWindow keys to write and whether the tree is rebuilt.
 * TrackingChoicesFromSettings reduces stored flags to at most one per exclusive group, and
 * PlanTrackingPopup picks the popup entries from the first letter of a node's tag.
 */
#include "tracking/tracking_choices.h"

namespace qb {

namespace {

// The setting names that ClickTrackingEntry writes. An exclusive group always writes both of its
// keys, in the order they are listed here.
const QString kKeyByAuthor = QStringLiteral("TrackingDispatchByAuthor");
const QString kKeyByLastSaveAuthor = QStringLiteral("TrackingDispatchByLastSaveAuthor");
const QString kKeyEditorial = QStringLiteral("TrackingDisplayEditorial");
const QString kKeyLayout = QStringLiteral("TrackingDisplayLayout");
const QString kKeyClassifyByForm = QStringLiteral("TrackingClassifyByForm");
const QString kKeyAutomaticUpdate = QStringLiteral("TrackingAutomaticUpdate");

}  // namespace

bool TrackingEntryChecked(const TrackingChoices& c, TrackingEntry entry) {
    switch (entry) {
    // The publication-date and all-stories entries have no flag of their own: each is checked
    // exactly when both flags of its group are off.
    case TrackingEntry::DispatchByPublicationDate: return !c.dispatchByAuthor && !c.dispatchByLastSaveAuthor;
    case TrackingEntry::DispatchByAuthor: return c.dispatchByAuthor;
    case TrackingEntry::DispatchByLastSaveAuthor: return c.dispatchByLastSaveAuthor;
    case TrackingEntry::DisplayAllStories: return !c.displayEditorial && !c.displayLayout;
    case TrackingEntry::DisplayEditorial: return c.displayEditorial;
    case TrackingEntry::DisplayLayout: return c.displayLayout;
    case TrackingEntry::ClassifyByForm: return c.classifyByForm;
    case TrackingEntry::AutomaticUpdate: return c.automaticUpdate;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

std::optional<TrackingChoiceStep> ClickTrackingEntry(const TrackingChoices& before, TrackingEntry entry) {
    TrackingChoiceStep step;
    // The step starts as a copy of the current choices, and each branch below changes only its own
    // flags.
    step.after = before;
    TrackingChoices& after = step.after;
    const auto dispatch = [&](bool byAuthor, bool byLastSaver) {
        after.dispatchByAuthor = byAuthor;
        after.dispatchByLastSaveAuthor = byLastSaver;
        // Both keys of the group are written on every click, so the other flag is stored as off.
        // Going from last saver to author writes ByAuthor=1, then ByLastSaveAuthor=0.
        step.keys = {{kKeyByAuthor, byAuthor}, {kKeyByLastSaveAuthor, byLastSaver}};
    };
    const auto display = [&](bool editorial, bool layout) {
        after.displayEditorial = editorial;
        after.displayLayout = layout;
        step.keys = {{kKeyEditorial, editorial}, {kKeyLayout, layout}};
    };
    switch (entry) {
    case TrackingEntry::ClassifyByForm:
        // The two on-off entries flip on every click and are never std::nullopt.
        after.classifyByForm = !before.classifyByForm;
        step.keys = {{kKeyClassifyByForm, after.classifyByForm}};
        return step;
    case TrackingEntry::AutomaticUpdate:
        after.automaticUpdate = !before.automaticUpdate;
        step.keys = {{kKeyAutomaticUpdate, after.automaticUpdate}};
        // Automatic update changes only the setting, so the tree is not built again. Every other
        // step keeps scan true.
        step.scan = false;
        return step;
    default: break;
    }
    // The exclusive entries act only when not checked yet.
    if (TrackingEntryChecked(before, entry))
        return std::nullopt;
    // Here the entry is known to be unchecked. Clicking by publication date while author dispatch
    // is on sets both dispatch flags and both keys to false.
    switch (entry) {
    case TrackingEntry::DispatchByPublicationDate: dispatch(false, false); break;
    case TrackingEntry::DispatchByAuthor: dispatch(true, false); break;
    case TrackingEntry::DispatchByLastSaveAuthor: dispatch(false, true); break;
    case TrackingEntry::DisplayAllStories: display(false, false); break;
    case TrackingEntry::DisplayEditorial: display(true, false); break;
    case TrackingEntry::DisplayLayout: display(false, true); break;
    default: break;
    }
    return step;
}

TrackingChoices TrackingChoicesFromSettings(const TrackingWindowSettings& stored) {
    TrackingChoices choices;
    choices.dispatchByLastSaveAuthor = stored.dispatchByLastSaveAuthor;
    // When the file holds both flags, last saver wins: stored {author 1, last saver 1} gives
    // {author 0, last saver 1}. Layout wins over editorial in the same way.
    choices.dispatchByAuthor = stored.dispatchByAuthor && !stored.dispatchByLastSaveAuthor;
    choices.displayLayout = stored.displayLayout;
    choices.displayEditorial = stored.displayEditorial && !stored.displayLayout;
    choices.classifyByForm = stored.classifyByForm;
    choices.automaticUpdate = stored.automaticUpdate;
    return choices;
}

TrackingPopupPlan PlanTrackingPopup(const QString& tag, bool clearAllowed, bool messageEnabled, bool sendShown) {
    TrackingPopupPlan plan;
    // An empty tag gives a null QChar, which matches none of the letters below and falls to the
    // last case.
    const QChar letter = tag.isEmpty() ? QChar() : tag.front();
    if (letter == u'I' || letter == u'F')
        return plan;
    if (letter == u'R') {
        // With clearing allowed, an R node shows the menu with both delete entries and hides send.
        // Without it, no menu is shown.
        if (clearAllowed)
            plan = {true, true, true, false};
        return plan;
    }
    if (letter == u'S') {
        // An S node leaves the send entry as the story's click set it. Without clearing, the menu
        // appears only when messages are on and send is shown, with both delete entries hidden.
        if (clearAllowed)
            plan = {true, false, true, std::nullopt};
        else if (messageEnabled && sendShown)
            plan = {true, false, false, std::nullopt};
        return plan;
    }
    // Any other tag shows only delete-inside when clearing is allowed. Otherwise there is no menu,
    // delete-inside is left unset and the other two entries are hidden.
    if (clearAllowed)
        return {true, false, true, false};
    return {false, false, std::nullopt, false};
}

}  // namespace qb
