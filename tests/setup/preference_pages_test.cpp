// The page tree, page selection and the small computations of the preferences window.

#include <gtest/gtest.h>

#include "core/config_export_exchange.h"
#include "core/config_keywords.h"
#include "core/config_story_sections.h"
#include "core/config_workflow.h"
#include "core/globals.h"
#include "setup/preference_pages.h"
#include "texts/interface_texts.h"

namespace qb {
namespace {

// Gives every page a non-empty caption and turns on taxonomy, notes and TextML, so all nineteen
// nodes P0 to P18 are listed; the tests then switch off one condition at a time.
class PreferencePages_ : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before and after, because these tests change program globals shared with other
        // tests.
        ResetProgramState();
        ResetInterfaceTexts();
        // Every page captioned, as a full configuration does.
        for (QString* text : {&gTxtPreferencesBars, &gTxtPreferencesRecentlyOpenedStories, &gTxtPreferencesXSLTLabel,
                              &gTxtUpload, &gTxtPreferencesClassification, &gTxtPreferencesBookmarksFormat,
                              &gTxtPreferencesFontsLabel, &gTxtPreferencesInter, &gTxtPreferencesBackgroundColor,
                              &gTxtPreferencesTab, &gTxtFormatAutoTypographyShort,
                              &gTxtPreferencesIPTCInformations})
            *text = QStringLiteral("T");
        gTaxonomyVisible = true;
        gNotesVisible = true;
        gTextMLTrackingEnabled = true;
        sources_ = {QStringLiteral("Export"), QStringLiteral("Informations"), QStringLiteral("Topics"),
                    QStringLiteral("Calendar"), QStringLiteral("Spelling"), QStringLiteral("News")};
    }
    void TearDown() override {
        ResetInterfaceTexts();
        ResetProgramState();
    }

    // One "key:icon" pair per listed page, for example "P5:2", joined by spaces.
    QString Keys() const {
        QStringList keys;
        for (const PreferencePage& page : PreferencePages(sources_))
            if (page.listed)
                keys << PageKey(page.frame) + u':' + QString::number(page.icon);
        return keys.join(u' ');
    }

public:
    // Public so the case lambdas can change it through the fixture reference they receive.
    PageCaptionSources sources_;
};

TEST_F(PreferencePages_, ConfigurationsGiveTheNodesTheirKeysOrderAndIcons) {
    // Icons group the nodes: 1 for P0–P4, 2 for P5–P9, 3 for P10–P16, 4 for P17 and 5 for P18.
    const QString all = QStringLiteral(
        "P0:1 P1:1 P2:1 P3:1 P4:1 P5:2 P6:2 P7:2 P8:2 P9:2 P10:3 P11:3 P12:3 P13:3 P14:3 P15:3 P16:3 P17:4 P18:5");
    EXPECT_EQ(Keys(), all);

    struct Case {
        const char* what;
        std::function<void(PreferencePages_&)> change;
        QString without;
    };
    const Case cases[] = {
        {"no taxonomy", [](PreferencePages_&) { gTaxonomyVisible = false; }, QStringLiteral("P7:2 ")},
        {"empty taxonomy tree", [](PreferencePages_& t) { t.sources_.taxonomyRoot.clear(); }, QStringLiteral("P7:2 ")},
        {"notes off", [](PreferencePages_&) { gNotesVisible = false; }, QStringLiteral("P8:2 ")},
        {"no TextML", [](PreferencePages_&) { gTextMLTrackingEnabled = false; }, QStringLiteral(" P18:5")},
        {"no upload text", [](PreferencePages_&) { gTxtUpload.clear(); }, QStringLiteral("P4:1 ")},
        {"empty caption source", [](PreferencePages_&) { gTxtPreferencesTab.clear(); }, QStringLiteral("P14:3 ")},
    };
    // Each case reruns SetUp to start from the full tree, makes one change and expects exactly one
    // key removed. The removed text carries its neighbouring space, so "P7:2 " and, for the last
    // key, " P18:5" leave the joined string well formed.
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        EXPECT_EQ(Keys(), QString(all).remove(c.without)) << c.what;
    }

    SetUp();
    gTextMLTrackingEnabled = false;
    gNITFTextML = true;  // TextML for exports only: the page stays
    EXPECT_EQ(Keys(), all);
    gNITFTextML = false;
}

// Unlisted pages still get a caption: the bars page, with its source cleared, falls back to its
// own text and is not listed, and the export caption joins "Export" and the upload text with a
// slash.
TEST_F(PreferencePages_, CaptionsComeFromTheirSourcesAndUnlistedPagesKeepTheirOwn) {
    gTxtUpload = QStringLiteral("Upload");
    gTxtPreferencesBars.clear();
    const std::vector<PreferencePage> pages = PreferencePages(sources_);
    EXPECT_EQ(pages[kFrameExport].caption, QStringLiteral("Export/Upload"));
    EXPECT_EQ(pages[kFrameTaxonomy].caption, QStringLiteral("Topics"));
    EXPECT_EQ(pages[kFrameBars].caption, QStringLiteral("Tool bar && Status bar"));
    EXPECT_FALSE(pages[kFrameBars].listed);
    EXPECT_EQ(pages[kFrameTextML].caption, QStringLiteral("TextML Server"));
}

