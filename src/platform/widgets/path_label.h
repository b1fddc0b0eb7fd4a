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

    // The text as drawn at the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qb
