/*
 * Wraps a style standard picture in an icon engine that asks the application style for the icon
 * only on its first paint, measurement or query. The result is cached in an optional that all
 * copies of the engine share, and every engine call is forwarded to that cached icon.
 */
#include "platform/widgets/deferred_style_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace qb {

namespace {

class DeferredStyleIconEngine : public QIconEngine {
public:
    explicit DeferredStyleIconEngine(QStyle::StandardPixmap picture)
        : picture_(picture), icon_(std::make_shared<std::optional<QIcon>>()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The size is divided by the scale before being passed, together with the scale, to
        // QIcon::pixmap. For example, 32×32 at scale 2 asks for 16×16 at ratio 2.
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString iconName() override { return Icon().name(); }
    QString key() const override { return QStringLiteral("DeferredStyleIconEngine"); }
    // Copies share the one picture, asked for once whichever copy is drawn first.
    QIconEngine* clone() const override { return new DeferredStyleIconEngine(*this); }

private:
    // The first call of any kind fills the shared optional, and later calls on this engine or its
    // clones reuse it without asking the style again.
    const QIcon& Icon() {
        if (!icon_->has_value())
            *icon_ = QApplication::style()->standardIcon(picture_);
        return **icon_;
    }

    QStyle::StandardPixmap picture_;
    std::shared_ptr<std::optional<QIcon>> icon_;
};

}  // namespace

QIcon DeferredStyleIcon(QStyle::StandardPixmap picture) {
    return QIcon(new DeferredStyleIconEngine(picture));
}

}  // namespace qb
