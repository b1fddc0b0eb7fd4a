/*
 * Gives every caller the same TextsHooks, created on first call.
 */
#include "texts/texts_hooks.h"

namespace qb {

TextsHooks& textsHooks() {
    static TextsHooks hooks;
    return hooks;
}

}  // namespace qb
