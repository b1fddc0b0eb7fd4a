// The parts, signature, notes and attachments of an opened story, from small story files.

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "platform/colors/system_colors.h"
#include "platform/files/file_href.h"
#include "platform/rtf/rtf_parser.h"
#include "platform/rtf/rtf_text.h"
#include "platform/xml/xml_document.h"
#include "print_qstring.h"
#include "story/story_attachments_reader.h"
#include "story/story_body_reader.h"
#include "story/story_services.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

using test::WriteBytes;

// FileHref's output as UTF-8 bytes, ready to put into an href attribute of the story XML that
// OpenStory writes.
QByteArray FileHrefBytes(const QString& path) {
    return FileHref(path).toUtf8();
}

// Each test writes a small story into the scratch folder, loads it into the window through
// LoadStoryXML, and then reads the parts and controls.
class StoryBodyReader : public test::StoryWindowTest {
protected:
    // Opens a story whose root holds `inside`.
    void OpenStory(const QByteArray& inside, const QString& encoding = QStringLiteral("UTF-8")) {
        // Every story goes to the same file, so a second OpenStory in one test replaces the first.
        // The bytes are written as given, so they must match the encoding named in the prolog.
        const QString path = scratch_.Path(QStringLiteral("Story.xml"));
        WriteBytes(path, "<?xml version=\"1.0\" encoding=\"" + encoding.toLatin1() + "\" ?>\r\n<Story AppName=\"Quillbox\">" +
                             inside + "</Story>");
        // The path is set before loading, and the reader's messages quote it, as in the
        // missing-image test.
        gOpenStoryPath = path;
        LoadStoryXML();
    }
    // The markup goes into one TextBox element numbered by the part. CharCount and WordCount are
    // fixed at 1 whatever the markup holds.
    void OpenPart(int part, const QByteArray& markup) {
        OpenStory("<Body><TextBox" + QByteArray::number(part) + " CharCount=\"1\" WordCount=\"1\" Name=\"x\">" + markup +
                  "</TextBox" + QByteArray::number(part) + "></Body>");
    }
    // This selects a range in the part, then applies the read to the part's box. The optional it
    // returns is compared with a plain value, so a read that yields no value fails the check.
    template <class T, class Read>
    std::optional<T> At(int part, int start, int length, Read read) {
        Select(part, start, length);
        return read(Part(part));
    }
};

// Escaped tags and entities decode only once. They come back as literal text with no formatting,
// e.g. &amp;amp; becomes &amp;.
TEST_F(StoryBodyReader, TextTypedAsMarkupStaysText) {
    OpenPart(6, "a &lt;sup&gt;2&lt;/sup&gt; &lt;inter1&gt;x&lt;/inter1&gt; &lt;b&gt; &amp;amp; \\{rtf}");
    EXPECT_EQ(Part(6).Text(), QStringLiteral("a <sup>2</sup> <inter1>x</inter1> <b> &amp; \\{rtf}"));
    // The whole text is selected, and none of it may be bold or raised.
    Select(6, 0, Part(6).TextLength());
    EXPECT_EQ(Part(6).SelBold(), std::optional(false));
    EXPECT_EQ(Part(6).SelCharOffset(), std::optional(0));
}

// Braces and backslashes stay plain characters even next to formatting, and are not read as RTF
// controls.
TEST_F(StoryBodyReader, BracesAndBackslashesAreTextBesideFormatting) {
    OpenPart(6, "{\\<b>rtf</b>}\\<i>x</i>");
    EXPECT_EQ(Part(6).Text(), QStringLiteral("{\\rtf}\\x"));
    // Positions 2 to 4 are "rtf", and position 7 is the "x" inside the italic element.
    EXPECT_EQ(At<bool>(6, 2, 3, [](RichTextBox& b) { return b.SelBold(); }), true);
    EXPECT_EQ(At<bool>(6, 7, 1, [](RichTextBox& b) { return b.SelItalic(); }), true);
}

