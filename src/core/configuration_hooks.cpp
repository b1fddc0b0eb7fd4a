/*
 * Keeps one ConfigurationHooks object for the program, built on first use, and calls each hook
 * only when it is set.
 */
#include "core/configuration_hooks.h"

namespace qb {

ConfigurationHooks& configurationHooks() {
    static ConfigurationHooks hooks;
    return hooks;
}

void ApplyConfigurationStep(ConfigurationStep step) {
    if (configurationHooks().Apply) configurationHooks().Apply(step);
}

std::optional<QString> IdentificationEntry(const QString& key) {
    if (!configurationHooks().IdentificationEntry) return std::nullopt;
    return configurationHooks().IdentificationEntry(key);
}

}  // namespace qb
