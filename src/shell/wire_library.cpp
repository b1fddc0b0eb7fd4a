/*
 * Gives the library's hook the export code's RTF builder for stories.
 */
#include "shell/wire_library.h"

#include "export/export_services.h"
#include "library/library_hooks.h"

namespace qb {

void WireLibrary() {
    libraryHooks().BuildStoryRTF = BuildStoryRTF;
}

}  // namespace qb