// Blanks and tabs at the start of the part and after each break are dropped, and <p></p> also ends
// a paragraph. <tab/> and the ligature elements come back as their characters. After the final €,
// the U+2029, the breaks and the trailing blank leave nothing.
TEST_F(StoryBodyReader, ParagraphsTabsAndLigaturesComeBack) {
    OpenPart(3, "  One<p/>\r\n\ttwo<tab/>three<p></p>c<oe/>ur <OE/>uvre <euro/>\xe2\x80\xa9<p/>\r\n<p/>\r\n ");
    EXPECT_EQ(Part(3).Text(), QStringLiteral("One\r\ntwo\tthree\r\ncœur Œuvre €"));
}

// Markup that is only breaks gives empty text, with no leftover paragraphs.
TEST_F(StoryBodyReader, OnlyParagraphEndsGiveAnEmptyPart) {
    OpenPart(6, "<p/>\r\n<p/>\r\n");
    EXPECT_EQ(Part(6).Text(), QString());
}

// Each &#160; becomes a U+00B7 marker, inside inter-titles too, drawn in gColorMarkers.
TEST_F(StoryBodyReader, NonBreakingSpacesBecomeMarkersInTheMarkerColour) {
    gColorMarkers = RGB(175, 175, 175);
    OpenPart(6, "a&#160;b <inter1>c&#160;d</inter1>");
    EXPECT_EQ(Part(6).Text(), QStringLiteral("a\u00B7b c\u00B7d"));
    // Position 1 is the marker in the marker colour, position 0 is plain text in black, and
    // position 5 is a marker inside the title, which keeps the title's colour.
    EXPECT_EQ(At<qint32>(6, 1, 1, [](RichTextBox& b) { return b.SelColor(); }), RGB(175, 175, 175));
    EXPECT_EQ(At<qint32>(6, 0, 1, [](RichTextBox& b) { return b.SelColor(); }), RGB(0, 0, 0));
    EXPECT_EQ(At<qint32>(6, 5, 1, [](RichTextBox& b) { return b.SelColor(); }), gInterColor[0]);
}

// Only part 6 reads inter-titles. In part 0 the tags stay as literal text.
TEST_F(StoryBodyReader, InterTitlesInTheMainTextOnly) {
    OpenStory("<Body><TextBox0 Name=\"t\"><inter1>Not</inter1></TextBox0>"
              "<TextBox6 Name=\"m\"><inter1>Title</inter1><p/>\r\nText <inter3>small</inter3></TextBox6></Body>");
    EXPECT_EQ(Part(0).Text(), QStringLiteral("<inter1>Not</inter1>"));
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Title\r\nText small"));
    // The title is shown in the first inter colour and in bold. "small", at positions 12 to 16,
    // takes the third colour.
    EXPECT_EQ(At<qint32>(6, 0, 5, [](RichTextBox& b) { return b.SelColor(); }), gInterColor[0]);
    EXPECT_EQ(At<bool>(6, 0, 5, [](RichTextBox& b) { return b.SelBold(); }), true);
    EXPECT_EQ(At<qint32>(6, 12, 5, [](RichTextBox& b) { return b.SelColor(); }), gInterColor[2]);
    // Positions 7 to 11, "Text ", are not bold, so the title's bold ends at its break.
    EXPECT_EQ(At<bool>(6, 7, 5, [](RichTextBox& b) { return b.SelBold(); }), false);
}

// The reference size is taken from unraised text, so the check holds whatever the default size is.
TEST_F(StoryBodyReader, RaisedTextIsHigherAndThreePointsSmaller) {
    OpenPart(6, "1<sup>er</sup> x");
    const double size = At<double>(6, 0, 1, [](RichTextBox& b) { return b.SelFontSize(); }).value();
    // Positions 1 and 2, "er", carry offset 100 and are 3 points smaller. The blank and the "x"
    // after them are back at offset 0.
    EXPECT_EQ(At<int>(6, 1, 2, [](RichTextBox& b) { return b.SelCharOffset(); }), 100);
    EXPECT_EQ(At<double>(6, 1, 2, [](RichTextBox& b) { return b.SelFontSize(); }), size - 3);
    EXPECT_EQ(At<int>(6, 3, 2, [](RichTextBox& b) { return b.SelCharOffset(); }), 0);
}

