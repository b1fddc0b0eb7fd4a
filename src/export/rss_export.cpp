#include "export/rss_export.h"

namespace qb {

bool ExportRSS(int&) { return false; }

}  // namespace qb
