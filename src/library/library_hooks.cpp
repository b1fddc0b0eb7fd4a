/*
 * Built on first call and shared by the whole program.
 */
#include "library/library_hooks.h"

namespace qb {

LibraryHooks& libraryHooks() {
    static LibraryHooks hooks;
    return hooks;
}

}  // namespace qb
