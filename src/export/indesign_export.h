#pragma once

namespace qb {

// The InDesign tagged-text export: the staged copy gExportSourceStory becomes a tagged-text file
// for page layout, written under the staged base name & ".txt" in the send folder (gExportFile):
// "<ANSI-WIN>", the configured prologue and the header lines of the story's form, then each
// part behind its paragraph style (bold, italic, underline and superscript as character tags,
// an inter-title in its own style), the signature, the captions and credits. Windows-1252 bytes;
// a character the code page lacks is written in the format's "<0x20AC>" form. In the workflow mode
// the destination folder tree is built. gExportDestination, gExportDestinationFolder and
// gLogStoryFile are set. False, with nothing written, when the copy does not parse or the file
// cannot be written (both reported).
bool ExportInDesign(int& mode);

}  // namespace qb
