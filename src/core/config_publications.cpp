#include "core/config_publications.h"

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/xml/xml_cursor.h"
#include "platform/xml/xml_node.h"

#include <QVarLengthArray>

#include <array>
#include <span>

namespace qb {

bool gClassificationIsGeneral;

bool gPublicationsNotPreferredSeen;
QList<PublicationsNode> gPublications;

namespace {

const QString kGeneralTag = QStringLiteral("CG");

// Thousands of entries: they are read with cursors, names and values told where they lie, and
// the attributes of an entry in one pass. A load renews the table of the last one: an entry keeps
// its texts where they are the same, and the allocator is spared tens of thousands of strings.

// An entry's own attributes: the last two only for the levels that have them (Type for a
// classification, the codes for a sub-section).
enum EntryAttribute { kName, kPreferred, kExtra1, kExtra2 };
using EntryValues = std::array<XmlAttributeText, 4>;

EntryValues ReadAttributes(XmlCursor element, QStringView extra1 = {}, QStringView extra2 = {}) {
    const std::array<QStringView, 4> names = {u"Name", u"Preferred", extra1, extra2};
    const size_t count = extra2.isEmpty() ? (extra1.isEmpty() ? 2 : 3) : 4;
    EntryValues values;
    element.attributeTexts(std::span(names).first(count), std::span(values).first(count));
    return values;
}

// The fixed tags are shared by every entry that has them.
const QString kPublicationTag = QStringLiteral("P");
const QString kLocalTag = QStringLiteral("CL");
const QString kOtherClassificationTag = QStringLiteral("C");
const QString kSectionTag = QStringLiteral("S");

void Assign(QString& target, const QString& text) {
    if (target != text) target = text;
}

void Assign(QString& target, QStringView text) {
    if (target != text) target = text.toString();
}

// The entry's name, tag and preference.
template <class Tag>
void Describe(PublicationsNode& entry, const EntryValues& values, const Tag& tag) {
    values[kName].assignTo(entry.name);
    Assign(entry.tag, tag);
    entry.preferred = !values[kPreferred].equals(u"false");
}

// "CG" for a general classification, "CL" for a local one, "C" for any other Type.
const QString& ClassificationTag(const XmlAttributeText& type) {
    if (type.equals(u"General")) return kGeneralTag;
    if (type.equals(u"Local")) return kLocalTag;
    return kOtherClassificationTag;
}

// Renews entries as the children of parent called name, each read with its tag and its own
// children.
template <class Read>
void ReadLevel(XmlCursor parent, QStringView name, Read read, QList<PublicationsNode>& entries) {
    qsizetype count = 0;
    for (XmlCursor child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElementNamed(name)) continue;
        read(child, count < entries.size() ? entries[count] : entries.emplace_back());
        ++count;
    }
    if (count < entries.size()) entries.resize(count);
}

// "T" and the codes, "T1/2" or "T1" without a second code.
void ReadSubSection(XmlCursor subSection, PublicationsNode& entry) {
    const EntryValues values = ReadAttributes(subSection, u"Code1", u"Code2");
    QVarLengthArray<QChar, 24> tag;
    tag.append(u'T');
    values[kExtra1].appendTo(tag);
    if (!values[kExtra2].equals(u"")) {
        tag.append(u'/');
        values[kExtra2].appendTo(tag);
    }
    Describe(entry, values, QStringView(tag.constData(), tag.size()));
    entry.children.clear();
}

void ReadSection(XmlCursor section, PublicationsNode& entry) {
    Describe(entry, ReadAttributes(section), kSectionTag);
    ReadLevel(section, u"SubSection", ReadSubSection, entry.children);
}

void ReadClassification(XmlCursor classification, PublicationsNode& entry) {
    const EntryValues values = ReadAttributes(classification, u"Type");
    Describe(entry, values, ClassificationTag(values[kExtra1]));
    ReadLevel(classification, u"Section", ReadSection, entry.children);
}

void ReadPublication(XmlCursor publication, PublicationsNode& entry) {
    Describe(entry, ReadAttributes(publication), kPublicationTag);
    ReadLevel(publication, u"Classification", ReadClassification, entry.children);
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
    QList<PublicationsNode> entries;
    ReadLevel(XmlCursor(publications), u"Publication", ReadPublication, entries);
    return entries;
}

void ParsePublications(const XmlNode& publications) {
    ReadLevel(XmlCursor(publications), u"Publication", ReadPublication, gPublications);
    gClassificationIsGeneral = ConfiguredClassificationIsGeneral();
    gPublicationsNotPreferredSeen = NotPreferredSeen(gPublications);
}

bool ConfiguredClassificationIsGeneral() {
    return FirstClassificationIsGeneral(gPublications);
}

void ResetPublicationSettings() {
    gClassificationIsGeneral = false;
    gPublicationsNotPreferredSeen = false;
    gPublications.clear();
}

}  // namespace qb
