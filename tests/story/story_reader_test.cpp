// Opening a story file: the stories the writer produces come back whole (read, then saved again,
// they give the same file), and every refusal shows its own text.

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

#include "settings/mru.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_href.h"
#include "platform/widgets/status_bar.h"
#include "platform/xml/xml_document.h"
#include "print_qstring.h"
#include "shell/display_controls.h"
#include "platform/widgets/keyed_toolbar.h"
#include "story/story_reader_controls.h"
#include "story/story_services.h"
#include "story_test_fixture.h"
#include "support/growth_timing.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

// Each test opens stories in a window whose part 7 (index 6) is labelled "Part 7", with an empty
// send folder in the scratch folder.
class StoryReader : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        W().lblTextBox[6]->setText(QStringLiteral("Part 7"));
        // The trailing slash matters: tests build send-list paths as gSendFolder plus a bare file
        // name, with no separator between them.
        gSendFolder = scratch_.Path(QStringLiteral("Upload/"));
        QDir().mkpath(gSendFolder);
    }

    // Writes bytes as a story file in the scratch folder and opens it.
    QString Open(const QString& name, const QByteArray& bytes) {
        const QString path = scratch_.Path(name);
        WriteBytes(path, bytes);
        // LoadStoryXML takes its path from gOpenStoryPath, so the global must be set before the
        // call; the path is returned for the assertions that name it.
        gOpenStoryPath = path;
        LoadStoryXML();
        return path;
    }

    QString Status() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
};

// ---- Write → read → write ---------------------------------------------------------------------

// Counts are the editor's (it is not the reader's job to count) and the stamps are the clock's.
QByteArray Comparable(QByteArray file) {
    // Latin-1 maps each byte 0 to 255 to one character and back, so a UTF-8 file's multibyte
    // sequences come through unchanged. Every CharCount="digits" becomes CharCount="#", so
    // CharCount="42" and CharCount="41" compare equal and other differences still show.
    QString text = QString::fromLatin1(file);
    text.replace(QRegularExpression(QStringLiteral("CharCount=\"\\d+\"")), QStringLiteral("CharCount=\"#\""));
    return text.toLatin1();
}

// One round trip: a golden file from the stories fixtures, the name the story is opened under, and
// the setup the window needs so the golden file's fields have somewhere to go.
struct RoundTrip {
    const char* golden;
    const char* fileName;
    std::function<void(frmQuillbox&)> configure;  // what the configuration gives before the story opens
    // Passed to Save, so a case can take the automatic save instead of the manual one, whose
    // checks the case's setup might not pass.
    bool automatic = false;
    // Attachments: the href in the golden file, and the file in the scratch folder that stands in
    // for it (the golden paths do not exist here).
    std::vector<std::pair<QByteArray, QString>> attachments = {};
};

