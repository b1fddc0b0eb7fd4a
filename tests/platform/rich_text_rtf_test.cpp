#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QSignalSpy>

#include "platform/colors/system_colors.h"
#include "platform/richtext/rich_text_box.h"
#include "rich_text_test_helpers.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::kRed;
using test::Select;

// "Titre" bold and red, a break, "corps " then a note "[N]" protected, "suite é".
void MakeStory(RichTextBox& box) {
    box.SetText(QStringLiteral("Titre\r\ncorps [N] suite é"));
    Select(box, 0, 5);
    box.SetSelBold(true);
    box.SetSelColor(kRed);
    Select(box, 13, 3);
    box.SetSelProtected(true);
}

// The formatting of each character but the breaks, as the walks of the editor read it.
std::vector<std::string> FormatsOf(RichTextBox& box) {
    std::vector<std::string> formats;
    const QString text = box.Text();
    for (int p = 0; p < box.TextLength(); ++p) {
        if (text.at(p) == u'\r' || text.at(p) == u'\n')
            continue;
        Select(box, p, 1);
        formats.push_back(QStringLiteral("%1 b%2 c%3 p%4")
                              .arg(p)
                              .arg(box.SelBold().value_or(false))
                              .arg(box.SelColor().value_or(-1))
                              .arg(box.SelProtected().value_or(false))
                              .toStdString());
    }
    return formats;
}

TEST(RichTextBoxRtf, TextRtfCarriesTextAndFormattingAcross) {
    RichTextBox part;
    MakeStory(part);
    const QString rtf = part.TextRTF();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_EQ(part.TextRTF(), rtf);  // the same document gives the same text

    RichTextBox draft;
    QSignalSpy changes(&draft, &RichTextBox::Change);
    draft.SetTextRTF(rtf);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(draft.Text(), part.Text());
    EXPECT_EQ(FormatsOf(draft), FormatsOf(part));
    EXPECT_EQ(draft.TextRTF(), rtf);
}

// The focus recolouring: the part goes through the scratch box and comes back whole.
TEST(RichTextBoxRtf, ARoundTripThroughTheScratchBoxRecolours) {
    RichTextBox part;
    part.SetText(QStringLiteral("un\r\ndeux"));
    Select(part, 0, 2);
    part.SetSelColor(kRed);
    RichTextBox draft;
    draft.SetTextRTF(part.TextRTF());
    Select(draft, 0, draft.TextLength());
    EXPECT_EQ(draft.SelColor(), std::nullopt);
    EXPECT_EQ(draft.SelProtected(), false);
    draft.SetSelColor(qint32(0));
    part.SetTextRTF(draft.TextRTF());
    Select(part, 0, part.TextLength());
    EXPECT_EQ(part.SelColor(), 0);
    EXPECT_EQ(part.Text(), QStringLiteral("un\r\ndeux"));
}

TEST(RichTextBoxRtf, SelRtfMovesASelectionWithItsFormatting) {
    RichTextBox part;
    MakeStory(part);
    Select(part, 0, 7);  // the bold title and its break
    const QString title = part.SelRTF();
    Select(part, 12, 6);  // " [N] s"
    const QString middle = part.SelRTF();

    RichTextBox other;
    other.SetText(QStringLiteral("xy"));
    Select(other, 1, 0);
    other.SetSelRTF(title);
    EXPECT_EQ(other.Text(), QStringLiteral("xTitre\r\ny"));
    EXPECT_EQ(other.SelStart(), 8);
    Select(other, 1, 5);
    EXPECT_EQ(other.SelBold(), true);
    EXPECT_EQ(other.SelColor(), kRed);
    Select(other, 8, 1);
    EXPECT_EQ(other.SelBold(), false);

    other.SetText(QStringLiteral("ab"));
    Select(other, 1, 1);
    other.SetSelRTF(middle);
    EXPECT_EQ(other.Text(), QStringLiteral("a [N] s"));
    Select(other, 2, 3);
    EXPECT_EQ(other.SelProtected(), true);
}

