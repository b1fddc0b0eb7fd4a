#include "core/config_keywords.h"

#include <optional>

#include "core/config_reading.h"
#include "core/config_sections.h"
#include "core/status_messages.h"
#include "platform/vb/vb_convert.h"
#include "platform/xml/xml_node.h"

namespace qb {

bool gKeywordsVisible;
int gKeywordCount;
bool gTaxonomyVisible;

KeywordsEntries gKeywordsConfiguration;
TaxonomyEntries gTaxonomyConfiguration;

namespace {

constexpr int kMaxSiblingCount = 32767;  // topic places are 16-bit numbers

// ---- Keywords ------------------------------------------------------------------------------

// A shown category, or nothing for one that is hidden or whose CategoryIndex names no category.
std::optional<KeywordCategoryEntry> ReadKeywordCategory(const XmlNode& category) {
    const QString index = AttributeText(category, QStringLiteral("CategoryIndex"));
    if (index.isEmpty() || !IsNumeric(index)) return std::nullopt;
    bool overflow = false;
    const int n = CInt(Val(index) - 1, &overflow);
    if (overflow) return std::nullopt;  // a category number beyond 16 bits names no category
    if (AttributeText(category, QStringLiteral("Visible")) == u"false") return std::nullopt;
    return KeywordCategoryEntry{n, AttributeText(category, QStringLiteral("Name")),
                                AttributeText(category, QStringLiteral("Mandatory")) != u"false"};
}

// ---- Taxonomy ------------------------------------------------------------------------------

// The topic's own caption: the first line of its text, blanks around the text removed.
QString TopicCaption(const XmlNode& topic) {
    QString text = topic.text();
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ') ++start;
    while (end > start && text.at(end - 1) == u' ') --end;
    text = text.mid(start, end - start);
    const qsizetype lineFeed = text.indexOf(u'\n');
    return lineFeed >= 0 ? text.left(lineFeed) : text;
}

// A topic holds sub-topics when it has more child nodes than its own caption text.
bool HasSubTopics(const XmlNode& topic) {
    const XmlNode first = topic.firstChild();
    return !first.isNull() && !first.nextSibling().isNull();
}

// False when the reading had to stop; the topics read so far stay.
bool ReadTopics(const XmlNode& parentElement, int depth, QList<ConfiguredTopic>& topics, bool& cut) {
    int place = 0;
    for (const XmlNode& element : ChildElements(parentElement, QStringLiteral("Topic"))) {
        if (place > kMaxSiblingCount) return false;
        ConfiguredTopic& topic = topics.emplace_back();
        topic.caption = TopicCaption(element);
        topic.formalName = AttributeText(element, QStringLiteral("FormalName"));
        topic.hasSubTopics = HasSubTopics(element);
        if (topic.hasSubTopics) {
            if (depth >= kTaxonomyDepthLimit) {
                cut = true;
            } else if (!ReadTopics(element, depth + 1, topic.subTopics, cut)) {
                return false;
            }
        }
        ++place;
    }
    return true;
}

}  // namespace

void ParseKeywords(const XmlNode& root) {
    const XmlNode keywords = ChildElement(root, QStringLiteral("Keywords"));
    gKeywordsConfiguration = KeywordsEntries();
    gKeywordsConfiguration.rootName = AttributeText(keywords, QStringLiteral("Name"));
    gKeywordsVisible = false;
    gKeywordCount = 0;
    for (const XmlNode& category : root.selectNodes(QStringLiteral("Keywords/KeywordsCategory"))) {
        if (const std::optional<KeywordCategoryEntry> entry = ReadKeywordCategory(category)) {
            gKeywordsVisible = true;
            gKeywordsConfiguration.categories.append(*entry);
        }
    }
}

void ParseTaxonomy(const XmlNode& root) {
    gTaxonomyVisible = false;
    gTaxonomyConfiguration = TaxonomyEntries();

    const XmlNode taxonomy = ChildElement(root, QStringLiteral("Taxonomy"));
    if (taxonomy.isNull() || AttributeText(taxonomy, QStringLiteral("Visible")) == u"false") return;
    gTaxonomyVisible = true;
    gTaxonomyConfiguration.mandatory = AttributeText(taxonomy, QStringLiteral("Mandatory")) == u"true";
    gTaxonomyConfiguration.name = AttributeText(taxonomy, QStringLiteral("Name"));
    if (gTaxonomyConfiguration.name.isEmpty()) return;
    gTaxonomyConfiguration.topics = ReadTaxonomyTopics(taxonomy, 1);
}

QList<ConfiguredTopic> ReadTaxonomyTopics(const XmlNode& parentElement, int depth) {
    QList<ConfiguredTopic> topics;
    bool cut = false;
    ReadTopics(parentElement, depth, topics, cut);
    if (cut) {
        ShowStatusMessage(
            QStringLiteral("Taxonomy: topics deeper than %1 levels were left out").arg(kTaxonomyDepthLimit),
            /*error*/ true);
    }
    return topics;
}

void ResetKeywordSettings() {
    gKeywordsVisible = false;
    gKeywordCount = 0;
    gTaxonomyVisible = false;
    gKeywordsConfiguration = KeywordsEntries();
    gTaxonomyConfiguration = TaxonomyEntries();
}

}  // namespace qb