TEST_F(StoryReader, EveryGoldenStoryReadsBackToTheSameFile) {
    const std::vector<RoundTrip> cases = {
        {"inter_titles.xml", "Story.xml",
         [](frmQuillbox& w) {
             w.lblTextBox[0]->setText(QStringLiteral("Title"));
             w.lblTextBox[6]->setText(QStringLiteral("Text"));
         }},
        {"superscript.xml", "Story.xml", [](frmQuillbox&) {}},
        {"overlapping_bold_italic.xml", "Story.xml", [](frmQuillbox&) {}},
        {"signature_alone.xml", "Story.xml", [](frmQuillbox&) {}},
        {"single_byte_form.xml", "Été -- Ωmega.xml", [](frmQuillbox&) {}},
        {"note_run.xml", "Story.xml", [](frmQuillbox&) { gNotesVisible = true; }},
        {"metadata_keywords_taxonomy.xml", "Story.xml",
         [](frmQuillbox& w) {
             w.lblAuthor->setText(QStringLiteral("Author"));
             w.lblPublication->setText(QStringLiteral("Publication"));
             w.lblPublicationDate->setText(QStringLiteral("Date"));
             w.lblEventDate->setText(QStringLiteral("Event"));
             gTaxonomyVisible = true;
             QTreeWidgetItem* topics = AddNode(w.treeTaxonomy, nullptr, "T0", "Subjects");
             QTreeWidgetItem* politics = AddNode(w.treeTaxonomy, topics, "T0/0", "Politics");
             SetNodeTag(politics, "11000000");
             politics->setCheckState(0, Qt::Unchecked);
             QTreeWidgetItem* elections = AddNode(w.treeTaxonomy, politics, "T0/0/0", "Elections");
             SetNodeTag(elections, "11006000");
             elections->setCheckState(0, Qt::Unchecked);
             gKeywordsVisible = true;
             QTreeWidgetItem* keywords = AddNode(w.treeKeywords, nullptr, "K", "Keywords");
             AddNode(w.treeKeywords, keywords, "K0", "Places [*]");
             AddNode(w.treeKeywords, keywords, "K1", "Events");
             AddNode(w.treeKeywords, keywords, "K2", "People");
             w.lblStoryTypes->setText(QStringLiteral("Form"));
             w.lstStoryTypes->addItems({QStringLiteral("Brief"), QStringLiteral("Article")});
             gStatusVisible = true;
             w.lblStatus->setText(QStringLiteral("Status"));
             w.lstStatus->addItems({QStringLiteral("Draft"), QStringLiteral("Usable")});
             gStatusFormalNames = {QStringLiteral("Draft"), QStringLiteral("Usable")};
             w.lstStatus->setCurrentIndex(0);
         },
         true},
        {"images_and_files.xml", "Story.xml", [](frmQuillbox&) { gTxtDisplayImages = QStringLiteral("Photos"); },
         false,
         {{"file:///photos/2026/mairie%20%C3%A9t%C3%A9.jpg", QStringLiteral("mairie été.jpg")},
          {"file:///docs/100%25%20budget.pdf", QStringLiteral("100% budget.pdf")}}},
        {"utf8_form.xml", "Été -- Ωmega.xml",
         [](frmQuillbox&) {
             gStoriesEncoding = QStringLiteral("UTF-8");
             gXSLT = QStringLiteral("/xslt/My Story.xsl");
         },
         false, {{"file:///p/%C3%A9.jpg", QStringLiteral("é.jpg")}}},
    };
    // TEST_F ran the fixture's setup once; each case runs the teardown and setup again so that no
    // case sees what the previous one left behind.
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.golden);
        TearDown();
        SetUp();
        // The setup runs before the file is read, because the labels, trees and lists it fills are
        // what the read story's fields are matched against.
        c.configure(W());
        QByteArray golden = ReadBytes(FixturePath(QStringLiteral("stories/") + QLatin1String(c.golden)));
        // The opened copy gets a fixed stamp, 3/1/2026 at 08:00, while expected keeps the
        // placeholders that the new save's own stamp is turned back into below.
        golden.replace("{DATE}", "3/1/2026").replace("{TIME}", "08:00");
        QByteArray expected = ReadBytes(FixturePath(QStringLiteral("stories/") + QLatin1String(c.golden)));
        for (const auto& [href, name] : c.attachments) {
            WriteBytes(scratch_.Path(name), "data");
            const QByteArray local = FileHref(scratch_.Path(name)).toUtf8();
            golden.replace(href, local);
            expected.replace(href, local);
        }
        // Set before opening so the check below can show that opening under this name leaves it as
        // it was, including the accented one with a double dash.
        gStoryFileName = QString::fromUtf8(c.fileName);
        // The new-story reset makes the user the author; these stories name none.
        const QString user = gAuthor;
        gAuthor.clear();
        Open(gStoryFileName, golden);
        gAuthor = user;
        // The metadata summary counts the keywords the story holds.
        gKeywordCount = 0;
        // Recomputed after opening from the keyword tree's nodes whose key is empty, so the count
        // the save writes matches the golden file.
        for (QTreeWidgetItem* node : NodeList(W().treeKeywords))
            gKeywordCount += NodeKey(node).isEmpty() ? 1 : 0;
        ASSERT_FALSE(prompts_.HasUnexpected());
        EXPECT_EQ(gStoryFileName, QString::fromUtf8(c.fileName));
        EXPECT_FALSE(gStoryModified);
        EXPECT_EQ(W().lblTxtLastSaveDate[0]->text(), QStringLiteral("3/1/2026 08:00"));
        // Forced on so the save writes; if it did not, the flag would stay set and the assertion
        // below would stop this case before comparing stale bytes.
        gStoryModified = true;
        Save(c.automatic);
        ASSERT_FALSE(gStoryModified) << "not saved again";
        QByteArray again = ReadBytes(StoryPath());
        // The save's date (the label's text) and time (its tag) go back to {DATE} and {TIME},
        // which expected still holds, so the clock cannot fail the comparison.
        again.replace(W().lblTxtLastSaveDate[1]->text().toUtf8(), "{DATE}");
        again.replace(Tag(W().lblTxtLastSaveDate[1]).toUtf8(), "{TIME}");
        if (QLatin1String(c.golden) == QLatin1String("note_run.xml")) {
            // A bookmark is known by its label standing in the text; this one's does not.
            expected.replace(" Bookmark=\"true\"", "");
            // The editor holds a note's line ends as CR LF, which the file keeps as they are.
            expected.replace("budget\nand", "budget\r\nand");
        }
        // Compared as std::string so that a failure prints both files in full.
        EXPECT_EQ(Comparable(again).toStdString(), Comparable(expected).toStdString());
    }
}

