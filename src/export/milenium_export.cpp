#include "export/milenium_export.h"

namespace qb {

bool ExportMileniumInsert(int&) { return false; }

}  // namespace qb
