/*
 * Checks the mail text sent over SMTP. ComposeMail turns a MailEnvelope into header lines and body
 * lines, and EncodeMailData turns those into the DATA bytes: CRLF line ends, a quoted-printable
 * body, doubled leading dots and the closing dot line. EncodeHeaderWords makes encoded words for
 * header text beyond ASCII, and IsSafeMailAddress decides whether an address may be used.
 * HeloArgument and MailFileName derive the HELO name and an attachment's file name. Each test
 * feeds fixed input and compares exact bytes or strings.
 */
#include <gtest/gtest.h>

#include "platform/text/mime_encoding.h"
#include "transmission/mail_attachments.h"
#include "transmission/smtp_message.h"

namespace qb {
namespace {

TEST(SmtpMessage, EveryLineEndsInCrLfAndALeadingDotIsDoubled) {
    MailEnvelope envelope;
    envelope.appVersion = QStringLiteral("1.0.0");
    envelope.author = QStringLiteral("Jane Doe");
    envelope.sender = QStringLiteral("jane@paper.example");
    envelope.recipient = QStringLiteral("desk@paper.example");
    envelope.subject = QStringLiteral("Café");
    // The body ends its lines with CRLF, a lone LF and a lone CR; each becomes one line ending in
    // CRLF, so five body lines come out. A line that is only a dot, and the line starting with
    // '.hidden', each get a second dot, so the body can never end the DATA early.
    envelope.body = QStringLiteral("First\r\n.\r\n.hidden\nuu line\rlast");
    // The subject holds a letter beyond ASCII and so comes out as an encoded word. The data ends
    // with the last body line, an empty line and then the lone dot.
    EXPECT_EQ(EncodeMailData(ComposeMail(envelope)),
              QByteArray("X-Mailer:Quillbox 1.0.0\r\n"
                         "From: \"Jane Doe\" <jane@paper.example>\r\n"
                         "To: <desk@paper.example>\r\n"
                         "Subject:=?UTF-8?B?Q2Fmw6k=?=\r\n"
                         "MIME-Version: 1.0\r\n"
                         "Content-Type: text/plain; charset=\"UTF-8\"\r\n"
                         "Content-Transfer-Encoding: quoted-printable\r\n"
                         "\r\n"
                         "First\r\n"
                         "..\r\n"
                         "..hidden\r\n"
                         "uu line\r\n"
                         "last\r\n"
                         "\r\n.\r\n"));
}

// Lines longer than a mail line may be are cut with soft breaks that never split a code, and a
// dot that a soft break brings to the start of a line is doubled like any other.
TEST(SmtpMessage, TheBodyIsQuotedPrintableInLinesOfAtMost76Characters) {
    MailEnvelope envelope;
    // Worked numbers: 74 'a' plus 'é' written as =C3=A9 would make 80 characters, so a soft break
    // '=' follows the 74 a's (75 characters) and the code moves whole to the next line. The 75 c's
    // plus '=' make exactly 76, so the break falls before '.d', whose dot is then doubled. '='
    // becomes =3D, the space before the line end becomes =20 and the trailing tab becomes =09.
    envelope.body = QString(74, u'a') + QStringLiteral("é.b\r\n") + QString(75, u'c') + QStringLiteral(".d= \r\nend\t");
    const QByteArray data = EncodeMailData(ComposeMail(envelope));
    EXPECT_TRUE(data.endsWith("\r\n\r\n" + QByteArray(74, 'a') + "=\r\n=C3=A9.b\r\n" + QByteArray(75, 'c') +
                              "=\r\n..d=3D=20\r\nend=09\r\n\r\n.\r\n"))
        << data.constData();
}

TEST(SmtpMessage, HeaderTextBeyondAsciiBecomesEncodedWordsOfWholeCharacters) {
    // ASCII text passes unchanged unless it could be read as an encoded word, in which case it is
    // encoded too. In the last case 12 euro signs and 'ab' make 38 bytes, and the 4-byte emoji
    // would go past 39. The emoji therefore opens the second word whole, never split across words.
    // Words are joined by CRLF and a space.
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("Plain subject"), QStringLiteral("Plain subject")},
        {QStringLiteral("=?not a word?="), QStringLiteral("=?UTF-8?B?PT9ub3QgYSB3b3JkPz0=?=")},
        {QStringLiteral("€"), QStringLiteral("=?UTF-8?B?4oKs?=")},
        // 13 euro signs are 39 bytes: the fourteenth opens a second word.
        {QString(14, QChar(0x20AC)), QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(QString(13, QChar(0x20AC)).toUtf8().toBase64()) +
                                         QStringLiteral("?=\r\n =?UTF-8?B?4oKs?=")},
        {QStringLiteral("€€€€€€€€€€€€ab😀"), QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(QStringLiteral("€€€€€€€€€€€€ab").toUtf8().toBase64()) +
                                          QStringLiteral("?=\r\n =?UTF-8?B?8J+YgA==?=")},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(EncodeHeaderWords(text), encoded) << text.toStdString();

