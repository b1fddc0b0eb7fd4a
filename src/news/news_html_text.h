#pragma once

#include <QStringView>

namespace qb {

class NewsParagraphs;

// Whether character data of an agency item holds HTML rather than plain text: a tag, a comment
// or an end tag somewhere in it.
bool LooksLikeHtml(QStringView text);

// Reads HTML as agencies put it in character data (tags in any case, paragraphs left open,
// named and numeric character references) into the paragraphs. Never fails: what is not
// markup is text.
void ReadHtmlText(QStringView html, NewsParagraphs& out);

}  // namespace qb