TEST_F(PreferencePages_, TheWindowOpensOnThePageAskedForOrTheFirstNode) {
    struct Case {
        int page;
        bool earlierMissing;
        int node;       // position in the tree
        int pageAfter;  // gPreferencesPage afterwards
    };
    // Pages count from 1, so with every node listed page n opens node n−1; 0, 20 and −3 are out of
    // range and become page 1 at node 0.
    const Case cases[] = {
        {0, false, 0, 1},   {6, false, 5, 6},   {11, false, 10, 11}, {18, false, 17, 18}, {19, false, 18, 19},
        {20, false, 0, 1},  {-3, false, 0, 1},
        // Bars and taxonomy pages missing: the node of the page asked for, not the one at its position.
        {0, true, 0, 1},    {6, true, 4, 6},    {11, true, 8, 11},   {18, true, 15, 18},  {19, true, 16, 19},
    };
    for (const Case& c : cases) {
        SetUp();
        // Two earlier nodes removed shift later pages down, so page 11 opens node 11 − 1 − 2 = 8,
        // while page 6, with only one removed before it, opens node 4.
        if (c.earlierMissing) {
            gTxtPreferencesBars.clear();
            gTaxonomyVisible = false;
        }
        const std::vector<PreferencePage> pages = PreferencePages(sources_);
        int page = c.page;
        EXPECT_EQ(OpeningNode(page, pages), c.node) << c.page << ' ' << c.earlierMissing;
        EXPECT_EQ(page, c.pageAfter) << c.page;
    }
    // A page without a node opens the first node; without TextML page 19 has none.
    SetUp();
    gTextMLTrackingEnabled = false;
    int page = 19;
    EXPECT_EQ(OpeningNode(page, PreferencePages(sources_)), 0);
    EXPECT_EQ(page, 19);
}

// MonthGridStep refuses a step that would put more than twelve months in the grid: 2 up against 6
// would make 18 and stays 2, 1 up against 6 makes 12 and becomes 2. It never goes below 1, and a
// non-number gives 1.
TEST(PreferenceFormats, MonthGridNeverHoldsMoreThanTwelveMonths) {
    struct Case {
        const char* clicked;
        const char* other;
        int step;
        const char* result;
    };
    const Case cases[] = {
        {"3", "4", 1, "3"}, {"4", "3", 1, "4"}, {"3", "4", -1, "2"}, {"1", "1", -1, "1"},
        {"5", "5", 1, "5"}, {"5", "5", -1, "5"}, {"x", "3", 1, "1"}, {"2", "6", 1, "2"}, {"1", "6", 1, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthGridStep(QLatin1String(c.clicked), QLatin1String(c.other), c.step), QLatin1String(c.result))
            << c.clicked << ' ' << c.other << ' ' << c.step;
}

// The sample is the initials, then the date, then the time. Fields are zero-padded and YY keeps
// the last two year digits, so the same clock gives 05/03/06 in DD/MM/YY and 03/05/06 in MM/DD/YY.
TEST(PreferenceFormats, BookmarkSampleAtAPinnedClock) {
    const QDateTime now(QDate(2006, 3, 5), QTime(9, 7, 3));
    struct Case {
        const char* date;
        const char* time;
        const char* sample;
    };
    const Case cases[] = {
        {"DD/MM/YYYY", "HH:MM", "AB 05/03/2006 09:07"}, {"DD/MM/YY", "HH:MM:SS", "AB 05/03/06 09:07:03"},
        {"DD/MM", "HH:MM", "AB 05/03 09:07"},           {"MM/DD/YYYY", "HH:MM:SS", "AB 03/05/2006 09:07:03"},
        {"MM/DD/YY", "HH:MM", "AB 03/05/06 09:07"},     {"MM/DD", "HH:MM", "AB 03/05 09:07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookmarkSample(QStringLiteral("AB"), QLatin1String(c.date), QLatin1String(c.time), now),
                  QLatin1String(c.sample));
}

// Fractional sizes are cut, so 10.5 shows as 10, and slot 8 shows no style words. Backup minutes
// read a leading number and are kept between 1 and 60: " 7 min" gives 7, "61" gives 60, and empty
// or junk input gives 1.
TEST(PreferenceFormats, FontLabelsAndBackupMinutes) {
    EXPECT_EQ(FontSlotLabel(0, QStringLiteral("Arial"), 12, true, false), QStringLiteral("Arial; 12; Bold"));
    EXPECT_EQ(FontSlotLabel(7, QStringLiteral("Times New Roman"), 12, true, true),
              QStringLiteral("Times New Roman; 12; Bold; Italic"));
    EXPECT_EQ(FontSlotLabel(3, QStringLiteral("Arial"), 10.5, false, true), QStringLiteral("Arial; 10; Italic"));
    EXPECT_EQ(FontSlotLabel(8, QStringLiteral("Arial"), 30, true, true), QStringLiteral("Arial; 30"));

    struct Case {
        const char* typed;
        int minutes;
    };
    for (const Case& c : {Case{"0", 1}, Case{"-4", 1}, Case{"", 1}, Case{"abc", 1}, Case{"15", 15},
                          Case{" 7 min", 7}, Case{"60", 60}, Case{"61", 60}, Case{"99999", 60}})
        EXPECT_EQ(BackupAutoMinutes(QLatin1String(c.typed)), c.minutes) << c.typed;
}

}  // namespace
}  // namespace qb
