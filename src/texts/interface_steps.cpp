/*
 * Holds the Interface reader's steps that a plain text or switch row cannot express. Some captions
 * are copied from other captions. Separators and menus are shown or hidden from the state of their
 * neighbours. Character sets and application entries are read from repeated elements, and two
 * steps call into hooks. Each step gets the Interface element, which may be null. Many steps read
 * captions and visibility that earlier rows have just set, so their results depend on running at
 * their place in the catalogue.
 */
#include "texts/interface_steps.h"

#include <QAction>

#include "core/config_reading.h"
#include "core/config_transmission.h"
#include "core/configuration.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "platform/xml/xml_node.h"
#include "texts/interface_controls.h"
#include "texts/interface_texts.h"
#include "texts/texts_hooks.h"

namespace qb {

namespace {

// A character set may hold at most this many sets: its count is a 16-bit number.
constexpr int kMaxCharacterSets = 32768;

// A null Interface or a missing element gives an empty text.
QString ElementText(const XmlNode& interface, const QString& key) {
    if (interface.isNull()) return {};
    const XmlNode element = ChildElement(interface, key);
    return element.isNull() ? QString() : element.text();
}

QString ElementAttribute(const XmlNode& interface, const QString& key, const QString& attribute) {
    if (interface.isNull()) return {};
    return AttributeText(ChildElement(interface, key), attribute);
}

// A display tab takes the key's Short text, else the menu item's caption as it now stands.
void ShortCaptionOfTab(const XmlNode& interface, const char* key, int tab, const char* menuItem) {
    // With DisplayMetadata Short="Meta", tab 3 reads "Meta". Without a Short text, tab 3 copies
    // the current caption of mnuDisplayMetadata.
    const QString shortText = ElementAttribute(interface, QString::fromLatin1(key), QStringLiteral("Short"));
    SetControlCaption(QStringLiteral("SSTabDisplay(%1)").arg(tab),
                      shortText.isEmpty() ? ControlCaption(QString::fromLatin1(menuItem)) : shortText);
}

// Stops at the first visible one. A name that finds no control counts as hidden.
bool AnyVisible(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (ControlVisible(QString::fromLatin1(name))) return true;
    }
    return false;
}

// The replacement is case-sensitive: Set="a\oeb" gives "aœb", while "\OE" stays as written.
QString WithEscapedCharacters(QString set) {
    set.replace(QStringLiteral("\\oe"), QString(QChar(0x0153)));
    set.replace(QStringLiteral("\\Oe"), QString(QChar(0x0152)));
    set.replace(QStringLiteral("\\euro"), QString(QChar(0x20AC)));
    return set;
}

}  // namespace

void HideStoryButtonWithoutViews(const XmlNode&) {
    // This step only hides the button. While any view is on, the button keeps whatever visibility
    // it had.
    if (!gMetadataVisible && !gImagesVisible && !gTextZoomVisible)
        SetControlVisible(QStringLiteral("ToolbarTools/Story"), false);
}

void ShowUndoSeparator(const XmlNode&) {
    // The separator is shown exactly when Undo or Redo is visible.
    SetControlVisible(QStringLiteral("mnuEditionSep1"), AnyVisible({"mnuEditionUndo", "mnuEditionRedo"}));
}

void ShortCaptionOfMetadataTab(const XmlNode& interface) {
    // The tab indices run images 0, zoom 1, story 2, metadata 3.
    ShortCaptionOfTab(interface, "DisplayMetadata", 3, "mnuDisplayMetadata");
    // The metadata button has no text of its own: it speaks the language of the view it opens.
    SetControlCaption(QStringLiteral("cmdMetadata"), ControlCaption(QStringLiteral("mnuDisplayMetadata")));
}

void ShortCaptionOfStoryTab(const XmlNode& interface) {
    ShortCaptionOfTab(interface, "DisplayStory", 2, "mnuDisplayStory");
}

void ShortCaptionOfZoomTab(const XmlNode& interface) {
    ShortCaptionOfTab(interface, "DisplayTextZoom", 1, "mnuDisplayTextZoom");
}

void ShortCaptionOfImagesTab(const XmlNode& interface) {
    ShortCaptionOfTab(interface, "DisplayImages", 0, "mnuDisplayImages");
}

void AddAttachmentTreeRoots(const XmlNode&) {
    // Returns silently when there is no window or no hook is installed.
    if (!HasWindowControls() || !textsHooks().AddAttachmentTreeRoots) return;
    textsHooks().AddAttachmentTreeRoots();
}

void DisableLogsCommands(const XmlNode&) {
    SetControlEnabled(QStringLiteral("mnuDisplayLogs"), false);
    SetControlEnabled(QStringLiteral("ToolbarTools/Logs"), false);
}

void ReadCharacterSets(const XmlNode& interface) {
    const QList<XmlNode> sets =
        interface.isNull() ? QList<XmlNode>() : ChildElements(interface, QStringLiteral("InsertSetOfCharacters"));
    // The old sets are cleared only once at least one new set exists, so a configuration without
    // sets keeps the previous ones.
    if (sets.isEmpty()) {
        SetControlVisible(QStringLiteral("mnuInsertCharacters"), false);
        return;
    }
    gCharacterSetNames.clear();
    gCharacterSets.clear();
    // Caps the count: 40000 elements keep the first 32768. A shorter list is taken whole.
    for (const XmlNode& set : sets.mid(0, kMaxCharacterSets)) {
        gCharacterSetNames.append(set.text());
        gCharacterSets.append(WithEscapedCharacters(AttributeText(set, QStringLiteral("Set"))));
    }
}

