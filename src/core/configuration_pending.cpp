#include "core/config_sections.h"

namespace qb {

void ParseMetadataFields(const XmlNode&) {}  // not built yet
void ParseKeywords(const XmlNode&) {}        // not built yet
void ParseTaxonomy(const XmlNode&) {}        // not built yet
void ParseForms(const XmlNode&) {}           // not built yet
void ParseStatus(const XmlNode&) {}          // not built yet
void ParseGenre(const XmlNode&) {}           // not built yet
void ParseStorySection(const XmlNode&) {}    // not built yet
void ParseNewsServices(const XmlNode&) {}    // not built yet
void ParsePublications(const XmlNode&) {}    // not built yet

}  // namespace qb
