#pragma once

#include <QString>

namespace qb {

class XmlNode;

// The section readers that ParseConfiguration calls after the transmission, workflow and TextML
// ones, in this order. Each is given the element the loader found (or the document element for
// the sections it looks up itself); the loader has already checked that the required ones exist.
void ParseMetadataFields(const XmlNode& metadata);
void ParseKeywords(const XmlNode& root);
void ParseTaxonomy(const XmlNode& root);
void ParseForms(const XmlNode& metadata);
void ParseStatus(const XmlNode& metadata);
void ParseGenre(const XmlNode& metadata);
void ParseStorySection(const XmlNode& story);
void ParseNewsServices(const XmlNode& root);
void ParsePublications(const XmlNode& publications);  // holds at least one Publication

// Values of those sections that the main window reads; their readers fill them.
extern QString gAuthor;                          // "": the user's name (Metadata Author)
extern bool gKeywordsVisible;                    // False: at least one keyword category is shown
extern bool gTaxonomyVisible;                    // False: the taxonomy is in use
extern bool gEditionMultipleClipboardVisible;    // False: the configuration offers the multiple clipboard

}  // namespace qb
