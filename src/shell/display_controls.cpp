#include "shell/display_controls.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>

#include <utility>

#include "core/globals.h"
#include "editor/story_tab_layout.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/run_fonts.h"
#include "platform/screen/twips.h"
#include "platform/widgets/bundled_icons.h"
#include "platform/widgets/status_bar.h"
#include "settings/settings_services.h"
#include "platform/widgets/control_factory.h"
#include "shell/frm_quillbox.h"
#include "settings/preferences.h"
#include "shell/view_switching.h"

namespace qb {

namespace {

// Tabs in their order, with the caption that stands until the configuration names them and the
// preferences page a double click opens while the tab is current.
struct TabDesign {
    const char* caption;
    int preferencesPage;
};
constexpr std::array<TabDesign, 4> kTabs{{
    {"Images", 18},
    {"Text zoom", 11},
    {"Story", 11},
    {"Metadata", 6},
}};

// Panels 2 to 4 keep the widths the window was designed with.
constexpr int kSelectionPanelWidth = 2500;
constexpr int kClockPanelWidth = 1000;
constexpr int kHiddenPanelWidth = 1;  // a switched-off clock panel keeps 1 twip, never 0
constexpr int kDesignMessagePanelWidth = 3000;

const QString kFileNotice = QStringLiteral("Story file");

constexpr int kInboxPollMs = 5000;
constexpr int kTrayBlinkMs = 300;
constexpr int kBackupTickMs = 60000;

PreferencesOpener& Opener() {
    static PreferencesOpener opener;
    return opener;
}

void OpenPreferences(int page) {
    gPreferencesPage = page;
    if (Opener())
        Opener()();
    else
        ShowPreferencesWindow();
}

void BuildTabs(DisplayControls& display, QWidget* area) {
    auto* tabs = NewControl<QTabBar>(area, QStringLiteral("SSTabDisplay"));
    tabs->setShape(QTabBar::RoundedWest);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    {
        // Filling the tabs is design, not a change of view.
        const QSignalBlocker quiet(tabs);
        for (const TabDesign& tab : kTabs)
            tabs->addTab(QString::fromLatin1(tab.caption));
        tabs->setCurrentIndex(kTabInformations);
    }
    QObject::connect(tabs, &QTabBar::currentChanged,
                     [previous = tabs->currentIndex()](int tab) mutable {
                         SSTabDisplay_Click(std::exchange(previous, tab));
                     });
    QObject::connect(tabs, &QTabBar::tabBarDoubleClicked, [](int) { SSTabDisplay_DblClick(); });
    display.SSTabDisplay = tabs;
}

void BuildStatusBar(DisplayControls& display, QWidget* area) {
    auto* bar = NewControl<StatusBar>(area, QStringLiteral("StatusBarQuillbox"), kStatusPanelCount);
    bar->SetPanelWidth(kPanelMessage, kDesignMessagePanelWidth);
    for (int panel : {kPanelLength, kPanelSelection, kPanelSelectionWords})
        bar->SetPanelWidth(panel, kSelectionPanelWidth);
    bar->SetPanelWidth(kPanelDate, kClockPanelWidth);
    bar->SetPanelWidth(kPanelTime, kClockPanelWidth);
    bar->SetPanelKind(kPanelDate, StatusBar::PanelKind::Date);
    bar->SetPanelKind(kPanelTime, StatusBar::PanelKind::Time);
    QObject::connect(bar, &StatusBar::MouseDown, &StatusBarQuillbox_MouseDown);
    QObject::connect(bar, &StatusBar::MouseUp, &StatusBarQuillbox_MouseUp);
    QObject::connect(bar, &StatusBar::PanelDblClick, &StatusBarQuillbox_PanelDblClick);
    display.StatusBarQuillbox = bar;
}

QTimer* NewTimer(QObject* parent, const QString& name, int intervalMs) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    return timer;  // stopped: the program switches each one on when it is needed
}

void BuildWindowLevelControls(DisplayControls& display, frmQuillbox& window) {
    display.Timer1 = NewTimer(&window, QStringLiteral("Timer1"), kInboxPollMs);
    display.Timer2 = NewTimer(&window, QStringLiteral("Timer2"), kTrayBlinkMs);
    display.TimerBackupAuto = NewTimer(&window, QStringLiteral("TimerBackupAuto"), kBackupTickMs);
    // The tray icon blinks between the Receive button's picture and the same picture greyed.
    constexpr int kTrayPictureSide = 32;
    const QIcon receive = BundledIcon(QStringLiteral("receive-workflow"), kTrayPictureSide);
    for (int phase = 0; phase < 2; ++phase) {
        display.PictureReceive[phase] =
            NewControl<QLabel>(ClientArea(window), ControlName(QStringLiteral("PictureReceive"), phase));
        display.PictureReceive[phase]->setPixmap(
            receive.pixmap(kTrayPictureSide, phase == 0 ? QIcon::Normal : QIcon::Disabled));
        display.PictureReceive[phase]->hide();
    }
}

// The zoom view shows the story frame alone: while the metadata or the images are still shown,
// the story view comes first and the zoom tab is chosen once more, which runs this again with
// both frames hidden. The second run never chooses the tab a third time.
void ShowZoomTab() {
    static bool choosingAgain = false;
    frmQuillbox& window = MainWindow();
    PressViewButton(QStringLiteral("Zoom"), true);
    PressViewButton(QStringLiteral("Story"), false);
    ShowTabPicture(kTabZoom, QStringLiteral("Zoom"));
    ArrangeTextBoxes();
    if ((window.FrameImages->isHidden() && window.FrameMetadata->isHidden()) || choosingAgain)
        return;
    const QScopedValueRollback again(choosingAgain, true);
    PressViewButton(QStringLiteral("Zoom"), true);
    PressViewButton(QStringLiteral("Story"), false);
    ShowView(QStringLiteral("Story"));
    SelectDisplayTab(kTabZoom);
}

// The main text takes back its own font after the zoom view set the zoom font. Only the name and
// the size change: a raised run keeps its size below the text's, as superscript sets it.
void RestoreMainTextFont() {
    frmQuillbox& window = MainWindow();
    RichTextBox& draft = *window.rtfDraft;
    RichTextBox& mainText = *window.TextBox[6];
    draft.SetTextRTF(mainText.TextRTF());
    SetRunFonts(*draft.document(), gFontName[6], gFontSize[6]);
    mainText.SetEnabled(false);
    mainText.SetTextRTF(draft.TextRTF());
    mainText.SetEnabled(true);
}

}  // namespace

