#include "setup/frm_select_configuration.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>

#include "core/configuration.h"
#include "core/window_controls.h"
#include "platform/files/program_folder.h"
#include "platform/prompts/prompts.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "settings/settings_services.h"
#include "setup/configuration_sets.h"
#include "setup/dialog_owner.h"
#include "setup/setup_hooks.h"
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
    const std::optional<QString> configuration = Chosen(lstQuillbox);
    const SetChoiceResult result =
        InstallChosenSets(ProgramFolder(), configuration, Chosen(lstQuillboxTipOfTheDay));
    for (const QString& error : result.errors)
        AppPrompts().Message(error, MessageIcon::Critical);
    if (configuration) {
        ParseConfiguration();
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
