// The main window as designed: where each control stands and how large it is before the window
// layout first runs, in twips. The layout moves and sizes what depends on the window; the rest
// (the rows of the metadata frame, the heights of fields and labels) keeps these places.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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
#include "platform/widgets/control_factory.h"
#include "shell/display_controls.h"
#include "shell/frm_quillbox.h"
#include "platform/widgets/layout_controls.h"
#include "shell/main_window_layout.h"
#include "shell/splitters.h"

namespace qb {

namespace {

// A width or height of kOwn makes Place use the control's size hint, raised to its minimum size
// and converted to twips.
constexpr int kOwn = -1;  // the control keeps its own width or height

struct Design {
    QWidget* control;
    int left, top, width, height;
};

// Rows of the metadata frame.
constexpr int kIdentityCaptions = 60, kIdentityValues = 270;
// Each field row lies 210 twips (one caption height) below its caption row. Each pair starts 630
// twips after the one before, except the date pair, which starts 600 after the identity pair.
constexpr int kDateCaptions = 660, kDateFields = 870;
constexpr int kPublicationCaptions = 1290, kPublicationFields = 1500;
constexpr int kLocalCaptions = 1920, kLocalFields = 2130;
constexpr int kClassificationCaptions = 2550, kClassificationFields = 2760;
// Heights of caption labels, text fields and drop-down lists.
constexpr int kCaption = 210, kField = 330, kList = 345;

std::vector<Design> MetadataFrameDesign(frmQuillbox& w) {
    // Identity captions and values stand 2050 twips apart (1250, 3300, 5350, 7400), so the
    // 2000-wide ones leave 50 between them. The up-down controls sit 50 right of their fields: for
    // example, the date field runs from 100 to 1500 and udDate starts at 1550.
    std::vector<Design> design = {
        {w.cmdMetadata, 100, 120, 1100, 420},
        {w.lblAuthor, 1250, kIdentityCaptions, 2000, kCaption},
        {w.lblTxtAuthor, 1250, kIdentityValues, 2000, 300},
        {w.lblEmail, 3300, kIdentityCaptions, 2000, kCaption},
        {w.lblTxtEmail, 3300, kIdentityValues, 2000, 300},
        {w.lblGroup, 5350, kIdentityCaptions, 2000, kCaption},
        {w.lblTxtGroup, 5350, kIdentityValues, 2000, 300},
        {w.lblInitials, 7400, kIdentityCaptions, 900, kCaption},
        {w.lblTxtInitials, 7400, kIdentityValues, 900, 300},

        {w.lblPublicationDate, 100, kDateCaptions, 1500, kCaption},
        {w.txtPublicationDate, 100, kDateFields, 1400, kField},
        {w.udDate, 1550, kDateFields, 255, kField},
        {w.cmdDate, 1855, kDateFields, kOwn, kField},
        {w.lblPublicationNumber, 2500, kDateCaptions, 900, kCaption},
        {w.txtPublicationNumber, 2500, kDateFields, 800, kField},
        {w.udNumber, 3350, kDateFields, 255, kField},
        {w.chkColdStory, 3700, kDateFields, 1300, 270},
        {w.lblEventDate, 5100, kDateCaptions, 1400, kCaption},
        {w.txtEventDate, 5100, kDateFields, 1400, kField},
        {w.udEventDate, 6550, kDateFields, 255, kField},
        {w.cmdEventDate, 6855, kDateFields, kOwn, kField},
        {w.lblCreationDate, 8000, kDateCaptions, 1900, kCaption},
        {w.lblTxtCreationDate[0], 8000, kDateFields, 1900, kField},
        {w.lblLastSaveDate, 10000, kDateCaptions, 1900, kCaption},
        {w.lblTxtLastSaveDate[0], 10000, kDateFields, 1900, kField},

        {w.lblStoryTypes, 100, kClassificationCaptions, 2600, kCaption},
        {w.lstStoryTypes, 100, kClassificationFields, 2600, kList},
        {w.lblStatus, 2750, kClassificationCaptions, 2200, kCaption},
        {w.lstStatus, 2750, kClassificationFields, 2200, kList},
        {w.lblGenre, 5000, kClassificationCaptions, 2200, kCaption},
        {w.lstGenre, 5000, kClassificationFields, 2200, kList},
        {w.chkKeepMetadata, 7400, kClassificationFields, kOwn, 300},
        {w.lblMetadataLocked, 100, 570, 1100, kCaption},
    };
    // The publication fields in two rows of four.
    const std::pair<QLabel*, QLineEdit*> rows[2][4] = {
        {{w.lblPublication, w.txtPublication},
         {w.lblClassification, w.txtClassification},
         {w.lblSectionGeneral, w.txtSectionGeneral},
         {w.lblSubSectionGeneral, w.txtSubSectionGeneral}},
        {{w.lblSectionLocal, w.txtSectionLocal},
         {w.lblSubSectionLocal, w.txtSubSectionLocal},
         {w.lblCodeLocal1, w.txtCodeLocal1},
         {w.lblCodeLocal2, w.txtCodeLocal2}},
    };
    // Column c starts at 100 + c × 2050, that is 100, 2150, 4200 and 6250; with fields 1900 wide
    // this leaves 150 twips between columns. Row 0 takes the publication rows, row 1 the local
    // rows.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int left = 100 + column * 2050;
            design.push_back({rows[row][column].first, left, row ? kLocalCaptions : kPublicationCaptions, 1900, kCaption});
            design.push_back({rows[row][column].second, left, row ? kLocalFields : kPublicationFields, 1900, kField});
        }
    }
    return design;
}