// A note run as the editor writes it by hand: a colour table, protection, highlight and wave
// underline switched off after the stamp, characters outside ASCII and outside Windows-1252.
TEST(RichTextBoxRtf, TakesTheEditorsHandBuiltFragments) {
    RichTextBox part;
    part.SetText(QStringLiteral("avant après"));
    Select(part, 5, 1);
    part.SetSelRTF(QStringLiteral("{\\rtf1{\\colortbl ;\\red255\\green200\\blue0;}"
                                  "\\protect\\highlight1\\ulwave Note é\u015D\u20AC"
                                  "\\protect0\\highlight0\\ulwave0 }"));
    EXPECT_EQ(part.Text(), QStringLiteral("avantNote é\u015D\u20ACaprès"));
    EXPECT_EQ(part.SelStart(), 13);
    Select(part, 5, 8);
    EXPECT_EQ(part.SelProtected(), true);
    EXPECT_EQ(part.SelUnderline(), true);
    Select(part, 13, 0);
    EXPECT_EQ(part.SelProtected(), false);
    part.SetSelText(QStringLiteral("!"));
    Select(part, 13, 1);
    EXPECT_EQ(part.SelProtected(), false);
    EXPECT_EQ(part.SelUnderline(), false);
}

// The note run and the search highlight exactly as the editor builds them, without an "\\rtf"
// header; a stamp that starts with a blank or a digit loses no character to the control word.
TEST(RichTextBoxRtf, TakesFragmentsWithoutHeader) {
    struct Case {
        QString fragment;
        QString inserted;
        bool isProtected;
        std::optional<bool> underline;
    };
    const QString note = QStringLiteral("{{\\colortbl ;\\red255\\green128\\blue0;}\\protect\\highlight1\\ulwave1 ");
    const std::vector<Case> cases = {
        {note + QStringLiteral("JS 12:00\\ulwave0\\highlight0\\protect0}"), QStringLiteral("JS 12:00"), true, true},
        {note + QStringLiteral(" 12:00 JS\\ulwave0\\highlight0\\protect0}"), QStringLiteral(" 12:00 JS"), true, true},
        {note + QStringLiteral("12:00\\ulwave0\\highlight0\\protect0}"), QStringLiteral("12:00"), true, true},
        {QStringLiteral("{{\\colortbl ;\\red0\\green255\\blue0;}\\highlight1 wo\\{rd\\highlight0}"),
         QStringLiteral("wo{rd"), false, false},
        {QStringLiteral("{braces} stay text"), QStringLiteral("{braces} stay text"), false, false},
    };
    for (const Case& c : cases) {
        RichTextBox part;
        part.SetText(QStringLiteral("ab"));
        Select(part, 1, 0);
        part.SetSelRTF(c.fragment);
        EXPECT_EQ(part.Text(), QStringLiteral("a") + c.inserted + QStringLiteral("b")) << c.fragment.toStdString();
        Select(part, 1, c.inserted.size());
        EXPECT_EQ(part.SelProtected(), c.isProtected) << c.fragment.toStdString();
        EXPECT_EQ(part.SelUnderline(), c.underline) << c.fragment.toStdString();
    }
}

TEST(RichTextBoxRtf, TextThatIsNotRtfComesInAsText) {
    RichTextBox box;
    box.SetText(QStringLiteral("old"));
    box.SetTextRTF(QString());
    EXPECT_EQ(box.Text(), QString());
    box.SetTextRTF(QStringLiteral("plain\r\ntext"));
    EXPECT_EQ(box.Text(), QStringLiteral("plain\r\ntext"));
    Select(box, 5, 0);
    box.SetSelRTF(QStringLiteral("-"));
    EXPECT_EQ(box.Text(), QStringLiteral("plain-\r\ntext"));
}

// Hidden text goes whole, whatever it holds: line breaks, tabs and the characters that control
// words stand for, as a word processor lays the document out when hidden text is not shown.
TEST(RichTextBoxRtf, HiddenTextGoesWithTheBreaksAndCharactersItHolds) {
    const char* const cases[] = {
        "{\\rtf1\\ansi\\pard A{\\v hidden\\line\\line}B\\par}",
        "{\\rtf1\\ansi\\pard A{\\v \\tab\\emdash\\endash\\bullet\\lquote\\rdblquote\\~\\_\\-\\emspace}B\\par}",
        "{\\rtf1\\ansi\\pard A\\v x\\u8232?\\'0b\\line\\v0 B\\par}",
        "{\\rtf1\\ansi\\trowd\\cellx900\\pard\\intbl A{\\v\\cell}B\\par}",
    };
    for (const char* rtf : cases) {
        RichTextBox box;
        box.SetTextRTF(QString::fromLatin1(rtf));
        EXPECT_EQ(box.Text(), QStringLiteral("AB")) << rtf;
    }
    // A line break outside hidden text is kept.
    RichTextBox box;
    box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi\\pard A{\\v hidden}\\line B\\par}"));
    EXPECT_EQ(box.Text(), QStringLiteral("A\r\nB"));
}

