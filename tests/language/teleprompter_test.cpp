/*
 * Tests the teleprompter window that shows the story read aloud. The fixture fills the parts and
 * the signature, then BuildTeleprompterText assembles the text, which each new frmTeleprompter
 * takes up when it is built. The tests check the doubled line breaks, the white text in the
 * teleprompter font with side margins on the chosen background, where the close bar stands for a
 * window width, and the three ways of closing the window. They also check that the story itself is
 * never changed.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <vector>

#include "export/export_services.h"
#include "language/frm_teleprompter.h"
#include "language_fixture.h"
#include "metadata/metadata_controls.h"
#include "platform/colors/system_colors.h"
#include "platform/screen/twips.h"
#include "platform/widgets/control_props.h"

namespace qb {
namespace {

class Teleprompter : public test::LanguageWindow {
protected:
    // The story's parts (index, text) and signature, assembled as the menu command does.
    void Story(std::vector<std::pair<int, QString>> parts, const QString& signature = QString()) {
        // The parts are written before the text is built, so the teleprompter text reflects them.
        for (const auto& [index, text] : parts)
            Part(index).SetText(text);
        MetadataUi().txtSignature->setText(signature);
        BuildTeleprompterText();
    }
};

// Each CRLF becomes two, each part ends with a doubled break, and the signature follows one more
// doubled break with none after it: "Un.\r\n\r\nDeux." becomes "Un.", four breaks, "Deux.", two
// breaks.
TEST_F(Teleprompter, EveryLineBreakIsDoubledOnce) {
    const struct {
        const char* name;
        std::vector<std::pair<int, QString>> parts;
        QString signature;
        QString shown;
    } cases[] = {
        {"one paragraph", {{6, u"Bonjour."_qs}}, QString(), u"Bonjour.\r\n\r\n"_qs},
        {"a blank line", {{6, u"Un.\r\n\r\nDeux."_qs}}, QString(), u"Un.\r\n\r\n\r\n\r\nDeux.\r\n\r\n"_qs},
        {"two parts and a signature", {{0, u"Titre"_qs}, {6, u"Texte"_qs}}, u"J. Doe"_qs,
         u"Titre\r\n\r\nTexte\r\n\r\n\r\n\r\nJ. Doe"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parts are cleared for each case, so text from the previous case cannot reach the
        // next one.
        for (int i = 0; i < kStoryPartCount; ++i)
            Part(i).SetText(QString());
        Story(c.parts, c.signature);
        frmTeleprompter window(&W());
        EXPECT_EQ(window.rtfTeleprompter->Text(), c.shown);
        // The window opens with the caret at the start and nothing selected.
        EXPECT_EQ(window.rtfTeleprompter->SelStart(), 0);
        EXPECT_EQ(window.rtfTeleprompter->SelLength(), 0);
    }
}

// The first case relies on the preferences as they start, so the globals are written only for the
// second case, whose size is not 30.
TEST_F(Teleprompter, WhiteTextInTheTeleprompterFontIndentedOnItsBackground) {
    const struct {
        QString font;
        double size;
        qint32 background;
    } cases[] = {
        {u"Times New Roman"_qs, 30, RGB(0, 0, 0)},  // the preferences as they start
        {u"DejaVu Sans"_qs, 44, RGB(0, 0, 128)},
    };
    Story({{3, u"Chapeau"_qs}, {6, u"Premier.\r\nSecond, en gras."_qs}}, u"Signé"_qs);
    Part(6).SetSelStart(0);
    Part(6).SetSelLength(5);
    // A red selection in the story must not reach the teleprompter, and must survive in the story.
    Part(6).SetSelColor(RGB(200, 0, 0));
    BuildTeleprompterText();
    for (const auto& c : cases) {
        if (c.size != 30) {
            gFontName[kTeleprompterFontSlot] = c.font;
            gFontSize[kTeleprompterFontSlot] = c.size;
            gBackgroundColorTeleprompter = c.background;
        }
        frmTeleprompter window(&W());
        RichTextBox& text = *window.rtfTeleprompter;
        text.SetSelStart(0);
        text.SetSelLength(text.TextLength());
        EXPECT_EQ(text.SelColor(), RGB(255, 255, 255));
        EXPECT_EQ(text.SelFontName(), c.font);
        EXPECT_EQ(text.SelFontSize(), c.size);
        EXPECT_EQ(BackColor(&text), ColorFromValue(c.background));
        EXPECT_EQ(BackColor(window.cmdCancel), ColorFromValue(c.background));
        EXPECT_EQ(ForeColor(window.cmdCancel), QColor(255, 255, 255));
        // The indent is defined in twips and compared in pixels, on both the left and the right of
        // every block.
        const int indent = TwipsToPixels(kTeleprompterIndent, Qt::Horizontal);
        int blocks = 0;
        for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next(), ++blocks) {
            EXPECT_EQ(block.blockFormat().leftMargin(), indent) << blocks;
            EXPECT_EQ(block.blockFormat().rightMargin(), indent) << blocks;
        }
        // Chapeau, Premier., Second and the signature, plus the five empty blocks left by the
        // doubled breaks, make nine.
        EXPECT_EQ(blocks, 9);
        // The signature keeps its right alignment.
        text.SetSelStart(text.TextLength());
        EXPECT_EQ(text.SelAlignment(), RichTextBox::kAlignRight);
    }
    EXPECT_EQ(Part(6).SelColor(), RGB(200, 0, 0));  // nothing goes back to the story
}

// Up to the bar's width plus its margin the current left is kept (77); beyond that the bar stands
// at width minus that sum, so limit + 1 gives 1.
TEST_F(Teleprompter, TheCloseBarStands280TwipsFromTheRightWhenThereIsRoom) {
    const int limit = kTeleprompterBarWidth + kTeleprompterBarMargin;
    EXPECT_EQ(TeleprompterCloseBarLeft(limit, 77), 77);
    EXPECT_EQ(TeleprompterCloseBarLeft(limit - 1, 77), 77);
    EXPECT_EQ(TeleprompterCloseBarLeft(limit + 1, 77), 1);
    EXPECT_EQ(TeleprompterCloseBarLeft(15000, 0), 15000 - limit);

    Story({{6, u"Texte"_qs}});
    frmTeleprompter window(&W());
    window.resize(800, 600);
    window.Form_Activate();
    EXPECT_EQ(window.rtfTeleprompter->geometry(), QRect(0, 0, 800, 600));
    const QRect bar = window.cmdCancel->geometry();
    EXPECT_EQ(bar.top(), 0);
    // The window width is converted to twips, the bar is placed, and the result is converted back,
    // as TeleprompterCloseBarLeft works in twips.
    EXPECT_EQ(bar.left(), TwipsToPixels(PixelsToTwips(800, Qt::Horizontal) - limit, Qt::Horizontal));
    EXPECT_EQ(bar.width(), TwipsToPixels(kTeleprompterBarWidth, Qt::Horizontal));
    // Narrower than the limit, so the bar keeps its earlier left.
    window.resize(TwipsToPixels(limit, Qt::Horizontal) / 2, 300);  // narrower: the bar stays
    window.Form_Activate();
    EXPECT_EQ(window.cmdCancel->geometry().left(), bar.left());
}

// A mouse click on the bar, Escape in the text and a click on the second cancel button each hide
// the window; the caption comes from gTxtCancel, with "Cancel" when it is empty.
TEST_F(Teleprompter, TheCloseBarEscapeAndTheCancelButtonCloseIt) {
    Story({{6, u"Texte"_qs}});
    gTxtCancel = u"Fermer"_qs;
    for (int way = 0; way < 3; ++way) {
        frmTeleprompter window(&W());
        EXPECT_EQ(window.cmdCancel->text(), u"Fermer"_qs);
        window.show();
        if (way == 0)
            QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(window.rtfTeleprompter, Qt::Key_Escape);
        else
            window.cmdCancel2->click();
        EXPECT_FALSE(window.isVisible()) << way;
    }
    gTxtCancel.clear();
    frmTeleprompter window(&W());
    EXPECT_EQ(window.cmdCancel->text(), u"Cancel"_qs);
    EXPECT_EQ(Part(6).Text(), u"Texte"_qs);
}

}  // namespace
}  // namespace qb
