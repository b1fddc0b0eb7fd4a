/*
 * Drives the story window's two assemblers, BuildStoryRTF and BuildTeleprompterText, and checks
 * what they leave behind: the draft box and the globals gRTFExportText, gRTFExport and
 * gImageIndex. Each test fills parts by index with SetPart, selects ranges with Select(part,
 * start, length), and formats them or inserts protected RTF through Part(n). It then reads the
 * formatting back by setting a selection in Draft(). The RTF assembly drops blank parts and
 * protected notes and ends every line with CR LF, while the teleprompter keeps blank parts and
 * puts an empty line before the signature.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "export/export_services.h"
#include "platform/richtext/rich_text_box.h"
#include "story/story_test_fixture.h"

namespace qb {
namespace {

// Adds only Draft(), which dereferences the window's rtfDraft pointer, where both assemblers leave
// their result; the window must therefore exist before it is called.
class StoryAssembly : public test::StoryWindowTest {
protected:
    RichTextBox& Draft() { return *W().rtfDraft; }
};

TEST_F(StoryAssembly, PartsWithTextInOrderWithoutNotesWithRealNoBreakSpacesThenTheSignature) {
    SetPart(0, QStringLiteral("Title"));
    SetPart(3, QStringLiteral("   "));  // blanks only: left out
    // The draft is expected to show each of these three U+00B7 characters as U+00A0, the no-break
    // space the test name speaks of.
    SetPart(6, QStringLiteral("Main\u00b7\u00b7\u00b7text ends."));
    // A note inside the word "text".
    Select(6, 10, 0);
    // Select(6, 10, 0) put an empty caret at offset 10, between "tex" and "t", so the protected
    // group splits the word; the ASSERT confirms it landed before the assembly is expected to cut
    // it out and leave "text" whole.
    Part(6).SetSelRTF(QStringLiteral("{\\rtf1 {\\protect JD 05/01 09:07}}"));
    ASSERT_TRUE(Part(6).Text().contains(QStringLiteral("JD 05/01 09:07")));
    W().txtSignature->setText(QStringLiteral("John Smith"));

    BuildStoryRTF();

    // Only parts 0 and 6 remain, since part 3 holds nothing but spaces; the note text is gone, and
    // every line, the signature's included, ends with CR LF.
    EXPECT_EQ(Draft().Text(), QStringLiteral("Title\r\nMain\u00a0\u00a0\u00a0text ends.\r\nJohn Smith\r\n"));
    EXPECT_FALSE(gRTFExportText.isEmpty());
    EXPECT_TRUE(gRTFExport.isEmpty());  // no images
    // The signature: bold, right-aligned, in the main part's font.
    const int signature = Draft().Text().indexOf(QStringLiteral("John Smith"));
    // Selecting exactly the signature's ten characters makes the Sel getters report its formatting
    // as optionals.
    Draft().SetSelStart(signature);
    Draft().SetSelLength(10);
    EXPECT_EQ(Draft().SelBold(), std::optional<bool>(true));
    EXPECT_EQ(Draft().SelAlignment(), std::optional<int>(RichTextBox::kAlignRight));
    // The expected family is read from part 6, the main part here, rather than from a fixed font
    // name.
    EXPECT_EQ(Draft().SelFontName(), std::optional<QString>(Part(6).font().family()));

    // The RTF reads back as the same story.
    RichTextBox copy;
    // Loading the exported RTF into a fresh box must give back the draft's plain text, so the
    // export and the draft cannot drift apart.
    copy.SetTextRTF(gRTFExportText);
    EXPECT_EQ(copy.Text(), Draft().Text());
}

// Bold set on part 0 and italic set on part 6 must each stay on its own line in the draft.
TEST_F(StoryAssembly, PartsKeepTheirOwnFormattingEachEndingWithABreak) {
    SetPart(0, QStringLiteral("Title"));
    Select(0, 0, 5);
    Part(0).SetSelBold(true);
    SetPart(6, QStringLiteral("Body"));
    Select(6, 0, 4);
    Part(6).SetSelItalic(true);

    BuildStoryRTF();
    EXPECT_EQ(Draft().Text(), QStringLiteral("Title\r\nBody\r\n"));
    Draft().SetSelStart(0);
    Draft().SetSelLength(5);
    EXPECT_EQ(Draft().SelBold(), std::optional<bool>(true));
    EXPECT_EQ(Draft().SelItalic(), std::optional<bool>(false));
    // Offset 7 is the first character of "Body": "Title" takes offsets 0 to 4 and CR LF takes 5
    // and 6.
    Draft().SetSelStart(7);
    Draft().SetSelLength(4);
    EXPECT_EQ(Draft().SelBold(), std::optional<bool>(false));
    EXPECT_EQ(Draft().SelItalic(), std::optional<bool>(true));
}

// The teleprompter keeps a part of blanks, loses the notes, and shows the signature after an empty
// line, right-aligned, in the formatting the last part ends with.
TEST_F(StoryAssembly, TheTeleprompterKeepsBlankPartsAndSignsInTheLastPartsFormat) {
    SetPart(0, QStringLiteral("Title"));
    SetPart(3, QStringLiteral("   "));
    SetPart(6, QStringLiteral("Bud\u00b7\u00b7\u00b7get"));
    // Italic on the dots (offsets 3 to 5) and on "get" (6 to 8) makes the part end in italic,
    // which the signature is expected to inherit.
    Select(6, 3, 3);
    Part(6).SetSelItalic(true);
    Select(6, 6, 3);
    Part(6).SetSelItalic(true);
    // The note goes in at offset 3 before the bookmark goes in at 0, because inserting at 0 first
    // would shift offset 3 away from the word's middle.
    Select(6, 3, 0);
    Part(6).SetSelRTF(QStringLiteral("{\\rtf1 {\\protect\\i JD 05/01 09:07}}"));  // a note inside the word
    Select(6, 0, 0);
    Part(6).SetSelRTF(QStringLiteral("{\\rtf1 {\\protect [bookmark]}}"));
    W().txtSignature->setText(QStringLiteral("John Smith"));

    BuildTeleprompterText();
    // Part 3's spaces keep their own line, both protected groups are gone, and the CR LF pair
    // before the signature makes the empty line; the signature has no break after it.
    EXPECT_EQ(Draft().Text(), QStringLiteral("Title\r\n   \r\nBud\u00a0\u00a0\u00a0get\r\n\r\nJohn Smith"));
    const int signature = Draft().Text().indexOf(QStringLiteral("John Smith"));
    Draft().SetSelStart(signature);
    Draft().SetSelLength(10);
    EXPECT_EQ(Draft().SelAlignment(), std::optional<int>(RichTextBox::kAlignRight));
    EXPECT_EQ(Draft().SelItalic(), std::optional<bool>(true));
    EXPECT_EQ(Draft().SelBold(), std::optional<bool>(false));
    // The signature takes the last part's italic but neither bold nor the protection of the notes.
    EXPECT_EQ(Draft().SelProtected(), std::optional<bool>(false));

    // The same story for the RTF export: no blank part, the word whole, no empty line.
    BuildStoryRTF();
    // The RTF assembly over the same parts drops part 3 and the empty line and ends with CR LF.
    EXPECT_EQ(Draft().Text(), QStringLiteral("Title\r\nBud\u00a0\u00a0\u00a0get\r\nJohn Smith\r\n"));
}

// Without parts or a signature gRTFExportText stays empty; a signature alone is enough to produce
// text.
TEST_F(StoryAssembly, AnEmptyStoryGivesNoTextButASignatureAloneIsAStory) {
    BuildStoryRTF();
    EXPECT_TRUE(gRTFExportText.isEmpty());
    W().txtSignature->setText(QStringLiteral("John Smith"));
    BuildStoryRTF();
    EXPECT_FALSE(gRTFExportText.isEmpty());
}

// Image nodes under the root are read in tree order, each node's tag being its file path; a node
// without a tag contributes nothing.
TEST_F(StoryAssembly, EachImageBecomesAnImportFieldWithItsCaptionAndCredit) {
    SetPart(6, QStringLiteral("Text."));
    W().lblImageCaption->setText(QStringLiteral("Caption"));
    W().lblImageCredit->setText(QStringLiteral("Credit"));
    W().txtImageCaption[0]->setText(QStringLiteral("The quay"));
    W().txtImageCredit[0]->setText(QStringLiteral("AFP"));
    QTreeWidgetItem* root = Root(W().treeImages, QStringLiteral("I"), QStringLiteral("Photos [2]"));
    // In the expected field the backslashes become forward slashes, accented letters become \' hex
    // escapes, and the braces of the second path are backslash-escaped so they open no RTF group.
    SetNodeTag(AddNode(W().treeImages, root, QStringLiteral("I0"), QStringLiteral("quay.jpg")),
               QStringLiteral("C:\\Photos\\été.jpg"));
    AddNode(W().treeImages, root, QStringLiteral("I5"), QStringLiteral("no file"));  // no tag: skipped
    SetNodeTag(AddNode(W().treeImages, root, QStringLiteral("I1"), QStringLiteral("b.jpg")),
               QStringLiteral("C:\\Photos\\b{1}.jpg"));

    BuildStoryRTF();
    // The first image gets a caption line and a credit line, each prefixed with its label's text
    // and ": ", from index 0 of the caption and credit boxes; no such lines follow the second
    // image, and each image ends with an empty \par line.
    EXPECT_EQ(gRTFExport,
              QStringLiteral("\\par {{\\field\\fldpriv{\\*\\fldinst{\\\\import \"C:/Photos/\\'e9t\\'e9.jpg\"}}{\\fldrslt }}}\r\n"
                             "\\par Caption: The quay\r\n"
                             "\\par Credit: AFP\r\n"
                             "\\par \r\n"
                             "\\par {{\\field\\fldpriv{\\*\\fldinst{\\\\import \"C:/Photos/b\\{1\\}.jpg\"}}{\\fldrslt }}}\r\n"
                             "\\par \r\n"));
    EXPECT_EQ(gImageIndex, 1);

    // With gRTFWithImages off, gRTFExport comes out empty even though the tree still holds the
    // tagged nodes.
    gRTFWithImages = false;
    BuildStoryRTF();
    EXPECT_TRUE(gRTFExport.isEmpty());
}

}  // namespace
}  // namespace qb
