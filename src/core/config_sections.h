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

}  // namespace qb
