#include "export/story_pdf_export.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTreeWidget>

#include <functional>

#include "core/config_keywords.h"
#include "core/globals.h"
#include "editor/story_controls.h"
#include "export/pdf_writer.h"
#include "export/story_rtf_assembly.h"
#include "metadata/metadata_controls.h"
#include "platform/richtext/char_formats.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/screen/twips.h"
#include "platform/vb/vb_convert.h"

namespace qb {

QString gPDFExportPath;
bool gPDFTimes;
bool gPDFBold;
bool gPDFItalic;
int gPDFFontSize;
int gPDFFont;

namespace {

void ResetPDFExportState() {
    gPDFExportPath.clear();
    gPDFTimes = gPDFBold = gPDFItalic = false;
    gPDFFontSize = 0;
    gPDFFont = 0;
}
[[maybe_unused]] const bool kStartValuesApplied = (ResetPDFExportState(), RegisterStateReset(ResetPDFExportState), true);

constexpr int kDraftWidthTwips = 10000;  // 500 points: where the draft box wraps the PDF lines
constexpr int kPageBreakHeight = 750;    // points of line moves a page takes
constexpr int kTitleParts = 6;           // parts 0 to 5 may give the title, never the main text
constexpr char16_t kNoBreakMark = 183;
constexpr char16_t kNoBreakSpace = 160;
constexpr char16_t kLineSeparator = 0x2028;  // a line break inside a paragraph
constexpr char16_t kVerticalTab = 11;        // how the box gives it back

// The writer's fonts by family, weight and slant.
constexpr int kPDFFonts[2][2][2] = {
    // regular, italic     bold, bold italic
    {{5, 6}, {7, 8}},     // Helvetica
    {{9, 10}, {11, 12}},  // Times
};

// What a character brings to its run.
struct RunStyle {
    bool times = false;
    bool bold = false;
    bool italic = false;
    int size = 0;
};

RunStyle StyleOf(const QTextCharFormat& format, const QFont& documentFont) {
    RunStyle style;
    style.times = IsTimesFont(FontNameOf(format, documentFont));
    style.bold = IsBold(format);
    style.italic = format.fontItalic();
    // Sizes come in half points; the writer takes whole ones, and a run stays one size.
    style.size = qMax(1, int(CLng(FontPointSizeOf(format, documentFont))));
    return style;
}

// The draft box laid out as a control 10000 twips wide lays it out, for as long as this lives.
class DraftLineWidth {
public:
    explicit DraftLineWidth(RichTextBox& draft) : draft_(draft), mode_(draft.lineWrapMode()), width_(draft.lineWrapColumnOrWidth()) {
        const int textWidth = TwipsToPixels(kDraftWidthTwips, Qt::Horizontal);
        draft_.setLineWrapMode(QTextEdit::FixedPixelWidth);
        draft_.setLineWrapColumnOrWidth(textWidth + 2 * int(draft_.document()->documentMargin()));
    }
    ~DraftLineWidth() {
        draft_.setLineWrapColumnOrWidth(width_);
        draft_.setLineWrapMode(mode_);
    }
    DraftLineWidth(const DraftLineWidth&) = delete;
    DraftLineWidth& operator=(const DraftLineWidth&) = delete;

private:
    RichTextBox& draft_;
    QTextEdit::LineWrapMode mode_;
    int width_;
};

using CharacterVisit = std::function<void(char16_t character, int displayLine, const RunStyle& style)>;

// Every character of the draft as its Text() holds it (a paragraph break as CR and LF, which
// belong to the line they end), with the number of the display line it stands on and its style.
// One pass over the paragraphs, their runs and their lines.
void ForEachDraftCharacter(RichTextBox& draft, const CharacterVisit& visit) {
    QTextDocument& document = *draft.document();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const QFont documentFont = document.defaultFont();
    layout.documentSize();  // lays the whole draft out in one pass
    int linesBefore = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        layout.blockBoundingRect(block);  // lays the paragraph out
        const QTextLayout* lines = block.layout();
        const int lineCount = qMax(1, lines->lineCount());
        int line = 0;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const RunStyle style = StyleOf(fragment.charFormat(), documentFont);
            const QString text = fragment.text();
            const int start = fragment.position() - block.position();
            for (int k = 0; k < text.size(); ++k) {
                while (line + 1 < lineCount && start + k >= lines->lineAt(line + 1).textStart())
                    ++line;
                const char16_t c = text.at(k).unicode();
                visit(c == kLineSeparator ? kVerticalTab : c, linesBefore + line, style);
            }
        }
        if (block.next().isValid()) {
            const RunStyle style = StyleOf(block.next().charFormat(), documentFont);
            visit(u'\r', linesBefore + lineCount - 1, style);
            visit(u'\n', linesBefore + lineCount - 1, style);
        }
        linesBefore += lineCount;
    }
}

// The character a run shows for one of the draft. The fonts' encoding has no tab: a reader would
// see the words on either side of one run together, so it is a blank at least.
char16_t ShownAs(char16_t character) {
    switch (character) {
    case kNoBreakMark: return kNoBreakSpace;
    case u'\t': return u' ';
    default: return character;
    }
}

