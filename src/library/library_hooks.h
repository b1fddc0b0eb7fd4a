#pragma once

#include <functional>

namespace qb {

// What the File commands ask of the parts of the program above them; the main window fills these
// in when it is built. An empty hook does nothing (a test of this folder alone).
struct LibraryHooks {
    // The story as RTF in gRTFExportText, for printing (the export formats build it).
    std::function<void()> BuildStoryRTF;
};

LibraryHooks& libraryHooks();

}  // namespace qb
