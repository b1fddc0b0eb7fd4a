// Where the rich-text box's lines may break: at word boundaries, or anywhere when its text holds a
// run too long to wrap at words.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>

#include "platform/richtext/rich_text_box.h"
#include "platform/rtf/rtf_parser.h"
#include "platform/text/unbreakable_runs.h"
#include "rich_text_test_helpers.h"
#include "support/test_support.h"

namespace qb {
namespace {

// Where a line may break: blanks, hyphens, between ideographs, at line and paragraph ends. Only a run
// longer than any line, and far longer than any word, is too long to wrap at words.
TEST(UnbreakableRuns, ARunTooLongToWrapAtWordsIsLongerThanAnyWord) {
    const QString under(kLongestWrappedRun - 10, u'x');
    const QString beyond(kLongestWrappedRun + 10, u'x');
    const struct {
        const char* what;
        QString text;
        bool tooLong;
    } cases[] = {
        {"prose", QStringLiteral("Ferries stay in port. ").repeated(200), false},
        {"a word just under the longest run, between blanks", QStringLiteral("a ") + under + QStringLiteral(" b"), false},
        {"a word beyond it", QStringLiteral("a ") + beyond + QStringLiteral(" b"), true},
        {"beyond it in a later paragraph", QStringLiteral("One.\r\nTwo ") + beyond, true},
        {"cut by paragraph ends", (under + QStringLiteral("\r\n")).repeated(3), false},
        {"cut by line breaks inside a paragraph", (under + QChar(QChar::LineSeparator)).repeated(3), false},
        {"cut by hyphens", (under + QStringLiteral("-")).repeated(3), false},
        {"ideographs, each a place to break", QString(3 * kLongestWrappedRun, QChar(0x6F22)), false},
        {"a number of digits and dots", QStringLiteral("1.").repeated(kLongestWrappedRun), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldsRunTooLongToWrapAtWords(c.text), c.tooLong) << c.what;
}

class WrappingBox : public test::ShownBox {
protected:
    bool WrapsAnywhere() const { return box.wordWrapMode() == QTextOption::WrapAnywhere; }

    struct Step {
        const char* what;
        std::function<void(RichTextBox&)> act;
        bool anywhere;  // after it
        QString text;   // the box's text after it
    };
    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            step.act(box);
            EXPECT_EQ(WrapsAnywhere(), step.anywhere) << step.what;
            EXPECT_EQ(box.Text(), step.text) << step.what;
        }
    }

