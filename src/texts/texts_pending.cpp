#include "texts/texts_services.h"

namespace qb {

void ParseInterface(const XmlNode&) {}  // not built yet
void ParseMessages(const XmlNode&) {}   // not built yet
bool RefuseSecondInstance() { return false; }  // not built yet: a second copy goes on

}  // namespace qb
