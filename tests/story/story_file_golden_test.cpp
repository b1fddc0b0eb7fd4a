// Small stories that each show one feature of the story file, saved and compared byte for byte
// with the files in tests/fixtures/stories. The last-save stamp changes with the clock: the
// expected files hold {DATE} and {TIME} there. QB_UPDATE_GOLDEN=1 writes the files anew.

#include <QPushButton>

#include "platform/colors/system_colors.h"
#include "platform/xml/xml_document.h"
#include "print_qstring.h"
#include "story/story_save.h"
#include "story_test_fixture.h"

#include <QSignalBlocker>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

class StoryFileGolden : public test::StoryWindowTest {
protected:
    // Saves the story and compares the file with the golden one; every file parses again.
    void ExpectGolden(const QString& name, bool automatic = false) {
        // The flag is raised first so that the check after the save means something: a save that
        // goes through clears it, while a flag already false would pass even if nothing was
        // written.
        gStoryModified = true;
        Save(automatic);
        ASSERT_FALSE(gStoryModified) << "the story was not saved";
        // The bytes are read before the stamp is replaced, and the same file is loaded again, so a
        // golden file that no longer parses fails here as well as in the comparison.
        QByteArray actual = ReadBytes(StoryPath());
        XmlDocument document;
        EXPECT_TRUE(document.load(StoryPath())) << document.parseError().reason.toStdString();
        // The save's date shows as the second last-save label's text and its time as that label's
        // tag; both become placeholders so the comparison does not depend on the clock.
        actual.replace(W().lblTxtLastSaveDate[1]->text().toUtf8(), "{DATE}");
        actual.replace(Tag(W().lblTxtLastSaveDate[1]).toUtf8(), "{TIME}");
        const QString golden = FixturePath(QStringLiteral("stories/") + name);
        // With the variable set, the fresh bytes become the golden file, so the comparison below
        // holds the file against itself and passes.
        if (qEnvironmentVariableIsSet("QB_UPDATE_GOLDEN"))
            WriteBytes(golden, actual);
        // Compared as std::string so that gtest prints both texts when they differ.
        EXPECT_EQ(actual.toStdString(), ReadBytes(golden).toStdString());
    }
    // The Set-Sel calls act on the current selection, so the range is selected in that part before
    // the callback applies its formatting.
    void Format(int part, int start, int length, const std::function<void(RichTextBox&)>& apply) {
        Select(part, start, length);
        apply(Part(part));
    }
};

TEST_F(StoryFileGolden, InterTitles) {
    SetPart(6, QStringLiteral("Council votes\r\nThe council voted on Monday.\r\nBudget\r\nIt passed."));
    // Counting each \r\n as two characters: 0 to 13 is "Council votes", 19 to 26 "council" in the
    // body line, and the body line's 28 characters start at 15, so "Budget" starts at 45.
    Format(6, 0, 13, [](RichTextBox& b) { b.SetSelColor(gInterColor[0]); b.SetSelBold(true); });
    Format(6, 45, 6, [](RichTextBox& b) { b.SetSelColor(gInterColor[1]); });
    Format(6, 19, 7, [](RichTextBox& b) { b.SetSelBold(true); });
    // The headline, part 0, gets the first inter-title color too, so the file shows color outside
    // the main text.
    SetPart(0, QStringLiteral("Headline"));
    Format(0, 0, 8, [](RichTextBox& b) { b.SetSelColor(gInterColor[0]); });
    W().lblTextBox[0]->setText(QStringLiteral("Title"));
    W().lblTextBox[6]->setText(QStringLiteral("Text"));
    ExpectGolden(QStringLiteral("inter_titles.xml"));
}

