// A story made in the editor, saved, staged and sent through the workflow to each export format,
// then read back by readers that are not ours: xmllint for the XML formats, pdftotext for the PDF,
// iconv for the tagged texts. Every word the journalist wrote arrives, no empty style or editor
// marker leaks, each photo reference names the photo where it lies, and what a format cannot hold
// is said.

#include <QDirIterator>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include "attachments/attachments_window_fixture.h"
#include "core/config_export_exchange.h"
#include "core/config_transmission.h"
#include "export/export_services.h"
#include "export/pdf_checks.h"
#include "platform/files/file_href.h"
#include "platform/files/paths.h"
#include "platform/xml/xml_document.h"
#include "transmission/story_staging.h"
#include "transmission/transmission_log.h"
#include "workflow/frm_workflow.h"

namespace qb {
namespace {

using test::ReadBytes;

const QString kPhotoName = QStringLiteral("photo port.jpg");

// What an outside program printed, decoded as UTF-8; a program that fails fails the test.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The string value of an XPath expression in a file, as libxml2's own command reads it.
QString XPath(const QString& file, const QString& expression) {
    QString value = Run(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, file});
    if (value.endsWith(u'\n'))
        value.chop(1);  // the line end xmllint adds
    return value;
}
QString PdfText(const QString& file) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
}
QString Windows1252Text(const QString& file) {
    return Run(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1252"), QStringLiteral("-t"),
                                         QStringLiteral("UTF-8"), file});
}

// The words of the story as the reader sees them; notes are the writer's and go nowhere.
const QStringList kWords = {
    QStringLiteral("Ferry"),   QStringLiteral("\u00CEle"),        QStringLiteral("d\u2019Yeu"),    QStringLiteral("Harbour"),
    QStringLiteral("reopens"), QStringLiteral("Ships"),           QStringLiteral("12\u20AC"),      QStringLiteral("b\u0153uf"),
    QStringLiteral("\u2019til"), QStringLiteral("noon"),          QStringLiteral("Captain"),       QStringLiteral("Smith"),
    QStringLiteral("said"),    QStringLiteral("quay"),            QStringLiteral("Ahoy"),          QStringLiteral("Calm"),
    QStringLiteral("seas"),    QStringLiteral("Fishermen"),       QStringLiteral("cheer"),
};
const QString kNoteWord = QStringLiteral("Unchecked");

class StoryExports : public test::AttachmentsWindow {
protected:
    void SetUp() override {
        AttachmentsWindow::SetUp();
        gSendFolder = scratch_.Path(QStringLiteral("Upload")) + u'/';
        gWorkflowDirectory = scratch_.Path(QStringLiteral("wf"));
        gExportTextsDirectory = scratch_.Path(QStringLiteral("export/texts"));
        gExportImagesDirectory = scratch_.Path(QStringLiteral("export/images"));
        gLogsEnabled = true;
        gLogsFolder = scratch_.Path(QStringLiteral("Logs")) + u'/';
        for (const QString& folder : {gSendFolder, gWorkflowDirectory, gExportTextsDirectory, gExportImagesDirectory, gLogsFolder})
            QDir().mkpath(folder);
        gMileniumPublication = QStringLiteral("Pub");
        gMileniumStory = QStringLiteral("Story");
        for (int part = 0; part < 7; ++part)
            gMileniumTextBox[part] = QStringLiteral("Text%1").arg(part);
        gMileniumImage = QStringLiteral("Photo");
        gStartAutoExport = false;
    }

    // Selects the first occurrence of `text` in the part (its paragraph breaks as CR LF).
    void SelectText(int part, const QString& text) {
        const qsizetype at = Part(part).Text().indexOf(text);
        ASSERT_GE(at, 0) << text.toStdString();
        Select(part, int(at), int(text.size()));
    }