    test::ScratchDir scratch;
};

const QString kProse = QStringLiteral("Ferries stay in port. ").repeated(100);
const QString kWord(3 * kLongestWrappedRun, u'x');

QString Rtf(const QString& text) { return QStringLiteral("{\\rtf1 ") + text + QLatin1Char('}'); }

// Each way a whole text comes in decides for it alone, whatever the box held before: a story read,
// an RTF text, a file, text set by code.
TEST_F(WrappingBox, AWholeTextHoldingARunTooLongToWrapAtWordsWrapsAnywhere) {
    const QString file = scratch.Path(QStringLiteral("word.txt"));
    test::WriteBytes(file, kWord.toLatin1());
    RtfContent content;
    content.paragraphs.resize(2);
    content.paragraphs[1].runs.push_back({kWord.left(kLongestWrappedRun), {}});
    content.paragraphs[1].runs.push_back({QStringLiteral("x"), {}});  // one run across two formats
    Run({
        {"prose", [](RichTextBox& b) { b.SetText(kProse); }, false, kProse},
        {"a word", [](RichTextBox& b) { b.SetText(kWord); }, true, kWord},
        {"prose over the word", [](RichTextBox& b) { b.SetText(kProse); }, false, kProse},
        {"the word as RTF", [](RichTextBox& b) { b.SetTextRTF(Rtf(kWord)); }, true, kWord},
        {"prose as RTF", [](RichTextBox& b) { b.SetTextRTF(Rtf(kProse)); }, false, kProse},
        {"content read already, the run split between two formats",
         [&](RichTextBox& b) { b.SetTextContent(content); }, true, QStringLiteral("\r\n") + kWord.left(kLongestWrappedRun + 1)},
        {"emptied", [](RichTextBox& b) { b.SetText(QString()); }, false, QString()},
        {"a file", [&](RichTextBox& b) { b.LoadFile(file, RichTextBox::kFileText); }, true, kWord},
    });
}

// An edit looks over the paragraphs it touched: a run that grows past the longest a line may wrap
// at words, pasted, inserted or made by joining two paragraphs; the box goes back to word
// boundaries once the last such run is broken or gone, wherever it was.
TEST_F(WrappingBox, EditsThatMakeOrBreakTheLastLongRunChangeTheWrapping) {
    const QString longest(kLongestWrappedRun, u'x');
    const QString half(kLongestWrappedRun / 2 + 1, u'x');
    const auto select = [](int start, int length) {
        return [=](RichTextBox& b) { test::Select(b, start, length); };
    };
    const auto then = [](std::function<void(RichTextBox&)> first, std::function<void(RichTextBox&)> second) {
        return [=](RichTextBox& b) { first(b), second(b); };
    };
    const auto replace = [](const QString& text) { return [=](RichTextBox& b) { b.SetSelText(text); }; };
    Run({
        {"a run as long as a line may wrap at words", [&](RichTextBox& b) { b.SetText(longest); }, false, longest},
        {"one more letter typed", then(select(kLongestWrappedRun, 0), [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_X); }),
         true, longest + u'x'},
        {"taken back", [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_Backspace); }, false, longest},
        {"two letters inserted", replace(QStringLiteral("xx")), true, longest + QStringLiteral("xx")},
        {"a blank typed in the middle",
         then(select(static_cast<int>(half.size()), 0), [](RichTextBox& b) { QTest::keyClick(&b, Qt::Key_Space); }), false,
         half + u' ' + QString(longest.size() + 2 - half.size(), u'x')},
        {"two paragraphs of half a long run each", [&](RichTextBox& b) { b.SetText(half + QStringLiteral("\r\n") + half); }, false,
         half + QStringLiteral("\r\n") + half},
        {"joined", then(select(static_cast<int>(half.size()), 2), replace(QString())), true, half + half},
        {"parted again", replace(QStringLiteral("\r\n")), false, half + QStringLiteral("\r\n") + half},
        {"a word pasted after them",
         then(select(static_cast<int>(2 * half.size() + 2), 0),
              [](RichTextBox& b) {
                  QApplication::clipboard()->setText(QStringLiteral(" ") + kWord);
                  b.paste();
              }),
         true, half + QStringLiteral("\r\n") + half + u' ' + kWord},
        {"and removed", then(select(static_cast<int>(2 * half.size() + 3), static_cast<int>(kWord.size())), replace(QString())), false,
         half + QStringLiteral("\r\n") + half + u' '},
        {"a word inserted as RTF", [](RichTextBox& b) { b.SetSelRTF(Rtf(kWord)); }, true,
         half + QStringLiteral("\r\n") + half + u' ' + kWord},
    });
}

// A text given whole with long runs in two paragraphs: removing one leaves the other, which the
// box had not looked at one by one; the other goes with its paragraph.
TEST_F(WrappingBox, TheLastOfSeveralLongRunsDecides) {
    const QString text = kWord + QStringLiteral("\r\nbetween\r\n") + kWord;
    Run({
        {"two words", [&](RichTextBox& b) { b.SetText(text); }, true, text},
        {"the first removed",
         [&](RichTextBox& b) {
             test::Select(b, 0, static_cast<int>(kWord.size()));
             b.SetSelText(QString());
         },
         true, QStringLiteral("\r\nbetween\r\n") + kWord},
        {"the second removed with its paragraph",
         [&](RichTextBox& b) {
             test::Select(b, 9, 2 + static_cast<int>(kWord.size()));
             b.SetSelText(QString());
         },
         false, QStringLiteral("\r\nbetween")},
    });
}

