/*
 * The dialog that shows the IPTC datasets of the image file in gImageFile and copies its caption
 * and credit into the selected image's slot. cmdIPTCImage_Click takes the name and path from the
 * selected image node (a keyword node leads to its parent) and opens the window modally. The
 * constructor builds the controls, then Form_Load reads the file with ReadIPTC into the dataset
 * globals and draws them. DisplayIPTC walks a fixed table of label, value and import preference.
 * The accents box keeps its state in gMacintoshAccents, which the copy button also reads, so the
 * copied text matches what is shown.
 */
#include "attachments/frm_iptc.h"

#include <QCheckBox>
#include <array>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "attachments/image_slots.h"
#include "core/globals.h"
#include "core/shared_helpers.h"
#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/tree_nodes.h"
#include "platform/widgets/bundled_icons.h"
#include "platform/widgets/text_fit.h"
#include "attachments/attachment_controls.h"
#include "settings/preferences.h"
#include "attachments/attachment_slots.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

// The colour of every label and of the line breaks between datasets; values are drawn in
// gColorText.
constexpr qint32 kLabelGrey = RGB(128, 128, 128);

// One line of the viewer. All three pointers aim at globals, so the table, built once, always
// shows the current texts, values and preferences.
struct DatasetLine {
    const QString* label;
    const QString* value;
    const bool* importedWhen;  // the preference that takes the dataset into the story; nullptr for none
};

// The datasets in the order of their numbers, 2:5 first and 2:130 last.
const std::array<DatasetLine, kIPTCDatasetCount>& DatasetLines() {
    // A function-local static built on the first call. It holds addresses, not copies, so values
    // that ReadIPTC writes later show without a rebuild. Its order is the order of the box's
    // lines. More initialisers than kIPTCDatasetCount would not compile. Only keywords, by-line,
    // credit and caption/abstract carry a preference.
    static const std::array<DatasetLine, kIPTCDatasetCount> lines{{
        {&gTxtIPTCObjectName, &gIPTCDataObjectName, nullptr},
        {&gTxtIPTCEditStatus, &gIPTCDataEditStatus, nullptr},
        {&gTxtIPTCUrgency, &gIPTCDataUrgency, nullptr},
        {&gTxtIPTCCategory, &gIPTCDataCategory, nullptr},
        {&gTxtIPTCSupplementalCategory, &gIPTCDataSupplementalCategory, nullptr},
        {&gTxtIPTCFixtureIdentifier, &gIPTCDataFixtureIdentifier, nullptr},
        {&gTxtIPTCKeywords, &gIPTCDataKeywords, &gIPTCKeywords},
        {&gTxtIPTCReleaseDate, &gIPTCDataReleaseDate, nullptr},
        {&gTxtIPTCReleaseTime, &gIPTCDataReleaseTime, nullptr},
        {&gTxtIPTCSpecialInstructions, &gIPTCDataSpecialInstructions, nullptr},
        {&gTxtIPTCReferenceService, &gIPTCDataReferenceService, nullptr},
        {&gTxtIPTCReferenceDate, &gIPTCDataReferenceDate, nullptr},
        {&gTxtIPTCReferenceNumber, &gIPTCDataReferenceNumber, nullptr},
        {&gTxtIPTCDateCreated, &gIPTCDataDateCreated, nullptr},
        {&gTxtIPTCTimeCreated, &gIPTCDataTimeCreated, nullptr},
        {&gTxtIPTCOriginatingProgram, &gIPTCDataOriginatingProgram, nullptr},
        {&gTxtIPTCProgramVersion, &gIPTCDataProgramVersion, nullptr},
        {&gTxtIPTCObjectCycle, &gIPTCDataObjectCycle, nullptr},
        {&gTxtIPTCByline, &gIPTCDataByline, &gIPTCByline},
        {&gTxtIPTCBylineTitle, &gIPTCDataBylineTitle, nullptr},
        {&gTxtIPTCCity, &gIPTCDataCity, nullptr},
        {&gTxtIPTCProvinceState, &gIPTCDataProvinceState, nullptr},
        {&gTxtIPTCCountryCode, &gIPTCDataCountryCode, nullptr},
        {&gTxtIPTCCountryName, &gIPTCDataCountryName, nullptr},
        {&gTxtIPTCOriginalTransmissionReference, &gIPTCDataOriginalTransmissionReference, nullptr},
        {&gTxtIPTCHeadline, &gIPTCDataHeadline, nullptr},
        {&gTxtIPTCCredit, &gIPTCDataCredit, &gIPTCCredit},
        {&gTxtIPTCSource, &gIPTCDataSource, nullptr},
        {&gTxtIPTCCopyrightNotice, &gIPTCDataCopyrightNotice, nullptr},
        {&gTxtIPTCContact, &gIPTCDataContact, nullptr},
        {&gTxtIPTCCaptionAbstract, &gIPTCDataCaptionAbstract, &gIPTCCaption},
        {&gTxtIPTCLocalCaption, &gIPTCDataLocalCaption, nullptr},
        {&gTxtIPTCWriter, &gIPTCDataWriter, nullptr},
        {&gTxtIPTCImageType, &gIPTCDataImageType, nullptr},
    }};
    return lines;
}

