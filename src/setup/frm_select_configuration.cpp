#include "setup/frm_select_configuration.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>

#include "core/configuration.h"
#include "core/configuration_install.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "library/library_services.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "settings/settings_services.h"
#include "setup/configuration_sets.h"
#include "setup/dialog_owner.h"
#include "setup/setup_hooks.h"
#include "story/new_story.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kListWidth = 260;
constexpr int kListHeight = 180;

QListWidget* SetList(QWidget* parent, const QString& name) {
    auto* list = NewControl<QListWidget>(parent, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(kListWidth, kListHeight);
    return list;
}

std::optional<QString> Chosen(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.front()->text();
}

// A set that its check refuses is reported by the install and changes nothing: the story stays.
bool WillInstall(const QString& folder, const QString& configuration) {
    return CheckConfigurationFile(SetFilePath(folder, kConfigurationSetPrefix, configuration)).ok;
}

// Another set brings another user, other story types and other parts: the story on screen was
// made under this one, so it is closed first as File > New closes it (a modified story asks to be
// saved), and the new set's identity is never written into it. False when the story stays: the
// question was cancelled or the save did not happen.
bool CloseStoryOfThisSet() {
    if (!HasWindowControls())
        return true;  // no main window, no story
    CloseStory();
    return !gStoryModified;
}

}  // namespace

frmSelectConfiguration::frmSelectConfiguration(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectConfiguration"));
    setModal(true);
    BuildControls();
    Form_Load();
}

void frmSelectConfiguration::BuildControls() {
    auto* layout = new QGridLayout(this);
    lblQuillbox = NewControl<QLabel>(this, QStringLiteral("lblQuillbox"));
    lblQuillbox->setTextFormat(Qt::PlainText);
    lblQuillbox->setText(QStringLiteral("Select Quillbox configuration file"));
    lstQuillbox = SetList(this, QStringLiteral("lstQuillbox"));
    lblTipOfTheDay = NewControl<QLabel>(this, QStringLiteral("lblTipOfTheDay"));
    lblTipOfTheDay->setTextFormat(Qt::PlainText);
    lblTipOfTheDay->setText(QStringLiteral("Select 'Tip of the Day' configuration file"));
    lstQuillboxTipOfTheDay = SetList(this, QStringLiteral("lstQuillboxTipOfTheDay"));
    layout->addWidget(lblQuillbox, 0, 0);
    layout->addWidget(lstQuillbox, 1, 0);
    layout->addWidget(lblTipOfTheDay, 0, 1);
    layout->addWidget(lstQuillboxTipOfTheDay, 1, 1);

    auto* buttons = new QHBoxLayout;
    cmdOK = NewControl<QPushButton>(this, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = NewControl<QPushButton>(this, QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);

    for (QListWidget* list : {lstQuillbox, lstQuillboxTipOfTheDay})
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { List_Click(list); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void frmSelectConfiguration::Form_Load() {
    if (HasWindowControls())
        setWindowTitle(Caption(MenusUi().mnuConfiguration));
    SetCaption(lblQuillbox, gTxtToolsConfigurationQuillbox);
    SetCaption(lblTipOfTheDay, gTxtToolsConfigurationTipOfTheDay);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    const QString folder = ProgramFolder();
    lstQuillbox->addItems(ListSetNames(folder, kConfigurationSetPrefix));
    lstQuillboxTipOfTheDay->addItems(ListSetNames(folder, kTipsSetPrefix));
}

// The clicked list alone decides, as each list's click did.
void frmSelectConfiguration::List_Click(const QListWidget* list) {
    cmdOK->setEnabled(Chosen(list).has_value());
}

void frmSelectConfiguration::cmdOK_Click() {
    const QString folder = ProgramFolder();
    const std::optional<QString> configuration = Chosen(lstQuillbox);
    if (configuration && WillInstall(folder, *configuration) && !CloseStoryOfThisSet()) {
        reject();  // the story stays, and so does the set it was made under
        return;
    }
    const SetChoiceResult result = InstallChosenSets(folder, configuration, Chosen(lstQuillboxTipOfTheDay));
    for (const QString& error : result.errors)
        AppPrompts().Message(error, MessageIcon::Critical);
    if (configuration) {
        ParseConfiguration();
        if (result.configurationInstalled && HasWindowControls())
            InitializeStory();  // the new story is the new set's
        if (setupHooks().ResizeMainWindow)
            setupHooks().ResizeMainWindow();
    }
    accept();
}

void ShowSelectConfigurationWindow() {
    frmSelectConfiguration window(DialogOwner());
    window.exec();
}

}  // namespace qb
