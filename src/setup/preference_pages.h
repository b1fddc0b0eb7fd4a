#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace qb {

// The pages of the preferences window: nineteen frames, each reached through a node of the page
// tree keyed "P" and the frame's number. A page without a caption to show has no node.
inline constexpr int kPreferencePageCount = 19;

// Frames of the pages that other code names.
enum PreferenceFrame {
    kFrameBars = 0,
    kFrameRecentFiles = 1,
    kFrameXSLT = 2,
    kFrameBackup = 3,
    kFrameExport = 4,
    kFrameInformations = 5,
    kFrameClassification = 6,
    kFrameTaxonomy = 7,
    kFrameBookmarks = 8,
    kFrameCalendar = 9,
    kFrameFonts = 10,
    kFrameSpellChecker = 11,
    kFrameInter = 12,
    kFrameBackgrounds = 13,
    kFrameTab = 14,
    kFrameTypography = 15,
    kFrameNews = 16,
    kFrameIPTC = 17,
    kFrameTextML = 18,
};

// The captions some pages take from the main window rather than from the configured texts.
struct PageCaptionSources {
    QString exportMenu;        // mnuExport
    QString metadataMenu;      // mnuDisplayMetadata
    QString taxonomyRoot;      // the first node of treeTaxonomy ("" without one)
    QString dateToolTip;       // cmdDate's tooltip
    QString spellCheckerMenu;  // mnuToolsSpellChecker
    QString newsMenu;          // mnuNewsServices
};

// A frame's caption and whether its page has a node in the tree.
struct PreferencePage {
    int frame = 0;
    QString caption;  // the built-in one when the page has no node
    int icon = 1;     // 1 to 5 in the tree's picture list
    bool listed = false;
};

// Every frame, 0 to 18, with its caption, icon and node, from the configuration's texts and
// switches and the main window's captions.
std::vector<PreferencePage> PreferencePages(const PageCaptionSources& sources);

QString PageKey(int frame);  // "P" and the frame's number

// Which node the window opens on, by the page asked for (1 to 19, page p being frame p - 1):
// `page` is set back to 1 when out of range and otherwise kept. The result is the position of
// the page's node among the listed pages, or of the first node when that page has none; -1 when
// no page is listed.
int OpeningNode(int& page, const std::vector<PreferencePage>& pages);

// The text that describes a font slot: "Arial; 12; Bold; Italic". The teleprompter's slot never
// shows the styles. The size is the nearest whole number, halves to even.
QString FontSlotLabel(int slot, const QString& name, double size, bool bold, bool italic);

// The month grid's up-down buttons: the clicked box's new value, or its value unchanged when the
// step would leave fewer than 1 or more than 12 months. Texts that are not numbers count as 0.
QString MonthGridStep(const QString& clicked, const QString& other, int step);

// The bookmark stamp the bookmark page shows: name, date and time in the chosen patterns.
QString BookmarkSample(const QString& name, const QString& datePattern, const QString& timePattern,
                       const QDateTime& now);

// The minutes of the automatic backup as they are stored and applied: a whole number from 1 to
// 60; no number, 0 or less give 1, more than 60 gives 60.
int BackupAutoMinutes(const QString& typed);

// The fixed addresses the page links open.
enum class PreferenceLink { IPTC, TextML, ProLexis, Cordial };
QString PreferenceLinkAddress(PreferenceLink link);

}  // namespace qb
