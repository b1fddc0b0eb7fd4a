/*
 * Reads the InDesign and XPress elements of ExportFormats into the globals declared in the header.
 * Both formats go through ParseLayoutFormat, steered by a LayoutFormat record that points at that
 * format's globals; a null pointer marks a list the format does not keep. Each Form adds its name
 * and box-break flag, then walks kTagElements to add parallel key, style-name and tag entries.
 * ResetLayoutExportSettings clears the same globals through the same records.
 */
#include "core/config_export_layout.h"

#include "core/config_reading.h"

#include <array>

namespace qb {

QString gInDesignPrologue;
QStringList gInDesignForms;
QList<bool> gInDesignBoxBreaks;
QStringList gInDesignKeys;
QStringList gInDesignStyleNames;
QStringList gInDesignTags;

QString gXPressPrologue;
QStringList gXPressKeys;
QStringList gXPressStyleNames;
QStringList gXPressTags;

namespace {

// The tag elements of one Form, in the order their entries are recorded, with their key suffix.
struct TagElement {
    const char* element;
    const char* keySuffix;
};

// This order fixes the order of a form's entries in the key, style and tag lists; TextBox<n> gets
// suffix n - 1, so TextBox3 of Form "Sport" gives key "Sport_2".
constexpr std::array<TagElement, 13> kTagElements = {{
    {"TextBox1", "0"},
    {"TextBox2", "1"},
    {"TextBox3", "2"},
    {"TextBox4", "3"},
    {"TextBox5", "4"},
    {"TextBox6", "5"},
    {"TextBox7", "6"},
    {"Inter1", "Inter1"},
    {"Inter2", "Inter2"},
    {"Inter3", "Inter3"},
    {"Caption", "Caption"},
    {"Credit", "Credit"},
    {"Signature", "Signature"},
}};

// Where one layout format keeps its settings. XPress keeps no form list and no box breaks.
struct LayoutFormat {
    const char* element;
    QString* prologue;
    QStringList* keys;
    QStringList* styleNames;
    QStringList* tags;
    QStringList* forms;        // nullptr: not kept
    QList<bool>* boxBreaks;    // nullptr: not kept
};

const LayoutFormat kInDesign{"InDesign", &gInDesignPrologue, &gInDesignKeys, &gInDesignStyleNames,
                             &gInDesignTags, &gInDesignForms, &gInDesignBoxBreaks};
const LayoutFormat kXPress{"XPress", &gXPressPrologue, &gXPressKeys, &gXPressStyleNames,
                           &gXPressTags, nullptr, nullptr};

void ParseLayoutFormat(const XmlNode& exportFormats, const LayoutFormat& format) {
    const XmlNode element = ChildElement(exportFormats, QString::fromLatin1(format.element));
    // Without the element every value, the prologue included, keeps what an earlier load or a
    // reset left in it.
    if (element.isNull()) return;

    *format.prologue = RewriteLayoutTag(ChildText(element, QStringLiteral("Prologue")));
    // The lists are built locally and assigned whole at the end, so a parse replaces, never
    // appends to, what an earlier load left.
    QStringList forms, keys, styleNames, tags;
    QList<bool> boxBreaks;
    for (const XmlNode& form : ChildElements(element, QStringLiteral("Form"))) {
        const QString formName = AttributeText(form, QStringLiteral("Name"));
        // Every Form adds one name and one flag even when none of its tag elements gives an entry,
        // which keeps forms and box breaks parallel.
        forms.append(formName);
        boxBreaks.append(ReadFlag(form, QStringLiteral("BoxBreak"), false));
        for (const TagElement& tagElement : kTagElements) {
            const XmlNode child = ChildElement(form, QString::fromLatin1(tagElement.element));
            const QString styleName = AttributeText(child, QStringLiteral("Name"));
            // An element with an empty style name adds nothing; keys, style names and tags are
            // appended together so the three stay parallel.
            if (styleName.isEmpty()) continue;
            keys.append(formName + u'_' + QString::fromLatin1(tagElement.keySuffix));
            styleNames.append(styleName);
            tags.append(RewriteLayoutTag(child.text()));
        }
    }
    *format.keys = keys;
    *format.styleNames = styleNames;
    *format.tags = tags;
    if (format.forms != nullptr) *format.forms = forms;
    if (format.boxBreaks != nullptr) *format.boxBreaks = boxBreaks;
}

}  // namespace

QString RewriteLayoutTag(const QString& text) {
    QString tag = text;
    // Example: "/B\" becomes "<B>"; every "/" and "\" is replaced, with no way to keep a literal
    // one.
    tag.replace(u'/', u'<');
    tag.replace(u'\\', u'>');
    return tag;
}

void ParseInDesign(const XmlNode& exportFormats) {
    ParseLayoutFormat(exportFormats, kInDesign);
}

void ParseXPress(const XmlNode& exportFormats) {
    ParseLayoutFormat(exportFormats, kXPress);
}

void ResetLayoutExportSettings() {
    for (const LayoutFormat* format : {&kInDesign, &kXPress}) {
        format->prologue->clear();
        format->keys->clear();
        format->styleNames->clear();
        format->tags->clear();
        if (format->forms != nullptr) format->forms->clear();
        if (format->boxBreaks != nullptr) format->boxBreaks->clear();
    }
}

}  // namespace qb
