/*
 * Applies each metadata field's element from the configuration to the main window's metadata panel
 * and to the identity variables. A fixed table of FieldRule entries, one per element, says which
 * attributes to read, in what order, and which controls each one touches. ParseMetadataFields
 * walks that table in order, finds the element under the Metadata node and runs a FieldReader over
 * it, then colours the section and code captions. FieldReader turns the rule's attribute letters
 * into calls and reaches controls only when a main window exists, so without one only the global
 * variables change. ResetMetadataFieldSettings clears those variables.
 */
#include "core/config_metadata_fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "core/config_marks.h"
#include "core/config_reading.h"
#include "core/config_sections.h"
#include "core/config_transmission.h"
#include "platform/colors/system_colors.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/up_down.h"
#include "shell/frm_quillbox.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"

namespace qb {

// Set True by a present CreationDate element and False again by its Visible "false"; a load
// without the element leaves it as the reset left it.
bool gCreationDateVisible;
bool gLastSaveDateVisible;
// The four identity values: the preferences key of the same name when it exists, else the
// element's text, filled by ReadIdentity together with their value labels.
QString gAuthor;
QString gEmail;
QString gGroup;
QString gInitials;
// The ColdStory element's Name as written, even when empty; the caption changes only for a
// non-empty Name.
QString gColdStoryName;

namespace {

using ControlOf = QWidget* (*)(frmQuillbox&);
// A captureless lambda converts to ControlOf, so the table can name a window member, even an array
// element such as lblTxtCreationDate[0], before any window exists.
#define CONTROL(member) [](frmQuillbox& w) -> QWidget* { return w.member; }

// Kept leaves the caption's colour alone; General and Local make ColourCaption apply the matching
// classification colour.
enum class CaptionColour { Kept, General, Local };

// How one field takes its element. The attributes are read in the order of `attributes`:
// N Name, V Visible, M Mandatory, E Enabled, B ButtonName.
struct FieldRule {
    const char* element;
    // Each letter runs one reader in Read; a letter outside these five does nothing.
    const char* attributes;
    std::vector<ControlOf> captions;  // the first is the caption label
    // The controls hidden by Visible "false", and shown again otherwise when showBranch is set.
    std::vector<ControlOf> hiddenByVisible;
    bool showBranch = false;          // Visible other than "false" shows the field again
    // The control whose tag gets the invisible mark when hidden, and is set to an empty tag when
    // shown.
    ControlOf hidingMarkOn = nullptr;
    bool joinedMark = false;          // the hiding mark joins what the tag holds
    // The control tagged "mandatory" when Mandatory is exactly "true".
    ControlOf mandatoryOn = nullptr;
    // The box whose enabled state follows Enabled.
    ControlOf enabledOn = nullptr;
    CaptionColour colour = CaptionColour::Kept;
    QString* identity = nullptr;      // the identity variable the value goes to
    ControlOf identityLabel = nullptr;  // the value label that shows it
    bool ownLogin = false;            // the value is also the user's login of the FTP servers
    bool* shownFlag = nullptr;        // True when the element is present, False when hidden
    QString* nameVariable = nullptr;  // receives Name, which becomes the caption only when not empty
};

// Built once, on the first call, as a function-local static and returned by reference; the
// entries' order is the order in which ParseMetadataFields applies the elements. Only the four
// identity fields set identity, and only Author sets ownLogin.
const std::vector<FieldRule>& FieldRules() {
    static const std::vector<FieldRule> rules = {
        {.element = "CreationDate", .attributes = "NV", .captions = {CONTROL(lblCreationDate)},
         .hiddenByVisible = {CONTROL(lblCreationDate), CONTROL(lblTxtCreationDate[0])},
         .shownFlag = &gCreationDateVisible},
        {.element = "LastSaveDate", .attributes = "NV", .captions = {CONTROL(lblLastSaveDate)},
         .hiddenByVisible = {CONTROL(lblLastSaveDate), CONTROL(lblTxtLastSaveDate[0])},
         .shownFlag = &gLastSaveDateVisible},
        {.element = "Author", .attributes = "NVM", .captions = {CONTROL(lblAuthor)},
         .hiddenByVisible = {CONTROL(lblAuthor), CONTROL(lblTxtAuthor)}, .mandatoryOn = CONTROL(lblAuthor),
         .identity = &gAuthor, .identityLabel = CONTROL(lblTxtAuthor), .ownLogin = true},
        {.element = "Email", .attributes = "NMV", .captions = {CONTROL(lblEmail)},
         .hiddenByVisible = {CONTROL(lblEmail), CONTROL(lblTxtEmail)}, .showBranch = true,
         .hidingMarkOn = CONTROL(lblTxtEmail), .joinedMark = true, .mandatoryOn = CONTROL(lblEmail),
         .identity = &gEmail, .identityLabel = CONTROL(lblTxtEmail)},
        {.element = "Group", .attributes = "NMV", .captions = {CONTROL(lblGroup)},
         .hiddenByVisible = {CONTROL(lblGroup), CONTROL(lblTxtGroup)}, .showBranch = true,
         .hidingMarkOn = CONTROL(lblTxtGroup), .joinedMark = true, .mandatoryOn = CONTROL(lblGroup),
         .identity = &gGroup, .identityLabel = CONTROL(lblTxtGroup)},
        {.element = "Initials", .attributes = "NVM", .captions = {CONTROL(lblInitials), CONTROL(cmdSignature[1])},
         .hiddenByVisible = {CONTROL(lblInitials), CONTROL(lblTxtInitials)}, .mandatoryOn = CONTROL(lblInitials),
         .identity = &gInitials, .identityLabel = CONTROL(lblTxtInitials)},
        {.element = "PublicationDate", .attributes = "NBVM", .captions = {CONTROL(lblPublicationDate)},
         .hiddenByVisible = {CONTROL(lblPublicationDate), CONTROL(txtPublicationDate), CONTROL(cmdDate),
                             CONTROL(udDate)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblPublicationDate), .mandatoryOn = CONTROL(txtPublicationDate)},
        {.element = "PublicationNumber", .attributes = "NVM", .captions = {CONTROL(lblPublicationNumber)},
         .hiddenByVisible = {CONTROL(lblPublicationNumber), CONTROL(txtPublicationNumber), CONTROL(udNumber)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblPublicationNumber),
         .mandatoryOn = CONTROL(txtPublicationNumber)},
        {.element = "ColdStory", .attributes = "NV", .captions = {CONTROL(chkColdStory)},
         .hiddenByVisible = {CONTROL(chkColdStory)}, .showBranch = true, .hidingMarkOn = CONTROL(chkColdStory),
         .nameVariable = &gColdStoryName},
        {.element = "EventDate", .attributes = "NVM", .captions = {CONTROL(lblEventDate)},
         .hiddenByVisible = {CONTROL(lblEventDate), CONTROL(txtEventDate), CONTROL(cmdEventDate),
                             CONTROL(udEventDate)},
         .showBranch = true, .hidingMarkOn = CONTROL(lblEventDate), .mandatoryOn = CONTROL(txtEventDate)},
        {.element = "Publication", .attributes = "NEM", .captions = {CONTROL(lblPublication)},
         .mandatoryOn = CONTROL(lblPublication), .enabledOn = CONTROL(txtPublication)},
        {.element = "Classification", .attributes = "NEM", .captions = {CONTROL(lblClassification)},
         .mandatoryOn = CONTROL(lblClassification), .enabledOn = CONTROL(txtClassification)},
        {.element = "SectionGeneral", .attributes = "NEM", .captions = {CONTROL(lblSectionGeneral)},
         .mandatoryOn = CONTROL(lblSectionGeneral), .enabledOn = CONTROL(txtSectionGeneral),
         .colour = CaptionColour::General},
        {.element = "SubSectionGeneral", .attributes = "NEM", .captions = {CONTROL(lblSubSectionGeneral)},
         .mandatoryOn = CONTROL(lblSubSectionGeneral), .enabledOn = CONTROL(txtSubSectionGeneral),
         .colour = CaptionColour::General},
        {.element = "SectionLocal", .attributes = "NEM", .captions = {CONTROL(lblSectionLocal)},
         .mandatoryOn = CONTROL(lblSectionLocal), .enabledOn = CONTROL(txtSectionLocal),
         .colour = CaptionColour::Local},
        {.element = "SubSectionLocal", .attributes = "NEM", .captions = {CONTROL(lblSubSectionLocal)},
         .mandatoryOn = CONTROL(lblSubSectionLocal), .enabledOn = CONTROL(txtSubSectionLocal),
         .colour = CaptionColour::Local},
        {.element = "CodeLocal1", .attributes = "NEM", .captions = {CONTROL(lblCodeLocal1)},
         .mandatoryOn = CONTROL(lblCodeLocal1), .enabledOn = CONTROL(txtCodeLocal1), .colour = CaptionColour::Local},
        {.element = "CodeLocal2", .attributes = "NEM", .captions = {CONTROL(lblCodeLocal2)},
         .mandatoryOn = CONTROL(lblCodeLocal2), .enabledOn = CONTROL(txtCodeLocal2), .colour = CaptionColour::Local},
    };
    return rules;
}

#undef CONTROL

// Applies one field's element to the panel; without a main window only the variables change.
class FieldReader {
public:
    // Holds references to the rule and the element, so the reader must not outlive them. The
    // window is looked up once, and a null window makes every Control() null.
    FieldReader(const FieldRule& rule, const XmlNode& element)
        : rule_(rule), element_(element), window_(HasMainWindow() ? &MainWindow() : nullptr) {}

