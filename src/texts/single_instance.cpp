#include "texts/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>
#include <optional>

#include "core/config_reading.h"
#include "core/globals.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/prompts.h"
#include "platform/xml/xml_document.h"
#include "texts/interface_texts.h"
#include "texts/texts_services.h"

namespace qb {

namespace {

// One lock per program folder: copies installed in other folders are other programs.
QString InstanceLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    const QByteArray id =
        QCryptographicHash::hash(QDir(ProgramFolder()).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + QStringLiteral("/") + kProductName + QStringLiteral("-") + QString::fromLatin1(id) +
           QStringLiteral(".lock");
}

std::unique_ptr<QLockFile>& HeldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

std::optional<bool>& PreviousInstance() {
    static std::optional<bool> previous;
    return previous;
}

// Whether the configuration forbids a second copy. Only a file whose Messages section is present
// applies the rule, as a load of that file would.
bool ConfigurationForbidsSecondCopy(const XmlNode& root) {
    if (root.isNull() || ChildElement(root, QStringLiteral("Messages")).isNull()) return false;
    mMultipleInstances = AttributeText(ChildElement(root, QStringLiteral("Interface")),
                                       QStringLiteral("MultipleInstances")) != u"false";
    return !mMultipleInstances;
}

}  // namespace

bool PreviousInstanceRunning() {
    std::optional<bool>& previous = PreviousInstance();
    if (!previous) {
        auto lock = std::make_unique<QLockFile>(InstanceLockPath());
        // Never judged stale by age: a copy may run for days. A lock whose process has gone is
        // still recognised as stale and taken over.
        lock->setStaleLockTime(0);
        const bool claimed = lock->tryLock(0);
        // A lock that cannot be made at all (no writable folder) tells nothing: no previous copy.
        previous = !claimed && lock->error() == QLockFile::LockFailedError;
        if (claimed) HeldLock() = std::move(lock);
    }
    return *previous;
}

bool SingleInstanceAllowsStart() {
    if (!PreviousInstanceRunning()) return true;
    XmlDocument document;
    if (!document.load(gConfigurationPath)) return true;
    const XmlNode root = document.documentElement();
    if (!ConfigurationForbidsSecondCopy(root)) return true;

    ParseMessages(root);
    AppPrompts().Beep();
    AppPrompts().Message(gMsgNotMultipleInstance, MessageIcon::Critical);
    return false;
}

}  // namespace qb
