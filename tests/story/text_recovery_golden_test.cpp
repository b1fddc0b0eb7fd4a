// Damaged stories recovered part by part and compared with the recovery as it was first written:
// each part's RTF and every run's formats, property by property, are kept in
// tests/fixtures/recovery. A faster recovery must give the very same parts. QB_UPDATE_GOLDEN=1
// writes the files anew.

#include <string_view>

#include "part_dump.h"
#include "print_qstring.h"
#include "story/story_services.h"
#include "story_test_fixture.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ReadBytes;
using test::WriteBytes;

// Builds the long bodies of the cases below; with a count of 40, the many_pairs piece appears 40
// times, one paragraph each, since the piece ends with <p/>.
QByteArray Repeated(const QByteArray& piece, int count) { return piece.repeated(count); }

// Adds nothing to the story window fixture, so every case runs in the same window, with its
// built-in settings and its scratch folder.
class TextRecoveryGolden : public test::StoryWindowTest {};

TEST_F(TextRecoveryGolden, PartsAreThoseOfTheFirstRecovery) {
    // Each name is also the name of the case's golden file; each body is written between the
    // file's head and its tail, as the file's body.
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"side_by_side", "<TextBox6>x<inter1>ab</inter1>y<inter1>c</inter1> z<inter1>Council</inter1></TextBox6>"},
        {"nested", "<TextBox6><inter1>a<inter1>b</inter1>c</inter1>d <inter1>e</inter1></TextBox6>"},
        {"letter_case", "<TextBox6><INTER1>a</Inter1>b<Inter1>cd</INTER1> x<SUP>2</Sup></TextBox6>"},
        {"closing_first", "<TextBox6><inter1>a</inter1></inter1>b<inter1>c</inter1>d<sup>2</sup></TextBox6>"},
        {"closing_only_first", "<TextBox6></inter1><inter1>a</inter1> </sup>x<sup>2</sup></TextBox6>"},
        {"across_paragraphs",
         "<TextBox6><inter1>a<p/>b</inter1>c<p/><inter1>d<p/><p/>e</inter1>f<sup>1<p/>2</sup>g</TextBox6>"},
        {"styles_inside_and_around",
         "<TextBox6><b>x<inter1>a<i>b</i></inter1></b><u><inter1>c</inter1>d</u> <inter1><b>e</b><u>f</u>g</inter1>"
         "<i>h<inter1>i</i>j</inter1> <b>x<sup>2</sup></b><sup><u>3</u>4</sup></TextBox6>"},
        {"styled_tags", "<TextBox6><in<b>ter1>a</inter1></b> <b><sup></b>2</sup> x</TextBox6>"},
        {"empty_pairs",
         "<TextBox6>a<inter1></inter1>b<p/><inter1></inter1><p/>c<sup></sup>d<p/><sup></sup></TextBox6>"},
        {"sup_inside_inter", "<TextBox6><inter1>x<sup>2</sup>y</inter1> a<sup>3</sup><inter1>z</inter1></TextBox6>"},
        {"inter_inside_sup", "<TextBox6><sup>a<inter1>b</inter1>c</sup>d <sup>e</sup></TextBox6>"},
        {"nested_sup", "<TextBox6><sup>a<sup>b</sup>c</sup>d<sup>ef</sup></TextBox6>"},
        {"several_parts",
         "<TextBox0 CharCount=\"6\" WordCount=\"1\" Name=\"Title\">Head <inter1>A</inter1></TextBox0>\r\n"
         "<TextBox1>x<sup>2</sup></TextBox1><TextBox3><b>b</b><p/>c</TextBox3>\r\n"
         "<TextBox5><inter1>a</TextBox5><TextBox6 CharCount=\"9\">Body</inter1><inter1>I</inter1><p/>more"
         "</TextBox6>\r\n<Signature>JD</Signature>"},
        {"parts_across_paragraphs",
         "<TextBox0>a<p/>b</TextBox0><p/><TextBox1><p/>c</TextBox1><p/><TextBox2><b>d</b><p/></TextBox2>"
         "<p/><TextBox6><p/><i>e</i></TextBox6>"},
        {"part_after_a_pair", "<inter1>x</inter1><p/><TextBox0>a</TextBox0><p/><TextBox6>y<p/></TextBox6>"},
        {"tab", "<TextBox0>a\tb</TextBox0><TextBox6>x\t<inter1>y</inter1> z<sup>2</sup>\t</TextBox6>"},
        {"escaped_tags", "<TextBox6>&lt;inter1&gt;a&lt;/inter1&gt; {\\par} <euro/> caf\xe9 &amp;</TextBox6>"},
        {"many_pairs",
         "<TextBox6>" + Repeated("<inter1>Council</inter1> meets <b>x</b>a<sup>2</sup> <i>y</i><p/>", 40) +
             "</TextBox6>"},
        {"one_long_paragraph", "<TextBox6>" + Repeated("<inter1>C</inter1> m a<sup>2</sup>", 60) + "</TextBox6>"},
        {"cut_inside", "<TextBox1>T<inter1>i</inter1></TextBox1><TextBox6>Le <b>maire</b> <sup>a</sup> d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every part is emptied before each case, because recovery fills only the parts it finds,
        // and a part left from the previous case would enter the dump.
        for (int part = 0; part < kStoryPartCount; ++part)
            Part(part).SetText(QString());
        const QString path = scratch_.Path(QStringLiteral("Damaged.xml"));
        // The cut_inside case gets no tail, so its file ends in the middle of part 6; every other
        // case gets a closed Body and then a Notes element that breaks the parse.
        const bool cut = std::string_view(c.name) == "cut_inside";
        // The head declares ISO-8859-1 and leaves Metadata and Author unclosed, so the file never
        // parses as XML and only recovery as text can read it.
        WriteBytes(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Story><Metadata><Author>x<Body>\r\n" +
                             c.body + (cut ? "" : "\r\n</Body>\r\n<Notes><broken"));
        gOpenStoryPath = path;
        RecoverStoryText();
        // Any message means the story was refused; the assertion ends the whole test here,
        // skipping the remaining cases, since the dump would show no recovery.
        ASSERT_TRUE(prompts_.Messages().isEmpty());
        QString actual;
        // Each part's dump follows a header with its number, so text that lands in the wrong part
        // changes the dump even when the total text is the same.
        for (int part = 0; part < kStoryPartCount; ++part)
            actual += QStringLiteral("part %1\n").arg(part) + test::PartDump(Part(part));
        const QString golden = FixturePath(QStringLiteral("recovery/%1.txt").arg(QLatin1String(c.name)));
        // With the variable set, the golden file is rewritten before the comparison, which then
        // passes by construction; a run without it checks the recovery.
        if (qEnvironmentVariableIsSet("QB_UPDATE_GOLDEN"))
            WriteBytes(golden, actual.toUtf8());
        // Compared as std::string so that a mismatch prints both dumps in full.
        EXPECT_EQ(actual.toStdString(), ReadBytes(golden).toStdString());
    }
}

}  // namespace
}  // namespace qb
