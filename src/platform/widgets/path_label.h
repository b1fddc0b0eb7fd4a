#pragma once

#include <QLabel>

namespace qb {

// A label that shows a folder or file path: a path longer than the label is drawn shortened in
// its middle, where the ends (the disk and the last folders) stay readable, and the tooltip gives
// it whole. text() stays the whole path, for the code that keeps it there.
class PathLabel : public QLabel {
    Q_OBJECT

public:
    explicit PathLabel(QWidget* parent = nullptr);

    // The path followed by a tail that is always drawn whole (a file's size after its path): only
    // the path gives way when the label is too narrow. text() is the path and the tail.
    void SetPathAndTail(const QString& path, const QString& tail);

    // The text as drawn at the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString ElidedToFit(const QString& path, int width) const;

    QString tail_;
};

}  // namespace qb
