#include "export/xpress_export.h"

#include <array>

#include "core/config_export_layout.h"
#include "export/tagged_text.h"

namespace qb {

namespace {

// The part's own tags and the notes are gone before the table runs (PartMarkup). The tags are
// toggles: the same tag opens and closes a style, and bold italic closes in the reverse order.
constexpr std::array<TaggedRow, 29> kXPressRows{{
    {u"\r", u""},
    {u"\n", u""},
    {u"\t", u""},
    {u"<p>", u""},
    {u"<p/>", u"\r\n"},
    {u"<tab/>", u"\t"},
    {u"<b><i>", u"<B><I>"},
    {u"</i></b>", u"<I><B>"},
    {u"<b>", u"<B>"},
    {u"</b>", u"<B>"},
    {u"<i>", u"<I>"},
    {u"</i>", u"<I>"},
    {u"<u>", u"<U>"},
    {u"</u>", u"<U>"},
    {u"<inter1>", u"", StyleSlot::Inter1},
    {u"</inter1>", u"\r\n", StyleSlot::Body},
    {u"<inter2>", u"", StyleSlot::Inter2},
    {u"</inter2>", u"\r\n", StyleSlot::Body},
    {u"<inter3>", u"", StyleSlot::Inter3},
    {u"</inter3>", u"\r\n", StyleSlot::Body},
    {u"<sup>", u"<V>"},
    {u"</sup>", u"<V>"},
    {u"<euro/>", u"\u20AC"},
    {u"<oe/>", u"\u0153"},
    {u"<OE/>", u"\u0152"},
    {u"&gt;", u"<\\>>"},
    {u"&lt;", u"<\\<>"},
    {u"\u00A0", u"<\\!p>"},
    {u"\r\n", u"", StyleSlot::Body, StyleSlot::Body},  // the style after an inter-title joins its paragraph
}};

QString StyleSheet(const QString& styleName) { return u'@' + styleName + u':'; }

const LayoutFormat kXPress{
    .extension = QLatin1String(".xtg"),
    .firstLine = QLatin1String(),
    .prologue = &gXPressPrologue,
    .keys = &gXPressKeys,
    .styleNames = &gXPressStyleNames,
    .tags = &gXPressTags,
    .forms = nullptr,
    .boxBreaks = nullptr,
    .boxBreak = QLatin1String(),
    .styleTag = StyleSheet,
    .rows = kXPressRows,
    .mergeInterTitleStyles = true,
    .missing = MissingCharacter::Nearest,
};

}  // namespace

bool ExportXPress(int& mode) { return ExportLayout(mode, kXPress); }

}  // namespace qb
