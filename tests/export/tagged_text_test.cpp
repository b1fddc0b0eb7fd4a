// What the three tagged-text writers share: one staged story with the characters that need care
// ("R&D <x>", a no-break space, €, œ, Œ, a tab mark, two touching notes, characters Windows-1252
// lacks) written by each, the bytes of characters the code page lacks, the workflow mode's folder
// tree, the dispatch and a story that does not parse.

#include <QDir>
#include <QFileInfo>

#include "core/config_export_exchange.h"
#include "core/config_workflow.h"
#include "export/tagged_text.h"
#include "tagged_text_fixture.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::SetStyleTable;

// Each string is converted under both MissingCharacter policies. Characters the code page has come
// out as their own bytes either way; for the others, UnicodeTag writes the code point in hex
// inside <0x...>, and Nearest writes a close ASCII spelling or "?".
TEST(TaggedTextBytes, CharactersTheCodePageLacks) {
    const struct {
        const char16_t* text;
        const char* unicodeTag;
        const char* nearest;
    } cases[] = {
        {u"é€œ\u00A0", "\xE9\x80\x9C\xA0", "\xE9\x80\x9C\xA0"},  // in the code page: its bytes
        {u"\u0100", "<0x0100>", "A"},                             // Ā: the letter without its accent
        {u"\u01D8", "<0x01D8>", "u"},                             // ǘ: both accents go
        {u"\uFB01", "<0xFB01>", "fi"},                            // the ligature spelled out
        {u"\u2011\u2212\u0142", "<0x2011><0x2212><0x0142>", "--l"},
        {u"\u03C9", "<0x03C9>", "?"},                             // ω: nothing near
        {u"\U0001F600", "<0x1F600>", "?"},                        // one character, one mark
        {u"\U0001D400", "<0x1D400>", "A"},                        // mathematical bold A
    };
    // The two supplementary-plane cases are surrogate pairs in UTF-16, yet each yields one tag and
    // one fallback, so the conversion works per code point rather than per UTF-16 unit.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(TaggedTextBytes(text, MissingCharacter::UnicodeTag), QByteArray(c.unicodeTag)) << c.unicodeTag;
        EXPECT_EQ(TaggedTextBytes(text, MissingCharacter::Nearest), QByteArray(c.nearest)) << c.unicodeTag;
    }
}

// One pass means text made by resolving a reference is not resolved again: "&amp;lt;" becomes
// "&lt;" and stays that way. "&#13;" is removed, which joins "a" and "b", and the "&lt;" already
// in the input is left as it is.
TEST(TaggedTextReferences, AmpersandsAreResolvedInOnePassAndCarriageReturnsDropped) {
    QString text = QStringLiteral("R&amp;D &amp;lt; &amp;amp; a&#13;b &lt;");
    ResolveEntityReferences(text);
    EXPECT_EQ(text, QStringLiteral("R&D &lt; &amp; ab &lt;"));
}

// Gives all three writers one configuration and stages exports/staged_tagged.xml as Match.xml in
// the send folder; every test except the last reads that story.
class TaggedTextExport : public test::TaggedExportTest {
protected:
    void SetUp() override {
        TaggedExportTest::SetUp();
        gInDesignPrologue = QStringLiteral("<Version:5>");
        gInDesignForms = {QStringLiteral("Brief")};
        gInDesignBoxBreaks = {false};
        gXPressPrologue = QStringLiteral("<v6.00>");
        // Both page-layout writers get the same five styles, keyed by form name, an underscore and
        // a part or role; only Brief_0 carries a tag, so "<Def>" is the one header line in both
        // outputs.
        for (auto [keys, names, tags] : {std::tuple{&gInDesignKeys, &gInDesignStyleNames, &gInDesignTags},
                                         std::tuple{&gXPressKeys, &gXPressStyleNames, &gXPressTags}})
            SetStyleTable(*keys, *names, *tags,
                          {{"Brief_0", "Title", "<Def>"},
                           {"Brief_6", "Text"},
                           {"Brief_Signature", "Sig"},
                           {"Brief_Caption", "Cap"},
                           {"Brief_Credit", "Cred"}});
        gEditWorksRootDB = QStringLiteral("DB");
        gEditWorksIncludePublication = gEditWorksIncludeSubSection = gEditWorksAccentsInPath = true;
        gEditWorksTextBox[0] = QStringLiteral("<@t0>");
        gEditWorksTextBox[6] = QStringLiteral("<@t6>");
        gEditWorksStyleText = QStringLiteral("<@txt>");
        gEditWorksStyleSignature = QStringLiteral("<@sig>");
        // Element and parent strings are joined around the image index, giving "Legend/0:caption="
        // and "Credit/0:credit=" in the QTrans output.
        gEditWorksCaptionElement = QStringLiteral("Legend/");
        gEditWorksCaptionParent = QStringLiteral(":caption=");
        gEditWorksCreditElement = QStringLiteral("Credit/");
        gEditWorksCreditParent = QStringLiteral(":credit=");
        Stage(QStringLiteral("exports/staged_tagged.xml"), QStringLiteral("Match.xml"));
        gExportSourceStory = gSendFolder + QStringLiteral("Match.xml");
    }
};

