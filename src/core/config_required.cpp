/*
 * Builds the error texts for a configuration file that lacks a required part or fails to parse,
 * and finds the first required part missing under the root element. The checks run in a fixed
 * order, so the gap reported first is FTPTransmission, then Metadata, Story, Publications, and
 * last a Publication inside Publications.
 */
#include "core/config_required.h"

#include "core/config_reading.h"

namespace qb {

QString MissingPartText(const QString& path, RequiredPart part) {
    const QString error = QStringLiteral("Error: ") + path;
    switch (part) {
    case RequiredPart::FTPTransmission:
        return error + QStringLiteral("- missing section 'FTPTransmission'");
    case RequiredPart::Metadata:
        return error + QStringLiteral(" - missing section 'Metadata'");
    case RequiredPart::Story:
        return error + QStringLiteral(" - missing section 'Story'");
    case RequiredPart::Publications:
        return error + QStringLiteral(" - missing section 'Publications'");
    case RequiredPart::Publication:
        return error + QStringLiteral(" - missing tag 'Publication'");
    }
    // Reached only for a value outside the listed parts; the text then names just the path.
    return error;
}

QString ParseErrorText(const QString& path, const XmlParseError& error) {
    QString text = QStringLiteral("Parsing error: ") + path;
    // A line of 0 or less means no position is known, so only the reason follows the path.
    if (error.line > 0) {
        text += QStringLiteral(", line:%1, pos:%2").arg(error.line).arg(error.linepos);
        // The source text is trimmed and added only when something is left.
        const QString source = error.srcText.trimmed();
        if (!source.isEmpty()) text += u' ' + source;
    }
    return text + u' ' + error.reason.trimmed();
}

std::optional<RequiredPart> FirstMissingRequiredPart(const XmlNode& root) {
    for (const auto& [name, part] : {std::pair{"FTPTransmission", RequiredPart::FTPTransmission},
                                     std::pair{"Metadata", RequiredPart::Metadata},
                                     std::pair{"Story", RequiredPart::Story},
                                     std::pair{"Publications", RequiredPart::Publications}}) {
        if (ChildElement(root, QString::fromLatin1(name)).isNull()) return part;
    }
    // Publications is known to be present here, since the loop above would have returned
    // otherwise.
    const XmlNode publications = ChildElement(root, QStringLiteral("Publications"));
    if (ChildElement(publications, QStringLiteral("Publication")).isNull()) return RequiredPart::Publication;
    return std::nullopt;
}

}  // namespace qb
