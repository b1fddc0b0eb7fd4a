/*
 * Builds the tracking message window in one of two modes fixed at construction. Send mode is
 * opened modally to compose a one-line note whose fields come from the caller and the current
 * time. Receive mode is opened modelessly to show the message read from the user's login workflow
 * folder. Both public constructors delegate to a private one that lays out the twips-based
 * controls and sets the captions before the mode's own fields are filled. Two guarded pointers
 * record the open window of each mode for the inbox poll, and Form_Unload clears them once,
 * whether the dialog finishes or is destroyed.
 */
#include "tracking/frm_tracking_message.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

#include "core/config_metadata_fields.h"
#include "core/globals.h"
#include "core/window_controls.h"
#include "editor/story_controls.h"
#include "library/library_services.h"
#include "platform/prompts/prompts.h"
#include "platform/screen/twips.h"
#include "platform/screen/twips_geometry.h"
#include "platform/widgets/control_factory.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/text_fit.h"
#include "settings/tool_window_settings.h"
#include "story/story_services.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "tracking/story_finder.h"
#include "workflow/message_delivery.h"
#include "workflow/message_limit.h"
#include "workflow/shared_folders.h"

namespace qb {

namespace {

// Guarded pointers turn null on their own when the window is deleted; Form_Unload clears them
// earlier, as soon as the dialog finishes.
QPointer<frmTrackingMessage> theReceiveWindow;
QPointer<frmTrackingMessage> theSendWindow;

// The design, in twips: the client area and the controls that move when a message names no story.
constexpr int kClientWidth = 4710;
constexpr int kClientHeight = 3030;
constexpr int kStoryRowTop = 840;
constexpr int kMessageLabelHeight = 192;
// Top of both buttons, and in ShowWithoutStoryRow the limit the message box stretches down to.
constexpr int kOKTop = 2640;
// Width of the caption column; WidenCaptionColumn grows it when a translated caption needs more.
constexpr int kCaptionWidth = 1092;
// The rows stand 240 apart: a label as high as the design's 252 would lie on the one below it.
constexpr int kRowHeight = 240;

QLabel* Label(QWidget* parent, const QString& name, const QString& caption, const TwipsRect& place, bool bold = false) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);  // fields come from another workstation's file
    label->setText(caption);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    SetTwipsGeometry(*label, place);
    return label;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, const TwipsRect& place) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);  // Enter answers no button
    SetTwipsGeometry(*button, place);
    return button;
}

// An empty string stands for "no folder", and every caller then reads or deletes nothing.
QString LoginFolder() {
    return ExistingWorkflowFolderOf(gAuthor).value_or(QString());
}

}  // namespace

frmTrackingMessage::frmTrackingMessage(bool sendMode, QWidget* parent) : QDialog(parent), sendMode_(sendMode) {
    setObjectName(QStringLiteral("frmTrackingMessage"));
    // Only the receive window, made with new in ShowReceivedTrackingMessage, deletes itself on
    // close; the send window lives on the stack of ShowTrackingMessageToSend and must not.
    setAttribute(Qt::WA_DeleteOnClose, !sendMode);
    BuildControls();
    // Runs after BuildControls because it resizes and moves controls that must already exist.
    SetCaptions();
}

frmTrackingMessage::frmTrackingMessage(const QString& recipient, const QString& storyFileName, QWidget* parent)
    : frmTrackingMessage(true, parent) {
    // Registered so that TrackingMessageBeingComposed holds the poll back while this note is open.
    theSendWindow = this;
    lblTxtFrom->setText(gAuthor);
    lblTxtTo->setText(recipient);
    lblTxtDate->setText(MessageDateTime(QDateTime::currentDateTime()));
    lblTxtStory->setText(storyFileName);
    // Prefills the last note saved by cmdOK_Click; setText fires textChanged, so a non-empty note
    // also enables OK.
    txtMessage->setText(ReadTrackingMessage());
}

