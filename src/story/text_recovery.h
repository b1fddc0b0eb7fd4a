#pragma once

namespace qb {

// Reads the text of the damaged story file gOpenStoryPath into the parts without parsing XML:
// the text between "<Body>" and "</Body>", its common inline markup turned into formatting, split
// into the parts by their elements (what is left goes to the main text). A file cut inside its
// body gives its text up to the cut. Metadata, notes and attachments are not read. A file without
// the body's start marker is refused with a message and the editor is reset again. Always ends,
// whatever the damage.
void RecoverStoryText();

}  // namespace qb
