#pragma once

#include <QPointer>
#include <QString>

namespace qb {

class cTooltip;

// The metadata summary: the filled-in metadata as lines of "label: value", shown as the tooltip
// of cmdMetadataTooltip. UpdateMetadataSummary (metadata_services.h) rebuilds it and what depends on
// the same controls.

// The one tooltip that carries the summary; replaced at every update.
extern QPointer<cTooltip> gMetadataTooltip;

// The summary text as the controls of the main window stand (lines separated by CR LF). Counts
// the keywords into gKeywordCount while the keywords are in use.
QString BuildMetadataSummary();

}  // namespace qb
