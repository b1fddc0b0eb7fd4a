#include <gtest/gtest.h>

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
    envelope.body = QStringLiteral("First\r\n.\r\n.hidden\nuu line\rlast");
    EXPECT_EQ(EncodeMailData(ComposeMail(envelope)),
              QByteArray("X-Mailer:Quillbox 1.0.0\r\n"
                         "From: \"Jane Doe\" <jane@paper.example>\r\n"
                         "To: <desk@paper.example>\r\n"
                         "Subject:Caf\xe9\r\n"
                         "Content-Type: text/plain; charset=\"ISO-8859-1\"\r\n"
                         "\r\n"
                         "First\r\n"
                         "..\r\n"
                         "..hidden\r\n"
                         "uu line\r\n"
                         "last\r\n"
                         "\r\n.\r\n"));
}

TEST(SmtpMessage, ControlCharactersNeverReachAHeader) {
    MailEnvelope envelope;
    envelope.author = QStringLiteral("Jane\r\nBcc: x@y");
    envelope.subject = QStringLiteral("Hello\r\nBcc: evil@example.org\t!");
    const MailText mail = ComposeMail(envelope);
    EXPECT_EQ(mail.headers[1], QStringLiteral("From: \"JaneBcc: x@y\" <>"));
    EXPECT_EQ(mail.headers[3], QStringLiteral("Subject:HelloBcc: evil@example.org!"));
}

TEST(SmtpMessage, AnAddressThatCouldBreakItsLineOrBracketsIsUnsafe) {
    const QList<std::pair<QString, bool>> cases{
        {QStringLiteral("desk@paper.example"), true},
        {QStringLiteral("a.b-c+d@x.example"), true},
        {QStringLiteral("desk@paper.example>\r\nRCPT TO:<evil@x"), false},
        {QStringLiteral("desk@paper.example\n"), false},
        {QStringLiteral("desk @paper.example"), false},
        {QStringLiteral("<desk@paper.example"), false},
        {QStringLiteral("desk@paper.example>"), false},
        {QStringLiteral("desk\x01@paper.example"), false},
    };
    for (const auto& [address, safe] : cases) EXPECT_EQ(IsSafeMailAddress(address), safe) << address.toStdString();
}

TEST(SmtpMessage, HeloTakesTheSenderUpToItsAt) {
    EXPECT_EQ(HeloArgument(QStringLiteral("jane.doe@paper.example")), QStringLiteral("jane.doe"));
    EXPECT_EQ(HeloArgument(QStringLiteral("jane")), QStringLiteral("jane"));
}

TEST(MailAttachments, AnHrefBecomesTheNameItsBlockCarries) {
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
