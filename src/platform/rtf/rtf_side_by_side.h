#pragma once

#include <QFont>
#include <string_view>

#include "platform/rtf/rtf_parser.h"

namespace qb {

// Reads an RTF document whose raw double-byte text may hold a stray lead byte before a group's
// "}", which that byte would take as its trail byte, leaving the groups around it open.
//
// The document is read first as its code pages read it, every such "}" a trail byte. That
// reading stands where it closes the document at its end and shows nothing that only misread
// text has; a sound document is read once. Otherwise a few readings go side by side through the
// document, in one pass that builds nothing: at each such "}" a reading either takes it as a trail
// byte or as the end of the lead byte's group, the lead byte then standing alone. Each reading is
// weighed by how its text reads in the code pages its groups give it, hidden and skipped text
// included, and by what it loses; the cheapest few go on. A reading that closes the document
// before something that is not text lost is dropped at once, and one that can no longer close it
// (too few "}" after bytes of the upper half left to end the groups the first reading leaves open)
// takes no more trail bytes. At the end, the cheapest reading that closes the document stands
// where it reads better than the first reading, its own lost characters apart, counting each
// group the first leaves open within the outermost against it: a copy cut short leaves its groups
// open as well, and keeps every pair of bytes where nothing tells; a file padded with NULs after
// its last "}" is no such copy. Of readings that weigh alike, the one that ends fewer groups early
// stands, then the one that skips less of the document, then the one whose stray bytes come first.
RtfContent ReadRtfContent(std::string_view input, const QFont& defaultFont);

}  // namespace qb
