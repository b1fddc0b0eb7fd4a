#pragma once

#include <QString>
#include <QtGlobal>

namespace qb {

// A byte count as the send windows and attachment panes show it: "1,023 bytes", "1.50 KB",
// "10.0 MB", "1.00 GB", with the user's decimal and thousands separators.
QString FormatFileSize(qint32 bytes);

// The text with the accented letters of French and its neighbours replaced by their plain letter
// (é → e, Ü → U); letters outside that set, such as Å or á, are kept.
QString RemoveAccents(const QString& text);

// Red, green and blue of a stored colour value as decimal texts ("0" to "255"). A system colour
// is resolved to its current value first; -1 (no colour) leaves the three texts as they are.
void SplitColorRGB(qint32 colour, QString& red, QString& green, QString& blue);

// An IPTC text made fit for one line: every line break and tab becomes "/". With
// macintoshAccents, the accented letters and quotes written by a Macintosh (Mac OS Roman) are
// turned into their Windows equivalents. The text holds one character per byte of the record,
// decoded as Windows-1252.
QString CleanIPTCText(const QString& text, bool macintoshAccents);

// The part of a fixed-size text buffer before its first NUL; a value without NUL is whole.
QString TrimAtNull(const QString& value);

// Blanks (spaces only, not tabs or breaks) removed at both ends, as typed fields and stored
// texts are compared.
QString TrimBlanks(const QString& text);

// One line of at most `maximum` characters (plus " [...]" when cut) for trees, tooltips and
// messages: line breaks, tabs, the written sequence "\n" and every other control character
// become blanks; a cut falls before a blank.
QString ShortenForDisplay(const QString& text, int maximum);

}  // namespace qb
