// The tooltips of the warnings beside the story parts: by how many characters a part is over or
// under the limits of its story type.
#include "attachments/length_warning_tooltips.h"

#include <QLabel>

#include "attachments/attachment_events.h"
#include "core/globals.h"
#include "editor/story_controls.h"
#include "texts/interface_texts.h"

namespace qb {

namespace {

constexpr int kMainPart = kStoryPartCount - 1;

}  // namespace

QString LengthWarningText(const QString& partName, const QString& messageTemplate, int characters) {
    QString text = messageTemplate;
    text.replace(QStringLiteral("###"), QString::number(characters));
    return partName + QStringLiteral(": ") + text;
}

int CharactersOverMaximum(int part) {
    int over = gTextBoxLength[part][kLengthCurrent] - gTextBoxLength[part][kLengthMaximum];
    if (part == kMainPart)
        over += gImagesCopyfitSize;
    return over;
}

int CharactersUnderMinimum(int part) {
    int under = gTextBoxLength[part][kLengthMinimum] - gTextBoxLength[part][kLengthCurrent];
    if (part == kMainPart)
        under -= gImagesCopyfitSize;
    return under;
}

void ImageWarningLess_MouseMove(int part, int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
    if (part < 0 || part >= kStoryPartCount)
        return;
    StoryControls& w = StoryUi();
    w.ImageWarningLess[part]->setToolTip(
        LengthWarningText(w.lblTextBox[part]->text(), gTxtTooMuchChars, CharactersOverMaximum(part)));
}

void ImageWarningMore_MouseMove(int part, int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
    if (part < 0 || part >= kStoryPartCount)
        return;
    StoryControls& w = StoryUi();
    w.ImageWarningMore[part]->setToolTip(
        LengthWarningText(w.lblTextBox[part]->text(), gTxtNotEnoughChars, CharactersUnderMinimum(part)));
}

}  // namespace qb
