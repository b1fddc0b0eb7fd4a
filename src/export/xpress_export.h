#pragma once

namespace qb {

// The XPress tags export: as the InDesign export (indesign_export.h), under the staged base name
// & ".xtg", with the configured prologue as first line, "@style:" paragraph styles and the toggle
// tags <B>, <I>, <U>, <V>; a part style written right before an inter-title's style gives way to
// it. A character Windows-1252 lacks becomes its nearest one, else "?".
bool ExportXPress(int& mode);

}  // namespace qb
