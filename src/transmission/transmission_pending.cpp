// FTP and mail transmission are not built yet: their windows do not open for now.
#include "transmission/transmission_services.h"

namespace qb {

void ShowFTPWindow() {}
void ShowSMTPWindow() {}
void ShowCheckLogsWindow() {}

}  // namespace qb
