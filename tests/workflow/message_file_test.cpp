/*
 * Checks the message file kept in a workflow folder. MessageFileBytes writes five CRLF-ended lines
 * in Windows-1252: sender, recipient, date and time, story and text. ParseMessageFile reads them
 * back, and WriteMessageFile and ReadMessageFile keep the single file in a folder.
 * HeldToMessageLimits cuts the fields to what a reader takes back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/test_support.h"
#include "workflow/message_file.h"

namespace qb {

// Lets gtest print a failing WorkflowMessage as its five fields between brackets, split by '|'. It
// sits in qb beside the type so that argument-dependent lookup finds it.
void PrintTo(const WorkflowMessage& m, std::ostream* os) {
    *os << '[' << m.sender.toStdString() << '|' << m.recipient.toStdString() << '|' << m.dateTime.toStdString() << '|'
        << m.story.toStdString() << '|' << m.text.toStdString() << ']';
}

namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// A message as the send window builds it: its story is empty, and its text mixes accented letters
// with a euro sign and a dash that each fit one code-page byte.
const WorkflowMessage kFromSendWindow{QStringLiteral("Jane Doe"), QStringLiteral("Sport"),
                                      QStringLiteral("03/02/2026 14:05"), QString(),
                                      QStringLiteral("Caf\u00e9 r\u00e9sum\u00e9 \u20ac5 \u2013 see the page")};

TEST(WorkflowMessageFile, RoundTripIsByteExact) {
    // Each of the five lines is closed by CRLF, and the empty fourth line is the missing story.
    // Parsing these bytes and writing them again must give the same bytes.
    const QByteArray bytes = "Jane Doe\r\nSport\r\n03/02/2026 14:05\r\n\r\nCaf\xe9 r\xe9sum\xe9 \x80" "5 \x96 see the page\r\n";
    EXPECT_EQ(MessageFileBytes(kFromSendWindow), bytes);
    EXPECT_EQ(ParseMessageFile(bytes), kFromSendWindow);
    EXPECT_EQ(MessageFileBytes(ParseMessageFile(bytes)), bytes);

    // Every byte a Windows-1252 file can hold comes back as it was.
    QByteArray all;
    // Only bytes 0x20 to 0xFF go into the fourth line; the control bytes below 0x20, CR and LF
    // among them, are left out.
    for (int byte = 0x20; byte < 0x100; ++byte) all += char(byte);
    const QByteArray file = "a\r\nb\r\nc\r\n" + all + "\r\n\r\n";
    EXPECT_EQ(MessageFileBytes(ParseMessageFile(file)), file);
}

TEST(WorkflowMessageFile, WhatTheCodePageLacksAndLineBreaksAreWrittenSafely) {
    WorkflowMessage message{QStringLiteral("\u0141ukasz"), QStringLiteral("Jane"), QStringLiteral("d"),
                            QStringLiteral("Story.xml"), QStringLiteral("two\r\nlines\nand\rmore \U0001F600")};
    // A character the code page lacks becomes one '?', and a surrogate pair does too. CRLF, LF and
    // CR inside a field each become one space.
    EXPECT_EQ(MessageFileBytes(message), QByteArray("?ukasz\r\nJane\r\nd\r\nStory.xml\r\ntwo lines and more ?\r\n"));
}

TEST(WorkflowMessageFile, ShortLongAndUnixFilesRead) {
    const struct {
        QByteArray bytes;
        WorkflowMessage message;
    } cases[] = {
        {"Jane\r\nPaul\r\n1/2/2026 10:00\r\n", {"Jane", "Paul", "1/2/2026 10:00", "", ""}},
        {"Jane\nPaul\nd\nStory.xml\nHello\n", {"Jane", "Paul", "d", "Story.xml", "Hello"}},
        {"Jane\r\nPaul\r\nd\r\n\r\nno final break", {"Jane", "Paul", "d", "", "no final break"}},
        {"a\r\nb\r\nc\r\nd\r\ne\r\nsixth\r\nseventh\r\n", {"a", "b", "c", "d", "e"}},
        {"", {}},
        {"\r\n\r\n\r\n\r\n\r\n", {}},
    };
    // Missing fields stay empty and LF alone also ends a line. A last line without a break still
    // counts, lines past the fifth are ignored, and empty input gives a default message.
    for (const auto& c : cases)
        EXPECT_EQ(ParseMessageFile(c.bytes), c.message) << c.bytes.toStdString();
}

TEST(WorkflowMessageFile, TheLastWriterWinsAndTheReaderFindsAnyCase) {
    ScratchDir folder;
    EXPECT_FALSE(ReadMessageFile(folder.Path()).has_value());
    ASSERT_TRUE(WriteMessageFile(folder.Path(), kFromSendWindow));
    WorkflowMessage second = kFromSendWindow;
    second.text = QStringLiteral("second");
    ASSERT_TRUE(WriteMessageFile(folder.Path(), second));
    EXPECT_EQ(ReadMessageFile(folder.Path()), second);
    // Each write replaces the one file and leaves nothing beside it.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"{msg}.txt"});

    // A message left under another letter case is replaced, not kept beside the new one.
    QFile::rename(folder.Path(QStringLiteral("{msg}.txt")), folder.Path(QStringLiteral("{MSG}.TXT")));
    // The reader finds the name in any letter case, and the next write removes the upper-case file
    // in favour of the lower-case name.
    EXPECT_EQ(ReadMessageFile(folder.Path()), second);
    ASSERT_TRUE(WriteMessageFile(folder.Path(), kFromSendWindow));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"{msg}.txt"});

    // A write into a missing folder fails and does not create the folder.
    EXPECT_FALSE(WriteMessageFile(folder.Path(QStringLiteral("missing")), kFromSendWindow));
    EXPECT_FALSE(QDir(folder.Path(QStringLiteral("missing"))).exists());
}

TEST(WorkflowMessageFile, TheDateLineIsTheShortDateAndTheTime) {
    // The date has no leading zeros, and the 59 seconds are dropped.
    EXPECT_EQ(MessageDateTime(QDateTime(QDate(2026, 2, 3), QTime(14, 5, 59))), QStringLiteral("2/3/2026 14:05"));
}

// A message longer than a reader takes is held to the limits when written, so that what the
// reader gets is the whole of what was written; a pair of surrogates is never split.
TEST(WorkflowMessageFile, ALongMessageIsHeldToWhatTheReaderReadsBack) {
    ScratchDir folder;
    const QString longName(3 * kMessageFieldLimit, u'n');
    WorkflowMessage message{longName, QStringLiteral("Sport"), QStringLiteral("d"), longName,
                            QString(kMessageTextLimit - 1, u'a') + QStringLiteral("\U0001F600") + QString(70000, u'b')};
    bool cut = false;
    // Sender and story keep their first kMessageFieldLimit characters. In the text, the limit
    // falls between the halves of the emoji, so the whole pair goes and kMessageTextLimit - 1
    // characters remain.
    const WorkflowMessage held = HeldToMessageLimits(message, &cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(held.sender, longName.left(kMessageFieldLimit));
    EXPECT_EQ(held.story, longName.left(kMessageFieldLimit));
    EXPECT_EQ(held.text, QString(kMessageTextLimit - 1, u'a'));
    // The function clears the flag when nothing is cut.
    HeldToMessageLimits(held, &cut);
    EXPECT_FALSE(cut);

    // WriteMessageFile applies the same limits itself: the file stays within kLargestMessageFile
    // and reads back as the held message.
    ASSERT_TRUE(WriteMessageFile(folder.Path(), message));
    EXPECT_LE(ReadBytes(folder.Path(kMessageFileName)).size(), kLargestMessageFile);
    EXPECT_EQ(ReadMessageFile(folder.Path()), held);
}

}  // namespace
}  // namespace qb
