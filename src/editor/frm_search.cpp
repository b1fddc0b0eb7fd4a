/*
 * Runs the non-modal find and replace window over the story parts, taken in part order. A search
 * position made of the part index gSearchTextBox and the character index gSearchPosition is shared
 * with the rest of the editor. Following resumes one character past that position and moves to the
 * next part on a miss; Replace rewrites the current selection and then searches on; Replace all
 * and Search all go through every part. Search all leaves highlights flagged in
 * gTextBoxHighlighted, which the next Following, Replace or Replace all first removes, restarting
 * at the first part. The texts and options are read from the settings when the window opens and
 * written back when it closes.
 */
#include "editor/frm_search.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

#include "core/globals.h"
#include "core/window_menus.h"
#include "editor/editor_services.h"
#include "editor/search_highlight.h"
#include "editor/story_controls.h"
#include "editor/story_parts.h"
#include "editor/undo_ring.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/composed_find.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_props.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "core/status_messages.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// A part index one past the last: gSearchTextBox reaching it means Following has gone through
// every part.
constexpr int kPastLastPart = kStoryPartCount;

// The open window, if any; with WA_DeleteOnClose it turns null once the window closes, and
// ShowSearchDialog then builds a new one.
QPointer<frmSearch> theSearchWindow;

RichTextBox& Part(int k) {
    return *StoryUi().TextBox[k];
}

bool AnyPartHighlighted() {
    return std::any_of(gTextBoxHighlighted.begin(), gTextBoxHighlighted.end(), [](bool flag) { return flag; });
}

// True only when every part has no text; the searches then refuse to run.
bool StoryEmpty() {
    const auto& parts = StoryUi().TextBox;
    return std::all_of(parts.begin(), parts.end(), [](const RichTextBox* part) { return part->TextLength() == 0; });
}

// The part being searched shows it, its selection too.
void MarkPart(int k) {
    MarkPartAtWork(k, true);
    // A selection left shown keeps the match visible while the focus is in this window.
    Part(k).SetHideSelection(false);
}

void UnmarkPart(int k) {
    MarkPartAtWork(k, false);
    // Hiding the selection again keeps a part that is no longer searched from showing an old
    // match.
    Part(k).SetHideSelection(true);
}

void SetConfiguredCaption(QObject* control, const QString& text, const QString& suffix = QString()) {
    // An empty configured text keeps the built-in caption.
    if (!text.isEmpty())
        SetCaption(control, text + suffix);
}

void ResetSearchPosition() {
    gSearchTextBox = 0;
    // A position of -1 makes the next search start at character 0 (-1 + 1) of part 0.
    gSearchPosition = -1;
}

}  // namespace

frmSearch* SearchWindow() {
    return theSearchWindow.data();
}

// Drops every trace of the search from the story: the highlight flags, the position and, while the
// window is open, the parts' marks and the occurrence count.
void ForgetStorySearch() {
    gTextBoxHighlighted.fill(false);
    ResetSearchPosition();
    if (frmSearch* window = SearchWindow()) {
        for (int k = 0; k < kStoryPartCount; ++k)
            UnmarkPart(k);
        window->lblSearchAll->hide();
    }
}