// The image node of the tree's selection: its own node for a keyword, nothing for the root.
QTreeWidgetItem* SelectedImageNode() {
    // The tree's current item is used, not a list of selected items.
    QTreeWidgetItem* node = AttachmentsUi().treeImages->currentItem();
    // The root has no slot, so neither the viewer nor the copy button works from it.
    if (node == nullptr || IsRootNode(node))
        return nullptr;
    // A node with an empty key that has a parent is taken as a keyword child, and its image node
    // stands in for it. A keyless top-level node comes back as it is.
    if (NodeKey(node).isEmpty() && node->parent() != nullptr)
        node = node->parent();
    return node;
}

// An empty interface text keeps the caption set in BuildControls.
void CaptionUnlessEmpty(QAbstractButton* button, const QString& configured) {
    if (!configured.isEmpty())
        button->setText(configured);
}

// Inserts at the end of the box with the colour and weight given, set at the caret first.
void AppendAtEnd(RichTextBox& box, const QString& text, qint32 colour, bool bold) {
    // Moving the caret to the end with an empty selection makes the colour and weight apply only
    // to the inserted text, and no earlier text is replaced.
    box.SetSelStart(box.TextLength());
    box.SetSelLength(0);
    box.SetSelColor(colour);
    box.SetSelBold(bold);
    box.SetSelText(text);
}

}  // namespace

// The controls must exist before Form_Load sets their captions and fills rtfIPTC.
frmIPTCImage::frmIPTCImage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIPTCImage"));
    BuildControls();
    Form_Load();
}

