#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "export/export_services.h"
#include "platform/richtext/rich_text_box.h"
#include "story/story_test_fixture.h"

namespace qb {
namespace {

class StoryAssembly : public test::StoryWindowTest {
protected:
    RichTextBox& Draft() { return *W().rtfDraft; }
};

TEST_F(StoryAssembly, PartsWithTextInOrderWithoutNotesWithRealNoBreakSpacesThenTheSignature) {
    SetPart(0, QStringLiteral("Title"));
    SetPart(3, QStringLiteral("   "));  // blanks only: left out
    SetPart(6, QStringLiteral("Main\u00b7\u00b7\u00b7text ends."));
    // A note inside the word "text".
    Select(6, 10, 0);
    Part(6).SetSelRTF(QStringLiteral("{\\rtf1 {\\protect JD 05/01 09:07}}"));
    ASSERT_TRUE(Part(6).Text().contains(QStringLiteral("JD 05/01 09:07")));
    W().txtSignature->setText(QStringLiteral("John Smith"));

    BuildStoryRTF();

    EXPECT_EQ(Draft().Text(), QStringLiteral("Title\r\nMain\u00a0\u00a0\u00a0text ends.\r\nJohn Smith\r\n"));
    EXPECT_FALSE(gRTFExportText.isEmpty());
    EXPECT_TRUE(gRTFExport.isEmpty());  // no images
    // The signature: bold, right-aligned, in the main part's font.
    const int signature = Draft().Text().indexOf(QStringLiteral("John Smith"));
    Draft().SetSelStart(signature);
    Draft().SetSelLength(10);
    EXPECT_EQ(Draft().SelBold(), std::optional<bool>(true));
    EXPECT_EQ(Draft().SelAlignment(), std::optional<int>(RichTextBox::kAlignRight));
    EXPECT_EQ(Draft().SelFontName(), std::optional<QString>(Part(6).font().family()));

    // The RTF reads back as the same story.
    RichTextBox copy;
    copy.SetTextRTF(gRTFExportText);
    EXPECT_EQ(copy.Text(), Draft().Text());
}

TEST_F(StoryAssembly, AnEmptyStoryGivesNoTextButASignatureAloneIsAStory) {
    BuildStoryRTF();
    EXPECT_TRUE(gRTFExportText.isEmpty());
    W().txtSignature->setText(QStringLiteral("John Smith"));
    BuildStoryRTF();
    EXPECT_FALSE(gRTFExportText.isEmpty());
}

TEST_F(StoryAssembly, EachImageBecomesAnImportFieldWithItsCaptionAndCredit) {
    SetPart(6, QStringLiteral("Text."));
    W().lblImageCaption->setText(QStringLiteral("Caption"));
    W().lblImageCredit->setText(QStringLiteral("Credit"));
    W().txtImageCaption[0]->setText(QStringLiteral("The quay"));
    W().txtImageCredit[0]->setText(QStringLiteral("AFP"));
    QTreeWidgetItem* root = Root(W().treeImages, QStringLiteral("I"), QStringLiteral("Photos [2]"));
    SetNodeTag(AddNode(W().treeImages, root, QStringLiteral("I0"), QStringLiteral("quay.jpg")),
               QStringLiteral("/photos/été.jpg"));
    AddNode(W().treeImages, root, QStringLiteral("I5"), QStringLiteral("no file"));  // no tag: skipped
    SetNodeTag(AddNode(W().treeImages, root, QStringLiteral("I1"), QStringLiteral("b.jpg")),
               QStringLiteral("C:\\Photos\\b{1}.jpg"));

    BuildStoryRTF();
    EXPECT_EQ(gRTFExport,
              QStringLiteral("\\par {{\\field\\fldpriv{\\*\\fldinst{\\\\import \"/photos/\\'e9t\\'e9.jpg\"}}{\\fldrslt }}}\r\n"
                             "\\par Caption: The quay\r\n"
                             "\\par Credit: AFP\r\n"
                             "\\par \r\n"
                             "\\par {{\\field\\fldpriv{\\*\\fldinst{\\\\import \"C:/Photos/b\\{1\\}.jpg\"}}{\\fldrslt }}}\r\n"
                             "\\par \r\n"));
    EXPECT_EQ(gImageIndex, 1);

    gRTFWithImages = false;
    BuildStoryRTF();
    EXPECT_TRUE(gRTFExport.isEmpty());
}

}  // namespace
}  // namespace qb
