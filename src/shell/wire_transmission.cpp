#include "shell/wire_transmission.h"

#include <QCoreApplication>

#include "shell/frm_quillbox.h"
#include "transmission/transmission_hooks.h"

namespace qb {

void WireTransmission() {
    transmissionHooks().ShowMainWindow = [] {
        MainWindow().show();
        MainWindow().activateWindow();
    };
    // Before the event loop runs (a login at start-up) this does nothing: the start-up learns the
    // outcome from the login itself and returns without starting the loop.
    transmissionHooks().EndProgram = [] { QCoreApplication::exit(0); };
}

}  // namespace qb
