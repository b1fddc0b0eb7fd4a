// A plain arrangement of the main window's controls in Qt layouts, standing until the window's
// computed layout takes over. It only places controls: it shows and hides none but the ones
// that are hidden from the start.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/up_down.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

// Converts with the horizontal scale, yet vertical margins and spacings also go through it; only
// the fixed heights below call TwipsToPixels with Qt::Vertical.
int Px(int twips) {
    return TwipsToPixels(twips, Qt::Horizontal);
}

// Strips the margins, sets the spacing and returns the same layout, so a new one is made and set
// in one expression.
QBoxLayout* Bare(QBoxLayout* layout, int spacing = 0) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A field of the metadata frame: its caption above its controls.
QLayout* Field(QLabel* caption, std::initializer_list<QWidget*> controls) {
    // These 1 and 2 spacings are pixels, not twips, so captions hug their controls at any screen
    // scale.
    auto* field = Bare(new QVBoxLayout, 1);
    field->addWidget(caption);
    auto* row = Bare(new QHBoxLayout, 2);
    for (QWidget* control : controls)
        row->addWidget(control);
    field->addLayout(row);
    return field;
}

// Fields sit 150 twips apart, and the trailing stretch packs them to the left; callers pass false
// to append more items and place their own stretch, as the dates row does.
QBoxLayout* Row(std::initializer_list<QLayout*> fields, bool stretchAtEnd = true) {
    auto* row = Bare(new QHBoxLayout, Px(150));
    for (QLayout* field : fields)
        row->addLayout(field);
    if (stretchAtEnd)
        row->addStretch(1);
    return row;
}

