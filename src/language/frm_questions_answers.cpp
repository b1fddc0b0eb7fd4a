/*
 * A modal dialog that edits the interview layout. Each entry (questions, answers) has a frame with
 * a text field, check boxes for its own formats and three levels, a newline box, and the formats
 * and levels for the text that follows it. Box maps an (entry, field number) pair to the matching
 * check box, so loading, level clicks and saving loop over field numbers instead of naming each
 * box. Form_Load reads section QA into the globals and the boxes, and level clicks pass the
 * group's whole state through ClickQALevel. OK copies the boxes back into the globals, writes the
 * section in one batch and turns the layout on, while Cancel turns it off.
 */
#include "language/frm_questions_answers.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/window_menus.h"
#include "core/window_toolbars.h"
#include "editor/story_controls.h"
#include "language/language_services.h"
#include "language/qa_level_rule.h"
#include "platform/ini/ini_file.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/keyed_toolbar.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// When non-breaking spaces are on, this marker is added to the typed text before certain
// punctuation.
constexpr char16_t kNoBreakMarker = 0x00B7;

// The characters before which the lead text takes the no-break marker: % ! : ; ?
bool TakesNoBreakMarker(const QString& typed) {
    // Only a key that types exactly one character counts; keys with no text, or with several
    // characters, never take the marker.
    return typed.size() == 1 && QStringLiteral("%!:;?").contains(typed.front());
}

// An empty configured text keeps the built-in caption.
void SetConfiguredCaption(QObject* control, const QString& text) {
    if (!text.isEmpty())
        SetCaption(control, text);
}

// Each group's first level field, and the format fields it governs.
struct GroupFields {
    int firstLevel;
    int firstFormat;
};
// Group 0 holds the entry's own formats and levels, and group 1 holds those of the following text.
// Within a group, firstLevel+k and firstFormat+k reach the k-th level and the k-th format, so
// those fields must be numbered consecutively.
constexpr std::array<GroupFields, 2> kGroups{{
    {kQAFieldInter1, kQAFieldBold},
    {kQAFieldFollowingInter1, kQAFieldFollowingBold},
}};

}  // namespace