struct LoadCase {
    const char* name;
    QByteArray bytes;
    int type;
    const char* expected;
};

class LoadFile : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFile, ReadsRtfOrPlainText) {
    test::ScratchDir dir;
    test::WriteBytes(dir.Path(QStringLiteral("file")), GetParam().bytes);
    RichTextBox box;
    EXPECT_TRUE(box.LoadFile(dir.Path(QStringLiteral("file")), GetParam().type));
    EXPECT_EQ(box.Text(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFile,
    ::testing::Values(
        LoadCase{"rtf", "{\\rtf1\\ansi caf\\'e9\\par na\\'efve}", RichTextBox::kFileRtf,
                 "café\r\nnaïve"},
        LoadCase{"textGivenAsRtf", "caf\xe9\r\nna\xefve", RichTextBox::kFileRtf, "café\r\nnaïve"},
        LoadCase{"text", "caf\xe9\r\n\x9c", RichTextBox::kFileText, "café\r\nœ"},
        LoadCase{"rtfGivenAsText", "{\\rtf1 x}", RichTextBox::kFileText, "{\\rtf1 x}"},
        LoadCase{"utf8WithMark", "\xEF\xBB\xBF" "caf\xC3\xA9\nx", RichTextBox::kFileText,
                 "café\r\nx"}),
    [](const auto& info) { return std::string(info.param.name); });

// Documents from elsewhere, each in one shape that public documents take: a Macintosh Japanese
// document with a Mac Roman font; Western text in a font of the ANSI character set inside a
// Chinese document; bullets drawn by symbol fonts (one declared with a double-byte character
// set, Zapf Dingbats under its names), a list definition outside the list table and optional
// hyphens.
TEST(RichTextBoxRtf, DocumentsFromElsewhereLoadAsTheirWordProcessorShowsThem) {
    struct Case {
        const char* file;
        QString text;
    };
    const Case cases[] = {
        {"rtf/mac_japanese.rtf", QString::fromUtf16(u"\u6771\u4eac\u306e\u5929\u6c17 \u00a9 2026\r\n"
                                                     u"Caf\u00e9 cr\u00e8me \u201cquoted\u201d")},
        {"rtf/western_font_in_chinese.rtf", QString::fromUtf16(u"\u00a9 2026 Agence, caf\u00e9 \u00e0 Paris\r\n"
                                                               u"\u4f60\u597d ok")},
        {"rtf/bullets_and_lists.rtf",
         QString::fromUtf16(u"\u2022\tSymbol bullet\r\n\u25aa\tWingdings square\r\n\u2713\tChecked\r\n"
                            u"\u27a2\tArrow\r\n\u2022\tMoved code\r\n\u2666\tOpenSymbol diamond\r\n"
                            u"\u2013\tOpenSymbol dash\r\n\u03b1\u2265\u03b2\r\n"
                            u"\u2013\tOpenSymbol dash in a Japanese font\r\n\u6771\u4eac in OpenSymbol\r\n"
                            u"\u25cf\tMonotype Sorts circle\r\n\u25a0\tZapf Dingbats square from Word\r\n"
                            u"\u2714\tCheck\r\n\u25c6\tDiamond\r\n"
                            u"Ex\u00adtra\u00ador\u00addi\u00adnary")},
    };
    for (const Case& c : cases) {
        RichTextBox box;
        EXPECT_TRUE(box.LoadFile(test::FixturePath(QLatin1String(c.file)), RichTextBox::kFileRtf)) << c.file;
        EXPECT_EQ(box.Text(), c.text) << c.file;
        // What the box writes reads back as the same characters: a symbol font's are not mapped twice.
        RichTextBox again;
        again.SetTextRTF(box.TextRTF());
        EXPECT_EQ(again.Text(), c.text) << c.file;
    }
}

// A Japanese document written as raw Shift-JIS bytes, not \'hh: characters whose trail byte is
// "\", "{" or "}" in the body, in a font's name and in the skipped document information, and a
// Western font's byte that pairs with nothing.
TEST(RichTextBoxRtf, RawShiftJisLoadsWithTrailBytesThatLookLikeRtf) {
    RichTextBox box;
    ASSERT_TRUE(box.LoadFile(test::FixturePath(QStringLiteral("rtf/raw_shift_jis.rtf")), RichTextBox::kFileRtf));
    EXPECT_EQ(box.Text(), QString::fromUtf16(u"\u8868\u793a\r\n\u041c\u0430\u0440\u043a\u0435\u0440\u044b "
                                             u"\u043c\u0438\u0440\u0430\r\n\u80fd\u529b caf\u00e9\u5341"));
    test::Select(box, int(box.Text().indexOf(QChar(0x80fd))), 2);
    EXPECT_EQ(box.SelFontName(), QString::fromUtf16(u"\u30bd\u30d5\u30c8\u660e\u671d"));
}

// An RTF file's bytes and the text a rich-text box loads from them.
struct RtfTextCase {
    const char* name;
    QByteArray rtf;
    QString text;
};

QString TextLoadedFrom(const QByteArray& rtf) {
    test::ScratchDir dir;
    const QString path = dir.Path(QStringLiteral("loaded.rtf"));
    test::WriteBytes(path, rtf);
    RichTextBox box;
    EXPECT_TRUE(box.LoadFile(path, RichTextBox::kFileRtf));
    return box.Text();
}

// Under a double-byte character set a raw lead byte left alone before a group's "}" (the end of a
// run in another font, of a font's name without its ";", of a comment) ends its group all the
// same: the brace ends the group and the byte stands alone, as the code page reads a lone byte.
// Taken as the byte's trail, the brace left the document's groups open at its end and the rest of
// the document in another font, a font table or a skipped group. A "}" that real text pairs keeps
// its pairing, and so does a document cut short, which nothing would close at its end.
TEST(RichTextBoxRtf, ALoneLeadByteBeforeABraceEndsItsGroup) {
    const QByteArray header = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}{\\f1\\fcharset0 Arial;}}";
    const RtfTextCase cases[] = {
        {"at the end of a run in a group of another font", header + "\\pard\\f1 {\\f0\\b Bold\x95} after\\par}",
         QString::fromUtf16(u"Bold\ufffd after")},
        {"at the end of a font's name without its ;",
         "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 MS\x95}}\\pard\\f0 Story text\\par}",
         QStringLiteral("Story text")},
        {"at the end of a comment", header + "{\\*\\comment note\x95}\\pard\\f0 Rest of the story\\par}",
         QStringLiteral("Rest of the story")},
        {"at the end of the document's title", header + "{\\info{\\title Title\x95}}\\pard\\f0 Rest\\par}",
         QStringLiteral("Rest")},
        {"two, each leaving a group open",
         header + "{\\*\\comment a\x95}{\\info{\\title b\x95}}\\pard\\f0 Rest\\par}", QStringLiteral("Rest")},
        {"in a comment, before text whose trail byte is }",
         header + "{\\*\\comment note\x95}\\pard\\f0 \x84\x7d ok\\par}", QString::fromUtf16(u"\u043c ok")},
        {"none, in a document cut short", header + "\\pard\\f0 {\\b \x84\x7d} cut", QString::fromUtf16(u"\u043c cut")},
    };
    for (const RtfTextCase& c : cases) EXPECT_EQ(TextLoadedFrom(c.rtf), c.text) << c.name;
}

