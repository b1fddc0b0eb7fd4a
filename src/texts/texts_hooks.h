#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace qb {

// What the Interface reader asks of the parts of the program above it; the main window fills
// these in when it is built. An empty hook does nothing (or finds nothing): the reader then
// fills the text variables only.
struct TextsHooks {
    // The main window's menu item called name, or element index of the item array called name
    // (-1 for an item of its own); nullptr when there is none.
    std::function<QAction*(const QString& name, int index)> MenuItemNamed;
    // Any other control of the main window by its name; nullptr when there is none.
    std::function<QWidget*(const QString& name)> ControlNamed;
    // Adds the roots of the images and other-files trees with their captions, once.
    std::function<void()> AddAttachmentTreeRoots;
    // The keep-metadata check box takes the caption of its label and its width.
    std::function<void()> KeepMetadataBoxFromLabel;
};

TextsHooks& textsHooks();

}  // namespace qb
