// Connects the controls of the image and other-file panes, the image column of the metadata
// panel and the length warnings of the story parts to their handlers.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "attachments/attachment_events.h"
#include "attachments/attachment_panes.h"
#include "attachments/attachments_services.h"
#include "attachments/image_slots.h"
#include "platform/richtext/vb_keys.h"
#include "platform/widgets/vb_mouse.h"
#include "attachments/attachment_controls.h"
#include "editor/story_controls.h"

namespace qb {

namespace {

using MouseArguments = VbMouseArguments;

using MouseHandler = void (*)(int, int, float, float);

// One control's three mouse handlers, picked per control in Mouse and dispatched by Clicks.
struct ClickHandlers {
    void (*click)();
    void (*dblClick)();
    MouseHandler mouseDown;
};

// A single event filter for every watched control. It is parented to FrameImages, so Qt deletes it
// with the frame; w_ and story_ are references read on every event.
class AttachmentEvents : public QObject {
public:
    AttachmentEvents(AttachmentControls& attachments, StoryControls& story)
        : QObject(attachments.FrameImages), w_(attachments), story_(story) {
        for (QWidget* control : {static_cast<QWidget*>(w_.ImageMetadata), static_cast<QWidget*>(w_.ImagePhoto),
                                 static_cast<QWidget*>(w_.lblImageMetadata), static_cast<QWidget*>(w_.FrameImages)})
            control->installEventFilter(this);
        w_.FrameImages->setAcceptDrops(true);
        for (QTreeWidget* tree : {w_.treeImages, w_.treeOtherFiles}) {
            // Mouse events of a tree arrive on its viewport, so the viewport is watched for the
            // mouse and the tree itself for keys; mouse tracking lets moves reach the filter with
            // no button held.
            tree->installEventFilter(this);
            tree->viewport()->installEventFilter(this);
            tree->viewport()->setMouseTracking(true);
        }
        // Only the images tree takes drops; its viewport must accept them too, because drops land
        // there and IsImagesDropTarget checks the viewport.
        w_.treeImages->setAcceptDrops(true);
        w_.treeImages->viewport()->setAcceptDrops(true);
        for (int part = 0; part < kStoryPartCount; ++part) {
            for (QLabel* warning : {story_.ImageWarningLess[part], story_.ImageWarningMore[part]}) {
                // Tracking lets hover moves over each warning reach Warnings.
                warning->setMouseTracking(true);
                warning->installEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Mouse events are handled and then passed on through QObject::eventFilter, which
            // returns false, so the controls still get them.
            Mouse(watched, *static_cast<QMouseEvent*>(event));
            break;
        case QEvent::KeyPress:
            return Key(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // Accepting DragEnter and DragMove is what lets Qt deliver the later Drop; on other
            // watched objects drags fall through untouched.
            if (IsImagesDropTarget(watched)) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop:
            if (IsImagesDropTarget(watched)) {
                auto* drop = static_cast<QDropEvent*>(event);
                drop->acceptProposedAction();
                DropFilesOnImages(*drop->mimeData());
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool IsImagesDropTarget(QObject* watched) const {
        return watched == w_.FrameImages || watched == w_.treeImages->viewport();
    }

    static void Clicks(const ClickHandlers& handlers, const QMouseEvent& event, const MouseArguments& m) {
        // A press calls mouseDown whatever the button; a release calls click only for the left
        // button; a double click calls dblClick.
        if (event.type() == QEvent::MouseButtonPress)
            handlers.mouseDown(m.button, m.shift, m.x, m.y);
        else if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton)
            handlers.click();
        else if (event.type() == QEvent::MouseButtonDblClick)
            handlers.dblClick();
    }

    void Mouse(QObject* watched, const QMouseEvent& event) {
        const MouseArguments m = VbMouseArgumentsOf(event);
        // Tested in order; an object matching none of these is a warning label, and only its moves
        // are handled.
        if (watched == w_.ImageMetadata)
            Clicks({ImageMetadata_Click, ImageMetadata_DblClick, ImageMetadata_MouseDown}, event, m);
        else if (watched == w_.ImagePhoto)
            Clicks({ImagePhoto_Click, ImagePhoto_DblClick, ImagePhoto_MouseDown}, event, m);
        else if (watched == w_.lblImageMetadata)
            Clicks({lblImageMetadata_Click, lblImageMetadata_DblClick, lblImageMetadata_MouseDown}, event, m);
        else if (watched == w_.FrameImages)
            FramePictures(event);
        else if (watched == w_.treeImages->viewport())
            TreeMouse(event, m, treeImages_MouseDown, treeImages_MouseMove);
        else if (watched == w_.treeOtherFiles->viewport())
            TreeMouse(event, m, treeOtherFiles_MouseDown, treeOtherFiles_MouseMove);
        else if (event.type() == QEvent::MouseMove)
            Warnings(watched, m);
    }

    // The pictures take no mouse input of their own: a double click on one comes to the frame.
    void FramePictures(const QMouseEvent& event) {
        if (event.type() != QEvent::MouseButtonDblClick)
            return;
        // childAt takes frame coordinates; a child that is not a QLabel casts to null, which
        // indexOf does not find, so only Image1 items open a slot.
        QWidget* under = w_.FrameImages->childAt(event.position().toPoint());
        const qsizetype slot = w_.Image1.indexOf(qobject_cast<QLabel*>(under));
        if (slot >= 0)
            Image1_DblClick(static_cast<int>(slot));
    }

    // Releases and double clicks are ignored here; tree clicks come through the itemClicked and
    // itemDoubleClicked signals connected below.
    static void TreeMouse(const QMouseEvent& event, const MouseArguments& m, MouseHandler down, MouseHandler move) {
        if (event.type() == QEvent::MouseButtonPress)
            down(m.button, m.shift, m.x, m.y);
        else if (event.type() == QEvent::MouseMove)
            move(m.button, m.shift, m.x, m.y);
    }

    // Every part is tried, each label matching at most one branch.
    void Warnings(QObject* watched, const MouseArguments& m) {
        for (int part = 0; part < kStoryPartCount; ++part) {
            if (watched == story_.ImageWarningLess[part])
                ImageWarningLess_MouseMove(part, m.button, m.shift, m.x, m.y);
            else if (watched == story_.ImageWarningMore[part])
                ImageWarningMore_MouseMove(part, m.button, m.shift, m.x, m.y);
        }
    }

    // Always returns false, so the tree still handles the key itself after the handlers run.
    bool Key(QObject* watched, const QKeyEvent& event) {
        void (*keyDown)(int&, int) = nullptr;
        void (*keyPress)(int&) = nullptr;
        if (watched == w_.treeImages) {
            keyDown = treeImages_KeyDown;
            keyPress = treeImages_KeyPress;
        } else if (watched == w_.treeOtherFiles) {
            keyDown = treeOtherFiles_KeyDown;
            keyPress = treeOtherFiles_KeyPress;
        } else {
            return false;
        }
        // The handler gets a local copy by reference, so any change it makes to the key code is
        // dropped.
        int keyCode = VbKeyCode(event);
        keyDown(keyCode, VbShift(event));
        // keyPress runs once per typed character code, and not at all for keys that type none.
        for (int code : TypedCharacterCodes(event))
            keyPress(code);
        return false;
    }

    AttachmentControls& w_;
    StoryControls& story_;
};

}  // namespace

// Each call installs another filter, doubling the handlers; ConnectSlotBoxes marks each box so a
// repeated call skips it, while the other connections here carry no such mark.
void ConnectAttachmentEvents(AttachmentControls& window) {
    new AttachmentEvents(window, StoryUi());
    QObject::connect(window.treeImages, &QTreeWidget::itemClicked,
                     [](QTreeWidgetItem* node, int) { treeImages_NodeClick(node); });
    QObject::connect(window.treeImages, &QTreeWidget::itemDoubleClicked,
                     [](QTreeWidgetItem*, int) { treeImages_DblClick(); });
    QObject::connect(window.treeOtherFiles, &QTreeWidget::itemClicked,
                     [](QTreeWidgetItem* node, int) { treeOtherFiles_NodeClick(node); });
    QObject::connect(window.treeOtherFiles, &QTreeWidget::itemDoubleClicked,
                     [](QTreeWidgetItem*, int) { treeOtherFiles_DblClick(); });
    QObject::connect(window.SliderImagesMetadata, &QSlider::valueChanged,
                     [] { SliderImagesMetadata_Change(); });
    QObject::connect(window.cmdIPTCImage, &QPushButton::clicked, [] { cmdIPTCImage_Click(); });
    // Covers only the boxes loaded now; slots loaded later need ConnectSlotBoxes again for their
    // boxes.
    ConnectSlotBoxes(window.txtImageCaption, &txtImageCaption_Change);
    ConnectSlotBoxes(window.txtImageCredit, &txtImageCredit_Change);
    ConnectSlotBoxes(window.txtOtherFileDescription, &txtOtherFileDescription_Change);
}

}  // namespace qb