// The note count uses the decoded text: "[A & B]" is 7 characters and "x" is 1, giving 8 for part
// 6.
TEST_F(StoryBodyReader, NoteRunsAreProtectedAndCountedOnTheDecodedText) {
    OpenPart(6, "Call <note>[A &amp; B]</note> now <b><note>x</note></b>");
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Call [A & B] now x"));
    EXPECT_EQ(gTextBoxNoteChars[6], 8);
    // The 7 note characters from position 5 are protected. " now " at positions 12 to 16 is not.
    EXPECT_EQ(At<bool>(6, 5, 7, [](RichTextBox& b) { return b.SelProtected(); }), true);
    EXPECT_EQ(At<bool>(6, 12, 5, [](RichTextBox& b) { return b.SelProtected(); }), false);
    Select(6, 5, 7);
    // A note run also carries a colour of its own.
    EXPECT_EQ(Part(6).SelQColor().has_value(), true);
}

TEST_F(StoryBodyReader, SignatureKindAndText) {
    OpenStory("<Body><Signature Type=\"I\">J.D. &amp;amp; co</Signature></Body>");
    EXPECT_EQ(W().txtSignature->text(), QStringLiteral("J.D. &amp; co"));
    EXPECT_TRUE(W().txtSignature->isEnabled());
    EXPECT_TRUE(W().cmdSignature[1]->isChecked());
    EXPECT_FALSE(W().cmdSignature[0]->isChecked());
}

// Opening a story without a signature clears text left from before and disables the box.
TEST_F(StoryBodyReader, NoSignatureLeavesTheBoxEmptyAndDisabled) {
    W().txtSignature->setText(QStringLiteral("old"));
    OpenStory("<Body><TextBox6>x</TextBox6></Body>");
    EXPECT_TRUE(W().txtSignature->text().isEmpty());
    EXPECT_FALSE(W().txtSignature->isEnabled());
}

// Five Note elements give four entries: the one without a Name is not listed. Bookmarked notes get
// the bookmark background only when their label appears in a part's text, as in TextBox4. Notes
// whose label starts with the user's initials or name have no foreground brush; the others are
// grey. Line ends in a note's text become \r\n.
TEST_F(StoryBodyReader, NotesAreListedWithOwnersBookmarksAndLineEnds) {
    gNotesVisible = true;
    gNotesName = QStringLiteral("Notes");
    gInitials = QStringLiteral("JD");
    OpenStory("<Body><TextBox4>see <note>JD 12/03/2026 10:15</note></TextBox4></Body>"
              "<Notes><Note Name=\"JD 12/03/2026 10:15\" Bookmark=\"true\">line 1\nline 2</Note>"
              "<Note Name=\"XY 12/03/2026 10:16\" Bookmark=\"true\"/><Note>no name</Note>"
              "<Note Name=\"Jane Doe &amp;amp; Co 12/03/2026 10:17\" Bookmark=\"false\">t</Note>"
              "<Note Name=\"Jane Doe 12/03/2026 10:18\">t</Note></Notes>");
    QTreeWidgetItem* root = W().treeNotes->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Notes [4]"));
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(NodeTag(root->child(0)), QStringLiteral("line 1\r\nline 2"));
    EXPECT_EQ(root->child(0)->background(0).color(), ColorFromValue(gBookmarksColor));
    EXPECT_EQ(root->child(0)->foreground(0).style(), Qt::NoBrush);  // the user's initials
    EXPECT_EQ(root->child(1)->background(0).style(), Qt::NoBrush);  // its label is not in the text
    EXPECT_EQ(root->child(1)->foreground(0).color(), QColor(128, 128, 128));
    // An author who merely starts like the user is someone else.
    EXPECT_EQ(root->child(2)->text(0), QStringLiteral("Jane Doe &amp; Co 12/03/2026 10:17"));
    EXPECT_EQ(root->child(2)->foreground(0).color(), QColor(128, 128, 128));
    EXPECT_EQ(root->child(3)->foreground(0).style(), Qt::NoBrush);  // the user's name
}