    // Marks the field as shown first, so a present element counts as shown unless a Visible
    // "false" in the same pass clears the flag again. Example: CreationDate ("NV") with Visible
    // "false" ends with gCreationDateVisible False.
    void Read() {
        if (rule_.shownFlag != nullptr) *rule_.shownFlag = true;
        // Walks the letters up to the terminating NUL, one reader per letter.
        for (const char* attribute = rule_.attributes; *attribute != '\0'; ++attribute) {
            switch (*attribute) {
            case 'N': ReadName(); break;
            case 'V': ReadVisible(); break;
            case 'M': ReadMandatory(); break;
            case 'E': ReadEnabled(); break;
            case 'B': ReadButtonName(); break;
            default: break;
            }
        }
    }

private:
    // Null when there is no window or the rule names no control; most callers hand the result
    // straight to the Set helpers.
    QWidget* Control(ControlOf control) const {
        return window_ != nullptr && control != nullptr ? control(*window_) : nullptr;
    }
    // A missing attribute gives "", so the comparisons with "false" and "true" below take their
    // default branch.
    QString Attribute(const char* name) const { return AttributeText(element_, QString::fromLatin1(name)); }

    // ColdStory stores its Name even when empty, but changes its caption only for a non-empty
    // Name. Every other field writes the Name as it stands, empty included, to each listed
    // caption; for Initials that is both its label and the second signature button.
    void ReadName() {
        const QString name = Attribute("Name");
        if (rule_.nameVariable != nullptr) {
            *rule_.nameVariable = name;
            if (!name.isEmpty()) SetCaption(Control(rule_.captions.front()), name);
        } else {
            for (ControlOf caption : rule_.captions) SetCaption(Control(caption), name);
        }
        // The identity is read on the N letter, so it comes with the Name.
        if (rule_.identity != nullptr) ReadIdentity();
    }

