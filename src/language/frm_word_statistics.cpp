/*
 * Counts the distinct words of the story and lists them, with an optional second list of the words
 * the spell checker does not know. WordStatistics reads every non-empty story part without notes
 * and counts them with CountStoryWords, optionally skipping empty words, then fills lvWords[0].
 * lblUnknownWords_Click marks the unknown rows there and copies them into lvWords[1], and
 * chkDisplayUnknownOnly swaps the two lists. theWindow and gWordStatisticsOpen track the single
 * instance and are cleared in Form_Unload, which also saves the window's position and the checkbox
 * state. ClearWords resets both lists and the unknown-word controls before each count and when
 * ForgetStoryWords is called.
 */
#include "language/frm_word_statistics.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/character_counts.h"
#include "editor/story_controls.h"
#include "language/empty_words.h"
#include "language/frm_empty_words_list.h"
#include "language/language_services.h"
#include "language/spell_check.h"
#include "language/word_marking.h"
#include "language/word_statistics.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/spell/spell_checker.h"
#include "platform/widgets/control_props.h"
#include "settings/preferences.h"
#include "settings/stored_window_placement.h"
#include "settings/tool_window_settings.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {

// Set in Form_Load and cleared in Form_Unload: true from a window's load until its unload.
bool gWordStatisticsOpen = false;

namespace {

// The columns are the word, the shown count and a hidden sort key. The count is also stored as an
// int under kCountRole in the count column.
constexpr int kWordColumn = 0;
constexpr int kCountColumn = 1;
constexpr int kSortKeyColumn = 2;
constexpr int kCountRole = Qt::UserRole;

QPointer<frmWordStatistics> theWindow;

// Rows sort as the list view compares them, but a count sorts as a number: 1000 comes above 999.
class WordRow : public QTreeWidgetItem {
public:
    WordRow(const QString& word, int count)
        : QTreeWidgetItem(QStringList{word, QString::number(count), QString::number(count).rightJustified(3, u'0')}) {
        setData(kCountColumn, kCountRole, count);
        setTextAlignment(kCountColumn, Qt::AlignCenter);
    }
    // The word column compares case-insensitively. Any other column, the hidden key included,
    // compares the stored integer counts, so the padded text never decides the order.
    bool operator<(const QTreeWidgetItem& other) const override {
        // A row that is not yet in a tree sorts by word.
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : kWordColumn;
        if (column == kWordColumn)
            return text(kWordColumn).compare(other.text(kWordColumn), Qt::CaseInsensitive) < 0;
        return data(kCountColumn, kCountRole).toInt() < other.data(kCountColumn, kCountRole).toInt();
    }
};

// Strips mnemonic ampersands, e.g. "&Word statistics" gives "Word statistics"; a null action gives
// an empty string.
QString MenuCaption(const QAction* action) {
    QString caption = action != nullptr ? action->text() : QString();
    return caption.remove(u'&');
}

// Makes a label that looks like a link: plain text, underlined, blue, with a pointing hand. Its
// clicks arrive through frmWordStatistics::eventFilter.
QLabel* LinkLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    SetForeColor(label, QColor(0, 0, 255));
    return label;
}

}  // namespace

// A flat, single-selection, read-only list with three columns. The headers are clickable, but Qt's
// own sort indicator is hidden because the form shows its arrows as header icons.
WordListView::WordListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(3);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
}

