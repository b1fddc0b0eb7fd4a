#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

// The configuration sets beside the program: "Quillbox-<name>.xml" with "TipOfTheDay-<name>.xml",
// chosen separately, either copied over the active file (gConfigurationPath, gTipOfTheDayPath).

inline const QString kConfigurationSetPrefix = QStringLiteral("Quillbox");
inline const QString kTipsSetPrefix = QStringLiteral("TipOfTheDay");

// A set's name: the file name less "<prefix>-" and less its last four characters (the extension,
// whatever it is). Empty for a name without the prefix or too short to cut.
QString SetNameOf(const QString& fileName, const QString& prefix);

// The sorted names of the sets of one kind among the visible regular files of `folder`.
QStringList ListSetNames(const QString& folder, const QString& prefix);

// The stored file a name stands for: <folder>/<prefix>-<name>.xml.
QString SetFilePath(const QString& folder, const QString& prefix, const QString& name);

// What a choice did.
struct SetChoiceResult {
    bool tipsCopied = false;
    bool configurationInstalled = false;
    QStringList errors;  // one reason per copy that did not happen; the active file stays whole
};

// Copies the chosen tips file, then the chosen configuration, over the active ones. Each copy
// is whole or not at all; the configuration must parse and hold the required sections first.
SetChoiceResult InstallChosenSets(const QString& folder, const std::optional<QString>& configurationName,
                                  const std::optional<QString>& tipsName);

}  // namespace qb