    // The user's own entry in the preferences file wins over the newsroom's default.
    void ReadIdentity() {
        // ReadIniKey yields nothing when the key is absent, and value_or then takes the element's
        // text. The key is named after the element, for example Author.
        const QString value = ReadIniKey(kSectionIdentification, QString::fromLatin1(rule_.element))
                                  .value_or(element_.text());
        *rule_.identity = value;
        SetCaption(Control(rule_.identityLabel), value);
        // Only Author replaces the first FTP server user, and only when at least one server user
        // exists; the other servers keep theirs.
        if (rule_.ownLogin && !gFTPServerUsers.isEmpty()) gFTPServerUsers[0] = value;
    }

    // Only exactly "false" hides. Any other text, a missing attribute included, shows the controls
    // again only for rules with showBranch; CreationDate, LastSaveDate, Author and Initials are
    // then left as they stand.
    void ReadVisible() {
        if (Attribute("Visible") == u"false") {
            for (ControlOf control : rule_.hiddenByVisible) SetShown(Control(control), false);
            // The if skips rules without a marked control, and the case without a window. Email
            // and Group join the mark to their tag; the other rules replace the tag with
            // "invisible".
            if (QWidget* marked = Control(rule_.hidingMarkOn))
                SetTag(marked, rule_.joinedMark ? JoinInvisibleMark(Tag(marked)) : kInvisibleMark);
            if (rule_.shownFlag != nullptr) *rule_.shownFlag = false;
        } else if (rule_.showBranch) {
            for (ControlOf control : rule_.hiddenByVisible) SetShown(Control(control), true);
            // Showing sets the whole tag to empty, removing a joined prefix along with the mark.
            SetTag(Control(rule_.hidingMarkOn), QString());
        }
    }

