/*
 * Checks what the send window shows of staged stories. StagedStoryPreview turns a story's Body
 * into preview text, and SendParseErrorText formats a parse failure. ReadSendList gathers the
 * staged files with their photo and file references and keeps apart those that fail.
 * TransmissionLimitsText and SendListCaption build labels from the configuration globals.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/config_transmission.h"
#include "core/configuration.h"
#include "platform/xml/xml_parse_error.h"
#include "story/print_qstring.h"
#include "support/test_support.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"
#include "workflow/send_list.h"
#include "workflow/workflow_fixture.h"

namespace qb {
namespace {

using test::ScratchDir;
using test::StagedStory;
using test::WriteBytes;

// The preview of one staged story whose Body holds `body`.
QString Preview(const QString& body) {
    // Each preview gets a fresh folder, so files from other calls cannot mix in.
    ScratchDir folder;
    const QString path = folder.Path(QStringLiteral("s.xml"));
    WriteBytes(path, StagedStory(body));
    XmlParseError error;
    const std::optional<QString> preview = StagedStoryPreview(path, &error);
    EXPECT_TRUE(preview.has_value()) << error.reason.toStdString();
    // The marker makes a failed parse also fail the caller's comparison, beside the printed
    // reason.
    return preview.value_or(QStringLiteral("<did not parse>"));
}

TEST(WorkflowStoryPreview, PartsAsThePreviewTableGivesThem) {
    // Parts come in the order of their number, not the file's order, and <p/> becomes CRLF.
    // Attributes are ignored, <euro/>, <oe/>, <OE/> and <tab/> become their characters, and the
    // formatting tags drop while keeping their text.
    const struct {
        const char* body;
        const char* preview;
    } cases[] = {
        // Each part present ends with a line break, an empty one too; a missing one adds nothing.
        {"<TextBox0>Title</TextBox0><TextBox1/><TextBox6>a<p/>b</TextBox6>", "Title\r\n\r\na\r\nb\r\n"},
        {"<TextBox6>last</TextBox6><TextBox0>first</TextBox0>", "first\r\nlast\r\n"},
        {"<TextBox6 CharCount=\"3\" WordCount=\"1\">abc</TextBox6>", "abc\r\n"},
        {"<TextBox6><p/><p/></TextBox6>", "\r\n\r\n\r\n"},
        // The file's own tabs and line breaks go; its blanks stay.
        {"<TextBox6>one\r\n\ttwo  three</TextBox6>", "onetwo  three\r\n"},
        {"<TextBox6>5<euro/> <oe/>uf <OE/><tab/>x</TextBox6>", "5\u20ac \u0153uf \u0152\tx\r\n"},
        {"<TextBox6><b>b</b><i>i</i><u>u</u><sup>s</sup><inter1>1</inter1><inter2>2</inter2><inter3>3</inter3></TextBox6>",
         "bius123\r\n"},
        // A note directly in the part goes with its text; one nested deeper loses only its tags.
        {"<TextBox6>x<note>hidden</note>y</TextBox6>", "xy\r\n"},
        {"<TextBox6><b>x<note>kept</note></b>y</TextBox6>", "xkepty\r\n"},
        // Text that looks like markup shows as written; the escapes are undone once.
        {"<TextBox6>&lt;b&gt;bold&lt;/b&gt; &amp;lt; &quot;q&quot; &apos;</TextBox6>", "<b>bold</b> &lt; \"q\" '\r\n"},
        // Markup the table does not know stays as the file's markup.
        {"<TextBox6><span>s</span><b/><b class=\"x\">c</b></TextBox6>", "<span>s</span><b/><b class=\"x\">c\r\n"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Preview(QString::fromUtf8(c.body)), QString::fromUtf8(c.preview)) << c.body;
}

TEST(WorkflowStoryPreview, NoBodyIsEmptyAndABrokenFileSaysWhere) {
    ScratchDir folder;
    WriteBytes(folder.Path(QStringLiteral("none.xml")), StagedStory(QString()));
    // A story with no body parts previews as an empty string rather than none, and the error
    // pointer may be null.
    EXPECT_EQ(StagedStoryPreview(folder.Path(QStringLiteral("none.xml")), nullptr), QString());
    WriteBytes(folder.Path(QStringLiteral("broken.xml")), "<Story>\n  <Body><TextBox6>x</Body>\n</Story>\n");
    XmlParseError error;
    EXPECT_FALSE(StagedStoryPreview(folder.Path(QStringLiteral("broken.xml")), &error).has_value());
    EXPECT_EQ(error.line, 2);
    // The message holds the path, line and position, then the offending line with its indent
    // trimmed, then the parser's reason.
    EXPECT_EQ(SendParseErrorText(QStringLiteral("/up/broken.xml"), error),
              QStringLiteral("Parsing error:/up/broken.xml, line:2, pos:%1 <Body><TextBox6>x</Body> %2")
                  .arg(error.linepos)
                  .arg(error.reason));
}

TEST(WorkflowSendList, ListsWhatParsesWithItsReferences) {
    ScratchDir folder;
    const QString send = folder.Path() + QLatin1Char('/');
    WriteBytes(send + QStringLiteral("b.xml"),
               StagedStory(QString(), {QStringLiteral("file:///p%201.jpg"), QString()}, {QStringLiteral("doc.pdf")}));
    WriteBytes(send + QStringLiteral("a.XML"), StagedStory(QStringLiteral("<TextBox6>x</TextBox6>")));
    WriteBytes(send + QStringLiteral("c.xml"), "<Story>");
    WriteBytes(send + QStringLiteral(".d.xml"), "<Story>");
    // Only names ending in .xml, in any letter case, are read, in name order. A hidden name is
    // skipped outright, while a visible file that fails to parse goes to unreadable.
    const SendListContents contents = ReadSendList(send, kWorkflowSendList);
    ASSERT_EQ(contents.stories.size(), 2);
    EXPECT_EQ(contents.stories[0].fileName, QStringLiteral("a.XML"));
    EXPECT_EQ(contents.stories[1].fileName, QStringLiteral("b.xml"));
    // References come back as bare decoded names. An empty photo reference is kept as an empty
    // entry and still counts in photoCount.
    EXPECT_EQ(contents.stories[1].photos, (QStringList{"p 1.jpg", ""}));
    EXPECT_EQ(contents.stories[1].files, QStringList{"doc.pdf"});
    EXPECT_EQ(contents.photoCount(), 2);
    EXPECT_EQ(contents.fileCount(), 1);
    ASSERT_EQ(contents.unreadable.size(), 1);
    EXPECT_TRUE(contents.unreadable[0].errorText.startsWith(QStringLiteral("Parsing error: ") + send +
                                                            QStringLiteral("c.xml, line:1, pos:")))
        << contents.unreadable[0].errorText.toStdString();
}

// These cases change configuration globals, so the configuration is reset around each one.
class WorkflowTexts : public ::testing::Test {
protected:
    void SetUp() override { ResetConfiguration(); }
    void TearDown() override { ResetConfiguration(); }
};

TEST_F(WorkflowTexts, TheLimitsLabelHoldsTheLimitsThatAreSet) {
    const struct {
        int stories, photos, minSize, maxSize;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, ""},
        {5, 10, 0, 0, "Max stories by transmission=5\r\nMax photos by transmission=10"},
        {0, 0, 0, 500, "Max Size=500 KB"},
        {0, 0, 20, 0, "Min Size=20 KB"},
        {1, 2, 3, 4, "Max stories by transmission=1\r\nMax photos by transmission=2\r\nMin Size=3 KB\r\nMax Size=4 KB"},
    };
    for (const auto& c : cases) {
        gMaxStories = c.stories;
        gMaxImages = c.photos;
        gMinSizeImage = c.minSize;
        gMaxSizeImage = c.maxSize;
        // A limit of zero leaves its line out. The lines present keep the order stories, photos,
        // minimum, maximum, joined by CRLF, with the sizes in KB.
        EXPECT_EQ(TransmissionLimitsText(), QString::fromUtf8(c.text));
    }
    gMaxStories = 5;
    gMaxImages = 0;
    gMinSizeImage = gMaxSizeImage = 0;
    gMsgMaxStories = QStringLiteral("  Stories at most");  // the label's blanks are trimmed
    EXPECT_EQ(TransmissionLimitsText(), QStringLiteral("Stories at most=5"));
}

TEST_F(WorkflowTexts, TheSendListCaptionCountsFilesOnlyWhenTheyAreShown) {
    gOtherFilesVisible = false;
    // With other files hidden, their count is left out even when it is not zero; when shown, the
    // count takes the gTxtOtherFiles label.
    EXPECT_EQ(SendListCaption(2, 3, 1), QStringLiteral("Stories:2 / Photos:3"));
    gOtherFilesVisible = true;
    gTxtOtherFiles = QStringLiteral("Files");
    EXPECT_EQ(SendListCaption(0, 0, 1), QStringLiteral("Stories:0 / Photos:0 / Files:1"));
}

}  // namespace
}  // namespace qb