frmWordStatistics::frmWordStatistics(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWordStatistics"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsToPixels(5400, Qt::Horizontal), TwipsToPixels(6600, Qt::Vertical));
    cmdOK = new QPushButton(QStringLiteral("Analyse"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    chkIgnoreEmptyWords = new QCheckBox(QStringLiteral("Ignore empty words"), this);
    chkIgnoreEmptyWords->setObjectName(QStringLiteral("chkIgnoreEmptyWords"));
    chkDisplayUnknownOnly = new QCheckBox(QStringLiteral("Display unknown words only"), this);
    chkDisplayUnknownOnly->setObjectName(QStringLiteral("chkDisplayUnknownOnly"));
    lblUnknownWords = LinkLabel(QStringLiteral("lblUnknownWords"), QStringLiteral("Highlight unknown words"), this);
    lblEmptyWords = LinkLabel(QStringLiteral("lblEmptyWords"),
                              QStringLiteral("Define empty words list (i.e. words not counted in statistics)"), this);
    // The filters let eventFilter turn a release on either link label into its click.
    lblEmptyWords->installEventFilter(this);
    lblUnknownWords->installEventFilter(this);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);
    // lvWords[0] holds every counted word and lvWords[1] only the unknown ones. Both share the
    // handlers, told apart by i.
    for (int i = 0; i < 2; ++i) {
        lvWords[i] = new WordListView(this);
        lvWords[i]->setObjectName(QStringLiteral("lvWords%1").arg(i));
        connect(lvWords[i]->header(), &QHeaderView::sectionClicked, this,
                [this, i](int column) { lvWords_ColumnClick(i, column); });
        connect(lvWords[i], &QTreeWidget::itemDoubleClicked, this, [this, i] { lvWords_DblClick(i); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkIgnoreEmptyWords);
    layout->addWidget(lblEmptyWords);
    // Both lists take the spare height, and only one is visible at a time.
    layout->addWidget(lvWords[0], 1);
    layout->addWidget(lvWords[1], 1);
    layout->addWidget(lblStatus);
    layout->addWidget(lblUnknownWords);
    layout->addWidget(chkDisplayUnknownOnly);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { WordStatistics(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(chkDisplayUnknownOnly, &QCheckBox::clicked, this, [this] { chkDisplayUnknownOnly_Click(); });
    // Runs last, once every control exists, because Form_Load also runs the first count.
    Form_Load();
}

frmWordStatistics* WordStatisticsWindow() {
    return theWindow.data();
}

void frmWordStatistics::Form_Load() {
    setWindowTitle(MenuCaption(MenusUi().mnuToolsWordStatistics));
    SetCaptionWhenNotEmpty(cmdOK, gTxtToolsWordStatisticsAnalyse);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    SetCaptionWhenNotEmpty(chkIgnoreEmptyWords, gTxtToolsWordStatisticsIgnoreEmptyWords);
    SetCaptionWhenNotEmpty(chkDisplayUnknownOnly, gTxtToolsWordStatisticsHighlightUnknownOnly);
    SetCaptionWhenNotEmpty(lblUnknownWords, gTxtToolsWordStatisticsHighlightUnknown);
    SetCaptionWhenNotEmpty(lblEmptyWords, gTxtToolsWordStatisticsEmptyWordsList);

    const WordStatisticsSettings stored = ReadWordStatisticsSettings();
    if (stored.left || stored.top) {  // else the window opens where a new one does
        ToolWindowPlacement place;
        place.left = stored.left;
        place.top = stored.top;
        ApplyWindowPlacement(*this, place);
    }

    // Lists start sorted by the hidden key, descending, so the most frequent words come first. The
    // arrow icon sits on the visible count column, and order mirrors the sort for later header
    // clicks.
    const QIcon descending = style()->standardIcon(QStyle::SP_ArrowDown);
    for (WordListView* list : lvWords) {
        // Both count columns get the occurrences caption; the third stays hidden.
        list->setHeaderLabels({gTxtNewsWordCount, gTxtToolsWordStatisticsOccurrences,
                               gTxtToolsWordStatisticsOccurrences});
        list->headerItem()->setTextAlignment(kCountColumn, Qt::AlignCenter);
        // The word takes the width the count leaves, however wide the window is made.
        list->header()->setSectionResizeMode(kWordColumn, QHeaderView::Stretch);
        list->header()->setSectionResizeMode(kCountColumn, QHeaderView::Fixed);
        list->setColumnWidth(kCountColumn, TwipsToPixels(1500, Qt::Horizontal));
        list->setColumnHidden(kSortKeyColumn, true);
        list->sortByColumn(kSortKeyColumn, Qt::DescendingOrder);
        list->order = Qt::DescendingOrder;
        list->headerItem()->setIcon(kCountColumn, descending);
    }
    // Only the full list shows at first.
    lvWords[1]->hide();
    gWordStatisticsOpen = true;
    theWindow = this;

    // The checkbox works only when the empty-words list loads, and the stored choice applies only
    // in that case.
    chkIgnoreEmptyWords->setEnabled(LoadEmptyWords());
    chkIgnoreEmptyWords->setChecked(stored.ignoreEmptyWords && gEmptyWordsLoaded);
    WordStatistics();
}

// The count runs to its end on the spot: no input is let through while the story is read.
void frmWordStatistics::WordStatistics() {
    ClearWords();
    // The status turns red and is repainted at once, because the count never returns to the event
    // loop before it ends.
    SetForeColor(lblStatus, QColor(255, 0, 0));
    lblStatus->repaint();

    std::array<QString, kStoryPartCount> texts;
    // Empty parts stay as null strings in texts.
    for (int i = 0; i < kStoryPartCount; ++i)
        if (StoryUi().TextBox[i]->TextLength() > 0)
            texts[i] = PartTextWithoutNotes(i);
    // Empty words are skipped only when the box is checked and the list is loaded; nullptr means
    // nothing is skipped.
    const bool ignore = chkIgnoreEmptyWords->isChecked() && gEmptyWordsLoaded;
    const StoryWordCount counted = CountStoryWords(texts, ignore ? &gEmptyWords : nullptr);
    // The count stopped at kWordTableLimit entries, and the message's "#" becomes that limit.
    if (counted.stoppedAtLimit) {
        AppPrompts().Message(QStringLiteral("Too much results. Only first # are displayed")
                                 .replace(u'#', QString::number(kWordTableLimit)),
                             MessageIcon::Critical, MessageButtons::OK, DefaultButton::First,
                             kProductName + QStringLiteral(" - ") + gAppVersion);
    }

    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(counted.words.size()));
    for (const CountedWord& word : counted.words)
        rows.append(new WordRow(word.word, word.count));
    WordListView& list = *lvWords[0];
    list.addTopLevelItems(rows);
    // Re-sorts by the column and order used last, so a new count keeps the user's chosen sort.
    list.sortItems(list.sortColumn(), list.order);

    SetForeColor(lblStatus, QColor(0, 0, 128));
    // The "###" becomes the number of rows, and each literal backslash-n in the interface text
    // becomes a real line break.
    lblStatus->setText(QString(gTxtToolsWordStatisticsDistinctWords)
                           .replace(QStringLiteral("###"), QString::number(list.topLevelItemCount()))
                           .replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    // The unknown-word check is offered only when there are words to check.
    lblUnknownWords->setEnabled(list.topLevelItemCount() > 0);
}

// Empties both lists and shows the full one. The unknown-only box is unchecked and disabled
// because lvWords[1] no longer has anything to show.
void frmWordStatistics::ClearWords() {
    for (WordListView* list : lvWords)
        list->clear();
    lvWords[0]->show();
    lvWords[1]->hide();
    lblUnknownWords->setEnabled(false);
    chkDisplayUnknownOnly->setChecked(false);
    chkDisplayUnknownOnly->setEnabled(false);
}

void frmWordStatistics::ForgetStoryWords() {
    ClearWords();
    lblStatus->clear();
}

// Clears every header icon, flips this list's order, puts the arrow on the clicked column and
// sorts. A click on the count column sorts by the hidden key. The order flips on every click,
// whichever column it is on: a list descending by count turns ascending by word when the word
// header is clicked.
void frmWordStatistics::lvWords_ColumnClick(int index, int column) {
    WordListView& list = *lvWords[index];
    for (int c = 0; c < list.columnCount(); ++c)
        list.headerItem()->setIcon(c, QIcon());
    const int key = column == kCountColumn ? kSortKeyColumn : column;
    list.order = list.order == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    list.headerItem()->setIcon(column, style()->standardIcon(list.order == Qt::AscendingOrder ? QStyle::SP_ArrowUp
                                                                                               : QStyle::SP_ArrowDown));
    list.sortItems(key, list.order);
}

// A list without a selected row marks nothing, as an empty one does.
void frmWordStatistics::lvWords_DblClick(int index) {
    const QList<QTreeWidgetItem*> selected = lvWords[index]->selectedItems();
    if (lvWords[index]->topLevelItemCount() == 0 || selected.isEmpty())
        return;
    // Marks the occurrences of the first selected row's word in the story.
    MarkWordOccurrences(selected.first()->text(kWordColumn));
}

void frmWordStatistics::chkDisplayUnknownOnly_Click() {
    const bool unknownOnly = chkDisplayUnknownOnly->isChecked();
    // Shows one list and hides the other according to the box.
    lvWords[1]->setVisible(unknownOnly);
    lvWords[0]->setVisible(!unknownOnly);
}

void frmWordStatistics::lblEmptyWords_Click() {
    // A modal editor with no parent, opened at this window's position.
    frmEmptyWordsList editor(nullptr);
    editor.move(pos());
    editor.exec();
    // Only the checkbox's enabling follows the editor. Its checked state and the current counts
    // stay until the next Analyse.
    chkIgnoreEmptyWords->setEnabled(gEmptyWordsLoaded);
}

void frmWordStatistics::lblUnknownWords_Click() {
    // The unknown list is rebuilt from scratch on every click.
    lvWords[1]->clear();
    chkDisplayUnknownOnly->setEnabled(false);
    setCursor(Qt::WaitCursor);
    // Spelling type 0 and type 1 choose the two methods below. Any other value leaves lvWords[1]
    // empty but still enables the unknown-only box.
    if (gCheckSpellingType == 0)
        UnknownWordsUsingWord();
    else if (gCheckSpellingType == 1)
        UnknownWordsUsingCordial();
    chkDisplayUnknownOnly->setEnabled(true);
    unsetCursor();
}

void frmWordStatistics::UnknownWordsUsingCordial() {
    SpellChecker checker;
    // When the dictionaries fail to open, the user gets a critical message and no row is marked.
    if (!checker.Open(kSpellLanguageFrench, SpellDictionaryFolder(), SpellUserDictionaryPath())) {
        AppPrompts().Message(gTxtPreferencesSpellCheckerCordial + QStringLiteral("\r\nUnable to open dll"),
                             MessageIcon::Critical, MessageButtons::OK, DefaultButton::First,
                             kProductName + QStringLiteral(" - ") + gAppVersion);
        return;
    }
    // The word as a sentence would begin with it.
    MarkUnknownWords([&](const QString& word) { return checker.IsKnown(word.left(1).toUpper() + word.mid(1)); });
}

void frmWordStatistics::UnknownWordsUsingWord() {
    // When unavailable, nothing is marked; the caller still enables the unknown-only box.
    if (!gWordAvailable)
        return;
    SpellChecker checker;
    if (!checker.Open(kSpellLanguageFrench, SpellDictionaryFolder(), SpellUserDictionaryPath())) {
        // After a failed open the status line shows the not-installed message, and gWordAvailable
        // turns false so later checks return at once.
        lblStatus->setText(gMsgWordNotInstalled);
        gWordAvailable = false;
        return;
    }
    MarkUnknownWords([&](const QString& word) { return checker.IsKnown(word); });
}

// Each row of the full list that the predicate rejects is coloured red with a warning icon where
// it stands. A new WordRow with the same word, count and marks is made for lvWords[1]; the inner
// loop styles both rows, and only the new one is collected.
void frmWordStatistics::MarkUnknownWords(const std::function<bool(const QString&)>& known) {
    const QIcon unknown = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QColor red(255, 0, 0);
    QList<QTreeWidgetItem*> unknownRows;
    for (int i = 0; i < lvWords[0]->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvWords[0]->topLevelItem(i);
        if (known(item->text(kWordColumn)))
            continue;
        for (QTreeWidgetItem* row : {item, static_cast<QTreeWidgetItem*>(new WordRow(item->text(kWordColumn),
                                                                           item->data(kCountColumn, kCountRole).toInt()))}) {
            row->setForeground(kWordColumn, red);
            row->setForeground(kCountColumn, red);
            row->setIcon(kWordColumn, unknown);
            if (row != item)
                unknownRows.append(row);
        }
    }
    // The unknown rows are added in one call.
    lvWords[1]->addTopLevelItems(unknownRows);
}

bool frmWordStatistics::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on an enabled label acts as its click, and that event is
    // consumed. Everything else passes on.
    if (watched == lblEmptyWords && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && lblEmptyWords->isEnabled()) {
        lblEmptyWords_Click();
        return true;
    }
    if (watched == lblUnknownWords && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && lblUnknownWords->isEnabled()) {
        lblUnknownWords_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWordStatistics::done(int result) {
    // done and closeEvent both lead to Form_Unload, and unloaded_ keeps it to one run.
    Form_Unload();
    QDialog::done(result);
}

void frmWordStatistics::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmWordStatistics::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    theWindow = nullptr;  // gone for the menus at once, though deleted later
    gWordStatisticsOpen = false;
    // The Tools menu entry is enabled again when window controls exist.
    if (HasWindowControls())
        MenusUi().mnuToolsWordStatistics->setEnabled(true);
    // The left, top and checkbox state are saved, and the next Form_Load restores them.
    const ToolWindowPlacement place = CurrentWindowPlacement(*this);
    WriteWordStatisticsSettings({place.left, place.top, chkIgnoreEmptyWords->isChecked()});
}

void ForgetStoryWords() {
    // Does nothing when no window is open.
    if (theWindow)
        theWindow->ForgetStoryWords();
}

void ShowWordStatisticsWindow() {
    // A second request raises the open window instead of making another.
    if (theWindow) {
        theWindow->raise();
        theWindow->activateWindow();
        return;
    }
    // The window deletes itself on close, and Form_Unload clears theWindow for the next request.
    auto* window = new frmWordStatistics(StoryWindow());
    window->show();
}

}  // namespace qb