// With both name and initials empty, no label matches, so the note is grey. With gManageAllNotes
// set, the same note is shown with no foreground brush.
TEST_F(StoryBodyReader, AnEmptyNameAndInitialsOwnNoNote) {
    gNotesVisible = true;
    gAuthor.clear();
    gInitials.clear();
    OpenStory("<Notes><Note Name=\"XY 12/03/2026 10:16\">t</Note></Notes>");
    EXPECT_EQ(W().treeNotes->topLevelItem(0)->child(0)->foreground(0).color(), QColor(128, 128, 128));
    gManageAllNotes = true;
    OpenStory("<Notes><Note Name=\"XY 12/03/2026 10:16\">t</Note></Notes>");
    EXPECT_EQ(W().treeNotes->topLevelItem(0)->child(0)->foreground(0).style(), Qt::NoBrush);
}

// Notes are listed even when the story has no Body, and part 6 is left empty.
TEST_F(StoryBodyReader, AStoryWithoutBodyStillListsItsNotes) {
    gNotesVisible = true;
    gNotesName = QStringLiteral("Notes");
    OpenStory("<Notes><Note Name=\"n\">t</Note></Notes>");
    EXPECT_EQ(W().treeNotes->topLevelItem(0)->text(0), QStringLiteral("Notes [1]"));
    EXPECT_TRUE(Part(6).Text().isEmpty());
}

// Characters outside a single-byte code page come back unchanged, including one outside the basic
// plane.
TEST_F(StoryBodyReader, CharactersOutsideTheCodePageComeBack) {
    OpenPart(6, "Ω \xf0\x9f\x98\x80 é");
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Ω \U0001F600 é"));
}

// Markup of another vocabulary and CDATA sections give their text unformatted; comments give none.
TEST_F(StoryBodyReader, ForeignMarkupAndCDataAreText) {
    // The prefixed b is in another namespace, so it gives its text unformatted. CDATA gives its
    // tags as text, the comment and the processing instruction give nothing, and U+00A0 becomes a
    // marker.
    OpenPart(6, "<x:b xmlns:x=\"urn:x\">pre</x:b><![CDATA[<b>cd</b>]]><!-- gone --><?pi gone?>\xc2\xa0" "end");
    EXPECT_EQ(Part(6).Text(), QStringLiteral("pre<b>cd</b>\u00B7end"));
    // The first 12 characters, "pre<b>cd</b>", are selected, and none of them is bold.
    Select(6, 0, 12);
    EXPECT_EQ(Part(6).SelBold(), std::optional(false));
}

