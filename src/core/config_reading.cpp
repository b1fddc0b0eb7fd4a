/*
 * Wraps XmlNode for the configuration sections: finding child elements, reading attribute and
 * child texts with fallbacks, and turning texts into flags and numbers. Numbers go through the
 * Val, IsNumeric and CInt conversions, and a result beyond 16 bits falls back to the caller's
 * default.
 */
#include "core/config_reading.h"

#include "platform/vb/vb_convert.h"

namespace qb {

namespace {

bool IsElementNamed(const XmlNode& node, const QString& name) {
    return node.isElementNamed(name);
}

// CInt reports overflow through the flag. Example: 40000 overflows and the default comes back,
// while 32767 passes through.
int SixteenBitOr(double value, int defaultValue) {
    bool overflow = false;
    const qint16 number = CInt(value, &overflow);
    return overflow ? defaultValue : number;
}

}  // namespace

XmlNode ChildElement(const XmlNode& parent, const QString& name) {
    return parent.firstChildElement(name);
}

QList<XmlNode> ChildElements(const XmlNode& parent, const QString& name) {
    QList<XmlNode> children;
    // Walks every child node, so non-element nodes and elements with other names are skipped by
    // the name test.
    for (XmlNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (IsElementNamed(child, name)) children.append(child);
    }
    return children;
}

QString AttributeText(const XmlNode& element, const QString& name) {
    return element.getAttribute(name);
}

QString AttributeTextOr(const XmlNode& element, const QString& name, const QString& fallback) {
    const QString text = AttributeText(element, name);
    // An attribute that is present but empty also takes the fallback.
    return text.isEmpty() ? fallback : text;
}

QString ChildText(const XmlNode& parent, const QString& childName) {
    return ChildElement(parent, childName).text();
}

QString ChildTextOr(const XmlNode& parent, const QString& childName, const QString& fallback) {
    const QString text = ChildText(parent, childName);
    return text.isEmpty() ? fallback : text;
}

bool FlagFromText(const QString& text, bool defaultValue) {
    // Example: with a default of True, "False" stays True, because only the exact lowercase
    // "false" turns it False.
    if (defaultValue) return text != u"false";
    return text == u"true";
}

bool ReadFlag(const XmlNode& element, const QString& attribute, bool defaultValue) {
    return FlagFromText(AttributeText(element, attribute), defaultValue);
}

int NumberFromText(const QString& text, int defaultValue) {
    if (text.isEmpty()) return defaultValue;
    return SixteenBitOr(Val(text), defaultValue);
}

int StrictNumberFromText(const QString& text, int defaultValue) {
    // Example: "12abc" keeps the default here, while NumberFromText gives 12.
    if (text.isEmpty() || !IsNumeric(text)) return defaultValue;
    return SixteenBitOr(Val(text), defaultValue);
}

std::optional<int> ListWidthFromText(const QString& text) {
    constexpr double kNarrowestTwips = 100;
    // Example: "100" gives nothing, "abc" gives nothing, and "100.6" gives 101.
    if (!IsNumeric(text) || Val(text) <= kNarrowestTwips) return std::nullopt;
    return CLng(Val(text));
}

}  // namespace qb
