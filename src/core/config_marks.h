#pragma once

#include <QString>

class QObject;

namespace qb {

// The marks the configuration leaves on the main window's controls for the story checks and the
// layout: a field that must be filled in carries "mandatory" in its tag, a field the newsroom
// hides carries "invisible" (some fields join it to their tag after a "/"), and a keyword
// category or taxonomy root that needs a choice ends its caption with " [*]".
inline const QString kMandatoryMark = QStringLiteral("mandatory");
inline const QString kInvisibleMark = QStringLiteral("invisible");
inline const QString kMandatoryCaptionMark = QStringLiteral(" [*]");

// "invisible" for an empty tag, else the tag, "/" and "invisible".
QString JoinInvisibleMark(const QString& tag);

// Whether the control's tag holds the word "invisible" anywhere.
bool HasInvisibleMark(const QObject* control);

}  // namespace qb
