#include "platform/widgets/bundled_icons.h"

#include <QFile>

// Resources compiled into a static library are registered only when asked for by name, and the
// macro must be used outside any namespace.
static void RegisterIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace qb {

void EnsureBundledIcons() {
    static const bool registered = (RegisterIconResources(), true);
    Q_UNUSED(registered);
}

QIcon BundledIcon(const QString& name, int side) {
    EnsureBundledIcons();
    QIcon icon;
    for (const int size : {side, 2 * side}) {
        const QString file = QStringLiteral(":/icons/png/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QIcon ThemeOrBundledIcon(const QString& themeName, const QString& name, int side) {
    const QIcon bundled = BundledIcon(name, side);
    if (themeName.isEmpty())
        return bundled;
    return QIcon::fromTheme(themeName, bundled);
}

}  // namespace qb
