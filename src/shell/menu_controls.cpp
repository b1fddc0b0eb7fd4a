/*
 * Builds the window's menu bar, its submenus and its standalone context menus from one static
 * table, kMenuTree, read row by row in order. BuildMenus keeps each menu it creates in a hash
 * under its name, so that a later row can find its parent. For each row it creates a QMenu or a
 * QAction and stores the pointer in the MenuControls member the row names. It calls
 * ConnectMenuCommands last, once every control exists. Elements of an item array share one object
 * name and carry their index as a property, which MenuItemsNamed and MenuItemIndex read back.
 */
#include "shell/menu_controls.h"

#include "shell/frm_quillbox.h"
#include "shell/menu_commands.h"

#include <QAction>
#include <QVariant>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace qb {
namespace {

// An item array element carries its index here, as a control array element does.
constexpr char kIndexProperty[] = "Index";

// BarMenu rows go onto the window's menu bar, Submenu rows into their parent menu, and ContextMenu
// rows into neither. Item and Separator rows become actions of their parent. BuildMenus chooses
// between a menu and an action by the row's menuSlot, not by this kind, so the two must agree.
enum class RowKind { BarMenu, ContextMenu, Submenu, Item, Separator };

// Bits of MenuRow::flags. kChecked includes the kCheckable bit, so a checked row is always
// checkable, and BuildItem's test for kChecked needs both bits; kShown is simply the absence of
// kHidden.
enum RowFlag : unsigned {
    kShown = 0,
    kHidden = 1u << 0,
    kCheckable = 1u << 1,
    kChecked = kCheckable | 1u << 2,
};

// Where a row's control is kept in MenuControls.
using MenuSlot = QMenu*& (*)(MenuControls&);
using ItemSlot = QAction*& (*)(MenuControls&);

// Slot functions: each instantiation returns a reference to one pointer member of MenuControls, so
// a table row can name the member it fills and BuildMenus can assign through it.
template <QMenu* MenuControls::*Member>
QMenu*& MenuMember(MenuControls& controls) {
    return controls.*Member;
}

template <QAction* MenuControls::*Member>
QAction*& ItemMember(MenuControls& controls) {
    return controls.*Member;
}

// Array is a pointer to an array member and the instantiation returns one element of it, so
// ELEMENT(mnuFileMRU, 1) fills mnuFileMRU[1].
template <auto Array, std::size_t Index>
QAction*& ElementMember(MenuControls& controls) {
    return (controls.*Array)[Index];
}

// One control of the menu tree. The parent is named and comes earlier in the table; the caption
// is the built-in one, which the configuration may replace; the shortcut is in portable text.
struct MenuRow {
    RowKind kind;
    const char* name;
    int index;  // element of an item array; -1 for a control of its own
    // The macros below set exactly one of menuSlot and itemSlot; a set menuSlot makes the row a
    // menu.
    MenuSlot menuSlot;
    ItemSlot itemSlot;
    // nullptr for bar and context menus; otherwise the name of a menu row higher in the table.
    const char* parent;
    const char* caption;
    // Empty means no shortcut, since it parses to an empty key sequence.
    const char* shortcut = "";
    unsigned flags = kShown;
};

// The control of each row and the fields naming it, from the member's name alone.
#define MENU(name) #name, -1, &MenuMember<&MenuControls::name>, nullptr
// Each macro fills the four fields from name to itemSlot. ELEMENT also sets the index to the array
// subscript, so mnuFileMRU's elements count from 1 while the other arrays start at 0.
#define ITEM(name) #name, -1, nullptr, &ItemMember<&MenuControls::name>
#define ELEMENT(name, i) #name, i, nullptr, &ElementMember<&MenuControls::name, i>

using enum RowKind;

// The menu tree, in order, with the built-in captions, in English as every built-in text is (the
// Edit menu's designed "Edition" read as French in a set that keeps them). Items of the context
// menus without a caption of their own show their name until the configuration captions them.
const MenuRow kMenuTree[] = {
    {BarMenu, MENU(mnuFile), nullptr, "File"},
    {Item, ITEM(mnuFileNew), "mnuFile", "New", "Ctrl+N"},
    {Item, ITEM(mnuFileOpen), "mnuFile", "Open", "Ctrl+O"},
    {Item, ITEM(mnuFileMyStories), "mnuFile", "My stories...", "Ctrl+F11"},
    {Item, ITEM(mnuFileClose), "mnuFile", "Close"},
    {Item, ITEM(mnuFileSave), "mnuFile", "Save", "Ctrl+S"},
    {Item, ITEM(mnuFileSaveAs), "mnuFile", "Save as"},
    {Item, ITEM(mnuFileSaveClose), "mnuFile", "Save && Close", "Ctrl+W"},
    {Separator, ITEM(mnuExportSep1), "mnuFile", ""},
    {Submenu, MENU(mnuExport), "mnuFile", "Exports"},
    {Item, ITEM(mnuExportRTF), "mnuExport", "RTF Format"},
    {Item, ITEM(mnuExportPDF), "mnuExport", "PDF Format"},
    {Separator, ITEM(mnuExportSep2), "mnuExport", "", "", kHidden},
    {Item, ELEMENT(mnuExportXSL, 0), "mnuExport", "", "", kHidden},
    {Item, ELEMENT(mnuExportXSL, 1), "mnuExport", "", "", kHidden},
    {Item, ELEMENT(mnuExportXSL, 2), "mnuExport", "", "", kHidden},
    {Item, ELEMENT(mnuExportXSL, 3), "mnuExport", "", "", kHidden},
    {Item, ELEMENT(mnuExportXSL, 4), "mnuExport", "", "", kHidden},
    {Item, ITEM(mnuFilePrint), "mnuFile", "Print", "Ctrl+P"},
    {Separator, ITEM(mnuFileSep2), "mnuFile", ""},
    {Item, ITEM(mnuFileExit), "mnuFile", "Exit", "Ctrl+Q"},
    {Separator, ITEM(mnuSepMRU), "mnuFile", "", "", kHidden},
    {Item, ELEMENT(mnuFileMRU, 1), "mnuFile", "", "Ctrl+Shift+F1", kHidden},
    {Item, ELEMENT(mnuFileMRU, 2), "mnuFile", "", "Ctrl+Shift+F2", kHidden},
    {Item, ELEMENT(mnuFileMRU, 3), "mnuFile", "", "Ctrl+Shift+F3", kHidden},
    {Item, ELEMENT(mnuFileMRU, 4), "mnuFile", "", "Ctrl+Shift+F4", kHidden},

    {BarMenu, MENU(mnuEdition), nullptr, "Edit"},
    {Item, ITEM(mnuEditionUndo), "mnuEdition", "Undo", "Ctrl+Z"},
    {Item, ITEM(mnuEditionRedo), "mnuEdition", "Redo", "Ctrl+Y"},
    {Separator, ITEM(mnuEditionSep1), "mnuEdition", ""},
    {Item, ITEM(mnuCut), "mnuEdition", "Cut", "Ctrl+X"},
    {Item, ITEM(mnuCopy), "mnuEdition", "Copy", "Ctrl+C"},
    {Item, ITEM(mnuPaste), "mnuEdition", "Paste", "Ctrl+V"},
    {Item, ITEM(mnuEditionMultipleClipboard), "mnuEdition", "Multiple clipboard", "Ctrl+G", kCheckable},

    {BarMenu, MENU(mnuDisplay), nullptr, "Display"},
    {Item, ITEM(mnuDisplayMetadata), "mnuDisplay", "Metadata", "F2", kCheckable},
    {Item, ITEM(mnuDisplayStory), "mnuDisplay", "Story", "F3", kCheckable},
    {Item, ITEM(mnuDisplayTextZoom), "mnuDisplay", "Text zoom", "F4", kCheckable},
    {Item, ITEM(mnuDisplayImages), "mnuDisplay", "Photos", "F5", kCheckable},
    {Item, ITEM(mnuDisplayTeleprompter), "mnuDisplay", "Teleprompter", "F6"},
    {Item, ITEM(mnuDisplayParagraphs), "mnuDisplay", "Display Paragraphs Marks", "", kCheckable},
    {Separator, ITEM(mnuDisplaySep1), "mnuDisplay", ""},
    {Item, ITEM(mnuDisplayLogs), "mnuDisplay", "Logs"},
    {Item, ITEM(mnuDisplayLockMetadata), "mnuDisplay", "Lock metadata", "F11", kCheckable},
    {Separator, ITEM(mnuDisplaySep2), "mnuDisplay", ""},
    {Item, ITEM(mnuDisplayMetadataPreferred), "mnuDisplay", "Preferred classification", "", kChecked},
    {Item, ITEM(mnuDisplayMetadataFull), "mnuDisplay", "Full classification", "", kCheckable},

    {BarMenu, MENU(mnuInsert), nullptr, "Insert"},
    {Item, ITEM(mnuInsertDate), "mnuInsert", "Insert Date", "Ctrl+D"},
    {Item, ITEM(mnuInsertTime), "mnuInsert", "Insert Time", "Ctrl+T"},
    {Item, ITEM(mnuInsertCharacters), "mnuInsert", "Characters...", "Shift+F11"},
    {Item, ITEM(mnuInsertNonBreakingSpace), "mnuInsert", "Non breaking space", "Shift+F12"},

    {BarMenu, MENU(mnuFormat), nullptr, "Format"},
    {Item, ITEM(mnuFormatBold), "mnuFormat", "Bold", "Ctrl+B"},
    {Item, ITEM(mnuFormatItalic), "mnuFormat", "Italics", "Ctrl+I"},
    {Item, ITEM(mnuFormatUnderline), "mnuFormat", "Underline", "Ctrl+U"},
    {Item, ITEM(mnuFormatSuperscript), "mnuFormat", "Superscript"},
    {Separator, ITEM(mnuFormatSep1), "mnuFormat", ""},
    {Item, ELEMENT(mnuFormatInter, 0), "mnuFormat", "Inter", "Shift+F1"},
    {Item, ELEMENT(mnuFormatInter, 1), "mnuFormat", "Inter", "Shift+F2"},
    {Item, ELEMENT(mnuFormatInter, 2), "mnuFormat", "Inter", "Shift+F3"},
    {Separator, ITEM(mnuFormatSep2), "mnuFormat", ""},
    {Item, ITEM(mnuFormatToUpperCase), "mnuFormat", "Change selection to uppercase", "Ctrl+K"},
    {Item, ITEM(mnuFormatToLowerCase), "mnuFormat", "Change selection to lowercase", "Ctrl+L"},
    {Separator, ITEM(mnuFormatSep3), "mnuFormat", ""},
    {Item, ITEM(mnuFormatQA), "mnuFormat", "Questions/Answers"},
    {Item, ITEM(mnuAutoTypography), "mnuFormat", "Auto Typography"},

    {BarMenu, MENU(mnuSearch), nullptr, "Search"},
    {Item, ITEM(mnuSearchText), "mnuSearch", "Search", "Ctrl+F"},
    {Item, ITEM(mnuReplaceText), "mnuSearch", "Replace", "Ctrl+H"},
    {Item, ITEM(mnuSearchNextOccurrence), "mnuSearch", "Search current word next occurrence", "F12"},
    {Separator, ITEM(mnuSearchSep1), "mnuSearch", ""},
    {Item, ITEM(mnuSearchPublications), "mnuSearch", "Search in publications tree"},
    {Item, ITEM(mnuSearchTaxonomy), "mnuSearch", "Search in taxonomy tree"},
    {Item, ITEM(mnuSearchStories), "mnuSearch", "Search in stories", "Ctrl+F12"},

    {BarMenu, MENU(mnuTools), nullptr, "Tools"},
    {Item, ITEM(mnuToolsSpellChecker), "mnuTools", "Spell checker", "F7"},
    {Item, ITEM(mnuToolsSynonyms), "mnuTools", "Synonyms", "Ctrl+F7"},
    {Item, ITEM(mnuToolsWordStatistics), "mnuTools", "Word statistics", "F8"},
    {Separator, ITEM(mnuToolsSep1), "mnuTools", ""},
    {Item, ITEM(mnuToolsFTP), "mnuTools", "Send stories"},
    {Item, ITEM(mnuToolsSMTP), "mnuTools", "Send email"},
    {Item, ITEM(mnuToolsSendWorkflow), "mnuTools", "Send stories (workflow)"},
    {Item, ITEM(mnuToolsReceiveWorkflow), "mnuTools", "Receive stories (workflow)"},
    {Item, ITEM(mnuToolsInterceptWorkflow), "mnuTools", "Intercept stories (workflow)"},
    {Separator, ITEM(mnuToolsSep2), "mnuTools", ""},
    {Item, ITEM(mnuToolsCheckLogs), "mnuTools", "Sending Logs", "Shift+F9"},
    {Item, ITEM(mnuToolsTracking), "mnuTools", "Editorial tracking", "F9"},
    {Separator, ITEM(mnuToolsApplicationsSep), "mnuTools", ""},
    {Submenu, MENU(mnuToolsApplications), "mnuTools", "Applications"},
    {Item, ELEMENT(mnuToolsApplication, 0), "mnuToolsApplications", "Application 1"},
    {Item, ELEMENT(mnuToolsApplication, 1), "mnuToolsApplications", "Application 2", "", kHidden},
    {Item, ELEMENT(mnuToolsApplication, 2), "mnuToolsApplications", "Application 3", "", kHidden},
    {Item, ELEMENT(mnuToolsApplication, 3), "mnuToolsApplications", "Application 4", "", kHidden},
    {Item, ELEMENT(mnuToolsApplication, 4), "mnuToolsApplications", "Application 5", "", kHidden},
    {Separator, ITEM(mnuToolsPreferencesSep), "mnuTools", ""},
    {Item, ITEM(mnuConfiguration), "mnuTools", "Configuration and Language"},
    {Item, ITEM(mnuToolsPreferences), "mnuTools", "Preferences"},

    {BarMenu, MENU(mnuNewsServices), nullptr, "News Services"},
    {Item, ELEMENT(mnuNewsService, 0), "mnuNewsServices", "News Service 1"},
    {Item, ELEMENT(mnuNewsService, 1), "mnuNewsServices", "News Service 2", "", kHidden},
    {Item, ELEMENT(mnuNewsService, 2), "mnuNewsServices", "News Service 3", "", kHidden},
    {Item, ELEMENT(mnuNewsService, 3), "mnuNewsServices", "News Service 4", "", kHidden},
    {Item, ELEMENT(mnuNewsService, 4), "mnuNewsServices", "News Service 5", "", kHidden},

    {BarMenu, MENU(mnuHelp), nullptr, "Help"},
    {Item, ITEM(mnuHelpHelp), "mnuHelp", "Help", "F1"},
    {Item, ITEM(mnuTipOfTheDay), "mnuHelp", "Tip of the Day"},
    {Separator, ITEM(mnuHelpSep2), "mnuHelp", ""},
    {Item, ITEM(mnuAbout), "mnuHelp", "About..."},

    {ContextMenu, MENU(mnuPopup), nullptr, "mnuPopup"},
    {Item, ITEM(mnuPopupCut), "mnuPopup", "Cut"},
    {Item, ITEM(mnuPopupCopy), "mnuPopup", "Copy"},
    {Item, ITEM(mnuPopupCopyToMultipleClipboard), "mnuPopup", "Copy to multiple clipboard"},
    {Item, ITEM(mnuPopupPaste), "mnuPopup", "Paste"},
    {Separator, ITEM(mnuPopupSepAddNote), "mnuPopup", ""},
    {Item, ITEM(mnuPopupSynonyms), "mnuPopup", "Synonyms"},
    {Item, ITEM(mnuPopupAddNote), "mnuPopup", "Add bookmarked annotation"},
    {Separator, ITEM(mnuPopupSepInternet), "mnuPopup", ""},
    {Item, ELEMENT(mnuPopupInternet, 0), "mnuPopup", "Internet 1"},
    {Item, ELEMENT(mnuPopupInternet, 1), "mnuPopup", "Internet 2"},
    {Item, ELEMENT(mnuPopupInternet, 2), "mnuPopup", "Internet 3"},

    {ContextMenu, MENU(mnuPopupNote), nullptr, "mnuPopupNote"},
    {Item, ITEM(mnuPopupNoteAdd), "mnuPopupNote", "mnuPopupNoteAdd"},
    {Item, ITEM(mnuPopupNoteRemove), "mnuPopupNote", "mnuPopupNoteRemove"},
    {Item, ITEM(mnuPopupNoteModify), "mnuPopupNote", "mnuPopupNoteModify"},
    {Item, ITEM(mnuPopupNoteSorted), "mnuPopupNote", "mnuPopupNoteSorted", "", kCheckable},

    {ContextMenu, MENU(mnuPopupImage), nullptr, "mnuPopupImage"},
    {Item, ITEM(mnuPopupImageAdd), "mnuPopupImage", "mnuPopupImageAdd"},
    {Item, ITEM(mnuPopupImageRemove), "mnuPopupImage", "mnuPopupImageRemove"},
    {Item, ITEM(mnuPopupImageModify), "mnuPopupImage", "mnuPopupImageModify"},
    {Separator, ITEM(mnuPopupImageSep1), "mnuPopupImage", ""},
    {Item, ITEM(mnuPopupImageIPTC), "mnuPopupImage", "mnuPopupImageIPTC"},
    {Item, ITEM(mnuPopupImageOpen), "mnuPopupImage", "mnuPopupImageOpen"},

    {ContextMenu, MENU(mnuPopupOtherFile), nullptr, "mnuPopupOtherFile"},
    {Item, ITEM(mnuPopupOtherFileAdd), "mnuPopupOtherFile", "mnuPopupOtherFileAdd"},
    {Item, ITEM(mnuPopupOtherFileRemove), "mnuPopupOtherFile", "mnuPopupOtherFileRemove"},
    {Item, ITEM(mnuPopupOtherFileModify), "mnuPopupOtherFile", "mnuPopupOtherFileModify"},

    {ContextMenu, MENU(mnuPopupKeyword), nullptr, "mnuPopupKeyword"},
    {Item, ITEM(mnuPopupKeywordAdd), "mnuPopupKeyword", "mnuPopupKeywordAdd"},
    {Item, ITEM(mnuPopupKeywordRemove), "mnuPopupKeyword", "mnuPopupKeywordRemove"},
    {Item, ITEM(mnuPopupKeywordModify), "mnuPopupKeyword", "mnuPopupKeywordModify"},

    {ContextMenu, MENU(mnuPopupResizeTrees), nullptr, "mnuPopupResizeTrees"},
    {Item, ITEM(mnuResizeTrees), "mnuPopupResizeTrees", "Resize trees"},
};

#undef MENU
#undef ITEM
#undef ELEMENT

// Gives an action the row's name as its object name, which MenuItemsNamed searches by. Only an
// array element gets the Index property; single items have none and read back as -1.
void NameItem(QAction* item, const MenuRow& row) {
    item->setObjectName(QString::fromLatin1(row.name));
    if (row.index >= 0)
        item->setProperty(kIndexProperty, row.index);
}

// Creates the row's menu, owned by the window, and names its menuAction like an item so that
// MenuItemsNamed finds menus too. Only bar menus and submenus are attached; parent goes unused for
// the other kinds and may be null.
QMenu* BuildMenu(frmQuillbox& window, const MenuRow& row, QMenu* parent) {
    // Captions keep the "&&" of a literal ampersand: menus show it as one "&".
    auto* menu = new QMenu(QString::fromUtf8(row.caption), &window);
    // The hash in BuildMenus is keyed by this object name.
    menu->setObjectName(QString::fromLatin1(row.name));
    NameItem(menu->menuAction(), row);
    switch (row.kind) {
    case BarMenu:
        window.menuBar()->addMenu(menu);
        break;
    case Submenu:
        parent->addMenu(menu);
        break;
    default:  // a context menu is popped up by the mouse handlers of its controls
        break;
    }
    return menu;
}

// Creates an item or a separator, owned by the window, and appends it to its parent menu. parent
// must not be null, which holds because every Item and Separator row in the table names a parent.
QAction* BuildItem(frmQuillbox& window, const MenuRow& row, QMenu* parent) {
    auto* item = new QAction(QString::fromUtf8(row.caption), &window);
    NameItem(item, row);
    // Separator rows have empty captions and no shortcut, so this flag alone sets them apart.
    item->setSeparator(row.kind == Separator);
    item->setShortcut(QKeySequence::fromString(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
    item->setCheckable((row.flags & kCheckable) != 0);
    // Both bits are needed, so a row flagged only kCheckable starts unchecked;
    // mnuDisplayMetadataPreferred is the one row that starts checked.
    item->setChecked((row.flags & kChecked) == kChecked);
    // kHidden rows are created but not shown, among them the recent-file and XSL export elements
    // with empty captions.
    item->setVisible((row.flags & kHidden) == 0);
    parent->addAction(item);
    return item;
}

}  // namespace

// Runs in table order, so a parent row must come before its children, or the lookup below finds
// nothing.
void BuildMenus(frmQuillbox& window) {
    // Menus created so far in this build, by name.
    QHash<QString, QMenu*> menus;
    for (const MenuRow& row : kMenuTree) {
        // QHash::value returns nullptr for an unknown name; the assertion flags that case in debug
        // builds.
        QMenu* parent = row.parent ? menus.value(QString::fromLatin1(row.parent)) : nullptr;
        Q_ASSERT(row.parent == nullptr || parent != nullptr);
        if (row.menuSlot) {
            QMenu* menu = BuildMenu(window, row, parent);
            // The window is passed as its MenuControls, and the slot writes the new pointer into
            // the member the row names.
            row.menuSlot(window) = menu;
            // Registered under its object name, which equals the row name, for the rows that
            // follow.
            menus.insert(menu->objectName(), menu);
        } else {
            row.itemSlot(window) = BuildItem(window, row, parent);
        }
    }
    // Connected only after every member has been filled.
    ConnectMenuCommands(window);
}

// findChildren searches the window's whole object tree for actions with exactly this object name,
// menus' menuActions included. The stable sort puts array elements in index order, so mnuFileMRU
// gives elements 1, 2, 3 and 4. A single item sorts as -1, and an unknown name yields an empty
// list.
QList<QAction*> MenuItemsNamed(const frmQuillbox& window, const QString& name) {
    QList<QAction*> items = window.findChildren<QAction*>(name);
    std::stable_sort(items.begin(), items.end(), [](const QAction* a, const QAction* b) {
        return MenuItemIndex(a) < MenuItemIndex(b);
    });
    return items;
}

// A missing property gives an invalid QVariant, read as -1.
int MenuItemIndex(const QAction* item) {
    const QVariant index = item->property(kIndexProperty);
    return index.isValid() ? index.toInt() : -1;
}

}  // namespace qb