TEST_F(StoryReader, PartsComeBackWithTheirCharactersAndFormats) {
    Open(QStringLiteral("Story.xml"), ReadBytes(FixturePath(QStringLiteral("stories/overlapping_bold_italic.xml"))));
    RichTextBox& text = Part(6);
    // The part's line end reads back as CR LF, which takes two offsets: the second line, "under
    // line", starts at offset 18.
    EXPECT_EQ(text.Text(), QStringLiteral("bold both italic\r\nunder line"));
    // Selects the given range of part 7 and reads its bold, italic and underline states.
    const auto format = [&](int start, int length) {
        Select(6, start, length);
        return std::tuple(text.SelBold(), text.SelItalic(), text.SelUnderline());
    };
    // Offsets traced: "bold " is 0 to 4, "bo" of "both" at 5 and 6 is bold and italic, "th italic"
    // at 7 to 15 italic alone, "li" at 24 and 25 bold and underlined, "ne" at 26 and 27 bold
    // alone.
    EXPECT_EQ(format(0, 5), std::tuple(std::optional(true), std::optional(false), std::optional(false)));
    EXPECT_EQ(format(5, 2), std::tuple(std::optional(true), std::optional(true), std::optional(false)));
    EXPECT_EQ(format(7, 9), std::tuple(std::optional(false), std::optional(true), std::optional(false)));
    EXPECT_EQ(format(24, 2), std::tuple(std::optional(true), std::optional(false), std::optional(true)));
    EXPECT_EQ(format(26, 2), std::tuple(std::optional(true), std::optional(false), std::optional(false)));
    // The last selection started at 26 and is where the cursor stays.
    EXPECT_EQ(text.SelStart(), 26);
    EXPECT_EQ(gCurrentTextBox, -1);
}

// The file is declared ISO-8859-1, where bytes 0x80 to 0x9F are control characters; the expected
// text shows them read as Windows-1252 instead.
TEST_F(StoryReader, ASingleByteFileIsReadAsWindows1252) {
    Open(QStringLiteral("Story.xml"),
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\"><Body>"
         "<TextBox6>10 \x80 \x93quoted\x94 caf\xe9</TextBox6><Signature>\x9c</Signature></Body></Story>");
    // 0x80 gives the euro sign, 0x93 and 0x94 curly quotes, 0xE9 é, and the signature's 0x9C gives
    // œ.
    EXPECT_EQ(Part(6).Text(), QStringLiteral("10 € “quoted” café"));
    EXPECT_EQ(W().txtSignature->text(), QStringLiteral("œ"));
}

