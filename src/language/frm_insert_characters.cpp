/*
 * A modeless window, deleted when it closes, for inserting characters from configured sets into
 * the story. Picking a set name fills the second list with that set's members. Picking a member
 * shows its code and enables OK, and OK or a double-click puts the member into the story part
 * gCurrentTextBox names and records an undo state. While the window is open, the selection of the
 * part it opened on stays visible. Form_Unload, reached through done, hides that selection again
 * and stores the chosen set's index. theWindow tracks the single instance and turns null once Qt
 * deletes the window.
 */
#include "language/frm_insert_characters.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

#include "core/globals.h"
#include "core/window_menus.h"
#include "editor/story_controls.h"
#include "editor/undo_ring.h"
#include "language/language_services.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/text/text_codec.h"
#include "settings/ini_access.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// The last story part is the main text, used as the fallback part and as the source of the set
// list's font.
constexpr int kMainText = kStoryPartCount - 1;
const QString kIndexCharSet = QStringLiteral("IndexCharSet");

// A QPointer turns null when the window is deleted on close, so ShowInsertCharactersWindow builds
// a new one the next time.
QPointer<frmInsertCharacters> theWindow;

bool IsStoryPart(int index) {
    return index >= 0 && index < kStoryPartCount;
}

// The set member a character row stands for, kept beside the row's shown text.
QString RowMember(const QListWidgetItem& row) {
    // The row's shown text has a leading blank, so the bare member is read from the UserRole data;
    // it is what gets coded and inserted.
    return row.data(Qt::UserRole).toString();
}

}  // namespace

frmInsertCharacters* InsertCharactersWindow() {
    return theWindow.data();
}

// A one-unit member with a Windows-1252 byte gives that byte ("A" gives 65). Any other member
// gives its first code point, with a surrogate pair combined into one value. An empty member gives
// 0.
int CharacterCode(const QString& member) {
    if (member.size() == 1) {
        const int byte = Windows1252Byte(member.front());
        if (byte >= 0)
            return byte;
    }
    const QList<uint> codes = member.toUcs4();
    return codes.isEmpty() ? 0 : int(codes.front());
}

QStringList SetMembers(const QString& set) {
    QStringList members;
    for (qsizetype i = 0; i < set.size(); ++i) {
        // A member is two units only when a high surrogate is followed by a low one; a lone
        // surrogate becomes a one-unit member of its own.
        const qsizetype length = set.at(i).isHighSurrogate() && i + 1 < set.size() && set.at(i + 1).isLowSurrogate() ? 2 : 1;
        members.append(set.mid(i, length));
        // This skips the low half of a pair, and the loop's ++i then moves past it.
        i += length - 1;
    }
    return members;
}