    // The story as a journalist makes it: a headline, a bold title with the blank line after it
    // made bold too, empty italic and underlined lines, a no-break space, € œ ’, italic,
    // underlined and raised words, an inter-title, a note, and a photo with a blank in its name.
    void WriteRichStory() {
        SetPart(3, QStringLiteral("Ferry to \u00CEle d\u2019Yeu"));
        SetPart(6, QStringLiteral("Harbour reopens\r\n"
                                  "\r\n"
                                  "Ships pay 12\u20AC for a berth; the b\u0153uf stew waits \u2019til noon.\r\n"
                                  "\r\n"
                                  "Captain\u00B7Smith said the quay is open. Ahoy\r\n"
                                  "\r\n"
                                  "Calm seas\r\n"
                                  "Fishermen cheer Unchecked"));
        SelectText(6, QStringLiteral("Harbour reopens\r\n\r\n"));
        Part(6).SetSelBold(true);
        SelectText(6, QStringLiteral("noon.\r\n\r\n"));
        Select(6, Part(6).SelStart() + 5, 4);  // the blank line after it, both halves of its break
        Part(6).SetSelItalic(true);
        SelectText(6, QStringLiteral("Ahoy\r\n\r\n"));
        Select(6, Part(6).SelStart() + 4, 4);
        Part(6).SetSelUnderline(true);
        SelectText(6, QStringLiteral("said"));
        Part(6).SetSelItalic(true);
        SelectText(6, QStringLiteral("quay"));
        Part(6).SetSelUnderline(true);
        SelectText(6, QStringLiteral("Ahoy"));
        Part(6).SetSelCharOffset(100);
        SelectText(6, QStringLiteral("Calm seas"));
        Part(6).SetSelColor(gInterColor[0]);
        SelectText(6, kNoteWord);
        Part(6).SetSelProtected(true);
        Add(Photo(QStringLiteral("plain.jpg"), kPhotoName));
        AttachmentsUi().txtImageCaption[0]->setText(QStringLiteral("Quay at dawn"));
        gStoryModified = true;
        Save(false);
        ASSERT_TRUE(QFileInfo::exists(StoryPath()));
    }

