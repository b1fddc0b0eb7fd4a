#include "core/config_publications.h"

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/xml/xml_cursor.h"
#include "platform/xml/xml_node.h"

#include <array>
#include <optional>
#include <span>

namespace qb {

bool gClassificationIsGeneral;

bool gPublicationsNotPreferredSeen;
QList<PublicationsNode> gPublications;

namespace {

const QString kGeneralTag = QStringLiteral("CG");

// Thousands of entries: they are read with cursors, names and values told where they lie, and
// the attributes of an entry in one pass.

// An entry's own attributes: the last two only for the levels that have them (Type for a
// classification, the codes for a sub-section).
enum EntryAttribute { kName, kPreferred, kExtra1, kExtra2 };
using EntryValues = std::array<std::optional<QString>, 4>;

EntryValues ReadAttributes(XmlCursor element, QStringView extra1 = {}, QStringView extra2 = {}) {
    const std::array<QStringView, 4> names = {u"Name", u"Preferred", extra1, extra2};
    const size_t count = extra2.isEmpty() ? (extra1.isEmpty() ? 2 : 3) : 4;
    EntryValues values;
    element.attributes(std::span(names).first(count), std::span(values).first(count));
    return values;
}

QString Value(const EntryValues& values, EntryAttribute which) {
    return values[which].value_or(QString());
}

// "G" for a general classification, "L" for a local one, "" for any other Type.
QString ClassificationLetter(const QString& type) {
    if (type == u"General") return QStringLiteral("G");
    if (type == u"Local") return QStringLiteral("L");
    return {};
}

// "T" and the codes, "T1/2" or "T1" without a second code.
QString SubSectionTag(const QString& code1, const QString& code2) {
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

PublicationsNode Entry(const EntryValues& values, const QString& tag) {
    return {Value(values, kName), tag, Value(values, kPreferred) != u"false", {}};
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
    const EntryValues values = ReadAttributes(subSection, u"Code1", u"Code2");
    return Entry(values, SubSectionTag(Value(values, kExtra1), Value(values, kExtra2)));
}

PublicationsNode ReadSection(XmlCursor section) {
    PublicationsNode entry = Entry(ReadAttributes(section), QStringLiteral("S"));
    entry.children = ReadLevel(section, u"SubSection", ReadSubSection);
    return entry;
}

PublicationsNode ReadClassification(XmlCursor classification) {
    const EntryValues values = ReadAttributes(classification, u"Type");
    PublicationsNode entry = Entry(values, u'C' + ClassificationLetter(Value(values, kExtra1)));
    entry.children = ReadLevel(classification, u"Section", ReadSection);
    return entry;
}

PublicationsNode ReadPublication(XmlCursor publication) {
    PublicationsNode entry = Entry(ReadAttributes(publication), QStringLiteral("P"));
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