frmInsertCharacters::frmInsertCharacters(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInsertCharacters"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* grid = new QGridLayout(this);
    lstCharactersName = new QListWidget(this);
    lstCharactersName->setObjectName(QStringLiteral("lstCharactersName"));
    lstCharactersSet = new QListWidget(this);
    lstCharactersSet->setObjectName(QStringLiteral("lstCharactersSet"));
    lblDecimal = new QLabel(this);
    lblDecimal->setObjectName(QStringLiteral("lblDecimal"));
    lblDecimal->setAlignment(Qt::AlignCenter);
    lblDecimal->setFrameShape(QFrame::StyledPanel);
    chkUseAltGrForCaps = new QCheckBox(QStringLiteral("Use AltGR key for caps with accents and ligatures"), this);
    chkUseAltGrForCaps->setObjectName(QStringLiteral("chkUseAltGrForCaps"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // OK stays off until a member row is current, so InsertCharacter always has a row to insert.
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    grid->addWidget(lstCharactersName, 0, 0, 4, 1);
    grid->addWidget(lstCharactersSet, 0, 1, 4, 1);
    grid->addWidget(lblDecimal, 0, 2);
    grid->addWidget(cmdOK, 1, 2);
    grid->addWidget(cmdCancel, 2, 2);
    grid->setRowStretch(3, 1);
    grid->addWidget(chkUseAltGrForCaps, 4, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    connect(lstCharactersName, &QListWidget::currentRowChanged, this, [this] { lstCharactersName_Click(); });
    connect(lstCharactersSet, &QListWidget::currentRowChanged, this, [this] { lstCharactersSet_Click(); });
    // A double-click on a member inserts it the same way as OK does.
    connect(lstCharactersSet, &QListWidget::itemDoubleClicked, this, [this] { InsertCharacter(); });
    connect(chkUseAltGrForCaps, &QCheckBox::toggled, this, [this] { chkUseAltGrForCaps_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { InsertCharacter(); });
    // close() goes through reject and so into done, where Form_Unload runs.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    Form_Load();
    resize(420, 300);
}

void frmInsertCharacters::Form_Load() {
    // An out-of-range part is replaced before it indexes TextBox below.
    if (!IsStoryPart(gCurrentTextBox))
        gCurrentTextBox = kMainText;
    setWindowTitle(MenusUi().mnuInsertCharacters != nullptr ? MenusUi().mnuInsertCharacters->text() : QString());
    if (!gTxtPreferencesUseAltGrForCaps.isEmpty())
        chkUseAltGrForCaps->setText(gTxtPreferencesUseAltGrForCaps);
    chkUseAltGrForCaps->setChecked(gUseAltGrForCaps);  // ticking writes the key again
    selectionShownPart_ = gCurrentTextBox;
    // The part is remembered separately because gCurrentTextBox may change while the window is
    // open, and unloading must hide the selection on this same part.
    StoryUi().TextBox[selectionShownPart_]->SetHideSelection(false);
    QFont font = lstCharactersSet->font();
    // The members are shown in the main text's font and size, so they look as they will in the
    // story.
    font.setFamily(gFontName[kMainText]);
    font.setPointSizeF(gFontSize[kMainText]);
    lstCharactersSet->setFont(font);
    if (!gTxtCancel.isEmpty())
        cmdCancel->setText(gTxtCancel);
    lstCharactersName->addItems(gCharacterSetNames);
    // A stored index outside the name list leaves no name selected and the member list empty.
    const int index = ReadIniNumber(kSectionConfiguration, kIndexCharSet, 0);
    if (index >= 0 && index < lstCharactersName->count())
        lstCharactersName->setCurrentRow(index);
}

void frmInsertCharacters::lstCharactersName_Click() {
    const int row = lstCharactersName->currentRow();
    // The row is -1 when the name list has no current item, and the member list is then left as it
    // was.
    if (row < 0)
        return;
    lstCharactersSet->clear();
    // A set name without characters (a configuration that lists fewer sets than names) lists none.
    for (const QString& member : SetMembers(row < gCharacterSets.size() ? gCharacterSets.at(row) : QString())) {
        auto* item = new QListWidgetItem(QLatin1Char(' ') + member, lstCharactersSet);
        item->setData(Qt::UserRole, member);
    }
    // After a refill no member is current, so OK goes off and the code label is cleared until a
    // new pick.
    lstCharactersSet->setCurrentRow(-1);
    lblDecimal->clear();
    cmdOK->setEnabled(false);
}

void frmInsertCharacters::lstCharactersSet_Click() {
    const QListWidgetItem* row = lstCharactersSet->currentItem();
    if (row == nullptr)
        return;
    lblDecimal->setText(QString::number(CharacterCode(RowMember(*row))));
    cmdOK->setEnabled(true);
}

// The member goes in as configured, a blank included; a selection that touches a note is left
// whole, as the editor leaves it to the user's typing.
void frmInsertCharacters::InsertCharacter() {
    const QListWidgetItem* row = lstCharactersSet->currentItem();
    // The target is the part that is current at the time of the insert, which may differ from the
    // part whose selection was made visible.
    if (row == nullptr || !IsStoryPart(gCurrentTextBox))
        return;
    int part = gCurrentTextBox;
    RichTextBox& box = *StoryUi().TextBox[part];
    // Unless SelProtected reports false, nothing is inserted, no undo state is saved and the story
    // is not marked modified.
    if (box.SelProtected() != false)
        return;
    box.SetSelText(RowMember(*row));
    // The undo state is taken after the text changes, so it records the text with the inserted
    // member.
    SaveUndoState(part);
    gStoryModified = true;
}

void frmInsertCharacters::chkUseAltGrForCaps_Click() {
    gUseAltGrForCaps = chkUseAltGrForCaps->isChecked();
    // The preference is stored as soon as it is toggled, not when the window closes.
    WriteUseAltGrForCaps();
}

void frmInsertCharacters::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmInsertCharacters::Form_Unload() {
    // The flag makes the unload work run only once, even if done is reached again.
    if (unloaded_)
        return;
    unloaded_ = true;
    if (IsStoryPart(selectionShownPart_))
        StoryUi().TextBox[selectionShownPart_]->SetHideSelection(true);
    // When no set is current the row is -1, which is stored as 0.
    WriteIniNumber(kSectionConfiguration, kIndexCharSet, std::max(lstCharactersName->currentRow(), 0));
}

void ShowInsertCharactersWindow() {
    // An existing window is reused and brought to the front; only a missing one is created, with
    // the story window as its parent.
    if (theWindow == nullptr)
        theWindow = new frmInsertCharacters(StoryWindow());
    theWindow->show();
    theWindow->raise();
    theWindow->activateWindow();
}

}  // namespace qb