frmSearch::frmSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearch"));
    // Closing deletes the window, after which theSearchWindow reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* outer = new QVBoxLayout(this);
    TabStripSearchReplace = new QTabBar(this);
    TabStripSearchReplace->addTab(QStringLiteral("Search"));
    TabStripSearchReplace->addTab(QStringLiteral("Replace"));
    outer->addWidget(TabStripSearchReplace);
    FrameSearch = new QFrame(this);
    outer->addWidget(FrameSearch);
    auto* grid = new QGridLayout(FrameSearch);
    lblSearch = new QLabel(QStringLiteral("Search:"), FrameSearch);
    txtSearch = new QLineEdit(FrameSearch);
    lblReplace = new QLabel(QStringLiteral("Replace by:"), FrameSearch);
    txtReplace = new QLineEdit(FrameSearch);
    chkMatchCase = new QCheckBox(QStringLiteral("Match case"), FrameSearch);
    chkWholeWord = new QCheckBox(QStringLiteral("Whole word"), FrameSearch);
    cmdFollowing = new QPushButton(QStringLiteral("Following"), FrameSearch);
    cmdSearchAll = new QPushButton(QStringLiteral("Search all"), FrameSearch);
    cmdReplace = new QPushButton(QStringLiteral("Replace"), FrameSearch);
    cmdReplaceAll = new QPushButton(QStringLiteral("Replace all"), FrameSearch);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), FrameSearch);
    lblSearchAll = new QLabel(QStringLiteral("Occurrences:"), FrameSearch);
    grid->addWidget(lblSearch, 0, 0);
    grid->addWidget(txtSearch, 0, 1);
    grid->addWidget(cmdFollowing, 0, 2);
    grid->addWidget(lblReplace, 1, 0);
    grid->addWidget(txtReplace, 1, 1);
    grid->addWidget(cmdSearchAll, 1, 2);
    grid->addWidget(cmdReplace, 2, 2);
    grid->addWidget(chkMatchCase, 2, 1);
    grid->addWidget(chkWholeWord, 3, 1);
    grid->addWidget(cmdReplaceAll, 3, 2);
    grid->addWidget(lblSearchAll, 4, 1);
    grid->addWidget(cmdCancel, 4, 2);
    // Enter runs Following; the action buttons stay disabled until txtSearch_Change sees text to
    // search.
    cmdFollowing->setDefault(true);
    cmdFollowing->setEnabled(false);
    cmdReplace->setEnabled(false);
    cmdReplaceAll->setEnabled(false);
    // The window opens on the search tab: the replacing controls and the count appear only when
    // needed.
    for (QWidget* control : {static_cast<QWidget*>(lblReplace), static_cast<QWidget*>(txtReplace),
                             static_cast<QWidget*>(cmdReplace), static_cast<QWidget*>(cmdReplaceAll),
                             static_cast<QWidget*>(lblSearchAll)})
        control->hide();

    connect(TabStripSearchReplace, &QTabBar::currentChanged, this, [this] { TabStripSearchReplace_Click(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(cmdFollowing, &QPushButton::clicked, this, [this] { cmdFollowing_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(cmdReplaceAll, &QPushButton::clicked, this, [this] { cmdReplaceAll_Click(); });
    connect(cmdSearchAll, &QPushButton::clicked, this, [this] { cmdSearchAll_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    Form_Load();
}

// The highlight flags are left as they stand, so that an earlier highlight can still be removed.
void frmSearch::Form_Load() {
    // Selections stay hidden until a part is being searched (MarkPart).
    for (RichTextBox* part : StoryUi().TextBox)
        part->SetHideSelection(true);
    // The tab strip, and with it the switch to Replace, is usable only while the last part is not
    // locked.
    TabStripSearchReplace->setEnabled(!Part(kStoryPartCount - 1).Locked());
    ResetSearchPosition();
    lblSearchAll->hide();
    // A saved text is put in only when its key exists; an option counts as checked only for the
    // text 1.
    if (const std::optional<QString> search = ReadIniKey(kSectionSearchReplace, QStringLiteral("Search")))
        txtSearch->setText(*search);
    if (const std::optional<QString> replace = ReadIniKey(kSectionSearchReplace, QStringLiteral("Replace")))
        txtReplace->setText(*replace);
    chkMatchCase->setChecked(ReadIniText(kSectionSearchReplace, QStringLiteral("MatchCase")) == u"1");
    chkWholeWord->setChecked(ReadIniText(kSectionSearchReplace, QStringLiteral("WholeWord")) == u"1");
    // Run once by hand so that the buttons follow the restored search text.
    txtSearch_Change();
}

void frmSearch::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmSearch::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

// The search highlight, if any, stays in the parts.
void frmSearch::Form_Unload() {
    // done() and closeEvent() may both reach here for one closing; the flag makes the unmarking
    // and the saving happen once.
    if (unloaded_)
        return;
    unloaded_ = true;
    for (int k = 0; k < kStoryPartCount; ++k)
        UnmarkPart(k);
    WriteIniText(kSectionSearchReplace, QStringLiteral("Search"), txtSearch->text());
    WriteIniText(kSectionSearchReplace, QStringLiteral("Replace"), txtReplace->text());
    WriteIniBool(kSectionSearchReplace, QStringLiteral("MatchCase"), chkMatchCase->isChecked());
    WriteIniBool(kSectionSearchReplace, QStringLiteral("WholeWord"), chkWholeWord->isChecked());
}

// The find flags combined: both boxes checked give kFindMatchCase | kFindWholeWord.
int frmSearch::SearchOptions() const {
    return (chkMatchCase->isChecked() ? RichTextBox::kFindMatchCase : 0) |
           (chkWholeWord->isChecked() ? RichTextBox::kFindWholeWord : 0);
}

void frmSearch::TabStripSearchReplace_Click() {
    lblSearchAll->hide();
    // Switching tab hides an earlier count and restarts the search at the first part.
    ResetSearchPosition();
    const bool replace = TabStripSearchReplace->currentIndex() == 1;
    cmdSearchAll->setVisible(!replace);
    for (QWidget* control : {static_cast<QWidget*>(lblReplace), static_cast<QWidget*>(txtReplace),
                             static_cast<QWidget*>(cmdReplace), static_cast<QWidget*>(cmdReplaceAll)})
        control->setVisible(replace);
}

void frmSearch::txtSearch_Change() {
    // Any edit of the text restarts the search at the first part; the buttons are usable only
    // while there is text.
    ResetSearchPosition();
    const bool any = !txtSearch->text().isEmpty();
    cmdFollowing->setEnabled(any);
    cmdReplace->setEnabled(any);
    cmdReplaceAll->setEnabled(any);
}

// True when a highlight was taken off: the search starts again at the first part.
bool frmSearch::ClearHighlightFirst() {
    if (!AnyPartHighlighted())
        return false;
    RemoveHighlight();
    ResetSearchPosition();
    return true;
}

bool frmSearch::RefuseEmptyStory() {
    // An earlier status message is cleared whether or not the story is empty.
    ClearStatusMessage();
    if (!StoryEmpty())
        return false;
    ShowStatusMessage(gMsgEmptyStory, true);
    AppPrompts().Beep();
    return true;
}

void frmSearch::cmdFollowing_Click() {
    // Each turn handles one part, from gSearchTextBox on, until a match is found or the parts run
    // out. Example: with part 0 empty and part 1 holding "a cat", a search for "cat" skips part 0,
    // finds position 2 in part 1 and returns; the next click searches part 1 from 3.
    for (;;) {
        lblSearchAll->hide();
        const int options = SearchOptions();
        ClearHighlightFirst();
        if (txtSearch->text().isEmpty() || RefuseEmptyStory())
            return;
        // A negative part index counts as the first part.
        const int k = std::max(0, gSearchTextBox);
        if (k >= kPastLastPart) {
            // After the last part the position is reset, so the next click starts over at the
            // first part.
            ResetSearchPosition();
            AppPrompts().Message(gMsgSearchCompleted, MessageIcon::Information, MessageButtons::OK);
            return;
        }
        RichTextBox& part = Part(k);
        // Only parts that have text and are enabled and shown are searched; the others just have
        // their selection hidden.
        if (part.TextLength() > 0 && part.Enabled() && !part.isHidden()) {
            MarkPart(k);
            // One past the previous match, so the same occurrence is not found twice.
            gSearchPosition = FindComposed(part, txtSearch->text(), gSearchPosition + 1, -1, options);
            if (gSearchPosition >= 0) {
                // Part and position are left as they stand, for the next click to continue after
                // this match.
                part.setFocus();
                StoryWindow()->activateWindow();
                return;
            }
            UnmarkPart(k);
        } else {
            part.SetHideSelection(true);
        }
        // The next turn takes the following part.
        gSearchTextBox = k + 1;
    }
}

// A note run is never replaced: its selection is left as it is.
void frmSearch::cmdReplace_Click() {
    lblSearchAll->hide();
    ClearHighlightFirst();
    // The part of the last match, whose selection is what Following left selected.
    const int k = gSearchTextBox;
    if (k >= 0 && k < kStoryPartCount) {
        RichTextBox& part = Part(k);
        // SelProtected() == false holds only for a selection known to be wholly outside note runs.
        if (part.SelLength() > 0 && part.SelProtected() == false) {
            part.SetSelText(txtReplace->text());
            // Each replacement takes a slot in the undo ring and marks the story modified.
            SaveUndoState(k);
            gStoryModified = true;
        }
    }
    // The next occurrence is then selected, so repeated clicks walk through the story.
    cmdFollowing_Click();
}

// The search goes on after the inserted replacement, so every occurrence that stood before is
// replaced once and the pass ends whatever the replacement holds. Note runs are left alone.
void frmSearch::cmdReplaceAll_Click() {
    lblSearchAll->hide();
    const int options = SearchOptions();
    ClearHighlightFirst();
    const QString search = txtSearch->text();
    if (search.isEmpty() || RefuseEmptyStory())
        return;
    const QString replacement = txtReplace->text();
    int count = 0;
    for (int k = 0; k < kStoryPartCount; ++k) {
        // Each part is searched from its start.
        gSearchPosition = -1;
        RichTextBox& part = Part(k);
        // Only empty or disabled parts are skipped in this pass.
        if (part.TextLength() == 0 || !part.Enabled())
            continue;
        MarkPart(k);
        for (int p = FindComposed(part, search, 0, -1, options); p >= 0;) {
            // One past the match when nothing was replaced. Example: search "a", replacement "aa",
            // text "a b": the match at 0 becomes "aa", next is 0 + 2 = 2, and the new "a" at 1 is
            // not found again.
            int next = p + 1;
            if (part.SelLength() > 0 && part.SelProtected() == false) {
                part.SetSelText(replacement);
                // Only replacements actually made are counted in the final message.
                ++count;
                SaveUndoState(k);
                gStoryModified = true;
                next = p + static_cast<int>(replacement.size());
            }
            p = FindComposed(part, search, next, -1, options);
        }
        UnmarkPart(k);
    }
    // The pass leaves the position at the first part.
    ResetSearchPosition();
    AppPrompts().Message(gMsgSearchCompleted + QStringLiteral("\r\n") + QString::number(count) +
                             QLatin1Char(' ') + gMsgReplaceDone,
                         MessageIcon::Information, MessageButtons::OK);
}

// Highlighting is not an edit: the modified flag stays as it was. Occurrences inside note runs are
// not counted; an empty search text finds nothing.
void frmSearch::cmdSearchAll_Click() {
    const int options = SearchOptions();
    lblSearchAll->hide();
    // Earlier highlights go first, so a new pass never adds to them.
    RemoveHighlight();
    const QString search = txtSearch->text();
    const bool modified = gStoryModified;
    int count = 0;
    // gSearchTextBox serves as the loop counter and is left at the count of parts when the loop
    // ends.
    for (gSearchTextBox = 0; gSearchTextBox < kStoryPartCount; ++gSearchTextBox) {
        const int k = gSearchTextBox;
        gTextBoxHighlighted[k] = false;
        if (search.isEmpty())
            continue;
        RichTextBox& part = Part(k);
        // PutSearchHighlight gives the number of occurrences it marked, which sets both the part's
        // flag and the total.
        const int highlighted = PutSearchHighlight(part, FindAllComposed(part, search, options));
        gTextBoxHighlighted[k] = highlighted > 0;
        count += highlighted;
    }
    gSearchPosition = -1;
    gStoryModified = modified;
    lblSearchAll->setText(gTxtToolsWordStatisticsOccurrences + QStringLiteral(": ") + QString::number(count));
    lblSearchAll->show();
}

void ShowSearchDialog(int& replace) {
    // An open window is reused with its fields as they were; a closed one has been deleted and is
    // rebuilt here.
    if (!theSearchWindow)
        theSearchWindow = new frmSearch(StoryWindow());
    frmSearch& s = *theSearchWindow;
    s.setWindowTitle(gTxtSearchAndReplaceText);
    s.TabStripSearchReplace->setTabText(0, MenusUi().mnuSearchText->text());
    s.TabStripSearchReplace->setTabText(1, MenusUi().mnuReplaceText->text());
    // The search label takes the caption of the first tab.
    s.lblSearch->setText(s.TabStripSearchReplace->tabText(0) + QLatin1Char(':'));
    SetConfiguredCaption(s.lblReplace, gTxtSearchReplaceBy, QStringLiteral(":"));
    SetConfiguredCaption(s.cmdSearchAll, gTxtSearchAll);
    SetConfiguredCaption(s.cmdReplaceAll, gTxtSearchReplaceAll);
    SetConfiguredCaption(s.cmdFollowing, gTxtSearchTextFollowing);
    SetConfiguredCaption(s.chkMatchCase, gTxtSearchTextMatchCase);
    SetConfiguredCaption(s.chkWholeWord, gTxtSearchTextWholeWord);
    SetConfiguredCaption(s.cmdCancel, gTxtCancel);
    s.cmdReplace->setText(s.TabStripSearchReplace->tabText(1));
    // Any non-zero mode opens the replace tab; when that tab is already current, the tab handler
    // does not run and the search position is kept.
    const int tab = replace != 0 ? 1 : 0;
    s.TabStripSearchReplace->setCurrentIndex(tab);  // a change runs the tab handler
    s.show();
    // Brought to the front even when it was already open behind the story window.
    s.raise();
    s.activateWindow();
}

}  // namespace qb
