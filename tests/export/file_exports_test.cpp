/*
 * Tests the story window's file exports (PDF, RTF and XSL style sheet transforms), which write
 * beside the saved story under its name. The fixture adds a scratch XSLT folder, readers for the
 * status bar's message panel text, its tooltip and its warning picture, and a URL opener that
 * records URLs instead of opening them. Each test fills story parts, runs a menu handler directly,
 * then checks the panel, the beep count, the files left in the story folder and that no override
 * cursor remains.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>

#include "export/export_services.h"
#include "export/file_exports.h"
#include "export/pdf_checks.h"
#include "platform/desktop/shell_open.h"
#include "platform/widgets/status_bar.h"
#include "platform/xml/xml_document.h"
#include "story/document_imports.h"
#include "story/story_test_fixture.h"
#include "support/converted_documents.h"
#include "support/test_support.h"
#include "texts/message_texts.h"
#include "texts/texts_services.h"

namespace qb {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class FileExports : public test::StoryWindowTest {
protected:
    void SetUp() override {
        StoryWindowTest::SetUp();
        // The trailing slash matters because UseStyleSheet joins names to this folder by plain
        // concatenation.
        gXSLTFolder = scratch_.Path(QStringLiteral("XSLT")) + u'/';
        QDir().mkpath(gXSLTFolder);
    }

    QString Status() { return W().StatusBarQuillbox->PanelText(kPanelMessage); }
    // The tooltip that the pointer resting on the message panel brings up.
    QString StatusToolTip() {
        StatusBar& bar = *W().StatusBarQuillbox;
        // The help event is aimed 5 pixels in, at mid-height, and sent synchronously. Text is
        // returned only when the bar accepted the event and a tooltip is up; otherwise the result
        // is empty, so a panel without a tooltip compares equal to an empty expectation.
        const QPoint middle(5, bar.height() / 2);
        QHelpEvent rest(QEvent::ToolTip, middle, bar.mapToGlobal(middle));
        QApplication::sendEvent(&bar, &rest);
        return rest.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // A non-null panel picture counts as the warning sign.
    bool WarningShown() { return !W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull(); }
    QString Output(const QString& extension) const { return scratch_.Path(QStringLiteral("Story.") + extension); }

    // A style sheet in the XSLT folder, behind the first entry of the Exports menu.
    void UseStyleSheet(const QString& name, const QByteArray& bytes) {
        WriteBytes(gXSLTFolder + name, bytes);
        // The menu entry's data holds the style sheet's file name; mnuExportXSL_Click(0) runs this
        // first entry.
        W().mnuExportXSL[0]->setData(name);
    }
    void SaveStory() {
        // The modified flag is raised before saving; the assertion stops the test if no story file
        // results.
        gStoryModified = true;
        Save(false);
        ASSERT_TRUE(QFileInfo::exists(StoryPath()));
    }
    // The files of the story's folder other than the story and the style sheets.
    QStringList Outputs() const {
        // QDir::Files lists only plain files, so the XSLT subfolder and the sheets inside it never
        // appear here.
        QStringList files = QDir(scratch_.Path()).entryList(QDir::Files);
        files.removeAll(QStringLiteral("Story.xml"));
        return files;
    }

    QList<QUrl> opened_;
    // Returning true reports the open as successful, so the export takes its normal path after
    // opening.
    ScopedUrlOpener opener_{[this](const QUrl& url) {
        opened_ << url;
        return true;
    }};
};

// Only the last extension is replaced: "Interview.2006.xml" gives "Interview.2006.pdf". A name
// with no extension gets one appended.
TEST_F(FileExports, OutputsAreNamedAfterTheStoryFileBesideIt) {
    gStoryFileName = QStringLiteral("Interview.2006.xml");
    EXPECT_EQ(ExportOutputPath(QStringLiteral("pdf")), scratch_.Path(QStringLiteral("Interview.2006.pdf")));
    gStoryFileName = QStringLiteral("Interview");
    EXPECT_EQ(ExportOutputPath(QStringLiteral("htm")), scratch_.Path(QStringLiteral("Interview.htm")));
}

// An empty story file name stands for a story never saved. Each of the three exports must refuse
// with the same status and warning, and each adds exactly one beep, which the running counter
// checks.
TEST_F(FileExports, AStoryNeverSavedIsRefusedByEveryExport) {
    SetPart(6, QStringLiteral("Text"));
    gStoryFileName.clear();
    UseStyleSheet(QStringLiteral("a.xsl"), "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>");
    const std::function<void()> exports[] = {mnuExportPDF_Click, mnuExportRTF_Click, [] { mnuExportXSL_Click(0); }};
    int beeps = 0;
    for (const auto& run : exports) {
        run();
        EXPECT_EQ(Status(), QStringLiteral("Save story before export"));
        EXPECT_TRUE(WarningShown());
        EXPECT_EQ(prompts_.BeepCount(), ++beeps);
    }
    EXPECT_TRUE(Outputs().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileExports, PdfExportWritesReportsAndOpensTheFile) {
    SetPart(0, QStringLiteral("Harbour reopens"));
    SetPart(6, QStringLiteral("Ships are back."));
    mnuExportPDF_Click();
    EXPECT_EQ(Status(), QStringLiteral("Exported story: ") + Output(QStringLiteral("pdf")));
    EXPECT_FALSE(WarningShown());
    EXPECT_EQ(opened_, QList<QUrl>{QUrl::fromLocalFile(Output(QStringLiteral("pdf")))});
    test::ExpectQpdfCheckPasses(Output(QStringLiteral("pdf")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The second run also uses the same output; opened_ staying at 1 shows it was not opened, and
    // no beep happened in the whole test.
    gStartAutoExport = false;  // written and reported, not opened
    mnuExportPDF_Click();
    EXPECT_EQ(opened_.size(), 1);
    EXPECT_EQ(prompts_.BeepCount(), 0);
}

// The PDF counts a signature alone as empty: status and warning, but no beep and no file. The RTF
// writes the signature.
TEST_F(FileExports, ASignatureAloneIsAnEmptyStoryForThePdfButNotForTheRtf) {
    W().txtSignature->setText(QStringLiteral("John Smith"));
    mnuExportPDF_Click();
    EXPECT_EQ(Status(), QStringLiteral("Empty story:"));
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(prompts_.BeepCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(Output(QStringLiteral("pdf"))));

    mnuExportRTF_Click();
    RichTextBox read;
    ASSERT_TRUE(read.LoadFile(Output(QStringLiteral("rtf"))));
    EXPECT_EQ(read.Text().trimmed(), QStringLiteral("John Smith"));

    W().txtSignature->clear();
    SetPart(6, QStringLiteral("   "));  // blanks: an empty story for the RTF, text for the PDF
    // Removing the earlier RTF makes the existence check below reflect this run alone.
    QFile::remove(Output(QStringLiteral("rtf")));
    mnuExportRTF_Click();
    EXPECT_EQ(Status(), QStringLiteral("Empty story:"));
    EXPECT_FALSE(QFileInfo::exists(Output(QStringLiteral("rtf"))));
    mnuExportPDF_Click();
    EXPECT_TRUE(QFileInfo::exists(Output(QStringLiteral("pdf"))));
}

TEST_F(FileExports, TheRtfReadsBackWithItsTextFormattingAndSignature) {
    SetPart(0, QStringLiteral("Harbour reopens"));
    SetPart(6, QStringLiteral("Ships are back \\{since} Monday."));
    Select(6, 0, 5);
    Part(6).SetSelBold(true);
    Select(6, 10, 0);
    // A protected fragment is inserted at offset 10, yet the expected text below lacks it, so it
    // must not reach the exported RTF.
    Part(6).SetSelRTF(QStringLiteral("{\\rtf1 {\\protect JD 05/01 09:07}}"));
    W().txtSignature->setText(QStringLiteral("John Smith"));
    gRTFWithImages = false;

    mnuExportRTF_Click();
    const QString path = Output(QStringLiteral("rtf"));
    EXPECT_EQ(Status(), QStringLiteral("Exported story: ") + path);
    EXPECT_EQ(opened_, QList<QUrl>{QUrl::fromLocalFile(path)});
    RichTextBox read;
    ASSERT_TRUE(read.LoadFile(path));
    const QString expected = QStringLiteral("Harbour reopens\r\nShips are back \\{since} Monday.\r\nJohn Smith\r\n");
    EXPECT_EQ(read.Text(), expected);
    // Offset 17 is "Harbour reopens" (15 characters) plus "\r\n", the first letter of "Ships"; the
    // next 5 characters are the word made bold above.
    read.SetSelStart(17);
    read.SetSelLength(5);
    EXPECT_EQ(read.SelBold(), std::optional<bool>(true));
    // The signature, found by its offset in the expected text, must come out bold and
    // right-aligned.
    read.SetSelStart(expected.indexOf(QStringLiteral("John")));
    read.SetSelLength(10);
    EXPECT_EQ(read.SelBold(), std::optional<bool>(true));
    EXPECT_EQ(read.SelAlignment(), std::optional<int>(RichTextBox::kAlignRight));
    EXPECT_EQ(W().rtfDraft->Text(), expected);  // the draft box holds the story afterwards

    // A word processor reads the same text (the office suite's converter, which test.sh installs).
    if (const auto converter = test::InstalledConverter()) {
        const auto text = ConvertDocument(*converter, path, QStringLiteral("txt:Text"), 120000);
        ASSERT_TRUE(text);
        EXPECT_EQ(QString::fromUtf8(*text).simplified(), QString(expected).simplified());
    }
}

// One image node in the tree, whose tag holds its file path, plus a caption label and text. The
// RTF must end with an import field for that path, the "Caption: The quay" line, an empty
// paragraph, then the closing brace and a line break. gRTFExportText must hold the same bytes as
// the file.
TEST_F(FileExports, ImagesGoBeforeTheRtfDocumentsClosingBraceWithAFinalLineBreak) {
    SetPart(6, QStringLiteral("Text."));
    W().lblImageCaption->setText(QStringLiteral("Caption"));
    W().lblImageCredit->setText(QStringLiteral("Credit"));
    W().txtImageCaption[0]->setText(QStringLiteral("The quay"));
    QTreeWidgetItem* root = Root(W().treeImages, QStringLiteral("I"), QStringLiteral("Photos [1]"));
    SetNodeTag(AddNode(W().treeImages, root, QStringLiteral("I0"), QStringLiteral("quay.jpg")), QStringLiteral("/photos/quay.jpg"));

    mnuExportRTF_Click();
    const QByteArray rtf = ReadBytes(Output(QStringLiteral("rtf")));
    EXPECT_TRUE(rtf.endsWith("\\par {{\\field\\fldpriv{\\*\\fldinst{\\\\import \"/photos/quay.jpg\"}}{\\fldrslt }}}\r\n"
                             "\\par Caption: The quay\r\n\\par \r\n}\r\n"))
        << rtf.right(200).constData();
    EXPECT_EQ(gRTFExportText.toLatin1(), rtf);
    RichTextBox read;
    ASSERT_TRUE(read.LoadFile(Output(QStringLiteral("rtf"))));
    EXPECT_TRUE(read.Text().startsWith(QStringLiteral("Text.\r\n")));
    EXPECT_TRUE(read.Text().contains(QStringLiteral("Caption: The quay")));
}

TEST_F(FileExports, AFailedWriteLeavesThePreviousOutputAndSaysWhy) {
    SetPart(6, QStringLiteral("Text"));
    WriteBytes(Output(QStringLiteral("pdf")), "previous pdf");
    WriteBytes(Output(QStringLiteral("rtf")), "previous rtf");
    {
        // While the disk reports full, each status is the output path, ": " and a reason. The
        // length check proves the reason is not empty. The earlier outputs must survive byte for
        // byte, with one beep per failure and nothing opened.
        const test::FullDiskScope fullDisk;
        mnuExportPDF_Click();
        EXPECT_TRUE(Status().startsWith(Output(QStringLiteral("pdf")) + QStringLiteral(": "))) << Status().toStdString();
        EXPECT_GT(Status().size(), Output(QStringLiteral("pdf")).size() + 2);
        EXPECT_TRUE(WarningShown());
        mnuExportRTF_Click();
        EXPECT_TRUE(Status().startsWith(Output(QStringLiteral("rtf")) + QStringLiteral(": ")));
    }
    EXPECT_EQ(ReadBytes(Output(QStringLiteral("pdf"))), QByteArray("previous pdf"));
    EXPECT_EQ(ReadBytes(Output(QStringLiteral("rtf"))), QByteArray("previous rtf"));
    EXPECT_EQ(prompts_.BeepCount(), 2);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The extension comes from a comment of the form "extension=..." at the top level of the sheet.
// Blanks are trimmed, the last such comment wins, a comment inside the root is ignored, and "htm"
// is the default. Allowed extensions are letters and digits in any case; empty strings, slashes,
// blanks, dots and dashes are refused.
TEST_F(FileExports, TheStyleSheetsTopLevelCommentsChooseTheExtension) {
    const QByteArray root = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    const struct {
        const char* name;
        QByteArray sheet;
        QString extension;
    } cases[] = {
        {"none", "<?xml version='1.0'?>" + root + "</xsl:stylesheet>", QStringLiteral("htm")},
        {"a comment without it", "<?xml version='1.0'?><!-- made by hand -->" + root + "</xsl:stylesheet>", QStringLiteral("htm")},
        {"blanks around", "<?xml version='1.0'?>\n<!-- extension= txt -->\n" + root + "</xsl:stylesheet>", QStringLiteral("txt")},
        {"the last of two", "<!-- extension=csv -->" + root + "</xsl:stylesheet><!--extension=xhtml-->", QStringLiteral("xhtml")},
        {"inside the root", root + "<!-- extension=txt --></xsl:stylesheet>", QStringLiteral("htm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument sheet;
        ASSERT_TRUE(sheet.loadXML(QString::fromUtf8(c.sheet)));
        EXPECT_EQ(StyleSheetExtension(sheet), c.extension);
    }
    for (const char* allowed : {"htm", "TXT", "mp4"})
        EXPECT_TRUE(ExportExtensionAllowed(QString::fromLatin1(allowed))) << allowed;
    for (const char* refused : {"", "x/../../y", "h tm", "tar.gz", "-"})
        EXPECT_FALSE(ExportExtensionAllowed(QString::fromLatin1(refused))) << refused;
}

TEST_F(FileExports, TheDemonstrationStyleSheetMakesAPageOfTheSavedStory) {
    SetPart(0, QString::fromUtf8("L’été du port"));
    SetPart(6, QStringLiteral("Ships are back."));
    SaveStory();
    UseStyleSheet(QStringLiteral("Quillbox.xsl"), ReadBytes(test::DemoFolder() + QStringLiteral("/XSLT/Quillbox.xsl")));
    // Changing the window after saving proves the saved file, not the window, is transformed.
    SetPart(6, QStringLiteral("Unsaved change."));  // the saved story is transformed

    mnuExportXSL_Click(0);
    const QString path = Output(QStringLiteral("html"));
    EXPECT_EQ(Status(), QStringLiteral("Exported story: ") + path);
    EXPECT_EQ(opened_, QList<QUrl>{QUrl::fromLocalFile(path)});
    const QByteArray page = ReadBytes(path);
    EXPECT_TRUE(page.endsWith("\r\n"));
    EXPECT_TRUE(page.contains("charset=ISO-8859-1"));
    // "’" has no ISO-8859-1 byte, so it appears as a character reference, while "é" is the single
    // byte E9.
    EXPECT_TRUE(page.contains("L&#8217;\xE9t\xE9 du port")) << page.constData();  // bytes as the declaration says
    EXPECT_TRUE(page.contains("Ships are back."));
    EXPECT_FALSE(page.contains("Unsaved change."));
}

TEST_F(FileExports, AStyleSheetMayNeitherReplaceTheStoryNorLeaveItsFolder) {
    SetPart(6, QStringLiteral("Text"));
    SaveStory();
    const QByteArray story = ReadBytes(StoryPath());
    const QByteArray tail = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                            "<xsl:template match='/'><x/></xsl:template></xsl:stylesheet>";
    const struct {
        QByteArray comment;
        QString status;
    } cases[] = {
        {"<!-- extension=xml -->", QStringLiteral("evil.xsl: the result would replace the story file Story.xml")},
        {"<!-- extension=/../../escaped -->",
         QStringLiteral("evil.xsl: \"/../../escaped\" is not a file extension of letters and digits")},
    };
    // Both sheets are refused before writing: one would overwrite Story.xml, the other names a
    // path instead of an extension. The story bytes stay the same, no output or "escaped" file
    // appears, and there are two beeps.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        UseStyleSheet(QStringLiteral("evil.xsl"), c.comment + tail);
        mnuExportXSL_Click(0);
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(WarningShown());
    }
    EXPECT_EQ(ReadBytes(StoryPath()), story);
    EXPECT_TRUE(Outputs().isEmpty()) << Outputs().join(u' ').toStdString();
    EXPECT_TRUE(QDir(scratch_.Path()).entryList({QStringLiteral("escaped*")}).isEmpty());
    EXPECT_EQ(prompts_.BeepCount(), 2);
}

TEST_F(FileExports, StyleSheetStoryAndTransformationErrorsAreReported) {
    SetPart(6, QStringLiteral("Text"));
    SaveStory();
    WriteBytes(Output(QStringLiteral("htm")), "previous output");

    UseStyleSheet(QStringLiteral("broken.xsl"), "<?xml version='1.0'?>\n<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>\n"
                  "  <oops></xsl:stylesheet>\n");
    mnuExportXSL_Click(0);
    // A sheet parse error names the sheet, the line where "<oops>" breaks it, and quotes that
    // source line.
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Parsing error:broken.xsl, Ligne: 3, position: "))) << Status().toStdString();
    EXPECT_TRUE(Status().contains(QStringLiteral(" <oops></xsl:stylesheet> "))) << Status().toStdString();

    UseStyleSheet(QStringLiteral("stop.xsl"),
                  "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                  "<xsl:template match='/'><xsl:message terminate='yes'>No story for us</xsl:message></xsl:template>"
                  "</xsl:stylesheet>");
    // A terminating message becomes the status as it stands, and the earlier htm output is left
    // untouched.
    mnuExportXSL_Click(0);
    EXPECT_EQ(Status(), QStringLiteral("No story for us"));
    EXPECT_EQ(ReadBytes(Output(QStringLiteral("htm"))), QByteArray("previous output"));

    WriteBytes(StoryPath(), "<Story>\n<Body>\n</Story>\n");
    mnuExportXSL_Click(0);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Parsing error:Story.xml, line:3, pos:"))) << Status().toStdString();
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(prompts_.BeepCount(), 3);
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A style sheet that stops the run says why before anything else, however much it wrote before:
// the panel starts with the reason, on one line, and resting the pointer on it shows the whole
// error, lines kept, a few thousand characters at most. The place of a library's error follows
// its reason and names the style sheet without its folder; what the error leaves out is counted
// in the interface's language, and a run without a place shows none.
TEST_F(FileExports, AFailedTransformationShowsWhyItStoppedFirst) {
    SetPart(6, QStringLiteral("Text"));
    SaveStory();
    // Thirty progress messages, each followed by the padding, then the end of the case.
    const auto sheet = [](const QByteArray& padding, const QByteArray& end) {
        return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
               "<xsl:template name='progress'><xsl:param name='step' select='1'/><xsl:if test='$step &lt;= 30'>"
               "<xsl:message>Progression : \xc3\xa9tape <xsl:value-of select='$step'/> sur 30" + padding +
               "</xsl:message><xsl:call-template name='progress'>"
               "<xsl:with-param name='step' select='$step + 1'/></xsl:call-template></xsl:if></xsl:template>"
               "<xsl:template match='/'><xsl:call-template name='progress'/>\n" + end +
               "</xsl:template></xsl:stylesheet>";
    };
    const QString fiveLines = QStringLiteral("Export refused:\nno signature\nno byline\nno section\nsee the desk");
    // The count of progress messages left out of the error, appended on its own line.
    const QString thirty = QStringLiteral("\n(30 progress messages)");
    const struct {
        const char* what;
        bool french;  // the interface of the demonstration newsroom
        QByteArray padding;
        QByteArray end;
        QString toolTip;
    } cases[] = {
        {"a stop in French", false, "",
         "<xsl:message terminate='yes'>Signature manquante : export refus\xc3\xa9</xsl:message>",
         QStringLiteral(u"Signature manquante : export refusé") + thirty},
        {"a stop in the French interface", true, "",
         "<xsl:message terminate='yes'>Signature manquante : export refus\xc3\xa9</xsl:message>",
         QStringLiteral(u"Signature manquante : export refusé\n(30 messages d\u2019avancement)")},
        {"an undeclared variable", false, "", "<xsl:value-of select='$signature'/>",
         QStringLiteral("Variable 'signature' has not been declared.\n"
                        "runtime error: file variable.xsl line 2 element value-of\n"
                        "Undefined variable\nXPath evaluation returned no result.") + thirty},
        {"an instruction without its select, at its line", false, "", "<xsl:value-of/>",
         QStringLiteral("xsl:value-of : select is missing\n"
                        "compilation error: file variable.xsl line 2 element value-of")},
        {"a stop of five lines", false, "", "<xsl:message terminate='yes'>" + fiveLines.toUtf8() + "</xsl:message>",
         fiveLines + thirty},
        {"thirty messages of 10 KB, then a stop", false, " " + QByteArray(10000, 'x'),
         "<xsl:message terminate='yes'>Signature manquante</xsl:message>", QStringLiteral("Signature manquante") + thirty},
    };
    XmlDocument demo;
    ASSERT_TRUE(demo.load(test::DemoFolder() + QStringLiteral("/Quillbox.xml")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Message texts are reset each time so the French texts loaded for one case do not carry
        // into the next. The compile-error case expects no count because the sheet never runs. The
        // 10 KB case shows that the padded progress messages stay out of the tooltip.
        ResetMessageTexts();
        if (c.french)
            ParseMessages(demo.documentElement());
        UseStyleSheet(QStringLiteral("variable.xsl"), sheet(c.padding, c.end));
        mnuExportXSL_Click(0);
        const QString toolTip = StatusToolTip();
        EXPECT_EQ(toolTip.toStdString(), c.toolTip.toStdString());
        // The panel is one line: the same text, its line breaks shown as blanks.
        EXPECT_EQ(Status().toStdString(), QString(toolTip).replace(u'\n', u' ').toStdString());
        EXPECT_TRUE(WarningShown());
    }
    // One beep per case, and no case leaves an output file.
    EXPECT_EQ(prompts_.BeepCount(), int(std::size(cases)));
    EXPECT_TRUE(Outputs().isEmpty()) << Outputs().join(u' ').toStdString();
}

}  // namespace
}  // namespace qb