// Each story part takes 600 twips from a start of 50: part 0 at 50, part 1 at 650, part 2 at 1250.
constexpr int kPartHeight = 600;
constexpr int kFirstPartTop = 50;
// The vertical text splitter stands at 2400. Text boxes start 60 twips right of it, and the notes
// and clipboard trees are exactly as wide as the space to its left.
constexpr int kTextSplit = 2400;

std::vector<Design> StoryFrameDesign(frmQuillbox& w) {
    std::vector<Design> design;
    for (int part = 0; part < kStoryPartCount; ++part) {
        const int top = kFirstPartTop + part * kPartHeight;
        // Text boxes take the full part height, so the boxes of consecutive parts touch.
        design.push_back({w.TextBox[part], kTextSplit + 60, top, 6000, kPartHeight});
        design.push_back({w.lblTextBox[part], 0, top, kOwn, kCaption});
        // The count label sits 250 twips below the part's top, under the part caption.
        design.push_back({w.lblNbTextBox[part], 0, top + 250, 900, kCaption});
        design.push_back({w.lblMinMaxTextBox[part], 50, top, 900, kCaption});
        // Both warning pictures share one place, each at its own size.
        design.push_back({w.ImageWarningMore[part], 50, top + 200, kOwn, kOwn});
        design.push_back({w.ImageWarningLess[part], 50, top + 200, kOwn, kOwn});
        // Only the first kAllCapsPartCount parts get an all-caps picture.
        if (part < kAllCapsPartCount)
            design.push_back({w.ImageAllCaps[part], 0, top, kOwn, kOwn});
    }
    // Most of these are designed at 0, 0; here the design fixes their sizes.
    design.insert(design.end(), {
                                    {w.lblNbTotal, 0, 0, 900, kCaption},
                                    {w.cmdSignature[0], 50, 0, 1000, kField},
                                    {w.cmdSignature[1], 1100, 0, 1000, kField},
                                    {w.txtSignature, 0, 0, 2000, kField},
                                    {w.SizeBarVText, kTextSplit, 0, kOwn, 4000},
                                    {w.treeNotes, 0, 0, kTextSplit, 1500},
                                    {w.treeClipboard, 0, 0, kTextSplit, 1500},
                                });
    return design;
}