void FormatSeparatorsAfterQuestionsAnswers(const XmlNode&) {
    // Sep2 is only hidden here and is never shown again.
    if (!ControlVisible(QStringLiteral("mnuFormatQA")))
        SetControlVisible(QStringLiteral("mnuFormatSep2"), false);
    // FormatMenuFromItsItems runs later and may hide Sep1 again.
    SetControlVisible(QStringLiteral("mnuFormatSep1"), AnyVisible({"mnuFormatInter(0)", "mnuFormatQA"}));
}

void FormatMenuFromItsItems(const XmlNode&) {
    const bool anyStyle = AnyVisible({"mnuFormatBold", "mnuFormatItalic", "mnuFormatUnderline", "mnuFormatSuperscript"});
    const bool anyInter = AnyVisible({"mnuFormatInter(0)", "mnuFormatInter(1)", "mnuFormatInter(2)"});
    // No style and no inter item: the menu and its toolbar separator are hidden. Both kinds
    // present: they are shown. Only one kind present: they keep what they had.
    if (!anyStyle) {
        SetControlsVisible({QStringLiteral("mnuFormatSep1"), QStringLiteral("ToolbarEdition/SepInter")}, false);
        if (!anyInter)
            SetControlsVisible({QStringLiteral("mnuFormat"), QStringLiteral("ToolbarEdition/SepSpellChecker")}, false);
    } else if (anyInter) {
        SetControlsVisible({QStringLiteral("mnuFormat"), QStringLiteral("ToolbarEdition/SepSpellChecker")}, true);
    }
}

void ShortAutoTypographyFromText(const XmlNode&) {
    // Copies the long text as it now stands, so this step must run after the FormatAutoTypography
    // row.
    if (gTxtFormatAutoTypographyShort.isEmpty()) gTxtFormatAutoTypographyShort = gTxtFormatAutoTypography;
}

void CaptionConfigurationEntry(const XmlNode& interface) {
    const QString text = ElementText(interface, QStringLiteral("ToolsConfiguration"));
    if (text.isEmpty()) return;
    // For example, "Configuration" with the language "English" gives "Configuration (English)".
    // Without a language, the text alone is used.
    SetControlCaption(QStringLiteral("mnuConfiguration"),
                      gConfigurationLanguage.isEmpty() ? text
                                                       : text + QStringLiteral(" (") + gConfigurationLanguage + u')');
}

void SwitchCheckLogsCommand(const XmlNode& interface) {
    // Only a literal "false" hides the command. A missing element or attribute leaves the choice
    // to gLogsEnabled.
    const bool shown = ElementAttribute(interface, QStringLiteral("ToolsCheckLogs"), QStringLiteral("Visible")) != u"false";
    SetControlVisible(QStringLiteral("mnuToolsCheckLogs"), shown && gLogsEnabled);
}

void ShowLogsAndTrackingSeparator(const XmlNode&) {
    SetControlVisible(QStringLiteral("mnuToolsSep2"), AnyVisible({"mnuToolsCheckLogs", "mnuToolsTracking"}));
}

void ReadApplications(const XmlNode& interface) {
    if (interface.isNull() || !HasWindowControls()) return;
    const auto& items = MenusUi().mnuToolsApplication;
    const QList<XmlNode> applications = ChildElements(interface, QStringLiteral("ToolsApplication"));
    // Items that no entry reaches keep what they had; entries beyond the last item change nothing.
    for (qsizetype n = 0; n < applications.size() && n < qsizetype(items.size()); ++n) {
        QAction* item = items[n];
        if (item == nullptr) continue;
        const QString caption = applications[n].text();
        // An empty caption or path keeps the item's current one. The item is shown even when both
        // are empty.
        if (!caption.isEmpty()) item->setText(caption);
        const QString path = AttributeText(applications[n], QStringLiteral("Path"));
        if (!path.isEmpty()) item->setData(path);
        item->setVisible(true);
    }
}

void CaptionStyleSheetEntries(const XmlNode&) {
    if (!HasWindowControls()) return;
    for (QAction* item : MenusUi().mnuExportXSL) {
        // The caption is rebuilt from the current prefix and the style sheet kept in the item's
        // data: "Export with" and "news.xsl" give "Export with news.xsl".
        if (item != nullptr) item->setText(gTxtExportXSL + u' ' + item->data().toString());
    }
}

void CaptionListPopups(const XmlNode&) {
    for (const char* list : {"Note", "Image", "OtherFile", "Keyword"}) {
        // This gives names such as "mnuPopupNoteAdd".
        const QString prefix = QStringLiteral("mnuPopup") + QString::fromLatin1(list);
        SetControlCaption(prefix + QStringLiteral("Add"), gTxtAddLabel);
        SetControlCaption(prefix + QStringLiteral("Remove"), gTxtRemoveLabel);
        SetControlCaption(prefix + QStringLiteral("Modify"), gTxtModifyLabel);
    }
}

void TipOfTheDayFromMenu(const XmlNode&) {
    // Acts only when the text is empty at this point; any other text is left as it stands.
    if (!gTxtTipOfTheDay.isEmpty()) return;
    // The window title and the menu item always agree.
    gTxtTipOfTheDay = HasWindowControls() ? ControlCaption(QStringLiteral("mnuTipOfTheDay"))
                                       : QString::fromLatin1(kDesignedTipOfTheDay);
}

void KeepMetadataBoxFromLabel(const XmlNode&) {
    // Returns silently when there is no window or no hook is installed.
    if (!HasWindowControls() || !textsHooks().KeepMetadataBoxFromLabel) return;
    textsHooks().KeepMetadataBoxFromLabel();
}

}  // namespace qb
