// Documents written elsewhere become new stories in the main text.

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "platform/colors/system_colors.h"
#include "platform/widgets/status_bar.h"
#include "print_qstring.h"
#include "shell/display_controls.h"
#include "platform/widgets/keyed_toolbar.h"
#include "story/document_imports.h"
#include "story/story_services.h"
#include "story_test_fixture.h"
#include "support/converted_documents.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

class DocumentImports : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        gFontName[6] = QStringLiteral("Courier New");
        gFontSize[6] = 14;
        gWordAvailable = true;
    }
    void TearDown() override {
        SetDocumentConverter(QString());
        StoryWindowTest::TearDown();
    }
    QString Status() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }

    // The Word import of a file named `name` holding `bytes`, over a story on screen: the status
    // bar gives `message` and the file's path, and the story and the file stay as they were.
    void ExpectImportRefused(const QString& name, const QByteArray& bytes, const QString& message) {
        SetPart(0, QStringLiteral("Headline"));
        SetPart(6, QStringLiteral("Current story"));
        gStoryModified = false;
        gOpenStoryPath = scratch_.Path(name);
        WriteBytes(gOpenStoryPath, bytes);
        ImportWordDocument();
        EXPECT_EQ(Status(), message + QStringLiteral(": ") + gOpenStoryPath);
        EXPECT_FALSE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
        EXPECT_EQ(Part(0).Text(), QStringLiteral("Headline"));
        EXPECT_EQ(Part(6).Text(), QStringLiteral("Current story"));
        EXPECT_FALSE(gStoryModified);
        EXPECT_TRUE(gWordAvailable);
        EXPECT_EQ(ReadBytes(gOpenStoryPath), bytes);
    }

    // Part 6 holds one font and size throughout, and left-aligned paragraphs.
    void ExpectMainTextFont() {
        Select(6, 0, Part(6).TextLength());
        EXPECT_EQ(Part(6).SelFontName(), std::optional(QStringLiteral("Courier New")));
        EXPECT_EQ(Part(6).SelFontSize(), std::optional(14.0));
        EXPECT_EQ(Part(6).SelAlignment(), std::optional(RichTextBox::kAlignLeft));
    }
};

TEST_F(DocumentImports, AnRtfDocumentKeepsItsCharacterFormatsInTheUsersFont) {
    gOpenStoryPath = FixturePath(QStringLiteral("rtf/wordpad_council.rtf"));
    ImportRTFFile();
    const QString text = Part(6).Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Conseil municipal\r\nLa séance s’est ouverte à 18"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(3,2\u00A0M€)")) || text.contains(QStringLiteral("(3,2 M€)")));
    ExpectMainTextFont();
    Select(6, 0, 17);
    EXPECT_EQ(Part(6).SelBold(), std::optional(true));
    const int red = text.indexOf(QStringLiteral("Mme Dupont"));
    Select(6, red, 10);
    EXPECT_EQ(Part(6).SelColor(), std::optional(RGB(255, 0, 0)));
    const int italic = text.indexOf(QStringLiteral("21 voix pour"));
    Select(6, italic, 12);
    EXPECT_EQ(Part(6).SelItalic(), std::optional(true));
    EXPECT_TRUE(gStoryModified);
    for (int part = 0; part < 6; ++part)
        EXPECT_TRUE(Part(part).Text().isEmpty());
}

TEST_F(DocumentImports, EveryWordProcessorRtfFixtureImports) {
    for (const char* name : {"rtf/word_report.rtf", "rtf/writer_letter.rtf"}) {
        SCOPED_TRACE(name);
        gStoryModified = false;
        gOpenStoryPath = FixturePath(QString::fromLatin1(name));
        ImportRTFFile();
        EXPECT_GT(Part(6).TextLength(), 20);
        EXPECT_TRUE(gStoryModified);
        ExpectMainTextFont();
    }
}