frmQuestionsAnswers::frmQuestionsAnswers(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmQuestionsAnswers"));
    setWindowTitle(QStringLiteral("Questions/Answers"));
    auto* outer = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    outer->addLayout(frames);
    // Object names carry the entry index, for example name("txtQA", 0) gives "txtQA(0)".
    const auto name = [](const char* control, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(i); };
    for (int i = 0; i < kQAEntries; ++i) {
        FrameQA[i] = new QGroupBox(i == kQAQuestion ? QStringLiteral("Questions") : QStringLiteral("Answers"), this);
        FrameQA[i]->setObjectName(name("FrameQA", i));
        frames->addWidget(FrameQA[i]);
        auto* grid = new QGridLayout(FrameQA[i]);
        txtQA[i] = new QLineEdit(FrameQA[i]);
        txtQA[i]->setObjectName(name("txtQA", i));
        txtQA[i]->installEventFilter(this);
        grid->addWidget(txtQA[i], 0, 0, 1, 3);
        // The lambda creates the box for frame i, stores it at index i of the given array and
        // places it in that frame's grid.
        const auto box = [&](std::array<QCheckBox*, kQAEntries>& boxes, const char* control, const char* caption,
                             int row, int column) {
            boxes[i] = new QCheckBox(QString::fromLatin1(caption), FrameQA[i]);
            boxes[i]->setObjectName(name(control, i));
            grid->addWidget(boxes[i], row, column);
        };
        box(chkBold, "chkBold", "Bold", 1, 0);
        box(chkItalic, "chkItalic", "Italics", 1, 1);
        box(chkUnderline, "chkUnderline", "Underline", 1, 2);
        box(chkInter1, "chkInter1", "Inter", 2, 0);
        box(chkInter2, "chkInter2", "Inter", 2, 1);
        box(chkInter3, "chkInter3", "Inter", 2, 2);
        box(chkNewline, "chkNewline", "Add newline", 3, 0);
        lblFollowingText[i] = new QLabel(QStringLiteral("Following text:"), FrameQA[i]);
        lblFollowingText[i]->setObjectName(name("lblFollowingText", i));
        grid->addWidget(lblFollowingText[i], 4, 0, 1, 3);
        box(chkFollowingBold, "chkFollowingBold", "Bold", 5, 0);
        box(chkFollowingItalic, "chkFollowingItalic", "Italics", 5, 1);
        box(chkFollowingUnderline, "chkFollowingUnderline", "Underline", 5, 2);
        box(chkFollowingInter1, "chkFollowingInter1", "Inter", 6, 0);
        box(chkFollowingInter2, "chkFollowingInter2", "Inter", 6, 1);
        box(chkFollowingInter3, "chkFollowingInter3", "Inter", 6, 2);
        for (const GroupFields& group : kGroups) {
            for (int level = 0; level < 3; ++level) {
                // Each level box reports its toggles to LevelClick with its entry, its group's
                // first level field and its level; the group is captured by value.
                connect(Box(i, group.firstLevel + level), &QCheckBox::toggled, this,
                        [this, i, group, level] { LevelClick(i, group.firstLevel, level); });
            }
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
    // The size is fixed only after Form_Load, so the configured captions are the ones measured.
    setFixedSize(sizeHint());
}

QCheckBox* frmQuestionsAnswers::Box(int entry, int field) const {
    // The slots follow the field numbering, and the first slot holds no array, so field must be
    // kQAFieldBold or later. A table that is out of step with the field constants would return the
    // wrong box.
    const std::array<const std::array<QCheckBox*, kQAEntries>*, kQAFieldCount> boxes{
        nullptr,      &chkBold,           &chkItalic,          &chkUnderline,          &chkInter1,
        &chkInter2,   &chkInter3,         &chkNewline,         &chkFollowingBold,      &chkFollowingItalic,
        &chkFollowingUnderline, &chkFollowingInter1, &chkFollowingInter2, &chkFollowingInter3};
    // Both at() calls check their index and throw std::out_of_range instead of reading past an
    // array.
    return boxes.at(field)->at(entry);
}

void frmQuestionsAnswers::Form_Load() {
    // Without a configured caption, the window is named as the command that opens it.
    if (MenusUi().mnuFormatQA != nullptr)
        setWindowTitle(MenusUi().mnuFormatQA->text());
    // A configured title, when present, replaces the menu command's text.
    SetConfiguredCaption(this, gTxtFormatQuestionsAnswers);
    SetConfiguredCaption(cmdCancel, gTxtCancel);
    for (int i = 0; i < kQAEntries; ++i) {
        const QString& title = i == kQAQuestion ? gTxtFormatQuestions : gTxtFormatAnswers;
        if (!title.isEmpty())
            FrameQA[i]->setTitle(title);
    }
    const MenuControls& menus = MenusUi();
    for (int i = 0; i < kQAEntries; ++i) {
        SetConfiguredCaption(chkNewline[i], gTxtFormatNewline);
        SetConfiguredCaption(lblFollowingText[i], gTxtFormatFollowingText);
        // The menu captions come as they stand, access keys and all.
        const std::array<std::pair<int, QAction*>, 3> fromMenus{{
            {0, menus.mnuFormatBold},
            {1, menus.mnuFormatItalic},
            {2, menus.mnuFormatUnderline},
        }};
        for (const GroupFields& group : kGroups) {
            for (const auto& [offset, item] : fromMenus) {
                if (item != nullptr)
                    Box(i, group.firstFormat + offset)->setText(item->text());
            }
            for (int level = 0; level < 3; ++level) {
                const QAction* item = menus.mnuFormatInter[level];
                if (item == nullptr)
                    continue;
                QCheckBox* levelBox = Box(i, group.firstLevel + level);
                levelBox->setText(item->text());
                // A level whose menu item is hidden keeps its box but disables it; the loop below
                // can still tick it from the file.
                if (!item->isVisible())
                    levelBox->setEnabled(false);
            }
        }
    }
    // Key by key, each control set right after its read: a ticked level clears what came before.
    for (int entry = 0; entry < kQAEntries; ++entry) {
        // The decoded text is stored in gQAText as well as shown, so the globals match the file
        // even if the dialog is cancelled.
        gQAText[entry] = DecodeQAText(ReadIniKey(kSectionQA, QAKey(entry, kQAFieldText)));
        txtQA[entry]->setText(gQAText[entry]);
        for (int field = kQAFieldBold; field < kQAFieldCount; ++field) {
            const bool value = DecodeQAFlag(field, ReadIniKey(kSectionQA, QAKey(entry, field)));
            // The global is set for every field, false values included, while only true values
            // touch a box, so a box is ticked only when the file says so.
            SetQAFlag(entry, field, value);
            if (value)
                Box(entry, field)->setChecked(true);
        }
    }
}

void frmQuestionsAnswers::LevelClick(int entry, int firstLevelField, int level) {
    // The format group is picked from the level group, so the bold, italic and underline boxes
    // handled are those beside the clicked level.
    const int firstFormat = firstLevelField == kQAFieldInter1 ? kQAFieldBold : kQAFieldFollowingBold;
    QALevelGroup group;
    for (int k = 0; k < 3; ++k) {
        group.levels[k] = Box(entry, firstLevelField + k)->isChecked();
        group.formats[k] = Box(entry, firstFormat + k)->isChecked();
    }
    // The boxes already show the click, so the group passed in is the state after the toggle, and
    // the rule gets the level that was clicked.
    const QALevelGroup after = ClickQALevel(group, level);
    // The rule's own chain of clicks is already folded into `after`.
    for (int k = 0; k < 3; ++k) {
        QCheckBox* levelBox = Box(entry, firstLevelField + k);
        // Signals are blocked while a level box is set, so this update does not start LevelClick
        // again; the format boxes have no toggle handler here.
        const QSignalBlocker quiet(levelBox);
        levelBox->setChecked(after.levels[k]);
        QCheckBox* format = Box(entry, firstFormat + k);
        format->setChecked(after.formats[k]);
        // The three format boxes are enabled or disabled together, as the rule decides for the
        // whole group.
        format->setEnabled(after.formatsEnabled);
    }
}

void frmQuestionsAnswers::cmdOK_Click() {
    for (int entry = 0; entry < kQAEntries; ++entry) {
        // EncodeQASection takes no arguments, so the globals are filled from the widgets before it
        // builds the keys.
        gQAText[entry] = txtQA[entry]->text();
        for (int field = kQAFieldBold; field < kQAFieldCount; ++field)
            SetQAFlag(entry, field, Box(entry, field)->isChecked());
    }
    {
        const IniBatch batch(gIniPath);  // the 28 keys in one write of the file
        for (const auto& [key, value] : EncodeQASection())
            WriteIniKey(kSectionQA, key, value);
    }
    // The layout is switched on only after the section has been written.
    gQAActive = true;
    accept();
}

void frmQuestionsAnswers::cmdCancel_Click() {
    // The toolbar's QA button is unchecked only when both the toolbar and the button exist, and
    // the menu item is unchecked too, so both match gQAActive being false.
    if (QAction* button = ToolbarsUi().ToolbarEdition ? ToolbarsUi().ToolbarEdition->Button(QStringLiteral("QA"))
                                                      : nullptr)
        button->setChecked(false);
    if (MenusUi().mnuFormatQA != nullptr)
        MenusUi().mnuFormatQA->setChecked(false);
    gQAActive = false;
    reject();
}

// Escape presses Cancel; the close box (closeEvent → reject) runs neither button.
void frmQuestionsAnswers::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape presses Cancel; with modifiers the key goes to QDialog's default
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmQuestionsAnswers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < kQAEntries; ++i) {
            if (watched == txtQA[i])
                txtQA_KeyPress(i, static_cast<QKeyEvent&>(*event));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The marker goes at the end of the text, wherever the caret stood; the key then types there.
void frmQuestionsAnswers::txtQA_KeyPress(int index, QKeyEvent& event) {
    if (!gNonBreakingSpaces || !TakesNoBreakMarker(event.text()))
        return;
    QLineEdit& field = *txtQA[index];
    // The text is deselected first so the marker does not replace selected text; end(false) moves
    // the caret to the end without selecting.
    field.deselect();
    field.end(false);
    field.insert(QString(QChar(kNoBreakMarker)));
}

void ShowQuestionsAnswersWindow() {
    // Each opening builds a new dialog on the stack and blocks in exec until it closes, so the
    // section is read fresh every time.
    frmQuestionsAnswers window(StoryWindow());
    window.setModal(true);
    window.exec();
}

}  // namespace qb
