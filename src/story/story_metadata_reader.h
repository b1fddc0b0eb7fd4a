#pragma once

namespace qb {

class XmlNode;

// The metadata of a parsed story file into the metadata panel as the new-story reset left it:
// author block, creation and last-save stamps, publication fields and dates, history lines,
// keywords, taxonomy terms, story type, status and genre; then the highlights of the
// publications and taxonomy trees. Missing elements leave the reset's values (the publication
// fields end empty). A keyword whose category the configured tree does not hold (a story from
// another configuration) is left out.
void ReadStoryMetadata(const XmlNode& root);

}  // namespace qb