std::vector<Design> ImagesFrameDesign(frmQuillbox& w) {
    // The two file trees stack at the left with 100 twips between them (the first ends at 2200,
    // the second starts at 2300). The picture and its fields stand right of the image splitter at
    // 3600, where several labels share one place.
    return {
        {w.treeImages, 50, 200, 3600, 2000},
        {w.treeOtherFiles, 50, 2300, 3600, 2000},
        {w.cmdIPTCImage, 100, 4500, 900, 360},
        {w.lblIPTCImage, 1050, 4575, 2000, kCaption},
        {w.SizeBarVImage, 3600, 200, kOwn, 4000},
        {w.Image1[0], 3700, 200, 6000, 4000},
        {w.lblImageCredit, 3700, 4400, 1500, kCaption},
        {w.txtImageCredit[0], 3700, 4610, 3000, kField},
        {w.lblImageCaption, 6750, 4400, 1500, kCaption},
        {w.txtImageCaption[0], 6750, 4610, 3000, kField},
        {w.lblImageInfos, 6750, 4400, 3000, kCaption},
        {w.lblOtherFileDescription, 3700, 4400, 2000, kCaption},
        {w.txtOtherFileDescription[0], 3700, 4610, 6000, kField},
    };
}

std::vector<Design> ClientAreaDesign(frmQuillbox& w) {
    return {
        {w.SSTabDisplay, 0, 0, PixelsToTwips(w.SSTabDisplay->sizeHint().width(), Qt::Horizontal), 6000},
        {w.SizeBarV, 3600, 0, kOwn, 6000},
        {w.ImageMetadata, 0, 0, 2250, 1500},
        {w.lblImageMetadata, 0, 0, 2250, kCaption},
        {w.SliderImagesMetadata, 0, 0, 2250, 300},
        {w.lblNbImages, 0, 0, 2250, kCaption},
        {w.lblOtherFiles, 0, 0, 600, kCaption},
        {w.MonthViewPublicationDate, 0, 0, kOwn, kOwn},
        {w.MonthViewEventDate, 0, 0, kOwn, kOwn},
    };
}

void Place(const Design& design) {
    // Reads the control's current layout record and overwrites only its four place fields, so
    // anything else the record holds is kept.
    LayoutControl control = ReadLayoutControl(*design.control);
    // The size hint is raised to the minimum size, so no control is designed smaller than its
    // minimum.
    const QSize own = design.control->sizeHint().expandedTo(design.control->minimumSize());
    control.Left = design.left;
    control.Top = design.top;
    control.Width = design.width == kOwn ? PixelsToTwips(own.width(), Qt::Horizontal) : design.width;
    control.Height = design.height == kOwn ? PixelsToTwips(own.height(), Qt::Vertical) : design.height;
    WriteLayoutControl(*design.control, control);
}

// Form_Resize: the client area lays itself out at every change of its size.
class ResizeFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Resizes that come while mnuDisplayMetadata is still null are ignored. Returning the base
        // result lets the resize reach the client area as usual.
        if (event->type() == QEvent::Resize && HasMainWindow() && MainWindow().mnuDisplayMetadata)
            ResizeMainWindow();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ApplyWindowDesign(frmQuillbox& window) {
    // What only a configuration puts in use starts hidden: the status field, and the taxonomy and
    // keywords trees with their splitters.
    for (QWidget* unused : std::initializer_list<QWidget*>{window.lblStatus, window.lstStatus, window.treeTaxonomy,
                                                           window.SizeBarH, window.treeKeywords, window.SizeBar2H})
        unused->hide();
    // The keep-metadata box carries the caption of the label that measures it.
    window.lblKeepMetadata->hide();
    window.chkKeepMetadata->setText(window.lblKeepMetadata->text());

    // The four designs are applied in this order, so a control listed twice would keep its later
    // place.
    for (auto* designs : {&MetadataFrameDesign, &StoryFrameDesign, &ImagesFrameDesign, &ClientAreaDesign}) {
        for (const Design& design : designs(window))
            Place(design);
    }
    // Splitters are connected only after every control has its designed place.
    ConnectSplitters(window);
    QWidget* client = ClientArea(window);
    // The filter is a child of the client area, which owns and deletes it. From here on, every
    // resize of the client area lays the window out.
    client->installEventFilter(new ResizeFollower(client));
}

}  // namespace qb