// A UTF-8 byte order mark before a declaration naming another encoding: the text follows the mark
// when it is UTF-8 throughout, else the declaration, wherever the declaration names it, however long
// it is; the open and the save's check read every such file alike, and a refusal says why. One mark
// is passed over, as every XML reader passes it over: a second is a character before the document.
TEST_F(StoryReader, AByteOrderMarkAndADeclarationThatDisagreeAreReadAlikeByTheOpenAndTheCheck) {
    // The three bytes of the UTF-8 byte order mark.
    const QByteArray mark = "\xEF\xBB\xBF";
    const auto story = [](const QByteArray& head, const QByteArray& text) {
        return head + "\r\n<Story AppName=\"Quillbox\"><Body><TextBox6>" + text + "</TextBox6></Body></Story>\r\n";
    };
    const auto declared = [](const QByteArray& encoding) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    };
    // The encoding named past the first kilobyte of the declaration.
    const QByteArray late = "<?xml version=\"1.0\"" + QByteArray(1100, ' ') + "encoding=\"ISO-8859-1\"?>";
    // Named past the 4 KB that tell most files' encoding.
    const QByteArray long_ = "<?xml version=\"1.0\"" + QByteArray(5000, ' ') + "encoding=\"ISO-8859-1\"?>";
    // Where the content is valid UTF-8, such as f\xC3\xAAte, the mark decides; otherwise, as in
    // caf\xE9, where \xE9 is not followed by a continuation byte, the declaration decides, and a
    // declared UTF-16 over such bytes is refused.
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;  // null: refused
        const char* why = nullptr;  // in the refusal's message
    } cases[] = {
        {"UTF-16 over UTF-8", story(mark + declared("UTF-16"), "f\xC3\xAAte"), QStringLiteral("f\u00eate")},
        {"Shift_JIS over UTF-8", story(mark + declared("Shift_JIS"), "f\xC3\xAAte"), QStringLiteral("f\u00eate")},
        {"Shift_JIS over Shift_JIS", story(mark + declared("Shift_JIS"), "\x95\x5c\x8e\xa6"),
         QStringLiteral("\u8868\u793a")},
        {"ISO-8859-1 over UTF-8", story(mark + declared("ISO-8859-1"), "f\xC3\xAAte"), QStringLiteral("f\u00eate")},
        {"ISO-8859-1 over Latin-1", story(mark + declared("ISO-8859-1"), "caf\xE9 \x93"),
         QStringLiteral("caf\u00e9 \u201c")},
        {"ISO-8859-1 named late over Latin-1", story(mark + late, "caf\xE9"), QStringLiteral("caf\u00e9")},
        {"ISO-8859-1 named late over Latin-1, without a mark", story(late, "caf\xE9"), QStringLiteral("caf\u00e9")},
        {"UTF-16 over Latin-1", story(mark + declared("UTF-16"), "caf\xE9"), QString(), "byte order mark"},
        {"ISO-8859-1 named past the head over Latin-1", story(mark + long_, "caf\xE9"), QStringLiteral("caf\u00e9")},
        {"ISO-8859-1 named past the head over UTF-8", story(mark + long_, "f\xC3\xAAte"), QStringLiteral("f\u00eate")},
        {"two marks", story(mark + mark + declared("UTF-8"), "f\xC3\xAAte"), QString(), "Start tag expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and answers are cleared per case so that one case's prompt cannot be counted in
        // another's.
        prompts_.Clear();
        if (c.text.isNull())
            prompts_.Answer(PromptAnswer::No);  // not read as text only
        // Part 7 is emptied first, so a refused open cannot pass by showing the previous case's
        // text.
        SetPart(6, QString());
        const QString path = Open(QStringLiteral("Story.xml"), c.bytes);
        // IsStoryFile is the check the save uses; it must accept exactly the files the open reads
        // without refusal.
        EXPECT_EQ(IsStoryFile(path), !c.text.isNull());
        if (c.text.isNull()) {
            // A refusal gives exactly one message, and its text must carry the case's reason.
            ASSERT_EQ(prompts_.Messages().size(), 1);
            EXPECT_TRUE(prompts_.Messages()[0].text.contains(QLatin1String(c.why))) << prompts_.Messages()[0].text.toStdString();
        } else {
            EXPECT_TRUE(prompts_.Messages().empty());
            EXPECT_EQ(Part(6).Text(), c.text);
        }
    }
}

TEST_F(StoryReader, CaptionNameAndBackupFollowTheOpenedFile) {
    // With a client name, an automatic backup period of 7 and one step left on the countdown,
    // opening must reset the countdown to the full 7 and start the timer.
    gClient = QStringLiteral("Daily");
    gBackupAuto = true;
    gBackupAutoTime = 7;
    gBackupAutoCountdown = 1;
    const QString path = Open(QStringLiteral("Mine.xml"), ReadBytes(FixturePath(QStringLiteral("stories/superscript.xml"))));
    EXPECT_EQ(W().windowTitle(), QStringLiteral("Quillbox 1.0.0 - Daily - Mine.xml"));
    // The story folder is held without a trailing slash, so one is dropped from the scratch path
    // when present.
    EXPECT_EQ(gStoryFolder, scratch_.Path().chopped(scratch_.Path().endsWith('/') ? 1 : 0));
    EXPECT_EQ(gStoryFileName, QStringLiteral("Mine.xml"));
    EXPECT_EQ(gBackupAutoCountdown, 7);
    EXPECT_TRUE(W().TimerBackupAuto->isActive());
    EXPECT_EQ(gOpenStoryPath, path);
}

