#pragma once

#include <QFrame>
#include <QMainWindow>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

namespace qb {

// Controls of the main window are found by the names the rest of the program uses: a single
// control by its own name ("treeKeywords"), item i of a control array by the array's name, an
// underscore and the index ("TextBox_3", "cmdSignature_1").
inline QString ControlName(const QString& arrayName, int index) {
    return arrayName + QLatin1Char('_') + QString::number(index);
}

template <class Control, class... Args>
Control* NewControl(QWidget* parent, const QString& name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    return control;
}

// The window's client area, in which the controls that are not inside a frame lie (the main
// window's central widget, made on first use).
inline QWidget* ClientArea(QMainWindow& window) {
    if (!window.centralWidget()) {
        auto* area = new QWidget(&window);
        area->setObjectName(QStringLiteral("ClientArea"));
        window.setCentralWidget(area);
    }
    return window.centralWidget();
}

// A splitter bar: a thin bar in the window's own colour that the user drags. Vertical bars
// divide left from right, horizontal bars top from bottom.
inline QFrame* NewSplitterBar(QWidget* parent, const QString& name, Qt::Orientation direction) {
    constexpr int kThickness = 4;
    auto* bar = NewControl<QFrame>(parent, name);
    bar->setFrameShape(QFrame::NoFrame);
    bar->setAutoFillBackground(true);
    if (direction == Qt::Vertical) {
        bar->setFixedWidth(kThickness);
        bar->setCursor(Qt::SplitHCursor);
    } else {
        bar->setFixedHeight(kThickness);
        bar->setCursor(Qt::SplitVCursor);
    }
    return bar;
}

// A tree view as the window's trees are: one column, no header.
inline QTreeWidget* NewTree(QWidget* parent, const QString& name) {
    auto* tree = NewControl<QTreeWidget>(parent, name);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    return tree;
}

}  // namespace qb