TEST_F(StoryFileGolden, NoteRun) {
    gNotesVisible = true;
    SetPart(6, QStringLiteral("Call the mayor [JD 12/01] tomorrow."));
    // "Call the mayor " is 15 characters, so 15 to 25 is the note marker "[JD 12/01]", made
    // protected, underlined and yellow.
    Format(6, 15, 10, [](RichTextBox& b) {
        b.SetSelProtected(true);
        b.SetSelUnderline(true);
        b.SetSelColor(RGB(255, 255, 0));
    });
    gTextBoxLength[6][kLengthCurrent] = 25;
    // The root's label counts its two children: a note whose tag holds a quote and a newline, then
    // a node set apart only by the bookmarks color as its background.
    QTreeWidgetItem* root = Root(W().treeNotes, QStringLiteral("N1"), QStringLiteral("Notes [2]"));
    QTreeWidgetItem* note = AddNode(W().treeNotes, root, QString(), QStringLiteral("[JD 12/01] Check"));
    SetNodeTag(note, QStringLiteral("Ask about \"the\" budget\nand the date"));
    QTreeWidgetItem* bookmark = AddNode(W().treeNotes, root, QString(), QStringLiteral("[JD 12/01] Here"));
    bookmark->setBackground(0, ColorFromValue(gBookmarksColor));
    ExpectGolden(QStringLiteral("note_run.xml"));
}

TEST_F(StoryFileGolden, Superscript) {
    SetPart(6, QStringLiteral("Au 1er étage, le 2e jour."));
    // Offset 100 raises "er" (4 to 6) in "1er" and, further on, the single "e" at 18 in "2e".
    Format(6, 4, 2, [](RichTextBox& b) { b.SetSelCharOffset(100); });
    Format(6, 18, 1, [](RichTextBox& b) { b.SetSelCharOffset(100); });
    ExpectGolden(QStringLiteral("superscript.xml"));
}

TEST_F(StoryFileGolden, OverlappingBoldAndItalic) {
    SetPart(6, QStringLiteral("bold both italic\r\nunder line"));
    // Bold covers "bold bo" and italic covers "both italic", so "bo" carries both; on the second
    // line, which starts at 18, underline covers "under li" and bold covers "line", overlapping on
    // "li".
    Format(6, 0, 7, [](RichTextBox& b) { b.SetSelBold(true); });
    Format(6, 5, 11, [](RichTextBox& b) { b.SetSelItalic(true); });
    Format(6, 18, 8, [](RichTextBox& b) { b.SetSelUnderline(true); });
    Format(6, 24, 4, [](RichTextBox& b) { b.SetSelBold(true); });
    ExpectGolden(QStringLiteral("overlapping_bold_italic.xml"));
}

TEST_F(StoryFileGolden, SignatureAlone) {
    W().txtSignature->setText(QStringLiteral("J.D. & co"));
    // The button is made checkable first; Qt ignores setChecked on a button that is not checkable.
    W().cmdSignature[1]->setCheckable(true);
    W().cmdSignature[1]->setChecked(true);
    ExpectGolden(QStringLiteral("signature_alone.xml"));
}

TEST_F(StoryFileGolden, ImagesAndFiles) {
    SetPart(6, QStringLiteral("Photos attached."));
    QTreeWidgetItem* images = Root(W().treeImages, QStringLiteral("I"), QStringLiteral("Photos [2]"));
    QTreeWidgetItem* first = AddNode(W().treeImages, images, QStringLiteral("I0"), QStringLiteral("mairie été.jpg"));
    SetNodeTag(first, QStringLiteral("/photos/2026/mairie été.jpg"));
    AddNode(W().treeImages, first, QString(), QStringLiteral("mairie"));
    AddNode(W().treeImages, first, QString(), QStringLiteral("conseil & vote"));
    W().txtImageCaption[0]->setText(QStringLiteral("La mairie, 10 €"));
    W().txtImageCredit[0]->setText(QStringLiteral("J. Doe"));
    // This image has no tag and so no path, next to one whose name and path hold accented letters.
    QTreeWidgetItem* pathless = AddNode(W().treeImages, images, QStringLiteral("I1"), QStringLiteral("lost.jpg"));
    Q_UNUSED(pathless);
    QTreeWidgetItem* files = Root(W().treeOtherFiles, QStringLiteral("F"), QStringLiteral("Files [1]"));
    // A percent sign in the name and the path, and angle brackets in the description, must come
    // out escaped, or the file must still parse.
    QTreeWidgetItem* file = AddNode(W().treeOtherFiles, files, QStringLiteral("F0"), QStringLiteral("100% budget.pdf"));
    SetNodeTag(file, QStringLiteral("/docs/100% budget.pdf"));
    W().txtOtherFileDescription[0]->setText(QStringLiteral("The <draft>"));
    ExpectGolden(QStringLiteral("images_and_files.xml"));
}