// The parts are read without writing their RTF and reading it back: what they hold must be what
// the round trip gave, to the last run, format and paragraph mark, for every kind of markup.
TEST_F(StoryBodyReader, PartsReadAsTheirRtfWouldRead) {
    // The box's default font is used on both sides, so the formats PartContent builds and the ones
    // ParseRtf reads are comparable.
    const QFont font = Part(6).document()->defaultFont();
    // The markups cover leading and trailing blanks and breaks, nesting, inter-titles, notes with
    // markers and breaks, RTF-like text, separator and control characters, unknown elements, a p
    // element and an empty part.
    const char* const markups[] = {
        "plain text",
        "  <p/>lead<p/><p/>two breaks<b>bold <i>both</i></b><i> italic</i><u>under</u> end  <p/>\r\n<p/>",
        "<b>x</b><b>y</b><b><b>nested</b></b> a&#160;b&#160;<note>n&#160;ote<p/>two</note><sup>2</sup>",
        "<inter1>one</inter1><inter2>t<b>w</b>o</inter2><inter3><sup>3</sup></inter3><note><u>w</u></note>",
        "{\\rtf} \\par <tab/><euro/><oe/><OE/> \xe2\x80\xa8line\xe2\x80\xa9 \xef\xbf\xbc\xef\xb7\x90gone",
        "<b>bold\xe2\x80\xa8" "break</b> \xc2\x85 \xc2\x81 \xc2\xa0 \xce\xa9 \xf0\x9f\x98\x80 <unknown>kept</unknown>",
        "<p><b>in a p</b></p><p/>   ",
        "",
    };
    // Both parts are tried because only part 6 reads inter-titles.
    for (const int part : {0, 6}) {
        for (const char* markup : markups) {
            SCOPED_TRACE(std::string(markup) + " in part " + std::to_string(part));
            XmlDocument document;
            // The markup is wrapped in a TextBox element so that each case has a single element to
            // read.
            ASSERT_TRUE(document.loadXML(QStringLiteral("<TextBox>") + QString::fromUtf8(markup) +
                                         QStringLiteral("</TextBox>")));
            const XmlNode element = document.documentElement();
            int rtfNotes = 0;
            int contentNotes = 0;
            // PartRtf writes the RTF for the element at size 11, and ParseRtf reads it back. That
            // parsed content, and its note count, is what the direct read must match.
            const RtfParseResult parsed = ParseRtf(RtfBytesFromString(PartRtf(element, part, 11, &rtfNotes)), font);
            ASSERT_TRUE(parsed.content);
            // PartContent builds the content straight from the element, with the same part, size
            // and font.
            const RtfContent content = PartContent(element, part, 11, font, &contentNotes);
            EXPECT_EQ(contentNotes, rtfNotes);
            // Paragraph counts must match before each paragraph's mark format, alignment and runs
            // are compared index by index.
            ASSERT_EQ(content.paragraphs.size(), parsed.content->paragraphs.size());
            for (size_t p = 0; p < content.paragraphs.size(); ++p) {
                const RtfParagraph& mine = content.paragraphs[p];
                const RtfParagraph& read = parsed.content->paragraphs[p];
                EXPECT_EQ(mine.markFormat, read.markFormat) << "paragraph " << p;
                EXPECT_EQ(mine.applyAlignment, read.applyAlignment) << "paragraph " << p;
                EXPECT_EQ(mine.alignment, read.alignment) << "paragraph " << p;
                ASSERT_EQ(mine.runs.size(), read.runs.size()) << "paragraph " << p;
                for (size_t r = 0; r < mine.runs.size(); ++r) {
                    EXPECT_EQ(mine.runs[r].text, read.runs[r].text) << "paragraph " << p << " run " << r;
                    EXPECT_EQ(mine.runs[r].format, read.runs[r].format) << "paragraph " << p << " run " << r;
                }
            }
        }
    }
}

// ---- Images and other files -------------------------------------------------------------------

class StoryAttachmentsReader : public StoryBodyReader {
protected:
    // This writes a 4 by 3 red JPEG into the scratch folder and returns its path, so the image has
    // something to load.
    QString Picture(const QString& name) {
        const QString path = scratch_.Path(name);
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path, "JPG");
        return path;
    }
};

TEST_F(StoryAttachmentsReader, HrefsArePercentDecodedAndOnlyLocalPathsAccepted) {
    EXPECT_EQ(AttachmentPath(QStringLiteral("file:///photos/Mon%20%c3%a9t%C3%A9.jpg")), QStringLiteral("/photos/Mon été.jpg"));
    EXPECT_EQ(AttachmentPath(QStringLiteral("file:///docs/100%25.pdf")), QStringLiteral("/docs/100%.pdf"));
    EXPECT_EQ(AttachmentPath(QStringLiteral("/plain/a b.jpg")), QStringLiteral("/plain/a b.jpg"));
    EXPECT_EQ(AttachmentPath(QStringLiteral("http://example.com/a.jpg")), QString());
    EXPECT_EQ(AttachmentPath(QStringLiteral("relative/a.jpg")), QString());
    EXPECT_EQ(AttachmentPath(QString()), QString());
}

