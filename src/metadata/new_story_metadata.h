#pragma once

namespace qb {

// The metadata panel's share of a new story (InitializeStory runs them in its order).

// Kept (gKeepMetadata on a new story), only one classification family stays filled (the general
// wins); not kept, every field is emptied, status and genre go back to their defaults and the
// trees lose their marks, chosen topics and added keywords. The creation and save dates are
// emptied either way, and the classification family and the general section's lock follow what
// stays filled.
void ResetMetadataForNewStory(bool keep);

// The signature emptied and disabled, its buttons released.
void ResetSignature();

// The identity row shows the author, e-mail, group and initials of the preferences.
void ShowAuthor();

}  // namespace qb
