#pragma once

namespace qb {

// The single-instance rule, applied once at start-up, before the main window exists, so that a
// later configuration load never ends a running copy and loses its story.
//
// When another copy of this program (the same program folder) was already running when this one
// started, and the configuration file gConfigurationPath has a Messages section and an Interface
// element whose MultipleInstances attribute is exactly "false", the computer beeps, a critical
// box titled "Quillbox <version>" shows gMsgNotMultipleInstance, and the answer is False: the
// caller ends the program at once. Otherwise the answer is True. A configuration file that is
// missing or does not parse never refuses a copy.
//
// Start-up calls it after the program paths are set and a configuration given on the command
// line has been copied into place, and before the main window is created.
bool SingleInstanceAllowsStart();

// Whether another copy was already running when this one first asked. The first call claims this
// copy's instance lock, held until the program ends; a lock left by a copy that no longer runs is
// taken over. Later calls give the first answer.
bool PreviousInstanceRunning();

}  // namespace qb
