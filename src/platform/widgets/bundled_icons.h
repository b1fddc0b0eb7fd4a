#pragma once

#include <QIcon>
#include <QString>

namespace qb {

// The pictures built into the program (resources/icons): drawn for it, so that the window looks
// complete on a desktop without an icon theme. Each is stored at its sizes and their double.

// Makes the built-in pictures available; safe to call any number of times.
void EnsureBundledIcons();

// The built-in picture name ("save", "warning") at side by side pixels (and twice that for dense
// screens). A null icon for a name or size that is not built in.
QIcon BundledIcon(const QString& name, int side);

// The desktop theme's icon themeName when the theme has one, else the built-in picture. An empty
// theme name always gives the built-in picture.
QIcon ThemeOrBundledIcon(const QString& themeName, const QString& name, int side);

}  // namespace qb