// An edit looks over the stretch around it, not its whole paragraph: runs of the paragraph far from
// the edit keep deciding, at the places the edits before moved them to, until they are broken.
TEST_F(WrappingBox, LongRunsOfOneParagraphFarFromAnEditKeepDeciding) {
    const QString gap = kProse.left(2 * kLongestWrappedRun);
    const QString text = kWord + u' ' + gap + u' ' + kWord;
    const QString before = (gap + u' ').repeated(4);
    const QString typed = kWord.left(1500) + u'y' + kWord.mid(1500);
    const QString pieces = QStringLiteral("xx ").repeated(kWord.size() / 3);
    const int second = static_cast<int>(before.size() + gap.size() + 1);
    const auto edit = [](int start, int length, const QString& with) {
        return [=](RichTextBox& b) {
            test::Select(b, start, length);
            b.SetSelText(with);
        };
    };
    Run({
        {"two words in one paragraph", [&](RichTextBox& b) { b.SetText(text); }, true, text},
        {"a letter typed into the first", edit(1500, 0, QStringLiteral("y")), true, typed + u' ' + gap + u' ' + kWord},
        {"prose put before both", edit(0, 0, before), true, before + typed + u' ' + gap + u' ' + kWord},
        {"the first word taken out", edit(static_cast<int>(before.size()), static_cast<int>(typed.size()) + 1, QString()),
         true, before + gap + u' ' + kWord},
        {"a blank typed near the end of the second", edit(second + 2500, 0, QStringLiteral(" ")), true,
         before + gap + u' ' + kWord.left(2500) + u' ' + kWord.mid(2500)},
        {"the second broken into short words", edit(second, 2500, pieces.left(2500)), false,
         before + gap + u' ' + pieces.left(2500) + u' ' + kWord.mid(2500)},
    });
}

// The stretch looked over around an edit reaches just far enough on either side: a run as near the
// edit as an edit may change its breaks, going on past the stretch's edge, has one character more
// within it than a line may wrap at words, and keeps deciding.
TEST_F(WrappingBox, ARunNextToAnEditIsFoundAtTheEdgeOfTheStretch) {
    const QString run(kLongestWrappedRun + kLongestWrappedRun / 2, u'x');
    const int blank = static_cast<int>(run.size());
    const auto edit = [](int start, int length, const QString& with) {
        return [=](RichTextBox& b) {
            test::Select(b, start, length);
            b.SetSelText(with);
        };
    };
    // The first edit after a whole text looks at the whole text; the second at its stretch.
    Run({
        {"a word after a letter", [&](RichTextBox& b) { b.SetText(QStringLiteral("a ") + run); }, true, QStringLiteral("a ") + run},
        {"the letter replaced", edit(0, 1, QStringLiteral("b")), true, QStringLiteral("b ") + run},
        {"a letter typed before it", edit(0, 0, QStringLiteral("c")), true, QStringLiteral("cb ") + run},
    });
    // A line may break only after the blank, the run's last character: the edit is two beyond it.
    Run({
        {"a word before two letters", [&](RichTextBox& b) { b.SetText(run + QStringLiteral(" ab")); }, true, run + QStringLiteral(" ab")},
        {"the last replaced", edit(blank + 2, 1, QStringLiteral("c")), true, run + QStringLiteral(" ac")},
        {"a letter typed after it", edit(blank + 3, 0, QStringLiteral("d")), true, run + QStringLiteral(" acd")},
    });
}

// A box never shown lays nothing out: it chooses no mode however its text changes, and chooses for
// the text it holds when it is shown, before its first layout.
TEST(HiddenWrappingBox, ChoosesForItsTextOnlyWhenShown) {
    const struct {
        const char* what;
        std::function<void(RichTextBox&)> fill;
        bool anywhere;
    } cases[] = {
        {"a word given whole", [](RichTextBox& b) { b.SetText(kWord); }, true},
        {"a word inserted into prose",
         [](RichTextBox& b) {
             b.SetText(kProse);
             b.SetSelStart(5);
             b.SetSelText(u' ' + kWord + u' ');
         },
         true},
        {"a word given, then replaced by prose",
         [](RichTextBox& b) {
             b.SetTextRTF(Rtf(kWord));
             b.SetSelStart(0);
             b.SetSelLength(b.TextLength());
             b.SetSelText(kProse);
         },
         false},
    };
    for (const auto& c : cases) {
        RichTextBox box;
        box.resize(300, 200);
        c.fill(box);
        EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere) << c.what;
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.wordWrapMode() == QTextOption::WrapAnywhere, c.anywhere) << c.what;
    }
}

}  // namespace
}  // namespace qb
