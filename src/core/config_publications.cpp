#include "core/config_publications.h"

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/xml/xml_cursor.h"
#include "platform/xml/xml_node.h"

namespace qb {

bool gClassificationIsGeneral;

bool gPublicationsNotPreferredSeen;
QList<PublicationsNode> gPublications;

namespace {

const QString kGeneralTag = QStringLiteral("CG");

// Thousands of entries: they are read with cursors, names and values told where they lie.

QString Attribute(XmlCursor element, QStringView name) {
    return element.attribute(name).value_or(QString());
}

// "G" for a general classification, "L" for a local one, "" for any other Type.
QString ClassificationLetter(XmlCursor classification) {
    const QString type = Attribute(classification, u"Type");
    if (type == u"General") return QStringLiteral("G");
    if (type == u"Local") return QStringLiteral("L");
    return {};
}

// "T" and the codes, "T1/2" or "T1" without a second code.
QString SubSectionTag(XmlCursor subSection) {
    const QString code1 = Attribute(subSection, u"Code1");
    const QString code2 = Attribute(subSection, u"Code2");
    QString tag;
    tag.reserve(2 + code1.size() + code2.size());
    tag += u'T';
    tag += code1;
    if (!code2.isEmpty()) {
        tag += u'/';
        tag += code2;
    }
    return tag;
}

PublicationsNode ReadEntry(XmlCursor element, const QString& tag) {
    return {Attribute(element, u"Name"), tag, Attribute(element, u"Preferred") != u"false", {}};
}

// The children of parent called name, each read with its tag and its own children.
template <class Read>
QList<PublicationsNode> ReadLevel(XmlCursor parent, QStringView name, Read read) {
    QList<PublicationsNode> entries;
    for (XmlCursor child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElementNamed(name)) entries.append(read(child));
    }
    return entries;
}

PublicationsNode ReadSubSection(XmlCursor subSection) {
    return ReadEntry(subSection, SubSectionTag(subSection));
}

PublicationsNode ReadSection(XmlCursor section) {
    PublicationsNode entry = ReadEntry(section, QStringLiteral("S"));
    entry.children = ReadLevel(section, u"SubSection", ReadSubSection);
    return entry;
}

PublicationsNode ReadClassification(XmlCursor classification) {
    PublicationsNode entry = ReadEntry(classification, u'C' + ClassificationLetter(classification));
    entry.children = ReadLevel(classification, u"Section", ReadSection);
    return entry;
}

PublicationsNode ReadPublication(XmlCursor publication) {
    PublicationsNode entry = ReadEntry(publication, QStringLiteral("P"));
    entry.children = ReadLevel(publication, u"Classification", ReadClassification);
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
    return ReadLevel(XmlCursor(publications), u"Publication", ReadPublication);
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
