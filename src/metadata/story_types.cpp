/*
 * Decides on and applies a change of story type chosen in lstStoryTypes. ApplyStoryType reads the
 * chosen type from the combo and its parallel lists, snapshots the story, and has PlanStoryType
 * build a plan. The plan holds the image limits, the text parts and signature the type uses, the
 * character limits, the capitals, and the Yes/No questions the change needs. Every question is
 * asked before anything changes, and any refusal reselects the type in force. Otherwise ApplyPlan
 * clears attachments when planned, sets the image and character globals, shows or hides the parts
 * and signature, and lays out the frame. Only then does it record the new index.
 */
#include "metadata/story_types.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

#include "core/config_marks.h"
#include "core/config_transmission.h"
#include "editor/editor_services.h"
#include "editor/editor_hooks.h"
#include "editor/length_status.h"
#include "metadata/metadata_hooks.h"
#include "metadata/metadata_services.h"
#include "core/shared_helpers.h"
#include "platform/colors/system_colors.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/vb/vb_convert.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/control_tag.h"
#include "platform/widgets/list_item_data.h"
#include "core/window_controls.h"
#include "editor/story_controls.h"
#include "metadata/metadata_controls.h"
#include "platform/widgets/keyed_toolbar.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "core/config_forms.h"

namespace qb {

namespace {

constexpr int kButtonFace = 15;
const QString kCrLf = QStringLiteral("\r\n");

// Val's value as a 32-bit whole number, or 0 when it overflows; used for the minimum character
// counts.
int LeadingWholeNumber(const QString& text) {
    bool overflow = false;
    const qint32 value = CLng(Val(text), &overflow);
    return overflow ? 0 : value;
}

// Like LeadingWholeNumber but 16-bit, used for image counts; a count too large for it becomes 0.
int CountOf(const QString& text) {
    bool overflow = false;
    const qint16 value = CInt(Val(text), &overflow);
    return overflow ? 0 : value;
}

}  // namespace

// ---- The decision ----------------------------------------------------------------------------

bool PartsListHas(int parts, int digit) {
    // Reads the digits of parts written in decimal: 1023 holds the digits 0, 1, 2 and 3, so parts
    // 1 to 3 and the signature (digit 0) are used.
    return QString::number(parts).contains(QChar(u'0' + digit));
}

// Reads the type at index from the combo's text and item data, and from the lst lists at the same
// index. QList::value gives a default-constructed entry when the index is past the end of a list.
StoryTypeRecord ReadStoryTypeRecord(int index) {
    StoryTypeRecord type;
    MetadataControls& w = MetadataUi();
    type.name = w.lstStoryTypes->itemText(index);
    type.parts = ItemData(w.lstStoryTypes, index);
    type.allCaps = lstAllCaps.value(index);
    type.minImages = lstMinImages.value(index);
    type.maxImages = lstMaxImages.value(index);
    for (int part = 0; part < kStoryPartCount; ++part) {
        type.minimumChars[part] = lstNumberOfChars[part].value(index).least;
        type.maximumChars[part] = lstNumberOfChars[part].value(index).most;
    }
    return type;
}

// With the images view hidden, the limits keep ImageLimits' defaults. A maximum of "0" forbids
// images and hides the images view, an empty maximum means no maximum (-1), and non-numeric text
// counts as 0. The minimum changes only when its text is numeric.
ImageLimits ImageLimitsOf(const StoryTypeRecord& type, bool imagesVisible) {
    ImageLimits limits;
    if (!imagesVisible) return limits;
    if (!type.minImages.isEmpty() && IsNumeric(type.minImages)) limits.minimum = CountOf(type.minImages);
    if (type.maxImages == u"0") {
        limits.maximum = 0;
        limits.imagesViewShown = false;
    } else if (type.maxImages.isEmpty()) {
        limits.maximum = -1;
    } else {
        limits.maximum = IsNumeric(type.maxImages) ? CountOf(type.maxImages) : 0;
    }
    return limits;
}

StoryTypePlan PlanStoryType(const StoryTypeRecord& type, const StorySnapshot& story) {
    StoryTypePlan plan;
    plan.limits = ImageLimitsOf(type, story.imagesVisible);
    const ImageLimits& limits = plan.limits;

    if (story.imagesVisible && !limits.imagesViewShown) {
        // One Yes drops images and other files together, so the second question is only put
        // when there is no image to ask about.
        if (story.imageCount != 0) {
            plan.questions.append({StoryTypeQuestion::UnlinkImages, -1, gMsgImageNotAllowed + kCrLf + gMsgUnlinkImages});
            plan.clearsAttachments = true;
        } else if (story.hasOtherFiles) {
            plan.questions.append({StoryTypeQuestion::UnlinkOtherFiles, -1, gMsgUnlinkOtherFiles});
            plan.clearsAttachments = true;
        }
    } else if (story.imagesVisible && limits.maximum != -1 && story.imageCount > limits.maximum) {
        plan.questions.append({StoryTypeQuestion::MaxImages, -1,
                               gMsgMaxImagesType + QStringLiteral(": ") + QString::number(limits.maximum) + kCrLf +
                                   gMsgStoryModify});
    }

    for (int part = 0; part < kStoryPartCount; ++part) {
        // part is 0-based while its digit is 1-based, so part 0 is digit 1.
        plan.partUsed[part] = PartsListHas(type.parts, part + 1);
        // A part that has text but that the new type drops asks before its text is erased.
        if (story.partHasText[part] && !plan.partUsed[part]) {
            plan.questions.append({StoryTypeQuestion::EraseText, part,
                                   gMsgEraseTextBox + QStringLiteral(":") + kCrLf + story.partLabels[part]});
        }
    }
    plan.signatureUsed = PartsListHas(type.parts, 0);
    if (story.signatureHasText && !plan.signatureUsed) {
        plan.questions.append({StoryTypeQuestion::EraseSignature, -1,
                               gMsgEraseTextBox + QStringLiteral(":") + kCrLf + story.signatureLabel});
    }

    for (int part = 0; part < kStoryPartCount; ++part) {
        // Minimum counts are converted here through LeadingWholeNumber, giving 0 on overflow;
        // maximum counts are copied unconverted.
        plan.minimumChars[part] = LeadingWholeNumber(type.minimumChars[part]);
        plan.maximumChars[part] = type.maximumChars[part];
        if (part < kAllCapsPartCount)
            plan.allCaps[part] = !type.allCaps.isEmpty() && type.allCaps.contains(QChar(u'1' + part));
    }
    return plan;
}

QString ImageRulesCaption(const ImageLimits& limits) {
    // When images are forbidden, only the no-image line is shown. Otherwise minimum and maximum
    // lines follow, with the maximum "not defined" when it is -1.
    if (limits.maximum == 0) return kCrLf + gTxtNoImage;
    const QString rules = kCrLf + gTxtImagesRequiredLabel + kCrLf + gTxtMinLabel + QLatin1Char('=') +
                          QString::number(limits.minimum) + kCrLf + gTxtMaxLabel;
    if (limits.maximum == -1) return rules + QLatin1Char(' ') + gTxtNotDefined;
    return rules + QLatin1Char('=') + QString::number(limits.maximum);
}

// Sizes of 0 KB are left out of the caption, and so is the maximum when it is 0.
QString ImagesFrameCaption(const ImageLimits& limits, int minSizeKB, int maxSizeKB) {
    QString caption = gMsgImagesLabel + QStringLiteral(": ") + gTxtMinLabel + QLatin1Char('=') +
                      QString::number(limits.minimum);
    if (limits.maximum == -1) {
        caption += QStringLiteral("; ") + gTxtMaxLabel + QLatin1Char(' ') + gTxtNotDefined;
    } else if (limits.maximum != 0) {
        caption += QStringLiteral("; ") + gTxtMaxLabel + QLatin1Char('=') + QString::number(limits.maximum);
    }
    if (minSizeKB != 0)
        caption += QStringLiteral("; ") + gMsgImageSizeMinLabel + QLatin1Char('=') + QString::number(minSizeKB) +
                   QStringLiteral(" KB");
    if (maxSizeKB != 0)
        caption += QStringLiteral("; ") + gMsgImageSizeMaxLabel + QLatin1Char('=') + QString::number(maxSizeKB) +
                   QStringLiteral(" KB");
    return caption;
}

// ---- Applying it to the main window ---------------------------------------------------------

namespace {

bool HasText(const QString& text) {
    return !TrimBlanks(text).isEmpty();
}

// Gathers what the plan needs from the window and globals, so PlanStoryType itself reads no
// controls.
StorySnapshot SnapshotOfStory() {
    StoryControls& parts = StoryUi();
    MetadataControls& metadata = MetadataUi();
    StorySnapshot story;
    story.imageCount = gImageCount;
    story.hasOtherFiles = CallHook(metadataHooks().StoryHasOtherFiles);
    for (int part = 0; part < kStoryPartCount; ++part) {
        story.partHasText[part] = HasText(parts.TextBox[part]->Text());
        story.partLabels[part] = parts.lblTextBox[part]->text();
    }
    story.signatureHasText = HasText(metadata.txtSignature->text());
    story.imagesVisible = gImagesVisible;
    story.signatureLabel = metadata.cmdSignature[0]->text();
    return story;
}

// The limits of the type in force; a repeated or refused choice leaves them as they stand.
void KeepLimitsOfTypeInForce() {
    // An index outside the list leaves these brace-initialised limits in force.
    ImageLimits limits{0, -1, true};
    MetadataControls& w = MetadataUi();
    if (gStoryTypeIndex >= 0 && gStoryTypeIndex < w.lstStoryTypes->count())
        limits = ImageLimitsOf(ReadStoryTypeRecord(gStoryTypeIndex), gImagesVisible);
    gStoryTypeMinImages = limits.minimum;
    gStoryTypeMaxImages = limits.maximum;
}

// False when an answer refuses the type. Nothing has been changed by then.
bool AskEveryQuestion(const StoryTypePlan& plan) {
    // Questions are asked in plan order, and the first answer other than Yes stops the rest.
    for (const StoryTypeAsk& ask : plan.questions) {
        const PromptAnswer answer =
            AppPrompts().Message(ask.text, MessageIcon::Question, MessageButtons::YesNo);
        if (ask.kind == StoryTypeQuestion::MaxImages) {
            // The story must lose images in the images view first; Yes takes the user there.
            MetadataUi().lstStoryTypes->setCurrentIndex(gStoryTypeIndex);
            if (answer == PromptAnswer::Yes) ShowDisplayView(QStringLiteral("Images"));
            return false;
        }
        if (answer != PromptAnswer::Yes) return false;
    }
    return true;
}

void Refuse() {
    // Selecting the type in force again runs the handler for it, which keeps its limits.
    MetadataUi().lstStoryTypes->setCurrentIndex(gStoryTypeIndex);
    KeepLimitsOfTypeInForce();
    UpdateMetadataSummary();
}

void ShowPart(StoryControls& w, int part, bool shown) {
    RichTextBox* box = w.TextBox[part];
    // A hidden part loses its text, so no hidden text stays in the story.
    if (!shown && !box->Text().isEmpty()) box->SetText(QString());
    w.lblTextBox[part]->setVisible(shown);
    w.lblNbTextBox[part]->setVisible(shown);
    box->setVisible(shown);
    box->SetEnabled(shown);
    SetBackColor(box, shown ? ColorFromValue(gBackgroundColor) : SystemColor(kButtonFace));
}

void ShowSignature(MetadataControls& w, bool shown) {
    if (shown) {
        for (QPushButton* button : w.cmdSignature) button->show();
        w.txtSignature->show();
        // The signature text is enabled only once one of the first two kind buttons is checked.
        const bool kindChosen = w.cmdSignature[0]->isChecked() || w.cmdSignature[1]->isChecked();
        w.txtSignature->setEnabled(kindChosen);
        SetBackColor(w.txtSignature, ColorFromValue(kindChosen ? gBackgroundColor : gBackgroundColorMargin));
        return;
    }
    // Hiding unchecks every kind button and clears the text, so a later show starts with no kind
    // chosen and the text disabled.
    for (QPushButton* button : w.cmdSignature) {
        button->setChecked(false);
        SetBackColor(button, SystemColor(kSystemTooltipBackground));
        button->hide();
    }
    w.txtSignature->clear();
    w.txtSignature->hide();
    SetBackColor(w.txtSignature, ColorFromValue(gBackgroundColorMargin));
}

// Capitals over the part's text, its formatting kept: the letters are replaced one by one in the
// scratch box, then the whole is put back.
void ConvertPartToCapitals(StoryControls& w, int part) {
    RichTextBox* draft = w.rtfDraft;
    draft->SetTextRTF(w.TextBox[part]->TextRTF());
    const QString text = draft->Text();
    // Replacing one character keeps the length, so index k stays aligned with text; characters
    // already in capitals are skipped.
    for (int k = 0; k < text.size(); ++k) {
        const QChar upper = text.at(k).toUpper();
        if (upper == text.at(k)) continue;
        draft->SetSelStart(k);
        draft->SetSelLength(1);
        draft->SetSelText(QString(upper));
    }
    w.TextBox[part]->SetTextRTF(draft->TextRTF());
}

// The limits and capitals rules are in place before the story tab is laid out, which shows the
// limits label and the capitals indicator of the parts that have them.
void SetCharacterRules(const StoryTypePlan& plan) {
    for (int part = 0; part < kStoryPartCount; ++part) {
        gTextBoxLength[part][kLengthMinimum] = plan.minimumChars[part];
        gTextBoxLength[part][kLengthMaximum] = plan.maximumChars[part];
        if (part < kAllCapsPartCount) gAllCaps[part] = plan.allCaps[part];
    }
}

// Runs after the layout and after the new index is recorded. Each capitals part with text asks
// before it is converted, and its indicator follows gAllCaps whatever the answer.
void ApplyCharacterRules(StoryControls& w) {
    UpdateEveryLengthStatus();
    for (int part = 0; part < kAllCapsPartCount; ++part) {
        if (gAllCaps[part] && !w.TextBox[part]->Text().isEmpty()) {
            const QString question = gMsgAllCapsTextBox + QStringLiteral(":") + kCrLf + w.lblTextBox[part]->text();
            if (AppPrompts().Message(question, MessageIcon::Question, MessageButtons::YesNo) == PromptAnswer::Yes)
                ConvertPartToCapitals(w, part);
        }
        w.ImageAllCaps[part]->setVisible(gAllCaps[part]);
    }
}

void ApplyPlan(int index, const StoryTypePlan& plan) {
    StoryControls& story = StoryUi();
    // Attachments are cleared before the new limits are sent, as the Yes to the unlink question
    // agreed.
    if (plan.clearsAttachments) CallHook(metadataHooks().ClearImagesAndOtherFiles);
    gStoryTypeMinImages = plan.limits.minimum;
    gStoryTypeMaxImages = plan.limits.maximum;
    CallHook(metadataHooks().ApplyStoryTypeImages, plan.limits);

    for (int part = 0; part < kStoryPartCount; ++part)
        ShowPart(story, part, plan.partUsed[part] && Tag(story.TextBox[part]) != kInvisibleMark);
    ShowSignature(MetadataUi(), plan.signatureUsed);
    SetCharacterRules(plan);
    CallHook(metadataHooks().LayOutStoryFrame);

    // Image sizes are summed under the new type's name before gStoryTypeIndex changes.
    gImagesCopyfitSize = SumImageSizesForStoryType(MetadataUi().lstStoryTypes->itemText(index), gImageCount);
    // gStoryTypeIndex changes only here, after the plan's steps, so a refusal or an early return
    // leaves the type in force unchanged.
    gStoryTypeIndex = index;
    ApplyCharacterRules(story);
}

}  // namespace

void ApplyStoryType() {
    if (!HasWindowControls()) return;
    const int index = MetadataUi().lstStoryTypes->currentIndex();
    // -1 means no selection; the same index is a repeated choice, as when Refuse reselects the
    // type in force.
    if (index == -1 || index == gStoryTypeIndex) {
        KeepLimitsOfTypeInForce();
        UpdateMetadataSummary();
        return;
    }
    // A story with no file name is not marked modified by a type change.
    if (!gStoryFileName.isEmpty()) gStoryModified = true;

    const StoryTypePlan plan = PlanStoryType(ReadStoryTypeRecord(index), SnapshotOfStory());
    if (!AskEveryQuestion(plan)) {
        Refuse();
        return;
    }
    ApplyPlan(index, plan);
    UpdateMetadataSummary();
}

void lstStoryTypes_Click() {
    ApplyStoryType();
}

void lstStatus_Click() {
    gStoryModified = true;
}

void lstGenre_Click() {
    gStoryModified = true;
}

void ConnectStoryTypeLists(MetadataControls& window) {
    // currentIndexChanged also fires on a programmatic setCurrentIndex, so Refuse's reselection
    // reaches ApplyStoryType again.
    QObject::connect(window.lstStoryTypes, &QComboBox::currentIndexChanged, [] { lstStoryTypes_Click(); });
    QObject::connect(window.lstStatus, &QComboBox::currentIndexChanged, [] { lstStatus_Click(); });
    QObject::connect(window.lstGenre, &QComboBox::currentIndexChanged, [] { lstGenre_Click(); });
}

}  // namespace qb
