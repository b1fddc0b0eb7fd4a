#include "transmission/smtp_message.h"

#include "platform/text/mime_encoding.h"
#include "platform/text/text_codec.h"

namespace qb {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// The sender's name and address: the name a quoted string of ASCII, or encoded words (which a
// quoted string cannot hold), then the address on a folded line of its own, so that no line
// with encoded words grows past 76 characters.
QString NameAndAddress(const QString& name, const QString& address) {
    if (!IsPlainHeaderText(name))
        return EncodeHeaderWords(name) + QStringLiteral("\r\n <") + address + u'>';
    QString quoted = name;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + QStringLiteral("\" <") + address + u'>';
}

// The text cut at every line end, CR LF, LF or CR alike. Cut by hand: a pattern refuses text
// that is not well-formed UTF-16 (a lone surrogate pasted from elsewhere) and would leave the
// whole body one line; the UTF-8 encoder then writes such a surrogate as U+FFFD.
QStringList SplitAtLineEnds(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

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
        // Printable ASCII but the blank: the commands and the To header carry the address as bytes.
        if (c.unicode() <= u' ' || c.unicode() > u'~' || c == u'<' || c == u'>') return false;
    }
    return true;
}

QString HeloArgument(const QString& sender) {
    const qsizetype at = sender.indexOf(u'@');
    return at < 0 ? sender : sender.left(at);
}

MailText ComposeMail(const MailEnvelope& envelope) {
    MailText mail;
    // The text goes as UTF-8 in quoted-printable: every character of the story arrives, the
    // message stays 7-bit (the dialogue never asks the server for more), and a paragraph longer
    // than a mail line may be (998 bytes) goes in lines a reader joins again.
    mail.headers << QStringLiteral("X-Mailer:Quillbox ") + EncodeHeaderWords(CleanHeaderText(envelope.appVersion))
                 << QStringLiteral("From: ") + NameAndAddress(CleanHeaderText(envelope.author), envelope.sender)
                 << QStringLiteral("To: <") + envelope.recipient + u'>'
                 << QStringLiteral("Subject:") + EncodeHeaderWords(CleanHeaderText(envelope.subject))
                 << QStringLiteral("MIME-Version: 1.0")
                 << QStringLiteral("Content-Type: text/plain; charset=\"UTF-8\"")
                 << QStringLiteral("Content-Transfer-Encoding: quoted-printable");
    // Uuencoded blocks end their lines with LF alone and typed text with CR LF: every kind of line
    // end is one line end on the wire.
    mail.body = SplitAtLineEnds(envelope.body);
    return mail;
}

QByteArray EncodeMailData(const MailText& mail) {
    qsizetype size = 16;
    for (const QString& line : mail.headers) size += line.size() + 2;
    for (const QString& line : mail.body) size += line.size() * 3 / 2 + 3;
    QByteArray data;
    data.reserve(size);
    for (const QString& line : mail.headers) data += EncodeWindows1252(line) + kCrLf;
    data += kCrLf;
    for (const QString& line : mail.body) {
        for (const QByteArray& part : QuotedPrintableLines(EncodeUtf8(line))) {
            // A line that begins with "." would otherwise read as the end of the data or lose its dot.
            if (part.startsWith('.')) data += '.';
            data += part + kCrLf;
        }
    }
    data += kCrLf + '.' + kCrLf;
    return data;
}

}  // namespace qb