TEST_F(StoryFileGolden, MetadataKeywordsAndTaxonomy) {
    SetPart(6, QStringLiteral("Text."));
    W().lblAuthor->setText(QStringLiteral("Author"));
    W().lblTxtAuthor->setText(QStringLiteral("Jane Doe"));
    W().lblPublication->setText(QStringLiteral("Publication"));
    W().txtPublication->setText(QStringLiteral("Daily \"News\""));
    W().lblPublicationDate->setText(QStringLiteral("Date"));
    W().txtPublicationDate->setText(QStringLiteral("3/5/2026"));
    W().lblEventDate->setText(QStringLiteral("Event"));
    W().txtEventDate->setText(QStringLiteral("soon"));
    gTaxonomyVisible = true;
    QTreeWidgetItem* topics = Root(W().treeTaxonomy, QStringLiteral("T0"), QStringLiteral("Subjects"));
    QTreeWidgetItem* politics = AddNode(W().treeTaxonomy, topics, QStringLiteral("T0/0"), QStringLiteral("Politics"));
    // Tags hold the codes; a checked child under an unchecked parent shows which states the file
    // keeps.
    SetNodeTag(politics, QStringLiteral("11000000"));
    politics->setCheckState(0, Qt::Unchecked);
    QTreeWidgetItem* elections = AddNode(W().treeTaxonomy, politics, QStringLiteral("T0/0/0"), QStringLiteral("Elections"));
    SetNodeTag(elections, QStringLiteral("11006000"));
    elections->setCheckState(0, Qt::Checked);
    W().lstTaxonomy->addItem(QStringLiteral("Elections"));
    gKeywordsVisible = true;
    // Two keyword groups, one with "[*]" in its label, each child tagged with the index of its
    // group, 0 and 2.
    gKeywordCount = 2;
    QTreeWidgetItem* keywords = Root(W().treeKeywords, QStringLiteral("K"), QStringLiteral("Keywords"));
    QTreeWidgetItem* places = AddNode(W().treeKeywords, keywords, QStringLiteral("K0"), QStringLiteral("Places [*]"));
    SetNodeTag(AddNode(W().treeKeywords, places, QString(), QStringLiteral("Lyon")), QStringLiteral("0"));
    QTreeWidgetItem* people = AddNode(W().treeKeywords, keywords, QStringLiteral("K2"), QStringLiteral("People"));
    SetNodeTag(AddNode(W().treeKeywords, people, QString(), QStringLiteral("O'Brien")), QStringLiteral("2"));
    W().lblStoryTypes->setText(QStringLiteral("Form"));
    {
        // Filled as a loaded story leaves it, without applying a type that has no settings here.
        const QSignalBlocker quiet(W().lstStoryTypes);
        W().lstStoryTypes->addItems({QStringLiteral("Brief"), QStringLiteral("Article")});
        W().lstStoryTypes->setCurrentIndex(1);
    }
    gStatusVisible = true;
    W().lblStatus->setText(QStringLiteral("Status"));
    W().lstStatus->addItem(QStringLiteral("Usable"));
    // The status list's only entry also has a formal name.
    gStatusFormalNames = {QStringLiteral("Usable")};
    W().lstStatus->setCurrentIndex(0);
    W().lstLogs->addItems({QStringLiteral("Sent to <desk>"), QStringLiteral("Restored")});
    // Each log line has a type at the same row; the second is empty.
    W().lstLogsTypes->addItems({QStringLiteral("L"), QString()});
    // An event date that is no date is refused by a manual save; an automatic one writes it.
    ExpectGolden(QStringLiteral("metadata_keywords_taxonomy.xml"), true);
}

