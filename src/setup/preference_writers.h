#pragma once

#include <QFont>
#include <QString>
#include <QtGlobal>

namespace qb {

// The preferences that are stored and applied the moment the user confirms a colour or a font:
// they stand even when the preferences window is then cancelled.

// Background slots: 0 the story parts, 1 the teleprompter, 2 the sending logs, 3 (and any other)
// the left margin. The parts, the signature field while a signature button is on, and the story
// frame take their colour at once.
void StoreBackgroundColor(int slot, qint32 colour);
qint32 BackgroundColorOf(int slot);

// Pure green is taken as yellow: the note marker's green would read as the search marks.
void StoreBookmarksColor(qint32 colour);

// Nodes of the three metadata trees that show the old highlight take the new one, unless the
// metadata is locked.
void StoreInformationsColor(qint32 colour);

void StoreInterColor(int level, qint32 colour);

// The publications tree is loaded again in its view so that its nodes take the colour.
void StoreClassificationColor(bool general, qint32 colour);

// Stores a font slot and re-fonts what shows it: parts 0 to 5; part 6 by slot 6 in the normal
// view and by slot 7 in the Zoom view; slot 8 (the teleprompter) changes nothing on screen.
void StoreFont(int slot, const QFont& font);

// The colour a confirmed colour dialog gives: the start value kept when the colour is the one the
// dialog started from, so that a system colour stays a system colour.
qint32 ChosenColorValue(qint32 start, const QColor& chosen);

// What OK changes in the main window besides storing: the backup timer and its countdown, the
// emptied status panels, the typography menu, the Tab key, the status panels' widths, a repaint.
void ApplyPreferencesAtOk();

}  // namespace qb
