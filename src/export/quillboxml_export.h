#pragma once

#include <QString>

#include "export/destination_export.h"

namespace qb {

// The native export: the staged copy gSendFolder & the text of gNode, stamped for the send and
// saved over itself in its own encoding. The last-save stamp (StampLastSave: LastSaveDate named
// by the labels' last-save caption, LastSaveTime, LastSaveAuthor) moves to the end of Metadata; a Log of type logType with gLogText joins
// Logs while the story history is shown. In the workflow mode the copy is made self-contained
// (notes removed, each image and file href "file:///" & its bare file name), the folder tree
// is built and gExportDestination ends in it. gLogStoryFile, gPublicationLevels and
// gExportDestinationFolder are set.
// False, with nothing saved, when the copy does not parse, has no Metadata or cannot be saved
// (the first and last are reported): the sender then sends nothing.
bool ExportQuillboxML(QString& logType, int& mode, const ExportLabels& labels = CurrentExportLabels());

// An href of the self-contained copy: the bare file name (either separator, a leading
// "file:///" dropped first) after "file:///".
QString SelfContainedHref(const QString& href);

}  // namespace qb
