#include "core/config_export.h"

#include "core/config_export_exchange.h"
#include "core/config_export_layout.h"

namespace qb {

void ParseExportFormats(const XmlNode& exportFormats) {
    // A new configuration never keeps a setting of a format it no longer describes.
    ResetExportSettings();
    ParseQuillboxML(exportFormats);
    ParseNewsML(exportFormats);
    ParseNITF(exportFormats);
    ParseInDesign(exportFormats);
    ParseXPress(exportFormats);
    ParseRSS(exportFormats);
    ParseEditWorksQTrans(exportFormats);
    ParseMileniumInsert(exportFormats);
}

void ResetExportSettings() {
    ResetLayoutExportSettings();
    ResetExchangeExportSettings();
}

}  // namespace qb
