/*
 * Keeps one shared hooks record, built the first time it is asked for.
 */
#include "transmission/transmission_hooks.h"

namespace qb {

TransmissionHooks& transmissionHooks() {
    static TransmissionHooks hooks;
    return hooks;
}

}  // namespace qb
