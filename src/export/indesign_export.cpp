#include "export/indesign_export.h"

#include <array>

#include "core/config_export_layout.h"
#include "export/tagged_text.h"

namespace qb {

namespace {

// The part's own tags and the notes are gone before the table runs (PartMarkup). Two paragraph
// marks in a row give one line break: InDesign's paragraphs carry their own space.
constexpr std::array<TaggedRow, 30> kInDesignRows{{
    {u"\r", u""},
    {u"\n", u""},
    {u"\t", u""},
    {u"<tab/>", u"\t"},
    {u"<p>", u""},
    {u"<p/>", u"\r\n"},
    {u"<b><i>", u"<cTypeface:Bold Italic>"},
    {u"</i></b>", u"<cTypeface:>"},
    {u"<b>", u"<cTypeface:Bold>"},
    {u"</b>", u"<cTypeface:>"},
    {u"<i>", u"<cTypeface:Italic>"},
    {u"</i>", u"<cTypeface:>"},
    {u"<u>", u"<cUnderline:1>"},
    {u"</u>", u"<cUnderline:>"},
    {u"<inter1>", u"", StyleSlot::Inter1},
    {u"</inter1>", u"\r\n", StyleSlot::Body},
    {u"<inter2>", u"", StyleSlot::Inter2},
    {u"</inter2>", u"\r\n", StyleSlot::Body},
    {u"<inter3>", u"", StyleSlot::Inter3},
    {u"</inter3>", u"\r\n", StyleSlot::Body},
    {u"<sup>", u"<cPosition:Superscript>"},
    {u"</sup>", u"<cPosition:>"},
    {u"<euro/>", u"\u20AC"},
    {u"<oe/>", u"\u0153"},
    {u"<OE/>", u"\u0152"},
    {u"&gt;", u"\\>"},
    {u"&lt;", u"\\<"},
    {u"\u00A0", u"<0x00A0>"},
    {u"\r\n\r\n", u"\r\n"},
    {u"\r\n", u"", StyleSlot::Body, StyleSlot::Body},  // the style after an inter-title joins its paragraph
}};

QString ParaStyle(const QString& styleName) { return QStringLiteral("<ParaStyle:") + styleName + u'>'; }

const LayoutFormat kInDesign{
    .extension = QLatin1String(".txt"),
    .firstLine = QLatin1String("<ANSI-WIN>"),
    .prologue = &gInDesignPrologue,
    .keys = &gInDesignKeys,
    .styleNames = &gInDesignStyleNames,
    .tags = &gInDesignTags,
    .forms = &gInDesignForms,
    .boxBreaks = &gInDesignBoxBreaks,
    .boxBreak = QLatin1String("<cNextXChars:Box>"),
    .styleTag = ParaStyle,
    .rows = kInDesignRows,
    .mergeInterTitleStyles = false,
    .missing = MissingCharacter::UnicodeTag,
};

}  // namespace

bool ExportInDesign(int& mode) { return ExportLayout(mode, kInDesign); }

}  // namespace qb