frmTrackingMessage::frmTrackingMessage(QWidget* parent) : frmTrackingMessage(false, parent) {
    theReceiveWindow = this;
    txtMessage->setReadOnly(true);
    // Shown before LoadReceived, which hides it again when the message names no story.
    cmdOpen->show();
    LoadReceived();
    // Must follow LoadReceived: it copies the text and geometry of txtMessage as they stand then.
    ShowMessageWrapped();
}

frmTrackingMessage::~frmTrackingMessage() {
    // A second call after done() does nothing, thanks to unloaded_.
    Form_Unload();
}

void frmTrackingMessage::BuildControls() {
    setFixedSize(TwipsToPixels(kClientWidth, Qt::Horizontal), TwipsToPixels(kClientHeight, Qt::Vertical));
    lblFrom = Label(this, QStringLiteral("lblFrom"), QStringLiteral("From:"), {0, 120, kCaptionWidth, kRowHeight});
    lblTxtFrom = Label(this, QStringLiteral("lblTxtFrom"), QString(), {1200, 120, 3492, kRowHeight});
    lblTo = Label(this, QStringLiteral("lblTo"), QStringLiteral("To:"), {0, 360, kCaptionWidth, kRowHeight});
    lblTxtTo = Label(this, QStringLiteral("lblTxtTo"), QString(), {1200, 360, 3492, kRowHeight});
    lblDate = Label(this, QStringLiteral("lblDate"), QStringLiteral("Date/Time:"), {0, 600, kCaptionWidth, kRowHeight});
    lblTxtDate = Label(this, QStringLiteral("lblTxtDate"), QString(), {1200, 600, 3492, kRowHeight});
    lblStory = Label(this, QStringLiteral("lblStory"), QStringLiteral("Story:"), {0, kStoryRowTop, kCaptionWidth, kRowHeight}, true);
    lblTxtStory = Label(this, QStringLiteral("lblTxtStory"), QString(), {1200, kStoryRowTop, 3492, kRowHeight}, true);
    for (QLabel* caption : {lblFrom, lblTo, lblDate, lblStory})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdOpen = Button(this, QStringLiteral("cmdOpen"), QStringLiteral("Open"), {3600, 1080, 972, 312});
    cmdOpen->hide();
    lblMessage = Label(this, QStringLiteral("lblMessage"), QStringLiteral("Message"), {120, 1200, 684, kMessageLabelHeight});
    txtMessage = NewControl<QLineEdit>(this, QStringLiteral("txtMessage"));
    txtMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(*txtMessage, {120, 1440, 4452, 1092});
    HoldToMessageLimit(*txtMessage);
    cmdOK = Button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {360, kOKTop, 1455, 315});
    // Stays disabled until the box holds text; in receive mode OK (Remove) is thus enabled only
    // when a message with text was loaded.
    cmdOK->setEnabled(false);
    cmdCancel = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), {2880, kOKTop, 1455, 315});

    connect(txtMessage, &QLineEdit::textChanged, this, [this](const QString& text) { cmdOK->setEnabled(!text.isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });  // Escape and the close box too
}

void frmTrackingMessage::SetCaptions() {
    SetCaptionWhenNotEmpty(lblFrom, gTxtTrackingMessageFrom);
    SetCaptionWhenNotEmpty(lblTo, gTxtTrackingMessageTo);
    SetCaptionWhenNotEmpty(lblDate, gTxtTrackingMessageDateTime);
    SetCaptionWhenNotEmpty(lblMessage, gTxtToolsSMTPLabelMessage);
    lblStory->setText(gMsgStoryLabel);
    // The design's size was drawn for a smaller system font: the label takes what its text needs.
    FitLabelToText(*lblMessage);
    // Runs after the captions are set, since it measures their final texts.
    WidenCaptionColumn();
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    if (HasWindowControls())
        cmdOpen->setText(MenusUi().mnuFileOpen->text());
    if (sendMode_) {
        SetCaptionWhenNotEmpty(cmdOK, gTxtUpload);
        setWindowTitle(gTxtTrackingMessage);
    } else {
        // In receive mode OK removes the message.
        cmdOK->setText(gTxtRemoveLabel);
        setWindowTitle(QString());
    }
}