// ---- Refusals -----------------------------------------------------------------------------------

TEST_F(StoryReader, AMissingFileLeavesTheStoryInTheEditorButUnmodified) {
    // Part 7 holds text and the story is modified before an open that fails, so the test can show
    // what a failed open keeps and what it resets.
    SetPart(6, QStringLiteral("Still here."));
    gStoryModified = true;
    gCurrentTextBox = 6;
    prompts_.Answer(PromptAnswer::OK);
    // Set directly rather than through Open, since no file must exist at this path.
    gOpenStoryPath = scratch_.Path(QStringLiteral("gone.xml"));
    LoadStoryXML();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    // The message is "Unknown story:", a CR LF, then the path that was asked for, shown with an
    // exclamation icon and one beep.
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Unknown story:\r\n") + gOpenStoryPath);
    EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(prompts_.BeepCount(), 1);
    // The text stays, but the modified flag and the current part are reset, so the story the
    // editor still holds is unmodified after the refusal.
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Still here."));
    EXPECT_FALSE(gStoryModified);
    EXPECT_EQ(gCurrentTextBox, -1);
}

TEST_F(StoryReader, AHiddenFileCountsAsMissing) {
    prompts_.Answer(PromptAnswer::OK);
    // The file exists with valid content; only its leading dot makes it refused as unknown.
    Open(QStringLiteral(".hidden.xml"), ReadBytes(FixturePath(QStringLiteral("stories/superscript.xml"))));
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Unknown story:\r\n")));
    EXPECT_TRUE(Part(6).Text().isEmpty());
}

TEST_F(StoryReader, AParseErrorShowsLinePositionSourceAndReason) {
    const QByteArray bytes =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\">\r\n"
        "<Body><TextBox6>a <b>bold</i> text</TextBox6></Body>\r\n</Story>\r\n";
    WriteBytes(scratch_.Path(QStringLiteral("probe.xml")), bytes);
    // The same bytes are parsed first by XmlDocument, so the expected message is built from the
    // parser's own position, source line and reason instead of fixed text.
    XmlDocument probe;
    ASSERT_FALSE(probe.load(scratch_.Path(QStringLiteral("probe.xml"))));
    const XmlParseError error = probe.parseError();
    // No declines the text-only read, so nothing is read and the story stays unmodified.
    prompts_.Answer(PromptAnswer::No);
    const QString path = Open(QStringLiteral("Broken.xml"), bytes);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(prompts_.Messages()[0].text,
              QStringLiteral("Parsing error: \r\n") + path + QStringLiteral("\r\nline: 3, pos: ") +
                  QString::number(error.linepos) + QStringLiteral("\r\n") + error.srcText.trimmed() +
                  QStringLiteral("\r\n") + error.reason.trimmed() +
                  QStringLiteral("\r\nWould you try to read story as text only ?"));
    EXPECT_EQ(prompts_.Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompts_.BeepCount(), 1);
    EXPECT_TRUE(Part(6).Text().isEmpty());
    EXPECT_FALSE(gStoryModified);
}

TEST_F(StoryReader, AFileCutInsideItsBodyAnsweredYesComesBackUpToTheCut) {
    QByteArray bytes = ReadBytes(FixturePath(QStringLiteral("stories/superscript.xml")));
    // The file is cut just before "jour.", inside the body, so the parse fails and a Yes to the
    // text-only offer recovers the part up to the cut.
    bytes.truncate(bytes.indexOf("jour."));
    prompts_.Answer(PromptAnswer::Yes);
    Open(QStringLiteral("Cut.xml"), bytes);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.endsWith(QStringLiteral("Would you try to read story as text only ?")));
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Au 1er étage, le 2e "));
}

