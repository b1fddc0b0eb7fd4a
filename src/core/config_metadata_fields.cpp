#include "core/config_metadata_fields.h"



#include "core/config_reading.h"
#include "core/config_sections.h"
#include "core/config_transmission.h"
#include "core/configuration_hooks.h"

namespace qb {

bool gCreationDateVisible;
bool gLastSaveDateVisible;
QString gAuthor;
QString gEmail;
QString gGroup;
QString gInitials;
QString gColdStoryName;

std::array<MetadataFieldEntry, kMetadataFieldCount> gMetadataFields;

namespace {

// Where one field's element puts its values beside gMetadataFields.
struct FieldRule {
    const char* element;
    QString* identity = nullptr;      // the identity variable the value goes to
    bool ownLogin = false;            // the value is also the user's login of the FTP servers
    bool* shownFlag = nullptr;        // True when the element is present, False when hidden
    QString* nameVariable = nullptr;  // receives Name
};

// In the order of MetadataField.
const std::array<FieldRule, kMetadataFieldCount>& FieldRules() {
    static const std::array<FieldRule, kMetadataFieldCount> rules = {{
        {.element = "CreationDate", .shownFlag = &gCreationDateVisible},
        {.element = "LastSaveDate", .shownFlag = &gLastSaveDateVisible},
        {.element = "Author", .identity = &gAuthor, .ownLogin = true},
        {.element = "Email", .identity = &gEmail},
        {.element = "Group", .identity = &gGroup},
        {.element = "Initials", .identity = &gInitials},
        {.element = "PublicationDate"},
        {.element = "PublicationNumber"},
        {.element = "ColdStory", .nameVariable = &gColdStoryName},
        {.element = "EventDate"},
        {.element = "Publication"},
        {.element = "Classification"},
        {.element = "SectionGeneral"},
        {.element = "SubSectionGeneral"},
        {.element = "SectionLocal"},
        {.element = "SubSectionLocal"},
        {.element = "CodeLocal1"},
        {.element = "CodeLocal2"},
    }};
    return rules;
}

MetadataFieldEntry ReadField(const FieldRule& rule, const XmlNode& element) {
    const auto attribute = [&element](const char* name) { return AttributeText(element, QString::fromLatin1(name)); };
    MetadataFieldEntry entry;
    entry.present = true;
    entry.name = attribute("Name");
    entry.hidden = attribute("Visible") == u"false";
    entry.mandatory = attribute("Mandatory") == u"true";
    entry.enabled = attribute("Enabled") != u"false";
    entry.buttonName = attribute("ButtonName");

    if (rule.shownFlag != nullptr) *rule.shownFlag = !entry.hidden;
    if (rule.nameVariable != nullptr) *rule.nameVariable = entry.name;
    if (rule.identity != nullptr) {
        // The user's own entry in the preferences file wins over the newsroom's default.
        const QString value = IdentificationEntry(QString::fromLatin1(rule.element)).value_or(element.text());
        *rule.identity = value;
        if (rule.ownLogin && !gFTPServerUsers.isEmpty()) gFTPServerUsers[0] = value;
    }
    return entry;
}

}  // namespace

void ParseMetadataFields(const XmlNode& metadata) {
    for (int field = 0; field < kMetadataFieldCount; ++field) {
        const FieldRule& rule = FieldRules()[field];
        const XmlNode element = ChildElement(metadata, QString::fromLatin1(rule.element));
        gMetadataFields[field] = element.isNull() ? MetadataFieldEntry() : ReadField(rule, element);
    }
}

void ResetMetadataFieldSettings() {
    gCreationDateVisible = false;
    gLastSaveDateVisible = false;
    gAuthor.clear();
    gEmail.clear();
    gGroup.clear();
    gInitials.clear();
    gColdStoryName.clear();
    gMetadataFields.fill(MetadataFieldEntry());
}

}  // namespace qb
