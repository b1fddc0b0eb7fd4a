// The InDesign tagged-text export: the three-line inter-title example byte for byte, the part
// table's rules (paragraph-mark runs thinned, bold italic, box breaks), header lines chosen by the
// form's name as a prefix, and the stories the configuration or the story leaves bare.

#include "tagged_text_fixture.h"

namespace qb {
namespace {

using test::RunInDesign;
using test::SetStyleTable;

// Each test starts from two forms, Brief and Boxed, and a style table whose keys join a form name
// and a part with an underscore; an entry's optional third value is the tag written among the
// header lines.
class InDesignExport : public test::TaggedExportTest {
protected:
    void SetUp() override {
        TaggedExportTest::SetUp();
        gInDesignPrologue = QStringLiteral("<Version:5><FeatureSet:InDesign-Roman>");
        gInDesignForms = {QStringLiteral("Brief"), QStringLiteral("Boxed")};
        // The flags pair with the forms by position, so only Boxed gets box breaks; the test that
        // clears both lists shows the writer still runs with no entry for a form.
        gInDesignBoxBreaks = {false, true};
        // Keys end in a part number or a line kind (Inter1, Signature, Caption, Credit); only the
        // first three entries carry a tag, so only they add header lines, in table order.
        SetStyleTable(gInDesignKeys, gInDesignStyleNames, gInDesignTags,
                      {{"Brief_0", "Title", "<ParaStyleDef:Title>"},
                       {"Brief_6", "Text", "<ParaStyleDef:Text>"},
                       {"Brief_Inter1", "Head", "<ParaStyleDef:Head>"},
                       {"Brief_Signature", "Sig"},
                       {"Brief_Caption", "Cap"},
                       {"Brief_Credit", "Cred"},
                       {"Boxed_0", "Lead"},
                       {"Boxed_2", "Deck"}});
    }
    // Builds the metadata element naming the story's form; an empty argument gives an empty form
    // name, which header lookup treats as a prefix of every key.
    static QString Form(const char* form) {
        return QStringLiteral("<Form>") + QString::fromUtf8(form) + QStringLiteral("</Form>");
    }
};

TEST_F(InDesignExport, TheThreeLineInterTitleExampleByteForByte) {
    StageStory(Form("Brief") + QStringLiteral("<OriginalPath Name=\"/stories/Match.xml\"/>"),
               QStringLiteral("<Body><TextBox6 Name=\"Text\">Intro<p/><inter1>Title</inter1><p/>More</TextBox6></Body>"));
    // The first line and the CRLF endings come from the writer itself; the three tag lines come
    // from the Brief keys that have a tag, and each paragraph opens with its part's style except
    // the inter-title, which takes the Brief_Inter1 style in place of part 6's Text style. A blank
    // line closes the file.
    EXPECT_EQ(Written(RunInDesign), QByteArray("<ANSI-WIN>\r\n"
                                               "<Version:5><FeatureSet:InDesign-Roman>\r\n"
                                               "<ParaStyleDef:Title>\r\n"
                                               "<ParaStyleDef:Text>\r\n"
                                               "<ParaStyleDef:Head>\r\n"
                                               "<ParaStyle:Text>Intro\r\n"
                                               "<ParaStyle:Head>Title\r\n"
                                               "<ParaStyle:Text>More\r\n"
                                               "\r\n"));
    // The export file takes the staged story's base name with .txt in place of .xml, inside the
    // send folder.
    EXPECT_EQ(gExportFile, gSendFolder + QStringLiteral("Match.txt"));
    EXPECT_EQ(gExportDestination, QStringLiteral("Match.txt"));  // no texts folder on the server
    // The history entry records the OriginalPath named in the metadata, not the staged copy.
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/stories/Match.xml"));
}

TEST_F(InDesignExport, PartTableRows) {
    // Rows pair part 0 markup with the bytes the writer makes of it: one mark gives one break, two
    // still one, three and four give two; nested bold and italic merge into one Bold Italic
    // typeface; inter2 has no table entry, so it becomes a plain line.
    const struct {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"a<p/>b", "a\r\nb"},
        {"a<p/><p/>b", "a\r\nb"},  // k marks give ⌈k/2⌉ breaks
        {"a<p/><p/><p/>b", "a\r\n\r\nb"},
        {"a<p/><p/><p/><p/>b", "a\r\n\r\nb"},
        {"<b><i>x</i></b> <b>y</b> <i>z</i> <u>u</u> m<sup>2</sup>",
         "<cTypeface:Bold Italic>x<cTypeface:> <cTypeface:Bold>y<cTypeface:> <cTypeface:Italic>z<cTypeface:> "
         "<cUnderline:1>u<cUnderline:> m<cPosition:Superscript>2<cPosition:>"},
        {"line\n\tbreaks<tab/>tab", "linebreaks\ttab"},  // the file's own breaks and tabs are layout
        {"<inter2>no style</inter2>rest", "no style\r\nrest"},
        {"a<q>b</q>", "a<q>b</q>"},  // markup the table does not name passes
    };
    for (const auto& c : cases)
        EXPECT_EQ(Part0(RunInDesign, QString::fromUtf8(c.markup)), QByteArray(c.expected)) << c.markup;
}

TEST_F(InDesignExport, BoxBreaksEndPartsZeroToFiveOfABoxedFormOnly) {
    // Part 2 is empty and part 6 lies outside the break rule, so one body covers both edges.
    const QString body = QStringLiteral("<Body><TextBox0>a</TextBox0><TextBox2/><TextBox5>b</TextBox5>"
                                        "<TextBox6>c</TextBox6></Body>");
    StageStory(Form("Boxed"), body);
    // Part 5 has no style entry, so its line starts with the text alone; the box break follows
    // each part's text before the line ending, and part 6 ends without one.
    EXPECT_TRUE(Written(RunInDesign).endsWith("<ParaStyle:Lead>a<cNextXChars:Box>\r\n"
                                              "<ParaStyle:Deck><cNextXChars:Box>\r\n"  // an empty part keeps its line
                                              "b<cNextXChars:Box>\r\n"
                                              "c\r\n\r\n"));
    // Boxe is a prefix of Boxed and boxed differs only in case; neither takes Boxed's break flag,
    // unlike header lines, which are matched by prefix.
    for (const char* form : {"Brief", "Boxe", "boxed"}) {  // off, and the form is compared exactly
        StageStory(Form(form), body);
        EXPECT_FALSE(Written(RunInDesign).contains("<cNextXChars:Box>")) << form;
    }
}

TEST_F(InDesignExport, HeaderLinesAreTheTagsOfEveryKeyTheFormBegins) {
    // The table is replaced so that BriefLong_0 begins with Brief; Brief_6 has no tag and so never
    // adds a header line.
    SetStyleTable(gInDesignKeys, gInDesignStyleNames, gInDesignTags,
                  {{"Brief_0", "A", "<A>"}, {"BriefLong_0", "B", "<B>"}, {"Other_0", "C", "<C>"}, {"Brief_6", "D"}});
    const struct {
        QString metadata;
        const char* header;
    } cases[] = {
        {Form("Brief"), "<A>\r\n<B>\r\n"},  // a form whose name begins another's takes its entries too
        {Form("Other"), "<C>\r\n"},
        {Form(""), "<A>\r\n<B>\r\n<C>\r\n"},  // an empty form takes every form's
        {QString(), "<A>\r\n<B>\r\n<C>\r\n"},  // so does a story without a form
        {Form("None"), ""},
    };
    for (const auto& c : cases) {
        // Each story has an empty body, so the output is the two fixed lines, the header lines and
        // the closing blank line.
        StageStory(c.metadata, QString());
        EXPECT_EQ(Written(RunInDesign),
                  "<ANSI-WIN>\r\n<Version:5><FeatureSet:InDesign-Roman>\r\n" + QByteArray(c.header) + "\r\n")
            << c.metadata.toStdString();
    }
}

TEST_F(InDesignExport, AFormWithoutStylesWritesItsPartsBareAndNoSignatureOrImageLines) {
    // Form None begins no key, so the header is empty, part 0 has no style and is written as bare
    // lines, and the signature, caption and credit have no style to open a line with and are
    // dropped.
    StageStory(Form("None"), QStringLiteral("<Body><TextBox0>a<p/>b</TextBox0><Signature>S</Signature></Body>"
                                            "<Images><ImageBag><Caption>c</Caption><Credit>d</Credit></ImageBag></Images>"));
    EXPECT_EQ(Written(RunInDesign), QByteArray("<ANSI-WIN>\r\n<Version:5><FeatureSet:InDesign-Roman>\r\na\r\nb\r\n\r\n"));
}

TEST_F(InDesignExport, SignatureAndImageLinesNeedTextAndStyle) {
    StageStory(Form("Brief"), QStringLiteral("<Body><Signature></Signature></Body><Images>"
                                             "<ImageBag><Caption></Caption><Credit>Agency</Credit></ImageBag>"
                                             "<ImageBag><Caption>Goal</Caption></ImageBag></Images>"));
    // Lines follow the header in bag order: the first bag's empty caption adds nothing and its
    // credit comes next, then the second bag's caption.
    EXPECT_TRUE(Written(RunInDesign).endsWith("<ParaStyleDef:Head>\r\n"  // no line for the empty signature
                                              "<ParaStyle:Cred>Agency\r\n"
                                              "<ParaStyle:Cap>Goal\r\n"
                                              "\r\n"));
}

TEST_F(InDesignExport, AStoryWithoutMetadataHasNoHeadAndItsPartsUseTheEmptyFormName) {
    // The key _1 is the empty form name joined to part 1; Brief_1 is not chosen, since a story
    // without metadata has no form.
    SetStyleTable(gInDesignKeys, gInDesignStyleNames, gInDesignTags, {{"_1", "Loose", "<Def>"}, {"Brief_1", "Text"}});
    StageStory(std::nullopt, QStringLiteral("<Body><TextBox1>a</TextBox1></Body>"));
    // Without metadata the ANSI-WIN line, the prologue and the header lines are all missing; only
    // the body and the closing blank line remain.
    EXPECT_EQ(Written(RunInDesign), QByteArray("<ParaStyle:Loose>a\r\n\r\n"));
    EXPECT_EQ(gLogStoryFile, QString());  // no history entry follows
}

TEST_F(InDesignExport, AnEmptyConfigurationNeverStopsTheWriter) {
    gInDesignPrologue.clear();
    gInDesignForms.clear();
    gInDesignBoxBreaks.clear();
    SetStyleTable(gInDesignKeys, gInDesignStyleNames, gInDesignTags, {});
    // With no prologue an empty line still stands in its place, and with no styles the inter-title
    // and text are written bare, each on its own line.
    StageStory(Form("Brief"), QStringLiteral("<Body><TextBox6><inter1>T</inter1><p/>x</TextBox6></Body>"));
    EXPECT_EQ(Written(RunInDesign), QByteArray("<ANSI-WIN>\r\n\r\nT\r\nx\r\n\r\n"));
}

}  // namespace
}  // namespace qb
