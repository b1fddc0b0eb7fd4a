#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "settings/tool_window_settings.h"

namespace qb {

// The choices of the tracking window's Preferences menu: three exclusive dispatch entries, three
// exclusive display entries and two on-off entries. Each entry's check mark follows from the
// choices: "by publication date" is checked when neither author dispatch is on, "all stories"
// when neither display filter is on.
struct TrackingChoices {
    bool dispatchByAuthor = false;
    bool dispatchByLastSaveAuthor = false;
    bool displayEditorial = false;
    bool displayLayout = false;
    bool classifyByForm = false;
    bool automaticUpdate = false;

    friend bool operator==(const TrackingChoices&, const TrackingChoices&) = default;
};

enum class TrackingEntry {
    DispatchByPublicationDate,
    DispatchByAuthor,
    DispatchByLastSaveAuthor,
    DisplayAllStories,
    DisplayEditorial,
    DisplayLayout,
    ClassifyByForm,
    AutomaticUpdate,
};

bool TrackingEntryChecked(const TrackingChoices& choices, TrackingEntry entry);

// What a click on an entry does: the choices afterwards, the keys of section TrackingWindow to
// write in this order ("1" or "0"), and whether the tree is built again. std::nullopt when the
// click changes nothing (an exclusive entry that is already checked).
struct TrackingChoiceStep {
    TrackingChoices after;
    QList<std::pair<QString, bool>> keys;
    bool scan = true;
};
std::optional<TrackingChoiceStep> ClickTrackingEntry(const TrackingChoices& before, TrackingEntry entry);

// The choices the window opens with: last saver wins over author, layout over editorial, when
// the file holds both.
TrackingChoices TrackingChoicesFromSettings(const TrackingWindowSettings& stored);

// The popup menu of the tree after a right click, from the selected node's tag: which entries are
// shown or hidden (std::nullopt: as the node's click left it) and whether the menu shows.
struct TrackingPopupPlan {
    bool show = false;
    std::optional<bool> deleteAll;
    std::optional<bool> deleteInside;
    std::optional<bool> sendMessage;

    friend bool operator==(const TrackingPopupPlan&, const TrackingPopupPlan&) = default;
};
// `sendShown` is whether the send entry is shown now (as the click on a story left it).
TrackingPopupPlan PlanTrackingPopup(const QString& tag, bool clearAllowed, bool messageEnabled, bool sendShown);

}  // namespace qb