TEST_F(DocumentImports, PlainTextLinesBecomeParagraphs) {
    const QString path = scratch_.Path(QStringLiteral("notes.txt"));
    WriteBytes(path, "First line\r\nsecond {line}\n\\par caf\xe9");
    gOpenStoryPath = path;
    ImportTextFile();
    EXPECT_EQ(Part(6).Text(), QStringLiteral("First line\r\nsecond {line}\r\n\\par café"));
    ExpectMainTextFont();
    EXPECT_TRUE(gStoryModified);
}

TEST_F(DocumentImports, AnEmptyTextFileGivesAnEmptyModifiedStory) {
    const QString path = scratch_.Path(QStringLiteral("empty.txt"));
    WriteBytes(path, "");
    gOpenStoryPath = path;
    ImportTextFile();
    EXPECT_TRUE(Part(6).Text().isEmpty());
    EXPECT_TRUE(gStoryModified);
}

TEST_F(DocumentImports, WithoutAConverterTheWordImportSwitchesWordOff) {
    SetDocumentConverter(QStringLiteral("/nonexistent/soffice"));
    SetPart(6, QStringLiteral("Current story"));
    gStoryModified = true;
    gOpenStoryPath = scratch_.Path(QStringLiteral("report.doc"));
    WriteBytes(gOpenStoryPath, "doc");
    ImportWordDocument();
    EXPECT_EQ(Status(), QStringLiteral("Word not installed"));
    EXPECT_FALSE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    EXPECT_FALSE(gWordAvailable);
    EXPECT_FALSE(W().mnuToolsSpellChecker->isEnabled());
    if (QAction* button = W().ToolbarEdition->Button(QStringLiteral("SpellChecker")))
        EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Current story"));
    EXPECT_TRUE(prompts_.Asked().isEmpty());  // no beep, no box
    // A second attempt does nothing at all.
    W().StatusBarQuillbox->SetPanelText(kPanelMessage, QStringLiteral("other"));
    ImportWordDocument();
    EXPECT_EQ(Status(), QStringLiteral("other"));
}

// A stand-in for the office suite's converter: it writes the RTF it was given as the document's
// conversion, where the real one would, after checking that it was asked for RTF.
QString FakeConverter(const test::ScratchDir& scratch, const QByteArray& body) {
    const QString path = scratch.Path(QStringLiteral("fake-soffice"));
    WriteBytes(path, "#!/bin/sh\n"
                     "out=; prev=; for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; doc=$a; done\n"
                     "case \" $* \" in *' --headless '*' --convert-to rtf '*) ;; *) exit 3;; esac\n"
                     "name=$(basename \"$doc\"); " + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The first bytes of a Word 97-2003 document (a compound file): what the import looks for.
const QByteArray kCompoundFile = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 doc");

TEST_F(DocumentImports, AWordDocumentGoesThroughTheConverterIntoTheMainText) {
    SetDocumentConverter(FakeConverter(scratch_, "printf '{\\\\rtf1 {\\\\b Report} body\\\\par end}' > \"$out/${name%.*}.rtf\""));
    gOpenStoryPath = scratch_.Path(QStringLiteral("report; rm -rf x.doc"));
    WriteBytes(gOpenStoryPath, kCompoundFile);
    ImportWordDocument();
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Report body\r\nend"));
    Select(6, 0, 6);
    EXPECT_EQ(Part(6).SelBold(), std::optional(true));
    ExpectMainTextFont();
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(gWordAvailable);
    EXPECT_EQ(ReadBytes(gOpenStoryPath), kCompoundFile);
}

TEST_F(DocumentImports, AConverterThatFailsOrHangsEndsTheImportAndKeepsTheStory) {
    SetDocumentConverter(FakeConverter(scratch_, "exit 1"));
    SetPart(0, QStringLiteral("Headline"));
    SetPart(6, QStringLiteral("Current story"));
    gOpenStoryPath = scratch_.Path(QStringLiteral("a.doc"));
    WriteBytes(gOpenStoryPath, kCompoundFile);
    ImportWordDocument();
    EXPECT_EQ(Status(), QStringLiteral("Unknown story: ") + gOpenStoryPath);
    EXPECT_EQ(Part(0).Text(), QStringLiteral("Headline"));
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Current story"));
    EXPECT_TRUE(gWordAvailable);

    const QString hanging = FakeConverter(scratch_, "exec sleep 30");
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ConvertDocument(hanging, gOpenStoryPath, QStringLiteral("rtf"), 300));
    EXPECT_LT(timer.elapsed(), 5000);
}

// The real converter, given documents it wrote itself. Its tests need the office suite, which
// test.sh installs; elsewhere they are skipped.
#define REQUIRE_CONVERTER()                   \
    if (!test::InstalledConverter())          \
    GTEST_SKIP() << "the office suite's converter (soffice) is not installed"

// A document with what a journalist's Word file holds: formats, accents, text in other
// scripts (from fonts of other code pages), a table and a picture.
const QByteArray kWordSource =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fcharset204 Arial Cyr;}"
    "{\\f2\\fcharset238 Arial CE;}}\n"
    "\\pard {\\b Bold} {\\i italic} {\\ul underlined} caf\\'e9 \\'e0 l\\'92heure 5\\'80\\par\n"
    "{\\f1 \\'cc\\'ee\\'f1\\'ea\\'e2\\'e0} {\\f2 \\'a3\\'f3d\\'9f} \\uc1\\u945?\\u946? \\u26481?\\u20140?\\par\n"
    "\\trowd\\cellx2000\\cellx4000 \\pard\\intbl Cell one\\cell Cell two\\cell\\row\n"
    "\\pard Before {\\pict\\pngblip\\picw1\\pich1\\picwgoal300\\pichgoal300 "
    "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c4944415478"
    "9c63f8cfc0000003010100c9fe92ef0000000049454e44ae426082} after\\par\n"
    "Last line\\par}";

