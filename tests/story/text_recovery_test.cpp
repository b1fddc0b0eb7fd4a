// The text of a story file that does not parse, read back part by part.

#include "print_qstring.h"
#include "story/story_services.h"
#include "story_test_fixture.h"

#include <QStringEncoder>

namespace qb {
namespace {

using test::WriteBytes;

// Recovers hand-written bytes in the story window fixture, whose story encoding is ISO-8859-1.
class TextRecovery : public test::StoryWindowTest {
protected:
    // The bytes are written exactly as given, so heads, byte order marks and cuts reach the
    // recovery as they are; the default name is the one the story takes afterwards.
    void Recover(const QByteArray& bytes, const QString& name = QStringLiteral("Damaged.xml")) {
        const QString path = scratch_.Path(name);
        WriteBytes(path, bytes);
        gOpenStoryPath = path;
        RecoverStoryText();
    }
    // Recovery fills only the parts it finds; opening a story empties them all first.
    void ClearParts() {
        // Without this step, a case that recovers nothing in part 6 would still find the previous
        // case's text there.
        for (int part = 0; part < kStoryPartCount; ++part)
            Part(part).SetText(QString());
    }
};

TEST_F(TextRecovery, PartsComeBackWithTheCommonMarkup) {
    // The closed Body followed by a broken Notes element makes the parse fail while the whole body
    // is still there to read.
    Recover("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\">\r\n<Metadata><Author>x"
            "<Body>\r\n<TextBox0 CharCount=\"8\" WordCount=\"1\" Name=\"Title\">Headline</TextBox0>\r\n"
            "<TextBox6 CharCount=\"40\" WordCount=\"7\" Name=\"Text\"><inter1>Council</inter1><p/>\r\n"
            "The <b>council</b> &lt;b&gt; caf\xe9 x<sup>2</sup> <euro/> {\\par}</TextBox6>\r\n"
            "</Body>\r\n<Notes><broken");
    EXPECT_EQ(Part(0).Text(), QStringLiteral("Headline"));
    // Each <p/> gives a line break, while the file's own line break after it gives none; &lt;b&gt;
    // comes back as the literal characters <b>, the byte \xe9 reads as é under the declared
    // encoding, <euro/> gives €, and {\par} stays plain text.
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Council\r\nThe council <b> café x2 € {\\par}"));
    // Characters 0 to 6 are "Council", the text of the inter1 pair: inter colour and bold.
    Select(6, 0, 7);
    EXPECT_EQ(Part(6).SelColor(), gInterColor[0]);
    EXPECT_EQ(Part(6).SelBold(), std::optional(true));
    // After "Council", the two break characters and "The ", the word "council" begins at 13 and
    // runs for 7 characters.
    Select(6, 13, 7);
    EXPECT_EQ(Part(6).SelBold(), std::optional(true));
    // Characters 21 to 23 are the literal "<b>" that came from the escaped tag, and they are not
    // bold.
    Select(6, 21, 3);
    EXPECT_EQ(Part(6).SelBold(), std::optional(false));
    // Character 31 is the "2" of x<sup>2</sup>, raised by 100.
    Select(6, 31, 1);
    EXPECT_EQ(Part(6).SelCharOffset(), std::optional(100));
    // The recovered story takes the name of the damaged file, in the program's state and in the
    // window title alike.
    EXPECT_EQ(gStoryFileName, QStringLiteral("Damaged.xml"));
    EXPECT_TRUE(W().windowTitle().endsWith(QStringLiteral(" - Damaged.xml")));
}

TEST_F(TextRecovery, ASignatureAfterTheMainTextStaysInIt) {
    Recover("<Body><TextBox6 CharCount=\"1\" WordCount=\"1\" Name=\"x\">Text</TextBox6>\r\n"
            "<Signature>JD</Signature></Body>");
    // Part 6 runs to the end of Body, so the closing tag and the signature stay in its text; the
    // line break between them in the file does not.
    EXPECT_EQ(Part(6).Text(), QStringLiteral("Text</TextBox6><Signature>JD</Signature>"));
}

TEST_F(TextRecovery, AUtf8FileIsReadAsUtf8) {
    Recover("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Body><TextBox6>\xc3\xa9t\xc3\xa9 \xce\xa9</TextBox6></Body>");
    EXPECT_EQ(Part(6).Text(), QStringLiteral("été Ω"));
}

// The file reads in the encoding its parse reads it in, whatever way its head names it; bytes that
// are not valid in that encoding read as Windows-1252.
TEST_F(TextRecovery, TheTextReadsInTheEncodingItIsWrittenIn) {
    const QString text = QStringLiteral("Fête au port, café crème.");
    const QByteArray utf8 = text.toUtf8();
    const QByteArray windows1252 = QStringEncoder("windows-1252")(text);
    const QByteArray mark("\xEF\xBB\xBF");
    const auto story = [](const QByteArray& head, const QByteArray& words) {
        // Every case ends with a broken Notes element, so none of them parses and each one goes
        // through recovery.
        return head + "\r\n<Story AppName=\"Quillbox\"><Body><TextBox6>" + words + "</TextBox6></Body><Notes><broken";
    };
    // The mark-first cases show that the byte order mark outweighs the declaration. In the
    // one-byte case, \xE9 alone is invalid in UTF-8 and reads as é through Windows-1252, while the
    // rest reads as UTF-8.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 without a declaration", story("", utf8)},
        {"UTF-8 after a byte order mark", story(mark + "<?xml version=\"1.0\"?>", utf8)},
        {"a declaration with spaces", story("<?xml version = \"1.0\" encoding = \"UTF-8\" ?>", utf8)},
        {"utf8 declared", story("<?xml version=\"1.0\" encoding=\"utf8\"?>", utf8)},
        {"UTF-8 after two byte order marks", story(mark + mark + "<?xml version=\"1.0\"?>", utf8)},
        {"UTF-8 after a mark, declared ISO-8859-1", story(mark + "<?xml version='1.0' encoding='ISO-8859-1'?>", utf8)},
        {"ISO-8859-1 declared", story("<?xml version='1.0' encoding='ISO-8859-1'?>", windows1252)},
        {"Windows-1252 without a declaration", story("", windows1252)},
        {"UTF-8 with one Windows-1252 byte", story("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                                   "F\xC3\xAAte au port, caf\xE9 cr\xC3\xA8me.")},
        {"UTF-16 after its mark",
         QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
             QString::fromUtf8(story("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", utf8)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearParts();
        Recover(c.bytes);
        // No message means that no encoding case was refused.
        EXPECT_TRUE(prompts_.Messages().isEmpty());
        EXPECT_EQ(Part(6).Text(), text);
    }
}

TEST_F(TextRecovery, ATruncatedCountAttributeEnds) {
    // The attribute's closing quote never comes: the recovery must end without a message, and no
    // attribute text may leak into part 6.
    Recover("<Body><TextBox6 CharCount=\"12</Body>");
    EXPECT_TRUE(prompts_.Messages().isEmpty());
    EXPECT_FALSE(Part(6).Text().contains(QStringLiteral("CharCount")));
}

TEST_F(TextRecovery, TagsOutOfOrderStayAsText) {
    Recover("<Body><TextBox6>a</inter1>b<inter1>c</TextBox6></Body>");
    // A closing tag that comes before its opening tag stops the pairing, so both tags stay in the
    // text as literal characters.
    EXPECT_EQ(Part(6).Text(), QStringLiteral("a</inter1>b<inter1>c"));
}

// The n-th opening tag goes with the n-th closing tag while it comes first, letter case ignored;
// the text between them is formatted with the opening tag itself, so nested pairs format the
// union. In the mask: I inter colour and bold, S raised, . neither, blank not checked (a break).
TEST_F(TextRecovery, TagPairsConvertInOrderUntilAClosingTagComesFirst) {
    const struct {
        const char* body;
        const char* text;
        const char* mask;
    } cases[] = {
        {"x<inter1>ab</inter1>y<inter1>c</inter1>", "xabyc", ".II.I"},
        {"<inter1>a<inter1>b</inter1>c</inter1>d", "abcd", "III."},
        {"</inter1><inter1>a</inter1>", "</inter1><inter1>a</inter1>", "..........................."},
        {"<INTER1>a</Inter1>b", "ab", "I."},
        {"<inter1>a</inter1></inter1>b<inter1>c", "a</inter1>b<inter1>c", "I..................."},
        {"<inter1>a<p/>b</inter1>c", "a\r\nbc", "I  I."},
        {"x<sup>2</sup>y<SUP>3</SUP>", "x2y3", ".S.S"},
        {"<sup>a<sup>b</sup>c</sup>d", "abcd", "SSS."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Recover(QByteArray("<Body><TextBox6>") + c.body + "</TextBox6></Body>");
        const QString text = QString::fromLatin1(c.text);
        // An assertion, so that the mask below is indexed only within the text it describes.
        ASSERT_EQ(Part(6).Text(), text);
        for (int i = 0; i < int(text.size()); ++i) {
            const char expected = c.mask[i];
            // A blank stands for a break character; in "a\r\nbc", with mask "I  I.", positions 1
            // and 2 are \r and \n.
            if (expected == ' ')
                continue;
            SCOPED_TRACE(i);
            Select(6, i, 1);
            EXPECT_EQ(Part(6).SelBold() == std::optional(true) && Part(6).SelColor() == gInterColor[0], expected == 'I');
            EXPECT_EQ(Part(6).SelCharOffset() == std::optional(100), expected == 'S');
        }
    }
}

// A file cut short (a copy or a save interrupted) gives its text up to the cut, in its parts.
TEST_F(TextRecovery, AFileCutInsideItsBodyGivesItsTextUpToTheCut) {
    // A complete TextBox1 followed by part 6 cut at different points: in its text, inside a
    // formatting tag, inside its attributes, or before it even begins.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story AppName=\"Quillbox\"><Body>\r\n"
                            "<TextBox1 CharCount=\"5\" WordCount=\"1\" Name=\"Titre\">Titre</TextBox1>\r\n";
    const struct {
        const char* tail;
        const char16_t* part1;
        const char16_t* part6;
    } cases[] = {
        {"<TextBox6 CharCount=\"40\" WordCount=\"7\" Name=\"Texte\">Le <b>maire</b> a d", u"Titre", u"Le maire a d"},
        {"<TextBox6 CharCount=\"40\" WordCount=\"7\" Name=\"Texte\">Le maire<p/>a dit <b", u"Titre",
         u"Le maire\r\na dit "},
        {"<TextBox6 CharCount=\"40\" Wor", u"Titre", u""},
        {"", u"Titre", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        ClearParts();
        Recover(head + c.tail);
        EXPECT_TRUE(prompts_.Messages().isEmpty());
        EXPECT_EQ(Part(1).Text(), QString::fromUtf16(c.part1));
        EXPECT_EQ(Part(6).Text(), QString::fromUtf16(c.part6));
    }
    // Here the cut falls in the first part itself: its text comes back up to the cut, and part 6
    // stays empty.
    ClearParts();
    Recover("<Story><Body><TextBox1 CharCount=\"12\" WordCount=\"3\" Name=\"Titre\">Un titre cou");
    EXPECT_EQ(Part(1).Text(), QStringLiteral("Un titre cou"));
    EXPECT_EQ(Part(6).Text(), QString());
}

TEST_F(TextRecovery, WithoutTheBodyTheStoryIsRefused) {
    for (const QByteArray bytes : {QByteArray("<Story><Metadata><Author>cut"), QByteArray("no markup at all")}) {
        // Cleared for each file, so the single message and the single beep counted below belong to
        // that file alone.
        prompts_.Clear();
        // The answer for the one critical message box the refusal shows.
        prompts_.Answer(PromptAnswer::OK);
        Recover(bytes);
        ASSERT_EQ(prompts_.Messages().size(), 1);
        EXPECT_EQ(prompts_.Messages()[0].text, QStringLiteral("Invalid story (not generated by Quillbox)"));
        EXPECT_EQ(prompts_.Messages()[0].icon, MessageIcon::Critical);
        EXPECT_EQ(prompts_.BeepCount(), 1);
        EXPECT_TRUE(Part(6).Text().isEmpty());
    }
}

TEST_F(TextRecovery, AMissingFileIsRefused) {
    prompts_.Answer(PromptAnswer::OK);
    // No file is ever written at this path, so the recovery has nothing to read.
    gOpenStoryPath = scratch_.Path(QStringLiteral("none.xml"));
    RecoverStoryText();
    EXPECT_EQ(prompts_.Messages().size(), 1);
}

}  // namespace
}  // namespace qb
