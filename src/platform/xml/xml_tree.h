#pragma once

#include <QByteArray>
#include <libxml/tree.h>
#include <vector>

namespace qb::detail {

// The libxml2 document behind an XmlDocument and every XmlNode taken from it, shared by all of them.
// libxml2 frees nodes in many of its tree functions; we never let it free one while the tree lives.
// A node created but not yet placed, or taken out of the document (removeChild, the old children
// replaced by setText, a removed attribute), is kept here and freed only with the tree, when the last
// handle on it goes. So an XmlNode can never point at freed memory, whatever the caller keeps.
class XmlTree {
public:
    explicit XmlTree(xmlDocPtr doc);
    ~XmlTree();
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    xmlDocPtr Doc() const { return doc_; }

    // A node made for this document that has no parent yet.
    void Keep(xmlNodePtr node);
    // Unlinks a node (child or attribute) from its parent and keeps it.
    void Detach(xmlNodePtr node);

    // The XML declaration as it was read: whether there was one, and its encoding name (empty when
    // it named none). A document saved again keeps that encoding.
    bool hasDeclaration = false;
    QByteArray declaredEncoding;

private:
    xmlDocPtr doc_;
    std::vector<xmlNodePtr> kept_;
};

}  // namespace qb::detail