TEST_F(DocumentImports, WordDocumentsWrittenByTheConverterComeInWithTextAndFormatting) {
    REQUIRE_CONVERTER();
    for (const char* format : {"doc", "docx", "odt"}) {
        SCOPED_TRACE(format);
        const std::optional<QString> document = test::ConvertedDocument(kWordSource, QStringLiteral("rtf"), QLatin1String(format));
        ASSERT_TRUE(document);
        // Every format comes named .doc, the one name the open command gives the Word import.
        const QString folder = scratch_.Path(QLatin1String(format));
        gOpenStoryPath = folder + QStringLiteral("/report.doc");
        WriteBytes(gOpenStoryPath, ReadBytes(*document));
        SetPart(0, QStringLiteral("Previous headline"));
        gStoryModified = false;
        ImportWordDocument();
        EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
        // Nothing is left beside the document.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"report.doc"});
        const QString text = Part(6).Text();
        const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
        ASSERT_GE(paragraphs.size(), 4) << text.toStdString();
        EXPECT_EQ(paragraphs[0], QStringLiteral("Bold italic underlined café à l’heure 5€"));
        EXPECT_EQ(paragraphs[1], QStringLiteral("Москва Łódź αβ 東京"));
        EXPECT_TRUE(text.contains(QStringLiteral("Cell one")) && text.contains(QStringLiteral("Cell two"))) << text.toStdString();
        // The picture is left out, and nothing stands in its place.
        EXPECT_TRUE(paragraphs.filter(QStringLiteral("Before")).value(0).simplified() == QStringLiteral("Before after"))
            << text.toStdString();
        EXPECT_EQ(paragraphs.last(), QStringLiteral("Last line"));
        struct Format {
            const char* words;
            std::optional<bool> (RichTextBox::*get)() const;
            bool on;
        } const formats[] = {
            {"Bold", &RichTextBox::SelBold, true},        {"italic", &RichTextBox::SelItalic, true},
            {"underlined", &RichTextBox::SelUnderline, true}, {"café", &RichTextBox::SelBold, false},
            {"café", &RichTextBox::SelItalic, false},     {"café", &RichTextBox::SelUnderline, false},
        };
        for (const Format& f : formats) {
            const QString words = QString::fromUtf8(f.words);
            Select(6, text.indexOf(words), words.size());
            EXPECT_EQ((Part(6).*f.get)(), std::optional(f.on)) << f.words;
        }
        ExpectMainTextFont();
        EXPECT_TRUE(Part(0).Text().isEmpty());
        EXPECT_TRUE(gStoryFileName.isEmpty());
        EXPECT_TRUE(gStoryModified);
    }
}

