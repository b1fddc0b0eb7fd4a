// The news windows are not built yet: none opens for now.
#include "news/news_services.h"

namespace qb {

QWidget* OpenNewsWindow(const NewsWindowSetup& /*setup*/) { return nullptr; }

}  // namespace qb
