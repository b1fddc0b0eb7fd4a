/*
 * The About dialog shows the product name, versions, configuration description and stories
 * encoding. Two radio buttons choose which of two text documents from the program folder appears.
 * Two clickable labels open web sites. The constructor builds the controls and layouts, then
 * Form_Load fills the texts and shows the History document. Clicks on the logo and the link label
 * reach eventFilter, since QLabel has no click signal of its own. ShowAboutBox runs the dialog
 * modally, parented to the main window when there is one.
 */
#include "shell/frm_about.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/configuration.h"
#include "core/globals.h"
#include "platform/files/program_folder.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/desktop/shell_open.h"
#include "platform/widgets/bundled_icons.h"
#include "shell/frm_quillbox.h"
#include "shell/menu_commands.h"

namespace qb {

namespace {

// ---- Texts of the window --------------------------------------------------------------------------
const QString kTxtAboutText =
    QStringLiteral("The newsroom story editor: write, format and classify stories, with their photos and files.");
const QString kTxtHistory = QStringLiteral("History");
// "&&" shows a single ampersand, since a lone "&" marks a mnemonic in Qt button texts.
const QString kTxtInspirationAndCredits = QStringLiteral("Inspiration && Credits");
const QString kTxtStoriesEncoding = QStringLiteral("XML stories encoding: ");
// The "&" makes O the button's keyboard accelerator.
const QString kTxtOK = QStringLiteral("&OK");

// ---- The documents and the web sites --------------------------------------------------------------
struct AboutDocument {
    QString path;         // in the program folder
    QString missingText;  // shown when the file is not there
};

// optDocument_Click picks an entry by the radio button's index, so this order must match kHistory
// and kInspirationAndCredits.
const std::array<AboutDocument, 2> kDocuments = {{
    {QStringLiteral("History/History.txt"), QStringLiteral("Missing History.txt")},
    {QStringLiteral("History/InspirationAndCredits.txt"), QStringLiteral("Missing InspirationAndCredits.txt")},
}};

// Opened by a click on the logo and shown as its tooltip.
const QString kMakerWebSite = QStringLiteral("https://www.example.com/");

// In pixels; the logo icon is drawn as a square of this side.
constexpr int kLogoSide = 64;

QLabel* NewLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// BuildControls must run first, since Form_Load writes into the labels and buttons it creates.
frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    BuildControls();
    Form_Load();
}

void frmAbout::BuildControls() {
    ImageLogo = NewLabel(this, QStringLiteral("ImageLogo"));
    ImageLogo->setPixmap(BundledIcon(QStringLiteral("logo"), kLogoSide).pixmap(kLogoSide, kLogoSide));
    ImageLogo->setCursor(Qt::PointingHandCursor);
    ImageLogo->setToolTip(kMakerWebSite);
    // The dialog filters the logo's events, turning a left click into ImageLogo_Click.
    ImageLogo->installEventFilter(this);

    lblText = NewLabel(this, QStringLiteral("lblText"));
    lblText->setText(kTxtAboutText);
    lblText->setWordWrap(true);
    QFont emphasis = lblText->font();
    emphasis.setBold(true);
    lblText->setFont(emphasis);
    // These three labels stay empty until Form_Load writes the versions and encoding into them.
    lblQuillbox = NewLabel(this, QStringLiteral("lblQuillbox"));
    lblConfiguration = NewLabel(this, QStringLiteral("lblConfiguration"));
    lblStoriesEncoding = NewLabel(this, QStringLiteral("lblStoriesEncoding"));

    optDocument[kHistory] = new QRadioButton(kTxtHistory, this);
    optDocument[kInspirationAndCredits] = new QRadioButton(kTxtInspirationAndCredits, this);
    // Names come out as optDocument_0 and optDocument_1, and each click passes its own index
    // along.
    for (int index = 0; index < static_cast<int>(optDocument.size()); ++index) {
        optDocument[index]->setObjectName(QStringLiteral("optDocument_%1").arg(index));
        connect(optDocument[index], &QRadioButton::clicked, this, [this, index] { optDocument_Click(index); });
    }

    rtfDocument = new RichTextBox(this);
    rtfDocument->setObjectName(QStringLiteral("rtfDocument"));
    // Read-only, fixed-pitch and unwrapped, so plain text files keep their lines and columns.
    rtfDocument->SetLocked(true);
    rtfDocument->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    rtfDocument->setLineWrapMode(QTextEdit::NoWrap);

    lblLink = NewLabel(this, QStringLiteral("lblLink"));
    lblLink->setText(kProductWebSite);
    QFont link = lblLink->font();
    link.setUnderline(true);
    lblLink->setFont(link);
    QPalette linkColour = lblLink->palette();
    // The label's text takes the palette's link colour, to match its underline.
    linkColour.setColor(QPalette::WindowText, linkColour.color(QPalette::Link));
    lblLink->setPalette(linkColour);
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->installEventFilter(this);

    cmdOK = new QPushButton(kTxtOK, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter presses OK, which accepts and closes the dialog.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    auto* facts = new QVBoxLayout;
    for (QLabel* label : {lblText, lblQuillbox, lblConfiguration, lblStoriesEncoding})
        facts->addWidget(label);
    auto* header = new QHBoxLayout;
    header->addWidget(ImageLogo, 0, Qt::AlignTop);
    header->addLayout(facts, 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(optDocument[kHistory]);
    choices->addWidget(optDocument[kInspirationAndCredits]);
    choices->addStretch();
    auto* footer = new QHBoxLayout;
    footer->addWidget(lblLink);
    footer->addStretch();
    footer->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(choices);
    layout->addWidget(rtfDocument, 1);
    layout->addLayout(footer);
    // Only the starting size; the layouts fit the controls to whatever size the dialog takes.
    resize(620, 460);
}

void frmAbout::Form_Load() {
    // The same caption as ConfigurationCaption, without the new-story text at its end.
    QString caption = kProductName + QLatin1Char(' ') + gAppVersion;
    if (!gClient.isEmpty())
        caption += QStringLiteral(" - ") + gClient;
    setWindowTitle(caption);
    // The configuration's description replaces the built-in text only when it has one.
    if (!gConfigurationDescription.isEmpty())
        lblText->setText(gConfigurationDescription);
    lblQuillbox->setText(kProductName + QStringLiteral(", version ") + gAppVersion);
    lblConfiguration->setText(kProductName + QStringLiteral(".xml, version ") + gConfigurationVersion);
    lblStoriesEncoding->setText(kTxtStoriesEncoding + gStoriesEncoding);

    // setChecked does not emit clicked, so the History document is loaded by a direct call.
    optDocument[kHistory]->setChecked(true);
    optDocument_Click(kHistory);
}

// A document that cannot be read shows as missing too, rather than leaving the other one shown.
void frmAbout::optDocument_Click(int index) {
    // An out-of-range index changes nothing and leaves the current document shown.
    if (index < 0 || index >= static_cast<int>(kDocuments.size()))
        return;
    const AboutDocument& document = kDocuments[index];
    const QString path = ProgramFile(document.path);
    if (!QFileInfo(path).isFile() || !rtfDocument->LoadFile(path))
        rtfDocument->SetText(document.missingText);
}

void frmAbout::ImageLogo_Click() {
    ShellOpen(kMakerWebSite);
}

void frmAbout::lblLink_Click() {
    ShellOpen(kProductWebSite);
}

void frmAbout::cmdOK_Click() {
    accept();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // Only a left button release counts as a click; presses and other buttons pass through
    // untouched.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ImageLogo)
            ImageLogo_Click();
        else if (watched == lblLink)
            lblLink_Click();
    }
    // Events are never consumed here, so the labels still receive them after the click is handled.
    return QDialog::eventFilter(watched, event);
}

void ShowAboutBox() {
    // The dialog lives on the stack, and exec blocks until it closes; without a main window it has
    // no parent.
    frmAbout box(HasMainWindow() ? &MainWindow() : nullptr);
    box.exec();
}

void ShowAboutWindow() {
    ShowAboutBox();
}

}  // namespace qb
