/*
 * Builds and runs the mail window, a modal dialog filled from the configuration when it opens. Its
 * message can be the current story's text. Send turns the form into a MailEnvelope, composes the
 * mail and hands its encoded data to the SmtpDialogue. The dialogue answers through three signals:
 * Transcript text goes to the debug box, while Finished and SocketError end the send through
 * EndSend, which gives back the cursor and the Send button that cmdSend_Click took. The XML and
 * photo boxes can be used only while the current-story box is checked, and Send stays disabled
 * until the message box holds text.
 */
#include "transmission/frm_smtp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>
#include <QTreeWidget>

#include "attachments/attachment_controls.h"
#include "core/config_metadata_fields.h"
#include "core/config_transmission.h"
#include "core/globals.h"
#include "core/window_menus.h"
#include "editor/paragraph_marks.h"
#include "editor/story_controls.h"
#include "export/story_rtf_assembly.h"
#include "platform/widgets/control_factory.h"
#include "platform/dates/date_formats.h"
#include "platform/files/paths.h"
#include "platform/prompts/prompts.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"
#include "platform/widgets/status_bar.h"
#include "platform/widgets/tree_nodes.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "transmission/mail_attachments.h"
#include "transmission/smtp_dialogue.h"
#include "transmission/smtp_message.h"
#include "transmission/transmission_services.h"