// A document cut short, missing only its final braces, whose raw double-byte text holds real
// characters with "}" as trail byte (マ 0x83 0x7D, м 0x84 0x7D): read with those "}" as ends
// of groups, it would lose a font in mid-paragraph, the bytes after in Western reading and the
// text after a stray "}" among them, or end the document on a character's trail byte or on an
// inner group's "}" with no paragraph break before it. It reads with every character it has.
TEST(RichTextBoxRtf, ADocumentCutShortKeepsItsCharactersWhoseTrailByteIsABrace) {
    const QByteArray fonts = "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f5\\fnil\\fcharset128 MS Mincho;}}";
    const RtfTextCase cases[] = {
        {"Japanese paragraphs in their own groups under a Western default font",
         "{\\rtf1\\ansi\\ansicpg932\\deff0" + fonts +
             "\\pard {\\f5 \x83\x7d\x83\x89\x83\x5c\x83\x93\x91\xac\x95\xf1}\\par "
             "{\\f5 \x83\x8d\x81\x5b\x83\x7d\x82\xcc\x8b\x78\x93\xfa\\par "
             "\x83\x7d\x83\x43\x83\x69\x83\x58\x8c\xdc\x93\x78}",
         QString::fromUtf16(u"\u30de\u30e9\u30bd\u30f3\u901f\u5831\r\n\u30ed\u30fc\u30de\u306e\u4f11\u65e5\r\n"
                            u"\u30de\u30a4\u30ca\u30b9\u4e94\u5ea6")},
        {"a Cyrillic list in a Japanese font under a Western default font",
         "{\\rtf1\\ansi\\ansicpg932\\deff0" + fonts +
             "\\pard {\\pntext\\f0 \\bullet\\tab}{\\f5 \x84\x4d\x84\x70\x84\x82\x84\x7b\x84\x75\x84\x82\x84\x8d "
             "\x84\x83\x84\x81\x84\x79\x84\x83\x84\x7b\x84\x70\x84\x7d\x84\x5c}",
         QString::fromUtf16(u"\u2022\t\u041c\u0430\u0440\u043a\u0435\u0440\u044b \u0441\u043f\u0438\u0441\u043a\u0430\u043c\u042b")},
        {"a bold run ending on a character whose trail byte is }, under a Japanese default font",
         "{\\rtf1\\ansi\\ansicpg932\\deff5" + fonts + "\\pard {\\b \x84\x7b\x84\x7d text \x84\x7b\x84\x7d",
         QString::fromUtf16(u"\u043a\u043c text \u043a\u043c")},
        {"cut just after the end of a bold run ending on such a character",
         "{\\rtf1\\ansi\\ansicpg932\\deff5" + fonts + "\\pard {\\b \x84\x7b\x84\x7d text \x84\x7b\x84\x7d}",
         QString::fromUtf16(u"\u043a\u043c text \u043a\u043c")},
    };
    for (const RtfTextCase& c : cases) EXPECT_EQ(TextLoadedFrom(c.rtf), c.text) << c.name;
}

