#include "core/config_statuses.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "platform/widgets/control_props.h"
#include "shell/frm_quillbox.h"

namespace qb {

bool gStatusVisible;
bool gGenreVisible;
QStringList gStatusFormalNames;
QStringList gGenreFormalNames;

namespace {

// The status and genre readers are twins: what differs is named here.
struct ChoiceList {
    const char* element;
    const char* itemElement;
    const QString& defaultFormalName;
    bool* visible;
    QStringList* formalNames;
    QLabel* label;
    QComboBox* list;
};

void ReadChoiceList(const ChoiceList& choice, const XmlNode& metadata) {
    // Selecting the default is no user's choice: the list's handlers stay quiet.
    const QSignalBlocker quiet(choice.list);
    if (choice.list != nullptr) choice.list->clear();
    choice.formalNames->clear();

    const XmlNode element = ChildElement(metadata, QString::fromLatin1(choice.element));
    if (element.isNull()) return;
    SetCaption(choice.label, AttributeText(element, QStringLiteral("Name")));
    *choice.visible = AttributeText(element, QStringLiteral("Visible")) != u"false";
    SetShown(choice.label, *choice.visible);
    SetShown(choice.list, *choice.visible);
    if (const std::optional<int> width = ListWidthFromText(AttributeText(element, QStringLiteral("Width"))))
        SetWidthTwips(choice.list, *width);

    for (const XmlNode& item : ChildElements(element, QString::fromLatin1(choice.itemElement))) {
        if (choice.list != nullptr) choice.list->addItem(AttributeText(item, QStringLiteral("Name")));
        choice.formalNames->append(AttributeText(item, QStringLiteral("FormalName")));
    }
    // A drop-down list selects its first item by itself: without a default nothing is selected.
    const qsizetype defaultEntry = choice.formalNames->indexOf(choice.defaultFormalName);
    if (choice.list != nullptr) choice.list->setCurrentIndex(static_cast<int>(defaultEntry));
}

}  // namespace

void ParseStatus(const XmlNode& metadata) {
    const bool window = HasMainWindow();
    ReadChoiceList({"Status", "StatusItem", kDefaultStatusFormalName, &gStatusVisible, &gStatusFormalNames,
                    window ? MainWindow().lblStatus : nullptr, window ? MainWindow().lstStatus : nullptr},
                   metadata);
}

void ParseGenre(const XmlNode& metadata) {
    const bool window = HasMainWindow();
    ReadChoiceList({"Genre", "GenreItem", kDefaultGenreFormalName, &gGenreVisible, &gGenreFormalNames,
                    window ? MainWindow().lblGenre : nullptr, window ? MainWindow().lstGenre : nullptr},
                   metadata);
}

void ResetStatusSettings() {
    gStatusVisible = false;
    gGenreVisible = false;
    gStatusFormalNames.clear();
    gGenreFormalNames.clear();
}

}  // namespace qb