// The captions stand right-aligned against the values: a caption wider than the design's column
// ("Date et heure") would lose its first letters past the window's left edge. The column widens
// to the widest caption, and what stands right of it moves along, the window growing by as much.
void frmTrackingMessage::WidenCaptionColumn() {
    int widest = kCaptionWidth;
    for (const QLabel* caption : {lblFrom, lblTo, lblDate, lblStory})
        widest = std::max(widest, PixelsToTwips(caption->sizeHint().width(), Qt::Horizontal));
    // For example, a caption needing 1400 twips gives extra = 308: the captions widen to 1400, the
    // values, Open and Cancel shift right by 308, the message box widens by 308, OK stays put, and
    // the window becomes 5018 twips wide.
    const int extra = widest - kCaptionWidth;
    if (extra <= 0)
        return;
    const auto change = [](QWidget* control, int left, int width) {
        TwipsRect place = TwipsGeometry(*control);
        place.Left += left;
        place.Width += width;
        SetTwipsGeometry(*control, place);
    };
    for (QLabel* caption : {lblFrom, lblTo, lblDate, lblStory})
        change(caption, 0, extra);
    for (QWidget* moved : std::initializer_list<QWidget*>{lblTxtFrom, lblTxtTo, lblTxtDate, lblTxtStory, cmdOpen, cmdCancel})
        change(moved, extra, 0);
    change(txtMessage, 0, extra);
    // Only the width changes; the current pixel height is kept.
    setFixedSize(TwipsToPixels(kClientWidth + extra, Qt::Horizontal), height());
}

void frmTrackingMessage::LoadReceived() {
    const QString folder = LoginFolder();
    // With no folder nothing is read: shown_ stays empty, the fields stay blank, and there is no
    // beep.
    shown_ = folder.isEmpty() ? std::nullopt : ReadMessageFile(folder);
    if (!shown_)
        return;
    lblTxtFrom->setText(shown_->sender);
    lblTxtTo->setText(shown_->recipient);
    lblTxtDate->setText(shown_->dateTime);
    lblTxtStory->setText(shown_->story);
    txtMessage->setText(shown_->text);
    if (shown_->story.isEmpty())
        ShowWithoutStoryRow();
    // Sounds only when a message was actually loaded.
    AppPrompts().Beep();
}

// A message from the send window names no story: the message box takes the story row's place.
void frmTrackingMessage::ShowWithoutStoryRow() {
    lblStory->hide();
    lblTxtStory->hide();
    cmdOpen->hide();
    TwipsRect label = TwipsGeometry(*lblMessage);
    label.Top = kStoryRowTop;
    SetTwipsGeometry(*lblMessage, label);
    TwipsRect box = TwipsGeometry(*txtMessage);
    // With the design's 192-twip label the box moves up to 840 + 192 + 50 = 1082 and grows to 2640
    // - 1082 - 100 = 1458 twips high; a label fitted to a taller font pushes both down.
    box.Top = label.Top + label.Height + 50;
    box.Height = kOKTop - box.Top - 100;
    SetTwipsGeometry(*txtMessage, box);
}

void frmTrackingMessage::ShowMessageWrapped() {
    txtMessageShown = NewControl<QPlainTextEdit>(this, QStringLiteral("txtMessageShown"));
    txtMessageShown->setReadOnly(true);
    txtMessageShown->setPlainText(txtMessage->text());
    txtMessageShown->setGeometry(txtMessage->geometry());
    txtMessage->hide();
}

