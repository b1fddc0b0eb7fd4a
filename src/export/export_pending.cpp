// The export formats are not built yet: the export commands do nothing for now.
#include "export/export_services.h"

namespace qb {

void mnuExportRTF_Click() {}
void mnuExportPDF_Click() {}
void mnuExportXSL_Click(int /*index*/) {}

void BuildTeleprompterText() {}

}  // namespace qb
