// History entries appended to a stored story, as the send windows and the restore command do.

#include <QDate>
#include <QLabel>

#include "platform/dates/date_formats.h"
#include "platform/files/file_attributes.h"
#include "platform/xml/xml_document.h"
#include "print_qstring.h"
#include "story/story_services.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

// Each test writes its story into the scratch folder. It then calls AddLogToStoryFile, which works
// on the path in gLogStoryFile.
class HistoryAppender : public test::StoryWindowTest {
protected:
    // The bytes are written exactly as given, so a test can hand over malformed or oddly encoded
    // XML. gLogStoryFile is set here, so this must run before AddLogToStoryFile.
    QString Stored(const QByteArray& bytes) {
        const QString path = scratch_.Path(QStringLiteral("Stored.xml"));
        WriteBytes(path, bytes);
        gLogStoryFile = path;
        return path;
    }
    // The file is parsed again after the append. A failed load is recorded with the parser's
    // reason, but the document is still returned, so the later checks then run on an empty
    // document.
    XmlDocument Reload(const QString& path) {
        XmlDocument document;
        EXPECT_TRUE(document.load(path)) << document.parseError().reason.toStdString();
        return document;
    }
};

// The fixture already holds two Log entries and has placeholders for the last save. They get a
// date that is not today and a time no clock gives, so the checks below pass only if the appender
// rewrites both.
TEST_F(HistoryAppender, AppendsTheEntryAndRefreshesTheLastSaveAsTheWriterWritesIt) {
    QByteArray golden = ReadBytes(FixturePath(QStringLiteral("stories/metadata_keywords_taxonomy.xml")));
    golden.replace("{DATE}", "1/1/2020").replace("{TIME}", "99:99");
    const QString path = Stored(golden);
    // The file is made read-only first: the appender must clear that flag to write, and the check
    // after the call sees it cleared.
    ASSERT_TRUE(SetReadOnly(path, true));
    // The label's text is expected back as the Name attribute of LastSaveDate.
    W().lblLastSaveDate->setText(QStringLiteral("Saved"));
    // Author and log text hold <, > and &. They must be escaped when written for Reload to return
    // them unchanged.
    gAuthor = QStringLiteral("Max <Sender>");
    gLogText = QStringLiteral("Sent to A & B");
    QString type = QStringLiteral("F");
    // The type goes in by reference. A non-empty type like "F" is expected back as it was, and is
    // written as the entry's Type.
    EXPECT_TRUE(AddLogToStoryFile(type));
    EXPECT_EQ(type, QStringLiteral("F"));
    EXPECT_FALSE(IsReadOnly(path));
    XmlDocument document = Reload(path);
    const QList<XmlNode> logs = document.selectNodes(QStringLiteral("/Story/Logs/Log"));
    // Two entries come from the fixture and the appended one comes last, at index 2.
    ASSERT_EQ(logs.size(), 3);
    EXPECT_EQ(logs[2].text(), QStringLiteral("Sent to A & B"));
    EXPECT_EQ(logs[2].getAttribute(QStringLiteral("Type")), QStringLiteral("F"));
    const XmlNode metadata = document.selectSingleNode(QStringLiteral("/Story/Metadata"));
    // There is exactly one LastSaveDate, so the date is rewritten in place and not added next to
    // the old one.
    EXPECT_EQ(metadata.selectNodes(QStringLiteral("LastSaveDate")).size(), 1);
    const XmlNode date = metadata.selectSingleNode(QStringLiteral("LastSaveDate"));
    EXPECT_EQ(date.text(), FormatShortDate(QDate::currentDate()));
    EXPECT_EQ(date.getAttribute(QStringLiteral("Name")), QStringLiteral("Saved"));
    EXPECT_NE(metadata.selectSingleNode(QStringLiteral("LastSaveTime")).text(), QStringLiteral("99:99"));
    EXPECT_EQ(metadata.selectSingleNode(QStringLiteral("LastSaveAuthor")).text(), QStringLiteral("Max <Sender>"));
    // The rest of the story is as it was: the body text, byte for byte.
    EXPECT_TRUE(ReadBytes(path).contains("<TextBox6 CharCount=\"5\" WordCount=\"1\" Name=\"Part 7\">Text.</TextBox6>"));
    // The prolog keeps the fixture's ISO-8859-1 declaration, and the body check above shows other
    // content kept byte for byte.
    EXPECT_TRUE(ReadBytes(path).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\""));
}

// A story with no Logs and no Metadata gets a Logs element as the root's last child. The empty
// type writes no Type attribute, and no Metadata element is created.
TEST_F(HistoryAppender, AStoryWithoutLogsGetsThemAtItsEndAndAnEmptyTypeWritesNone) {
    const QString path = Stored("<Story AppName=\"Quillbox\"><Body><TextBox6>x</TextBox6></Body></Story>");
    gLogText = QStringLiteral("Restored");
    QString type;
    EXPECT_TRUE(AddLogToStoryFile(type));
    XmlDocument document = Reload(path);
    const XmlNode last = document.documentElement().lastChild();
    EXPECT_EQ(last.nodeName(), QStringLiteral("Logs"));
    EXPECT_FALSE(last.firstChild().hasAttribute(QStringLiteral("Type")));
    EXPECT_EQ(last.firstChild().text(), QStringLiteral("Restored"));
    EXPECT_TRUE(document.selectSingleNode(QStringLiteral("/Story/Metadata")).isNull());
}

// The Logs element is closed by a mismatched </Log> on the second line. The probe loads the file
// the same way, to supply the line position, source text and reason the message must quote.
TEST_F(HistoryAppender, AFileThatDoesNotParseIsReportedAndLeftAlone) {
    const QByteArray bytes = "<Story AppName=\"Quillbox\">\n<Logs></Log></Story>";
    const QString path = Stored(bytes);
    XmlDocument probe;
    ASSERT_FALSE(probe.load(path));
    // The OK answer is queued for the message box the parse failure raises.
    prompts_.Answer(PromptAnswer::OK);
    QString type = QStringLiteral("L");
    EXPECT_FALSE(AddLogToStoryFile(type));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    const XmlParseError& error = probe.parseError();
    // The message is "Parsing error:", the path, ", line:2, pos:", the column, then the trimmed
    // source text and the reason, separated by single spaces.
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Parsing error:") + path + QStringLiteral(", line:2, pos:") +
                                               QString::number(error.linepos) + QLatin1Char(' ') +
                                               error.srcText.trimmed() + QLatin1Char(' ') + error.reason);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
    // The failure also beeps, as the last prompt asked.
    EXPECT_EQ(prompts_.Asked().last().kind, PromptKind::Beep);
    // The bytes are unchanged: nothing is written back when the story does not parse.
    EXPECT_EQ(ReadBytes(path), bytes);
}

// A path with no file behind it is reported through the same parse-error message, with line and
// pos both 0, and no file is created there.
TEST_F(HistoryAppender, AMissingFileIsAParseErrorWithNoPlace) {
    gLogStoryFile = scratch_.Path(QStringLiteral("none.xml"));
    prompts_.Answer(PromptAnswer::OK);
    QString type = QStringLiteral("A");
    EXPECT_FALSE(AddLogToStoryFile(type));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Parsing error:") + gLogStoryFile +
                                                        QStringLiteral(", line:0, pos:0")));
    EXPECT_FALSE(QFile::exists(gLogStoryFile));
}

}  // namespace
}  // namespace qb
