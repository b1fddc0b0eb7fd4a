#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qb {

// How an element of an agency body counts in the text a reader sees of it, by its name without
// prefix, in any letter case: a paragraph ("p": one paragraph, empty or not), another block
// (a paragraph of its text, when it has any), a line break ("br"), an element whose content
// is no text for the reader (a document head, a script), or an inline element (its text only,
// the rule for every name the table does not hold).
enum class NewsElementRole { Inline, Paragraph, Block, Break, Hidden };
NewsElementRole NewsElementRoleOf(QStringView name);

// Gathers the text of an agency body into paragraphs as markup is walked: the source's line
// breaks and indentation become single blanks, blanks at both ends of a paragraph go, a line
// break element breaks the line inside its paragraph. Text outside any paragraph (a body of
// plain text) takes an empty line of the source as a paragraph's end.
class NewsParagraphs {
public:
    void Text(QStringView text);
    void Break();
    void Start(NewsElementRole role);
    void End(NewsElementRole role);

    // The paragraphs, CR LF between them, without empty ones at both ends.
    QString Finish();
    // The text on one line: paragraphs and line breaks become blanks.
    QString FinishLine();

private:
    void Flush(bool keepEmpty);

    QStringList paragraphs_;
    QString current_;
    bool blank_ = false;      // white space read since the last character kept
    int blankLines_ = 0;      // line feeds in it
    bool paragraphOpen_ = false;
};

}  // namespace qb
