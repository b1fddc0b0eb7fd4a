/*
 * Reads the Status and Genre elements of the Metadata section into display names, formal names at
 * matching indexes, a visibility flag, and each list's caption and width. One reader serves both
 * lists. ParseStatus and ParseGenre each hand it a ChoiceList naming their elements, their default
 * formal name and the globals to fill. ResetStatusSettings returns those globals to their start
 * values.
 */
#include "core/config_statuses.h"


#include "core/config_reading.h"
#include "core/config_sections.h"

namespace qb {

bool gStatusVisible;
bool gGenreVisible;
QStringList gStatusFormalNames;
QStringList gGenreFormalNames;

ChoiceListEntries gStatusChoices;
ChoiceListEntries gGenreChoices;

namespace {

// The status and genre readers are twins: what differs is named here.
struct ChoiceList {
    const char* element;
    const char* itemElement;
    // A reference: both descriptors bind it to namespace-scope constants, which outlive the call.
    const QString& defaultFormalName;
    bool* visible;
    QStringList* formalNames;
    ChoiceListEntries* entries;
};

void ReadChoiceList(const ChoiceList& choice, const XmlNode& metadata) {
    ChoiceListEntries& entries = *choice.entries;
    // Emptied first, so an absent element leaves an empty list with no default, while the visible
    // flag keeps whatever it held.
    entries = ChoiceListEntries();
    choice.formalNames->clear();

    const XmlNode element = ChildElement(metadata, QString::fromLatin1(choice.element));
    if (element.isNull()) return;
    entries.present = true;
    entries.caption = AttributeText(element, QStringLiteral("Name"));
    *choice.visible = AttributeText(element, QStringLiteral("Visible")) != u"false";
    // Any Visible text other than exactly lowercase "false" counts as shown.
    entries.shown = *choice.visible;
    entries.widthTwips = ListWidthFromText(AttributeText(element, QStringLiteral("Width")));

    // Both appends happen in the same iteration, so a display name and its formal name always
    // share an index.
    for (const XmlNode& item : ChildElements(element, QString::fromLatin1(choice.itemElement))) {
        entries.names.append(AttributeText(item, QStringLiteral("Name")));
        choice.formalNames->append(AttributeText(item, QStringLiteral("FormalName")));
    }
    // indexOf compares exactly and gives -1 when no formal name matches, which selects nothing;
    // with formal names {"Embargoed", "Usable"} the status default is 1.
    entries.defaultEntry = static_cast<int>(choice.formalNames->indexOf(choice.defaultFormalName));
}

}  // namespace

void ParseStatus(const XmlNode& metadata) {
    ReadChoiceList({"Status", "StatusItem", kDefaultStatusFormalName, &gStatusVisible, &gStatusFormalNames,
                    &gStatusChoices},
                   metadata);
}

void ParseGenre(const XmlNode& metadata) {
    ReadChoiceList({"Genre", "GenreItem", kDefaultGenreFormalName, &gGenreVisible, &gGenreFormalNames,
                    &gGenreChoices},
                   metadata);
}

void ResetStatusSettings() {
    gStatusVisible = false;
    gGenreVisible = false;
    gStatusFormalNames.clear();
    gGenreFormalNames.clear();
    gStatusChoices = ChoiceListEntries();
    gGenreChoices = ChoiceListEntries();
}

}  // namespace qb