// One image exists and one does not. The missing one is reported once with the story path and an
// exclamation icon, and it takes no slot, so the count, the root tag and the root label all show
// 1.
TEST_F(StoryAttachmentsReader, AGoneImageIsReportedAndTheSliderCountsTheImagesLoaded) {
    gTxtDisplayImages = QStringLiteral("Photos");
    const QString here = Picture(QStringLiteral("mairie été.jpg"));
    const QString gone = scratch_.Path(QStringLiteral("gone.jpg"));
    prompts_.Answer(PromptAnswer::OK);
    OpenStory("<Images><ImageBag><Image href=\"" + FileHrefBytes(here) + "\"/><Caption>La mairie</Caption>"
              "<Credit>J. Doe</Credit><IPTCKeywords>sport; football ;Paris</IPTCKeywords></ImageBag>"
              "<ImageBag><Image href=\"" + FileHrefBytes(gone) + "\"/></ImageBag></Images>");
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Story: ") + gOpenStoryPath +
                                               QStringLiteral("\r\nUnknown photo: ") + gone);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(gImageCount, 1);
    QTreeWidgetItem* root = W().treeImages->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Photos [1]"));
    EXPECT_EQ(NodeTag(root), QStringLiteral("1"));
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem* image = root->child(0);
    // The first loaded image is keyed I0, shown by its file name, and tagged with its full path.
    EXPECT_EQ(NodeKey(image), QStringLiteral("I0"));
    EXPECT_EQ(image->text(0), QStringLiteral("mairie été.jpg"));
    EXPECT_EQ(NodeTag(image), here);
    // The image's three children are its keywords, split at semicolons with leading blanks
    // removed: " football " becomes "football ", trailing blank kept.
    ASSERT_EQ(image->childCount(), 3);
    EXPECT_EQ(image->child(1)->text(0), QStringLiteral("football "));
    EXPECT_EQ(image->child(2)->text(0), QStringLiteral("Paris"));
    EXPECT_EQ(W().txtImageCaption[0]->text(), QStringLiteral("La mairie"));
    EXPECT_EQ(W().txtImageCredit[0]->text(), QStringLiteral("J. Doe"));
    EXPECT_EQ(Tag(W().Image1[0]), here);
    EXPECT_FALSE(W().Image1[0]->pixmap().isNull());
    // With a single image, the metadata slider stays hidden and the IPTC button opens that image.
    EXPECT_TRUE(W().SliderImagesMetadata->isHidden());
    EXPECT_TRUE(W().cmdIPTCImage->isEnabled());
    EXPECT_EQ(W().lblIPTCImage->text(), QStringLiteral("mairie été.jpg"));
}

// Two images fill slots 0 and 1. Each slot has its own caption box, the second entry is keyed I1,
// and the slider shows with a maximum of 2.
TEST_F(StoryAttachmentsReader, TwoImagesFillTwoSlotsAndShowTheSlider) {
    const QString a = Picture(QStringLiteral("a.jpg"));
    const QString b = Picture(QStringLiteral("b.jpg"));
    OpenStory("<Images><ImageBag><Image href=\"" + FileHrefBytes(a) + "\"/></ImageBag><ImageBag><Image href=\"" +
              FileHrefBytes(b) + "\"/><Caption>second</Caption></ImageBag></Images>");
    EXPECT_EQ(gImageCount, 2);
    ASSERT_EQ(W().txtImageCaption.size(), 2);
    EXPECT_EQ(W().txtImageCaption[1]->text(), QStringLiteral("second"));
    EXPECT_EQ(NodeKey(W().treeImages->topLevelItem(0)->child(1)), QStringLiteral("I1"));
    EXPECT_EQ(W().SliderImagesMetadata->maximum(), 2);
    EXPECT_FALSE(W().SliderImagesMetadata->isHidden());
}