// A raw lead byte left alone before its group's "}" in a finished document costs its own
// character and nothing more, however the document ends: the text after it in the enclosing group
// reads in that group's font, however many accented letters a double-byte font would pair, and a
// real character whose trail byte is "}" is not refused in its place. Where nothing in the text
// after it tells, the document's end does: read as a pair, the stray byte's "}" would leave a group
// open that a finished document closes.
TEST(RichTextBoxRtf, AStrayLeadByteCostsOnlyItsOwnCharacter) {
    const QByteArray fonts = "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f5\\fnil\\fcharset128 MS Mincho;}}";
    const QByteArray western = "{\\rtf1\\ansi\\ansicpg1252\\deff0" + fonts + "\\pard\\plain ";
    const QByteArray japanese = "{\\rtf1\\ansi\\ansicpg932\\deff5" + fonts + "\\pard\\plain ";
    const QByteArray stray = "{\\f5 \x8e\xa6\x95}";  // 示, then a lead byte without its trail byte
    const QByteArray sentence = "Caf\xe9 cr\xe8me br\xfbl\xe9" "e";
    const QString shown = QString::fromUtf16(u"\u793a\ufffd");
    const QString read = QString::fromUtf16(u"Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e");
    const RtfTextCase cases[] = {
        {"Western text after it, then a paragraph and the end", western + stray + sentence + "\\par Next\\par}",
         shown + read + "\r\nNext"},
        {"the same, ending without a paragraph mark", western + stray + sentence + "\\par Next}",
         shown + read + "\r\nNext"},
        {"the same, ending on the document's group", western + stray + sentence + "}", shown + read},
        {"the same in a Japanese document",
         "{\\rtf1\\ansi\\ansicpg932\\deff0" + fonts + "\\pard " + stray + sentence + "\\par Next\\par}",
         shown + read + "\r\nNext"},
        {"after Japanese text holding a character whose trail byte is }",
         western + "{\\f5 \x83\x7d\x83\x93\x83\x56\x83\x87\x83\x93\x82\xcc\x89\xbf\x8a\x69\x95\x5c\x8e\xa6\x95}" +
             sentence + "\\par Next\\par}",
         QString::fromUtf16(u"\u30de\u30f3\u30b7\u30e7\u30f3\u306e\u4fa1\u683c\u8868\u793a\ufffd") + read + "\r\nNext"},
        {"after a real character whose trail byte is } in the group around it, before another font",
         western + "{\\f5\\b Word\x83\x7d{\\i \x8e\xa6\x95}After}" + sentence + "\\par}",
         QString::fromUtf16(u"Word\u30de\u793a\ufffdAfter") + read},
        {"after a double-byte character in a comment, with a real character after a Western letter in the body",
         "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}{\\*\\comment \x93\xfa\x93}"
         "\\pard\\f0 ab\x84\x7d ok\\par}",
         QString::fromUtf16(u"ab\u043c ok")},
    };
    for (const RtfTextCase& c : cases) EXPECT_EQ(TextLoadedFrom(c.rtf), c.text) << c.name;

    // The same in one font throughout: the bytes are as much a document whose stray byte follows
    // "Word", its "}" ending the bold group, with 扶 after 示; each closes the document at its end,
    // so either reading is right.
    const QString oneFont = TextLoadedFrom(japanese + "{\\b Word\x83\x7d{\\i \x8e\xa6\x95}After} Next\\par}");
    EXPECT_TRUE(oneFont == QString::fromUtf16(u"Word\u30de\u793a\ufffdAfter Next") ||
                oneFont == QString::fromUtf16(u"Word\ufffd\u793a\u6276After Next"))
        << oneFont.toStdString();

    // The sentence in twenty thousand paragraphs after one stray byte: 19 characters each with its
    // break, every accented letter read (a benchmark loads two hundred thousand).
    test::ScratchDir dir;
    const QString path = dir.Path(QStringLiteral("long.rtf"));
    constexpr int kParagraphs = 20000;
    test::WriteBytes(path, western + stray + (sentence + "\\par ").repeated(kParagraphs) + "\\par}");
    RichTextBox box;
    ASSERT_TRUE(box.LoadFile(path, RichTextBox::kFileRtf));
    const QString text = box.Text();
    EXPECT_EQ(text.size(), 2 + 19 * kParagraphs);
    EXPECT_EQ(text.count(read), kParagraphs);
    test::Select(box, 2, 4);
    EXPECT_EQ(box.SelFontName(), QStringLiteral("Times New Roman"));
}

