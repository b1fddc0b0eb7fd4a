#pragma once

#include <QString>

class QObject;

namespace qb {

// The message panel of the main window's status bar, shared by every part of the program: a
// text, with the error picture beside it for errors and refusals, whole in the panel's tooltip.
// Commands that report there clear it first. Both do nothing while the main window does not exist.
void ShowStatusMessage(const QString& text, bool error = false);
void ClearStatusMessage();

// A refusal or failed check: the text with the error picture, and a beep.
void ShowStatusWarning(const QString& text);

// A refusal of one control's value. It stays until that control's value is put right, which
// clears it through ClearStatusMessageOf, or until another message takes its place: putting one
// value right never wipes what another control has to say.
void ShowStatusWarningOf(const QObject* source, const QString& text);
void ClearStatusMessageOf(const QObject* source);

}  // namespace qb
