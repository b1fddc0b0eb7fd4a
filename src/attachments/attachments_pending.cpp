// The image and attached-file panes are not built yet: their commands do nothing for now.
#include "attachments/attachments_services.h"

namespace qb {

void AddImage(QString& /*path*/) {}
void ModifyImage() {}
void RemoveImage() {}
void cmdIPTCImage_Click() {}

void AddOtherFile(QString& /*path*/) {}
void ModifyOtherFile() {}
void RemoveOtherFile() {}
void ClearImagesAndOtherFiles() {}
QString ShortenForDisplay(const QString& /*text*/, int /*maximum*/) { return {}; }

}  // namespace qb
