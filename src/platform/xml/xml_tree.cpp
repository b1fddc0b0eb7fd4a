#include "platform/xml/xml_tree.h"

#include <algorithm>

namespace qb::detail {

XmlTree::XmlTree(xmlDocPtr doc) : doc_(doc) {}

XmlTree::~XmlTree() {
    // A kept node may since have been placed in the document or inside another kept node: only the
    // ones still without a parent are roots of their own, and they go before the document whose
    // dictionary their names may live in.
    std::sort(kept_.begin(), kept_.end());
    kept_.erase(std::unique(kept_.begin(), kept_.end()), kept_.end());
    for (xmlNodePtr node : kept_) {
        if (node->parent == nullptr) xmlFreeNode(node);
    }
    xmlFreeDoc(doc_);
}

void XmlTree::Keep(xmlNodePtr node) {
    if (node != nullptr) kept_.push_back(node);
}

void XmlTree::Detach(xmlNodePtr node) {
    if (node == nullptr) return;
    xmlUnlinkNode(node);
    kept_.push_back(node);
}

}  // namespace qb::detail
