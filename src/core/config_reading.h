#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/xml/xml_node.h"

namespace qb {

// The reading rules every configuration section follows. A setting is always given its built-in
// default first, so a missing element or attribute leaves that default; texts are taken as they
// stand, never trimmed; element and attribute names and flag words are compared exactly.

// The first child element of that name (null when there is none), and all of them in document order.
XmlNode ChildElement(const XmlNode& parent, const QString& name);
QList<XmlNode> ChildElements(const XmlNode& parent, const QString& name);

// An attribute's text as written; "" when the attribute (or the element) is missing.
QString AttributeText(const XmlNode& element, const QString& name);
// The same, with the fallback in place of an empty or missing value.
QString AttributeTextOr(const XmlNode& element, const QString& name, const QString& fallback);

// The whole text of the named child element; "" when the child is missing.
QString ChildText(const XmlNode& parent, const QString& childName);
// The same, with the fallback in place of an empty or missing text.
QString ChildTextOr(const XmlNode& parent, const QString& childName, const QString& fallback);

// A flag written "true" or "false": a default of False turns True only for exactly "true", a
// default of True turns False only for exactly "false"; anything else gives the default.
bool FlagFromText(const QString& text, bool defaultValue);
bool ReadFlag(const XmlNode& element, const QString& attribute, bool defaultValue);

// A 16-bit number: the leading number of the text (0 when the text does not start with one),
// rounded half to even. An empty text, or a value beyond the 16-bit range, keeps the default.
int NumberFromText(const QString& text, int defaultValue);
// The same, but only a text that is wholly a number counts; any other text keeps the default.
int StrictNumberFromText(const QString& text, int defaultValue);

// A list's width in twips: a number greater than 100 (rounded into 32 bits); nothing for any other
// text, which leaves the width as it is.
std::optional<int> ListWidthFromText(const QString& text);

}  // namespace qb