void BuildDisplayControls(frmQuillbox& window) {
    DisplayControls& display = window;
    BuildTabs(display, ClientArea(window));
    BuildStatusBar(display, ClientArea(window));
    BuildWindowLevelControls(display, window);
    ApplyWindowDesign(window);
}

void SelectDisplayTab(int tab) {
    MainWindow().SSTabDisplay->setCurrentIndex(tab);
}

void SSTabDisplay_Click(int /*previousTab*/) {
    switch (MainWindow().SSTabDisplay->currentIndex()) {
    case kTabImages:
        ShowView(QStringLiteral("Images"));
        break;
    case kTabZoom:
        ShowZoomTab();
        break;
    case kTabStory:
        PressViewButton(QStringLiteral("Zoom"), false);
        PressViewButton(QStringLiteral("Story"), true);
        ShowView(QStringLiteral("Story"));
        break;
    case kTabInformations:
        RestoreMainTextFont();
        ShowView(QStringLiteral("Informations"));
        break;
    default:
        break;
    }
}

void SSTabDisplay_DblClick() {
    const int tab = MainWindow().SSTabDisplay->currentIndex();
    if (tab < 0 || tab >= static_cast<int>(kTabs.size()))
        return;
    OpenPreferences(kTabs[tab].preferencesPage);
}

// While a button is held on the bar it shows, in bold across its whole width, where the story is
// stored and how large its file is.
void StatusBarQuillbox_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
    StatusBar& bar = *MainWindow().StatusBarQuillbox;
    if (gStoryFileName.isEmpty()) {
        bar.SetSimpleText(kFileNotice);
    } else {
        const QString path = gStoryFolder + QLatin1Char('/') + gStoryFileName;
        const QFileInfo file(path);
        // A file gone since it was opened leaves the previous text.
        if (file.isFile())
            bar.SetSimpleText(kFileNotice + QLatin1Char('\t') + path + QLatin1Char('\t') +
                              QString::number(file.size()) + QStringLiteral(" bytes     "));
    }
    QFont font = bar.font();
    font.setBold(true);
    bar.setFont(font);
    bar.SetStyle(StatusBar::BarStyle::Simple);
}

void StatusBarQuillbox_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
    StatusBar& bar = *MainWindow().StatusBarQuillbox;
    QFont font = bar.font();
    font.setBold(false);
    bar.setFont(font);
    bar.SetStyle(StatusBar::BarStyle::Panels);
}

// The date and time panels open nothing: the system's date settings have no counterpart here.
void StatusBarQuillbox_PanelDblClick(int panel) {
    if (panel == kPanelDate || panel == kPanelTime)
        return;
    OpenPreferences(1);
}

PreferencesOpener SetPreferencesOpener(PreferencesOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

void ResizeStatusBarPanels() {
    frmQuillbox& window = MainWindow();
    StatusBar& bar = *window.StatusBarQuillbox;
    bar.SetPanelWidth(kPanelDate, gStatusDate ? kClockPanelWidth : kHiddenPanelWidth);
    bar.SetPanelWidth(kPanelTime, gStatusTime ? kClockPanelWidth : kHiddenPanelWidth);
    int rest = PixelsToTwips(window.width(), Qt::Horizontal);
    for (int panel = kPanelLength; panel <= kPanelTime; ++panel)
        rest -= bar.PanelWidth(panel);
    if (rest > 0)
        bar.SetPanelWidth(kPanelMessage, rest);
}

}  // namespace qb
