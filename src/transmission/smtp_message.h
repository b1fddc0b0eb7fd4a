#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qb {

// The plain-text mail the mail window sends: its header lines, a blank line, the body. Nothing
// here touches a socket.

// The text with every control character removed (CR and LF among them): what a header may hold.
QString CleanHeaderText(const QString& text);

// An address that can go between "<" and ">" in a command and a header: printable ASCII only
// (the mail says nothing of another charset for its addresses), without blank, "<" or ">".
bool IsSafeMailAddress(const QString& address);

// The HELO argument: the sender address up to its "@" (the whole address without one).
QString HeloArgument(const QString& sender);

struct MailEnvelope {
    QString appVersion;
    QString author;     // the From name
    QString sender;     // trimmed, checked with IsSafeMailAddress
    QString recipient;  // trimmed, checked with IsSafeMailAddress
    QString subject;    // cleaned with CleanHeaderText
    QString body;       // lines separated by CR LF, LF or CR
};

struct MailText {
    // X-Mailer, From, To, Subject, MIME-Version, Content-Type, Content-Transfer-Encoding; text
    // outside printable ASCII in the names and the subject is encoded words
    QStringList headers;
    QStringList body;     // one entry per line of the body
};

MailText ComposeMail(const MailEnvelope& envelope);

// What follows the server's go-ahead for DATA, every line ending in CR LF: the headers, the blank
// line, the body lines as UTF-8 in quoted-printable with a leading "." doubled, then the end of
// the data ("." alone on a line, after one blank line).
QByteArray EncodeMailData(const MailText& mail);

}  // namespace qb