void frmTrackingMessage::cmdOK_Click() {
    if (sendMode_) {
        // The date is the label's text, which is the moment the window opened, not the moment of
        // sending.
        const WorkflowMessage message{lblTxtFrom->text(), lblTxtTo->text(), lblTxtDate->text(), lblTxtStory->text(),
                                      txtMessage->text()};
        // The note is remembered unless delivery found no folder; the window closes either way.
        if (DeliverWorkflowMessage(message) != MessageDelivery::NoFolder) {
            QString remembered = txtMessage->text();
            // Only leading spaces are dropped: "  hello " is saved as "hello ", and an all-space
            // or empty note gives -1 and is saved empty.
            const qsizetype firstKept = remembered.indexOf(QRegularExpression(QStringLiteral("[^ ]")));
            WriteTrackingMessage(firstKept < 0 ? QString() : remembered.mid(firstKept));
        }
        accept();
        return;
    }
    RemoveShownMessage();
    accept();
}

void frmTrackingMessage::RemoveShownMessage() {
    if (!shown_)
        return;  // nothing was shown: whatever lies there now is newer
    const QString folder = LoginFolder();
    // Without a login folder nothing is deleted.
    if (!folder.isEmpty())
        DeleteMessageFileIfShown(folder, *shown_);
}

void frmTrackingMessage::cmdOpen_Click() {
    if (gStoryModified) {
        SaveStoryFile();
        // SaveStoryFile leaves the flag set when the story was not saved, which is how a refused
        // or cancelled save is detected.
        if (gStoryModified)
            return;  // not saved (refused, cancelled): the message stays on screen
    }
    // Reset because FindAndOpenStory only sets it on success.
    mStoryFound = false;
    FindAndOpenStory(gDirStories);
    // The message is removed whether or not the story was found.
    RemoveShownMessage();
    if (QWidget* main = StoryWindow())
        main->activateWindow();
    if (!mStoryFound)
        AppPrompts().Message(lblTxtStory->text() + QLatin1Char('\n') + gMsgUnknownStory, MessageIcon::Exclamation,
                             MessageButtons::OK, DefaultButton::First,
                             kProductName + QStringLiteral(" - ") + gAppVersion);
    accept();
}

void frmTrackingMessage::FindAndOpenStory(const QString& folder) {
    const std::optional<QString> path = FindStoryFile(folder, lblTxtStory->text());
    if (!path)
        return;
    const QFileInfo file(*path);
    // LoadStoryXML takes no arguments, so the story's folder, name and full path are placed in the
    // globals before it is called.
    gStoryFolder = file.path();
    gStoryFileName = file.fileName();
    gOpenStoryPath = *path;
    LoadStoryXML();
    mStoryFound = true;
}

void frmTrackingMessage::done(int result) {
    // Every way of closing (OK, Open, Cancel, Escape, the close box) ends here, so the window
    // pointers are cleared before QDialog finishes.
    Form_Unload();
    QDialog::done(result);
}

void frmTrackingMessage::Form_Unload() {
    if (unloaded_)
        return;
    // Guards against a second run from the destructor after done().
    unloaded_ = true;
    // Gone for the poll at once, though deleted later.
    if (theReceiveWindow == this)
        theReceiveWindow = nullptr;
    if (theSendWindow == this)
        theSendWindow = nullptr;
}

frmTrackingMessage* ReceivedMessageWindow() {
    return theReceiveWindow.data();
}

bool TrackingMessageBeingComposed() {
    return !theSendWindow.isNull();
}

void ShowTrackingMessageToSend(const QString& recipient, const QString& storyFileName, QWidget* parent) {
    // Set before the window is built; exec blocks until it closes, and the window is destroyed on
    // return.
    gTrackingMessageSend = true;
    frmTrackingMessage window(recipient, storyFileName, parent);
    window.exec();
}

void ShowReceivedTrackingMessage(QWidget* parent) {
    // Only one message window at a time; the active-modal check also covers a send window still
    // running exec.
    if (ReceivedMessageWindow() || TrackingMessageBeingComposed() || QApplication::activeModalWidget())
        return;
    gTrackingMessageSend = false;
    // Deletes itself on close through WA_DeleteOnClose, set in the private constructor.
    auto* window = new frmTrackingMessage(parent);
    window->show();
}

}  // namespace qb