// The story's runs and lines to the writer, as the draft box shows them.
class RunWriter {
public:
    explicit RunWriter(cPDFWriter& pdf) : pdf_(pdf) {}

    void Start(const RunStyle& first) {
        gPDFBold = first.bold;
        gPDFItalic = first.italic;
        gPDFTimes = first.times;
        SelectPDFFont();
        gPDFFontSize = first.size;
        pdf_.VerticalSpacing(PDFLeading(gPDFFontSize));
    }

    void Add(char16_t character, int displayLine, const RunStyle& style) {
        if (displayLine > line_) {
            Flush();
            pdf_.WritePDF(QString(), true, gPDFFont, gPDFFontSize);
            y_ = int(CLng(y_ + gPDFFontSize * 1.3));
            if (y_ > kPageBreakHeight) {
                pdf_.NewPage();
                pdf_.VerticalSpacing(PDFLeading(gPDFFontSize));
                y_ = 0;
            }
        }
        if (style.size != gPDFFontSize) {
            Flush();
            gPDFFontSize = style.size;
            pdf_.VerticalSpacing(PDFLeading(gPDFFontSize));
        }
        if (style.times != gPDFTimes || style.bold != gPDFBold || style.italic != gPDFItalic) {
            Flush();
            gPDFTimes = style.times;
            gPDFBold = style.bold;
            gPDFItalic = style.italic;
            SelectPDFFont();
        }
        run_ += QChar(ShownAs(character));
        line_ = displayLine;
    }

    void Flush() {
        if (run_.isEmpty())
            return;
        pdf_.WritePDF(run_, false, gPDFFont, gPDFFontSize);
        run_.clear();
    }

private:
    cPDFWriter& pdf_;
    QString run_;
    int line_ = 0;
    int y_ = 0;  // points of line moves on this page
};

// The first of parts 0 to 5 that is not empty, as the editor holds it.
QString StoryTitle(const StoryControls& story) {
    for (int part = 0; part < kTitleParts; ++part) {
        const QString text = story.TextBox[part]->Text();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString TaxonomySubject(const MetadataControls& metadata) {
    if (!gTaxonomyVisible)
        return QString();
    QStringList topics;
    for (const TaxonomyTopic& topic : metadata.lstTaxonomy)
        topics << topic.text;
    return topics.join(QStringLiteral("; "));
}

// The keywords are the grandchildren of the tree's root: category by category, in tree order.
QString StoryKeywords(const MetadataControls& metadata) {
    const QTreeWidgetItem* root = gKeywordsVisible ? metadata.treeKeywords->topLevelItem(0) : nullptr;
    if (root == nullptr)
        return QString();
    QStringList keywords;
    for (int c = 0; c < root->childCount(); ++c) {
        const QTreeWidgetItem* category = root->child(c);
        for (int k = 0; k < category->childCount(); ++k)
            keywords << category->child(k)->text(0);
    }
    return keywords.join(QStringLiteral("; "));
}

}  // namespace

bool IsTimesFont(const QString& fontName) { return fontName.startsWith(QLatin1String("Times"), Qt::CaseSensitive); }

void SelectPDFFont() { gPDFFont = kPDFFonts[gPDFTimes][gPDFBold][gPDFItalic]; }

int PDFLeading(int fontSize) { return int(CLng(fontSize * 1.3)); }

bool ExportStoryPDF(QString* error, LostCharacters* lost) {
    StoryControls& story = StoryUi();
    const MetadataControls& metadata = MetadataUi();
    RichTextBox& draft = *story.rtfDraft;
    draft.SetText(QString());
    {
        const DraftWithoutLayout quiet(draft);
        AppendStoryLeaving(draft);
        AppendSignatureParagraph(draft, metadata.txtSignature->text());
    }
    const DraftLineWidth width(draft);

    cPDFWriter pdf;
    pdf.SetPaperSize(2);
    pdf.SetFileName(gPDFExportPath);
    pdf.SetTitle(StoryTitle(story));
    pdf.SetAuthor(metadata.lblTxtAuthor->text());
    pdf.SetCreator(QStringLiteral("Quillbox ") + gAppVersion);
    pdf.SetProducer(pdf.Creator());
    pdf.SetSubject(TaxonomySubject(metadata));
    pdf.SetKeywords(StoryKeywords(metadata));
    pdf.StartPDF();

    RunWriter runs(pdf);
    if (draft.TextLength() == 0) {
        // No character to take the style from: the draft's own format where text would go.
        draft.SetSelStart(0);
        draft.SetSelLength(0);
        RunStyle style;
        style.times = IsTimesFont(draft.SelFontName().value_or(QString()));
        style.bold = draft.SelBold().value_or(false);
        style.italic = draft.SelItalic().value_or(false);
        style.size = qMax(1, int(CLng(draft.SelFontSize().value_or(10))));
        runs.Start(style);
    }
    bool first = true;
    ForEachDraftCharacter(draft, [&](char16_t character, int line, const RunStyle& style) {
        if (first) {
            runs.Start(style);
            first = false;
        }
        runs.Add(character, line, style);
    });
    runs.Flush();
    if (lost != nullptr)
        *lost = pdf.Lost();
    return pdf.EndPDF(error);
}

}  // namespace qb
