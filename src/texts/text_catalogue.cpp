/*
 * Builds the two row tables that drive reading of the Interface and Messages sections, each once
 * on first request. Each macro use in the two included catalogue files pushes one row, so table
 * order is file order. Rows name their variable by pasting gTxt or gMsg onto the key, so a key
 * with no declared variable does not compile.
 */
#include "texts/text_catalogue.h"

#include "settings/preferences.h"
#include "texts/interface_steps.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// Empty pieces are dropped: "" gives an empty list, and "a,,b" gives a and b.
QStringList ControlNames(const char* names) {
    return QString::fromLatin1(names).split(u',', Qt::SkipEmptyParts);
}

// "None" stands for the element's own text.
QString AttributeName(const char* attribute) {
    const QString name = QString::fromLatin1(attribute);
    return name == u"None" ? QString() : name;
}

// Key and control names are read as Latin-1 and the default as UTF-8, so only defaults may carry
// other characters.
InterfaceRow TextRow(const char* key, const QString& attribute, ReadPolicy read, QString* target,
                     const char* defaultText, const char* captions, const char* copies) {
    InterfaceRow row;
    row.kind = InterfaceRow::Kind::Text;
    row.key = QString::fromLatin1(key);
    row.attribute = attribute;
    row.read = read;
    row.target = target;
    row.defaultText = QString::fromUtf8(defaultText);
    row.captions = ControlNames(captions);
    row.copies = ControlNames(copies);
    return row;
}

InterfaceRow SwitchRow(const char* key, const char* attribute, SwitchPolicy switching, bool* flag,
                       const char* shows, const char* hides) {
    InterfaceRow row;
    row.kind = InterfaceRow::Kind::Switch;
    row.key = QString::fromLatin1(key);
    row.attribute = QString::fromLatin1(attribute);
    row.switching = switching;
    row.flag = flag;
    row.shows = ControlNames(shows);
    row.hides = ControlNames(hides);
    return row;
}

InterfaceRow StepRow(void (*step)(const XmlNode&), const char* name) {
    InterfaceRow row;
    row.kind = InterfaceRow::Kind::Step;
    row.step = step;
    row.stepName = name;
    return row;
}

std::vector<InterfaceRow> BuildInterfaceCatalogue() {
    std::vector<InterfaceRow> rows;
// In each macro, #Key turns the bare key into its name. QB_TEXT_KEEP rows have no default, and
// QB_CAPTION rows fill controls only, with no variable.
#define QB_TEXT(Key, Default, Captions, Copies) \
    rows.push_back(TextRow(#Key, {}, ReadPolicy::Text, &gTxt##Key, Default, Captions, Copies));
#define QB_TEXT_KEEP(Key, Captions) \
    rows.push_back(TextRow(#Key, {}, ReadPolicy::KeepText, &gTxt##Key, "", Captions, ""));
#define QB_TEXT_PRESET(Key, Default) \
    rows.push_back(TextRow(#Key, {}, ReadPolicy::PresetText, &gTxt##Key, Default, "", ""));
#define QB_CAPTION(Key, Captions, Copies) \
    rows.push_back(TextRow(#Key, {}, ReadPolicy::Text, nullptr, "", Captions, Copies));
// Target is passed as written, so it may be any QString pointer or nullptr rather than a gTxt
// variable.
#define QB_INTO(Key, Attribute, Policy, Target, Default, Captions) \
    rows.push_back(TextRow(#Key, AttributeName(#Attribute), ReadPolicy::Policy, Target, Default, Captions, ""));
#define QB_SWITCH(Key, Attribute, Policy, Flag, Shows, Hides) \
    rows.push_back(SwitchRow(#Key, #Attribute, SwitchPolicy::Policy, Flag, Shows, Hides));
// An empty key makes the switch read its attribute on Interface itself.
#define QB_ROOT_SWITCH(Attribute, Flag, Shows, Hides) \
    rows.push_back(SwitchRow("", #Attribute, SwitchPolicy::ShowOrHide, Flag, Shows, Hides));
#define QB_STEP(Function) rows.push_back(StepRow(&Function, #Function));
#include "texts/interface_catalogue.inc"
    return rows;
}

std::vector<MessageRow> BuildMessageCatalogue() {
    std::vector<MessageRow> rows;
#define QB_MESSAGE(Key, Default) rows.push_back({QStringLiteral(#Key), &gMsg##Key, QStringLiteral(Default)});
// Function runs once, while the table is first built.
#define QB_MESSAGE_BUILT(Key, Function) rows.push_back({QStringLiteral(#Key), &gMsg##Key, Function()});
#include "texts/message_catalogue.inc"
    return rows;
}

}  // namespace

const std::vector<InterfaceRow>& InterfaceCatalogue() {
    // Built on the first call; C++ runs that initialisation once even when several threads call at
    // the same time.
    static const std::vector<InterfaceRow> rows = BuildInterfaceCatalogue();
    return rows;
}

const std::vector<MessageRow>& MessageCatalogue() {
    static const std::vector<MessageRow> rows = BuildMessageCatalogue();
    return rows;
}

}  // namespace qb
