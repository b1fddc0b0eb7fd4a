/*
 * Builds the metadata controls of the main window. The three trees, their splitter bars and
 * pictures go in the client area. The metadata frame holds the identity, date, publication and
 * classification rows. An information button sits beside it, and the signature controls go in the
 * story frame. BuildMetadataControls is the single entry: it fills the window's own
 * MetadataControls part, builds the trees before the frame, and needs window.FrameStory built
 * beforehand.
 */
#include "shell/control_builders.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "metadata/metadata_controls.h"
#include "platform/widgets/up_down.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/deferred_style_icon.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

// Captions stand until the configuration gives the fields their names.
QLabel* NewCaption(QWidget* parent, const QString& name, const QString& caption) {
    return NewControl<QLabel>(parent, name, caption);
}

QLabel* NewValueLabel(QWidget* parent, const QString& name) {
    auto* label = NewControl<QLabel>(parent, name);
    // Values show in a sunken panel as plain text, so a value holding markup such as <b> is shown
    // as typed rather than as rich text.
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QCalendarWidget* NewDropDownCalendar(QWidget* parent, const QString& name) {
    // Parented on the client area rather than the metadata frame, so the calendar is not clipped
    // to the frame when it opens. It starts hidden and has no week-number column.
    auto* calendar = NewControl<QCalendarWidget>(parent, name);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->hide();
    return calendar;
}

QPushButton* NewCalendarButton(QWidget* parent, const QString& name) {
    // The caption is one ellipsis character. The width is fixed to the advance of "MMM" in the
    // button's own font, so it follows the font rather than a pixel count.
    auto* button = NewControl<QPushButton>(parent, name, QStringLiteral("\u2026"));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MMM")));
    return button;
}

// Plain pictures of the desktop style: folders for the levels that hold others, documents for
// the leaves. Read when first drawn: the story view, shown first, has no tree.
void FillTreePictures(ImageList& pictures) {
    // Pictures join the list in this order, so each kind's index is its position here. The folder
    // and file pictures each serve two kinds.
    const QStyle::StandardPixmap kPictures[] = {
        QStyle::SP_DirHomeIcon,              // publication
        QStyle::SP_DirIcon,                  // classification
        QStyle::SP_DirOpenIcon,              // section
        QStyle::SP_FileIcon,                 // sub-section
        QStyle::SP_FileDialogDetailedView,   // taxonomy root
        QStyle::SP_DirIcon,                  // topic with sub-topics
        QStyle::SP_FileIcon,                 // topic
        QStyle::SP_FileDialogListView,       // keywords root
        QStyle::SP_FileDialogContentsView,   // keyword category
        QStyle::SP_FileDialogInfoView,       // keyword
    };
    for (QStyle::StandardPixmap picture : kPictures)
        pictures.Add(DeferredStyleIcon(picture));
}

void BuildTreeColumn(MetadataControls& metadata, QWidget* area) {
    metadata.treePublications = NewTree(area, QStringLiteral("treePublications"));
    metadata.SizeBarH = NewSplitterBar(area, QStringLiteral("SizeBarH"), Qt::Horizontal);
    metadata.treeTaxonomy = NewTree(area, QStringLiteral("treeTaxonomy"));
    metadata.SizeBar2H = NewSplitterBar(area, QStringLiteral("SizeBar2H"), Qt::Horizontal);
    metadata.treeKeywords = NewTree(area, QStringLiteral("treeKeywords"));
    metadata.SizeBarV = NewSplitterBar(area, QStringLiteral("SizeBarV"), Qt::Vertical);
    FillTreePictures(metadata.ImageListTrees);
    // ImageSize is read after the pictures are added, so all three trees take the size of the
    // filled list.
    for (QTreeWidget* tree : {metadata.treePublications, metadata.treeTaxonomy, metadata.treeKeywords})
        tree->setIconSize(metadata.ImageListTrees.ImageSize());
}

void BuildIdentityRow(MetadataControls& metadata, QWidget* frame) {
    metadata.cmdMetadata = NewControl<QPushButton>(frame, QStringLiteral("cmdMetadata"), QStringLiteral("Metadata"));
    metadata.lblAuthor = NewCaption(frame, QStringLiteral("lblAuthor"), QStringLiteral("Author"));
    metadata.lblTxtAuthor = NewValueLabel(frame, QStringLiteral("lblTxtAuthor"));
    metadata.lblEmail = NewCaption(frame, QStringLiteral("lblEmail"), QStringLiteral("E-mail"));
    metadata.lblTxtEmail = NewValueLabel(frame, QStringLiteral("lblTxtEmail"));
    metadata.lblGroup = NewCaption(frame, QStringLiteral("lblGroup"), QStringLiteral("Group"));
    metadata.lblTxtGroup = NewValueLabel(frame, QStringLiteral("lblTxtGroup"));
    metadata.lblInitials = NewCaption(frame, QStringLiteral("lblInitials"), QStringLiteral("Initials"));
    metadata.lblTxtInitials = NewValueLabel(frame, QStringLiteral("lblTxtInitials"));
}

// `frame` holds the row's controls. `area` holds only the two dropdown calendars.
void BuildDatesRow(MetadataControls& metadata, QWidget* frame, QWidget* area) {
    metadata.lblPublicationDate =
        NewCaption(frame, QStringLiteral("lblPublicationDate"), QStringLiteral("Publication date"));
    metadata.txtPublicationDate = NewControl<QLineEdit>(frame, QStringLiteral("txtPublicationDate"));
    metadata.udDate = NewControl<UpDown>(frame, QStringLiteral("udDate"));
    metadata.cmdDate = NewCalendarButton(frame, QStringLiteral("cmdDate"));
    metadata.MonthViewPublicationDate = NewDropDownCalendar(area, QStringLiteral("MonthViewPublicationDate"));

    metadata.lblPublicationNumber = NewCaption(frame, QStringLiteral("lblPublicationNumber"), QStringLiteral("Number"));
    metadata.txtPublicationNumber = NewControl<QLineEdit>(frame, QStringLiteral("txtPublicationNumber"));
    metadata.udNumber = NewControl<UpDown>(frame, QStringLiteral("udNumber"));

    metadata.chkColdStory = NewControl<QCheckBox>(frame, QStringLiteral("chkColdStory"), QStringLiteral("Cold Story"));

    metadata.lblEventDate = NewCaption(frame, QStringLiteral("lblEventDate"), QStringLiteral("Event date"));
    metadata.txtEventDate = NewControl<QLineEdit>(frame, QStringLiteral("txtEventDate"));
    metadata.udEventDate = NewControl<UpDown>(frame, QStringLiteral("udEventDate"));
    metadata.cmdEventDate = NewCalendarButton(frame, QStringLiteral("cmdEventDate"));
    metadata.MonthViewEventDate = NewDropDownCalendar(area, QStringLiteral("MonthViewEventDate"));

    metadata.lblCreationDate = NewCaption(frame, QStringLiteral("lblCreationDate"), QStringLiteral("Created"));
    metadata.lblLastSaveDate = NewCaption(frame, QStringLiteral("lblLastSaveDate"), QStringLiteral("Last saved"));
    // Each date has two value labels, items 0 and 1. Item 1 of each starts hidden, so only item 0
    // shows at first.
    for (int i = 0; i < 2; ++i) {
        metadata.lblTxtCreationDate[i] = NewValueLabel(frame, ControlName(QStringLiteral("lblTxtCreationDate"), i));
        metadata.lblTxtLastSaveDate[i] = NewValueLabel(frame, ControlName(QStringLiteral("lblTxtLastSaveDate"), i));
    }
    metadata.lblTxtCreationDate[1]->hide();
    metadata.lblTxtLastSaveDate[1]->hide();
}

void BuildPublicationFields(MetadataControls& metadata, QWidget* frame) {
    struct Field {
        // Pointers to members let one loop fill eight caption and box pairs of the metadata
        // object.
        QLabel* MetadataControls::*caption;
        QLineEdit* MetadataControls::*box;
        const char* name;  // the element's name: lbl<name> and txt<name>
        const char* designCaption;
    };
    static const Field kFields[] = {
        {&MetadataControls::lblPublication, &MetadataControls::txtPublication, "Publication", "Publication"},
        {&MetadataControls::lblClassification, &MetadataControls::txtClassification, "Classification",
         "Classification"},
        {&MetadataControls::lblSectionGeneral, &MetadataControls::txtSectionGeneral, "SectionGeneral", "Section"},
        {&MetadataControls::lblSubSectionGeneral, &MetadataControls::txtSubSectionGeneral, "SubSectionGeneral",
         "Sub-section"},
        {&MetadataControls::lblSectionLocal, &MetadataControls::txtSectionLocal, "SectionLocal", "Local section"},
        {&MetadataControls::lblSubSectionLocal, &MetadataControls::txtSubSectionLocal, "SubSectionLocal",
         "Local sub-section"},
        {&MetadataControls::lblCodeLocal1, &MetadataControls::txtCodeLocal1, "CodeLocal1", "Code 1"},
        {&MetadataControls::lblCodeLocal2, &MetadataControls::txtCodeLocal2, "CodeLocal2", "Code 2"},
    };
    for (const Field& field : kFields) {
        // The element's name builds both control names. For example, SectionGeneral gives
        // lblSectionGeneral and txtSectionGeneral, with the caption "Section".
        const QString name = QString::fromLatin1(field.name);
        metadata.*field.caption =
            NewCaption(frame, QStringLiteral("lbl") + name, QString::fromLatin1(field.designCaption));
        metadata.*field.box = NewControl<QLineEdit>(frame, QStringLiteral("txt") + name);
    }
}

void BuildClassificationRow(MetadataControls& metadata, QWidget* frame) {
    metadata.lblStoryTypes = NewCaption(frame, QStringLiteral("lblStoryTypes"), QStringLiteral("Story type"));
    metadata.lstStoryTypes = NewControl<QComboBox>(frame, QStringLiteral("lstStoryTypes"));
    metadata.lblStatus = NewCaption(frame, QStringLiteral("lblStatus"), QStringLiteral("Status"));
    metadata.lstStatus = NewControl<QComboBox>(frame, QStringLiteral("lstStatus"));
    metadata.lblGenre = NewCaption(frame, QStringLiteral("lblGenre"), QStringLiteral("Genre"));
    metadata.lstGenre = NewControl<QComboBox>(frame, QStringLiteral("lstGenre"));
    metadata.lblKeepMetadata =
        NewCaption(frame, QStringLiteral("lblKeepMetadata"), QStringLiteral("Keep Metadata for next story"));
    metadata.chkKeepMetadata =
        NewControl<QCheckBox>(frame, QStringLiteral("chkKeepMetadata"), QStringLiteral("Keep metadata"));
}

void BuildSignature(MetadataControls& metadata, QWidget* storyFrame) {
    // These two buttons are the ones whose checked state decides, in StoreBackgroundColor, whether
    // txtSignature takes the story background colour.
    metadata.cmdSignature[0] =
        NewControl<QPushButton>(storyFrame, ControlName(QStringLiteral("cmdSignature"), 0), QStringLiteral("Signature"));
    metadata.cmdSignature[1] =
        NewControl<QPushButton>(storyFrame, ControlName(QStringLiteral("cmdSignature"), 1), QStringLiteral("Initiales"));
    metadata.txtSignature = NewControl<QLineEdit>(storyFrame, QStringLiteral("txtSignature"));
}

}  // namespace

