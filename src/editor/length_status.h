#pragma once

#include <QString>

namespace qb {

// How one story part stands against its story type's limits.
enum class LengthState { NoLimit, Within, TooMany, TooFew };

struct LengthStatus {
    LengthState state = LengthState::NoLimit;
    QString limitsText;  // "[min,max]", with "-> [lo,hi]" for the main text under photos; "" without limits
    QString countText;   // the count, with "  [n%]" outside the limits
    QString statusText;  // "caption: …" outside the limits; "" otherwise
};

// The texts of the length status, from the part's row of gTextBoxLength (minimum, count,
// maximum), the photos' text space (which lowers the main text's limits only), the part's
// caption and the two configured status texts ("###" is the number too many or missing).
LengthStatus ComputeLengthStatus(int part, int minimum, int count, int maximum, int photoTextSpace,
                                 const QString& caption, const QString& tooMuchText,
                                 const QString& notEnoughText);

// Shows the part's length status beside it (caption colour, count and limits labels, warning
// pictures) and, while gTooMuchNotEnough holds, in the status bar's length panel. Reads the
// table, writes only controls. part is 0 to 6 and is left unchanged.
void UpdateLengthStatus(int& part);

// The length status of every part the configuration shows, an empty one too: a story read into
// the editor shows each part against the limits in force, whatever the parts showed before.
void UpdateEveryLengthStatus();

// Hides the part's limits label and both warning pictures.
void HideLengthStatus(int part);

}  // namespace qb
