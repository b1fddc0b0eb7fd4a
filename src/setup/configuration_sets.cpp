/*
 * Finds the configuration and tips sets in a folder by their file names and installs the chosen
 * ones. SetNameOf turns a file name into a set name, and ListSetNames applies it to every visible
 * file and sorts the names. SetFilePath turns a name back into the .xml file that
 * InstallChosenSets copies over the active one.
 */
#include "setup/configuration_sets.h"

#include "core/configuration_install.h"
#include "core/globals.h"
#include "setup/folder_listing.h"

namespace qb {

namespace {

constexpr int kCutLength = 4;  // what is taken off the end: ".xml", ".bak", ...

QString Lead(const QString& prefix) {
    return prefix + QLatin1Char('-');
}

}  // namespace

QString SetNameOf(const QString& fileName, const QString& prefix) {
    const QString lead = Lead(prefix);
    // The prefix test is case-sensitive. For prefix "Quillbox", "Quillbox-News.xml" has 17
    // characters and the lead 9, so rest is 8 and the name is the 4 characters from index 9,
    // "News". "Quillbox-.xml" leaves rest 4 and gives an empty name.
    if (!fileName.startsWith(lead))
        return QString();
    const qsizetype rest = fileName.size() - lead.size();
    if (rest <= kCutLength)
        return QString();
    return fileName.mid(lead.size(), rest - kCutLength);
}

QStringList ListSetNames(const QString& folder, const QString& prefix) {
    QStringList names;
    for (const QString& file : VisibleFileNames(folder)) {
        const QString name = SetNameOf(file, prefix);
        if (!name.isEmpty())
            names << name;
    }
    SortAsListed(names);
    return names;
}

QString SetFilePath(const QString& folder, const QString& prefix, const QString& name) {
    return folder + QLatin1Char('/') + Lead(prefix) + name + QStringLiteral(".xml");
}

SetChoiceResult InstallChosenSets(const QString& folder, const std::optional<QString>& configurationName,
                                  const std::optional<QString>& tipsName) {
    SetChoiceResult result;
    // The tips file goes first. If it fails, the configuration is still tried, and the errors are
    // collected in that order.
    if (tipsName) {
        const ConfigurationFileResult copied =
            CopyWholeFile(SetFilePath(folder, kTipsSetPrefix, *tipsName), gTipOfTheDayPath);
        result.tipsCopied = copied.ok;
        if (!copied.ok)
            result.errors << copied.error;
    }
    if (configurationName) {
        const ConfigurationFileResult installed =
            InstallConfigurationFile(SetFilePath(folder, kConfigurationSetPrefix, *configurationName), false);
        result.configurationInstalled = installed.ok;
        if (!installed.ok)
            result.errors << installed.error;
    }
    return result;
}

}  // namespace qb
