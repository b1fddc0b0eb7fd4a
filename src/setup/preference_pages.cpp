/*
 * Describes the preference pages and works out small values that the preferences window shows. A
 * fixed table gives each page its icon group and its built-in caption. PreferencePages turns that
 * table into one entry per frame, takes each caption from the configured texts, and leaves a page
 * unlisted when its caption comes out empty. OpeningNode turns a stored page number into the
 * position of its node among the listed pages only. The other helpers format font labels and
 * bookmark samples, step the calendar grid, keep the backup interval in range and give the fixed
 * link addresses.
 */
#include "setup/preference_pages.h"

#include "core/config_export_exchange.h"
#include "core/config_keywords.h"
#include "core/config_story_sections.h"
#include "core/config_workflow.h"
#include "editor/notes.h"
#include "platform/vb/vb_convert.h"
#include "settings/preferences.h"
#include "texts/interface_texts.h"
#include "texts/message_texts.h"

namespace qb {
namespace {

// Where a page's caption comes from, and so whether the page is listed.
enum class CaptionSource {
    Bars, RecentFiles, XSLT, Backup, Export, Metadata, Classification, Taxonomy, Bookmarks, Calendar, Fonts,
    SpellChecker, Inter, Backgrounds, Tab, Typography, News, IPTC, TextML,
};

struct PageRow {
    CaptionSource source;
    int icon;
    const char* builtInCaption;
};

// Row i describes frame i, so the order here must match the frames built by the window.
const PageRow kPages[kPreferencePageCount] = {
    {CaptionSource::Bars, 1, "Tool bar && Status bar"},
    {CaptionSource::RecentFiles, 1, "Most recently opened stories"},
    {CaptionSource::XSLT, 1, "XSL transformation"},
    {CaptionSource::Backup, 1, "Backup stories"},
    {CaptionSource::Export, 1, "Export"},
    {CaptionSource::Metadata, 2, "Informations"},
    {CaptionSource::Classification, 2, "Classification"},
    {CaptionSource::Taxonomy, 2, "Taxonomy"},
    {CaptionSource::Bookmarks, 2, "Bookmarks format"},
    {CaptionSource::Calendar, 2, "Calendar"},
    {CaptionSource::Fonts, 3, "Fonts"},
    {CaptionSource::SpellChecker, 3, "Spell Checker"},
    {CaptionSource::Inter, 3, "Inter"},
    {CaptionSource::Backgrounds, 3, "Background color"},
    {CaptionSource::Tab, 3, "Tab in text"},
    {CaptionSource::Typography, 3, "Non breaking spaces"},
    {CaptionSource::News, 3, "News"},
    {CaptionSource::IPTC, 4, "IPTC"},
    {CaptionSource::TextML, 5, "TextML Server"},
};

// The caption a page takes; "" leaves the page without a node.
QString SourceCaption(CaptionSource source, const PageCaptionSources& s) {
    switch (source) {
    case CaptionSource::Bars: return gTxtPreferencesBars;
    case CaptionSource::RecentFiles: return gTxtPreferencesRecentlyOpenedStories;
    case CaptionSource::XSLT: return gTxtPreferencesXSLTLabel;
    case CaptionSource::Backup: return gMsgStoriesBackupLabel;
    case CaptionSource::Export:
        // Both parts must be present: an empty export menu or upload text leaves the page
        // unlisted, not captioned with a lone slash.
        return s.exportMenu.isEmpty() || gTxtUpload.isEmpty() ? QString() : s.exportMenu + u'/' + gTxtUpload;
    case CaptionSource::Metadata: return s.metadataMenu;
    case CaptionSource::Classification: return gTxtPreferencesClassification;
    // Hidden taxonomy or notes features give an empty caption, which removes their pages from the
    // tree.
    case CaptionSource::Taxonomy: return gTaxonomyVisible ? s.taxonomyRoot : QString();
    case CaptionSource::Bookmarks: return gNotesVisible ? gTxtPreferencesBookmarksFormat : QString();
    case CaptionSource::Calendar: return s.dateToolTip;
    case CaptionSource::Fonts: return gTxtPreferencesFontsLabel;
    case CaptionSource::SpellChecker: return s.spellCheckerMenu;
    case CaptionSource::Inter: return gTxtPreferencesInter;
    case CaptionSource::Backgrounds: return gTxtPreferencesBackgroundColor;
    case CaptionSource::Tab: return gTxtPreferencesTab;
    case CaptionSource::Typography: return gTxtFormatAutoTypographyShort;
    case CaptionSource::News: return s.newsMenu;
    case CaptionSource::IPTC: return gTxtPreferencesIPTCInformations;
    case CaptionSource::TextML: return QString();
    }
    // Reached only for a value outside the enum.
    return QString();
}

bool TextMLInUse() {
    return gTextMLTrackingEnabled || gQuillboxMLTextML || gNewsMLTextML || gNITFTextML;
}

}  // namespace

std::vector<PreferencePage> PreferencePages(const PageCaptionSources& sources) {
    std::vector<PreferencePage> pages;
    for (int frame = 0; frame < kPreferencePageCount; ++frame) {
        const PageRow& row = kPages[frame];
        PreferencePage page;
        page.frame = frame;
        page.icon = row.icon;
        page.caption = QString::fromUtf8(row.builtInCaption);
        // The TextML page is listed on the program's settings rather than on a caption: any of the
        // four TextML flags lists it.
        if (row.source == CaptionSource::TextML) {
            page.listed = TextMLInUse();  // the frame keeps its own caption
        } else {
            const QString caption = SourceCaption(row.source, sources);
            page.listed = !caption.isEmpty();
            if (page.listed)
                page.caption = caption;
        }
        // Every frame gets an entry, listed or not, so pages[i].frame is always i.
        pages.push_back(page);
    }
    return pages;
}

QString PageKey(int frame) {
    return u'P' + QString::number(frame);
}

// `page` is one-based and is corrected in place; for example, 0 or kPreferencePageCount+1 becomes
// 1, so the caller stores the page that is really opened.
int OpeningNode(int& page, const std::vector<PreferencePage>& pages) {
    if (page < 1 || page > kPreferencePageCount)
        page = 1;
    int position = 0;
    int first = -1;
    for (const PreferencePage& candidate : pages) {
        if (!candidate.listed)
            continue;
        if (first < 0)
            first = position;
        // Position counts listed pages only: for page 3 with frame 1 unlisted, frame 2 sits at
        // position 1.
        if (candidate.frame == page - 1)
            return position;
        ++position;
    }
    // An unlisted page opens the first listed node; -1 when no page is listed at all.
    return first;
}

QString FontSlotLabel(int slot, const QString& name, double size, bool bold, bool italic) {
    QString label = name + QStringLiteral("; ") + QString::number(qint64(RoundHalfEven(size)));
    // For example, slot kTeleprompterFontSlot gives "Serif; 12" with no style, while another slot
    // with bold set gives "Serif; 12; Bold".
    if (slot == kTeleprompterFontSlot)
        return label;
    if (bold)
        label += QStringLiteral("; Bold");
    if (italic)
        label += QStringLiteral("; Italic");
    return label;
}

QString MonthGridStep(const QString& clicked, const QString& other, int step) {
    const int candidate = CInt(Val(clicked)) + step;
    // Both dimensions together stay below 13 months: clicking "2" up beside "4" gives "3" (12
    // cells), but "3" beside "4" stays "3" because 16 is too many.
    if (candidate >= 1 && candidate * CInt(Val(other)) < 13)
        return QString::number(candidate);
    return clicked;
}

QString BookmarkSample(const QString& name, const QString& datePattern, const QString& timePattern,
                       const QDateTime& now) {
    return name + u' ' + FormatStampDate(datePattern, now.date()) + u' ' + FormatStampTime(timePattern, now.time());
}

int BackupAutoMinutes(const QString& typed) {
    constexpr int kLongest = 60;
    // The typed minutes are rounded and then kept between 1 and 60: "90" gives 60, and "0" or a
    // negative number gives 1.
    const double value = RoundHalfEven(Val(typed));
    if (value > kLongest)
        return kLongest;
    return value < 1 ? 1 : int(value);
}

QString PreferenceLinkAddress(PreferenceLink link) {
    // The addresses are the program's own: configured texts change only the links' captions.
    switch (link) {
    case PreferenceLink::IPTC: return QStringLiteral("https://iptc.org/");
    case PreferenceLink::TextML: return QStringLiteral("https://www.textml.com/");
    case PreferenceLink::ProLexis: return QStringLiteral("https://www.prolexis.com/");
    case PreferenceLink::Cordial: return QStringLiteral("https://www.synapse-fr.com/");
    }
    // Reached only for a value outside the enum.
    return QString();
}

}  // namespace qb
