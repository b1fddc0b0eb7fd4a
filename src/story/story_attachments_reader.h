#pragma once

#include <QString>

namespace qb {

class XmlNode;

// The local file an attachment's href names: the href percent-decoded ("file://" form) or a plain
// path as written. Empty when it names no local absolute path (a web address, a relative path).
QString AttachmentPath(const QString& href);

// Images/ImageBag and Files/FileBag of a parsed story into the image and other-file slots and
// trees, then the image panel's state. An attachment whose file is gone (or hidden) is reported,
// one message each, and left out; the slider over the metadata picture counts the images loaded.
void ReadStoryAttachments(const XmlNode& root);

}  // namespace qb