void BuildMetadataControls(frmQuillbox& window) {
    // frmQuillbox is a MetadataControls, so the builders fill the window's own fields through this
    // reference.
    MetadataControls& metadata = window;
    QWidget* area = ClientArea(window);
    // The trees and splitter bars go straight into the client area, outside the metadata frame.
    BuildTreeColumn(metadata, area);

    metadata.FrameMetadata = NewControl<QFrame>(area, QStringLiteral("FrameMetadata"));
    metadata.FrameMetadata->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    QWidget* frame = metadata.FrameMetadata;
    BuildIdentityRow(metadata, frame);
    // The dates row also takes the client area, as the parent of its two calendars.
    BuildDatesRow(metadata, frame, area);
    BuildPublicationFields(metadata, frame);
    BuildClassificationRow(metadata, frame);
    metadata.lblMetadataLocked = NewControl<QLabel>(frame, QStringLiteral("lblMetadataLocked"));
    metadata.lblMetadataLocked->hide();

    // A small picture button: the desktop's information sign.
    metadata.cmdMetadataTooltip = NewControl<QPushButton>(area, QStringLiteral("cmdMetadataTooltip"));
    // The button sits in the client area, outside the frame. Its 12-pixel icon inside a fixed
    // 18-pixel square leaves 6 pixels of the square around it in each direction.
    metadata.cmdMetadataTooltip->setIcon(area->style()->standardIcon(QStyle::SP_MessageBoxInformation));
    metadata.cmdMetadataTooltip->setIconSize(QSize(12, 12));
    metadata.cmdMetadataTooltip->setFixedSize(18, 18);

    // The story frame must already be built, since the signature controls take it as their parent.
    BuildSignature(metadata, window.FrameStory);
}

}  // namespace qb
