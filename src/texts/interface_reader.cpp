#include "texts/interface_controls.h"
#include "texts/interface_texts.h"
#include "texts/text_catalogue.h"
#include "texts/texts_services.h"

#include <QHash>

#include "core/config_reading.h"
#include "platform/xml/xml_node.h"
#include "core/window_controls.h"
#include "texts/plain_tooltips.h"

namespace qb {

namespace {

// The Interface element of the load in progress; null when that configuration has none, and
// between loads, so that the configuration's document is freed when its load ends.
XmlNode mInterfaceNode;
// Its first child element of each name: the catalogue reads hundreds of rows from it, and a
// search of its children for each would grow with the square of the configuration.
QHash<QString, XmlNode> mRowElements;

void IndexRowElements(const XmlNode& interface) {
    mRowElements.clear();
    for (XmlNode child = interface.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() != XmlNodeType::Element) continue;
        const QString name = child.nodeName();
        if (!mRowElements.contains(name)) mRowElements.insert(name, child);
    }
}

// The element a row reads: Interface itself for its own switches, else its first child of the
// key's name; null when missing.
XmlNode RowElement(const XmlNode& interface, const QString& key) {
    if (interface.isNull() || key.isEmpty()) return interface;
    if (interface == mInterfaceNode) return mRowElements.value(key);
    return ChildElement(interface, key);
}

// The row's text or attribute; "" when the element or the attribute is missing. Texts are taken
// as written: nothing trimmed, no case changed.
QString RowValue(const XmlNode& element, const QString& attribute) {
    if (element.isNull()) return {};
    return attribute.isEmpty() ? element.text() : AttributeText(element, attribute);
}

void ReadTextRow(const InterfaceRow& row, const XmlNode& interface) {
    const XmlNode element = RowElement(interface, row.key);
    QString value = RowValue(element, row.attribute);  // the scratch text, emptied by every read
    switch (row.read) {
    case ReadPolicy::Text:
        if (value.isEmpty()) value = row.defaultText;
        if (row.target != nullptr) *row.target = value;
        if (!value.isEmpty()) SetControlCaptions(row.captions, value);
        break;
    case ReadPolicy::KeepText:
        if (value.isEmpty()) break;
        if (row.target != nullptr) *row.target = value;
        SetControlCaptions(row.captions, value);
        break;
    case ReadPolicy::PresetText:
        if (row.target != nullptr) *row.target = element.isNull() ? row.defaultText : value;
        break;
    }
    // Tooltips, popup items and frames copy the caption as it now stands, changed or not.
    if (!row.copies.isEmpty() && !row.captions.isEmpty())
        SetControlCaptions(row.copies, ControlCaption(row.captions.first()));
}

void ReadSwitchRow(const InterfaceRow& row, const XmlNode& interface) {
    const QString value = RowValue(RowElement(interface, row.key), row.attribute);
    bool on = true;
    switch (row.switching) {
    case SwitchPolicy::ShowOrHide:
        on = value != u"false";
        if (row.flag != nullptr) *row.flag = on;
        break;
    case SwitchPolicy::ShowOrHideClearingFlag:
        on = value != u"false";
        if (row.flag != nullptr && !on) *row.flag = false;
        break;
    case SwitchPolicy::OnWhenTrue:
        on = value == u"true";
        if (row.flag != nullptr) *row.flag = on;
        break;
    }
    SetControlsVisible(row.shows, on);
    if (!on) SetControlsVisible(row.hides, false);
}

}  // namespace

void ParseInterface(const XmlNode& root) {
    if (HasWindowControls()) {
        // The toolbar buttons' tooltips are configured texts.
        for (QWidget* toolbar : {static_cast<QWidget*>(ToolbarsUi().ToolbarFile),
                                 static_cast<QWidget*>(ToolbarsUi().ToolbarEdition),
                                 static_cast<QWidget*>(ToolbarsUi().ToolbarTools)})
            ShowToolTipsAsPlainText(toolbar);
    }
    mInterfaceNode = root.isNull() ? XmlNode() : ChildElement(root, QStringLiteral("Interface"));
    IndexRowElements(mInterfaceNode);
    for (const InterfaceRow& row : InterfaceCatalogue()) {
        switch (row.kind) {
        case InterfaceRow::Kind::Text:
            ReadTextRow(row, mInterfaceNode);
            break;
        case InterfaceRow::Kind::Switch:
            ReadSwitchRow(row, mInterfaceNode);
            break;
        case InterfaceRow::Kind::Step:
            row.step(mInterfaceNode);
            break;
        }
    }
    mRowElements.clear();
    mInterfaceNode = XmlNode();
}

}  // namespace qb
