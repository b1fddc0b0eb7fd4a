// The XPress tags export: the inter-title example byte for byte, the toggle tags, the part style
// that gives way to an inter-title's at the start of a part and between two inter-titles, the
// paragraph marks kept one for one, and the stories the configuration or the story leaves bare.

#include "tagged_text_fixture.h"

namespace qb {
namespace {

using test::RunXPress;
using test::SetStyleTable;

class XPressExport : public test::TaggedExportTest {
protected:
    void SetUp() override {
        TaggedExportTest::SetUp();
        gXPressPrologue = QStringLiteral("<v6.00><e0>");
        SetStyleTable(gXPressKeys, gXPressStyleNames, gXPressTags,
                      {{"Brief_6", "Text", "@Text=<Ps100>"},
                       {"Brief_Inter1", "Head", "@Head=<Ps120>"},
                       {"Brief_Inter2", "Sub"},
                       {"Brief_Signature", "Sig"}});
    }
    // The lines of part 6 of a Brief story, without the head, the header lines and the final break.
    QByteArray Part6(const QString& markup) {
        StageStory(QStringLiteral("<Form>Brief</Form>"),
                   QStringLiteral("<Body><TextBox6>") + markup + QStringLiteral("</TextBox6></Body>"));
        QByteArray bytes = Written(RunXPress);
        const QByteArray head = "<v6.00><e0>\r\n@Text=<Ps100>\r\n@Head=<Ps120>\r\n";
        EXPECT_TRUE(bytes.startsWith(head));
        EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
        return bytes.mid(head.size(), bytes.size() - head.size() - 2);
    }
};

TEST_F(XPressExport, TheInterTitleExampleByteForByte) {
    StageStory(QStringLiteral("<Form>Brief</Form><OriginalPath Name=\"/stories/Match.xml\"/>"),
               QStringLiteral("<Body><TextBox6><inter1>Title</inter1><p/>More</TextBox6></Body>"));
    EXPECT_EQ(Written(RunXPress), QByteArray("<v6.00><e0>\r\n"
                                             "@Text=<Ps100>\r\n"
                                             "@Head=<Ps120>\r\n"
                                             "@Head:Title\r\n"
                                             "@Text:More\r\n"
                                             "\r\n"));
    EXPECT_EQ(gExportFile, gSendFolder + QStringLiteral("Match.xtg"));
    EXPECT_EQ(gLogStoryFile, QStringLiteral("/stories/Match.xml"));
}

TEST_F(XPressExport, PartStylesGiveWayToInterTitleStyles) {
    const struct {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"Intro<p/><inter1>T</inter1><p/>More", "@Text:Intro\r\n@Head:T\r\n@Text:More\r\n"},
        {"<inter1>A</inter1><inter2>B</inter2><p/>C", "@Head:A\r\n@Sub:B\r\n@Text:C\r\n"},  // two in a row
        {"x<p/><inter3>T</inter3><p/>y", "@Text:x\r\nT\r\n@Text:y\r\n"},  // an inter-title without style
        {"x<p/><p/><p/>y", "@Text:x\r\n\r\n\r\ny\r\n"},  // every paragraph mark is kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(Part6(QString::fromUtf8(c.markup)), QByteArray(c.expected)) << c.markup;
}

TEST_F(XPressExport, TheTagsAreToggles) {
    EXPECT_EQ(Part0(RunXPress, QStringLiteral("<b><i>x</i></b> <b>y</b> <i>z</i> <u>u</u> m<sup>2</sup>")),
              QByteArray("<B><I>x<I><B> <B>y<B> <I>z<I> <U>u<U> m<V>2<V>"));
}

TEST_F(XPressExport, AStoryWithoutMetadataHasNoPrologueAndItsPartsUseTheEmptyFormName) {
    SetStyleTable(gXPressKeys, gXPressStyleNames, gXPressTags, {{"_0", "Loose", "@Loose=<>"}});
    StageStory(std::nullopt, QStringLiteral("<Body><TextBox0>a</TextBox0><Signature>S</Signature></Body>"));
    EXPECT_EQ(Written(RunXPress), QByteArray("@Loose:a\r\n\r\n"));
    EXPECT_EQ(gLogStoryFile, QString());
}

TEST_F(XPressExport, AnEmptyStyleTableGivesNoHeaderLinesAndNoStyles) {
    SetStyleTable(gXPressKeys, gXPressStyleNames, gXPressTags, {});
    StageStory(QStringLiteral("<Form>Brief</Form>"),
               QStringLiteral("<Body><TextBox6><inter1>T</inter1><p/>x</TextBox6><Signature>S</Signature></Body>"));
    EXPECT_EQ(Written(RunXPress), QByteArray("<v6.00><e0>\r\nT\r\n\r\nx\r\n\r\n"));
}

}  // namespace
}  // namespace qb
