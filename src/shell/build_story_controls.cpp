/*
 * Builds the story area's controls inside the main window. It creates a frame holding a rich text
 * box for each story part, with its caption, count and limits labels and hidden warning pictures.
 * It also adds a hidden draft box, a total label, two trees and two splitter bars.
 * BuildStoryControls fills the StoryControls side of the window: the frame comes first, since
 * every other control is parented to it, then BuildPart runs once per part index. Part controls
 * are named through ControlName with their index, and each pointer lands in the matching slot of
 * the story's arrays.
 */
#include "shell/control_builders.h"

#include <QLabel>
#include <QListWidget>

#include "editor/story_controls.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_pictures.h"
#include "shell/frm_quillbox.h"

namespace qb {

namespace {

// A label sized exactly to its pixmap and hidden until some check shows it.
QLabel* NewPicture(QWidget* parent, const QString& name, const QPixmap& picture) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setPixmap(picture);
    label->setFixedSize(picture.size());
    label->hide();
    return label;
}

// The caption of a part until the configuration names it; parts are numbered from 1 there.
QString DesignCaption(int part) {
    // Index 0 reads "Part 1", index 6 reads "Part 7".
    return QStringLiteral("Part %1").arg(part + 1);
}

// Needs story.FrameStory to exist already, and part must be a valid index into every per-part
// array.
void BuildPart(StoryControls& story, int part) {
    QFrame* frame = story.FrameStory;
    story.TextBox[part] = NewControl<RichTextBox>(frame, ControlName(QStringLiteral("TextBox"), part));

    story.lblTextBox[part] = NewControl<QLabel>(frame, ControlName(QStringLiteral("lblTextBox"), part),
                                                DesignCaption(part));
    story.lblTextBox[part]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    story.lblNbTextBox[part] = NewControl<QLabel>(frame, ControlName(QStringLiteral("lblNbTextBox"), part),
                                                  QStringLiteral("0"));
    story.lblNbTextBox[part]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Limits and warnings appear only once a story type limits the part.
    story.lblMinMaxTextBox[part] =
        NewControl<QLabel>(frame, ControlName(QStringLiteral("lblMinMaxTextBox"), part));
    story.lblMinMaxTextBox[part]->hide();
    story.ImageWarningMore[part] =
        NewPicture(frame, ControlName(QStringLiteral("ImageWarningMore"), part), WarningTooFewPicture());
    story.ImageWarningLess[part] =
        NewPicture(frame, ControlName(QStringLiteral("ImageWarningLess"), part), WarningTooManyPicture());
    // Only the first kAllCapsPartCount parts get an all-caps picture; later parts' ImageAllCaps
    // slots are not touched here.
    if (part < kAllCapsPartCount)
        story.ImageAllCaps[part] =
            NewPicture(frame, ControlName(QStringLiteral("ImageAllCaps"), part), AllCapsPicture());
}

}  // namespace

void BuildStoryControls(frmQuillbox& window) {
    StoryControls& story = window;
    // Created before the loop because BuildPart parents every part control to this frame.
    story.FrameStory = NewControl<QFrame>(ClientArea(window), QStringLiteral("FrameStory"));
    story.FrameStory->setFrameShape(QFrame::NoFrame);
    story.FrameStory->setAutoFillBackground(true);  // it covers the image column beside the metadata

    for (int part = 0; part < kStoryPartCount; ++part)
        BuildPart(story, part);

    // Kept hidden: RestoreMainTextFont copies the main text through it to change fonts.
    story.rtfDraft = NewControl<RichTextBox>(story.FrameStory, QStringLiteral("rtfDraft"));
    story.rtfDraft->hide();

    // The total starts as "=0", matching each part's count label starting at "0".
    story.lblNbTotal = NewControl<QLabel>(story.FrameStory, QStringLiteral("lblNbTotal"), QStringLiteral("=0"));
    story.lblNbTotal->setAlignment(Qt::AlignRight | Qt::AlignTop);

    story.treeNotes = NewTree(story.FrameStory, QStringLiteral("treeNotes"));
    story.SizeBar3H = NewSplitterBar(story.FrameStory, QStringLiteral("SizeBar3H"), Qt::Horizontal);
    story.treeClipboard = NewTree(story.FrameStory, QStringLiteral("treeClipboard"));
    story.SizeBarVText = NewSplitterBar(story.FrameStory, QStringLiteral("SizeBarVText"), Qt::Vertical);
}

}  // namespace qb
