/*
 * Builds the main window's three toolbars and fills the picture lists they draw from.
 * BuildToolbars fills the lists first, because SetToolbarImages runs at the end and looks pictures
 * up in them by key. It then makes the cool bar and adds the File, Tools and Edition toolbars to
 * it in that order, with separators between them. Each toolbar is built from a button table, in
 * table order. Each picture table is appended to both its 16 and its 20 pixel list, so a key has
 * the same number in either icon set.
 */
#include "shell/toolbar_controls.h"

#include <QAction>
#include <QToolBar>

#include <initializer_list>

#include "shell/bundled_icons.h"
#include "platform/widgets/control_factory.h"
#include "shell/frm_quillbox.h"
#include "shell/toolbar_commands.h"

namespace qb {

namespace {

// ---- Buttons ------------------------------------------------------------------------------------

struct ButtonDefinition {
    // The name the button is found by, and the key its picture is looked up with in the image
    // lists.
    const char* key;
    ButtonStyle style;
    const char* toolTip;  // nullptr: the button has none
};

constexpr auto kPlain = ButtonStyle::Default;
constexpr auto kCheck = ButtonStyle::Check;
constexpr auto kSeparator = ButtonStyle::Separator;
constexpr auto kDropDown = ButtonStyle::DropDown;

// The File toolbar from left to right. Separator entries carry a key of their own, such as
// "SepPrint", but never get a picture because GivePictures skips separators.
const std::initializer_list<ButtonDefinition> kFileButtons = {
    {"New", kPlain, "New"},
    {"Open", kPlain, "Open"},
    {"MyStories", kPlain, nullptr},
    {"Close", kPlain, "Close"},
    {"Save", kPlain, "Save"},
    {"SaveAs", kPlain, "Save as"},
    {"SepPrint", kSeparator, nullptr},
    {"Print", kPlain, "Print"},
    {"SepSearch", kSeparator, nullptr},
    {"Search", kPlain, "Search stories"},
    {"SepPreferences", kSeparator, nullptr},
    {"Preferences", kPlain, nullptr},
};

// The four check buttons are the view buttons that PressViewButton presses and releases. The plain
// ones name tool windows for ShowView. NewsService is the drop-down whose entries choose a news
// service.
const std::initializer_list<ButtonDefinition> kToolsButtons = {
    {"Informations", kCheck, "Informations"},
    {"Story", kCheck, "Story"},
    {"Zoom", kCheck, nullptr},
    {"Images", kCheck, "Images"},
    {"Logs", kPlain, "Logs"},
    {"SepSend", kSeparator, nullptr},
    {"SendFTP", kPlain, "Send FTP"},
    {"SendWorkflow", kPlain, "Send Workflow"},
    {"ReceiveWorkflow", kPlain, "Receive Workfow"},
    {"InterceptWorkflow", kPlain, "Intercept Workflow"},
    {"SendMail", kPlain, "Send Mail"},
    {"SepNews", kSeparator, nullptr},
    {"NewsService", kDropDown, nullptr},
};

// The Edition toolbar. All its buttons are enabled or disabled together when the view changes in
// an editable story.
const std::initializer_list<ButtonDefinition> kEditionButtons = {
    {"Cut", kPlain, "Cut"},
    {"Copy", kPlain, "Copy"},
    {"Paste", kPlain, "Paste"},
    {"SepSearch", kSeparator, nullptr},
    {"Search", kPlain, "Search"},
    {"SepBold", kSeparator, nullptr},
    {"Bold", kCheck, "Bold"},
    {"Italic", kCheck, "Italic"},
    {"Underline", kCheck, "Underline"},
    {"Superscript", kCheck, "Superscript"},
    {"SepInter", kSeparator, nullptr},
    {"Inter", kPlain, "Inter"},
    {"QA", kCheck, nullptr},
    {"SepSpellChecker", kSeparator, nullptr},
    {"SpellChecker", kPlain, "Spell Checker"},
    {"SepUndo", kSeparator, nullptr},
    {"Undo", kPlain, "Undo"},
    {"Redo", kPlain, "Redo"},
};

// ---- Pictures -----------------------------------------------------------------------------------

// A picture of an image list: the desktop theme's icon of that name when there is one, else the
// built-in drawing. A picture without key is found by its number only.
struct PictureDefinition {
    // The name the picture is added under and that button keys are matched against; empty for
    // pictures reached by number.
    const char* key;
    const char* themeName;
    const char* drawing;
};

// Pictures 1 to 9 of both File lists, in this order. The order need not follow the toolbar's,
// since buttons find pictures by key.
const std::initializer_list<PictureDefinition> kFilePictures = {
    {"New", "document-new", "new"},
    {"Open", "document-open", "open"},
    {"MyStories", "", "my-stories"},
    {"Save", "document-save", "save"},
    {"SaveAs", "document-save-as", "save-as"},
    {"Close", "document-close", "close"},
    {"Print", "document-print", "print"},
    {"Search", "system-search", "search"},
    {"Preferences", "preferences-system", "preferences"},
};

// Pictures 10 and 11 of the 16 by 16 list, for the status bar.
const std::initializer_list<PictureDefinition> kStatusPictures = {
    {"", "", "selection-ok"},
    {"", "dialog-warning", "warning"},
};

// Every non-separator Tools button has a row here. ShowTabPicture also looks up the four view keys
// here to draw the tab icons.
const std::initializer_list<PictureDefinition> kToolsPictures = {
    {"Informations", "document-properties", "informations"},
    {"Story", "", "story"},
    {"Zoom", "zoom-in", "zoom"},
    {"Images", "image-x-generic", "images"},
    {"Logs", "", "logs"},
    {"SendFTP", "", "send-ftp"},
    {"SendWorkflow", "", "send-workflow"},
    {"ReceiveWorkflow", "", "receive-workflow"},
    {"InterceptWorkflow", "", "intercept-workflow"},
    {"SendMail", "mail-send", "send-mail"},
    {"NewsService", "internet-news-reader", "news-service"},
};

const std::initializer_list<PictureDefinition> kEditionPictures = {
    {"Cut", "edit-cut", "cut"},
    {"Copy", "edit-copy", "copy"},
    {"Paste", "edit-paste", "paste"},
    {"Search", "edit-find", "search"},
    {"Bold", "format-text-bold", "bold"},
    {"Italic", "format-text-italic", "italic"},
    {"Underline", "format-text-underline", "underline"},
    {"Superscript", "", "superscript"},
    {"Inter", "", "inter"},
    {"QA", "", "qa"},
    {"SpellChecker", "tools-check-spelling", "spell-checker"},
    {"Undo", "edit-undo", "undo"},
    {"Redo", "edit-redo", "redo"},
};

// Picture 1 is the root picture of the images tree (kPictureTreeRoot in toolbar_images.cpp). These
// keyless rows can be reached only by their number.
const std::initializer_list<PictureDefinition> kTreePictures = {
    {"", "", "images-root"},
    {"", "image-x-generic", "images"},
    {"", "", "keyword"},
    {"", "", "files-root"},
    {"", "text-x-generic", "file"},
};

void AddPictures(ImageList& list, std::initializer_list<PictureDefinition> pictures) {
    // Pictures are drawn square at the list's width; the height of the list's image size is not
    // consulted.
    const int side = list.ImageSize().width();
    for (const PictureDefinition& picture : pictures)
        list.Add(ThemeOrBundledIcon(QString::fromLatin1(picture.themeName),
                                    QString::fromLatin1(picture.drawing), side),
                 QString::fromLatin1(picture.key));
}

void FillImageLists(ToolbarControls& bars) {
    // Called before any picture is looked up, since every entry below goes through
    // ThemeOrBundledIcon.
    EnsureBundledIcons();
    for (ImageList* list : {&bars.ImageList1_16x16, &bars.ImageList1_20x20})
        AddPictures(*list, kFilePictures);
    // Only the 16 by 16 list gets these; the 20 by 20 File list ends at picture 9.
    AddPictures(bars.ImageList1_16x16, kStatusPictures);
    for (ImageList* list : {&bars.ImageList2_16x16, &bars.ImageList2_20x20})
        AddPictures(*list, kToolsPictures);
    for (ImageList* list : {&bars.ImageList3_16x16, &bars.ImageList3_20x20})
        AddPictures(*list, kEditionPictures);
    for (ImageList* list : {&bars.ImageListImages_16x16, &bars.ImageListImages_20x20})
        AddPictures(*list, kTreePictures);
}

// ---- Toolbars -----------------------------------------------------------------------------------

KeyedToolbar* NewKeyedToolbar(QToolBar* coolBar, const QString& name,
                              std::initializer_list<ButtonDefinition> buttons) {
    // The toolbar is created as a child of the cool bar under the given object name. Buttons keep
    // table order, and a null tool tip becomes an empty string.
    auto* toolbar = NewControl<KeyedToolbar>(coolBar, name);
    for (const ButtonDefinition& button : buttons)
        toolbar->AddButton(QString::fromLatin1(button.key), button.style,
                           button.toolTip ? QString::fromLatin1(button.toolTip) : QString());
    // Each toolbar goes after whatever the cool bar already holds, so the order of calls fixes the
    // left-to-right order.
    coolBar->addWidget(toolbar);
    return toolbar;
}

// The cool bar is one fixed band across the top of the window; the window's own toolbar menu
// does not offer to hide it, since the preferences decide that.
QToolBar* NewCoolBar(frmQuillbox& window) {
    auto* coolBar = NewControl<QToolBar>(&window, QStringLiteral("CoolBarQuillbox"));
    coolBar->setMovable(false);
    coolBar->setFloatable(false);
    coolBar->toggleViewAction()->setVisible(false);
    window.addToolBar(Qt::TopToolBarArea, coolBar);
    return coolBar;
}

}  // namespace

void BuildToolbars(frmQuillbox& window) {
    // The lists must be filled before SetToolbarImages below looks up pictures; window is passed
    // here as its ToolbarControls part.
    FillImageLists(window);

    // The cool bar must exist before the toolbars, which are created as its children.
    window.CoolBarQuillbox = NewCoolBar(window);
    window.ToolbarFile = NewKeyedToolbar(window.CoolBarQuillbox, QStringLiteral("ToolbarFile"), kFileButtons);
    // These separators sit in the cool bar between whole toolbars, apart from the separator
    // buttons inside each toolbar.
    window.CoolBarQuillbox->addSeparator();
    window.ToolbarTools = NewKeyedToolbar(window.CoolBarQuillbox, QStringLiteral("ToolbarTools"), kToolsButtons);
    window.CoolBarQuillbox->addSeparator();
    window.ToolbarEdition =
        NewKeyedToolbar(window.CoolBarQuillbox, QStringLiteral("ToolbarEdition"), kEditionButtons);

    // Runs once all three toolbar fields are stored in window, which it receives.
    ConnectToolbarCommands(window);
    // Pictures come last, once every button exists, from the set that gClassicButtons chooses.
    SetToolbarImages(window);
}

}  // namespace qb