// The code pages of real documents from elsewhere (a Japanese RTF with Central European,
// Cyrillic and Greek fonts) come through the converter as they come through our own reader.
TEST_F(DocumentImports, CodePagesOfRealDocumentsSurviveTheConverter) {
    REQUIRE_CONVERTER();
    const std::optional<QString> document =
        test::ConvertedDocument(ReadBytes(FixturePath(QStringLiteral("rtf/code_pages.rtf"))), QStringLiteral("rtf"), QStringLiteral("docx"));
    ASSERT_TRUE(document);
    gOpenStoryPath = *document;
    ImportWordDocument();
    EXPECT_EQ(Part(6).Text(), QString::fromUtf16(u"\u6771\u4eac\u306e\u5929\u6c17\u306f\u6674\u308c\u3002\r\n"
                                                 u"\u0141\u00f3d\u017a, \u017c\u00f3\u0142w \u041c\u043e\u0441\u043a\u0432\u0430 "
                                                 u"\u0391\u03b8\u03ae\u03bd\u03b1\r\n"
                                                 u"\u3053\U0001F600kept"));
}

// A Japanese document with phonetic guides (ruby) over some of its words: the converter writes
// each as an equation field with an empty result, and the story takes the base text.
const QByteArray kRubySource =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
    "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
    "<office:automatic-styles><style:style style:name=\"R1\" style:family=\"ruby\">"
    "<style:ruby-properties style:ruby-align=\"distribute-space\" style:ruby-position=\"above\"/></style:style>"
    "</office:automatic-styles><office:body><office:text>"
    "<text:p>Weather</text:p>"
    "<text:p><text:ruby text:style-name=\"R1\"><text:ruby-base>\xE6\x9D\xB1\xE4\xBA\xAC</text:ruby-base>"
    "<text:ruby-text>\xE3\x81\xA8\xE3\x81\x86\xE3\x81\x8D\xE3\x82\x87\xE3\x81\x86</text:ruby-text></text:ruby></text:p>"
    "<text:p>In <text:ruby><text:ruby-base>\xE5\xA4\xA7\xE9\x98\xAA</text:ruby-base>"
    "<text:ruby-text>\xE3\x81\x8A\xE3\x81\x8A\xE3\x81\x95\xE3\x81\x8B</text:ruby-text></text:ruby> today</text:p>"
    "</office:text></office:body></office:document>\n";

TEST_F(DocumentImports, APhoneticGuideKeepsItsBaseText) {
    REQUIRE_CONVERTER();
    for (const char* format : {"docx", "doc"}) {
        SCOPED_TRACE(format);
        const std::optional<QString> document = test::ConvertedDocument(kRubySource, QStringLiteral("fodt"), QLatin1String(format));
        ASSERT_TRUE(document);
        gOpenStoryPath = *document;
        ImportWordDocument();
        EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
        EXPECT_EQ(Part(6).Text(), QString::fromUtf16(u"Weather\r\n\u6771\u4eac\r\nIn \u5927\u962a today"));
    }
}

TEST_F(DocumentImports, ADamagedDocxIsReportedAndLeavesTheStoryAsItWas) {
    REQUIRE_CONVERTER();
    const std::optional<QString> document = test::ConvertedDocument(kWordSource, QStringLiteral("rtf"), QStringLiteral("docx"));
    ASSERT_TRUE(document);
    const QByteArray whole = ReadBytes(*document);
    ExpectImportRefused(QStringLiteral("damaged.docx"), whole.left(whole.size() / 2), QStringLiteral("Unknown story"));
}

