/*
 * Installs the shell's handlers into the configuration loader's hooks: one dispatch over the
 * configuration steps, a reader for the interface and message texts, and a lookup of
 * identification keys in the ini file. Each hook is assigned here and nowhere else in this file,
 * so calling WireCore again only sets the same functions once more.
 */
#include "shell/wire_core.h"

#include "core/configuration_hooks.h"
#include "editor/configuration_apply.h"
#include "metadata/configuration_apply.h"
#include "platform/locale/user_locale.h"
#include "settings/ini_access.h"
#include "shell/configuration_apply.h"
#include "texts/message_texts.h"
#include "texts/texts_services.h"

namespace qb {

namespace {

// Sends each configuration step to the apply function of the part it configures. Start does
// nothing, and Story applies three sets in turn: story parts, then signature, then notes.
void ApplyStep(ConfigurationStep step) {
    switch (step) {
    case ConfigurationStep::Start: break;
    case ConfigurationStep::FTPTransmission: ApplyFTPCommands(); break;
    case ConfigurationStep::SMTPTransmission: ApplyMailCommands(); break;
    case ConfigurationStep::Workflow: ApplyWorkflowCommands(); break;
    case ConfigurationStep::MetadataFields: ApplyMetadataFieldsConfiguration(); break;
    case ConfigurationStep::Keywords: ApplyKeywordsConfiguration(); break;
    case ConfigurationStep::Taxonomy: ApplyTaxonomyConfiguration(); break;
    case ConfigurationStep::Forms: ApplyStoryTypesConfiguration(); break;
    case ConfigurationStep::Status: ApplyStatusConfiguration(); break;
    case ConfigurationStep::Genre: ApplyGenreConfiguration(); break;
    case ConfigurationStep::Story:
        ApplyStoryPartsConfiguration();
        ApplySignatureConfiguration();
        ApplyNotesConfiguration();
        break;
    case ConfigurationStep::NewsServices: ApplyNewsServicesCommands(); break;
    case ConfigurationStep::Publications: ApplyPublicationsConfiguration(); break;
    case ConfigurationStep::Finish: FinishConfigurationLoad(); break;
    // The publications of the last load are renewed by the next one, or go when it fails.
    case ConfigurationStep::Failed: EmptyPublicationsTree(); break;
    }
}

// Interface texts are parsed before messages, and the interface language is set only after
// ParseMessages has run, from gMessagesLanguage.
void ReadTexts(const XmlNode& root) {
    ParseInterface(root);
    ParseMessages(root);
    UseInterfaceLanguage(gMessagesLanguage);  // the buttons of a message box speak its language
}

}  // namespace

void WireCore() {
    ConfigurationHooks& hooks = configurationHooks();
    hooks.Apply = ApplyStep;
    hooks.ReadTexts = ReadTexts;
    // Identification values are read by key from the ini file's identification section.
    hooks.IdentificationEntry = [](const QString& key) { return ReadIniKey(kSectionIdentification, key); };
}

}  // namespace qb
