#include "workflow/message_limit.h"

#include <QLineEdit>

#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "texts/message_texts.h"
#include "workflow/message_file.h"

namespace qb {

QString MessageCutText() {
    QString text = gMsgMessageCut;
    return text.replace(QStringLiteral("###"), QString::number(kMessageTextLimit));
}

void TellMessageCut() {
    AppPrompts().Message(MessageCutText(), MessageIcon::Exclamation, MessageButtons::OK, DefaultButton::First,
                         kProductName + u' ' + gAppVersion);
}

void HoldToMessageLimit(QLineEdit& box) {
    box.setMaxLength(kMessageTextLimit);
    // Rejected input is only ever what the limit left out: the boxes have no validator.
    QObject::connect(&box, &QLineEdit::inputRejected, &box, [] { TellMessageCut(); });
}

}  // namespace qb