// The converter opens anything as plain text: a file that is not a word processor's document
// never reaches it, and the story on screen stays as it was.
TEST_F(DocumentImports, AFileThatIsNoWordDocumentIsRefusedAndTheStoryStays) {
    REQUIRE_CONVERTER();
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    quint32 state = 53;
    for (char& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    const QList<std::pair<const char*, QByteArray>> files{
        {"empty", QByteArray()},
        {"random bytes", noise},
        {"plain text", "Dear desk,\r\nhere is my story.\r\n"},
        {"web page", "<html><body><p>Saved as a web page</p></body></html>"},
        {"ZIP signature only", "PK\x03\x04 not a zip archive"},
        {"ZIP of photos", QByteArrayLiteral("PK\x03\x04\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x09\0\0\0photo.jpgJFIF")},
        {"a story", "<?xml version=\"1.0\"?><Story><Headline>Port</Headline></Story>"},
        {"Word's root in another namespace", "<w:wordDocument xmlns:w=\"urn:elsewhere\"><w:body/></w:wordDocument>"},
        {"Word's root without its namespace", "<wordDocument><body/></wordDocument>"},
        {"OpenDocument spreadsheet", "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                     "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"/>"},
        {"Word's root named in a comment only", "<!-- <w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"> -->\n"
                                                "<notes>text</notes>"},
        {"Word's root behind a document type",
         "<!DOCTYPE w:wordDocument [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\" x=\"&b;\"/>"},
        {"XML that breaks before its root", "<?xml version=\"1.0\"?><!-- unclosed comment <w:wordDocument"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        ExpectImportRefused(QStringLiteral("report.doc"), bytes, QStringLiteral("Not a Word document"));
    }
    // An RTF file named .doc, as word processors save one, is a document.
    const QString rtf = scratch_.Path(QStringLiteral("saved as rtf.doc"));
    WriteBytes(rtf, ReadBytes(FixturePath(QStringLiteral("rtf/word_report.rtf"))));
    EXPECT_TRUE(IsWordProcessorDocument(rtf));
}

// The document with another declaration in place of its own ("" for none), and its text in the
// encoding that declaration names.
QByteArray Redeclared(QByteArray document, const QByteArray& declaration, bool latin1 = false) {
    if (document.startsWith("\xEF\xBB\xBF"))
        document.remove(0, 3);
    if (latin1)
        document = QString::fromUtf8(document).toLatin1();
    return document.replace(0, document.indexOf("?>") + 2, declaration);
}

// A declaration that runs past the first four kilobytes of the file.
const QByteArray kLongDeclaration = "<?xml version=\"1.0\"" + QByteArray(5000, ' ') + "encoding=\"UTF-8\"?>";

// A word processor's document saved as one XML file is told by its root element, whatever comes
// before it and whatever the question of its encoding; only the head of the file is read, so a
// document damaged further on still goes to the converter, which reports it.
TEST_F(DocumentImports, AWordProcessorsXmlDocumentIsToldByItsRoot) {
    const QByteArray word2003 = ReadBytes(FixturePath(QStringLiteral("word/word2003.xml")));
    const QByteArray flatText = ReadBytes(FixturePath(QStringLiteral("word/flat_text.fodt")));
    const QByteArray markAndLatin1 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    const QList<std::pair<const char*, QByteArray>> documents{
        {"Word 2003 XML", word2003},
        {"flat OpenDocument text", flatText},
        {"cut after its root's start tag", word2003.left(word2003.indexOf("<w:body>"))},
        {"Word 2003 XML declared past the head", Redeclared(word2003, kLongDeclaration)},
        {"flat OpenDocument text declared past the head", Redeclared(flatText, kLongDeclaration)},
        {"Word 2003 XML in Latin-1 after a mark", Redeclared(word2003, markAndLatin1, true)},
        {"flat OpenDocument text in UTF-8 after a mark and a Latin-1 declaration",
         Redeclared(flatText, markAndLatin1)},
    };
    for (const auto& [what, bytes] : documents) {
        SCOPED_TRACE(what);
        const QString path = scratch_.Path(QStringLiteral("report.doc"));
        WriteBytes(path, bytes);
        EXPECT_TRUE(IsWordProcessorDocument(path));
    }
}

// Word's XML document and the single-file OpenDocument text, named .doc as the open command
// names every Word document, come in through the real converter as the documents they are, however
// long their head: the converter's own detection looks at the first 4,000 bytes only, and a
// document it did not recognise there would be read as plain text, its markup becoming the story.
TEST_F(DocumentImports, AWordProcessorsXmlDocumentImportsItsText) {
    REQUIRE_CONVERTER();
    const QByteArray word2003 = ReadBytes(FixturePath(QStringLiteral("word/word2003.xml")));
    const QByteArray flatText = ReadBytes(FixturePath(QStringLiteral("word/flat_text.fodt")));
    const QString wordText = QStringLiteral("Conseil municipal\r\nLa séance s’est ouverte à 18 h.");
    const QString flatTextText = QStringLiteral("Fête du port\r\nLes bateaux arrivent à midi.");
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } documents[] = {
        {"Word 2003 XML", word2003, wordText},
        {"flat OpenDocument text", flatText, flatTextText},
        {"Word 2003 XML declared past the head", Redeclared(word2003, kLongDeclaration), wordText},
        {"flat OpenDocument text declared past the head", Redeclared(flatText, kLongDeclaration), flatTextText},
        {"Word 2003 XML with blank lines after its declaration",
         Redeclared(word2003, declaration + QByteArray(5000, '\n')), wordText},
        {"flat OpenDocument text with a long comment after its declaration",
         Redeclared(flatText, declaration + "<!--" + QByteArray("Saved by a newsroom tool. ").repeated(200) + "-->"), flatTextText},
        {"Word 2003 XML without a declaration", Redeclared(word2003, ""), wordText},
        {"flat OpenDocument text with its names under another prefix",
         QByteArray(flatText)
             .replace("<office:", "<o:")
             .replace("</office:", "</o:")
             .replace(" office:", " o:")
             .replace("xmlns:office=", "xmlns:o="),
         flatTextText},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.what);
        gOpenStoryPath = scratch_.Path(QStringLiteral("report.doc"));
        WriteBytes(gOpenStoryPath, d.bytes);
        SetPart(0, QStringLiteral("Previous headline"));
        ImportWordDocument();
        EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
        EXPECT_EQ(Part(6).Text(), d.text);
        EXPECT_TRUE(Part(0).Text().isEmpty());
        ExpectMainTextFont();
        EXPECT_TRUE(gStoryModified);
    }
}

