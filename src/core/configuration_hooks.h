#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace qb {

class XmlNode;

// The points of a load at which what the configuration just read is shown on the controls, in
// the order the loader reaches them. Start comes before the file is opened; each section's point
// comes right after that section was read, so a load stopped by a missing section has shown
// what the sections before it read; of a load that succeeded, Publications comes after the texts
// were read and the document freed, then Finish; a load that failed ends with Failed instead.
enum class ConfigurationStep {
    Start,
    FTPTransmission,
    SMTPTransmission,
    Workflow,
    MetadataFields,
    Keywords,
    Taxonomy,
    Forms,
    Status,
    Genre,
    Story,
    NewsServices,
    Publications,
    Finish,
    Failed,
};

// What the configuration loader asks of the parts of the program above it; the main window fills
// these in when it is built (and a test that loads data alone may do the same). An empty hook
// does nothing: a load then fills the variables and tables only.
struct ConfigurationHooks {
    // Shows on the controls what the section just read holds.
    std::function<void(ConfigurationStep)> Apply;
    // Reads the Interface and Messages texts of the document element.
    std::function<void(const XmlNode& root)> ReadTexts;
    // The workstation's own entry of the Identification preferences for key; nothing when the
    // preferences file has none.
    std::function<std::optional<QString>(const QString& key)> IdentificationEntry;
};

ConfigurationHooks& configurationHooks();

void ApplyConfigurationStep(ConfigurationStep step);
std::optional<QString> IdentificationEntry(const QString& key);

}  // namespace qb
