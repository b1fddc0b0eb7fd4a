// Connects the story parts, their labels and the story frame to their handlers.
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "editor/character_counts.h"
#include "editor/story_controls.h"
#include "editor/story_parts.h"
#include "editor/tree_events.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/vb_mouse.h"

namespace qb {

namespace {

using MouseArguments = VbMouseArguments;

// Turns the mouse events of the frame and the labels into their handlers' calls.
class StoryMouseEvents : public QObject {
public:
    // The filter is parented to the frame's window and lives as long as that window. It watches
    // the frame, the three labels of every part and the total label.
    explicit StoryMouseEvents(StoryControls& story) : QObject(story.FrameStory->window()), story_(story) {
        Watch(story.FrameStory);
        for (int i = 0; i < kStoryPartCount; ++i) {
            Watch(story.lblTextBox[i]);
            Watch(story.lblNbTextBox[i]);
            Watch(story.lblMinMaxTextBox[i]);
        }
        Watch(story.lblNbTotal);
    }

protected:
    // Only the four mouse event types are translated. The base filter returns false, so every
    // event still reaches the watched widget afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            // The cast holds because Qt delivers these four event types as QMouseEvent.
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            Dispatch(watched, event->type(), VbMouseArgumentsOf(mouse), mouse.button(), mouse.position().toPoint());
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Mouse tracking makes MouseMove arrive with no button held, which the move handlers rely on
    // to clear tooltips.
    void Watch(QWidget* control) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }

    void Dispatch(QObject* watched, QEvent::Type type, const MouseArguments& m, Qt::MouseButton button,
                  const QPoint& position) {
        if (watched == story_.FrameStory) {
            // What a control in the frame did not take comes up to the frame: only the margin counts.
            if (story_.FrameStory->childAt(position))
                return;
            // A press of any button is passed on, but a click is only a left release. For example,
            // a right press and release calls FrameStory_MouseDown and never FrameStory_Click.
            if (type == QEvent::MouseButtonPress)
                FrameStory_MouseDown(m.button, m.shift, m.x, m.y);
            else if (type == QEvent::MouseButtonRelease && button == Qt::LeftButton)
                FrameStory_Click();
            else if (type == QEvent::MouseButtonDblClick)
                FrameStory_DblClick();
            else if (type == QEvent::MouseMove)
                FrameStory_MouseMove(m.button, m.shift, m.x, m.y);
            return;
        }
        // The total label reacts only to moves. Its presses and clicks go no further.
        if (watched == story_.lblNbTotal) {
            if (type == QEvent::MouseMove)
                lblNbTotal_MouseMove(m.button, m.shift, m.x, m.y);
            return;
        }
        // The loop position is the part index the handlers receive, from 0 to kStoryPartCount - 1.
        for (int i = 0; i < kStoryPartCount; ++i) {
            if (watched == story_.lblTextBox[i]) {
                if (type == QEvent::MouseButtonDblClick)
                    lblTextBox_DblClick(i);
                else if (type == QEvent::MouseMove)
                    lblTextBox_MouseMove(i, m.button, m.shift, m.x, m.y);
            } else if (watched == story_.lblNbTextBox[i] && type == QEvent::MouseMove) {
                lblNbTextBox_MouseMove(i, m.button, m.shift, m.x, m.y);
            } else if (watched == story_.lblMinMaxTextBox[i] && type == QEvent::MouseMove) {
                lblMinMaxTextBox_MouseMove(i, m.button, m.shift, m.x, m.y);
            }
        }
    }

    // Held by reference, so the StoryControls must outlive this filter.
    StoryControls& story_;
};

// Each lambda captures the index by value, so the shared handlers learn which part raised the
// signal. The part is the connection's context, so the connections end when the part is destroyed.
void ConnectPart(RichTextBox* part, int index) {
    QObject::connect(part, &RichTextBox::Change, part, [index] { TextBox_Change(index); });
    QObject::connect(part, &RichTextBox::GotFocus, part, [index] { TextBox_GotFocus(index); });
    QObject::connect(part, &RichTextBox::LostFocus, part, [index] { TextBox_LostFocus(index); });
    // The key code is forwarded as the same int& the signal carries, so the handler can change it
    // in place.
    QObject::connect(part, &RichTextBox::KeyDown, part,
                     [index](int& keyCode, int shift) { TextBox_KeyDown(index, keyCode, shift); });
    QObject::connect(part, &RichTextBox::KeyPress, part, [index](int& keyAscii) { TextBox_KeyPress(index, keyAscii); });
    QObject::connect(part, &RichTextBox::KeyUp, part,
                     [index](int& keyCode, int shift) { TextBox_KeyUp(index, keyCode, shift); });
    QObject::connect(part, &RichTextBox::Click, part, [index] { TextBox_Click(index); });
    QObject::connect(part, &RichTextBox::DblClick, part, [index] { TextBox_DblClick(index); });
    QObject::connect(part, &RichTextBox::MouseDown, part, [index](int button, int shift, float x, float y) {
        TextBox_MouseDown(index, button, shift, x, y);
    });
    QObject::connect(part, &RichTextBox::SelChange, part, [index] { TextBox_SelChange(index); });
}

}  // namespace

// The parts are connected first, then the mouse filter and the two tree filters. A second call
// would attach every handler again, and each signal would then run its handler twice.
void ConnectStoryPartEvents(StoryControls& story) {
    for (int i = 0; i < kStoryPartCount; ++i)
        ConnectPart(story.TextBox[i], i);
    // The object is owned by the window through its QObject parent, so the pointer is not kept.
    new StoryMouseEvents(story);
    ConnectNoteTreeEvents(story);
    ConnectClipboardTreeEvents(story);
}

}  // namespace qb
