/*
 * Builds and runs the modal preferences window. A tree of page names on the left switches a stack
 * of pages on the right, and each page is built from named check boxes, option buttons, colour
 * swatches and buttons. The constructor's order matters: BuildPages creates every control,
 * ConnectRules and ConnectButtons wire them, LoadStates copies the globals into them so the rules
 * react, and ApplyRules replays the rules for states that did not change. Controls are found again
 * by object name, so the tables here must use the names BuildPages gives. Colours, fonts, the
 * keep-metadata box, the list-clearing buttons and the bar boxes act at once; the rest reaches the
 * globals only through OK.
 */
#include "setup/frm_preferences.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/config_metadata_fields.h"
#include "core/config_story_sections.h"
#include "core/config_workflow.h"
#include "core/config_export_exchange.h"
#include "core/globals.h"
#include "core/window_display.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "metadata/metadata_panel.h"
#include "platform/colors/system_colors.h"
#include "platform/desktop/shell_open.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/up_down.h"
#include "settings/mru.h"
#include "settings/preferences.h"
#include "settings/settings_services.h"
#include "setup/dialog_owner.h"
#include "setup/preference_writers.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {
namespace {

// Index handed to SystemColorValue; it colours the information highlight swatch while highlighting
// is off, and the style sheet path while the first style sheet option is chosen.
constexpr int kWindowBackground = 5;
// Index handed to SystemColorValue for the style sheet path while the second style sheet option is
// chosen.
constexpr int kButtonFace = 15;
// Font slot whose button takes the teleprompter menu's caption.
constexpr int kTeleprompterSlot = 8;
// Font slot whose button takes the caption of the display's zoom tab.
constexpr int kZoomSlot = 7;
// Upper bound of the backup-minutes up/down steps; the lower bound is 0.
constexpr int kMaxBackupMinutes = 60;

// Built-in captions of the controls, replaced at opening by their configured text when that is
// not empty.
struct CaptionRow {
    // Object name of the control, as BuildPages gives it.
    const char* name;
    // Text used when the configured text is null or empty.
    const char* builtIn;
    // Configured interface text, read when the window opens; null for a control that always keeps
    // its built-in caption, as OK does.
    const QString* configured;
};

// CaptionOf searches this table row by row, so only the first row for a name is ever used. Several
// rows may share one configured text, as the Color buttons do.
const CaptionRow kCaptions[] = {
    {"chkToolBarVisible", "Tool bar visible", &gTxtPreferencesDisplayToolBar},
    {"chkButtonsVisible", "Display buttons visible", &gTxtPreferencesDisplayButtons},
    {"optButtons_0", "Brisk buttons", &gTxtPreferencesDisplayBriskButtons},
    {"optButtons_1", "Classic buttons", &gTxtPreferencesDisplayClassicButtons},
    {"chkTabDisplayVisible", "Tab Display Visible", &gTxtPreferencesDisplayTabBar},
    {"chkStatusBarVisible", "Status bar visible", &gTxtPreferencesDisplayStatusBar},
    {"chkDate", "Display date", &gTxtPreferencesDisplayDate},
    {"chkTime", "Display time", &gTxtPreferencesDisplayTime},
    {"chkTooMuchNotEnough", "Display too much or missing number of characters", &gTxtPreferencesDisplayTooMuchNotEnough},
    {"chkSelected", "Display number of characters and words selected", &gTxtPreferencesDisplaySelected},
    {"chkMRU", "Keep list", &gTxtPreferencesKeepList},
    {"cmdClearMRU", "Clear list", &gTxtPreferencesClearList},
    {"cmdClearMRUOld", "Clear old items", &gTxtPreferencesClearListOld},
    {"optXSLT_0", "add XSLT when stories are saved", &gTxtPreferencesAddXSLT},
    {"optXSLT_1", "do not add XSLT when stories are saved", &gTxtPreferencesNotAddXSLT},
    {"cmdXSLT", "Browse", &gTxtSearchStoriesBrowse},
    {"chkBackupStories", "Keep backup stories", &gTxtPreferencesKeepBackupStory},
    {"chkBackupAuto", "Automatic save each", &gTxtPreferencesBackupAuto},
    {"lblBackupAutoTime", "minutes", &gTxtPreferencesBackupAutoTime},
    {"chkRTFWithImages", "RTF Format: add images to export", &gTxtPreferencesRTFWithImages},
    {"chkSendHelpBalloons", "Display send help balloons", &gTxtPreferencesSendHelpBalloons},
    {"chkStartAutoExport", "Start application after export", &gTxtPreferencesStartAutoExport},
    {"chkKeepMetadata", "Keep metadata", &gTxtPreferencesKeepMetadata},
    {"chkHighlightInformations", "Highlight informations in trees", &gTxtPreferencesHighlightInformations},
    {"cmdInformationsColor", "Color", &gTxtPreferencesBookmarksColor},
    {"lblClickMargin", "Switch informations/text using margin and switch to photos:", &gTxtPreferencesClickMargin},
    {"optClickMargin_0", "simple click", &gTxtPreferencesSimpleClickMargin},
    {"optClickMargin_1", "double click", &gTxtPreferencesDoubleClickMargin},
    {"chkToolTipsClassification", "Display tooltips", &gTxtPreferencesClassificationTooltips},
    {"lblTreeColorsGeneral", "Generals", &gTxtPreferencesClassificationColorGeneral},
    {"lblTreeColorsLocal", "Locals", &gTxtPreferencesClassificationColorLocal},
    {"chkTooltipsTaxonomy", "Display tooltips", &gTxtPreferencesTaxonomyTooltips},
    {"optBookmarksName_0", "Initials", &gTxtPreferencesBookmarksInitials},
    {"optBookmarksName_1", "Full Name", &gTxtPreferencesBookmarksFullName},
    {"lblBookmarksDate", "Date", &gTxtPreferencesBookmarksDate},
    {"lblBookmarksTime", "Hour", &gTxtPreferencesBookmarksTime},
    {"cmdBookmarksColor", "Color", &gTxtPreferencesBookmarksColor},
    {"lblMonthColumns", "Month columns", &gTxtPreferencesMonthColumns},
    {"lblMonthRows", "Month rows", &gTxtPreferencesMonthRows},
    {"chkShowToday", "Show today", &gTxtPreferencesShowToday},
    {"chkShowWeekNumbers", "Show week numbers", &gTxtPreferencesShowWeekNumbers},
    {"optInterval_0", "Daily interval in publication date [1 day]", &gTxtPreferencesDailyInterval},
    {"optInterval_1", "Weekly interval in publication date [7 days]", &gTxtPreferencesWeeklyInterval},
    {"optSpellChecker_0", "Use Microsoft Word spell checker", &gTxtPreferencesSpellCheckerWord},
    {"optSpellChecker_1", "Use Synapse Cordial spell checker", &gTxtPreferencesSpellCheckerCordial},
    {"optSpellChecker_2", "Use Diagonal ProLexis spell checker", &gTxtPreferencesSpellCheckerProLexis},
    {"chkAlwaysSuggest", "Always suggest", &gTxtPreferencesAlwaysSuggest},
    {"chkIgnoreUppercase", "Ignore uppercase", &gTxtPreferencesIgnoreUppercase},
    {"lblVisitSynapse", "Visit Synapse web site", &gPreferencesSpellCheckerCordialLink},
    {"lblVisitDiagonal", "Visit Diagonal web site", &gPreferencesSpellCheckerProLexisLink},
    {"optInter_0", "Select automatically current paragraph", &gTxtPreferencesInterAuto},
    {"optInter_1", "Select manually", &gTxtPreferencesInterManual},
    {"lblInterColor_0", "Inter color [click to modify]", &gTxtPreferencesInterColor[0]},
    {"lblInterColor_1", "Inter color [click to modify]", &gTxtPreferencesInterColor[1]},
    {"lblInterColor_2", "Inter color [click to modify]", &gTxtPreferencesInterColor[2]},
    {"lblBackgroundColor_3", "Left margin", &gTxtPreferencesMarginColor},
    {"cmdBackgroundColor_0", "Color", &gTxtPreferencesBookmarksColor},
    {"cmdBackgroundColor_1", "Color", &gTxtPreferencesBookmarksColor},
    {"cmdBackgroundColor_2", "Color", &gTxtPreferencesBookmarksColor},
    {"cmdBackgroundColor_3", "Color", &gTxtPreferencesBookmarksColor},
    {"optTabInText_0", "Change text zone", &gTxtPreferencesTabZone},
    {"optTabInText_1", "Add tab in text (as word processing)", &gTxtPreferencesTabText},
    {"chkNonBreakingSpaces", "Insert non breaking spaces automatically", &gTxtPreferencesInsertNonBreakingSpaces},
    {"chkFrenchQuotationMarks", "Automatic French quotation marks", &gTxtPreferencesFrenchQuotationMarks},
    {"chkRemoveDuplicateSpaces", "Remove duplicate spaces", &gTxtPreferencesRemoveDuplicateSpaces},
    {"chkUseAltGrForCaps", "Use AltGR key for caps with accents and ligatures", &gTxtPreferencesUseAltGrForCaps},
    {"chkNewsTopMost", "News windows always topmost", &gTxtPreferencesNewsTopMost},
    {"chkNewsBookmark", "Add a bookmark when news stories are copied", &gTxtPreferencesNewsBookmark},
    {"chkNewsAutoTypography", "Auto typography when news stories are copied", &gTxtPreferencesNewsAutoTypography},
    {"chkIPTCCaption", "IPTC \"Caption\" copied into photo caption", &gTxtPreferencesIPTCCaption},
    {"chkIPTCCredit", "IPTC \"Credit\" copied into photo credit", &gTxtPreferencesIPTCCredit},
    {"chkIPTCByline", "IPTC \"Byline\" copied into photo credit", &gTxtPreferencesIPTCByline},
    {"chkIPTCKeywords", "Read automatically \"Keywords\"", &gTxtPreferencesIPTCKeywords},
    {"chkCollapseIPTCKeywords", "Collapse Keywords tree", &gTxtPreferencesIPTCCollapseKeywords},
    {"chkToolTipsImages", "Display tooltips", &gTxtPreferencesImagesTooltips},
    {"chkTextMLTracking", "TextML tracking enabled", &gTxtPreferencesTextMLTracking},
    {"chkTextMLExport", "TextML export enabled", &gTxtPreferencesTextMLExport},
    {"cmdCancel", "Cancel", &gTxtCancel},
    {"cmdOK", "OK", nullptr},
};

// Returns the caption for a control name. For example, chkMRU gives the configured keep-list text,
// or "Keep list" when that text is empty. A name missing from the table, such as ImageIPTC, gives
// an empty string.
QString CaptionOf(const QString& name) {
    for (const CaptionRow& row : kCaptions) {
        if (name == QLatin1String(row.name))
            return row.configured && !row.configured->isEmpty() ? *row.configured : QString::fromUtf8(row.builtIn);
    }
    return QString();
}

// The check boxes that stand for one flag each, in the order the window gives them their states
// at opening (a later box's rule may clear an earlier one: Byline clears Credit).
struct FlagRow {
    // Object name of the check box.
    const char* name;
    // Global flag that LoadStates copies into the box and cmdOK_Click copies back from it.
    bool* variable;
};

// For example, with Credit and Byline both stored true, Credit is ticked first. Ticking Byline
// then fires the rule that clears Credit, so the window opens with Credit false and OK saves it
// false.
const FlagRow kFlags[] = {
    {"chkIPTCCaption", &gIPTCCaption},
    {"chkIPTCCredit", &gIPTCCredit},
    {"chkIPTCByline", &gIPTCByline},
    {"chkIPTCKeywords", &gIPTCKeywords},
    {"chkCollapseIPTCKeywords", &gIPTCCollapseKeywords},
    {"chkNonBreakingSpaces", &gNonBreakingSpaces},
    {"chkFrenchQuotationMarks", &gFrenchQuotationMarks},
    {"chkRemoveDuplicateSpaces", &gRemoveDuplicateSpaces},
    {"chkUseAltGrForCaps", &gUseAltGrForCaps},
    {"chkToolTipsImages", &gImagesTooltips},
    {"chkStartAutoExport", &gStartAutoExport},
    {"chkSendHelpBalloons", &gSendHelpBalloons},
    {"chkRTFWithImages", &gRTFWithImages},
    {"chkToolBarVisible", &gToolBarVisible},
    {"chkButtonsVisible", &gButtonsVisible},
    {"chkTabDisplayVisible", &gTabDisplayVisible},
    {"chkStatusBarVisible", &gStatusBarVisible},
    {"chkDate", &gStatusDate},
    {"chkTime", &gStatusTime},
    {"chkTooMuchNotEnough", &gTooMuchNotEnough},
    {"chkSelected", &gStatusSelected},
    {"chkMRU", &gUseMRU},
    {"chkHighlightInformations", &gHighlightInformations},
    {"chkToolTipsClassification", &gClassificationTooltips},
    {"chkTooltipsTaxonomy", &gTaxonomyTooltips},
    {"chkBackupStories", &gBackupStories},
    {"chkBackupAuto", &gBackupAuto},
    {"chkShowToday", &gShowToday},
    {"chkShowWeekNumbers", &gShowWeekNumbers},
    {"chkNewsTopMost", &gNewsTopMost},
    {"chkNewsBookmark", &gNewsBookmark},
    {"chkNewsAutoTypography", &gNewsAutoTypography},
    {"chkTextMLTracking", &gTextMLTracking},
    {"chkTextMLExport", &gTextMLExport},
};

// Option pairs that stand for one flag: the flag is on when the first (or second) is chosen.
struct OptionFlagRow {
    // Prefix of the two option buttons; IndexedName adds 0 or 1.
    const char* array;
    bool* variable;
    // Which button (0 or 1) means true; the other one means false.
    int onIndex;
};

// For example, gClassicButtons true ticks optButtons_1 at loading, and OK sets gClassicButtons
// from whether optButtons_1 is ticked. gUseXSLT instead is true when optXSLT_0 is ticked.
const OptionFlagRow kOptionFlags[] = {
    {"optButtons", &gClassicButtons, 1},      {"optTabInText", &gTabInText, 1},
    {"optClickMargin", &gSimpleClickMargin, 0}, {"optBookmarksName", &gBookmarksInitials, 0},
    {"optInter", &gSelectInter, 0},           {"optXSLT", &gUseXSLT, 0},
};

// Formats offered in the bookmark date list; LoadStates appends a stored format that is not among
// them.
const char* const kDateFormats[] = {"DD/MM/YYYY", "DD/MM/YY", "DD/MM", "MM/DD/YYYY", "MM/DD/YY", "MM/DD"};
// Formats offered in the bookmark time list, extended the same way as the date list.
const char* const kTimeFormats[] = {"HH:MM:SS", "HH:MM"};

// Gives an empty text when the action does not exist, so captions taken from a missing menu item
// come out empty.
QString MenuCaption(QAction* action) {
    return action ? action->text() : QString();
}

// Same fallback for a missing submenu: its caption is an empty text.
QString MenuCaption(QMenu* menu) {
    return menu ? menu->title() : QString();
}

// Collects the texts PreferencePages uses for page captions, from the main window's menus and
// metadata panel. A source stays empty when its controls are not registered, or when the taxonomy
// tree has no root item or there is no date button.
PageCaptionSources CurrentSources() {
    PageCaptionSources sources;
    if (ControlRegistry<MenuControls>::Has()) {
        const MenuControls& m = MenusUi();
        sources.exportMenu = MenuCaption(m.mnuExport);
        sources.metadataMenu = MenuCaption(m.mnuDisplayMetadata);
        sources.spellCheckerMenu = MenuCaption(m.mnuToolsSpellChecker);
        sources.newsMenu = MenuCaption(m.mnuNewsServices);
    }
    if (ControlRegistry<MetadataControls>::Has()) {
        const MetadataControls& m = MetadataUi();
        if (m.treeTaxonomy && m.treeTaxonomy->topLevelItemCount() > 0)
            sources.taxonomyRoot = m.treeTaxonomy->topLevelItem(0)->text(0);
        if (m.cmdDate)
            sources.dateToolTip = m.cmdDate->toolTip();
    }
    return sources;
}

// Paints a read-only box as a colour sample; auto-fill is turned on so the background colour is
// actually drawn.
void SetSwatch(QWidget* swatch, qint32 colour) {
    SetBackColor(swatch, ColorFromValue(colour));
    swatch->setAutoFillBackground(true);
}

// Builds an indexed control name. It must match the names in kCaptions, such as optButtons_0, for
// the caption lookup to find them.
QString IndexedName(const char* array, int index) {
    return ControlName(QLatin1String(array), index);
}

// A label that acts on a click, as the colour labels and links of the pages do.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Set after construction by ConnectButtons; a label without one behaves as a plain label.
    std::function<void()> onClick;

protected:
    // The base handling runs first, then the callback, on each mouse release over the label,
    // whichever button it is.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (onClick)
            onClick();
    }
};

}  // namespace

