#include "platform/widgets/bundled_icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <utility>
#include <vector>

// Resources compiled into a static library are registered only when asked for by name, and the
// macro must be used outside any namespace.
static void RegisterIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace qb {

namespace {

// A built-in picture read from its files the first time it is drawn or measured: the window
// holds several hundred of them, most on menus, lists and windows the first view does not show.
class BundledIconEngine : public QIconEngine {
public:
    using Files = std::vector<std::pair<QString, int>>;  // file and side

    explicit BundledIconEngine(Files files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("bundled"); }
    QIconEngine* clone() const override { return new BundledIconEngine(*this); }

private:
    const QIcon& Loaded() {
        if (icon_.isNull()) {
            for (const auto& [file, side] : files_)
                icon_.addFile(file, QSize(side, side));
        }
        return icon_;
    }

    Files files_;
    QIcon icon_;
};

}  // namespace

void EnsureBundledIcons() {
    static const bool registered = (RegisterIconResources(), true);
    Q_UNUSED(registered);
}

QIcon BundledIcon(const QString& name, int side) {
    EnsureBundledIcons();
    BundledIconEngine::Files files;
    for (const int size : {side, 2 * side}) {
        const QString file = QStringLiteral(":/icons/png/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            files.emplace_back(file, size);
    }
    if (files.empty())
        return QIcon();
    return QIcon(new BundledIconEngine(std::move(files)));
}

QIcon ThemeOrBundledIcon(const QString& themeName, const QString& name, int side) {
    const QIcon bundled = BundledIcon(name, side);
    if (themeName.isEmpty())
        return bundled;
    return QIcon::fromTheme(themeName, bundled);
}

}  // namespace qb
