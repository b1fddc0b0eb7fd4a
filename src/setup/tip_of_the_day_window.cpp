// The tip window lies below the interface texts; its opener gives it its configured caption.
#include "settings/frm_tip_of_the_day.h"
#include "settings/settings_services.h"
#include "setup/dialog_owner.h"
#include "texts/interface_texts.h"

namespace qb {

void ShowTipOfTheDayWindow() {
    frmTipOfTheDay window(gTxtTipOfTheDay, DialogOwner());
    window.exec();
}

}  // namespace qb
