// What a news listing keeps of each item: date formats, categories, the search, its history,
// the word count, the copy-log state, and the row of one file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "news/news_formats.h"
#include "news/news_listing.h"
#include "support/message_floods.h"
#include "support/test_support.h"

namespace qb {
namespace {

using test::FixturePath;
using test::ScratchDir;
using test::WriteBytes;

TEST(NewsFormats, DateAndTimeFormatsCutTheRawDate) {
    const QString raw = QStringLiteral("20060415T103000+0000");
    const char* dates[] = {"15/04/2006", "15/04/06", "15/04", "04/15/2006", "04/15/06", "04/15", "04/15"};
    for (int format = 0; format <= 6; ++format)
        EXPECT_EQ(NewsDateText(SplitNewsDate(raw), format), QLatin1String(dates[format])) << format;
    EXPECT_EQ(NewsTimeText(SplitNewsDate(raw), 0), QStringLiteral("10:30:00"));
    EXPECT_EQ(NewsTimeText(SplitNewsDate(raw), 1), QStringLiteral("10:30"));
    EXPECT_EQ(NewsTimeText(SplitNewsDate(raw), 7), QStringLiteral("10:30"));
    EXPECT_EQ(NewsDateTimeText(raw, 2, 0, true), QStringLiteral("15/04 10:30:00"));
}

TEST(NewsFormats, ShortAndMissingDates) {
    EXPECT_EQ(NewsDateTimeText(QStringLiteral("20060415"), 0, 0, true), QStringLiteral("15/04/2006 ::"));
    EXPECT_EQ(NewsDateTimeText(QString(), 0, 0, true), QStringLiteral(" "));
    // Re-formatted, a row without a date keeps the separators alone.
    EXPECT_EQ(NewsDateTimeText(QString(), 0, 0, false), QStringLiteral("// ::"));
}

TEST(NewsFormats, MenuCaptionsShowTheMomentInEachFormat) {
    EXPECT_EQ(NewsDateFormatCaptions(QDate(2006, 4, 15)),
              QStringList({"15/04/2006", "15/04/06", "15/04", "04/15/2006", "04/15/06", "04/15"}));
    EXPECT_EQ(NewsTimeFormatCaptions(QTime(9, 5, 7)), QStringList({"09:05:07", "09:05"}));
}

TEST(NewsCategories, OneTwoAndThreeCodes) {
    const struct {
        const char* entry;
        const char* category;
        bool passes;
    } cases[] = {
        {"", "WEA", true},          {"", "", true},           {"WEA", "WEA", true},    {"WEA", "POL", false},
        {"WEA/POL", "POL", true},   {"WEA/POL", "WEA", true}, {"WEA/POL", "SPO", false},
        {"WEA/POL/SPO", "POL", false}, {"WEA/POL/SPO", "POL/SPO", true}, {"wea", "WEA", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PassesCategory(QLatin1String(c.category), SplitCategoryCodes(QLatin1String(c.entry))), c.passes)
            << c.entry << " / " << c.category;
    }
}

TEST(NewsSearch, BodyHeadlineAndFileNameWithAndWithoutMatchCase) {
    const struct {
        const char* typed;
        bool matchCase;
        const char* headline;
        const char* body;
        const char* fileName;
        bool found;
    } cases[] = {
        {"storm", false, "Calm", "A STORM warning", "a.xml", true},
        {"storm", false, "Storm ahead", "calm", "a.xml", true},
        {"storm", false, "Calm", "calm", "WIRE-STORM.XML", true},
        {"storm", false, "Calm", "calm", "a.xml", false},
        {"storm", true, "Calm", "A STORM warning", "a.xml", false},
        {"storm", true, "Calm", "a storm warning", "a.xml", true},
        {"Storm", true, "Storm ahead", "calm", "a.xml", true},
        {"storm", true, "Calm", "calm", "WIRE-STORM.XML", true},  // the file name never minds the case
        {"  storm ", false, "Calm", "storms", "a.xml", true},     // trimmed
        {"", false, "", "", "a.xml", true},
    };
    for (const auto& c : cases) {
        const NewsSearch search = MakeNewsSearch(QString::fromUtf8(c.typed), c.matchCase);
        EXPECT_EQ(MatchesNewsSearch(search, QString::fromUtf8(c.headline), QString::fromUtf8(c.body),
                                    QString::fromUtf8(c.fileName)),
                  c.found)
            << c.typed << " " << c.matchCase << " " << c.headline << " " << c.body << " " << c.fileName;
    }
}

TEST(NewsSearchHistory, NewestFirstOnceAndAtMostTen) {
    const struct {
        QStringList before;
        const char* text;
        QStringList after;
    } cases[] = {
        {{}, "storm", {"storm"}},
        {{"a", "storm", "b"}, "storm", {"storm", "a", "b"}},
        {{"storm"}, "Storm", {"Storm", "storm"}},  // exact comparison
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "11", {"11", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "10", {"10", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {{"a"}, "", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateNewsSearchHistory(c.before, QLatin1String(c.text)), c.after) << c.text;
}

TEST(NewsWordCount, FourDigitsAtLeast) {
    const char* cases[][2] = {{"312", "0312"}, {"7", "0007"}, {"12345", "12345"}, {"", ""}, {"many", "many"},
                              {"0", "0000"}, {"12.6", "0013"}};
    for (const auto& c : cases)
        EXPECT_EQ(NewsWordCountText(QLatin1String(c[0])), QLatin1String(c[1])) << c[0];
}

TEST(NewsCopyLog, TheLastLineSaysWholeOrPart) {
    const struct {
        QByteArray log;
        NewsCopyState state;
    } cases[] = {
        {"12 5\\Ann 15/04/2006 10:31:02\r\n", NewsCopyState::Part},
        {"Ann 15/04/2006 10:31:02\r\n", NewsCopyState::Whole},
        {"12 5\\Ann 15/04/2006 10:31:02\r\nAnn 15/04/2006 10:32:00\r\n\r\n", NewsCopyState::Whole},
        {"Ann 15/04/2006 10:32:00\r\n0 3\\Ann 15/04/2006 10:33:00\r\n", NewsCopyState::Part},
        {"", NewsCopyState::Part},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsCopyStateOfLog(c.log), c.state) << c.log.constData();

    ScratchDir scratch;
    const QString item = scratch.Path(QStringLiteral("a.xml"));
    EXPECT_EQ(ReadNewsCopyState(item), NewsCopyState::None);
    WriteBytes(item + QStringLiteral(".log"), "Ann 15/04/2006 10:32:00\r\n");
    EXPECT_EQ(NewsCopyLogPath(item), item + QStringLiteral(".log"));
    EXPECT_EQ(ReadNewsCopyState(item), NewsCopyState::Whole);
}

TEST(NewsRows, FilterSearchAndBrokenFiles) {
    XmlDocument document;
    auto row = [&](const char* name, NewsListingCriteria criteria) {
        FolderWalkFile file;
        file.path = FixturePath(QStringLiteral("news/") + QLatin1String(name));
        return ReadNewsRow(file, document, criteria);
    };
    const std::optional<NewsRow> listed = row("nitf_storm.xml", {});
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->name, QStringLiteral("nitf_storm.xml"));
    EXPECT_FALSE(listed->parseError);
    EXPECT_EQ(listed->copied, NewsCopyState::None);

    EXPECT_FALSE(row("nitf_storm.xml", {SplitCategoryCodes(QStringLiteral("POL")), {}}));
    EXPECT_TRUE(row("nitf_storm.xml", {SplitCategoryCodes(QStringLiteral("POL/WEA")), {}}));
    const NewsSearch storm = MakeNewsSearch(QStringLiteral("storm"), false);
    EXPECT_TRUE(row("nitf_storm.xml", {{}, storm}));
    EXPECT_TRUE(row("xhtml_no_head.xml", {{}, storm}));
    EXPECT_FALSE(row("xhtml_head_deeper.xml", {{}, storm}));  // only its head says storm
    EXPECT_FALSE(row("no_body_storm.xml", {{}, storm}));      // no body: never found by a search
    EXPECT_TRUE(row("no_body_storm.xml", {}));
    // A search passes only the items of the category chosen.
    EXPECT_FALSE(row("nitf_storm.xml", {SplitCategoryCodes(QStringLiteral("POL")), storm}));

    const std::optional<NewsRow> broken = row("malformed.xml", {SplitCategoryCodes(QStringLiteral("POL")), storm});
    ASSERT_TRUE(broken);
    ASSERT_TRUE(broken->parseError);
    EXPECT_EQ(broken->parseError->line, 4);

    EXPECT_TRUE(IsNewsFileName(QStringLiteral("a.xml")));
    EXPECT_TRUE(IsNewsFileName(QStringLiteral("A.XmL")));
    EXPECT_FALSE(IsNewsFileName(QStringLiteral("a.xml.log")));
    EXPECT_FALSE(IsNewsFileName(QStringLiteral("xml")));
}

// The rows of an agency folder's items, as the listing reads each of them.
QList<NewsRow> ReadNewsFolder(const QString& folder) {
    XmlDocument document;
    QList<NewsRow> rows;
    for (const QFileInfo& item : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        FolderWalkFile file;
        file.path = item.filePath();
        if (std::optional<NewsRow> row = ReadNewsRow(file, document, {}))
            rows.append(*row);
    }
    return rows;
}

// An item whose faults libxml2 reports by the hundred thousand costs the listing what the same item
// without them costs: the one refused is listed as broken, the one a load takes is listed as usual.
TEST(NewsRows, AnItemWithFaultsByTheHundredThousandCostsWhatTheSoundItemCosts) {
    const QByteArray open = "<NewsML><NewsEnvelope><DateAndTime>20240612T100000+0200</DateAndTime></NewsEnvelope>"
                            "<NewsItem><NewsComponent><NewsLines><HeadLine>Flood</HeadLine></NewsLines><ContentItem>"
                            "<DataContent><nitf><body><body.content><p>";
    const QByteArray close = "</p></body.content></body></nitf></DataContent></ContentItem></NewsComponent></NewsItem>"
                             "</NewsML>\n";
    const struct {
        const char* what;
        test::FaultyAndSound items;
        bool broken;
    } cases[] = {
        {"references to an undeclared entity", test::UndeclaredEntities("NewsML", open, close, 300000), true},
        {"elements with an undeclared prefix", test::UndeclaredPrefixes(open, close, 500000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        const QString faulty = scratch.Path("Faulty");
        const QString sound = scratch.Path("Sound");
        QDir().mkpath(faulty);
        QDir().mkpath(sound);
        WriteBytes(faulty + "/item.xml", c.items.faulty);
        WriteBytes(sound + "/item.xml", c.items.sound);

        const QList<NewsRow> faultyRows = ReadNewsFolder(faulty);
        ASSERT_EQ(faultyRows.size(), 1);
        EXPECT_EQ(bool(faultyRows[0].parseError), c.broken);
        EXPECT_EQ(faultyRows[0].item.headline, c.broken ? QString() : QStringLiteral("Flood"));
        const QList<NewsRow> soundRows = ReadNewsFolder(sound);
        ASSERT_EQ(soundRows.size(), 1);
        EXPECT_EQ(soundRows[0].item.headline, QStringLiteral("Flood"));

        const test::Cost faultyCost = test::CostOf([&] { ReadNewsFolder(faulty); }, c.broken);
        const test::Cost soundCost = test::CostOf([&] { ReadNewsFolder(sound); }, c.broken);
        if (c.broken)
            EXPECT_TRUE(test::TakesAboutTheTimeOf(faultyCost, soundCost)) << faultyCost << " against " << soundCost;
        EXPECT_TRUE(test::HoldsAboutTheMemoryOf(faultyCost, soundCost)) << faultyCost << " against " << soundCost;
    }
}

// An item that does not parse, written on one line (a whole item of 9 MB cut short), costs the
// listing what the same item with line breaks costs, and its row says where the error lies in a short
// text, not the whole line.
TEST(NewsRows, ABrokenItemOnOneLineCostsWhatItCostsWithLineBreaks) {
    const test::FaultyAndSound items = test::OnOneLineAndWithLineBreaks(test::NewsItemCutShort(9 << 20), "</p>");
    ScratchDir scratch;
    const QString oneLine = scratch.Path("OneLine");
    const QString withLineBreaks = scratch.Path("WithLineBreaks");
    QDir().mkpath(oneLine);
    QDir().mkpath(withLineBreaks);
    WriteBytes(oneLine + "/item.xml", items.faulty);
    WriteBytes(withLineBreaks + "/item.xml", items.sound);

    const QList<NewsRow> rows = ReadNewsFolder(oneLine);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(rows[0].parseError);
    const XmlParseError& error = *rows[0].parseError;
    EXPECT_EQ(error.line, 1);
    EXPECT_GT(error.linepos, 8000000);  // the characters of the line, as before
    EXPECT_LE(error.srcText.size(), 100);
    EXPECT_TRUE(error.srcText.startsWith("...")) << error.srcText.toStdString();
    EXPECT_TRUE(error.srcText.endsWith(QString::fromUtf8("l'aube.</p><p>Les d\xC3\xA9")))
        << error.srcText.toStdString();
    const QList<NewsRow> brokenRows = ReadNewsFolder(withLineBreaks);
    ASSERT_EQ(brokenRows.size(), 1);
    ASSERT_TRUE(brokenRows[0].parseError);
    EXPECT_TRUE(error.reason.startsWith("Premature end of data")) << error.reason.toStdString();
    EXPECT_TRUE(brokenRows[0].parseError->reason.startsWith("Premature end of data"));
    EXPECT_EQ(brokenRows[0].parseError->srcText, QString::fromUtf8("<p>Les d\xC3\xA9"));

    EXPECT_TRUE(test::ReadsAtTheCostOfTheSoundFile(
        [&](bool faulty) { return ReadNewsFolder(faulty ? oneLine : withLineBreaks); }));
}

}  // namespace
}  // namespace qb
