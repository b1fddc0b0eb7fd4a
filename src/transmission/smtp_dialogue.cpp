/*
 * Runs one SMTP send over a QTcpSocket. Start resets the state and connects. Each readyRead is cut
 * into lines and gathered into whole replies, and Reply answers each accepted reply with the next
 * command. Every reply and every sent line goes out through Transcript. The dialogue ends through
 * End: Finished follows QUIT's reply or a refusal, and SocketError follows a socket failure.
 * running_ keeps anything from being handled after the end or an Abort.
 */
#include "transmission/smtp_dialogue.h"

#include <QTcpSocket>

#include "platform/text/text_codec.h"

namespace qb {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only the first three characters count, so "250-" continuation lines and a final "250 OK" both
// pass; a reply such as "221" or "550 …" is refused.
bool Accepted(const QString& reply) {
    const QStringView code = QStringView(reply).left(3);
    return code == u"220" || code == u"250" || code == u"354";
}

// The last line of a reply: three digits and a blank (or nothing) after them; "250-" goes on.
bool EndsReply(const QString& line) {
    // "250-SIZE" has '-' at index 3 and the reply goes on; "250 OK" ends it, and so does a line
    // shorter than four characters such as "250".
    return line.size() < 4 || line.at(3) != u'-';
}

}  // namespace

SmtpDialogue::SmtpDialogue(QObject* parent) : QObject(parent), Winsock1(new QTcpSocket(this)) {
    connect(Winsock1, &QTcpSocket::readyRead, this, &SmtpDialogue::Winsock1_DataArrival);
    connect(Winsock1, &QTcpSocket::errorOccurred, this, &SmtpDialogue::Winsock1_Error);
}

SmtpDialogue::~SmtpDialogue() = default;

// Known Qt socket errors map to fixed Winsock codes for the status text; any other error gets
// 10000 plus its Qt enum value.
int SmtpDialogue::WinsockErrorNumber(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10053;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::NetworkError: return 10050;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    default: return 10000 + int(error);
    }
}

void SmtpDialogue::Start(const QString& host, quint16 port, const QString& heloName, const QString& sender,
                         const QString& recipient, const QByteArray& data, const QString& dataEcho) {
    // Aborting first drops an earlier connection and its unread data, so the replies of two
    // dialogues never mix.
    Winsock1->abort();
    buffer_.clear();
    reply_.clear();
    heloName_ = heloName;
    sender_ = sender;
    recipient_ = recipient;
    data_ = data;
    dataEcho_ = dataEcho;
    state_ = State::Connecting;
    running_ = true;
    Winsock1->connectToHost(host, port);
}

void SmtpDialogue::Abort() {
    running_ = false;
    Winsock1->abort();
}

void SmtpDialogue::Winsock1_DataArrival() {
    buffer_ += Winsock1->readAll();
    qsizetype start = 0;
    // running_ is tested for each line because Reply may end the dialogue part-way through a
    // buffer; lines after the end are not handled.
    while (running_) {
        const qsizetype end = buffer_.indexOf('\n', start);
        if (end < 0) break;
        QByteArray line = buffer_.mid(start, end - start);
        start = end + 1;
        // A line ended by LF alone is taken as well; a trailing CR is cut so the code test sees
        // the bare text.
        if (line.endsWith('\r')) line.chop(1);
        const QString text = DecodeWindows1252(line);
        reply_ += text + kCrLf;
        if (!EndsReply(text)) continue;
        const QString reply = reply_;
        reply_.clear();
        Reply(reply);
    }
    // Only the lines already handled are dropped; an incomplete last line waits in buffer_ for the
    // next arrival.
    buffer_.remove(0, start);
}

void SmtpDialogue::Reply(const QString& reply) {
    emit Transcript(reply);
    // The reply to QUIT ends the dialogue whatever its code and counts as sent; an unaccepted
    // reply at any earlier state ends it as a refusal.
    if (state_ == State::QuitSent || !Accepted(reply)) {
        const bool sent = state_ == State::QuitSent;
        End();
        emit Finished(sent, reply);
        return;
    }
    switch (state_) {
    case State::Connecting:
        SendLine(QStringLiteral("HELO ") + heloName_);
        state_ = State::HeloSent;
        break;
    case State::HeloSent:
        SendLine(QStringLiteral("MAIL FROM:<") + sender_ + u'>');
        state_ = State::MailFromSent;
        break;
    case State::MailFromSent:
        SendLine(QStringLiteral("RCPT TO:<") + recipient_ + u'>');
        state_ = State::RcptToSent;
        break;
    case State::RcptToSent:
        SendLine(QStringLiteral("DATA"));
        state_ = State::DataSent;
        break;
    case State::DataSent:
        // The message bytes go out as given, while the transcript shows dataEcho_ instead, or
        // nothing when dataEcho_ is empty.
        Send(data_, dataEcho_);
        state_ = State::MessageSent;
        break;
    case State::MessageSent:
        SendLine(QStringLiteral("QUIT"));
        state_ = State::QuitSent;
        break;
    case State::QuitSent:
        break;
    }
}

void SmtpDialogue::SendLine(const QString& line) {
    Send(EncodeWindows1252(line) + "\r\n", line + kCrLf);
}

void SmtpDialogue::Send(const QByteArray& bytes, const QString& echo) {
    Winsock1->write(bytes);
    if (!echo.isEmpty()) emit Transcript(echo);
}

void SmtpDialogue::Winsock1_Error(QAbstractSocket::SocketError error) {
    if (!running_) return;  // the server closing after its reply to QUIT, or an abandoned send
    const QString description = Winsock1->errorString();
    End();
    emit SocketError(WinsockErrorNumber(error), description);
}

// running_ is cleared before the abort, so any error signal from this point on is ignored by
// Winsock1_Error.
void SmtpDialogue::End() {
    running_ = false;
    buffer_.clear();
    reply_.clear();
    data_.clear();
    Winsock1->abort();
}

}  // namespace qb
