/*
 * Finds the recipient's existing workflow folder and cuts the fields to the message-file limits,
 * telling the writer when anything was cut. It then writes the file, or shows a critical prompt
 * with the folder and the error text when the write fails.
 */
#include "workflow/message_delivery.h"

#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "workflow/message_limit.h"
#include "workflow/shared_folders.h"

namespace qb {

MessageDelivery DeliverWorkflowMessage(const WorkflowMessage& message) {
    const std::optional<QString> folder = ExistingWorkflowFolderOf(message.recipient);
    if (!folder)
        return MessageDelivery::NoFolder;
    bool cut = false;
    const WorkflowMessage held = HeldToMessageLimits(message, &cut);
    if (cut)
        TellMessageCut();
    QString error;
    if (WriteMessageFile(*folder, held, &error))
        return MessageDelivery::Written;
    AppPrompts().Message(*folder + QStringLiteral("\r\n") + error, MessageIcon::Critical, MessageButtons::OK,
                         DefaultButton::First, kProductName + u' ' + gAppVersion);
    return MessageDelivery::Failed;
}

}  // namespace qb