// gStoryModified is reset before each edit, so each box in the second slot must set it on its own.
TEST_F(StoryAttachmentsReader, EditingABoxOfAnySlotReadModifiesTheStory) {
    const QString a = Picture(QStringLiteral("a.jpg"));
    const QString b = Picture(QStringLiteral("b.jpg"));
    const QString c = scratch_.Path(QStringLiteral("c.pdf"));
    const QString d = scratch_.Path(QStringLiteral("d.pdf"));
    WriteBytes(c, "%PDF");
    WriteBytes(d, "%PDF");
    OpenStory("<Images><ImageBag><Image href=\"" + FileHrefBytes(a) + "\"/></ImageBag><ImageBag><Image href=\"" +
              FileHrefBytes(b) + "\"/></ImageBag></Images><Files><FileBag><File href=\"" + FileHrefBytes(c) +
              "\"/></FileBag><FileBag><File href=\"" + FileHrefBytes(d) + "\"/></FileBag></Files>");
    ASSERT_EQ(W().txtImageCaption.size(), 2);
    ASSERT_EQ(W().txtOtherFileDescription.size(), 2);
    // The boxes of slot 1, made for the second image and the second file, are edited one by one.
    const std::vector<QLineEdit*> boxes{W().txtImageCaption[1], W().txtImageCredit[1], W().txtOtherFileDescription[1]};
    for (QLineEdit* box : boxes) {
        gStoryModified = false;
        box->setText(QStringLiteral("edited"));
        EXPECT_TRUE(gStoryModified) << box->objectName().toStdString();
    }
}

// A % in a local file name survives the href round trip. The http file is reported as unknown and
// not counted, so the root shows 1.
TEST_F(StoryAttachmentsReader, OtherFilesWithTheirDescriptions) {
    gTxtOtherFiles = QStringLiteral("Files");
    const QString path = scratch_.Path(QStringLiteral("100% budget.pdf"));
    WriteBytes(path, "%PDF");
    prompts_.Answer(PromptAnswer::OK);
    OpenStory("<Files><FileBag><File href=\"" + FileHrefBytes(path) + "\"/><Description>The &lt;draft&gt;</Description>"
              "</FileBag><FileBag><File href=\"http://example.com/x.pdf\"/></FileBag></Files>");
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.endsWith(QStringLiteral("\r\nUnknown file: http://example.com/x.pdf")));
    QTreeWidgetItem* root = W().treeOtherFiles->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Files [1]"));
    EXPECT_EQ(NodeTag(root), QStringLiteral("1"));
    EXPECT_EQ(NodeTag(root->child(0)), path);
    EXPECT_EQ(W().txtOtherFileDescription[0]->text(), QStringLiteral("The <draft>"));
    EXPECT_EQ(gOtherFileCount, 1);
}

// With no images and no files, both roots still exist and show [0]. The IPTC button is disabled
// and the no-photo panel shows in place of the photo.
TEST_F(StoryAttachmentsReader, NoAttachmentsGiveEmptyRootsAndTheNoImagePanel) {
    gTxtDisplayImages = QStringLiteral("Photos");
    gTxtOtherFiles = QStringLiteral("Files");
    gStoryTypeMaxImages = 0;
    OpenStory("<Body><TextBox6>x</TextBox6></Body>");
    EXPECT_EQ(W().treeImages->topLevelItem(0)->text(0), QStringLiteral("Photos [0]"));
    EXPECT_EQ(NodeTag(W().treeImages->topLevelItem(0)), QStringLiteral("0"));
    EXPECT_EQ(W().treeOtherFiles->topLevelItem(0)->text(0), QStringLiteral("Files [0]"));
    EXPECT_FALSE(W().cmdIPTCImage->isEnabled());
    EXPECT_FALSE(W().ImageNoPhoto->isHidden());
    EXPECT_TRUE(W().ImagePhoto->isHidden());
}

}  // namespace
}  // namespace qb
