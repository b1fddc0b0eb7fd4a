#pragma once

#include <QSizeF>
#include <QString>

namespace qb {

class RichTextBox;

// The story in the editor as one rich text, for the RTF export and printing (BuildStoryRTF in
// export_services.h): the parts that hold more than blanks, in order, each ending with a
// paragraph break, without their notes and bookmarks, with the no-break marks as real no-break
// spaces, and the signature as a bold, right-aligned last paragraph in the main part's font. The
// result is left in gRTFExportText (empty for an empty story) and in rtfDraft; when images are
// wanted in RTF exports, gRTFExport receives one picture-import paragraph per attached image with
// its caption and credit lines.
//
// The teleprompter (BuildTeleprompterText) and the PDF export assemble the story in rtfDraft by
// the same steps, in their own choice and order:

// While it lives the draft lays nothing out: a story put together part by part is laid out once,
// when it is next needed, at the width then in force.
class DraftWithoutLayout {
public:
    explicit DraftWithoutLayout(RichTextBox& draft);
    ~DraftWithoutLayout();
    DraftWithoutLayout(const DraftWithoutLayout&) = delete;
    DraftWithoutLayout& operator=(const DraftWithoutLayout&) = delete;

private:
    RichTextBox& draft_;
    QSizeF pageSize_;
};

// Appends each part, in order, at the end of the draft, ending it with a paragraph break; a part
// of blanks only is left out unless `keepBlankParts`.
void AppendStoryParts(RichTextBox& draft, bool keepBlankParts);

// Turns every no-break mark (the middle dot the parts show) into a real no-break space.
void UseRealNoBreakSpaces(RichTextBox& draft);

// Takes out every protected character: the notes and bookmarks, wherever they stand.
void RemoveNotes(RichTextBox& draft);

// The story's text as it leaves the editor, appended to the draft: the parts that hold more than
// blanks, each no-break mark a real no-break space, without notes and bookmarks.
void AppendStoryLeaving(RichTextBox& draft);

// A paragraph break at the end of the draft, then the signature right-aligned in the format found
// there, without a break after it. Nothing for an empty signature.
void AppendSignatureParagraph(RichTextBox& draft, const QString& signature);

}  // namespace qb