// InDesign escapes < and > with a backslash and writes missing characters as <0x...> tags. XPress
// and QTrans wrap the same characters as <\<> and <\>>, write the no-break space as <\!p> and fall
// back to near letters, so the line of two missing characters becomes "A ?". The signature,
// caption and credit keep their <, > and & untouched in all three.
TEST_F(TaggedTextExport, EachFormatWritesTheSharedStory) {
    EXPECT_EQ(Written(test::RunInDesign), QByteArray("<ANSI-WIN>\r\n"
                                                     "<Version:5>\r\n"
                                                     "<Def>\r\n"
                                                     "<ParaStyle:Title>R&D \\<x\\>\r\n"
                                                     "<ParaStyle:Text>12<0x00A0>\x80, \x9Cuvre \x8C,\tend.\r\n"
                                                     "<0x0100> <0x03C9>\r\n"
                                                     "<ParaStyle:Sig>A. <B> & C\r\n"
                                                     "<ParaStyle:Cap>Goal <1>\r\n"
                                                     "<ParaStyle:Cred>J. <Doe>\r\n"
                                                     "\r\n"));
    EXPECT_EQ(Written(test::RunXPress), QByteArray("<v6.00>\r\n"
                                                   "<Def>\r\n"
                                                   "@Title:R&D <\\<>x<\\>>\r\n"
                                                   "@Text:12<\\!p>\x80, \x9Cuvre \x8C,\tend.\r\n"
                                                   "A ?\r\n"
                                                   "@Sig:A. <B> & C\r\n"
                                                   "@Cap:Goal <1>\r\n"
                                                   "@Cred:J. <Doe>\r\n"
                                                   "\r\n"));
    EXPECT_EQ(Written(test::RunQTrans), QByteArray("<&FP\"DB:Daily:Sports:Football:\">\r\n"
                                                   "<&sh\"Brief\">\r\n"
                                                   "Story Quillbox 1.0.0 - Ann - Thursday 30/11/2006, 15:30\r\n"
                                                   "Photo 1: My goal.jpg\r\n"
                                                   "<@t0>R&D <\\<>x<\\>>\r\n"
                                                   "<@t6>12<\\!p>\x80, \x9Cuvre \x8C,\tend.\r\n"
                                                   "A ?\r\n"
                                                   "<@sig>A. <B> & C<@txt>\r\n"
                                                   "Legend/0:caption=Goal <1>\r\n"
                                                   "Credit/0:credit=J. <Doe>\r\n"
                                                   "\r\n"));
    // The logged path is not the send-folder copy that the writers read.
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/home/ann/Stories/Match.xml"));
}

// In workflow mode InDesign and XPress build a nested folder under gExportTextsDirectory and point
// both gExportDestinationFolder and gExportDestination into it. QTrans leaves the folder global
// alone, points the destination at the root, and creates nothing there.
TEST_F(TaggedTextExport, TheWorkflowModeBuildsTheFolderTreeForThePageLayoutFormatsOnly) {
    const QString root = scratch_.Path(QStringLiteral("Exports"));
    QDir().mkpath(root);
    gExportTextsDirectory = root;
    const QString folder = root + QStringLiteral("/Daily/12-03-2006/Sports/Football/Match");
    const struct {
        test::TaggedWriter writer;
        const char* name;
    } layouts[] = {{test::RunInDesign, "Match.txt"}, {test::RunXPress, "Match.xtg"}};
    for (const auto& layout : layouts) {
        // The root is rebuilt before each writer so the folder check cannot pass on a folder the
        // previous writer made.
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        // Cleared so the comparison shows that the writer itself set the folder.
        gExportDestinationFolder.clear();
        Written(layout.writer, kExportModeWorkflow);
        EXPECT_TRUE(QFileInfo(folder).isDir()) << layout.name;
        EXPECT_EQ(gExportDestinationFolder, folder);
        EXPECT_EQ(gExportDestination, folder + u'/' + QString::fromLatin1(layout.name));
    }
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    gExportDestinationFolder = QStringLiteral("left alone");
    Written(test::RunQTrans, kExportModeWorkflow);
    EXPECT_EQ(gExportDestinationFolder, QStringLiteral("left alone"));
    EXPECT_EQ(gExportDestination, root + QStringLiteral("/Match.txt"));
    EXPECT_TRUE(QDir(root).isEmpty());
}

// ExportForDestination picks the writer from the format name; InDesign and QTrans both write
// Match.txt and XPress writes Match.xtg.
TEST_F(TaggedTextExport, TheDispatchRunsEachWriter) {
    const struct {
        const char* format;
        const char* output;
    } cases[] = {{"InDesign", "Match.txt"}, {"XPress", "Match.xtg"}, {"EditWorksQTrans", "Match.txt"}};
    for (const auto& c : cases) {
        // Removing the output first means the existence check proves this run wrote it.
        QFile::remove(gSendFolder + QString::fromLatin1(c.output));
        QString logType;
        int mode = kExportModeFTP;
        ASSERT_TRUE(ExportForDestination(QString::fromLatin1(c.format), logType, mode)) << c.format;
        EXPECT_EQ(gExportFile, gSendFolder + QString::fromLatin1(c.output));
        EXPECT_TRUE(QFileInfo::exists(gExportFile)) << c.format;
    }
}

// Every writer must fail on a truncated story, write no file and leave the folder global alone,
// even in workflow mode. One OK answer is queued per writer, and three messages are expected, the
// first beginning with "Parsing error:" followed by the source path.
TEST_F(TaggedTextExport, AStoryThatDoesNotParseIsReportedAndNothingIsWritten) {
    StageBytes("<Story><Body>", QStringLiteral("Match.xml"));
    gExportDestinationFolder = QStringLiteral("left alone");
    for (const test::TaggedWriter writer : {test::RunInDesign, test::RunXPress, test::RunQTrans}) {
        prompts_.Answer(PromptAnswer::OK);
        int mode = kExportModeWorkflow;
        EXPECT_FALSE(writer(mode));
        EXPECT_FALSE(QFileInfo::exists(gExportFile));
        EXPECT_EQ(gExportDestinationFolder, QStringLiteral("left alone"));
    }
    ASSERT_EQ(prompts_.Messages().size(), 3);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Parsing error:") + gExportSourceStory));
}

}  // namespace
}  // namespace qb
