#pragma once

#include <QString>

#include "library/story_search.h"
#include "library/story_summary.h"

namespace qb {

class RichTextBox;
class XmlDocument;

// The preview of a found story, as the search shows it: grey metadata lines ("Caption:value",
// for each metadata element that carries a caption in its Name attribute; never the creation and
// last-save elements), the story's parts in the normal text colour, then for each image a green
// line with its reference and green lines of its caption, credit, IPTC keywords and the whole
// text of its bag. The searched words are shown bold and light blue wherever they occur.

// Fills the box anew from a parsed story and returns the totals of its parts (0 without Body).
// The document loses the notes and part attributes on the way (the preview reads them last).
StoryBodyText FillSearchPreview(RichTextBox& box, XmlDocument& document);

// Marks every occurrence of the search text as typed (not trimmed), the exact expression as a
// whole or else each blank-separated word, as Find finds it from each hit's next character on:
// occurrences may overlap. Case is ignored unless matchCase. Returns the number of hits.
int HighlightSearchHits(RichTextBox& box, const QString& searchText, SearchOperator op, bool matchCase);

// gTxtTotalChars "=" characters " / " gTxtNewsAllWordCount "=" words.
QString SearchPreviewCountsCaption(const StoryBodyText& body);

}  // namespace qb
