// The EditWorks QTrans export: the path examples with both inclusions on and off and the path's
// other rules, the field lines of topics and keyword categories, the comment and its optional
// lines, photos numbered from 1 with captions and credits numbered from 0, the part table and the
// signature, a story without Metadata.

#include "core/config_export_exchange.h"
#include "tagged_text_fixture.h"

namespace qb {
namespace {

using test::RunQTrans;

// Fixture for the QTrans export. SetUp fixes the EditWorks settings to short markers so the
// expected strings below can be read directly: root "R", suffix "X" after the section level,
// prefix "Y" before the local section, and style tags for text, the first intertitle, the
// signature and TextBox6.
class QTransExport : public test::TaggedExportTest {
protected:
    void SetUp() override {
        TaggedExportTest::SetUp();
        gEditWorksRootDB = QStringLiteral("R");
        gEditWorksIncludePublication = true;
        gEditWorksIncludeSubSection = true;
        gEditWorksAccentsInPath = true;
        gEditWorksSuffixClassification = QStringLiteral("X");
        gEditWorksPrefixSection = QStringLiteral("Y");
        gEditWorksStyleText = QStringLiteral("<@txt>");
        gEditWorksStyleInter1 = QStringLiteral("<@i1>");
        gEditWorksStyleSignature = QStringLiteral("<@sig>");
        // Only box 6 gets a style here, so TextBox6 text comes out prefixed with "<@t6>"; other
        // boxes have no prefix unless a test sets one.
        gEditWorksTextBox[6] = QStringLiteral("<@t6>");
    }
    // Wraps the given elements in a Metadata root and returns only the path line built from it.
    // The load is checked so that a malformed case fails loudly instead of yielding a path from an
    // empty element.
    static QString PathLine(const QString& metadata) {
        XmlDocument document;
        EXPECT_TRUE(document.loadXML(QStringLiteral("<Metadata>") + metadata + QStringLiteral("</Metadata>")));
        return EditWorksPathLine(document.documentElement());
    }
    const QString comment_ = QStringLiteral("Story Quillbox 1.0.0 - Ann - Thursday 30/11/2006, 15:30\r\n");
};

// Every level has a distinct one-letter value, so each letter's place in the expected path shows
// which level fills which slot.
const QString kAllLevels = QStringLiteral(
    "<Publication>P</Publication><Classification>C</Classification><SectionGeneral>S</SectionGeneral>"
    "<SubSectionGeneral>T</SubSectionGeneral><SectionLocal>L</SectionLocal><SubSectionLocal>U</SubSectionLocal>");

// Traced with both inclusions on: root R, publication P, classification C, general section S plus
// suffix X, general subsection T, prefix Y plus local section L, local subsection U, each followed
// by ":". Turning both inclusions off drops P and U, but T stays.
TEST_F(QTransExport, ThePathExamplesWithBothInclusionsOnAndOff) {
    EXPECT_EQ(PathLine(kAllLevels), QStringLiteral("<&FP\"R:P:C:SX:T:YL:U:\">"));
    gEditWorksIncludePublication = false;
    gEditWorksIncludeSubSection = false;
    EXPECT_EQ(PathLine(kAllLevels), QStringLiteral("<&FP\"R:C:SX:T:YL:\">"));
}

TEST_F(QTransExport, PathRules) {
    // With the suffix cleared, the section levels appear bare, so only the slot structure is under
    // test.
    gEditWorksSuffixClassification.clear();
    gEditWorksIncludePublication = false;
    const struct {
        const char* metadata;
        const char* line;
    } cases[] = {
        {"<SectionGeneral>S</SectionGeneral>", "<&FP\"R::S:\">"},  // neither publication nor classification
        {"<Publication>P</Publication>", "<&FP\"R:P:\">"},        // the publication without classification
        {"<Classification>a/b</Classification><SubSectionLocal>U/</SubSectionLocal>", "<&FP\"R:a:b:U:\">"},
        {"", "<&FP\"R:\">"},
    };
    // Streaming the metadata names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(PathLine(QString::fromUtf8(c.metadata)), QString::fromUtf8(c.line)) << c.metadata;
}

// With accents off, only the path line is folded: "Bâle" becomes "Bale" and "Économie" becomes
// "Economie". The form line, the author in the comment line and the body keep their accents. The
// expectation is converted to Latin-1 because the output is compared as bytes.
TEST_F(QTransExport, AccentsLeaveThePathLineOnly) {
    gEditWorksRootDB = QStringLiteral("Bâle");
    gEditWorksAccentsInPath = false;
    StageStory(QStringLiteral("<Classification>Économie</Classification><Form>Brève</Form><Author>Zoé</Author>"),
               QStringLiteral("<Body><TextBox6>Déjà</TextBox6></Body>"));
    EXPECT_EQ(Written(RunQTrans), QStringLiteral("<&FP\"Bale::EconomieX:\">\r\n"
                                                 "<&sh\"Brève\">\r\n"
                                                 "Story Quillbox 1.0.0 - Zoé - Thursday 30/11/2006, 15:30\r\n"
                                                 "<@t6>Déjà\r\n"
                                                 "\r\n")
                                      .toLatin1());
}

// Only a Topic whose FormalItem is numeric gives a taxonomy line. Empty, non-numeric and missing
// FormalItem values drop out. CategoryIndex counts from 1 into gEditWorksKeywords, so 1 selects
// K1. 0 and 0.5 (which rounds to 0) fall outside the list, as do 5, 99999, "x" and a missing
// index. Index 2 selects an empty name and is dropped. Both 3.5 and 4.5 round to 4, so both select
// K4.
TEST_F(QTransExport, FieldLinesOfTopicsAndKeywordCategories) {
    gEditWorksTaxonomy = QStringLiteral("TAX");
    gEditWorksKeywords = {QStringLiteral("K1"), QString(), QStringLiteral("K3"), QStringLiteral("K4")};
    StageStory(QStringLiteral("<Taxonomy><Topic FormalItem=\"15000000\">Sport</Topic><Topic FormalItem=\"\">None</Topic>"
                              "<Topic FormalItem=\"abc\">Word</Topic><Topic>Bare</Topic></Taxonomy><Keywords>"
                              "<Keyword CategoryIndex=\"1\">one</Keyword>"
                              "<Keyword CategoryIndex=\"0\">zero</Keyword>"
                              "<Keyword CategoryIndex=\"0.5\">half</Keyword>"
                              "<Keyword CategoryIndex=\"4.5\">four and a half</Keyword>"
                              "<Keyword CategoryIndex=\"3.5\">three and a half</Keyword>"
                              "<Keyword CategoryIndex=\"5\">five</Keyword>"
                              "<Keyword CategoryIndex=\"2\">no field name</Keyword>"
                              "<Keyword CategoryIndex=\"x\">not numeric</Keyword>"
                              "<Keyword CategoryIndex=\"99999\">too large</Keyword>"
                              "<Keyword>no category</Keyword></Keywords>"),
               QString());
    EXPECT_EQ(Written(RunQTrans), QByteArray("<&FP\"R:X:\">\r\n"
                                             "<&xf(TAX,\"Sport\")>\r\n"
                                             "<&xf(K1,\"one\")>\r\n"
                                             "<&xf(K4,\"four and a half\")>\r\n"  // halves go to the even neighbour
                                             "<&xf(K4,\"three and a half\")>\r\n"
                                             "Story Quillbox 1.0.0 -  - Thursday 30/11/2006, 15:30\r\n"
                                             "\r\n"));
    // Clearing the taxonomy name removes the topic line entirely rather than writing an empty
    // field name.
    gEditWorksTaxonomy.clear();
    EXPECT_FALSE(Written(RunQTrans).contains("TAX"));
}

// Exercises the optional lines. The comment prefix "<&c>" goes before the comment line. The labels
// add "Date:" and "District:" lines. The local subsection "North/East" becomes "North:East" in the
// path, in the District line and in the "<@sub>" box. Photos are numbered from 1, and an empty
// href still gives its line. "%20" becomes a blank while "%2B" stays as written. Captions and
// credits are numbered from 0: element template, index, then the parent template and the text.
TEST_F(QTransExport, CommentLinePhotosPartsSignatureAndCaptions) {
    gEditWorksComment = QStringLiteral("<&c>");
    gEditWorksSubSectionInComment = gEditWorksSubSectionInComment2 = true;
    gEditWorksSubSectionAsTextBox = QStringLiteral("<@sub>");
    gEditWorksCaptionElement = QStringLiteral("Legend/");
    gEditWorksCaptionParent = QStringLiteral(":caption=");
    gEditWorksCreditElement = QStringLiteral("Credit/");
    gEditWorksCreditParent = QStringLiteral(":credit=");
    gEditWorksTextBox[0] = QStringLiteral("<@t0>");
    ExportLabels labels;
    labels.publicationDate = QStringLiteral("Date");
    labels.subSectionLocal = QStringLiteral("District");
    StageStory(QStringLiteral("<PublicationDate>12/03/2006</PublicationDate><SubSectionLocal>North/East</SubSectionLocal>"
                              "<Author>Ann</Author>"),
               QStringLiteral("<Body><TextBox0>a<p/><p/><p/>b</TextBox0><TextBox6><inter1>T</inter1>x</TextBox6>"
                              "<Signature></Signature></Body><Images>"
                              "<ImageBag><Image href=\"file:///my%20photo%2B.jpg\"/><Caption>Goal</Caption><Credit>Jo</Credit></ImageBag>"
                              "<ImageBag><Image href=\"\"/><Credit>Agency</Credit></ImageBag></Images>"));
    // The export writes to gExportFile, which is read back below.
    int mode = kExportModeFTP;
    ASSERT_TRUE(ExportEditWorksQTrans(mode, labels));
    EXPECT_EQ(test::ReadBytes(gExportFile), QByteArray("<&FP\"R:X:North:East:\">\r\n"
                                                       "<&c>Story Quillbox 1.0.0 - Ann - Thursday 30/11/2006, 15:30\r\n"
                                                       "Date: 12/03/2006\r\n"
                                                       "District: North:East\r\n"
                                                       "<@sub>North:East\r\n"
                                                       "Photo 1: my photo%2B.jpg\r\n"
                                                       "Photo 2: \r\n"
                                                       "<@t0>a\r\n\r\n\r\nb\r\n"  // every paragraph mark is kept
                                                       "<@t6><@i1>T<@txt>x\r\n"
                                                       "<@sig><@txt>\r\n"  // an empty signature keeps its line
                                                       "Legend/0:caption=Goal\r\n"
                                                       "Credit/0:credit=Jo\r\n"
                                                       "Credit/1:credit=Agency\r\n"
                                                       "\r\n"));
    // Only the caption line is expected to vanish; the credit template is left in place.
    gEditWorksCaptionParent.clear();  // a template without ":" has no second half
    ASSERT_TRUE(ExportEditWorksQTrans(mode, labels));
    EXPECT_FALSE(test::ReadBytes(gExportFile).contains("Legend/"));
}

// With no Metadata, the output has no path line and starts with the comment line. The missing
// author leaves two blanks between the dashes. No story log file name is set.
TEST_F(QTransExport, AStoryWithoutMetadataStartsWithTheComment) {
    StageStory(std::nullopt, QStringLiteral("<Body><TextBox6>x</TextBox6></Body>"));
    EXPECT_EQ(Written(RunQTrans), QByteArray("Story Quillbox 1.0.0 -  - Thursday 30/11/2006, 15:30\r\n<@t6>x\r\n\r\n"));
    EXPECT_EQ(gLogStoryFile, QString());
}

// With the TextBox0 style cleared, the part row has no box prefix. Bold, italic, underline and
// superscript become the markers B, I, U and V. Each closing tag repeats its marker, so nesting
// shows as "<I><B>" when closing. A tab becomes a real tab character. The second intertitle is
// followed by a return to the text style. Part0 output ends without a line break.
TEST_F(QTransExport, PartTableRows) {
    gEditWorksTextBox[0].clear();
    gEditWorksStyleInter2 = QStringLiteral("<@i2>");
    EXPECT_EQ(Part0(RunQTrans, QStringLiteral("<b><i>x</i></b> <u>u</u> m<sup>2</sup>,<tab/><inter2>T</inter2>y")),
              QByteArray("Story Quillbox 1.0.0 -  - Thursday 30/11/2006, 15:30\r\n"
                         "<B><I>x<I><B> <U>u<U> m<V>2<V>,\t<@i2>T<@txt>y"));
}

}  // namespace
}  // namespace qb