// A byte of a symbol font declared with a double-byte character set is the font's own code,
// whatever stands before or after it; only a pair the code page reads as one character is text
// of that code page.
TEST(RichTextBoxRtf, ASymbolFontByteReadsTheSameWhereverItStands) {
    struct Case {
        const char* name;
        const char* text;
        QString expected;
    };
    const Case cases[] = {
        {"alone", "\\f0\\'b1", QString::fromUtf16(u"\u00b1")},
        {"before a byte it does not pair with", "\\f0\\'b1\\'a0", QString::fromUtf16(u"\u00b1\u00a0")},
        {"after a pair", "\\f0\\'93\\'8c\\'b1", QString::fromUtf16(u"\u6771\u00b1")},
        {"a lead byte without its trail byte", "\\f0\\'96", QString::fromUtf16(u"\u2013")},
        {"from the font's table, around a pair", "\\f1\\'b3\\'93\\'8c\\'b3", QString::fromUtf16(u"\u2265\u6771\u2265")},
        {"Zapf Dingbats' ornamental brackets", "\\f2\\'80\\'87\\'8d\\u-3968?", QString::fromUtf16(u"\u2768\u276f\u2775\u2768")},
    };
    for (const Case& c : cases) {
        RichTextBox box;
        box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 OpenSymbol;}{\\f1\\fcharset128 Symbol;}"
                                      "{\\f2\\fcharset2 Zapf Dingbats;}}\\pard %1\\par}")
                           .arg(QLatin1String(c.text)));
        EXPECT_EQ(box.Text(), c.expected) << c.name;
    }
}

TEST(RichTextBoxRtf, AMissingFileLeavesTheBoxAlone) {
    RichTextBox box;
    box.SetText(QStringLiteral("kept"));
    EXPECT_FALSE(box.LoadFile(QStringLiteral("/nonexistent/file.rtf")));
    EXPECT_EQ(box.Text(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace qb
