#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

class XmlNode;

// Settings of the two tagged-text formats for page-layout programs, from ExportFormats/InDesign
// and ExportFormats/XPress. Per layout form the configuration gives the tag that opens each story
// part, inter-title level, image caption and credit and the signature, with its paragraph style.
//
// A tag entry's key is the form's name, "_" and a suffix: "0" to "6" for the story parts
// (TextBox1 to TextBox7), "Inter1" to "Inter3", "Caption", "Credit", "Signature". Only elements
// with a non-empty style name (attribute Name) give an entry. Tags and prologues are written in
// the configuration with "/" for "<" and "\" for ">"; the variables hold them rewritten.
// Lists are numbered from 0. Everything is empty at program start.

extern QString gInDesignPrologue;
extern QStringList gInDesignForms;       // Name of each InDesign Form, in document order
extern QList<bool> gInDesignBoxBreaks;   // parallel to gInDesignForms: BoxBreak exactly "true"
extern QStringList gInDesignKeys;        // key of each tag entry
extern QStringList gInDesignStyleNames;  // parallel to gInDesignKeys: the style name
extern QStringList gInDesignTags;        // parallel to gInDesignKeys: the rewritten tag

extern QString gXPressPrologue;
extern QStringList gXPressKeys;
extern QStringList gXPressStyleNames;
extern QStringList gXPressTags;

// Each reads its element of ExportFormats, when present, replacing all of its format's values.
void ParseInDesign(const XmlNode& exportFormats);
void ParseXPress(const XmlNode& exportFormats);

// A tag or prologue as the configuration writes it, with "<" and ">" put back.
QString RewriteLayoutTag(const QString& text);

void ResetLayoutExportSettings();

}  // namespace qb
