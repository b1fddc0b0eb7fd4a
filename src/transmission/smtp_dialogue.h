#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace qb {

// One SMTP exchange without authentication or encryption, as a state machine driven by the
// socket's arrivals: HELO, MAIL FROM, RCPT TO, DATA, the message, QUIT. Replies are taken as whole
// lines, and a reply of several lines ("250-…" up to "250 …") as one reply. A reply beginning
// "220", "250" or "354" moves the dialogue one step; any other one ends it, which after QUIT is
// the success. There is no time-out: a server that never answers leaves the dialogue waiting.
class SmtpDialogue : public QObject {
    Q_OBJECT

public:
    enum class State { Connecting = 0, HeloSent, MailFromSent, RcptToSent, DataSent, MessageSent, QuitSent };

    explicit SmtpDialogue(QObject* parent = nullptr);
    ~SmtpDialogue() override;

    // Connects and runs the dialogue. `data` is the whole message as EncodeMailData gives it;
    // `dataEcho` is what the transcript shows for it.
    void Start(const QString& host, quint16 port, const QString& heloName, const QString& sender,
               const QString& recipient, const QByteArray& data, const QString& dataEcho);
    // Drops the connection; nothing more is reported.
    void Abort();

    bool Running() const { return running_; }
    State CurrentState() const { return state_; }

    QTcpSocket* Winsock1 = nullptr;

    // The Winsock number of a socket error ("Winsock Error number " n ":" description).
    static int WinsockErrorNumber(QAbstractSocket::SocketError error);

signals:
    // A reply as received, and each line sent, each ending in CR LF.
    void Transcript(const QString& text);
    // The dialogue is over: `sent` after the reply to QUIT; otherwise `reply` is the refusal.
    void Finished(bool sent, const QString& reply);
    void SocketError(int number, const QString& description);

private:
    void Winsock1_DataArrival();
    void Winsock1_Error(QAbstractSocket::SocketError error);
    void Reply(const QString& reply);
    void Send(const QByteArray& bytes, const QString& echo);
    void SendLine(const QString& line);
    void End();

    bool running_ = false;
    State state_ = State::Connecting;
    QByteArray buffer_;  // bytes of a reply not yet complete
    QString reply_;      // the lines of a reply of several lines received so far
    QString heloName_, sender_, recipient_;
    QByteArray data_;
    QString dataEcho_;
};

}  // namespace qb
