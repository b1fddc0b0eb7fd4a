#pragma once

#include <QIcon>
#include <QString>

class QObject;

namespace qb {

// What the workflow windows share of their look.

// Head and shoulders, one person (a user) or two side by side (a group); the built-in pictures
// have no people.
QIcon PeopleIcon(int people, int side);

// A menu command's caption as a window title: the mnemonic marks go, a doubled one stands for
// itself. "" without a main window.
QString MenuCaptionAsTitle(const QObject* command);

}  // namespace qb