    void ReadMandatory() {
        // Any value but exactly "true" leaves the control's tag as it is here.
        if (Attribute("Mandatory") == u"true") SetTag(Control(rule_.mandatoryOn), kMandatoryMark);
    }

    void ReadEnabled() {
        // Enabled unless exactly "false", so a missing attribute enables the box.
        SetEnabledState(Control(rule_.enabledOn), Attribute("Enabled") != u"false");
    }

    // The calendar buttons of both dates share the publication date's tooltip.
    void ReadButtonName() {
        const QString tooltip = Attribute("ButtonName");
        // An empty or missing ButtonName keeps both tooltips; only PublicationDate's rule carries
        // the B letter.
        if (tooltip.isEmpty() || window_ == nullptr) return;
        SetToolTipText(window_->cmdDate, tooltip);
        SetToolTipText(window_->cmdEventDate, tooltip);
    }

    const FieldRule& rule_;
    const XmlNode& element_;
    frmQuillbox* window_;
};

// The section and code captions take the colours in which the publications tree shows general
// and local classifications, whether or not their elements are present.
void ColourCaption(const FieldRule& rule) {
    // Called for every rule; rules with Kept, and any call without a main window, return at once.
    if (rule.colour == CaptionColour::Kept || !HasMainWindow()) return;
    // General covers the two general section captions; Local covers the two local section captions
    // and both code captions.
    const qint32 colour =
        rule.colour == CaptionColour::General ? gClassificationColorGeneral : gClassificationColorLocal;
    SetForeColor(rule.captions.front()(MainWindow()), ColorFromValue(colour));
}

}  // namespace

// A missing element skips the reader and leaves its controls and variables as they stand, yet its
// caption colour is still applied. Each FieldReader is a temporary that lives only for its
// statement, so its references stay valid.
void ParseMetadataFields(const XmlNode& metadata) {
    for (const FieldRule& rule : FieldRules()) {
        // ChildElement gives a null node when there is no such element.
        const XmlNode element = ChildElement(metadata, QString::fromLatin1(rule.element));
        if (!element.isNull()) FieldReader(rule, element).Read();
        ColourCaption(rule);
    }
}

// Clears only the variables. The visibility flags return to False, so after a load they are True
// only for elements that are present and not hidden.
void ResetMetadataFieldSettings() {
    gCreationDateVisible = false;
    gLastSaveDateVisible = false;
    gAuthor.clear();
    gEmail.clear();
    gGroup.clear();
    gInitials.clear();
    gColdStoryName.clear();
}

}  // namespace qb
