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
#include "core/globals.h"
#include "language/synonyms_services.h"
#include "metadata/metadata_services.h"
#include "platform/prompts/prompts.h"
#include "platform/xml/xml_document.h"
#include "shell/frm_quillbox.h"
#include "shell/view_switching.h"
#include "texts/interface_texts.h"
#include "texts/texts_services.h"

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
    gClient = AttributeText(root, QStringLiteral("Client"));
}

// The sections in their fixed order. A missing required section stops here: what the earlier
// sections stored stays, the later ones are not read.
bool ReadSections(const XmlNode& root) {
    const XmlNode ftpTransmission = ChildElement(root, QStringLiteral("FTPTransmission"));
    if (ftpTransmission.isNull()) return FailMissing(RequiredPart::FTPTransmission);
    ParseFTPTransmission(root, ftpTransmission);
    ParseSMTPTransmission(root);
    ParseWorkflow(root);
    ParseTextML(root);

    const XmlNode metadata = ChildElement(root, QStringLiteral("Metadata"));
    if (metadata.isNull()) return FailMissing(RequiredPart::Metadata);
    ParseMetadataFields(metadata);
    ParseKeywords(root);
    ParseTaxonomy(root);
    ParseForms(metadata);
    ParseStatus(metadata);
    ParseGenre(metadata);

    const XmlNode story = ChildElement(root, QStringLiteral("Story"));
    if (story.isNull()) return FailMissing(RequiredPart::Story);
    ParseStorySection(story);
    ParseNewsServices(root);

    const XmlNode publications = ChildElement(root, QStringLiteral("Publications"));
    if (publications.isNull()) return FailMissing(RequiredPart::Publications);
    if (ChildElement(publications, QStringLiteral("Publication")).isNull()) {
        return FailMissing(RequiredPart::Publication);
    }
    ParsePublications(publications);
    return true;
}

// A story nobody has touched takes the default story type of the configuration just loaded, so
// that the editor shows that configuration's parts. A story with work in it keeps its own.
void ApplyDefaultStoryTypeToEmptyStory() {
    if (!HasMainWindow() || !gStoryFileName.isEmpty() || gStoryModified) return;
    gStoryTypeIndex = -1;  // applied as a fresh choice
    ApplyStoryType();
}

}  // namespace

bool ParseConfiguration() {
    if (loading) return false;
    const LoadingScope scope;
    lastError.clear();

    ClearMessagePanel();
    EmptyPublicationsTree();
    StartNewsMLMapping();

    XmlDocument document;  // white space kept
    if (!document.load(gConfigurationPath)) {
        return Fail(ParseErrorText(gConfigurationPath, document.parseError()));
    }
    const XmlNode root = document.documentElement();
    ReadRootAttributes(root);
    if (!ReadSections(root)) return false;

    ParseInterface(root);
    ParseMessages(root);
    SetConfigurationCaption();
    if (!gMetadataVisible) ShowView(QStringLiteral("Story"));
    if (gToolsSynonymsVisible) LoadSynonymsDictionaries();
    ApplyDefaultStoryTypeToEmptyStory();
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