// Creates the window over parent, modal, and titled with the preferences menu caption; the title
// is empty when the menus are not registered.
frmPreferences::frmPreferences(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreferences"));
    setModal(true);
    setWindowTitle(ControlRegistry<MenuControls>::Has() ? MenuCaption(MenusUi().mnuToolsPreferences) : QString());

    // Page names on the left: a flat list with no header, and a fixed width converted from twips
    // to pixels.
    treePreferences = NewControl<QTreeWidget>(this, QStringLiteral("treePreferences"));
    treePreferences->setHeaderHidden(true);
    treePreferences->setRootIsDecorated(false);
    treePreferences->setFixedWidth(TwipsToPixels(3192, Qt::Horizontal));
    // One page per preferences frame; the stack index is the frame number that ShowFrame takes.
    FramePreferences = NewControl<QStackedWidget>(this, QStringLiteral("FramePreferences"));
    FramePreferences->setMinimumSize(TwipsToPixels(4932, Qt::Horizontal), TwipsToPixels(5052, Qt::Vertical));
    cmdOK = NewControl<QPushButton>(this, QStringLiteral("cmdOK"), CaptionOf(QStringLiteral("cmdOK")));
    cmdCancel = NewControl<QPushButton>(this, QStringLiteral("cmdCancel"), CaptionOf(QStringLiteral("cmdCancel")));
    // OK is the default button, so pressing Enter in the window runs cmdOK_Click.
    cmdOK->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(treePreferences);
    top->addWidget(FramePreferences, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // The order below is required. Rules must be connected before LoadStates sets the boxes, so
    // they react to loaded values such as Byline and Keywords. ApplyRules must follow LoadStates
    // to cover boxes whose state did not change. The bookmark sample needs the loaded formats.
    BuildPages();
    ConnectRules();
    ConnectButtons();
    AddNodes();
    LoadStates();
    ApplyRules();
    UpdateBookmarksSample();
    // Comes last, so the opening page is chosen only once the tree nodes exist.
    SelectOpeningPage();

    // Only OK copies the pending settings into the globals; Cancel simply rejects, leaving what
    // the controls have already stored.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a user click on a node switches pages this way; SelectOpeningPage calls the handler
    // itself for the first choice.
    connect(treePreferences, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { treePreferences_NodeClick(node); });
}

// Shorthand for finding a check box by the object name BuildPages gave it.
QCheckBox* frmPreferences::Check(const QString& name) const { return Find<QCheckBox>(name); }
// Shorthand for finding an option button by the object name BuildPages gave it.
QRadioButton* frmPreferences::Option(const QString& name) const { return Find<QRadioButton>(name); }

// Creates one captioned group box per page in the stack, then fills each page from top to bottom
// with controls named as in the captions table, so later lookups by name work. It ends by setting
// availability and captions that depend on the main window and stay fixed while the window is
// open.
void frmPreferences::BuildPages() {
    // The loop reads pages[frame] for every frame below kPreferencePageCount, so PreferencePages
    // must return at least that many entries.
    const std::vector<PreferencePage> pages = PreferencePages(CurrentSources());
    for (int frame = 0; frame < kPreferencePageCount; ++frame) {
        Frame[frame] = NewControl<QGroupBox>(FramePreferences, ControlName(QStringLiteral("FramePreferences"), frame),
                                             pages[frame].caption);
        FramePreferences->addWidget(Frame[frame]);
        // Each page gets a vertical layout, which lay() later casts back to QVBoxLayout.
        new QVBoxLayout(Frame[frame]);
    }
    auto lay = [this](int frame) { return static_cast<QVBoxLayout*>(Frame[frame]->layout()); };
    // Sets the object name that Find, Check and Option use to locate the control later.
    auto named = [](QWidget* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    auto check = [&](int frame, const QString& name) {
        auto* box = new QCheckBox(CaptionOf(name), Frame[frame]);
        lay(frame)->addWidget(named(box, name));
        return box;
    };
    // Adds the button to its group under id index, so the buttons of one array exclude each other.
    // With into set, the button goes into that row instead of the page column.
    auto option = [&](int frame, const char* array, int index, QButtonGroup* group, QBoxLayout* into = nullptr) {
        const QString name = IndexedName(array, index);
        auto* button = new QRadioButton(CaptionOf(name), Frame[frame]);
        group->addButton(button, index);
        (into ? into : lay(frame))->addWidget(named(button, name));
        return button;
    };
    auto group = [this](const char* name) {
        auto* g = new QButtonGroup(this);
        g->setObjectName(QLatin1String(name));
        return g;
    };
    // Every label made here is a ClickLabel, so ConnectButtons can give any of them a click
    // action.
    auto label = [&](int frame, const QString& name, QBoxLayout* into = nullptr) {
        auto* l = new ClickLabel(CaptionOf(name), Frame[frame]);
        (into ? into : lay(frame))->addWidget(named(l, name));
        return l;
    };
    auto button = [&](int frame, const QString& name, QBoxLayout* into = nullptr) {
        auto* b = new QPushButton(CaptionOf(name), Frame[frame]);
        (into ? into : lay(frame))->addWidget(named(b, name));
        return b;
    };
    auto row = [&](int frame) {
        auto* r = new QHBoxLayout;
        lay(frame)->addLayout(r);
        return r;
    };
    // Read-only box of fixed width, used only as a colour sample.
    auto swatch = [&](int frame, const QString& name, QBoxLayout* into) {
        auto* s = new QLineEdit(Frame[frame]);
        s->setReadOnly(true);
        s->setFixedWidth(TwipsToPixels(900, Qt::Horizontal));
        into->addWidget(named(s, name));
        return s;
    };

    // Tool bar and status bar.
    check(kFrameBars, QStringLiteral("chkToolBarVisible"));
    check(kFrameBars, QStringLiteral("chkButtonsVisible"));
    QButtonGroup* buttonStyle = group("optButtons");
    option(kFrameBars, "optButtons", 0, buttonStyle);
    option(kFrameBars, "optButtons", 1, buttonStyle);
    for (const char* name : {"chkTabDisplayVisible", "chkStatusBarVisible", "chkDate", "chkTime",
                             "chkTooMuchNotEnough", "chkSelected"})
        check(kFrameBars, QLatin1String(name));
    // Indented under the status bar box they depend on.
    for (const char* name : {"chkDate", "chkTime", "chkTooMuchNotEnough", "chkSelected"})
        Check(QLatin1String(name))->setContentsMargins(20, 0, 0, 0);

    // Recent files.
    check(kFrameRecentFiles, QStringLiteral("chkMRU"));
    button(kFrameRecentFiles, QStringLiteral("cmdClearMRU"));
    button(kFrameRecentFiles, QStringLiteral("cmdClearMRUOld"));

    // Style sheet.
    QButtonGroup* xslt = group("optXSLT");
    option(kFrameXSLT, "optXSLT", 0, xslt);
    option(kFrameXSLT, "optXSLT", 1, xslt);
    QHBoxLayout* path = row(kFrameXSLT);
    auto* txtXSLT = new QLineEdit(Frame[kFrameXSLT]);
    path->addWidget(named(txtXSLT, QStringLiteral("txtXSLT")), 1);
    button(kFrameXSLT, QStringLiteral("cmdXSLT"), path);

    // Backups.
    check(kFrameBackup, QStringLiteral("chkBackupStories"));
    QHBoxLayout* backup = row(kFrameBackup);
    // check() always adds to the page column. The box is therefore taken back out of that layout
    // and put in the backup row, next to the minutes box, its up/down and the unit label.
    lay(kFrameBackup)->removeWidget(check(kFrameBackup, QStringLiteral("chkBackupAuto")));
    backup->addWidget(Check(QStringLiteral("chkBackupAuto")));
    // Minutes box: it can be edited by hand, or stepped by UpDownBackupAuto within 0 to
    // kMaxBackupMinutes.
    auto* minutes = new QLineEdit(Frame[kFrameBackup]);
    minutes->setFixedWidth(TwipsToPixels(600, Qt::Horizontal));
    backup->addWidget(named(minutes, QStringLiteral("txtBackupAuto")));
    auto* minutesStep = new UpDown(Frame[kFrameBackup]);
    backup->addWidget(named(minutesStep, QStringLiteral("UpDownBackupAuto")));
    label(kFrameBackup, QStringLiteral("lblBackupAutoTime"), backup);
    backup->addStretch();

    // Export.
    for (const char* name : {"chkRTFWithImages", "chkSendHelpBalloons", "chkStartAutoExport"})
        check(kFrameExport, QLatin1String(name));

    // Informations.
    check(kFrameInformations, QStringLiteral("chkKeepMetadata"));
    check(kFrameInformations, QStringLiteral("chkHighlightInformations"));
    QHBoxLayout* highlight = row(kFrameInformations);
    swatch(kFrameInformations, QStringLiteral("txtColorInformations"), highlight);
    button(kFrameInformations, QStringLiteral("cmdInformationsColor"), highlight);
    highlight->addStretch();
    // Word wrap is on because the configured caption can be a long sentence.
    label(kFrameInformations, QStringLiteral("lblClickMargin"))->setWordWrap(true);
    QButtonGroup* margin = group("optClickMargin");
    option(kFrameInformations, "optClickMargin", 0, margin);
    option(kFrameInformations, "optClickMargin", 1, margin);

    // Classification and taxonomy.
    check(kFrameClassification, QStringLiteral("chkToolTipsClassification"));
    // Colour labels: clicking them opens a colour dialog through ConnectButtons, and the hand
    // cursor marks them as clickable.
    label(kFrameClassification, QStringLiteral("lblTreeColorsGeneral"))->setCursor(Qt::PointingHandCursor);
    label(kFrameClassification, QStringLiteral("lblTreeColorsLocal"))->setCursor(Qt::PointingHandCursor);
    check(kFrameTaxonomy, QStringLiteral("chkTooltipsTaxonomy"));

    // Bookmarks.
    QButtonGroup* names = group("optBookmarksName");
    option(kFrameBookmarks, "optBookmarksName", 0, names);
    option(kFrameBookmarks, "optBookmarksName", 1, names);
    // Two rows, each a fixed-width caption followed by a drop-down list stretched over the rest of
    // the row.
    for (const auto& [labelName, listName, formats] :
         {std::tuple{"lblBookmarksDate", "lstBookmarksDate", QStringList()},
          std::tuple{"lblBookmarksTime", "lstBookmarksTime", QStringList()}}) {
        QHBoxLayout* r = row(kFrameBookmarks);
        label(kFrameBookmarks, QLatin1String(labelName), r)->setFixedWidth(TwipsToPixels(900, Qt::Horizontal));
        auto* list = new QComboBox(Frame[kFrameBookmarks]);
        r->addWidget(named(list, QLatin1String(listName)), 1);
        Q_UNUSED(formats);
    }
    // Fills the lists with the offered formats; LoadStates may append the stored one.
    for (const char* format : kDateFormats)
        Find<QComboBox>(QStringLiteral("lstBookmarksDate"))->addItem(QLatin1String(format));
    for (const char* format : kTimeFormats)
        Find<QComboBox>(QStringLiteral("lstBookmarksTime"))->addItem(QLatin1String(format));
    // Read-only preview of a bookmark, rebuilt by UpdateBookmarksSample.
    auto* sample = new QLineEdit(Frame[kFrameBookmarks]);
    sample->setReadOnly(true);
    lay(kFrameBookmarks)->addWidget(named(sample, QStringLiteral("txtBookmarksSample")));
    QHBoxLayout* bookmarkColour = row(kFrameBookmarks);
    button(kFrameBookmarks, QStringLiteral("cmdBookmarksColor"), bookmarkColour);
    bookmarkColour->addStretch();

    // Calendar.
    for (const auto& [labelName, boxName, stepName] :
         {std::tuple{"lblMonthColumns", "txtMonthColumns", "udMonthColumns"},
          std::tuple{"lblMonthRows", "txtMonthRows", "udMonthRows"}}) {
        QHBoxLayout* r = row(kFrameCalendar);
        // The designed width, or more when the configured caption needs it.
        label(kFrameCalendar, QLatin1String(labelName), r)->setMinimumWidth(TwipsToPixels(1500, Qt::Horizontal));
        // Read-only, so the grid size changes only through the up/down beside it, which goes
        // through MonthGridStep.
        auto* box = new QLineEdit(Frame[kFrameCalendar]);
        box->setReadOnly(true);
        box->setFixedWidth(TwipsToPixels(500, Qt::Horizontal));
        r->addWidget(named(box, QLatin1String(boxName)));
        r->addWidget(named(new UpDown(Frame[kFrameCalendar]), QLatin1String(stepName)));
        r->addStretch();
    }
    check(kFrameCalendar, QStringLiteral("chkShowToday"));
    check(kFrameCalendar, QStringLiteral("chkShowWeekNumbers"));
    QButtonGroup* interval = group("optInterval");
    option(kFrameCalendar, "optInterval", 0, interval);
    option(kFrameCalendar, "optInterval", 1, interval);

    // Fonts.
    auto* fonts = new QGridLayout;
    lay(kFrameFonts)->addLayout(fonts);
    for (int slot = 0; slot < kFontSlots; ++slot) {
        // Placeholder caption, replaced at the end of BuildPages for slots that have a source
        // caption.
        auto* fontButton = new QPushButton(QStringLiteral("Font"), Frame[kFrameFonts]);
        fonts->addWidget(named(fontButton, ControlName(QStringLiteral("cmdFont"), slot)), slot, 0);
        auto* fontLabel = new QLabel(Frame[kFrameFonts]);
        fonts->addWidget(named(fontLabel, ControlName(QStringLiteral("lblFont"), slot)), slot, 1);
    }

    // Spell checker.
    QButtonGroup* checker = group("optSpellChecker");
    // Three checker options, with ids 0 to 2 matching the values of gCheckSpellingType.
    for (int i = 0; i < 3; ++i)
        option(kFrameSpellChecker, "optSpellChecker", i, checker);
    // These two settings are indented under the options and are enabled only while option 0 is
    // chosen.
    check(kFrameSpellChecker, QStringLiteral("chkAlwaysSuggest"))->setContentsMargins(20, 0, 0, 0);
    check(kFrameSpellChecker, QStringLiteral("chkIgnoreUppercase"))->setContentsMargins(20, 0, 0, 0);
    // Styled as links (hand cursor, blue, underlined); ConnectButtons gives each one the address
    // it opens.
    for (const char* link : {"lblVisitSynapse", "lblVisitDiagonal"}) {
        QLabel* l = label(kFrameSpellChecker, QLatin1String(link));
        l->setCursor(Qt::PointingHandCursor);
        SetForeColor(l, QColor(0, 0, 255));
        QFont underlined = l->font();
        underlined.setUnderline(true);
        l->setFont(underlined);
    }

    // Inter-titles.
    QButtonGroup* inter = group("optInter");
    option(kFrameInter, "optInter", 0, inter);
    option(kFrameInter, "optInter", 1, inter);
    // One colour label per inter-title level; its text colour shows that level's colour.
    for (int level = 0; level < 3; ++level)
        label(kFrameInter, IndexedName("lblInterColor", level))->setCursor(Qt::PointingHandCursor);

    // Backgrounds.
    auto* backgrounds = new QGridLayout;
    lay(kFrameBackgrounds)->addLayout(backgrounds);
    // Captions of background rows 0 to 2 come from a message text and two menu items; row 3 takes
    // its caption from the captions table.
    const QString fixedLabels[3] = {
        gMsgStoryLabel,
        ControlRegistry<MenuControls>::Has() ? MenuCaption(MenusUi().mnuDisplayTeleprompter) : QString(),
        ControlRegistry<MenuControls>::Has() ? MenuCaption(MenusUi().mnuToolsCheckLogs) : QString(),
    };
    for (int slot = 0; slot < 4; ++slot) {
        const QString labelName = IndexedName("lblBackgroundColor", slot);
        auto* l = new QLabel(slot < 3 ? fixedLabels[slot] : CaptionOf(labelName), Frame[kFrameBackgrounds]);
        backgrounds->addWidget(named(l, labelName), slot, 0);
        auto* s = new QLineEdit(Frame[kFrameBackgrounds]);
        s->setReadOnly(true);
        s->setFixedWidth(TwipsToPixels(900, Qt::Horizontal));
        backgrounds->addWidget(named(s, IndexedName("txtBackgroundColor", slot)), slot, 1);
        auto* b = new QPushButton(CaptionOf(IndexedName("cmdBackgroundColor", slot)), Frame[kFrameBackgrounds]);
        backgrounds->addWidget(named(b, IndexedName("cmdBackgroundColor", slot)), slot, 2);
    }

    // Tab key, typography, news, IPTC, TextML.
    QButtonGroup* tab = group("optTabInText");
    option(kFrameTab, "optTabInText", 0, tab);
    option(kFrameTab, "optTabInText", 1, tab);
    for (const char* name : {"chkNonBreakingSpaces", "chkFrenchQuotationMarks", "chkRemoveDuplicateSpaces",
                             "chkUseAltGrForCaps"})
        check(kFrameTypography, QLatin1String(name));
    for (const char* name : {"chkNewsTopMost", "chkNewsBookmark", "chkNewsAutoTypography"})
        check(kFrameNews, QLatin1String(name));
    for (const char* name : {"chkIPTCCaption", "chkIPTCCredit", "chkIPTCByline", "chkIPTCKeywords",
                             "chkCollapseIPTCKeywords", "chkToolTipsImages"})
        check(kFrameIPTC, QLatin1String(name));
    Check(QStringLiteral("chkCollapseIPTCKeywords"))->setContentsMargins(20, 0, 0, 0);
    // Clickable text marks that open an address through ConnectButtons. This name is not in the
    // captions table, so its text is set here.
    label(kFrameIPTC, QStringLiteral("ImageIPTC"))->setText(QStringLiteral("<b>IPTC</b>"));
    check(kFrameTextML, QStringLiteral("chkTextMLTracking"));
    check(kFrameTextML, QStringLiteral("chkTextMLExport"));
    label(kFrameTextML, QStringLiteral("ImageTextML"))->setText(QStringLiteral("<b>TextML</b>"));
    // A stretch at the end of each page keeps its controls packed at the top.
    for (QGroupBox* frame : Frame)
        static_cast<QVBoxLayout*>(frame->layout())->addStretch();

    // Availability that holds for the whole opening.
    Check(QStringLiteral("chkTextMLTracking"))->setEnabled(gTextMLTrackingEnabled);
    // The export box is enabled when any of the three exchange formats that carry this option is
    // on.
    Check(QStringLiteral("chkTextMLExport"))->setEnabled(gQuillboxMLTextML || gNewsMLTextML || gNITFTextML);
    Check(QStringLiteral("chkTabDisplayVisible"))->setEnabled(gPreferencesDisplayTabBarVisible);
    Check(QStringLiteral("chkKeepMetadata"))->setEnabled(gPreferencesKeepMetadataVisible);
    // Same condition the status bar rule uses, so toggling the status bar never enables this box
    // while neither count is shown.
    Check(QStringLiteral("chkSelected"))->setEnabled(gSelectedCharsVisible || gSelectedWordsVisible);
    Check(QStringLiteral("chkNewsBookmark"))->setEnabled(gNotesVisible);
    if (ControlRegistry<MenuControls>::Has()) {
        // Background rows 1 and 2 show only while their menu item is visible. Rows 0 and 3 always
        // show, and all rows show when the menus are not registered.
        const bool rowShown[2] = {MenusUi().mnuDisplayTeleprompter && MenusUi().mnuDisplayTeleprompter->isVisible(),
                                  MenusUi().mnuToolsCheckLogs && MenusUi().mnuToolsCheckLogs->isVisible()};
        for (int slot = 1; slot <= 2; ++slot) {
            for (const char* array : {"lblBackgroundColor", "txtBackgroundColor", "cmdBackgroundColor"})
                Find<QWidget>(IndexedName(array, slot))->setVisible(rowShown[slot - 1]);
        }
    }
    // Each inter-title label shows its level's colour as its text colour.
    for (int level = 0; level < 3; ++level)
        SetForeColor(Find<QLabel>(IndexedName("lblInterColor", level)), ColorFromValue(gInterColor[level]));

    // Font slots: the story parts' captions, the zoom tab's and the teleprompter's.
    for (int slot = 0; slot < kFontSlots; ++slot) {
        auto* fontButton = Find<QPushButton>(ControlName(QStringLiteral("cmdFont"), slot));
        // Story part slots take the caption of the matching text box's label and follow that box's
        // enabled state. For example, a disabled text box in slot 2 disables the font button of
        // slot 2.
        if (slot < kStoryPartCount && ControlRegistry<StoryControls>::Has()) {
            fontButton->setText(StoryUi().lblTextBox[slot]->text());
            fontButton->setEnabled(StoryUi().TextBox[slot]->isEnabled());
        } else if (slot == kZoomSlot && ControlRegistry<DisplayControls>::Has() && DisplayUi().SSTabDisplay) {
            fontButton->setText(DisplayUi().SSTabDisplay->tabText(kTabZoom));
        } else if (slot == kTeleprompterSlot && ControlRegistry<MenuControls>::Has()) {
            fontButton->setText(MenuCaption(MenusUi().mnuDisplayTeleprompter));
        }
        // FontSlotLabel builds the description from the slot's stored name, size, bold and italic.
        Find<QLabel>(ControlName(QStringLiteral("lblFont"), slot))
            ->setText(FontSlotLabel(slot, gFontName[slot], gFontSize[slot], gFontBold[slot], gFontItalic[slot]));
    }
}

// Wires the dependencies between controls. Most rules listen to toggled, so they run for user
// clicks and for setChecked calls from LoadStates, as well as for the replays in ApplyRules.
void frmPreferences::ConnectRules() {
    // Enables or disables a set of controls by object name.
    auto enable = [this](const QStringList& names, bool on) {
        for (const QString& name : names)
            Find<QWidget>(name)->setEnabled(on);
    };
    // Stores the tool bar flag at every toggle, not only at OK, and enables the button options
    // only while the tool bar is visible.
    connect(Check(QStringLiteral("chkToolBarVisible")), &QCheckBox::toggled, this, [=, this](bool on) {
        gToolBarVisible = on;
        enable({QStringLiteral("chkButtonsVisible"), QStringLiteral("optButtons_0"), QStringLiteral("optButtons_1")},
               on);
    });
    connect(Check(QStringLiteral("chkButtonsVisible")), &QCheckBox::toggled, this, [](bool on) { gButtonsVisible = on; });
    // Stores the status bar flag at every toggle and enables the status details only while the bar
    // is visible.
    connect(Check(QStringLiteral("chkStatusBarVisible")), &QCheckBox::toggled, this, [=, this](bool on) {
        gStatusBarVisible = on;
        enable({QStringLiteral("chkDate"), QStringLiteral("chkTime"), QStringLiteral("chkTooMuchNotEnough")}, on);
        enable({QStringLiteral("chkSelected")}, on && (gSelectedCharsVisible || gSelectedWordsVisible));
    });
    // The minutes controls are enabled only while automatic save is on.
    connect(Check(QStringLiteral("chkBackupAuto")), &QCheckBox::toggled, this, [=, this](bool on) {
        enable({QStringLiteral("txtBackupAuto"), QStringLiteral("UpDownBackupAuto"), QStringLiteral("lblBackupAutoTime")},
               on);
    });
    // While off, the swatch shows the system colour instead of the highlight colour; the stored
    // highlight colour is left unchanged.
    connect(Check(QStringLiteral("chkHighlightInformations")), &QCheckBox::toggled, this, [=, this](bool on) {
        enable({QStringLiteral("cmdInformationsColor"), QStringLiteral("txtColorInformations")}, on);
        SetSwatch(Find<QWidget>(QStringLiteral("txtColorInformations")),
                  on ? gColorInformations : SystemColorValue(kWindowBackground));
    });
    // Byline and Credit both feed the photo credit: at most one of them is ticked.
    connect(Check(QStringLiteral("chkIPTCByline")), &QCheckBox::toggled, this, [this](bool on) {
        // Only ticking acts. Unticking one never ticks the other, so both may end up unticked.
        if (on)
            Check(QStringLiteral("chkIPTCCredit"))->setChecked(false);
    });
    connect(Check(QStringLiteral("chkIPTCCredit")), &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Check(QStringLiteral("chkIPTCByline"))->setChecked(false);
    });
    // Collapsing the Keywords tree only applies when Keywords are read. Turning reading off also
    // unticks collapse, so OK does not save collapse as on.
    connect(Check(QStringLiteral("chkIPTCKeywords")), &QCheckBox::toggled, this, [this](bool on) {
        QCheckBox* collapse = Check(QStringLiteral("chkCollapseIPTCKeywords"));
        collapse->setEnabled(on);
        if (!on)
            collapse->setChecked(false);
    });
    // The main window's box stores the preference on each change, also when this window is cancelled.
    connect(Check(QStringLiteral("chkKeepMetadata")), &QCheckBox::clicked, this, [](bool on) {
        // Listens to clicked rather than toggled, so the setChecked in LoadStates does not run the
        // main window's handler. Without the metadata panel, a click changes only this box.
        if (!ControlRegistry<MetadataControls>::Has())
            return;
        MetadataUi().chkKeepMetadata->setChecked(on);
        chkKeepMetadata_Click();
    });
    // A change toggles two options: off for the old one, on for the new one. Acting only on the
    // newly chosen option makes the result independent of the signal order.
    for (int i = 0; i < 3; ++i) {
        connect(Option(IndexedName("optSpellChecker", i)), &QRadioButton::toggled, this, [=, this](bool on) {
            if (on)
                enable({QStringLiteral("chkAlwaysSuggest"), QStringLiteral("chkIgnoreUppercase")}, i == 0);
        });
    }
    for (int i = 0; i < 2; ++i) {
        // Same pattern for the style sheet: only the newly chosen option acts.
        connect(Option(IndexedName("optXSLT", i)), &QRadioButton::toggled, this, [=, this](bool on) {
            if (!on)
                return;
            enable({QStringLiteral("txtXSLT"), QStringLiteral("cmdXSLT")}, i == 0);
            // The path box gets the window background colour with option 0 and the button face
            // colour with option 1.
            SetSwatch(Find<QWidget>(QStringLiteral("txtXSLT")),
                      SystemColorValue(i == 0 ? kWindowBackground : kButtonFace));
        });
    }
    // Any change of name form or format refreshes the sample.
    for (const char* name : {"optBookmarksName_0", "optBookmarksName_1"})
        connect(Option(QLatin1String(name)), &QRadioButton::toggled, this, [this] { UpdateBookmarksSample(); });
    for (const char* name : {"lstBookmarksDate", "lstBookmarksTime"})
        connect(Find<QComboBox>(QLatin1String(name)), &QComboBox::currentTextChanged, this,
                [this] { UpdateBookmarksSample(); });
    // Each up/down steps its own box by one through MonthGridStep, which also receives the other
    // box's current text.
    for (const auto& [stepName, boxName, otherName] :
         {std::tuple{"udMonthColumns", "txtMonthColumns", "txtMonthRows"},
          std::tuple{"udMonthRows", "txtMonthRows", "txtMonthColumns"}}) {
        auto* step = Find<UpDown>(QLatin1String(stepName));
        QLineEdit* box = Find<QLineEdit>(QLatin1String(boxName));
        QLineEdit* other = Find<QLineEdit>(QLatin1String(otherName));
        connect(step, &UpDown::UpClick, this, [=, this] { box->setText(MonthGridStep(box->text(), other->text(), 1)); });
        connect(step, &UpDown::DownClick, this, [=, this] { box->setText(MonthGridStep(box->text(), other->text(), -1)); });
    }
    QLineEdit* minutes = Find<QLineEdit>(QStringLiteral("txtBackupAuto"));
    auto stepMinutes = [minutes](int step) {
        // For example, "59" stepped up gives 60, and a further step up stays at 60; "0" stepped
        // down gives -1, which is clamped to 0.
        const int value = qBound(0, int(CInt(Val(minutes->text()))) + step, kMaxBackupMinutes);
        minutes->setText(QString::number(value));
    };
    connect(Find<UpDown>(QStringLiteral("UpDownBackupAuto")), &UpDown::UpClick, this, [=, this] { stepMinutes(1); });
    connect(Find<UpDown>(QStringLiteral("UpDownBackupAuto")), &UpDown::DownClick, this, [=, this] { stepMinutes(-1); });
}

// Wires the action buttons and clickable labels. Colours go through PickColor with a target number
// and an index, and fonts go through PickFont.
void frmPreferences::ConnectButtons() {
    // Target numbers for PickColor. They must stay in the same order as the enum inside PickColor,
    // which switches on the same values.
    enum Which { kBackground, kBookmarks, kInformations, kInter, kGeneral, kLocal };
    for (int slot = 0; slot < 4; ++slot)
        connect(Find<QPushButton>(IndexedName("cmdBackgroundColor", slot)), &QPushButton::clicked, this,
                [=, this] { PickColor(kBackground, slot); });
    connect(Find<QPushButton>(QStringLiteral("cmdBookmarksColor")), &QPushButton::clicked, this,
            [this] { PickColor(kBookmarks, 0); });
    connect(Find<QPushButton>(QStringLiteral("cmdInformationsColor")), &QPushButton::clicked, this,
            [this] { PickColor(kInformations, 0); });
    for (int level = 0; level < 3; ++level)
        static_cast<ClickLabel*>(Find<QLabel>(IndexedName("lblInterColor", level)))->onClick = [=, this] {
            PickColor(kInter, level);
        };
    static_cast<ClickLabel*>(Find<QLabel>(QStringLiteral("lblTreeColorsGeneral")))->onClick = [this] {
        PickColor(kGeneral, 0);
    };
    static_cast<ClickLabel*>(Find<QLabel>(QStringLiteral("lblTreeColorsLocal")))->onClick = [this] {
        PickColor(kLocal, 0);
    };
    for (int slot = 0; slot < kFontSlots; ++slot)
        connect(Find<QPushButton>(ControlName(QStringLiteral("cmdFont"), slot)), &QPushButton::clicked, this,
                [=, this] { PickFont(slot); });
    connect(Find<QPushButton>(QStringLiteral("cmdClearMRU")), &QPushButton::clicked, this, [this] { ClearMRU(); });
    // Removes old entries through the File menu's recent-file items 1 to 4 and their separator;
    // does nothing when the menus are not registered.
    connect(Find<QPushButton>(QStringLiteral("cmdClearMRUOld")), &QPushButton::clicked, this, [] {
        if (!ControlRegistry<MenuControls>::Has())
            return;
        const MenuControls& m = MenusUi();
        ActionMruMenu menu({m.mnuFileMRU[1], m.mnuFileMRU[2], m.mnuFileMRU[3], m.mnuFileMRU[4]}, m.mnuSepMRU);
        ClearMRUOld(menu);
    });
    // The page title serves as the dialog title and as the name of the .xsl filter. Cancelling the
    // dialog leaves the box as it was.
    connect(Find<QPushButton>(QStringLiteral("cmdXSLT")), &QPushButton::clicked, this, [this] {
        const QString title = Frame[kFrameXSLT]->title();
        if (const auto chosen = AppPrompts().OpenFile(title, gXSLTFolder, {title + QStringLiteral(" (*.xsl)")}))
            Find<QLineEdit>(QStringLiteral("txtXSLT"))->setText(*chosen);
    });
    // Each link label opens the address that PreferenceLinkAddress gives for its link.
    static_cast<ClickLabel*>(Find<QLabel>(QStringLiteral("ImageIPTC")))->onClick = [] {
        ShellOpen(PreferenceLinkAddress(PreferenceLink::IPTC));
    };
    static_cast<ClickLabel*>(Find<QLabel>(QStringLiteral("ImageTextML")))->onClick = [] {
        ShellOpen(PreferenceLinkAddress(PreferenceLink::TextML));
    };
    static_cast<ClickLabel*>(Find<QLabel>(QStringLiteral("lblVisitDiagonal")))->onClick = [] {
        ShellOpen(PreferenceLinkAddress(PreferenceLink::ProLexis));
    };
    static_cast<ClickLabel*>(Find<QLabel>(QStringLiteral("lblVisitSynapse")))->onClick = [] {
        ShellOpen(PreferenceLinkAddress(PreferenceLink::Cordial));
    };
}

// Opens a colour dialog that starts from the target's current colour. The result is stored at once
// through the matching Store function, and the control showing it is updated. index selects the
// background row or inter-title level and is ignored for the other targets.
void frmPreferences::PickColor(int which, int index) {
    enum Which { kBackground, kBookmarks, kInformations, kInter, kGeneral, kLocal };
    qint32 start = 0;
    // Any target number other than the first five is treated as the local classification colour.
    switch (which) {
    case kBackground: start = BackgroundColorOf(index); break;
    case kBookmarks: start = gBookmarksColor; break;
    case kInformations: start = gColorInformations; break;
    case kInter: start = gInterColor.at(index); break;
    case kGeneral: start = gClassificationColorGeneral; break;
    default: start = gClassificationColorLocal; break;
    }
    const std::optional<QColor> chosen = AppPrompts().ChooseColor(ColorFromValue(start));
    // A cancelled background dialog still stores the colour it started from.
    if (!chosen && which != kBackground)
        return;
    // For example, cancelling the dialog for background row 1 stores row 1's starting colour again
    // and repaints its swatch. A chosen colour is converted by ChosenColorValue, which also
    // receives the starting value.
    const qint32 colour = chosen ? ChosenColorValue(start, *chosen) : start;
    switch (which) {
    case kBackground:
        StoreBackgroundColor(index, colour);
        // The swatch lookup clamps the row to 0 to 3: index 5 repaints swatch 3, while
        // StoreBackgroundColor still receives 5.
        SetSwatch(Find<QWidget>(IndexedName("txtBackgroundColor", index < 0 || index > 3 ? 3 : index)), colour);
        break;
    case kBookmarks:
        StoreBookmarksColor(colour);
        // The sample takes its background from the bookmark colour global, so it is refreshed
        // after storing.
        UpdateBookmarksSample();
        break;
    case kInformations:
        StoreInformationsColor(colour);
        SetSwatch(Find<QWidget>(QStringLiteral("txtColorInformations")), colour);
        break;
    case kInter:
        StoreInterColor(index, colour);
        SetForeColor(Find<QLabel>(IndexedName("lblInterColor", index)), ColorFromValue(colour));
        break;
    default:
        // Classification colours appear as the label's text colour, set before the colour is
        // stored.
        SetForeColor(Find<QLabel>(which == kGeneral ? QStringLiteral("lblTreeColorsGeneral")
                                                    : QStringLiteral("lblTreeColorsLocal")),
                     ColorFromValue(colour));
        StoreClassificationColor(which == kGeneral, colour);
        break;
    }
}

// Starts the font dialog from the slot's stored font; a stored size of 0 or less starts at 12
// points. Cancel changes nothing. Otherwise the font is stored at once, and the slot's label is
// rebuilt from the globals.
void frmPreferences::PickFont(int slot) {
    QFont start(gFontName[slot]);
    start.setPointSizeF(gFontSize[slot] > 0 ? gFontSize[slot] : 12);
    start.setBold(gFontBold[slot]);
    start.setItalic(gFontItalic[slot]);
    const std::optional<QFont> chosen = AppPrompts().ChooseFont(start);
    if (!chosen)
        return;
    StoreFont(slot, *chosen);
    Find<QLabel>(ControlName(QStringLiteral("lblFont"), slot))
        ->setText(FontSlotLabel(slot, gFontName[slot], gFontSize[slot], gFontBold[slot], gFontItalic[slot]));
}

// Copies the globals into the controls. It runs after ConnectRules, so each setChecked that
// changes a state fires the matching rule.
void frmPreferences::LoadStates() {
    // Clamps the stored checker number to an existing option: 5 selects option 2 and -1 selects
    // option 0.
    Option(IndexedName("optSpellChecker", qBound(0, gCheckSpellingType, 2)))->setChecked(true);
    // Only a stored 1 ticks the box; any other number leaves it unticked, and OK writes back 1 or
    // 0.
    Check(QStringLiteral("chkAlwaysSuggest"))->setChecked(gCheckSpellingAlwaysSuggest == 1);
    Check(QStringLiteral("chkIgnoreUppercase"))->setChecked(gCheckSpellingIgnoreUppercase == 1);
    for (const FlagRow& row : kFlags)
        Check(QLatin1String(row.name))->setChecked(*row.variable);
    Check(QStringLiteral("chkKeepMetadata"))->setChecked(gKeepMetadata);
    for (const OptionFlagRow& row : kOptionFlags)
        Option(IndexedName(row.array, *row.variable ? row.onIndex : 1 - row.onIndex))->setChecked(true);
    SetForeColor(Find<QLabel>(QStringLiteral("lblTreeColorsGeneral")), ColorFromValue(gClassificationColorGeneral));
    SetForeColor(Find<QLabel>(QStringLiteral("lblTreeColorsLocal")), ColorFromValue(gClassificationColorLocal));
    // A stored format that is not in the list is shown as it is and kept by OK.
    for (const auto& [name, format] : {std::pair{"lstBookmarksDate", gBookmarksDate},
                                       std::pair{"lstBookmarksTime", gBookmarksTime}}) {
        auto* list = Find<QComboBox>(QLatin1String(name));
        if (list->findText(format) < 0)
            list->addItem(format);
        list->setCurrentText(format);
    }
    for (int slot = 0; slot < 4; ++slot)
        SetSwatch(Find<QWidget>(IndexedName("txtBackgroundColor", slot)), BackgroundColorOf(slot));
    Find<QLineEdit>(QStringLiteral("txtXSLT"))->setText(gXSLT);
    // Numbers are shown as text; OK parses them back.
    Find<QLineEdit>(QStringLiteral("txtBackupAuto"))->setText(QString::number(gBackupAutoTime));
    Find<QLineEdit>(QStringLiteral("txtMonthColumns"))->setText(QString::number(gMonthColumns));
    Find<QLineEdit>(QStringLiteral("txtMonthRows"))->setText(QString::number(gMonthRows));
    // Only a stored interval of 1 shows as daily. Any other value shows as weekly, and OK saves it
    // as 7.
    Option(IndexedName("optInterval", gDailyInterval == 1 ? 0 : 1))->setChecked(true);
}

// The rules tied to a master's state also hold for the state it took at opening.
void frmPreferences::ApplyRules() {
    for (const char* master : {"chkToolBarVisible", "chkStatusBarVisible", "chkBackupAuto", "chkHighlightInformations",
                               "chkIPTCKeywords"}) {
        QCheckBox* box = Check(QLatin1String(master));
        // Qt emits toggled only when the state changes, so a box loaded unchecked (its initial
        // state) would never run its rule. Emitting the current state runs every master's rule
        // once more.
        emit box->toggled(box->isChecked());
    }
    for (const char* array : {"optSpellChecker", "optXSLT"}) {
        // The null check skips indices that have no button; the style sheet array has only two.
        for (int i = 0; i < 3; ++i) {
            QRadioButton* option = Option(IndexedName(array, i));
            if (option && option->isChecked())
                emit option->toggled(true);
        }
    }
}

// Adds one tree node for each page marked listed, in PreferencePages order. Each node holds the
// page key for the node handler, the icon number, and a standard style icon.
void frmPreferences::AddNodes() {
    const std::vector<PreferencePage> pages = PreferencePages(CurrentSources());
    // Icon size follows the button style: 16 pixels with classic buttons, 20 otherwise. The image
    // list name is kept as a property of the tree.
    const QString icons = gClassicButtons ? QStringLiteral("ImageList1_16x16") : QStringLiteral("ImageList1");
    treePreferences->setProperty("imageList", icons);
    const int iconSize = gClassicButtons ? 16 : 20;
    treePreferences->setIconSize(QSize(iconSize, iconSize));
    const QStyle::StandardPixmap kIcons[] = {QStyle::SP_DesktopIcon, QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_FileDialogContentsView, QStyle::SP_DirIcon,
                                             QStyle::SP_DriveNetIcon};
    for (const PreferencePage& page : pages) {
        if (!page.listed)
            continue;
        auto* node = new QTreeWidgetItem(treePreferences, {page.caption});
        node->setData(0, Qt::UserRole, PageKey(page.frame));
        node->setData(0, Qt::UserRole + 1, page.icon);
        // page.icon counts from 1 and must be 1 to 5: icon 1 takes the first of the five standard
        // icons.
        node->setIcon(0, style()->standardIcon(kIcons[page.icon - 1]));
    }
}

// Shows the page stored as last used when OpeningNode finds a node for it, and page 0 otherwise.
void frmPreferences::SelectOpeningPage() {
    const std::vector<PreferencePage> pages = PreferencePages(CurrentSources());
    const int node = OpeningNode(gPreferencesPage, pages);
    if (node < 0) {
        ShowFrame(0);
        return;
    }
    QTreeWidgetItem* item = treePreferences->topLevelItem(node);
    // setCurrentItem does not emit itemClicked, so the handler is called directly to switch the
    // stack.
    treePreferences->setCurrentItem(item);
    treePreferences_NodeClick(item);
}

// Reads the node key's text after its first character as the page number; for example, a key "k4"
// shows page 4. A null node does nothing.
void frmPreferences::treePreferences_NodeClick(QTreeWidgetItem* node) {
    if (node)
        ShowFrame(int(Val(node->data(0, Qt::UserRole).toString().mid(1))));
}

void frmPreferences::ShowFrame(int frame) {
    // The stack index equals the frame number, because BuildPages added the pages in frame order.
    FramePreferences->setCurrentIndex(frame);
}

// Returns the frame number of the page in front.
int frmPreferences::ShownFrame() const {
    return FramePreferences->currentIndex();
}

// Rebuilds the preview from the chosen name form (initials or author), both chosen formats and the
// current time, on the stored bookmark colour.
void frmPreferences::UpdateBookmarksSample() {
    auto* sample = Find<QLineEdit>(QStringLiteral("txtBookmarksSample"));
    const bool initials = Option(QStringLiteral("optBookmarksName_0"))->isChecked();
    sample->setText(BookmarkSample(initials ? gInitials : gAuthor,
                                   Find<QComboBox>(QStringLiteral("lstBookmarksDate"))->currentText(),
                                   Find<QComboBox>(QStringLiteral("lstBookmarksTime"))->currentText(),
                                   QDateTime::currentDateTime()));
    SetSwatch(sample, gBookmarksColor);
}

// Clears the recent-file list held in File menu items 1 to 4; does nothing when the menus are not
// registered.
void frmPreferences::ClearMRU() {
    if (!ControlRegistry<MenuControls>::Has())
        return;
    const MenuControls& m = MenusUi();
    ActionMruMenu menu({m.mnuFileMRU[1], m.mnuFileMRU[2], m.mnuFileMRU[3], m.mnuFileMRU[4]}, m.mnuSepMRU);
    // Qualified, because an unqualified call here would resolve to this member function and
    // recurse.
    qb::ClearMRU(menu);
}

// The style sheet named in the box: none deletes the key, a file that exists is taken, anything
// else is refused with a message and leaves the stored one. False when refused.
bool frmPreferences::StoreXSLT() {
    auto* box = Find<QLineEdit>(QStringLiteral("txtXSLT"));
    // The trimmed text is written back, so the box shows what was judged: "  a.xsl " becomes
    // "a.xsl".
    const QString path = box->text().trimmed();
    box->setText(path);
    // An empty path is accepted, as is an existing file; a folder or a missing path is refused.
    if (path.isEmpty() || QFileInfo(path).isFile()) {
        gXSLT = path;
        return true;
    }
    // A refusal beeps and shows a critical message with only an OK button.
    AppPrompts().Beep();
    AppPrompts().Message(gMsgInvalidXSLT, MessageIcon::Critical, MessageButtons::OK, DefaultButton::First,
                         QStringLiteral("Quillbox ") + gAppVersion);
    return false;
}

// Reads every pending control into the globals, then writes, applies and closes. The style sheet
// is the only value that can be refused; even then, the rest is saved and the window closes.
void frmPreferences::cmdOK_Click() {
    // The type stays as it was if no checker option is ticked.
    for (int i = 0; i < 3; ++i) {
        if (Option(IndexedName("optSpellChecker", i))->isChecked())
            gCheckSpellingType = i;
    }
    gCheckSpellingAlwaysSuggest = Check(QStringLiteral("chkAlwaysSuggest"))->isChecked() ? 1 : 0;
    gCheckSpellingIgnoreUppercase = Check(QStringLiteral("chkIgnoreUppercase"))->isChecked() ? 1 : 0;
    for (const FlagRow& row : kFlags)
        *row.variable = Check(QLatin1String(row.name))->isChecked();
    for (const OptionFlagRow& row : kOptionFlags)
        *row.variable = Option(IndexedName(row.array, row.onIndex))->isChecked();
    // Whenever French quotation marks are on after OK, gFrenchQuoteOpen is reset to false.
    if (gFrenchQuotationMarks)
        gFrenchQuoteOpen = false;
    gBookmarksDate = Find<QComboBox>(QStringLiteral("lstBookmarksDate"))->currentText();
    gBookmarksTime = Find<QComboBox>(QStringLiteral("lstBookmarksTime"))->currentText();
    const QString minutes = Find<QLineEdit>(QStringLiteral("txtBackupAuto"))->text();
    // BackupAutoMinutes normalises the typed text, and the box is refilled with the stored number
    // so it shows what was kept.
    gBackupAutoTime = BackupAutoMinutes(minutes);
    Find<QLineEdit>(QStringLiteral("txtBackupAuto"))->setText(QString::number(gBackupAutoTime));
    // Month grid sizes are parsed from the read-only boxes that only the up/downs change.
    gMonthColumns = CInt(Val(Find<QLineEdit>(QStringLiteral("txtMonthColumns"))->text()));
    gMonthRows = CInt(Val(Find<QLineEdit>(QStringLiteral("txtMonthRows"))->text()));
    // Daily saves 1 and weekly saves 7, matching the loading test on 1.
    gDailyInterval = Option(QStringLiteral("optInterval_0"))->isChecked() ? 1 : 7;
    // Validated before writing, so WritePreferences knows whether the style sheet was taken. A
    // refusal keeps the previous gXSLT but does not stop OK.
    const bool xsltTaken = StoreXSLT();
    WritePreferences(xsltTaken);
    // When the list is no longer kept, its current entries are cleared as well.
    if (!gUseMRU)
        ClearMRU();
    // Applied after the globals are written; then the dialog closes as accepted.
    ApplyPreferencesAtOk();
    accept();
}

// Runs the window modally over DialogOwner(). The window lives on the stack, so it is destroyed as
// soon as exec returns.
void ShowPreferencesWindow() {
    frmPreferences window(DialogOwner());
    window.exec();
}

}  // namespace qb
