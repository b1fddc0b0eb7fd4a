#pragma once

namespace qb {

// The story in the editor as one rich text, for the RTF export and printing (BuildStoryRTF in
// export_services.h): the parts that hold more than blanks, in order, each ending with a
// paragraph break, without their notes and bookmarks, with the no-break marks as real no-break
// spaces, and the signature as a bold, right-aligned last paragraph in the main part's font. The
// result is left in gRTFExportText (empty for an empty story) and in rtfDraft; when images are
// wanted in RTF exports, gRTFExport receives one picture-import paragraph per attached image with
// its caption and credit lines.

}  // namespace qb