TEST_F(StoryFileGolden, SingleByteFormWritesReferencesForWhatTheCodePageLacks) {
    // The file name, the body and the signature hold letters outside the single-byte code page, an
    // emoji among them, so the save must write these as references.
    gStoryFileName = QStringLiteral("Été -- Ωmega.xml");
    SetPart(6, QStringLiteral("Café Ωmega \U0001F600 cœur €"));
    W().txtSignature->setText(QStringLiteral("Zoë Ω €"));
    ExpectGolden(QStringLiteral("single_byte_form.xml"));
}

// The single-byte form is read by any XML parser, libxml2 on its own with no recovery here, as by
// our reader: ’ € œ … are references, é a byte; only the comment keeps Windows-1252 bytes.
TEST_F(StoryFileGolden, EveryXmlParserReadsTheSingleByteFormAsWeDo) {
    const QString sample = QStringLiteral("’ € œ … é");
    gStoryFileName = QStringLiteral("L’été.xml");
    SetPart(6, QStringLiteral("Café ") + sample);
    W().txtSignature->setText(QStringLiteral("Zoë ") + sample);
    gStoryModified = true;
    Save(false);
    ASSERT_FALSE(gStoryModified);
    const QByteArray bytes = ReadBytes(StoryPath());
    // Everything after the first "-->" is the XML body; before it is the comment line, which may
    // keep code-page bytes.
    const qsizetype body = bytes.indexOf("-->");
    ASSERT_GT(body, 0);
    EXPECT_TRUE(bytes.left(body).contains("L\x92\xE9t\xE9.xml")) << "the comment line as before";
    // Bytes 0x80 to 0x9F are control codes in ISO-8859-1, the encoding the file declares, so any
    // of them in the body would be read as something other than what was saved.
    for (qsizetype i = body; i < bytes.size(); ++i)
        ASSERT_FALSE(uchar(bytes[i]) >= 0x80 && uchar(bytes[i]) <= 0x9F) << "a byte other parsers misread at " << i;
    EXPECT_TRUE(bytes.contains("Zo\xEB &#8217; &#8364; &#339; &#8230; \xE9</Signature>"));

    // No recovery flag and no encoding given, so libxml2 goes by the file's own declaration and
    // fails on anything malformed.
    xmlDocPtr plain = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(plain, nullptr);
    // The root's content joins all text beneath it; the string it returns is libxml2's and goes
    // back through xmlFree before the document is freed.
    xmlChar* content = xmlNodeGetContent(xmlDocGetRootElement(plain));
    const QString theirs = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    xmlFreeDoc(plain);
    XmlDocument ours;
    ASSERT_TRUE(ours.load(StoryPath()));
    // Both readers must agree on every character of every part, not only the signature checked
    // below.
    EXPECT_EQ(theirs, ours.documentElement().text());
    EXPECT_TRUE(theirs.contains(QStringLiteral("Zoë ") + sample));
}

TEST_F(StoryFileGolden, Utf8Form) {
    // The UTF-8 form, with a stylesheet path holding a space, and the same letters that the
    // single-byte form writes as references.
    gStoriesEncoding = QStringLiteral("UTF-8");
    gStoryFileName = QStringLiteral("Été -- Ωmega.xml");
    gXSLT = QStringLiteral("/xslt/My Story.xsl");
    SetPart(6, QStringLiteral("Café Ωmega \U0001F600 cœur €"));
    W().txtSignature->setText(QStringLiteral("Zoë Ω €"));
    QTreeWidgetItem* images = Root(W().treeImages, QStringLiteral("I"), QStringLiteral("Photos [1]"));
    SetNodeTag(AddNode(W().treeImages, images, QStringLiteral("I0"), QStringLiteral("é.jpg")), QStringLiteral("/p/é.jpg"));
    W().txtImageCaption[0]->setText(QStringLiteral("é €"));
    ExpectGolden(QStringLiteral("utf8_form.xml"));
}

}  // namespace
}  // namespace qb
