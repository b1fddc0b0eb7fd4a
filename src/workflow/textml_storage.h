#pragma once

#include <QString>

#include <array>

namespace qb {

class DocBase;

// Copies of exports and saved stories in an XML document base (the TextML server, or the folder
// store that stands for it): exports in the export base under their publication levels, saved
// stories in the tracking base under their author. Each call connects afresh. Failures to reach
// the server or the base are critical boxes titled with the product and version; the caller goes
// on in any case.

// The same-name query a server backend is given: the name escaped as XML text.
QString SameNameQuery(const QString& name);

// The collection path of an export: "/" without a publication, else one level per publication
// level up to the first empty one. Each level is one collection name whatever it holds.
QString ExportCollectionPath(const std::array<QString, 4>& levels);

// Makes the collection, removes same-name documents of it unless versions are kept, and stores
// the file there as "text/xml". True when the document was stored.
bool StoreInCollection(DocBase& base, const QString& collectionPath, const QString& name, const QString& path,
                       bool keepVersions);

// Stores folder & name (the folder ends with a separator) in the export base under the current
// gPublicationLevels. True when the document was stored.
bool StoreExportInTextML(const QString& folder, const QString& name);

// (StoreStoryInTextML, called by the story writer, is declared in workflow_services.h.) It stores
// folder & "/" & name in the tracking base under the story's Author; a story without Metadata or
// Author is not stored and nothing is said. On success the main window's second status panel
// says "Saved on TextML".

}  // namespace qb
