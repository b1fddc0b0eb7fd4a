#pragma once

#include "workflow/message_file.h"

namespace qb {

enum class MessageDelivery {
    Written,   // the message lies in the recipient's folder
    NoFolder,  // the recipient names no existing folder under the workflow root: nothing written
    Failed,    // the folder refused the file; the user has been told
};

// Leaves the message in the workflow folder of its recipient. Only a plain name whose folder
// exists under the workflow root is written to; a missing folder is passed over in silence, as
// the folders are prepared beforehand and may be left out on purpose, but a folder that refuses
// the file is reported, since the writer would otherwise believe the note delivered. A message
// longer than a message file holds is cut to it, and the writer told so.
MessageDelivery DeliverWorkflowMessage(const WorkflowMessage& message);

}  // namespace qb