// What a file of garbage shows: a few lines of printable characters, whatever its bytes.
TEST_F(StoryReader, AGarbageFileShowsAFewPrintableLines) {
    QByteArray garbage;
    for (int i = 0; i < 6000; ++i)
        garbage += static_cast<char>((i * 37 + 11) % 256 == '\n' ? 0 : (i * 37 + 11) % 256);
    prompts_.Answer(PromptAnswer::No);
    const QString path = Open(QStringLiteral("Garbage.xml"), garbage);
    ASSERT_EQ(prompts_.Messages().size(), 1);
    const QStringList lines = prompts_.Messages()[0].text.split(QStringLiteral("\r\n"));
    // At most 7 lines, each no wider than the longer of the path and 110 characters, all of them
    // printable.
    EXPECT_LE(lines.size(), 7);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), std::max<qsizetype>(path.size(), 110)) << line.toStdString();
        for (const QChar c : line)
            EXPECT_TRUE(c.isPrint()) << "U+" << QString::number(c.unicode(), 16).toStdString();
    }
}

TEST_F(StoryReader, AForeignFileOffersItsTextAndYesRecoversIt) {
    prompts_.Answer(PromptAnswer::Yes);
    // The AppName is "quillbox" in lower case, and the file is refused as foreign: the name must
    // match exactly.
    const QString path = Open(QStringLiteral("Other.xml"),
                              "<?xml version=\"1.0\"?><Story AppName=\"quillbox\"><Body>"
                              "<TextBox6 CharCount=\"4\" WordCount=\"1\" Name=\"x\">Text</TextBox6></Body></Story>");
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Invalid story (not generated by Quillbox):\r\n") + path +
                                               QStringLiteral("\r\n\r\nWould you try to read story as text only ?"));
    // Yes reads the part's text anyway, keeps the file's name and leaves the story unmodified.
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Text"));
    EXPECT_EQ(gStoryFileName, QStringLiteral("Other.xml"));
    EXPECT_FALSE(gStoryModified);
}

TEST_F(StoryReader, AFileWithoutAppNameIsForeign) {
    prompts_.Answer(PromptAnswer::No);
    Open(QStringLiteral("Other.xml"), "<Story><Body><TextBox6>Text</TextBox6></Body></Story>");
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_TRUE(prompts_.Messages()[0].text.startsWith(QStringLiteral("Invalid story (not generated by Quillbox):")));
    EXPECT_TRUE(Part(6).Text().isEmpty());
}

// ---- Read-only stories ------------------------------------------------------------------------

TEST_F(StoryReader, AReadOnlyStoryInTheSendListAsksAndNoOpensItLocked) {
    const QString path = scratch_.Path(QStringLiteral("Sent.xml"));
    WriteBytes(path, ReadBytes(FixturePath(QStringLiteral("stories/superscript.xml"))));
    // A file of the same name in the send folder puts the story in the send list; its content does
    // not matter.
    WriteBytes(gSendFolder + QStringLiteral("Sent.xml"), "queued");
    // Only a read-only story triggers the question; the file written here is made read-only.
    ASSERT_TRUE(SetReadOnly(path, true));
    // No declines showing the send list, so the story opens locked.
    prompts_.Answer(PromptAnswer::No);
    gOpenStoryPath = path;
    LoadStoryXML();
    ASSERT_EQ(prompts_.Messages().size(), 1);
    EXPECT_EQ(prompts_.Messages()[0].text,
              QStringLiteral("Story already in send list:\r\n") + path + QStringLiteral("\r\n\r\nDisplay send list"));
    EXPECT_EQ(prompts_.Messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Au 1er étage, le 2e jour."));
    EXPECT_TRUE(W().windowTitle().endsWith(QStringLiteral(" - Sent.xml [Read only story]")));
    EXPECT_EQ(Status(), QStringLiteral("Read only story"));
    EXPECT_FALSE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    // Every part, from 0 to kStoryPartCount - 1, must be locked.
    for (int part = 0; part < kStoryPartCount; ++part)
        EXPECT_TRUE(Part(part).Locked()) << part;
    EXPECT_TRUE(W().txtSignature->isReadOnly());
    EXPECT_FALSE(W().treeNotes->isEnabled());
    EXPECT_FALSE(W().FrameMetadata->isEnabled());
    EXPECT_FALSE(W().mnuFileSave->isEnabled());
    EXPECT_FALSE(W().mnuFormat->menuAction()->isEnabled());
    EXPECT_FALSE(W().ToolbarFile->Button(QStringLiteral("Save"))->isEnabled());
    EXPECT_FALSE(W().ToolbarEdition->isEnabled());
    // Two beeps: one for the question, one for the lock.
    EXPECT_EQ(prompts_.BeepCount(), 2);  // the question, then the lock
    EXPECT_FALSE(gStoryModified);
}

TEST_F(StoryReader, YesGoesToTheSendWindowAndLeavesTheEditorEmpty) {
    const QString path = scratch_.Path(QStringLiteral("Sent.xml"));
    WriteBytes(path, ReadBytes(FixturePath(QStringLiteral("stories/superscript.xml"))));
    WriteBytes(gSendFolder + QStringLiteral("Sent.xml"), "queued");
    ASSERT_TRUE(SetReadOnly(path, true));
    W().mnuToolsSendWorkflow->setVisible(true);
    prompts_.Answer(PromptAnswer::Yes);
    gOpenStoryPath = path;
    QString shown;
    // The send window is modal, so LoadStoryXML does not return while it is open; this zero-delay
    // timer fires inside its event loop, records the window's name and closes it so the test can
    // go on.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            shown = window->objectName();
            window->close();
        }
    });
    LoadStoryXML();
    EXPECT_EQ(shown, QStringLiteral("frmWorkflow"));
    EXPECT_EQ(prompts_.Messages().size(), 1);
    // After a Yes the story is not loaded into the editor, and its part is not left locked.
    EXPECT_TRUE(Part(6).Text().isEmpty());
    EXPECT_FALSE(Part(6).Locked());
}

