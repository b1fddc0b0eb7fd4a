#include "core/config_publications.h"

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/xml/xml_node.h"

namespace qb {

bool gClassificationIsGeneral;

bool gPublicationsNotPreferredSeen;
QList<PublicationsNode> gPublications;

namespace {

const QString kGeneralTag = QStringLiteral("CG");

// "G" for a general classification, "L" for a local one, "" for any other Type.
QString ClassificationLetter(const XmlNode& classification) {
    const QString type = AttributeText(classification, QStringLiteral("Type"));
    if (type == u"General") return QStringLiteral("G");
    if (type == u"Local") return QStringLiteral("L");
    return {};
}

QString SubSectionCodes(const XmlNode& subSection) {
    const QString code1 = AttributeText(subSection, QStringLiteral("Code1"));
    const QString code2 = AttributeText(subSection, QStringLiteral("Code2"));
    return code2.isEmpty() ? code1 : code1 + u'/' + code2;
}

PublicationsNode ReadEntry(const XmlNode& element, const QString& tag) {
    return {AttributeText(element, QStringLiteral("Name")), tag,
            AttributeText(element, QStringLiteral("Preferred")) != u"false", {}};
}

// The children of parent called name, each read with its tag and its own children.
template <class Read>
QList<PublicationsNode> ReadLevel(const XmlNode& parent, const char* name, Read read) {
    QList<PublicationsNode> entries;
    for (const XmlNode& element : ChildElements(parent, QString::fromLatin1(name))) entries.append(read(element));
    return entries;
}

PublicationsNode ReadSubSection(const XmlNode& subSection) {
    return ReadEntry(subSection, u'T' + SubSectionCodes(subSection));
}

PublicationsNode ReadSection(const XmlNode& section) {
    PublicationsNode entry = ReadEntry(section, QStringLiteral("S"));
    entry.children = ReadLevel(section, "SubSection", ReadSubSection);
    return entry;
}

PublicationsNode ReadClassification(const XmlNode& classification) {
    PublicationsNode entry = ReadEntry(classification, u'C' + ClassificationLetter(classification));
    entry.children = ReadLevel(classification, "Section", ReadSection);
    return entry;
}

PublicationsNode ReadPublication(const XmlNode& publication) {
    PublicationsNode entry = ReadEntry(publication, QStringLiteral("P"));
    entry.children = ReadLevel(publication, "Classification", ReadClassification);
    return entry;
}

// Whether the preferred view leaves something out: an entry not preferred whose parents are.
bool NotPreferredSeen(const QList<PublicationsNode>& entries) {
    for (const PublicationsNode& entry : entries) {
        if (!entry.preferred || NotPreferredSeen(entry.children)) return true;
    }
    return false;
}

// The first classification of the first publication the preferred view shows; true when it is
// general, or when that publication shows none (or no publication is shown).
bool FirstClassificationIsGeneral(const QList<PublicationsNode>& publications) {
    for (const PublicationsNode& publication : publications) {
        if (!publication.preferred) continue;
        for (const PublicationsNode& classification : publication.children) {
            if (classification.preferred) return classification.tag == kGeneralTag;
        }
        return true;
    }
    return true;
}

}  // namespace

QList<PublicationsNode> ReadPublicationsSection(const XmlNode& publications) {
    return ReadLevel(publications, "Publication", ReadPublication);
}

void ParsePublications(const XmlNode& publications) {
    gPublications = ReadPublicationsSection(publications);
    gClassificationIsGeneral = FirstClassificationIsGeneral(gPublications);
    gPublicationsNotPreferredSeen = NotPreferredSeen(gPublications);
}

void ResetPublicationSettings() {
    gClassificationIsGeneral = false;
    gPublicationsNotPreferredSeen = false;
    gPublications.clear();
}

}  // namespace qb
