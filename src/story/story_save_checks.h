#pragma once

namespace qb {

// The checks a manual save of a story that is not a cold one makes first, in order: mandatory
// identity and publication fields, image captions and credits, mandatory keyword categories,
// the taxonomy, the story type, then the publication date, number and event date forms. The
// first failure is reported (message panel with the warning picture, then a beep or a message
// box) and the result is false.
bool PassSaveChecks();

}  // namespace qb