void frmIPTCImage::BuildControls() {
    rtfIPTC = new RichTextBox(this);
    rtfIPTC->setObjectName(QStringLiteral("rtfIPTC"));
    // Read-only: the box only displays.
    rtfIPTC->SetLocked(true);
    // The minimum size is given in twips and converted separately for each axis.
    rtfIPTC->setMinimumSize(TwipsToPixels(7692, Qt::Horizontal), TwipsToPixels(4092, Qt::Vertical));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(BundledIcon(QStringLiteral("images"), 32).pixmap(32, 32));
    cmdIPTCCaption = new QPushButton(QStringLiteral("Copy Credit/Caption"), this);
    cmdIPTCCaption->setObjectName(QStringLiteral("cmdIPTCCaption"));
    chkMacintoshAccents = new QCheckBox(QStringLiteral("Transcode Macintosh accents"), this);
    chkMacintoshAccents->setObjectName(QStringLiteral("chkMacintoshAccents"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without setAutoDefault(false), Enter in the QDialog could press one of these buttons. Both
    // start at a fixed size given in twips.
    for (QPushButton* button : {cmdIPTCCaption, cmdCancel}) {
        button->setAutoDefault(false);
        button->setFixedSize(TwipsToPixels(1935, Qt::Horizontal), TwipsToPixels(315, Qt::Vertical));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Image1);
    buttons->addWidget(cmdIPTCCaption);
    buttons->addWidget(chkMacintoshAccents);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rtfIPTC);
    layout->addLayout(buttons);

    // clicked fires only on user action, so setting the check from code would not redraw.
    connect(chkMacintoshAccents, &QCheckBox::clicked, this, [this] { chkMacintoshAccents_Click(); });
    connect(cmdIPTCCaption, &QPushButton::clicked, this, [this] { cmdIPTCCaption_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmIPTCImage::Form_Load() {
    setWindowTitle(gTxtPreferencesIPTCInformations + QStringLiteral(": ") + gImageFileName);
    CaptionUnlessEmpty(cmdCancel, gTxtCancel);
    CaptionUnlessEmpty(cmdIPTCCaption, gTxtCopyCreditCaption);
    CaptionUnlessEmpty(chkMacintoshAccents, gTxtMacintoshAccents);
    // The designed width was drawn for shorter captions: a longer one widens its button.
    for (QPushButton* button : {cmdIPTCCaption, cmdCancel})
        button->setFixedWidth(std::max(button->width(), CaptionWidth(*button)));
    // ReadIPTC must run before DisplayIPTC, which only reads the dataset globals it fills.
    ReadIPTC(gImageFile);
    // Each opening starts untranscoded, which matches the checkbox, unchecked when created.
    gMacintoshAccents = false;
    DisplayIPTC();
}

void frmIPTCImage::DisplayIPTC() {
    RichTextBox& box = *rtfIPTC;
    // A full rebuild, so redrawing after the accents box changes never duplicates lines.
    box.SetText(QString());
    for (const DatasetLine& line : DatasetLines()) {
        // An empty dataset gets no line and no label.
        if (line.value->isEmpty())
            continue;
        // A break goes before every line but the first: two datasets give "A: x\r\nB: y", then the
        // closing break.
        if (box.TextLength() > 0)
            AppendAtEnd(box, QStringLiteral("\r\n"), kLabelGrey, false);
        // The label is bold when its preference takes the dataset into the story, e.g. Credit
        // while gIPTCCredit is on.
        const bool imported = line.importedWhen != nullptr && *line.importedWhen;
        AppendAtEnd(box, *line.label, kLabelGrey, imported);
        // The raw global is cleaned again on each redraw, so unticking the box brings back the
        // unmapped text.
        AppendAtEnd(box, QStringLiteral(": ") + CleanIPTCText(*line.value, gMacintoshAccents), gColorText, false);
    }
    // A file with no datasets leaves the box empty, without even a break.
    if (box.TextLength() > 0)
        AppendAtEnd(box, QStringLiteral("\r\n"), gColorText, false);
}

void frmIPTCImage::chkMacintoshAccents_Click() {
    // Stored globally, because cmdIPTCCaption_Click uses the same flag for the copied text.
    gMacintoshAccents = chkMacintoshAccents->isChecked();
    DisplayIPTC();
}

void frmIPTCImage::cmdIPTCCaption_Click() {
    if (QTreeWidgetItem* node = SelectedImageNode()) {
        // gImageIndex is set as a side effect, even when the range check below fails.
        gImageIndex = SlotOf(node);
        // Guards against a slot number whose controls are not loaded.
        if (gImageIndex >= 0 && gImageIndex < ImageSlotCount()) {
            AttachmentControls& w = AttachmentsUi();
            // The caption is always overwritten, with an empty text when the file has none.
            w.txtImageCaption[gImageIndex]->setText(CleanIPTCText(gIPTCDataCaptionAbstract, gMacintoshAccents));
            // When both credit and by-line are on, both are written and the by-line, written
            // second, stays.
            if (gIPTCCredit)
                w.txtImageCredit[gImageIndex]->setText(CleanIPTCText(gIPTCDataCredit, gMacintoshAccents));
            if (gIPTCByline)
                w.txtImageCredit[gImageIndex]->setText(CleanIPTCText(gIPTCDataByline, gMacintoshAccents));
        }
    }
    // The window closes with accept even when nothing was copied (no image node or slot out of
    // range).
    accept();
}

void frmIPTCImage::cmdCancel_Click() {
    reject();
}

void cmdIPTCImage_Click() {
    // With nothing or only the root selected, no window opens.
    QTreeWidgetItem* node = SelectedImageNode();
    if (node == nullptr)
        return;
    // FillSlot gives an image node the file name as its text and the full path as its tag.
    gImageFileName = node->text(0);
    gImageFile = NodeTag(node);
    // A file gone since it was added opens nothing, without a message.
    if (!FileExists(gImageFile))
        return;
    // Modal and on the stack, so it is destroyed when exec returns. Its parent is the window that
    // holds FrameImages.
    frmIPTCImage window(AttachmentsUi().FrameImages->window());
    window.exec();
}

}  // namespace qb
