// Reading a photo's IPTC data into the program-wide dataset variables and the keyword list.
#include <QFile>

#include "attachments/attachments_services.h"
#include "attachments/iptc_reader.h"
#include "core/globals.h"
#include "platform/prompts/prompts.h"
#include "attachments/attachment_controls.h"
#include "core/window_controls.h"

namespace qb {

void ReadIPTC(const QString& path) {
    ClearIPTCData();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return;  // no IPTC data; the keyword list keeps what it holds
    QStringList* keywordList = HasWindowControls() ? &AttachmentsUi().lstIPTCKeywords : nullptr;
    if (keywordList)
        keywordList->clear();
    const qint64 size = file.size();
    const QByteArray data = file.read(size);
    file.close();
    if (data.size() != size)
        AppPrompts().Message(QStringLiteral("Error reading file ..."), MessageIcon::None, MessageButtons::OK);

    const IPTCValues values = ParseIPTC(data);
    for (const IPTCDatasetVariable& variable : kIPTCDatasetVariables)
        *variable.value = values.Value(variable.dataset);
    if (keywordList)
        keywordList->append(values.keywords);
}

}  // namespace qb
