#include "core/configuration.h"

#include "core/config_controls.h"
#include "core/config_export.h"
#include "core/config_export_exchange.h"
#include "core/config_forms.h"
#include "core/config_keywords.h"
#include "core/config_metadata_fields.h"
#include "core/config_publications.h"
#include "core/config_reading.h"
#include "core/config_required.h"
#include "core/config_sections.h"
#include "core/config_statuses.h"
#include "core/config_story_sections.h"
#include "core/config_transmission.h"
#include "core/config_workflow.h"
#include "core/configuration_hooks.h"
#include "core/globals.h"
#include "platform/locale/user_locale.h"
#include "platform/prompts/prompts.h"
#include "platform/xml/xml_document.h"

namespace qb {

QString gConfigurationVersion;
QString gStoriesEncoding;
QString gConfigurationDescription;
QString gConfigurationLanguage;
QString gClient;

namespace {

QString lastError;
bool loading = false;

// Holds the re-entrance guard for the length of one load, whatever way it ends.
class LoadingScope {
public:
    LoadingScope() { loading = true; }
    ~LoadingScope() { loading = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};

bool Fail(const QString& text) {
    lastError = text;
    ShowConfigurationError(text);
    ApplyConfigurationStep(ConfigurationStep::Failed);
    return false;
}

bool FailMissing(RequiredPart part) {
    return Fail(MissingPartText(gConfigurationPath, part));
}

void ReadRootAttributes(const XmlNode& root) {
    gConfigurationVersion = AttributeTextOr(root, QStringLiteral("Version"), QStringLiteral("???"));
    gStoriesEncoding = AttributeText(root, QStringLiteral("StoriesEncoding")) == u"UTF-8"
                           ? QStringLiteral("UTF-8")
                           : QStringLiteral("ISO-8859-1");
    gConfigurationDescription = AttributeText(root, QStringLiteral("Description"));
    gConfigurationLanguage = AttributeText(root, QStringLiteral("Language"));
    UseNewsroomLanguage(gConfigurationLanguage);  // before any date of the newsroom is shown
    gClient = AttributeText(root, QStringLiteral("Client"));
}

// The sections in their fixed order, each shown on the controls as soon as it is read, but for the
// publications, shown once the document is freed. A missing required section stops here: what the
// earlier sections stored stays, the later ones are not read.
bool ReadSections(const XmlNode& root) {
    const XmlNode ftpTransmission = ChildElement(root, QStringLiteral("FTPTransmission"));
    if (ftpTransmission.isNull()) return FailMissing(RequiredPart::FTPTransmission);
    ParseFTPTransmission(root, ftpTransmission);
    ApplyConfigurationStep(ConfigurationStep::FTPTransmission);
    ParseSMTPTransmission(root);
    ApplyConfigurationStep(ConfigurationStep::SMTPTransmission);
    ParseWorkflow(root);
    ApplyConfigurationStep(ConfigurationStep::Workflow);
    ParseTextML(root);

    const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    if (metadata.isNull()) return FailMissing(RequiredPart::Metadata);
    ParseMetadataFields(metadata);
    ApplyConfigurationStep(ConfigurationStep::MetadataFields);
    ParseKeywords(root);
    ApplyConfigurationStep(ConfigurationStep::Keywords);
    ParseTaxonomy(root);
    ApplyConfigurationStep(ConfigurationStep::Taxonomy);
    ParseForms(metadata);
    ApplyConfigurationStep(ConfigurationStep::Forms);
    ParseStatus(metadata);
    ApplyConfigurationStep(ConfigurationStep::Status);
    ParseGenre(metadata);
    ApplyConfigurationStep(ConfigurationStep::Genre);

    const XmlNode story = ChildElement(root, QStringLiteral("Story"));
    if (story.isNull()) return FailMissing(RequiredPart::Story);
    ParseStorySection(story);
    ApplyConfigurationStep(ConfigurationStep::Story);
    ParseNewsServices(root);
    ApplyConfigurationStep(ConfigurationStep::NewsServices);

    const XmlNode publications = ChildElement(root, QStringLiteral("Publications"));
    if (publications.isNull()) return FailMissing(RequiredPart::Publications);
    if (ChildElement(publications, QStringLiteral("Publication")).isNull()) {
        return FailMissing(RequiredPart::Publication);
    }
    ParsePublications(publications);
    return true;
}

}  // namespace

bool ParseConfiguration() {
    if (loading) return false;
    const LoadingScope scope;
    lastError.clear();

    ClearMessagePanel();
    ApplyConfigurationStep(ConfigurationStep::Start);
    StartNewsMLMapping();

    {
        XmlDocument document;  // white space kept
        if (!document.load(gConfigurationPath)) {
            return Fail(ParseErrorText(gConfigurationPath, document.parseError()));
        }
        const XmlNode root = document.documentElement();
        ReadRootAttributes(root);
        if (!ReadSections(root)) return false;
        if (configurationHooks().ReadTexts) configurationHooks().ReadTexts(root);
    }
    // The publications tree is the largest thing a load builds: built after the document is
    // freed, it takes the document's memory instead of spreading between the document's nodes,
    // and the allocator does not sort through its freed pieces when the document goes.
    ApplyConfigurationStep(ConfigurationStep::Publications);
    ApplyConfigurationStep(ConfigurationStep::Finish);
    return true;
}

QString LastConfigurationError() {
    return lastError;
}

void ReportConfigurationError() {
    if (lastError.isEmpty()) return;
    AppPrompts().Message(lastError, MessageIcon::Critical);
}

void ResetConfiguration() {
    gConfigurationVersion.clear();
    gStoriesEncoding.clear();
    gConfigurationDescription.clear();
    gConfigurationLanguage.clear();
    gClient.clear();
    ResetTransmissionSettings();
    ResetWorkflowSettings();
    ResetExportSettings();
    ResetMetadataFieldSettings();
    ResetKeywordSettings();
    ResetFormSettings();
    ResetStatusSettings();
    ResetStorySectionSettings();
    ResetPublicationSettings();
    lastError.clear();
}

}  // namespace qb