// A word processor's XML document that the converter's reader for it cannot read, a copy cut
// short, is reported, and the story on screen stays: read as anything else, its markup would
// become the story.
TEST_F(DocumentImports, AnXmlDocumentTheConverterCannotReadIsReportedAndTheStoryStays) {
    REQUIRE_CONVERTER();
    QByteArray word2003 = ReadBytes(FixturePath(QStringLiteral("word/word2003.xml")));
    word2003.remove(0, word2003.indexOf("<w:wordDocument"));
    const QByteArray flatText = Redeclared(ReadBytes(FixturePath(QStringLiteral("word/flat_text.fodt"))), kLongDeclaration);
    const QList<std::pair<const char*, QByteArray>> documents{
        {"Word 2003 XML from its root on, cut in its text", word2003.left(word2003.indexOf("</w:t>"))},
        {"flat OpenDocument text declared past the head, cut in its text", flatText.left(flatText.indexOf("</text:p>"))},
    };
    for (const auto& [what, bytes] : documents) {
        SCOPED_TRACE(what);
        const QString probe = scratch_.Path(QStringLiteral("probe.doc"));
        WriteBytes(probe, bytes);
        ASSERT_TRUE(IsWordProcessorDocument(probe));  // it reaches the converter
        ExpectImportRefused(QStringLiteral("report.doc"), bytes, QStringLiteral("Unknown story"));
    }
}

}  // namespace
}  // namespace qb
