#include "transmission/smtp_message.h"

#include <QRegularExpression>

#include "platform/text/text_codec.h"

namespace qb {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QString CleanHeaderText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (!IsControl(c)) clean += c;
    }
    return clean;
}

bool IsSafeMailAddress(const QString& address) {
    for (const QChar c : address) {
        if (IsControl(c) || c.isSpace() || c == u'<' || c == u'>') return false;
    }
    return true;
}

QString HeloArgument(const QString& sender) {
    const qsizetype at = sender.indexOf(u'@');
    return at < 0 ? sender : sender.left(at);
}

MailText ComposeMail(const MailEnvelope& envelope) {
    MailText mail;
    mail.headers << QStringLiteral("X-Mailer:Quillbox ") + CleanHeaderText(envelope.appVersion)
                 << QStringLiteral("From: \"") + CleanHeaderText(envelope.author) + QStringLiteral("\" <") +
                        envelope.sender + u'>'
                 << QStringLiteral("To: <") + envelope.recipient + u'>'
                 << QStringLiteral("Subject:") + CleanHeaderText(envelope.subject)
                 << QStringLiteral("Content-Type: text/plain; charset=\"ISO-8859-1\"");
    // Uuencoded blocks end their lines with LF alone and typed text with CR LF: every kind of line
    // end is one line end on the wire.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    mail.body = envelope.body.split(lineEnd);
    return mail;
}

QByteArray EncodeMailData(const MailText& mail) {
    qsizetype size = 16;
    for (const QString& line : mail.headers) size += line.size() + 2;
    for (const QString& line : mail.body) size += line.size() + 3;
    QByteArray data;
    data.reserve(size);
    for (const QString& line : mail.headers) data += EncodeWindows1252(line) + kCrLf;
    data += kCrLf;
    for (const QString& line : mail.body) {
        // A line that begins with "." would otherwise read as the end of the data or lose its dot.
        if (line.startsWith(u'.')) data += '.';
        data += EncodeWindows1252(line) + kCrLf;
    }
    data += kCrLf + '.' + kCrLf;
    return data;
}

}  // namespace qb