void ArrangeMetadataFrame(frmQuillbox& w) {
    for (QLineEdit* date : {w.txtPublicationDate, w.txtEventDate})
        date->setMaximumWidth(Px(1400));
    w.txtPublicationNumber->setMaximumWidth(Px(800));
    for (QComboBox* list : {w.lstStoryTypes, w.lstStatus, w.lstGenre})
        list->setMinimumWidth(Px(2000));

    // This layout becomes FrameMetadata's layout and takes ownership of the nested layouts added
    // below.
    auto* rows = new QVBoxLayout(w.FrameMetadata);
    rows->setContentsMargins(Px(100), Px(60), Px(100), Px(100));
    rows->setSpacing(Px(40));
    // Spare width splits 2:2:2:1 among author, e-mail, group and initials, so 700 spare pixels
    // give about 200 to each value and 100 to the initials, none to the button.
    auto* identity = Bare(new QHBoxLayout, Px(100));
    identity->addWidget(w.cmdMetadata, 0, Qt::AlignBottom);
    for (auto [caption, value] : {std::pair{w.lblAuthor, w.lblTxtAuthor}, std::pair{w.lblEmail, w.lblTxtEmail},
                                  std::pair{w.lblGroup, w.lblTxtGroup}})
        identity->addLayout(Field(caption, {value}), 2);
    identity->addLayout(Field(w.lblInitials, {w.lblTxtInitials}), 1);
    rows->addLayout(identity);

    auto* dates = Row({Field(w.lblPublicationDate, {w.txtPublicationDate, w.udDate, w.cmdDate}),
                       Field(w.lblPublicationNumber, {w.txtPublicationNumber, w.udNumber})},
                      false);
    dates->addWidget(w.chkColdStory, 0, Qt::AlignBottom);
    dates->addLayout(Field(w.lblEventDate, {w.txtEventDate, w.udEventDate, w.cmdEventDate}));
    // The stretch falls after the event date, pushing the creation and last-save dates to the
    // right edge.
    dates->addStretch(1);
    dates->addLayout(Field(w.lblCreationDate, {w.lblTxtCreationDate[0]}));
    dates->addLayout(Field(w.lblLastSaveDate, {w.lblTxtLastSaveDate[0]}));
    rows->addLayout(dates);

    rows->addLayout(Row({Field(w.lblPublication, {w.txtPublication}), Field(w.lblClassification, {w.txtClassification}),
                         Field(w.lblSectionGeneral, {w.txtSectionGeneral}),
                         Field(w.lblSubSectionGeneral, {w.txtSubSectionGeneral})},
                        false));
    rows->addLayout(Row({Field(w.lblSectionLocal, {w.txtSectionLocal}),
                         Field(w.lblSubSectionLocal, {w.txtSubSectionLocal}), Field(w.lblCodeLocal1, {w.txtCodeLocal1}),
                         Field(w.lblCodeLocal2, {w.txtCodeLocal2})},
                        false));

    auto* classification = Row({Field(w.lblStoryTypes, {w.lstStoryTypes}), Field(w.lblStatus, {w.lstStatus}),
                                Field(w.lblGenre, {w.lstGenre})});
    auto* keep = Bare(new QHBoxLayout, Px(50));
    keep->addWidget(w.chkKeepMetadata);
    keep->addWidget(w.lblKeepMetadata);
    // Added after Row's stretch, the keep-metadata pair sits at the row's right edge, aligned with
    // the bottoms of the lists.
    classification->addLayout(keep);
    classification->setAlignment(keep, Qt::AlignBottom);
    rows->addLayout(classification);
    // A Maximum vertical policy keeps the frame at its size hint, so spare height goes to
    // FrameStory and FrameImages, which carry stretch 1 in ArrangeClientArea.
    w.FrameMetadata->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Beside the metadata frame: the attachment icons, then the thumbnail of the current image over
// its placeholders, its label, slider and count.
QLayout* ImageColumn(frmQuillbox& w) {
    auto* column = Bare(new QVBoxLayout, Px(50));
    auto* icons = Bare(new QHBoxLayout, Px(25));
    icons->addWidget(w.ImageOtherFiles[0]);
    icons->addWidget(w.ImageOtherFiles[1]);
    icons->addWidget(w.lblOtherFiles);
    icons->addStretch(1);
    column->addLayout(icons);
    // ImageMetadata, ImagePhoto and ImageNoPhoto share the grid's single cell, so the two pictures
    // overlap the fixed-size frame at its centre.
    auto* picture = new QGridLayout;
    picture->setContentsMargins(0, 0, 0, 0);
    w.ImageMetadata->setFixedSize(Px(2250), TwipsToPixels(1500, Qt::Vertical));
    picture->addWidget(w.ImageMetadata, 0, 0);
    picture->addWidget(w.ImagePhoto, 0, 0, Qt::AlignCenter);
    picture->addWidget(w.ImageNoPhoto, 0, 0, Qt::AlignCenter);
    column->addLayout(picture);
    column->addWidget(w.lblImageMetadata);
    column->addWidget(w.SliderImagesMetadata);
    column->addWidget(w.lblNbImages);
    column->addStretch(1);
    return column;
}

// The caption column of the parts, the splitter, and the parts; the main text reaches down
// beside the total, the signature and the notes.
void ArrangeStoryFrame(frmQuillbox& w) {
    // Column 0 holds each part's captions, column 1 the text splitter, column 2 the text boxes;
    // grid row i is part i.
    auto* grid = new QGridLayout(w.FrameStory);
    grid->setContentsMargins(0, Px(50), 0, 0);
    grid->setHorizontalSpacing(Px(50));
    grid->setVerticalSpacing(0);
    for (int part = 0; part < kStoryPartCount; ++part) {
        auto* labels = Bare(new QVBoxLayout, 1);
        auto* caption = Bare(new QHBoxLayout, Px(50));
        caption->addStretch(1);
        if (part < kAllCapsPartCount)
            caption->addWidget(w.ImageAllCaps[part]);
        caption->addWidget(w.lblTextBox[part]);
        labels->addLayout(caption);
        auto* count = Bare(new QHBoxLayout, Px(50));
        count->addWidget(w.ImageWarningMore[part]);
        count->addWidget(w.ImageWarningLess[part]);
        count->addStretch(1);
        count->addWidget(w.lblNbTextBox[part]);
        labels->addLayout(count);
        labels->addWidget(w.lblMinMaxTextBox[part], 0, Qt::AlignRight);
        labels->addStretch(1);
        grid->addLayout(labels, part, 0);
        // Every part but the last gets a fixed 600-twip box in its own row; the last is placed
        // after the loop, once its span is known.
        if (part < kStoryPartCount - 1) {
            w.TextBox[part]->setFixedHeight(TwipsToPixels(600, Qt::Vertical));
            grid->addWidget(w.TextBox[part], part, 2);
        }
    }
    // Small trees may shrink: the window has to fit a laptop screen.
    for (QTreeWidget* tree : {w.treeNotes, w.treeClipboard, w.treePublications, w.treeTaxonomy, w.treeKeywords})
        tree->setMinimumHeight(TwipsToPixels(600, Qt::Vertical));
    const int lastPart = kStoryPartCount - 1;
    // Below the part rows, column 0 goes on with the total, signature, notes, SizeBar3H and
    // clipboard; row counts them.
    int row = kStoryPartCount;
    grid->addWidget(w.lblNbTotal, row++, 0);
    auto* signatureButtons = Bare(new QHBoxLayout, Px(25));
    signatureButtons->addWidget(w.cmdSignature[0]);
    signatureButtons->addWidget(w.cmdSignature[1]);
    grid->addLayout(signatureButtons, row++, 0);
    grid->addWidget(w.txtSignature, row++, 0);
    grid->addWidget(w.treeNotes, row, 0);
    // The notes and clipboard rows share the spare height equally, being the only stretched rows.
    grid->setRowStretch(row++, 1);
    grid->addWidget(w.SizeBar3H, row++, 0);
    grid->addWidget(w.treeClipboard, row, 0);
    grid->setRowStretch(row++, 1);
    // The last box spans from its own row to the last one filled: with 4 parts, lastPart is 3, row
    // ends at 10, and the box covers rows 3 to 9.
    grid->addWidget(w.TextBox[lastPart], lastPart, 2, row - lastPart, 1);
    grid->addWidget(w.SizeBarVText, 0, 1, row, 1);
    // Columns stretch 1 to 5: 600 spare pixels give 100 to the captions and 500 to the texts.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 5);
}

void ArrangeImagesFrame(frmQuillbox& w) {
    // Column 0 holds the trees over four rows, column 1 the splitter, columns 2 and 3 the preview,
    // captions, fields and infos.
    auto* grid = new QGridLayout(w.FrameImages);
    grid->setContentsMargins(Px(50), TwipsToPixels(200, Qt::Vertical), Px(50), Px(50));
    grid->setSpacing(Px(50));
    auto* trees = Bare(new QVBoxLayout);
    trees->addWidget(w.treeImages, 1);
    trees->addWidget(w.SizeBarHImage);
    trees->addWidget(w.treeOtherFiles, 1);
    auto* iptc = Bare(new QHBoxLayout, Px(50));
    iptc->addWidget(w.cmdIPTCImage);
    iptc->addWidget(w.lblIPTCImage, 1);
    trees->addSpacing(Px(50));
    trees->addLayout(iptc);
    grid->addLayout(trees, 0, 0, 4, 1);
    grid->addWidget(w.SizeBarVImage, 0, 1, 4, 1);
    grid->addWidget(w.Image1[0], 0, 2, 1, 2);
    // Image and other-file widgets share cells here, the description field spanning both the
    // credit and caption cells; this layout overlaps them and shows or hides none of them.
    grid->addWidget(w.lblImageCredit, 1, 2);
    grid->addWidget(w.lblOtherFileDescription, 1, 2);
    grid->addWidget(w.lblImageCaption, 1, 3);
    grid->addWidget(w.txtImageCredit[0], 2, 2);
    grid->addWidget(w.txtOtherFileDescription[0], 2, 2, 1, 2);
    grid->addWidget(w.txtImageCaption[0], 2, 3);
    grid->addWidget(w.lblImageInfos, 3, 2, 1, 2);
    // Row 0 takes spare height for the preview; spare width goes 1, 1 and 2 to the trees, credit
    // and caption columns.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 2);
}

void ArrangeClientArea(frmQuillbox& w) {
    // The client area stacks the body over the status bar; the body puts the tab strip, the tree
    // column, the splitter and the views side by side.
    auto* root = Bare(new QVBoxLayout(w.centralWidget()));
    auto* body = Bare(new QHBoxLayout, Px(25));
    body->addWidget(w.SSTabDisplay, 0, Qt::AlignTop);

    auto* trees = Bare(new QVBoxLayout);
    trees->addWidget(w.treePublications, 1);
    trees->addWidget(w.SizeBarH);
    trees->addWidget(w.treeTaxonomy, 1);
    trees->addWidget(w.SizeBar2H);
    trees->addWidget(w.treeKeywords, 1);
    body->addLayout(trees, 1);
    body->addWidget(w.SizeBarV);

    auto* views = Bare(new QVBoxLayout, Px(50));
    auto* top = Bare(new QHBoxLayout, Px(50));
    top->addWidget(w.FrameMetadata, 1);
    top->addLayout(ImageColumn(w));
    views->addLayout(top);
    views->addWidget(w.FrameStory, 1);
    views->addWidget(w.FrameImages, 1);
    body->addLayout(views, 4);

    root->addLayout(body, 1);
    root->addWidget(w.StatusBarQuillbox);
}

// What the layouts cannot do: the status bar's panel widths follow the window, and the small
// summary button sits at the left of the total count.
class FollowWindow : public QObject {
public:
    explicit FollowWindow(frmQuillbox& window) : QObject(&window), window_(window) {}

protected:
    // Watches the window, FrameStory and lblNbTotal so the button follows the label; only the
    // window's own events resize the status panels, and no event is consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            if (watched == &window_)
                ResizeStatusBarPanels();
            PlaceSummaryButton();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void PlaceSummaryButton() {
        QWidget* total = window_.lblNbTotal;
        // The label's top is mapped into central-widget coordinates; the x comes from FrameStory,
        // which the views layout also puts in the central widget.
        const QPoint at = total->mapTo(window_.centralWidget(), QPoint(0, 0));
        window_.cmdMetadataTooltip->move(window_.FrameStory->x() + Px(50), at.y());
        // None of these layouts places the button, so raise keeps it above the laid-out widgets it
        // overlaps.
        window_.cmdMetadataTooltip->raise();
    }

    frmQuillbox& window_;
};

}  // namespace

void ApplyProvisionalLayout(frmQuillbox& window) {
    // Each frame first gets its inner layout; ArrangeClientArea then places the frames themselves,
    // and the filter is installed last.
    ArrangeMetadataFrame(window);
    ArrangeStoryFrame(window);
    ArrangeImagesFrame(window);
    ArrangeClientArea(window);
    auto* follower = new FollowWindow(window);
    for (QObject* watched : {static_cast<QObject*>(&window), static_cast<QObject*>(window.FrameStory),
                             static_cast<QObject*>(window.lblNbTotal)})
        watched->installEventFilter(follower);
}

}  // namespace qb