namespace qb {

namespace {

// Every line of the composed mail and of its debug echo ends with this pair, whatever the text
// boxes used.
const QString kCrLf = QStringLiteral("\r\n");

// Plain text format, so a caption from the configuration that looks like HTML is shown as typed
// and not rendered.
QLabel* Label(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = NewControl<QLabel>(parent, name);
    label->setText(caption);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Each part that holds more than blanks, as plain text followed by a line break, put together in
// the draft as every other way out of the editor puts the story together: without its notes and
// bookmarks, each no-break mark the no-break space it stands for, without the paragraph marks
// shown on screen.
QString CurrentStoryText() {
    // Without the editor's controls there is no story to take, and the message stays empty.
    if (!ControlRegistry<StoryControls>::Has()) return QString();
    RichTextBox& draft = *StoryUi().rtfDraft;
    // The draft box is emptied first so that only the story appended below is read back, not what
    // an earlier export left in it.
    draft.SetText(QString());
    {
        // The guard's scope ends right after the append, so it is gone before the text is read
        // back.
        const DraftWithoutLayout quiet(draft);
        AppendStoryLeaving(draft);
    }
    return WithoutParagraphMarks(draft.Text());
}

// The message box's text with its no-break spaces, which the box's plain text turns into blanks.
QString MessageText(const QPlainTextEdit& box) {
    // The raw text keeps U+00A0, but it marks line and paragraph breaks with U+2029 and U+2028;
    // both become LF, so the body's lines split as the box showed them.
    return box.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

// The tags of the nodes after the root whose key begins with the letter: the attachments' paths.
QStringList AttachmentPaths(const QTreeWidget* tree, QChar letter) {
    // A missing tree gives an empty list, so sending photos without an attachments panel adds
    // nothing.
    QStringList paths;
    if (!tree) return paths;
    const QList<QTreeWidgetItem*> nodes = AllNodes(*tree);
    // Starts at 1 to pass over the root, which comes first in AllNodes. With nodes root, "I1" and
    // "I2" in the images tree and letter 'I', the tags of the two photos are returned.
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        if (NodeKey(nodes[i]).startsWith(letter)) paths << NodeTag(nodes[i]);
    }
    return paths;
}

QString StampNow() {
    // The long date, " à " and the time, put before each send's result in the status bar.
    return FormatLongDate(QDate::currentDate()) + QStringLiteral(" à ") + FormatTime(QTime::currentTime());
}

}  // namespace

frmSMTP::frmSMTP(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSMTP"));
    setModal(true);
    BuildControls();
    Form_Load();
}

frmSMTP::~frmSMTP() {
    // Stops any dialogue still running, so the closed window gets no more signals from its
    // connection.
    Winsock1->Abort();
    // A send still in progress left the wait cursor on the window; it is taken off here, as
    // EndSend would have done.
    if (testAttribute(Qt::WA_SetCursor)) unsetCursor();
}

void frmSMTP::BuildControls() {
    auto* layout = new QGridLayout(this);
    // txtServer and txtSender are labels and not edit boxes: the server and sender come from the
    // configuration and cannot be changed here.
    lblServer = Label(this, QStringLiteral("lblServer"), QStringLiteral("SMTP server"));
    txtServer = Label(this, QStringLiteral("txtServer"), QString());
    lblSender = Label(this, QStringLiteral("lblSender"), QStringLiteral("Sender email"));
    txtSender = Label(this, QStringLiteral("txtSender"), QString());
    lblRecipient = Label(this, QStringLiteral("lblRecipient"), QStringLiteral("Recipient email"));
    lstRecipients = NewControl<QComboBox>(this, QStringLiteral("lstRecipients"));
    // Editable, so an address not in the configured list can be typed; cmdSend_Click reads
    // currentText, not the chosen item.
    lstRecipients->setEditable(true);
    lblSubject = Label(this, QStringLiteral("lblSubject"), QStringLiteral("Subject"));
    txtSubject = NewControl<QLineEdit>(this, QStringLiteral("txtSubject"));
    chkCurrentStory = NewControl<QCheckBox>(this, QStringLiteral("chkCurrentStory"));
    chkCurrentStory->setText(QStringLiteral("Send current story"));
    chkXMLStory = NewControl<QCheckBox>(this, QStringLiteral("chkXMLStory"));
    chkXMLStory->setText(QStringLiteral("Send XML story"));
    chkImages = NewControl<QCheckBox>(this, QStringLiteral("chkImages"));
    chkImages->setText(QStringLiteral("Send photos"));
    lblMessage = Label(this, QStringLiteral("lblMessage"), QStringLiteral("Message text"));
    txtMessage = NewControl<QPlainTextEdit>(this, QStringLiteral("txtMessage"));
    lblDebug = Label(this, QStringLiteral("lblDebug"), QStringLiteral("Debug"));
    txtDebug = NewControl<QPlainTextEdit>(this, QStringLiteral("txtDebug"));
    txtDebug->setReadOnly(true);
    cmdSend = NewControl<QPushButton>(this, QStringLiteral("cmdSend"));
    cmdSend->setText(QStringLiteral("Send"));
    cmdCancel = NewControl<QPushButton>(this, QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    // One panel, addressed as panel 1 throughout this window.
    StatusBarSMTP = new StatusBar(1, this);
    StatusBarSMTP->setObjectName(QStringLiteral("StatusBarSMTP"));
    Winsock1 = new SmtpDialogue(this);
    Winsock1->setObjectName(QStringLiteral("Winsock1"));

    layout->addWidget(lblServer, 0, 0);
    layout->addWidget(txtServer, 0, 1, 1, 3);
    layout->addWidget(lblSender, 1, 0);
    layout->addWidget(txtSender, 1, 1, 1, 3);
    layout->addWidget(lblRecipient, 2, 0);
    layout->addWidget(lstRecipients, 2, 1, 1, 3);
    layout->addWidget(lblSubject, 3, 0);
    layout->addWidget(txtSubject, 3, 1, 1, 3);
    layout->addWidget(chkCurrentStory, 4, 1);
    layout->addWidget(chkXMLStory, 4, 2);
    layout->addWidget(chkImages, 4, 3);
    layout->addWidget(lblMessage, 5, 0, 1, 2);
    layout->addWidget(lblDebug, 5, 2, 1, 2);
    layout->addWidget(txtMessage, 6, 0, 1, 2);
    layout->addWidget(txtDebug, 6, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 7, 0, 1, 4);
    layout->addWidget(StatusBarSMTP, 8, 0, 1, 4);
    // Only the row of the two text boxes grows with the window, and columns 1 and 3 share any
    // extra width, so the message and debug boxes stay about the same width.
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);

    connect(chkCurrentStory, &QCheckBox::toggled, this, [this] { chkCurrentStory_Click(); });
    connect(txtMessage, &QPlainTextEdit::textChanged, this, [this] { txtMessage_Change(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Every piece of the SMTP exchange the dialogue reports goes to the debug box, which
    // AppendDebug fills only when debugging is on.
    connect(Winsock1, &SmtpDialogue::Transcript, this, &frmSMTP::AppendDebug);
    connect(Winsock1, &SmtpDialogue::Finished, this, [this](bool sent, const QString& reply) {
        // Every ending beeps: success, SMTP refusal or socket error.
        AppPrompts().Beep();
        if (sent) {
            EndSend(StampNow() + QStringLiteral(" - ") + gMsgSentTo + u' ' + lstRecipients->currentText());
        } else {
            // The server's last reply ends with CRLF. Chopping every trailing CR and LF keeps the
            // status on one line: "550 no such user\r\n" is shown as "550 no such user".
            QString quoted = reply;
            while (quoted.endsWith(u'\n') || quoted.endsWith(u'\r')) quoted.chop(1);
            EndSend(StampNow() + QStringLiteral(" - SMTP Error: ") + quoted);
        }
    });
    connect(Winsock1, &SmtpDialogue::SocketError, this, [this](int number, const QString& description) {
        AppPrompts().Beep();
        // A socket failure is shown without the date stamp, unlike the two endings above.
        EndSend(QStringLiteral("Winsock Error number ") + QString::number(number) + u':' + description);
    });
    resize(720, 480);
}

void frmSMTP::Form_Load() {
    // The window takes its title from the tools menu entry, with its accelerator ampersands
    // removed, so it is titled as the entry that opened it, in the configured language.
    if (ControlRegistry<MenuControls>::Has() && MenusUi().mnuToolsSMTP)
        setWindowTitle(MenusUi().mnuToolsSMTP->text().remove(u'&'));
    // The debug label and box are shown only when SMTP debugging is configured; AppendDebug checks
    // the same flag.
    lblDebug->setVisible(gSMTPDebug);
    txtDebug->setVisible(gSMTPDebug);

    // A configuration without these texts leaves the design captions: a button without a caption
    // cannot be told from the other.
    SetCaptionWhenNotEmpty(cmdSend, gTxtUpload);
    SetCaptionWhenNotEmpty(cmdCancel, gTxtCancel);
    SetCaptionWhenNotEmpty(lblServer, gTxtToolsSMTPLabelServer);
    SetCaptionWhenNotEmpty(lblSender, gTxtToolsSMTPLabelSender);
    SetCaptionWhenNotEmpty(lblRecipient, gTxtToolsSMTPLabelRecipient);
    SetCaptionWhenNotEmpty(lblSubject, gTxtToolsSMTPLabelSubject);
    SetCaptionWhenNotEmpty(lblMessage, gTxtToolsSMTPLabelMessage);
    SetCaptionWhenNotEmpty(chkCurrentStory, gTxtToolsSMTPCurrentStory);
    SetCaptionWhenNotEmpty(chkXMLStory, gTxtToolsSMTPXMLStory);
    SetCaptionWhenNotEmpty(chkImages, gTxtToolsSMTPImages);

    // The story can only be sent when the editor has both a file name and a folder;
    // EncodeStoryForMail is given the two joined.
    chkCurrentStory->setEnabled(!gStoryFileName.isEmpty() && !gStoryFolder.isEmpty());
    // The XML and photo boxes wait for chkCurrentStory_Click, and Send for txtMessage_Change.
    chkXMLStory->setEnabled(false);
    chkImages->setEnabled(false);
    cmdSend->setEnabled(false);

    txtServer->setText(gSMTPServerName);
    txtSender->setText(gEmail);
    // The list is read from index 1, so entry 0 of gSMTPRecipients is never offered.
    for (int i = 1; i < gSMTPRecipients.size(); ++i) lstRecipients->addItem(gSMTPRecipients[i]);
    // The first recipient is chosen when there is one; with none the combo box starts blank for a
    // typed address.
    lstRecipients->setCurrentIndex(lstRecipients->count() > 0 ? 0 : -1);
    txtDebug->clear();
}

void frmSMTP::SetStoryBoxesReadOnly(bool readOnly) {
    for (QWidget* box : {static_cast<QWidget*>(txtSubject), static_cast<QWidget*>(txtMessage)}) {
        QPalette palette = box->palette();
        // The color is taken from the dialog's own palette: the Button color when locked, the Base
        // color otherwise, so a read-only box looks different from one that can be typed in.
        palette.setColor(QPalette::Base, QWidget::palette().color(readOnly ? QPalette::Button : QPalette::Base));
        box->setPalette(palette);
    }
    txtSubject->setReadOnly(readOnly);
    txtMessage->setReadOnly(readOnly);
}

void frmSMTP::chkCurrentStory_Click() {
    const bool story = chkCurrentStory->isChecked();
    if (story) {
        txtSubject->setText(gStoryFileName);
        // Filling the box fires textChanged, so Send is enabled when the story has text.
        txtMessage->setPlainText(CurrentStoryText());
    } else {
        txtSubject->clear();
        txtMessage->clear();
        // Unchecking the story also unchecks XML and photos, so a later send cannot attach the
        // story's files to a typed message.
        chkXMLStory->setChecked(false);
        chkImages->setChecked(false);
    }
    SetStoryBoxesReadOnly(story);
    chkXMLStory->setEnabled(story);
    chkImages->setEnabled(story);
}

void frmSMTP::txtMessage_Change() {
    // Send is enabled by any text at all, blanks included.
    cmdSend->setEnabled(!txtMessage->document()->isEmpty());
}

void frmSMTP::cmdSend_Click() {
    // Wait cursor and a disabled Send last until EndSend, which each way out of the send below
    // calls.
    setCursor(Qt::WaitCursor);
    cmdSend->setEnabled(false);
    // The previous result is cleared so the panel only ever shows this send's outcome.
    StatusBarSMTP->SetPanelText(1, QString());

    MailEnvelope envelope;
    envelope.appVersion = gAppVersion;
    envelope.author = gAuthor;
    envelope.sender = gEmail.trimmed();
    envelope.recipient = lstRecipients->currentText().trimmed();
    // An address goes into a command line and a header as it stands: one that could end the line
    // or the brackets early is refused before anything is sent.
    for (const QString* address : {&envelope.sender, &envelope.recipient}) {
        // A refused address ends the send before anything is composed or sent; the message's "###"
        // shows the address after CleanHeaderText.
        if (!IsSafeMailAddress(*address)) {
            AppPrompts().Beep();
            EndSend(QString(gMsgInvalidEmailAddress).replace(QStringLiteral("###"), CleanHeaderText(*address)));
            return;
        }
    }

    QString attachments;
    const bool story = chkCurrentStory->isChecked();
    if (story && chkXMLStory->isChecked()) {
        // The story open in the editor, which the staging command's path may not name.
        const MailStoryBlock block = EncodeStoryForMail(JoinPath(gStoryFolder, gStoryFileName));
        // A story that does not parse is reported and beeped, but the send goes on with the text
        // and any photos; block.text is empty then.
        if (!block.parseError.isEmpty()) {
            StatusBarSMTP->SetPanelText(1, block.parseError);
            AppPrompts().Beep();
        }
        attachments += block.text;
    }
    envelope.subject = txtSubject->text();
    envelope.body = MessageText(*txtMessage);
    // Photos and files go only with the story, and only when the attachments panel exists: 'I'
    // keys the images tree, 'F' the other-files tree.
    if (story && chkImages->isChecked() && ControlRegistry<AttachmentControls>::Has()) {
        attachments += EncodeMailFiles(AttachmentPaths(AttachmentsUi().treeImages, u'I') +
                                       AttachmentPaths(AttachmentsUi().treeOtherFiles, u'F'));
    }
    // The text box gives its lines with LF; the mail's lines end alike whatever they held.
    if (!attachments.isEmpty()) envelope.body += kCrLf + kCrLf + attachments;

    const MailText mail = ComposeMail(envelope);
    QString echo;
    for (const QString& header : mail.headers) {
        // The echo is the mail as the debug box will show it. In the From header each ">" becomes
        // " > ".
        echo += (header.startsWith(QStringLiteral("From: ")) ? QString(header).replace(u'>', QStringLiteral(" > ")) : header) +
                kCrLf;
    }
    echo += kCrLf;
    // With photos the body lines are left out of the echo, so the debug box stays small while the
    // whole mail is still sent.
    if (!chkImages->isChecked()) {
        for (const QString& line : mail.body) echo += line + kCrLf;
    }
    // The lone "." that ends an SMTP DATA section, echoed after the body.
    echo += QStringLiteral(".") + kCrLf;

    txtDebug->clear();
    // The server name is trimmed of blanks, and the port comes from RemotePort.
    Winsock1->Start(gSMTPServerName.trimmed(), quint16(RemotePort), HeloArgument(envelope.sender), envelope.sender,
                    envelope.recipient, EncodeMailData(mail), echo);
}

// The one panel spans the window, so that the result of a send can be read.
void frmSMTP::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first; the panel is then set to the new width, converted
    // from pixels to twips as the status bar expects.
    QDialog::resizeEvent(event);
    StatusBarSMTP->SetPanelWidth(1, PixelsToTwips(width(), Qt::Horizontal));
}

void frmSMTP::EndSend(const QString& status) {
    // EndSend is the common end of every send: the outcome goes into the panel, and the cursor and
    // Send button come back.
    StatusBarSMTP->SetPanelText(1, status);
    unsetCursor();
    cmdSend->setEnabled(true);
}

void frmSMTP::AppendDebug(const QString& text) {
    if (!gSMTPDebug) return;  // a transcript nobody sees would only cost the time of its copy
    QTextCursor end(txtDebug->document());
    end.movePosition(QTextCursor::End);
    // Text is inserted at the document's end through a cursor, so each piece of the exchange goes
    // on straight after the previous one, even when it is not a whole line.
    end.insertText(text);
}

void frmSMTP::cmdCancel_Click() {
    close();
}

QString frmSMTP::StatusText() const {
    // The outcome of the last send, as shown to the user.
    return StatusBarSMTP->PanelText(1);
}

void ShowSMTPWindow() {
    // The window lives on the stack: when exec returns it is destroyed, and its destructor aborts
    // any dialogue still in progress.
    frmSMTP window;
    window.exec();
}

}  // namespace qb
