#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "export/uuencode.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

QByteArray Bytes(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += char((i * 37 + 11) & 0xFF);  // every bit pattern soon, zeros and 0xFF among them
    return bytes;
}

TEST(UUEncodeFile, LinesOfFortyFiveBytesAndALastLineThatClaimsOnlyWhatIsThere) {
    const struct {
        int size;
        QStringList dataLines;  // length character and data character count of each line
    } cases[] = {
        // A multiple of 45 has no empty data line before the grave accent, which is the line of
        // length 0: uudecode stops at the first one and would miss "end".
        {0, {}},
        {14, {QStringLiteral(".20")}},  // 14 bytes, padded to 15: 20 characters
        {80, {QStringLiteral("M60"), QStringLiteral("C48")}},
        {90, {QStringLiteral("M60"), QStringLiteral("M60")}},
        {100, {QStringLiteral("M60"), QStringLiteral("M60"), QStringLiteral("*16")}},
    };
    test::ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = dir.Path(QStringLiteral("photo %1.jpg").arg(c.size));
        WriteBytes(path, Bytes(c.size));
        const std::optional<QString> text = UUEncodeFile(path);
        ASSERT_TRUE(text);
        QStringList lines = text->split(QLatin1Char('\n'));
        EXPECT_FALSE(text->contains(QLatin1Char('\r')));
        EXPECT_EQ(lines.takeFirst(), QStringLiteral("begin 664 photo_%1.jpg").arg(c.size));
        EXPECT_EQ(lines.takeLast(), QString());  // the text ends with a line feed
        EXPECT_EQ(lines.takeLast(), QStringLiteral("end"));
        EXPECT_EQ(lines.takeLast(), QStringLiteral("`"));
        QStringList shape;
        for (const QString& line : lines)
            shape << line.left(1) + QString::number(line.size() - 1);
        EXPECT_EQ(shape, c.dataLines);
        for (const QString& line : lines)
            for (const QChar ch : line)
                EXPECT_TRUE(ch >= u' ' && ch <= u'_') << line.toStdString();

        // uudecode gives the file back.
        if (QStandardPaths::findExecutable(QStringLiteral("uudecode")).isEmpty())
            continue;
        const QString decoded = dir.Path(QStringLiteral("decoded"));
        QProcess uudecode;
        uudecode.start(QStringLiteral("uudecode"), {QStringLiteral("-o"), decoded});
        ASSERT_TRUE(uudecode.waitForStarted());
        uudecode.write(text->toLatin1());
        uudecode.closeWriteChannel();
        ASSERT_TRUE(uudecode.waitForFinished(30000));
        EXPECT_EQ(uudecode.exitCode(), 0) << uudecode.readAllStandardError().toStdString();
        EXPECT_EQ(ReadBytes(decoded), Bytes(c.size));
    }
}

TEST(UUEncodeFile, ThreeBytesBecomeFourSixBitCharacters) {
    test::ScratchDir dir;
    WriteBytes(dir.Path(QStringLiteral("cat")), "Cat");
    EXPECT_EQ(UUEncodeFile(dir.Path(QStringLiteral("cat"))), QStringLiteral("begin 664 cat\n#0V%T\n`\nend\n"));
}

TEST(UUEncodeFile, AMissingFileIsAnErrorForTheCaller) {
    test::ScratchDir dir;
    QString error;
    EXPECT_EQ(UUEncodeFile(dir.Path(QStringLiteral("none.jpg")), &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace qb