    // The saved story staged as the workflow window stages it, then sent to the export
    // destination of `format`; returns the one text the send left in the export texts folder.
    QString SendTo(const QString& format) {
        QDir(gExportTextsDirectory).removeRecursively();
        QDir().mkpath(gExportTextsDirectory);
        // A copy of the saved story is staged: the send renames its source, and the editor's
        // story stays for the next format.
        const QString source = scratch_.Path(QStringLiteral("sources/") + format + QStringLiteral(".xml"));
        QDir().mkpath(FolderOf(source));
        QFile::remove(source);
        EXPECT_TRUE(QFile::copy(StoryPath(), source));
        XmlDocument story;
        EXPECT_TRUE(story.load(source));
        EXPECT_TRUE(StageStory(story, source, QStringLiteral("Story.xml"), gSendFolder, PhotoNames::AsTheyAre).staged);
        gPreferredUserCount = 1;
        gPreferredUserNames = {QString(), QStringLiteral("Web")};
        gPreferredUserTypes = {QString(), QStringLiteral("L ") + format};
        workflow_ = std::make_unique<frmWorkflow>();
        workflow_->treeUsers->setCurrentItem(workflow_->treeUsers->topLevelItem(0)->child(0));
        workflow_->cmdUpload_Click();
        EXPECT_EQ(workflow_->treeUpload->topLevelItemCount(), 0) << format.toStdString() << " did not go";
        QStringList outputs;
        for (QDirIterator it(gExportTextsDirectory, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            if (FileNameOf(file) != kPhotoName)  // the native story keeps its photo beside it
                outputs << file;
        }
        EXPECT_EQ(outputs.size(), 1) << format.toStdString() << ": " << outputs.join(u',').toStdString();
        return outputs.value(0);
    }

    QString Log() const {
        return QString::fromLatin1(ReadBytes(gLogsFolder + HTMLLogFileName(QDate::currentDate())));
    }

    static void ExpectEveryWord(const QString& text, const QString& what) {
        for (const QString& word : kWords)
            EXPECT_TRUE(text.contains(word)) << what.toStdString() << " lacks " << word.toStdString() << " in\n"
                                             << text.toStdString();
        EXPECT_FALSE(text.contains(kNoteWord)) << what.toStdString() << " shows the note";
        EXPECT_FALSE(text.contains(u'\u00B7')) << what.toStdString() << " shows the editor's no-break marker";
    }

    std::unique_ptr<frmWorkflow> workflow_;
};

// The XML formats, each with the expression that gives its text and the empty styles it must not
// hold.
struct XmlFormat {
    const char* format;
    const char* text;         // XPath of the text the reader sees
    const char* emptyStyles;  // XPath counting styled elements without content
    bool noBreakSpace = true;  // the no-break space stays one (the Milenium insert makes it a blank)
};

TEST_F(StoryExports, EveryXmlExportHoldsEveryWordAndNoEmptyStyle) {
    WriteRichStory();
    const QByteArray story = ReadBytes(StoryPath());
    for (const char* empty : {"<b></b>", "<i></i>", "<u></u>", "<sup></sup>", "<b/>"})
        EXPECT_FALSE(story.contains(empty)) << empty << " in the story file\n" << story.constData();

    const XmlFormat formats[] = {
        {"NITF", "string(/nitf)", "count(//em[not(node())] | //b | //i | //u)"},
        {"NewsML", "string(/NewsML)", "count(//em[not(node())] | //b | //i | //u)"},
        {"MileniumInsert", "string(/)", "count(//b[not(node())] | //i[not(node())] | //u[not(node())])", false},
        {"QuillboxML", "string(/Story/Body)", "count(//b[not(node())] | //i[not(node())] | //u[not(node())])"},
        {"RSS", "string(/rss/channel)", "count(//b | //i | //u)"},
    };
    for (const XmlFormat& f : formats) {
        SCOPED_TRACE(f.format);
        const QString output = SendTo(QString::fromLatin1(f.format));
        ASSERT_FALSE(output.isEmpty());
        QString text = XPath(output, QString::fromLatin1(f.text));
        if (QLatin1String(f.format) == QLatin1String("QuillboxML")) {
            // The story file writes the euro sign and the ligature as elements of their own.
            EXPECT_EQ(XPath(output, QStringLiteral("count(//Body//euro[preceding-sibling::text()[1][contains(., '12')]])")),
                      QStringLiteral("1"));
            EXPECT_EQ(XPath(output, QStringLiteral("count(//Body//oe)")), QStringLiteral("1"));
            text.replace(QStringLiteral("12 for"), QStringLiteral("12\u20AC for")).replace(QStringLiteral("buf"), QStringLiteral("b\u0153uf"));
        }
        ExpectEveryWord(text, QString::fromLatin1(f.format));
        EXPECT_TRUE(text.contains(f.noBreakSpace ? QStringLiteral("Captain\u00A0Smith") : QStringLiteral("Captain Smith")));
        EXPECT_EQ(XPath(output, QString::fromLatin1(f.emptyStyles)), QStringLiteral("0")) << ReadBytes(output).constData();
        for (const char* leak : {"<b/>", "<i/>", "<u/>", "&lt;b/&gt;", "&lt;b&gt;&lt;/b&gt;", "&lt;i&gt;&lt;/i&gt;"})
            EXPECT_FALSE(ReadBytes(output).contains(leak)) << leak;
    }
}

// The tagged texts: single-byte files whose styles are toggles or named faces; an empty style is
// a style switched on and straight off.
TEST_F(StoryExports, EveryTaggedTextHoldsEveryWordAndNoEmptyStyle) {
    WriteRichStory();
    const struct {
        const char* format;
        std::vector<const char*> emptyStyles;
    } formats[] = {
        {"InDesign", {"<cTypeface:Bold><cTypeface:>", "<cTypeface:Italic><cTypeface:>", "<cUnderline:1><cUnderline:>"}},
        {"XPress", {"<B><B>", "<I><I>", "<U><U>"}},
        {"EditWorksQTrans", {"<B><B>", "<I><I>", "<U><U>"}},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        const QString output = SendTo(QString::fromLatin1(f.format));
        ASSERT_FALSE(output.isEmpty());
        const QString text = Windows1252Text(output);
        ExpectEveryWord(text, QString::fromLatin1(f.format));
        for (const char* empty : f.emptyStyles)
            EXPECT_FALSE(text.contains(QLatin1String(empty))) << empty << " in\n" << text.toStdString();
        for (const char* leak : {"<b/>", "<i/>", "<u/>", "<b>", "</b>"})
            EXPECT_FALSE(text.contains(QLatin1String(leak))) << leak;
    }
    // Every character had its byte: nothing is reported lost.
    EXPECT_EQ(workflow_->StatusBarWorkflow->PanelText(2), QString());
    EXPECT_FALSE(Log().contains(gMsgLostCharacters));
}

TEST_F(StoryExports, ThePdfHoldsEveryWord) {
    WriteRichStory();
    mnuExportPDF_Click();
    const QString pdf = scratch_.Path(QStringLiteral("Story.pdf"));
    EXPECT_EQ(W().StatusBarQuillbox->PanelText(kPanelMessage), gMsgExportedStory + QStringLiteral(": ") + pdf);
    EXPECT_TRUE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    ExpectEveryWord(PdfText(pdf), QStringLiteral("PDF"));
}

// A title imported from RTF with its blank line bold: nothing of the empty line reaches the NITF.
TEST_F(StoryExports, AnImportedBoldBlankLineLeavesNoTrace) {
    Part(6).SetTextRTF(QStringLiteral("{\\rtf1\\ansi\\pard\\b Title\\par\\par\\b0 Body text\\par}"));
    gStoryModified = true;
    Save(false);
    EXPECT_FALSE(ReadBytes(StoryPath()).contains("<b></b>")) << ReadBytes(StoryPath()).constData();
    const QString output = SendTo(QStringLiteral("NITF"));
    EXPECT_EQ(XPath(output, QStringLiteral("count(//em[not(node())] | //b)")), QStringLiteral("0"))
        << ReadBytes(output).constData();
    EXPECT_EQ(XPath(output, QStringLiteral("string(//block/em[@style='bold'])")), QStringLiteral("Title"));
}

// The photo references name the photo where the send put it, as URLs every reader resolves.
TEST_F(StoryExports, PhotoReferencesAreFileUrlsOfThePhotosSent) {
    WriteRichStory();
    const QString sent = JoinPath(gExportImagesDirectory, kPhotoName);
    const struct {
        const char* format;
        const char* reference;
    } formats[] = {
        {"NITF", "string(//media-reference/@source)"},
        {"NewsML", "string(//ContentItem/@Href)"},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        QFile::remove(sent);
        const QString output = SendTo(QString::fromLatin1(f.format));
        const QString reference = XPath(output, QString::fromLatin1(f.reference));
        EXPECT_EQ(reference, FileHref(sent));
        EXPECT_TRUE(reference.contains(QStringLiteral("photo%20port.jpg"))) << reference.toStdString();
        const QUrl url(reference, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid() && url.isLocalFile()) << reference.toStdString();
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toLocalFile().toStdString();
    }
    // With a relative images path, NewsML gives a relative reference with "/".
    gNewsMLImagesRelativePath = QStringLiteral("images\\2006");
    const QString output = SendTo(QStringLiteral("NewsML"));
    EXPECT_EQ(XPath(output, QStringLiteral("string(//ContentItem/@Href)")), QStringLiteral("images/2006/photo%20port.jpg"));
}

// Characters the PDF fonts cannot show are said, with their count and the first of them.
TEST_F(StoryExports, APdfThatCannotShowEveryCharacterSaysSo) {
    SetPart(6, QStringLiteral("Privet: \u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440"));
    gStoryModified = true;
    Save(false);
    mnuExportPDF_Click();
    const QString pdf = scratch_.Path(QStringLiteral("Story.pdf"));
    EXPECT_EQ(W().StatusBarQuillbox->PanelText(kPanelMessage),
              gMsgExportedStory + QStringLiteral(": ") + pdf +
                  QStringLiteral(" - Characters not written: 9 (first: \"\u041F\" U+041F)"));
    EXPECT_FALSE(W().StatusBarQuillbox->PanelPicture(kPanelMessage).isNull());
    test::ExpectQpdfCheckPasses(pdf);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Privet")));
}

// A send to a format that writes Windows-1252 says what it could not write, in the window's status,
// in the report and in the day's log.
TEST_F(StoryExports, ASendThatCannotWriteEveryCharacterSaysSo) {
    SetPart(6, QStringLiteral("Privet: \u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440 \u20AC"));
    gStoryModified = true;
    Save(false);
    const QString said = QStringLiteral("Characters not written: 9 (first: \"\u041F\" U+041F)");
    for (const char* format : {"XPress", "EditWorksQTrans"}) {
        SCOPED_TRACE(format);
        const QString output = SendTo(QString::fromLatin1(format));
        EXPECT_TRUE(Windows1252Text(output).contains(QStringLiteral("Privet: ?????? ??? \u20AC")));
        EXPECT_EQ(workflow_->StatusBarWorkflow->PanelText(2), said);
        EXPECT_TRUE(workflow_->txtStory->Text().contains(said)) << workflow_->txtStory->Text().toStdString();
        EXPECT_TRUE(Log().contains(QStringLiteral("<ul><li><i>") + said.toHtmlEscaped().replace(u'\u041F', QStringLiteral("&#1055;")) +
                                   QStringLiteral("</i></li></ul>")))
            << Log().toStdString();
    }
    if (!qEnvironmentVariableIsEmpty("QB_SHOT")) {
        workflow_->show();
        QTest::qWait(800);
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), qEnvironmentVariable("QB_SHOT")});
    }
    // InDesign names every character by its code: nothing is lost.
    const QString output = SendTo(QStringLiteral("InDesign"));
    EXPECT_TRUE(Windows1252Text(output).contains(QStringLiteral("<0x041F>")));
    EXPECT_EQ(workflow_->StatusBarWorkflow->PanelText(2), QString());
}

}  // namespace
}  // namespace qb