    MailEnvelope envelope;
    // A name beyond ASCII becomes an encoded word, and the address is folded onto a continuation
    // line after it.
    envelope.author = QStringLiteral("Zoë \"Z\" \\");
    envelope.sender = QStringLiteral("zoe@paper.example");
    EXPECT_EQ(ComposeMail(envelope).headers[1], QStringLiteral("From: =?UTF-8?B?Wm/DqyAiWiIgXA==?=\r\n <zoe@paper.example>"));
    // An ASCII-only name is quoted instead, with its quotes and backslash each escaped by a
    // backslash.
    envelope.author = QStringLiteral("Jane \"J\" \\");
    EXPECT_EQ(ComposeMail(envelope).headers[1], QStringLiteral("From: \"Jane \\\"J\\\" \\\\\" <zoe@paper.example>"));
}

TEST(SmtpMessage, ControlCharactersNeverReachAHeader) {
    MailEnvelope envelope;
    envelope.author = QStringLiteral("Jane\r\nBcc: x@y");
    envelope.subject = QStringLiteral("Hello\r\nBcc: evil@example.org\t!");
    // CR, LF and the tab are dropped rather than replaced, so the text runs together ('JaneBcc:
    // x@y') and stays on its own header line. The sender is empty, so the From line ends in <>.
    const MailText mail = ComposeMail(envelope);
    EXPECT_EQ(mail.headers[1], QStringLiteral("From: \"JaneBcc: x@y\" <>"));
    EXPECT_EQ(mail.headers[3], QStringLiteral("Subject:HelloBcc: evil@example.org!"));
}

TEST(SmtpMessage, AnAddressBeyondPrintableAsciiOrThatCouldBreakItsLineOrBracketsIsUnsafe) {
    // Only printable ASCII with no space and no angle bracket passes. CR, LF, a space, '<', '>', a
    // control byte, DEL, an accented letter, a trailing no-break space and a full-width at sign
    // each fail, while the punctuation of the last case passes.
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("desk@paper.example"), true},
        {QStringLiteral("a.b-c+d@x.example"), true},
        {QStringLiteral("desk@paper.example>\r\nRCPT TO:<evil@x"), false},
        {QStringLiteral("desk@paper.example\n"), false},
        {QStringLiteral("desk @paper.example"), false},
        {QStringLiteral("<desk@paper.example"), false},
        {QStringLiteral("desk@paper.example>"), false},
        {QStringLiteral("desk\x01@paper.example"), false},
        {QStringLiteral("desk\x7f@paper.example"), false},
        {QStringLiteral("rédaction@paper.example"), false},
        {QStringLiteral("desk@paper.example") + QChar(0x00A0), false},
        {QStringLiteral("desk＠paper.example"), false},
        {QStringLiteral("!#$%&'*+/=?^_`{|}~-@x.example"), true},
    };
    for (const auto& [address, safe] : cases) EXPECT_EQ(IsSafeMailAddress(address), safe) << address.toStdString();
}

// Half of a surrogate pair, which a line-end pattern refuses to read, does not keep the body
// from being cut at its line ends.
TEST(SmtpMessage, TextThatIsNotWellFormedIsCutAtItsLineEndsToo) {
    MailEnvelope envelope;
    envelope.body = QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("\r\nb\rc") + QChar(0xD800) + QStringLiteral("\nd");
    const MailText mail = ComposeMail(envelope);
    EXPECT_EQ(mail.body, (QStringList{QStringLiteral("a") + QChar(0xDC00), QStringLiteral("b"),
                                      QStringLiteral("c") + QChar(0xD800), QStringLiteral("d")}));
    // The lone halves stay in their lines in ComposeMail's output, but EncodeMailData writes each
    // one as =EF=BF=BD, the UTF-8 replacement character.
    EXPECT_TRUE(EncodeMailData(mail).endsWith("\r\na=EF=BF=BD\r\nb\r\nc=EF=BF=BD\r\nd\r\n\r\n.\r\n"));
}

TEST(SmtpMessage, HeloTakesTheSenderUpToItsAt) {
    // The argument is everything before the @; with no @ it is the whole sender.
    EXPECT_EQ(HeloArgument(QStringLiteral("jane.doe@paper.example")), QStringLiteral("jane.doe"));
    EXPECT_EQ(HeloArgument(QStringLiteral("jane")), QStringLiteral("jane"));
}

TEST(MailAttachments, AnHrefBecomesTheNameItsBlockCarries) {
    // The last part of a file URL or a Windows path is taken and percent-decoded, and its spaces
    // become underscores. Percent-encoded UTF-8 comes back as letters, and a bare name is kept as
    // it is.
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("file:///home/jane/photos/harbour%20at%20dawn.jpg"), QStringLiteral("harbour_at_dawn.jpg")},
        {QStringLiteral("file:///C:/Photos/vue%20du%20port.jpg"), QStringLiteral("vue_du_port.jpg")},
        {QStringLiteral("file:///home/jane/%C3%A9t%C3%A9.jpg"), QStringLiteral("été.jpg")},
        {QStringLiteral("C:\\Photos\\old name.jpg"), QStringLiteral("old_name.jpg")},
        {QStringLiteral("plain.jpg"), QStringLiteral("plain.jpg")},
    };
    for (const auto& [href, name] : cases) EXPECT_EQ(MailFileName(href), name) << href.toStdString();
}

}  // namespace
}  // namespace qb