TEST_F(StoryReader, AReadOnlyStoryNotInTheSendListOpensLockedWithoutAsking) {
    const QString path = scratch_.Path(QStringLiteral("Alone.xml"));
    WriteBytes(path, ReadBytes(FixturePath(QStringLiteral("stories/superscript.xml"))));
    ASSERT_TRUE(SetReadOnly(path, true));
    gOpenStoryPath = path;
    // Without a copy in the send folder, the read-only story opens locked with no question at all.
    LoadStoryXML();
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_TRUE(Part(6).Locked());
    EXPECT_TRUE(W().windowTitle().endsWith(QStringLiteral("[Read only story]")));
}

// File > Open of a story whose part is one "word" that must be broken across lines: the shown part
// has it laid out to its end in a time that grows with its length, not with its square. The first
// size is one where the layout at word boundaries costs the opening several times its own work, so
// that what an opening costs whatever the length cannot hide the square. An ordinary story opened
// after it wraps at words.
TEST_F(StoryReader, AStoryWhosePartIsOneEnormousWordOpensInTimeLinearInItsLength) {
    // The window is shown and exposed so that part 7 is visible and its document is laid out as a
    // user would see it.
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    RichTextBox& part = Part(6);
    ASSERT_TRUE(part.isVisible());
    const QString path = scratch_.Path(QStringLiteral("Word.xml"));
    // A story whose part 7 holds the given bytes unchanged.
    const auto story = [](const QByteArray& text) {
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\"><Body><TextBox6>" + text +
               "</TextBox6></Body></Story>\r\n";
    };
    const test::Growth growth = test::MeasureEightfold(
        [&](long long n) {
            WriteBytes(path, story(QByteArray(n, 'x')));
            // The first lambda answers the open dialog with the file's path; the second, the timed
            // one, opens through File > Open and asks for the document's size to force the whole
            // layout.
            return test::QuickestMilliseconds([&] { prompts_.AnswerPath(path); },
                                              [&] {
                                                  W().mnuFileOpen->trigger();
                                                  part.document()->documentLayout()->documentSize();
                                              });
        },
        12500, 10.0);
    // The last file measured holds eight times growth.n characters, and all of them must be in the
    // part.
    EXPECT_EQ(part.TextLength(), 8 * growth.n);
    // More than 100 lines high: the single word was broken across lines, not left on one.
    EXPECT_GT(part.document()->documentLayout()->documentSize().height(), 100 * part.fontMetrics().height());
    EXPECT_TRUE(test::GrowsLinearly(growth)) << growth;

    // A short story of ordinary words, opened after the long one, must come back with wrapping at
    // word boundaries.
    WriteBytes(path, story("Ferries stay in port. The harbour reopens tomorrow."));
    prompts_.AnswerPath(path);
    W().mnuFileOpen->trigger();
    ASSERT_EQ(part.Text(), QStringLiteral("Ferries stay in port. The harbour reopens tomorrow."));
    EXPECT_EQ(part.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

}  // namespace
}  // namespace qb
