// Documents written elsewhere become new stories in the main text.

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/colors/system_colors.h"
#include "platform/widgets/status_bar.h"
#include "print_qstring.h"
#include "shell/display_controls.h"
#include "platform/widgets/keyed_toolbar.h"
#include "story/document_imports.h"
#include "story/story_services.h"
#include "story_test_fixture.h"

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

TEST_F(DocumentImports, AWordDocumentGoesThroughTheConverterIntoTheMainText) {
    SetDocumentConverter(FakeConverter(scratch_, "printf '{\\\\rtf1 {\\\\b Report} body\\\\par end}' > \"$out/${name%.*}.rtf\""));
    gOpenStoryPath = scratch_.Path(QStringLiteral("report; rm -rf x.doc"));
    WriteBytes(gOpenStoryPath, "doc");
    ImportWordDocument();
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Report body\r\nend"));
    Select(6, 0, 6);
    EXPECT_EQ(Part(6).SelBold(), std::optional(true));
    ExpectMainTextFont();
    EXPECT_TRUE(gStoryModified);
    EXPECT_TRUE(gWordAvailable);
    EXPECT_EQ(ReadBytes(gOpenStoryPath), QByteArray("doc"));
}

TEST_F(DocumentImports, AConverterThatFailsOrHangsEndsTheImport) {
    const QString failing = FakeConverter(scratch_, "exit 1");
    EXPECT_FALSE(ConvertToRtf(failing, scratch_.Path(QStringLiteral("a.doc")), 5000));
    const QString hanging = FakeConverter(scratch_, "exec sleep 30");
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ConvertToRtf(hanging, scratch_.Path(QStringLiteral("a.doc")), 300));
    EXPECT_LT(timer.elapsed(), 5000);
}

// Documents the office suite writes itself, imported through the same converter. Needs the
// suite ("soffice"), which the build does not install.
TEST_F(DocumentImports, DocxAndOdtWrittenByTheConverterImport) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const QString source = scratch_.Path(QStringLiteral("council.rtf"));
    WriteBytes(source, ReadBytes(FixturePath(QStringLiteral("rtf/wordpad_council.rtf"))));
    for (const char* format : {"docx", "odt"}) {
        SCOPED_TRACE(format);
        QProcess convert;
        convert.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + scratch_.Path(QStringLiteral("profile")),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QLatin1String(format),
                                QStringLiteral("--outdir"), scratch_.Path(), source});
        ASSERT_TRUE(convert.waitForFinished(120000));
        gOpenStoryPath = scratch_.Path(QStringLiteral("council.") + QLatin1String(format));
        ASSERT_TRUE(QFile::exists(gOpenStoryPath));
        gStoryModified = false;
        ImportWordDocument();
        EXPECT_TRUE(Part(6).Text().startsWith(QStringLiteral("Conseil municipal"))) << Part(6).Text().toStdString();
        EXPECT_TRUE(gStoryModified);
        ExpectMainTextFont();
    }
}

}  // namespace
}  // namespace qb
