#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qb {

class XmlNode;

// How a text row reads its element's text or attribute (interface_catalogue.inc).
enum class ReadPolicy {
    Text,        // the target is emptied, takes the value, then the default when the value is empty
    KeepText,    // the target takes a non-empty value only; otherwise it keeps what it had
    PresetText,  // the target takes the default, then the value when the element exists
};

// How a switch attribute acts.
enum class SwitchPolicy {
    ShowOrHide,              // on unless exactly "false": the flag follows, `shows` are shown or
                             // hidden with it, `hides` are hidden when off and left alone when on
    ShowOrHideClearingFlag,  // the same, but the flag is only ever cleared (a preference it overrides)
    OnWhenTrue,              // on only for exactly "true": the flag follows, `shows` likewise
};

// One step of the Interface reader.
struct InterfaceRow {
    enum class Kind { Text, Switch, Step };
    Kind kind = Kind::Text;
    QString key;        // the child element of Interface; "" for Interface itself
    QString attribute;  // "" for the element's text
    ReadPolicy read = ReadPolicy::Text;
    SwitchPolicy switching = SwitchPolicy::ShowOrHide;
    QString* target = nullptr;  // text rows: the variable, or none for a caption alone
    bool* flag = nullptr;       // switch rows: the flag, or none when only controls follow
    QString defaultText;
    QStringList captions;  // controls that take a non-empty value as caption
    QStringList copies;    // controls that then take the first caption control's caption
    QStringList shows;
    QStringList hides;
    void (*step)(const XmlNode& interface) = nullptr;
    const char* stepName = "";
};

// One message: gMsg<key> and its default.
struct MessageRow {
    QString key;
    QString* target = nullptr;
    QString defaultText;
};

// Both sections in reading order.
const std::vector<InterfaceRow>& InterfaceCatalogue();
const std::vector<MessageRow>& MessageCatalogue();

}  // namespace qb
